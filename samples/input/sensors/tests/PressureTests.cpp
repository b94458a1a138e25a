// The pressure samples: attack damage and cooldown, the visualiser's graph and statistics,
// the brush's width, opacity and fallback, and the basic demo's flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/sensors/PressureSamples.h"
#include "samples/input/sensors/SensorSupport.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Pressure;
using sensorstest::SampleScript;
using sensorstest::Scene;
using sensorstest::Vector2;

// Plays touches of a chosen pressure against the pressure samples and reads what they leave
// behind: recorded calls, texts, colours and line strokes. Some tests skip the touches and call a
// component's own methods, to reach exact counts or distances. Two brush tests build their scene
// from a function instead of a name, since they need a setup with a part left out. Effects that
// run on a timer are checked once right after the event and again after enough played time.
const Vector2 kAt(640, 360);

// The touch lands lightly at 0.2, rises to the given pressure without moving and lifts, so the
// last pressure before release is the one asked for.
SampleScript Press(float pressure) { return SampleScript().Down(0, kAt, 0.2f).Move(0, kAt, pressure).Up(0); }

TEST(PowerAttackSystemTest, ThePressureAtReleaseChoosesTheAttackAndItsDamage) {
  struct Case {
    float pressure;
    const char* attack;
    float damage;
  };
  // The limit of 0.75 belongs to the power attack, and 0.7499 falls just short. The two power
  // results fit 10 + 40 x pressure: 40 at 0.75 and 50 at 1. A normal attack gives 10 at 0.3 and at
  // 0.7499 alike.
  for (const Case& c : {Case{0.75f, "PowerAttack", 40.0f}, Case{0.7499f, "NormalAttack", 10.0f}, Case{1.0f, "PowerAttack", 50.0f},
                        Case{0.3f, "NormalAttack", 10.0f}}) {
    SCOPED_TRACE(c.pressure);
    Scene scene("PowerAttack");
    scene.Play(Press(c.pressure).WaitFrames(2));
    // Must stop the test on failure, because the recorded call is dereferenced two lines down.
    ASSERT_EQ(scene.Probes().Count(c.attack), 1);
    EXPECT_EQ(scene.Probes().Count("PowerAttack") + scene.Probes().Count("NormalAttack"), 1);
    EXPECT_NEAR(scene.Probes().Last(c.attack)->value, c.damage, 1e-4);
    scene.ExpectClean();
  }
}

TEST(PowerAttackSystemTest, APressDuringTheCooldownChargesNothingAndTheNextOneAfterItAttacks) {
  Scene scene("PowerAttack");
  auto& attack = scene.Get<Action::PowerAttackSystem>("PowerAttackSystem");
  // The release attacks and starts the cooldown, so the state is read with no extra frames in
  // between.
  scene.Play(Press(0.9f));
  EXPECT_FALSE(attack.CanAttack());
  EXPECT_EQ(scene.Probes().Text("AttackTypeText").value_or(""), "Cooldown...");
  scene.Play(Press(0.9f));  // well inside 0.5 s
  // A press refused during the cooldown must not leave a charge behind that could fire later.
  EXPECT_FALSE(attack.IsCharging());
  EXPECT_EQ(scene.Probes().Count("PowerAttack"), 1);
  // Together with the frames already played, this takes the time since the first attack past the
  // cooldown.
  scene.Seconds(0.5f);
  EXPECT_TRUE(attack.CanAttack());
  // The status says so once the cooldown is over, not only after the next attack.
  EXPECT_EQ(scene.Probes().Text("AttackTypeText").value_or(""), "Ready");
  scene.Play(Press(0.9f).WaitFrames(2));
  EXPECT_EQ(scene.Probes().Count("PowerAttack"), 2);
  // Two effects for three presses: the refused one plays none.
  EXPECT_EQ(scene.Probes().ParticleCalls().size(), 2u);
}

TEST(PressureVisualizerTest, TheGraphKeepsTheNewestHundredDotsLaidOutFromTheLeft) {
  Scene scene("PressureVisualizer");
  auto& v = scene.Get<Utilities::PressureVisualizer>("PressureVisualizer");
  // Fills the graph exactly to its limit, so the next point is the first that has to push one out.
  for (int i = 0; i < 100; ++i) v.AddGraphPoint(0.5f);
  // Kept as a handle and not a pointer, so that asking for the dot after its destruction gives an
  // empty result instead of reading freed memory.
  const engine::Handle<engine::Object> first = v.GraphPoints().front();
  const engine::Handle<engine::Object> second = v.GraphPoints()[1];
  v.AddGraphPoint(1.0f);
  scene.Step();
  ASSERT_EQ(v.GraphPoints().size(), 100u);
  EXPECT_FALSE(first.Get()) << "the oldest dot is destroyed";
  EXPECT_TRUE(v.GraphPoints().front() == second);
  for (std::size_t i = 0; i < v.GraphPoints().size(); ++i) {
    const auto* rect = v.GraphPoints()[i].Get()->GetComponent<engine::UiRect>();
    // All dots are laid out again by index after the oldest goes: the one that stood at 5 moves to
    // 0, and the newest stands at 99 x 5 = 495.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 5.0f * static_cast<float>(i));
  }
  // The newest dot has pressure 1 and so sits at a height of 200.
  EXPECT_FLOAT_EQ(v.GraphPoints().back().Get()->GetComponent<engine::UiRect>()->anchoredPosition().y, 200.0f);
}

TEST(PressureVisualizerTest, ThePeakNeverFallsUntilTheStatsAreReset) {
  Scene scene("PressureVisualizer");
  auto& v = scene.Get<Utilities::PressureVisualizer>("PressureVisualizer");
  CoreModules::InputManagerSystem::PressureData d;
  // The highest value comes in the middle, so a peak that just followed the latest value would end
  // at 0.2.
  for (float p : {0.4f, 0.9f, 0.2f}) {
    d.Pressure = p;
    v.OnPressureUpdate(d);
  }
  // The record still holds 0.2, below the threshold, so the count and the vibration come from the
  // event being raised and not from a second look at the pressure.
  v.OnHardPress(d);
  EXPECT_FLOAT_EQ(v.PeakPressure(), 0.9f);
  EXPECT_EQ(v.HardPressCount(), 1);
  EXPECT_EQ(scene.Probes().Vibrations(), 1);
  EXPECT_EQ(scene.Get<engine::UiImage>("ThresholdLine").color, engine::Color(1, 0, 0, 1));
  scene.Seconds(0.25f);
  // The line returns to its own yellow, unlike the indicator in the basic demo, which returns to
  // white.
  EXPECT_EQ(scene.Get<engine::UiImage>("ThresholdLine").color, engine::Color(1, 0.92156863f, 0.015686275f, 1));
  scene.Call("ResetStats");
  EXPECT_FLOAT_EQ(v.PeakPressure(), 0.0f);
  EXPECT_EQ(v.HardPressCount(), 0);
  EXPECT_FLOAT_EQ(v.CurrentPressure(), 0.2f) << "the current pressure stays";
  EXPECT_TRUE(v.GraphPoints().empty());
  // The text shows the cleared values straight after the reset, with no frame played in between.
  EXPECT_EQ(scene.Text("InfoText"), "Pressure Support: YES\nCurrent: 0.200\nPeak: 0.000\nThreshold: 0.70\nHard Presses: 0");
}

TEST(BasicPressureDemoTest, AHardPressFlashesTheIndicatorRedForAFifthOfASecond) {
  Scene scene("BasicPressureDemo");
  // The pressure crosses the threshold of 0.7 on the way from 0.2 to 0.8, and the finger stays
  // down.
  scene.Play(SampleScript().Down(0, kAt, 0.2f).Move(0, kAt, 0.8f));
  auto& indicator = scene.Get<engine::UiImage>("ThresholdIndicator");
  EXPECT_EQ(indicator.color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(scene.Text("PressureText"), "Pressure: 0.800\nThreshold: 0.70");
  EXPECT_FLOAT_EQ(scene.Get<engine::UiImage>("PressureBar").fillAmount, 0.8f);
  // A quarter of a second is just longer than the flash, and the finger still pressing at 0.8 must
  // not keep the indicator red.
  scene.Seconds(0.25f);
  EXPECT_EQ(indicator.color, engine::Color::white());
}

// Gives null when the container is missing, when it holds no stroke or more than one, and when the
// stroke has no line, so callers assert on the result before using it.
engine::LineRenderer* OnlyStroke(Scene& scene) {
  engine::Object* container = scene.Named("BrushContainer");
  if (!container || container->Transform().childCount() != 1) return nullptr;
  return container->Transform().Children().front()->GetComponent<engine::LineRenderer>();
}

TEST(PressureBrushTest, WidthAndOpacityFollowTheLatestPressureForTheWholeLine) {
  struct Case {
    float pressure, width, alpha;
  };
  // Width runs from 0.5 to 10 and opacity from 0.3 to 1 in proportion to pressure. At 0.5 that is
  // 0.5 + 9.5 x 0.5 = 5.25 and 0.3 + 0.7 x 0.5 = 0.65.
  for (const Case& c : {Case{0.0f, 0.5f, 0.3f}, Case{0.5f, 5.25f, 0.65f}, Case{1.0f, 10.0f, 1.0f}}) {
    SCOPED_TRACE(c.pressure);
    Scene scene("PressureLineBrush");
    scene.Play(SampleScript().Down(0, {300, 300}, c.pressure).Move(0, {340, 300}, c.pressure).Move(0, {380, 300}, c.pressure));
    engine::LineRenderer* line = OnlyStroke(scene);
    ASSERT_NE(line, nullptr);
    // One point from the touch landing and one from each move; the moves are 40 pixels apart, far
    // beyond the minimum spacing.
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_NEAR(line->style.startWidth, c.width, 1e-4f);
    EXPECT_NEAR(line->style.endWidth, c.width, 1e-4f);
    EXPECT_NEAR(line->style.startColor.a, c.alpha, 1e-4f);
    EXPECT_NEAR(line->style.endColor.a, c.alpha, 1e-4f);
  }
}

TEST(PressureBrushTest, APointCloserThanATenthToThePreviousOneIsDropped) {
  Scene scene("PressureLineBrush");
  auto& brush = scene.Get<Art::PressureBrush>("PressureBrush");
  scene.Play(SampleScript().Down(0, {300, 300}, 1.0f));
  engine::LineRenderer* line = OnlyStroke(scene);
  ASSERT_NE(line, nullptr);
  const int before = line->PositionCount();
  // Half a pixel is about 0.083 units, under the 0.1 limit. The 40 pixels of the next point are
  // about 6.7 units, so that one is kept.
  brush.AddPoint({300.5f, 300});  // a small fraction of a unit (a pixel is 1/6 unit here)
  EXPECT_EQ(line->PositionCount(), before);
  brush.AddPoint({340, 300});
  EXPECT_EQ(line->PositionCount(), before + 1);
}

TEST(PressureBrushTest, WithoutPressureSensingTheSliderOrFullPressureDraws) {
  struct Case {
    bool slider;
    float width;
  };
  // The touches carry a pressure of 0.1, which would give a width of 1.45 if it were used. The
  // slider at 0.5 gives 5.25 instead, and with no slider the brush draws at the full 10.
  for (const Case& c : {Case{true, 5.25f}, Case{false, 10.0f}}) {
    SCOPED_TRACE(c.slider);
    Samples::SampleEntry entry = CoreModules::InputManagerSystem::Examples::SensorScenes::MakeEntry(
        "Brush", "", [slider = c.slider](Samples::SampleContext& ctx) {
          auto& input = ctx.WorldObject("PressureInput").AddComponent<PressureInput>();
          engine::Object& stroke = engine::Object::CreateTemplate("BrushStroke");
          stroke.AddComponent<engine::LineRenderer>();
          auto& brush = ctx.WorldObject("PressureBrush").AddComponent<Art::PressureBrush>();
          brush._pressureInput = engine::HandleOf(input);
          brush._brushStrokePrefab = stroke.GetHandle();
          brush._brushContainer = ctx.WorldObject("BrushContainer").GetHandle();
          if (slider) {
            engine::UiRect& r = ctx.Box("Slider", 20, 40, 300, 30, nullptr, false);
            // Starts hidden, so that it is up to the brush to bring it out when pressure cannot be
            // sensed.
            r.Owner().SetActive(false);
            auto& s = r.Owner().AddComponent<engine::UiSlider>();
            s.SetValue(0.5f);
            brush._brushSizeSlider = engine::HandleOf(s);
          }
        });
    Samples::SampleRun run(entry);
    run.Play(SampleScript().Down(0, {300, 300}, 0.1f).Move(0, {360, 300}, 0.1f));
    engine::Object* container = run.Runtime().FindByName("BrushContainer");
    ASSERT_EQ(container->Transform().childCount(), 1);
    auto* line = container->Transform().Children().front()->GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(line->style.startWidth, c.width, 1e-4f);
    if (c.slider) {
      EXPECT_NE(run.Runtime().FindByName("Slider"), nullptr) << "the slider is shown";
    }
  }
}

TEST(PressureBrushTest, AStrokeTemplateWithoutALineLogsOncePerStrokeAndDrawsNothing) {
  Samples::SampleEntry entry =
      CoreModules::InputManagerSystem::Examples::SensorScenes::MakeEntry("Brush", "", [](Samples::SampleContext& ctx) {
        auto& brush = ctx.WorldObject("PressureBrush").AddComponent<Art::PressureBrush>();
        // The template exists but carries no line, which is a different case from having no
        // template at all.
        brush._brushStrokePrefab = engine::Object::CreateTemplate("Empty").GetHandle();
        brush._brushContainer = ctx.WorldObject("BrushContainer").GetHandle();
      });
  Samples::SampleRun run(entry);
  run.Play(SampleScript().Drag({300, 300}, {500, 300}, 0.2f).Drag({300, 200}, {500, 200}, 0.2f));
  const std::vector<std::string> errors = run.Probes().Errors();
  // Two drags of many moves give two errors, so the message belongs to the start of a stroke and
  // not to its points. The assert also protects the access to the first entry below.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Brush stroke prefab phải có LineRenderer!"), std::string::npos) << errors[0];
}

}  // namespace
