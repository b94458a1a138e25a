// The chord display scene: markers under a held chord's fingers, a combo counter and a
// counting score, wired to a detector with its built-in chords.
#include <string>
#include <vector>

#include "samples/input/gestures/ChordDisplays.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "input/gestures/ChordDetectorInput.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

void BuildDisplays(Samples::SampleContext& ctx) {
  // The visualizer sits on the canvas object itself, the space its spots are anchored in.
  auto& visualizer = ctx.Canvas().Owner().AddComponent<ChordVisualizer>();
  // A round spot anchored at the canvas's lower-left corner, placed at the finger's point.
  engine::Object& spot = engine::Object::CreateTemplate("FingerSpot");
  auto& spotRect = spot.AddComponent<engine::UiRect>();
  spotRect.SetAnchors({0, 0}, {0, 0});
  Samples::Skin(spot, Samples::DiscSprite).raycastTarget = false;
  visualizer._fingerIndicatorPrefab = spot.GetHandle();
  visualizer._indicatorSize = 60.0f;
  engine::UiRect& comboRect = ctx.Box("Combo", 900, 550, 300, 120, nullptr, false);
  // The box is inactive while the component on it gets its texts, so the combo display does not
  // start with empty handles; the score box below is built the same way.
  comboRect.Owner().SetActive(false);
  auto& combo = comboRect.Owner().AddComponent<ComboDisplay>();
  combo._comboCountText = engine::HandleOf(ctx.Label("ComboCount", 0, 60, 300, 60, "", &comboRect.Transform()));
  combo._multiplierText = engine::HandleOf(ctx.Label("Multiplier", 0, 0, 300, 60, "", &comboRect.Transform()));
  comboRect.Owner().SetActive(true);
  engine::UiRect& scoreRect = ctx.Box("ScoreBox", 40, 600, 400, 100, nullptr, false);
  scoreRect.Owner().SetActive(false);
  auto& score = scoreRect.Owner().AddComponent<ScoreUI>();
  score._scoreText = engine::HandleOf(ctx.Label("Score", 0, 50, 400, 50, "", &scoreRect.Transform()));
  // The popup and the milestone share the lower half of the box, 0 to 200 and 200 to 400, so both
  // can show at once.
  score._scorePopupText = engine::HandleOf(ctx.Label("Popup", 0, 0, 200, 50, "", &scoreRect.Transform()));
  score._milestoneText = engine::HandleOf(ctx.Label("Milestone", 200, 0, 200, 50, "", &scoreRect.Transform()));
  scoreRect.Owner().SetActive(true);

  auto& detector = ctx.WorldObject("Detector").AddComponent<ChordDetectorInput>();
  // The listeners capture handles, not references, and test them on every event: a display
  // destroyed before the detector is then skipped.
  auto v = engine::HandleOf(visualizer);
  auto c = engine::HandleOf(combo);
  auto s = engine::HandleOf(score);
  detector.OnChordDetectedWithPositions() += [v](const std::string&, const std::vector<engine::Vector2>& positions) {
    if (v) v->ShowFingers(positions);
  };
  detector.OnChordDetected() += [c, s](const std::string&) {
    if (!c || !s) return;
    // The combo goes up before the multiplier is read, so a chord is scored with the combo it has
    // just reached. The first chord gives 100 x 1 = 100, the second 100 x 1.5 = 150, together the
    // 250 checked below. Swapping the two calls would change the score.
    c->IncrementCombo();
    s->AddScore(static_cast<int>(100.0f * c->GetComboMultiplier()));
    Samples::Note("Combo", c->GetCurrentCombo());
  };
  detector.OnChordEnd() += [v] {
    if (v) v->ClearVisualization();
  };
}

}  // namespace

void RegisterDisplayScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = Entry("ChordDisplays", "Hold two fingers at the screen's left and right edges, twice in a row, for a combo", BuildDisplays);
  Samples::SampleScript s = ChordHold({{2, 360}, {1278, 360}}, 0.4f);
  // The second chord starts 0.3 s after the first ends, soon enough to continue the combo. The
  // final 0.8 s gives the score time to count up to its total before the label is read.
  s.Wait(0.3f).Then(ChordHold({{2, 360}, {1278, 360}}, 0.4f)).Wait(0.8f);
  e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                         c.Equal(c.Probes().Count("Combo"), 2, "chords");
                         // The record is tested before its value is read, so a run without a combo
                         // fails the check and does not dereference an empty result.
                         c.That(c.Probes().Last("Combo") && c.Probes().Last("Combo")->value == 2.0, "combo reached");
                         c.Equal(c.Probes().Text("Score").value_or(""), std::string("Score: 250"), "score (100 + 1.5 x 100)");
                         // Both chords have ended by now, so the end event must have removed the
                         // spots.
                         c.Equal(c.Context().Runtime().FindFirst<ChordVisualizer>()->IndicatorCount(), std::size_t{0}, "markers cleared");
                       }});
  e.seen = {"Score"};
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
