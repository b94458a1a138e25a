/*
 * Turns level map settings into the objects that decide where a node sits across its row, how
 * large a row is, which levels are in the window and which of them show a number. In the layouts
 * that spread nodes sideways, NodeX yields an offset from the row's centre and PlaceNode applies
 * it through Centre. The policies hold only settings and compute from the arguments of each call.
 * Settings are brought into range while these objects are built.
 */
#include "kits/presentation/levelmap/LevelMapConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiRect.h"

namespace CoreModules::LevelMapKit {

namespace {
constexpr float Pi = 3.14159265f;
void Centre(engine::UiRect& node, float x) {
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition({x, 0});
}
// The farthest a node may sit from the centre: a width of 600 with a margin of 100 gives 200, and
// a row narrower than both margins gives 0.
float Half(float rowWidth, float margin) { return std::max(0.0f, rowWidth / 2 - margin); }
}  // namespace

void SingleColumnLayout::PlaceNode(engine::UiRect& node, int, int, engine::Vector2) const { Centre(node, 0); }

float GridPageLayout::NodeX(int col, int, float rowWidth) const {
  // A single column stays in the centre and would make the division below divide by zero.
  if (columns_ == 1) return 0;
  const float usable = std::max(0.0f, rowWidth - 2 * margin_);
  // Spreads the columns evenly from edge to edge. Width 500, margin 100 and 4 columns leave 300
  // usable in steps of 100, so the nodes sit at -150, -50, 50 and 150.
  return usable / static_cast<float>(columns_ - 1) * static_cast<float>(col) - usable / 2;
}
void GridPageLayout::PlaceNode(engine::UiRect& node, int col, int row, engine::Vector2 size) const { Centre(node, NodeX(col, row, size.x)); }

SnakePathLayout::SnakePathLayout(float amplitude, float margin, std::vector<float> pattern)
    : amplitude_(std::clamp(amplitude, 0.0f, 1.0f)), margin_(std::max(margin, 0.0f)), pattern_(std::move(pattern)) {
  // NodeX takes the row modulo the pattern's length, so the pattern must not be empty. The default
  // swings from the left edge to the right and back in six rows.
  if (pattern_.empty()) pattern_ = {-1, -0.45f, 0.45f, 1, 0.45f, -0.45f};
}
float SnakePathLayout::NodeX(int, int row, float rowWidth) const {
  const int n = static_cast<int>(pattern_.size());
  // In C++ the remainder keeps the sign of the row, so n is added to bring it back into range:
  // with 6 entries, row -1 gives 5 and row 7 gives 1.
  const int i = ((row % n) + n) % n;
  return Half(rowWidth, margin_) * pattern_[static_cast<std::size_t>(i)] * amplitude_;
}
void SnakePathLayout::PlaceNode(engine::UiRect& node, int col, int row, engine::Vector2 size) const { Centre(node, NodeX(col, row, size.x)); }

float PathOffset::Evaluate(PathOffsetShape shape, int rowIndex, float period) {
  // A period of at least 2 rules out division by zero here and in the triangle's half period.
  const float p = std::max(2.0f, period);
  const float r = static_cast<float>(rowIndex);
  const float q = r / p;
  // The part of the period already passed, from 0 up to 1. Using floor keeps it positive for
  // negative rows: row -1 with period 4 gives 0.75.
  const float f = q - std::floor(q);
  switch (shape) {
    case PathOffsetShape::Sine: return std::sin(2 * Pi * r / p);
    // Rises from -1 to 1 in half a period and falls back: with period 4, rows 0 to 3 give -1, 0,
    // 1, 0.
    case PathOffsetShape::Triangle: {
      const float h = p / 2;
      const float m = r - p * std::floor(r / p);
      return (h - std::fabs(m - h)) / h * 2 - 1;
    }
    // Climbs and then jumps back without reaching 1: period 4 gives -1, -0.5, 0, 0.5, then -1
    // again.
    case PathOffsetShape::Sawtooth: return 2 * f - 1;
    // Ignores the period. The test is against 0 because a negative odd row leaves a remainder of
    // -1.
    case PathOffsetShape::Parity: return (rowIndex % 2 != 0) ? 1.0f : -1.0f;
    // Starts at the left and reaches the right half a period later: period 4 gives -1, 0, 1, 0.
    case PathOffsetShape::Arc: return -std::cos(2 * Pi * f);
    default: return 0;
  }
}

float PathOffsetLayout::NodeX(int, int row, float rowWidth) const {
  return Half(rowWidth, margin_) * amplitude_ * std::clamp(PathOffset::Evaluate(shape_, row, period_), -1.0f, 1.0f);
}
void PathOffsetLayout::PlaceNode(engine::UiRect& node, int col, int row, engine::Vector2 size) const { Centre(node, NodeX(col, row, size.x)); }

std::shared_ptr<ILevelMapLayout> DefaultLevelMapLayoutFactory::Create(LevelMapLayoutType type, const LevelMapLayoutConfig* config) const {
  const LevelMapLayoutConfig defaults;
  const LevelMapLayoutConfig& c = config ? *config : defaults;
  auto path = [&](PathOffsetShape shape) {
    return std::make_shared<PathOffsetLayout>(shape, std::clamp(c.SnakeAmplitude, 0.0f, 1.0f), std::max(0.0f, c.SnakeMargin),
                                              std::max(2.0f, c.PathPeriod));
  };
  switch (type) {
    case LevelMapLayoutType::SingleColumn: return std::make_shared<SingleColumnLayout>();
    case LevelMapLayoutType::GridPage: return std::make_shared<GridPageLayout>(std::max(1, c.GridColumns), std::max(0.0f, c.GridMargin));
    case LevelMapLayoutType::StaggeredTwoColumn: return path(PathOffsetShape::Parity);
    case LevelMapLayoutType::Staircase: return path(PathOffsetShape::Sawtooth);
    case LevelMapLayoutType::SineWave: return path(PathOffsetShape::Sine);
    case LevelMapLayoutType::ZigzagDiagonal: return path(PathOffsetShape::Triangle);
    case LevelMapLayoutType::HillArc: return path(PathOffsetShape::Arc);
    // Also catches unknown types. The snake's constructor limits the amplitude and margin itself,
    // so they are passed on raw.
    default: return std::make_shared<SnakePathLayout>(c.SnakeAmplitude, c.SnakeMargin, c.SnakePattern);
  }
}

float AdaptiveVisibleCountPolicy::GetRowSize(float h) const {
  // No usable height yet gives the smallest row. Otherwise 1000 with a target of 8 rows gives 125,
  // held between the two limits.
  if (h <= 0) return min_;
  return std::clamp(h / target_, min_, max_);
}

float ScaledRowSizePolicy::GetRowSize(float h) const { return std::max(1.0f, inner_->GetRowSize(h) * scale_); }

LevelWindow AroundCurrentWindow::Resolve(int total, int current) const {
  if (total < 1) return {0, 0};
  const int c = std::clamp(current, 0, total - 1);
  // The window is cut at the ends of the map, not shifted. With 50 levels, 3 below and 5 ahead,
  // level index 10 gives start 7 and count 9, while index 1 gives start 0 and count 7.
  const int start = std::max(0, c - below_);
  const int end = std::min(total, c + ahead_ + 1);
  return {start, std::max(0, end - start)};
}

bool MilestonePolicy::ShowNumber(int index, int current) const {
  switch (mode_) {
    case MilestoneMode::All: return true;
    case MilestoneMode::CurrentOnly: return index == current;
    // Indexes start at 0, so with every fifth level the numbers appear at 4, 9 and 14, and on the
    // current level too. The step must not be 0, which CreateMilestone ensures.
    case MilestoneMode::EveryN: return index == current || (index + 1) % every_ == 0;
    default: return true;
  }
}

std::shared_ptr<ILevelMapLayout> LevelMapConfig::CreateLayout() const {
  LevelMapLayoutConfig c;
  c.SnakeAmplitude = amplitude;
  c.SnakeMargin = margin;
  c.PathPeriod = pathPeriod;
  c.GridColumns = gridColumns;
  c.GridMargin = gridMargin;
  return DefaultLevelMapLayoutFactory().Create(layoutType, &c);
}

std::shared_ptr<IVisibleCountPolicy> LevelMapConfig::CreateSizing() const {
  std::shared_ptr<IVisibleCountPolicy> policy;
  if (sizingMode == SizingMode::Fixed) {
    policy = std::make_shared<FixedNodeSizePolicy>(std::max(1.0f, fixedRowSize));
  } else {
    const float lo = std::max(1.0f, minRowSize);
    // The upper limit is raised to the lower one if needed, because std::clamp requires them in
    // order: a minimum of 120 with a maximum of 80 makes both 120.
    policy = std::make_shared<AdaptiveVisibleCountPolicy>(std::max(1.0f, targetVisibleRows), lo, std::max(lo, maxRowSize));
  }
  // The scale can only tighten rows: 0.5 turns 120 into 60, while 1 or more leaves the policy
  // unwrapped. Values under 0.1 count as 0.1.
  if (rowSpacingScale < 0.999f) policy = std::make_shared<ScaledRowSizePolicy>(policy, std::clamp(rowSpacingScale, 0.1f, 1.0f));
  return policy;
}

std::shared_ptr<ILevelWindowPolicy> LevelMapConfig::CreateWindow() const {
  if (windowMode == WindowMode::AroundCurrent) return std::make_shared<AroundCurrentWindow>(std::max(0, doneBelow), std::max(0, lockedAhead));
  return std::make_shared<AllWindow>();
}

MilestonePolicy LevelMapConfig::CreateMilestone() const { return MilestonePolicy(milestoneMode, std::max(1, milestoneEvery)); }

}  // namespace CoreModules::LevelMapKit
