/*
 * Drives a level map scroller through hand-built UI objects and checks row counts, item-to-cell
 * mapping, padding, jumps, blocked user scrolling and parallax. The fixture builds a canvas, a
 * 1080x1500 viewport, a scroll rect, a recycling list and a node template afresh for each test. A
 * test then calls Configure, in most cases steps the runtime so that rows exist, and reads
 * positions back from the scroller or its row cells. The expected numbers follow from the viewport
 * height and the 200 px nodes.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"
#include "kits/presentation/levelmap/LevelMapScroller.h"

namespace CoreModules::LevelMapKit {
namespace {

// Keeps each item index it is asked to bind, in call order, so a test can tell that a node was
// really bound. Binding an item again adds its index again.
class RecordingBinder : public ILevelMapNodeBinder {
 public:
  void Bind(LevelMapNodeView&, int item) override { items.push_back(item); }
  std::vector<int> items;
};

class ScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Object& canvas = engine::Object::Create("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    engine::Object& view = engine::Object::Create("Map", canvas.Transform());
    viewport = &view.AddComponent<engine::UiRect>();
    // Equal anchors make the size delta the absolute size, so the expected numbers don't depend on
    // the canvas size.
    viewport->SetAnchors({0, 0}, {0, 0});
    viewport->SetPivot({0, 0});
    viewport->SetSizeDelta({1080, 1500});
    scroll = &view.AddComponent<engine::UiScrollRect>();
    engine::Object& contentObject = engine::Object::Create("Content", view.Transform());
    auto& content = contentObject.AddComponent<engine::UiRect>();
    // The content hangs from the viewport's top edge, so a growing y moves it up and reveals later
    // rows.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll->content = engine::HandleOf(content);
    scroll->horizontal = false;
    list = &view.AddComponent<engine::UiRecyclingList>();
    list->scroll = engine::HandleOf(*scroll);
    engine::Object& node = engine::Object::CreateTemplate("Node");
    node.AddComponent<engine::UiRect>().SetSizeDelta({120, 120});
    nodeTemplate = &node.AddComponent<LevelMapNodeView>();
    scroller = &view.AddComponent<LevelMapScroller>();
    scroller->_nodePrefab = engine::HandleOf(*nodeTemplate);
  }
  // Walks the list's active cells, skipping empty ones and those without a row component. Rows
  // that have no active cell are therefore missing from the result.
  std::vector<LevelMapRowCell*> Rows() const {
    std::vector<LevelMapRowCell*> out;
    for (auto& [row, cell] : list->ActiveCells())
      if (cell)
        if (auto* c = cell->GetComponent<LevelMapRowCell>()) out.push_back(c);
    return out;
  }
  // Matches on the object's name, such as "Row 3"; null means that no active cell carries that
  // name.
  LevelMapRowCell* Row(const std::string& name) const {
    for (auto* r : Rows())
      if (r->Owner().Name() == name) return r;
    return nullptr;
  }
  // Constructed before SetUp creates any object and, being declared first, destroyed after the
  // other members.
  engine::Runtime runtime;
  engine::UiRect* viewport = nullptr;
  engine::UiScrollRect* scroll = nullptr;
  engine::UiRecyclingList* list = nullptr;
  LevelMapNodeView* nodeTemplate = nullptr;
  LevelMapScroller* scroller = nullptr;
  std::shared_ptr<RecordingBinder> binder = std::make_shared<RecordingBinder>();
};

TEST_F(ScrollerTest, TenLevelsInAThreeColumnGridMakeFourRows) {
  // Ten items in three columns need ceil(10 / 3) = 4 rows. The spacing of 10 makes the row stride
  // 200 + 10 = 210.
  scroller->Configure(10, std::make_shared<GridPageLayout>(3, 80), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 10, -1, -1,
                      1);
  runtime.Step();
  EXPECT_EQ(scroller->RowCount(), 4);
  LevelMapRowCell* last = Row("Row 3");
  ASSERT_NE(last, nullptr);
  // Rows 0 to 2 use up items 0 to 8, so only item 9 is left. The row still has three nodes, with
  // the two spare ones inactive.
  ASSERT_EQ(last->Nodes().size(), 3u);
  EXPECT_TRUE(last->Nodes()[0]->Owner().ActiveSelf());
  EXPECT_FALSE(last->Nodes()[1]->Owner().ActiveSelf());
  EXPECT_FALSE(last->Nodes()[2]->Owner().ActiveSelf());
  EXPECT_EQ(last->Nodes()[0]->DataIndex(), 9);
  EXPECT_FLOAT_EQ(last->Nodes()[0]->RowStride(), 210);
  EXPECT_NE(std::find(binder->items.begin(), binder->items.end(), 9), binder->items.end());
  // Half the width is 540 and the layout was given 80, so column 0 sits at -540 + 80 = -460 from
  // the centre.
  EXPECT_FLOAT_EQ(last->Nodes()[0]->Rect()->anchoredPosition().x, -460);
}

TEST_F(ScrollerTest, ADescendingShortMapIsPaddedToItsAnchor) {
  scroller->Configure(3, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, true, 0, 0.8f, -1, 0);
  runtime.Step();
  // Three rows fill 600 of 1500 px, leaving 900 to pad. Anchor 0.8 puts the current row's top at
  // 0.8 * (1500 - 200) = 1040; two rows (400 px) lie above it, so 640 goes on top and 260 below.
  EXPECT_FLOAT_EQ(scroller->EdgePad(), 260);
  EXPECT_FLOAT_EQ(scroller->BottomInset(), 260);
  EXPECT_FLOAT_EQ(scroller->TopInset(), 640);
  LevelMapRowCell* first = Row("Row 0");
  ASSERT_NE(first, nullptr);
  // The bottom row takes on the 260 px pad beneath it, while row 2, at the top, gets no extension.
  EXPECT_FLOAT_EQ(first->Nodes()[0]->EdgeExtend(), 260);
  EXPECT_FLOAT_EQ(Row("Row 2")->Nodes()[0]->EdgeExtend(), 0);
  // The first level's row is the last cell: row 0 sits at the bottom.
  EXPECT_EQ(scroller->ItemToCell(0), 2);
  EXPECT_EQ(scroller->CellToBlock(2), 0);
  // A gap from the bottom turns into an anchor: the current row's centre 100 px up.
  scroller->Configure(3, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, true, 0, -1, 400, 0);
  // The row's top is 1500 - 400 - 100 = 1000 px down, with half a row as the 100, out of 1300 px
  // of travel: about 0.769.
  EXPECT_NEAR(scroller->EffectiveAnchor(), (1500.0f - 100 - 400) / 1300.0f, 1e-6f);
}

TEST_F(ScrollerTest, ItemsClampToTheFirstAndLastRows) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  EXPECT_EQ(scroller->ItemToCell(-5), 0);
  EXPECT_EQ(scroller->ItemToCell(500), 29);
  bool immediate = false;
  EXPECT_EQ(LevelMapScroller::ToTweenType(ScrollEase::EaseOutBack, immediate), engine::Ease::OutBack);
  EXPECT_FALSE(immediate);
  // A value with no matching ease is reported through the flag, so the returned ease is not
  // checked here.
  LevelMapScroller::ToTweenType(static_cast<ScrollEase>(17), immediate);
  EXPECT_TRUE(immediate);
}

TEST_F(ScrollerTest, ImmediateJumpsAndZeroTimesLandAtOnce) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  runtime.Step();
  // Either an Immediate ease or a zero time is enough to skip the tween, and the callback has to
  // run before JumpToItem returns.
  for (auto [ease, time] : {std::pair{ScrollEase::Immediate, 0.5f}, std::pair{ScrollEase::Linear, 0.0f}}) {
    int called = 0;
    scroller->JumpToItem(10, 0, ease, time, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2000);  // row 10's top at the top edge
    // Goes back to the top so that the second pass has to move again instead of passing on the
    // first one's position.
    scroller->JumpToItem(0, 0, ScrollEase::Immediate, 0, nullptr);
  }
  // Near the end the jump stops where the content ends.
  scroller->JumpToItem(29, 0, ScrollEase::Immediate, 0, nullptr);
  EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->TotalScrollSize());
}

TEST_F(ScrollerTest, AnEasedJumpArrivesThenCallsBack) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  runtime.Step();
  int called = 0;
  scroller->JumpToItem(12, 0.5f, ScrollEase::EaseInOutCubic, 0.5f, [&] { ++called; });
  // One step moves the content but must not finish the half-second tween, so the callback is still
  // outstanding.
  runtime.Step();
  EXPECT_EQ(called, 0);
  EXPECT_GT(scroller->ScrollPosition(), 0);
  runtime.StepSeconds(1);
  EXPECT_EQ(called, 1);
  // Row 12 starts at 2400; taking off half the viewport and adding half a row centres it, at 1750.
  EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2400 - 750 + 100);
}

TEST_F(ScrollerTest, AJumpWhileInactiveCallsBackAtOnceAndScrollsOnceActive) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  runtime.Step();
  scroller->SetEnabled(false);
  int called = 0;
  // With the scroller disabled no tween can run, so the callback fires now and the target is kept
  // as a pending focus, which the first step after enabling applies.
  scroller->JumpToItem(10, 0, ScrollEase::EaseOutCubic, 0.5f, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(scroller->FocusPending());
  EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
  scroller->SetEnabled(true);
  runtime.Step();
  EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2000);
  EXPECT_FALSE(scroller->FocusPending());
}

TEST_F(ScrollerTest, WithUserScrollingOffThePositionIsPulledBackIntoRange) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  scroller->SetUserScrollEnabled(false);
  runtime.Step();
  EXPECT_FALSE(scroll->vertical);
  // Moves the content directly, bypassing the scroller, so the next step has to notice and clamp
  // it.
  scroll->content->SetAnchoredPosition({0, 99999});
  runtime.Step();
  EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->TotalScrollSize());
}

TEST_F(ScrollerTest, ParallaxLayersFollowTheScroll) {
  scroller->Configure(30, std::make_shared<SingleColumnLayout>(), std::make_shared<FixedNodeSizePolicy>(200), binder, false, 0, -1, -1, 0);
  engine::Object& deco = engine::Object::Create("Deco", viewport->Transform());
  auto& decoRect = deco.AddComponent<engine::UiRect>();
  decoRect.SetAnchoredPosition({5, 10});
  engine::Object& px = engine::Object::Create("Parallax");
  // Held inactive while its fields are filled, so the component becomes active with its scroll
  // rect and layer already set.
  px.SetActive(false);
  auto& parallax = px.AddComponent<LevelMapParallax>();
  parallax._scroller = engine::HandleOf(*scroll);
  parallax._layers.push_back({engine::HandleOf(decoRect), 0.5f});
  px.SetActive(true);
  runtime.Step();
  scroller->JumpToItem(10, 0, ScrollEase::Immediate, 0, nullptr);
  // No step runs after the jump, so the layer has to move within the jump itself: its starting 10
  // plus half of 2000 gives 1010.
  EXPECT_FLOAT_EQ(decoRect.anchoredPosition().y, 10 + 0.5f * 2000);
  EXPECT_FLOAT_EQ(decoRect.anchoredPosition().x, 5);
}

}  // namespace
}  // namespace CoreModules::LevelMapKit
