// The chord debug scene: a detector with its built-in chords and the report beside it.
#include <string>

#include "samples/input/gestures/DebugChordDisplay.h"
#include "samples/input/gestures/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

void BuildChordDebug(Samples::SampleContext& ctx) {
  engine::Object& o = ctx.WorldObject("ChordDebug");
  // The object stays inactive while its components are added and wired, so the display does not
  // start up before its panel and text handles are set. Activating it has to remain the last step.
  o.SetActive(false);
  o.AddComponent<ChordDetectorInput>();
  auto& display = o.AddComponent<DebugChordDisplay>();
  display._showPerformanceStats = true;
  display._debugPanel = ImageBox(ctx, "DebugPanel", 20, 100, 600, 600);
  display._debugPanel.Get()->color = engine::Color(0.04f, 0.05f, 0.08f, 0.85f);  // the report reads on dark
  engine::UiText& text = ctx.Label("DebugText", 30, 110, 580, 580);
  text.fontSize = 15.0f;
  text.alignment = engine::TextAlignment::TopLeft;
  text.color = engine::Color::white();
  display._debugText = engine::HandleOf(text);
  o.SetActive(true);
}

}  // namespace

void RegisterDebugScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = Entry("ChordDebug", "Hold a chord (two fingers at the screen's left and right edges) and read the report", BuildChordDebug);
  // The touches lie 1278 - 2 = 1276 px apart at the same height, which is the average distance the
  // check below looks for; moving a finger means changing that text too.
  Samples::SampleScript s = ChordHold({{2, 360}, {1278, 360}}, 0.5f);
  s.Wait(0.3f);
  e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                         // A label without text reads as an empty string, so the searches below
                         // simply fail.
                         const std::string report = c.Probes().Text("DebugText").value_or("");
                         // The newline ends the number, so a count of 10 or 12 does not match.
                         c.That(report.find("Total Detected: 1\n") != std::string::npos, "one chord counted");
                         c.That(report.find("  Valid Pattern: YES\n  Fingers: 2\n  Avg Distance: 1276.0px\n") != std::string::npos,
                                "the chord's layout analysed");
                       }});
  e.seen = {"DebugText"};
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
