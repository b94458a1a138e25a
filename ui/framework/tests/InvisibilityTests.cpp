/*
 * Checks that a controller can hide the whole interface except chosen nodes, restore it exactly,
 * and be switched by taps in a screen corner. The fixture owns the runtime and feeds scripted
 * touches through it, while visibility is read as the alpha multiplied down the canvas groups.
 * Controller state changes either by a direct call or during a runtime step, so the tests step
 * before they check anything the controller has to notice by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/views/UIInvisibilityController.h"

namespace {

using engine::CanvasGroup;
using engine::Object;

constexpr double Frame = 1.0 / 60.0;

class InvisibilityTest : public ::testing::Test {
 protected:
  Object& Node(const char* name, Object& parent) {
    Object& o = Object::Create(name, parent.Transform());
    o.AddComponent<engine::UiRect>();
    return o;
  }
  // The alpha the node is drawn with (its group and those above it).
  static float Drawn(const Object& o) { return CanvasGroup::GroupAlpha(o); }
  // A tap takes two steps, one frame with the finger down and one step of length gap after its
  // release, so taps start gap plus one frame apart. The finger id grows with each tap, which
  // keeps every touch distinct.
  void CornerTap(engine::Vector2 at, double gap) {
    engine::Input::Script().BeginTouch(finger, at);
    rt.Step(Frame);
    engine::Input::Script().EndTouch(finger++);
    rt.Step(gap);
  }
  engine::Runtime rt;
  int finger = 0;
};

TEST_F(InvisibilityTest, ANestedExceptionStaysVisibleWhileItsSurroundingsAndItsSubExceptionHide) {
  Object& canvas = Object::Create("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  Object& panel = Node("Panel", canvas);
  Object& sibling = Node("Sibling", canvas);
  Object& row = Node("Row", panel);
  Object& rowSibling = Node("RowSibling", panel);
  Object& keep = Node("Keep", row);
  Object& keepSibling = Node("KeepSibling", row);
  Object& inner = Node("Inner", keep);
  Object& other = Object::Create("Other");
  other.AddComponent<engine::UiCanvas>();
  CanvasGroup& otherGroup = other.AddComponent<CanvasGroup>();
  otherGroup.alpha = 0.5f;
  Object& tool = Object::Create("Tool");
  auto& c = tool.AddComponent<UIInvisibilityController>();
  c.visibleExceptions = {keep.GetHandle()};
  c.hiddenSubExceptions = {inner.GetHandle()};
  rt.Step(Frame);
  c.HideUI();
  // Group alpha multiplies downwards, so hiding Panel or Row would take Keep with it. They stay at
  // full alpha, and their other children are hidden one by one. The check is a near-zero bound
  // because the hidden alpha need not be exactly zero.
  for (Object* hidden : {&sibling, &rowSibling, &keepSibling, &inner, &other}) EXPECT_LT(Drawn(*hidden), 0.001f) << hidden->Name();
  EXPECT_EQ(Drawn(keep), 1.0f);
  EXPECT_EQ(Drawn(row), 1.0f);
  // While hidden, the group's own alpha no longer tells what it should look like; EffectiveAlpha
  // still reports the 0.5 it had before.
  EXPECT_FLOAT_EQ(UIInvisibilityController::EffectiveAlpha(&otherGroup), 0.5f);
  // A panel fading in while hidden stays invisible and shows at its new alpha afterwards.
  otherGroup.alpha = 1.0f;
  // During this step the controller takes the newly written 1 as the value to restore and hides
  // the group again.
  rt.Step(Frame);
  EXPECT_EQ(otherGroup.alpha, UIInvisibilityController::HiddenAlpha);
  c.ShowUI();
  EXPECT_EQ(otherGroup.alpha, 1.0f);
  EXPECT_EQ(UIInvisibilityController::EffectiveAlpha(&otherGroup), 1.0f);
  for (Object* o : {&sibling, &rowSibling, &keepSibling, &inner}) EXPECT_EQ(Drawn(*o), 1.0f) << o->Name();
  // The groups it added go with it; the one that existed keeps its alpha.
  Object::Destroy(tool);
  // The added groups are gone only after a step, so the lookups below must come after it.
  rt.Step(Frame);
  EXPECT_EQ(sibling.GetComponent<CanvasGroup>(), nullptr);
  EXPECT_EQ(other.GetComponent<CanvasGroup>(), &otherGroup);
}

TEST_F(InvisibilityTest, FiveCornerTapsToggleAndATapElsewhereRestartsTheCount) {
  engine::Screen::SetSize(1080, 1920);
  Object& canvas = Object::Create("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  Object& tool = Object::Create("Tool");
  auto& c = tool.AddComponent<UIInvisibilityController>();
  const engine::Vector2 corner(50, 1880);
  for (int i = 0; i < 4; ++i) CornerTap(corner, 0.5);
  CornerTap({540, 960}, 0.5);  // outside the zone
  // This is the first tap of a new count, since the one outside wiped out the four before it. The
  // four that follow make five.
  CornerTap(corner, 0.5);
  EXPECT_FALSE(c.IsHidden());
  for (int i = 0; i < 4; ++i) CornerTap(corner, 0.5);
  EXPECT_TRUE(c.IsHidden());
  // A canvas made while hidden is hidden within one rescan.
  Object& late = Object::Create("Late");
  late.AddComponent<engine::UiCanvas>();
  // 70 frames are about 1.17 s, which has to cover one rescan.
  for (int i = 0; i < 70; ++i) rt.Step(Frame);
  EXPECT_LT(Drawn(late), 0.001f);
  for (int i = 0; i < 5; ++i) CornerTap(corner, 0.3);
  EXPECT_FALSE(c.IsHidden());
  EXPECT_EQ(Drawn(late), 1.0f);
  // The screen size is set through static calls and outlives the test, so it is put back here.
  engine::Screen::Reset();
}

}  // namespace
