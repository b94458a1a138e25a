/*
 * Drives sliders, toggles and buttons through scripted touches and direct calls, and checks
 * values, notifications, tints and inherited alpha. A touch passes from the input script to the
 * router in a runtime step and from there to the widget, so a test steps after each change of
 * input before it looks. Values set from code can be read at once, but the rectangles and tints
 * that follow from them are read after a step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Graphic;
using engine::Object;
using engine::SelectionState;
using engine::UiRect;
using engine::UiSlider;
using engine::UiToggle;
using engine::UiToggleGroup;
using engine::Vector2;

class WidgetTest : public uitest::UiScene {
 protected:
  // Touches reach widgets through the router, so it is created for every test. The mouse is taken
  // away so that fingers are the only pointers.
  WidgetTest() {
    Router();
    script.SetMousePresent(false);
  }
  // Press and release need a step each, so that the widget sees the finger down before it sees it
  // lifted.
  void Tap(Vector2 at) {
    script.BeginTouch(0, at);
    runtime.Step();
    script.EndTouch(0);
    runtime.Step();
  }
  engine::InputScript& script = engine::Input::Script();
};

TEST_F(WidgetTest, SliderValuesClampRoundAndReportChanges) {
  UiSlider& s = Box("Slider", 0, 0, 200, 20).Owner().AddComponent<UiSlider>();
  std::vector<float> reported;
  s.OnValueChanged() += [&](float v) { reported.push_back(v); };
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Halves round to the even number when whole numbers are on: 3.5 gives 4 but 2.5 gives 2. The
  // last case must stay last, as the checks after the loop build on its range 10..20 and value 15.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3.0f, 1.0f},  {0, 1, false, -2.0f, 0.0f}, {0, 10, true, 3.5f, 4.0f},
      {0, 10, true, 2.5f, 2.0f},   {0, 10, true, 7.4f, 7.0f},  {10, 20, false, 15.0f, 15.0f},
  };
  for (const Case& c : cases) {
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    s.SetValue(c.set);
    EXPECT_EQ(s.value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
  // (15 - 10) / (20 - 10) = 0.5.
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  reported.clear();
  s.SetValue(15.0f);  // equal: nothing
  s.SetValueWithoutNotify(12.0f);
  s.SetNormalizedValue(1.0f);
  // Setting an equal value and setting without notice both stay silent, so the only report is from
  // the normalized 1, which is 10 + 1 * 10 = 20.
  EXPECT_EQ(reported, (std::vector<float>{20.0f}));
  engine::LogCapture log;
  // NaN compares false with everything, so clamping by comparison cannot be relied on to catch it.
  // The slider refuses it and keeps its 20.
  s.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.value(), 20.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite value on slider 'Slider'."));
}

TEST_F(WidgetTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
  UiRect& body = Box("Slider", 100, 100, 200, 20);
  UiSlider& s = body.Owner().AddComponent<UiSlider>();
  // Area and fill stretch over their parents with no extra size, so the slider can move the fill
  // by its anchors alone. The handle is 10 wide and pinned to one x.
  UiRect& area = Node("Area", body.Transform(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, false);
  UiRect& fill = Node("Fill", area.Transform(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, false);
  UiRect& handle = Node("Handle", area.Transform(), {{0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {10, 0}}, false);
  s.fillRect = engine::HandleOf(fill);
  s.handleRect = engine::HandleOf(handle);
  s.SetValue(0.5f);
  runtime.Step();
  EXPECT_EQ(fill.anchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(handle.anchorMin(), Vector2(0.5f, 0));
  // The body spans x 100 to 300, so half of it ends at 200.
  EXPECT_EQ(uitest::Bounds(fill), (std::vector<float>{100, 100, 200, 120}));

  script.BeginTouch(0, {150, 110});  // a quarter along
  runtime.Step();
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  script.MoveTouch(0, {290, 112});
  runtime.Step();
  // (290 - 100) / 200 = 0.95; the small change in y has no effect on a horizontal slider.
  EXPECT_FLOAT_EQ(s.value(), 0.95f);
  script.MoveTouch(0, {400, 112});  // past the end
  runtime.Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  script.EndTouch(0);
  runtime.Step();

  s.SetDirection(engine::SliderDirection::RightToLeft);
  s.SetValue(0.25f);
  runtime.Step();
  // From the right end, a quarter of 200 is 50, so the fill covers 250 to 300.
  EXPECT_EQ(uitest::Bounds(fill), (std::vector<float>{250, 100, 300, 120}));

  // A non-interactable slider ignores the pointer; code still sets it.
  s.SetInteractable(false);
  // This touch would give (300 - 290) / 200 = 0.05 if the slider still listened.
  script.BeginTouch(1, {290, 110});
  runtime.Step();
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  s.SetValue(0.0f);
  EXPECT_EQ(s.value(), 0.0f);
}

TEST_F(WidgetTest, TogglesFlipAndGroupsKeepOneOn) {
  UiToggleGroup& group = Object::Create("Group").AddComponent<UiToggleGroup>();
  std::vector<UiToggle*> toggles;
  std::vector<std::string> changes;
  auto named = [](const char* prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
  };
  for (int i = 0; i < 3; ++i) {
    // The toggles are 80 wide and 100 apart, so a tap at (150, 40) lands in number 1, which spans
    // 100 to 180.
    UiRect& r = Box(named("T", i), static_cast<float>(i) * 100, 0, 80, 80);
    Graphic& mark = *Box(named("Mark", i), r.Transform(), 0, 0, 10, 10).Owner().GetComponent<Graphic>();
    // Keeps the mark out of raycasts, so it cannot take a tap meant for the toggle.
    mark.raycastTarget = false;
    UiToggle& t = r.Owner().AddComponent<UiToggle>();
    t.graphic = engine::HandleOf(mark);
    // Exactly one toggle is on before they join the group, and the listener is added last, so the
    // setup leaves changes empty.
    t.SetIsOnWithoutNotify(i == 0);
    t.SetGroup(&group);
    // The index is captured by value because the listener is called long after the loop variable
    // is gone.
    t.OnValueChanged() += [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); };
    toggles.push_back(&t);
  }
  runtime.Step();
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(toggles[1]->graphic->renderAlpha, 0.0f);

  Tap({150, 40});  // turns 1 on, 0 off
  // The group switches the old toggle off before the new one reports, so the order of the two
  // notices is fixed.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(toggles[0]->graphic->renderAlpha, 0.0f);
  EXPECT_EQ(toggles[1]->graphic->renderAlpha, 1.0f);
  Tap({150, 40});  // the only one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes.size(), 2u);

  // Lifts the rule that one toggle must stay on, so the same tap that did nothing before now
  // switches it off.
  group.allowSwitchOff = true;
  Tap({150, 40});
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(changes.back(), "1-");

  toggles[2]->SetIsOn(true);
  group.SetAllTogglesOff(false);
  EXPECT_TRUE(group.ActiveToggles().empty());

  // Outside a group a toggle simply flips; a non-interactable one ignores taps.
  UiToggle& loose = Box("Loose", 500, 0, 80, 80).Owner().AddComponent<UiToggle>();
  runtime.Step();
  Tap({540, 40});
  // A new toggle starts on, so one tap turns it off. The second tap would turn it on again if it
  // were still interactable.
  EXPECT_FALSE(loose.isOn());
  loose.SetInteractable(false);
  Tap({540, 40});
  EXPECT_FALSE(loose.isOn());
}

TEST_F(WidgetTest, SelectablesTintTheirGraphicForEachState) {
  UiRect& r = Box("Button", 0, 0, 100, 100);
  Graphic& g = *r.GetComponent<Graphic>();
  g.color = Color(0.2f, 0.4f, 0.6f, 1);
  engine::UiButton& b = r.Owner().AddComponent<engine::UiButton>();
  // With no fade the tint jumps, so each state can be compared exactly after a single step.
  b.colors.fadeDuration = 0;
  b.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  b.colors.disabledColor = Color(1, 1, 1, 0.25f);
  runtime.Step();
  EXPECT_EQ(b.CurrentState(), SelectionState::Normal);
  script.BeginTouch(0, {50, 50});
  runtime.Step();
  EXPECT_EQ(b.CurrentState(), SelectionState::Pressed);
  EXPECT_EQ(g.tint, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(g.color, Color(0.2f, 0.4f, 0.6f, 1));  // the colour itself is never touched
  script.EndTouch(0);
  runtime.Step();
  EXPECT_EQ(b.CurrentState(), SelectionState::Normal);
  EXPECT_EQ(g.tint, Color::white());

  // A group above switching interaction off shows in the same frame.
  CanvasGroup& group = canvas->Owner().AddComponent<CanvasGroup>();
  group.interactable = false;
  runtime.Step();
  EXPECT_FALSE(b.IsInteractable());
  EXPECT_EQ(g.tint, Color(1, 1, 1, 0.25f));
  // The disabled tint's alpha of 0.25 is multiplied into the graphic's own alpha of 1.
  EXPECT_FLOAT_EQ(g.EffectiveAlpha(), 0.25f);

  // A faded tint runs on real time.
  group.interactable = true;
  b.colors.fadeDuration = 0.1f;
  runtime.Step();
  // One step is shorter than the 0.1 second fade, so the alpha is still on its way from 0.25 to 1;
  // the 0.2 seconds after it finish the fade.
  EXPECT_LT(g.tint.a, 1.0f);
  runtime.StepSeconds(0.2);
  EXPECT_EQ(g.tint, Color::white());

  // New colours while the state rests show too (a mode button marked as the current one).
  b.colors.fadeDuration = 0;
  b.colors.normalColor = Color(0.2f, 0.9f, 0.2f, 1);
  runtime.Step();
  EXPECT_EQ(g.tint, Color(0.2f, 0.9f, 0.2f, 1));
  b.colors.normalColor = Color::white();
  runtime.Step();
  EXPECT_EQ(g.tint, Color::white());
}

TEST_F(WidgetTest, GroupAlphaMultipliesDownTheTree) {
  UiRect& outer = Box("Outer", 0, 0, 100, 100);
  outer.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
  UiRect& inner = Box("Inner", outer.Transform(), 0, 0, 50, 50);
  CanvasGroup& innerGroup = inner.Owner().AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  Graphic& g = *inner.GetComponent<Graphic>();
  g.color.a = 0.8f;
  g.renderAlpha = 0.5f;
  // Colour alpha, render alpha and both groups multiply: 0.8 * 0.5 * (0.5 * 0.5) = 0.1. It is
  // worked out when asked, so no step is needed here.
  EXPECT_FLOAT_EQ(g.EffectiveAlpha(), 0.8f * 0.5f * 0.25f);
  innerGroup.ignoreParentGroups = true;
  // Ignoring the parents leaves only the inner group's 0.5, which gives 0.2.
  EXPECT_FLOAT_EQ(g.EffectiveAlpha(), 0.8f * 0.5f * 0.5f);
  // A disabled group drops both its alpha and its wish to ignore parents. The result is 0.2 again,
  // this time from the outer group.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(g.EffectiveAlpha(), 0.8f * 0.5f * 0.5f);  // only the outer group now
}

}  // namespace
