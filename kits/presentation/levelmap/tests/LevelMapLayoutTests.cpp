/*
 * Pins the numbers produced by the layouts, path shapes and policies, without a scroller or any UI
 * object. The expected values serve as the specification of these formulas, so a deliberate change
 * to one means working out its row here again. The last test edits a single config step by step,
 * so the order of its lines matters.
 */
#include <gtest/gtest.h>

#include "kits/presentation/levelmap/LevelMapConfig.h"

namespace CoreModules::LevelMapKit {
namespace {

TEST(LevelMapLayouts, SnakeGridAndPathPositions) {
  const SnakePathLayout snake(0.7f, 120, {});
  // Half the width less the margin is 540 - 120 = 420, and times 0.7 that is 294. The inner steps
  // are 0.45 of it, 132.3.
  const float expected[] = {-294, -132.3f, 132.3f, 294, 132.3f, -132.3f};
  for (int row = 0; row < 6; ++row) EXPECT_NEAR(snake.NodeX(0, row, 1080), expected[row], 1e-3f) << row;
  EXPECT_NEAR(snake.NodeX(0, -1, 1080), -132.3f, 1e-3f);  // negative rows wrap
  EXPECT_NEAR(snake.NodeX(0, 6, 1080), -294, 1e-3f);
  const GridPageLayout one(1, 80);
  // A single column stays centred whatever column index is passed.
  for (int col = 0; col < 3; ++col) EXPECT_FLOAT_EQ(one.NodeX(col, 0, 1080), 0);
  const GridPageLayout three(3, 80);
  // The margins leave 1080 - 160 = 920, so the outer columns sit at half of that on either side of
  // the centre.
  EXPECT_FLOAT_EQ(three.NodeX(0, 0, 1080), -460);
  EXPECT_FLOAT_EQ(three.NodeX(2, 0, 1080), 460);
  // Works with a null config; even rows go left and odd rows right.
  const auto parity = DefaultLevelMapLayoutFactory().Create(LevelMapLayoutType::StaggeredTwoColumn, nullptr);
  EXPECT_LT(parity->NodeX(0, 0, 1080), 0);
  EXPECT_GT(parity->NodeX(0, 1, 1080), 0);
  EXPECT_EQ(DefaultLevelMapLayoutFactory().Create(static_cast<LevelMapLayoutType>(42), nullptr)->NodesPerRow(), 1);
}

TEST(LevelMapLayouts, PathShapesTable) {
  struct Case {
    PathOffsetShape shape;
    int row;
    float period, value;
  };
  // For the sawtooth, row 1 of 4 is a quarter of the way from -1 to 1, hence -0.5. A period of 1
  // has no room for a wave and gives 0.
  const Case cases[] = {{PathOffsetShape::Sine, 1, 4, 1},       {PathOffsetShape::Triangle, 0, 4, -1}, {PathOffsetShape::Triangle, 2, 4, 1},
                        {PathOffsetShape::Sawtooth, 1, 4, -0.5f}, {PathOffsetShape::Parity, 3, 4, 1},  {PathOffsetShape::Arc, 0, 4, -1},
                        {PathOffsetShape::Arc, 2, 4, 1},         {PathOffsetShape::Sawtooth, 1, 1, 0}, {static_cast<PathOffsetShape>(9), 1, 4, 0}};
  for (const Case& c : cases) EXPECT_NEAR(PathOffset::Evaluate(c.shape, c.row, c.period), c.value, 1e-5f) << int(c.shape) << " row " << c.row;
}

TEST(LevelMapPolicies, WindowsSizingAndMilestones) {
  const AroundCurrentWindow around(3, 30);
  // Order: total, current, expected start, expected count. Level 99 of 100 keeps three below and
  // itself, so 4; an empty map gives an empty window, and a negative current level still starts at
  // 0.
  const std::tuple<int, int, int, int> cases[] = {{100, 0, 0, 31}, {100, 99, 96, 4}, {0, 5, 0, 0}, {100, 50, 47, 34}, {10, -4, 0, 10}};
  for (auto [total, current, start, count] : cases) {
    const LevelWindow w = around.Resolve(total, current);
    EXPECT_EQ(w.Start, start) << total << "/" << current;
    EXPECT_EQ(w.Count, count) << total << "/" << current;
  }
  EXPECT_EQ(AllWindow().Resolve(-3, 0).Count, 0);
  EXPECT_EQ((LevelWindow{5, 3}.ToLocal(6)), 1);
  EXPECT_EQ((LevelWindow{5, 3}.ToAbsolute(1)), 6);

  LevelMapConfig config;
  EXPECT_FLOAT_EQ(config.CreateSizing()->GetRowSize(1000), 200);
  EXPECT_FLOAT_EQ(config.CreateSizing()->GetRowSize(0), 140);
  EXPECT_FLOAT_EQ(config.CreateSizing()->GetRowSize(5000), 260);
  config.rowSpacingScale = 0.5f;
  // The adaptive 200 is halved after the limits are applied, so it may fall below the minimum of
  // 140.
  EXPECT_FLOAT_EQ(config.CreateSizing()->GetRowSize(1000), 100);
  config.rowSpacingScale = 0.9995f;
  EXPECT_NE(dynamic_cast<AdaptiveVisibleCountPolicy*>(config.CreateSizing().get()), nullptr);
  config.sizingMode = SizingMode::Fixed;
  config.fixedRowSize = -5;
  EXPECT_FLOAT_EQ(config.CreateSizing()->GetRowSize(1000), 1);
  // 1 * 0.1 would be 0.1 and is raised to 1.
  EXPECT_FLOAT_EQ(ScaledRowSizePolicy(std::make_shared<FixedNodeSizePolicy>(1), 0.1f).GetRowSize(10), 1);

  const MilestonePolicy every(MilestoneMode::EveryN, 5);
  // Indices start at 0, so index 4 is the fifth level and shows its number. Index 7 is no multiple
  // but shows it as the current level.
  EXPECT_TRUE(every.ShowNumber(4, 0));
  EXPECT_FALSE(every.ShowNumber(5, 0));
  EXPECT_TRUE(every.ShowNumber(7, 7));
  EXPECT_FALSE(MilestonePolicy(MilestoneMode::CurrentOnly, 5).ShowNumber(4, 3));
  EXPECT_TRUE(MilestonePolicy(MilestoneMode::All, 0).ShowNumber(4, 3));
  config.windowMode = WindowMode::AroundCurrent;
  EXPECT_EQ(config.CreateWindow()->Resolve(100, 0).Count, 31);
  int validated = 0;
  config.Validated.Add([&] { ++validated; });
  config.OnValidate();
  EXPECT_EQ(validated, 1);
}

}  // namespace
}  // namespace CoreModules::LevelMapKit
