// The touch-recording scenes: the gesture macro (record, save, play from the file) with the
// recorder's status and a playback cursor, and the tutorial hand replaying the shipped swipe.
#include "samples/input/recording/RecordingSamples.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiButton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/recording/GestureMacroSystem.h"
#include "samples/input/recording/RecordingScenes.h"
#include "samples/input/recording/ShippedRecordings.h"
#include "samples/input/recording/TouchVisualizer.h"
#include "samples/input/recording/TutorialHandController.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

namespace {

using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

Samples::SampleEntry Entry(std::string name, std::string description, std::function<void(SampleContext&)> build) {
  return Samples::SampleEntry::Of("recording", std::move(name), std::move(description), std::move(build));
}

// Every played touch and the end of each playback, for the checks.
TouchRecorderInput& Recorder(SampleContext& ctx) {
  // Both scenes get their recorder here. Each played touch leaves a note with its x and its phase
  // as a number, and each finished playback leaves one more, which is what the smoke scripts
  // count.
  auto& recorder = ctx.WorldObject("Recorder").AddComponent<TouchRecorderInput>();
  recorder.OnTouchPlayback() += engine::Action<const TouchRecordData&>([](const TouchRecordData& t) {
    Samples::Note("TouchPlayed", t.Position.x, std::to_string(static_cast<int>(t.Phase)));
  });
  recorder.OnPlaybackCompleted() += engine::Action<>([] { Samples::Note("PlaybackCompleted"); });
  return recorder;
}

void BuildMacro(SampleContext& ctx) {
  TouchRecorderInput& recorder = Recorder(ctx);
  Object& o = ctx.WorldObject("Macro");
  // The object stays inactive while its components are added and their fields filled in. Otherwise
  // they could start with no recorder or label set. It is switched on once everything is wired.
  o.SetActive(false);
  auto& macro = o.AddComponent<GestureMacroSystem>();
  macro._recorder = engine::HandleOf(recorder);
  macro._statusText = engine::HandleOf(ctx.Label("MacroStatus", 20, 70, 700, 40));
  auto& visualizer = o.AddComponent<TouchVisualizer>();
  visualizer._recorder = engine::HandleOf(recorder);
  visualizer._statusText = engine::HandleOf(ctx.Label("Status", 20, 20, 700, 40));
  // The played finger: a round spot (white, red while it goes down).
  engine::UiRect& cursor = ctx.Box("Cursor", 0, 0, 40, 40, nullptr, false);
  auto& spot = Samples::Skin(cursor.Owner(), Samples::DiscSprite);
  // The spot lies under the played finger, so it must not catch touches itself, or it would block
  // what is beneath it.
  spot.raycastTarget = false;
  visualizer._cursorPrefab = engine::HandleOf(spot);
  visualizer._canvasTransform = engine::HandleOf(ctx.Canvas().Owner());
  o.SetActive(true);
  // The operations hold a handle and not a reference, and test it at each call. If the macro has
  // been destroyed by then, the operation does nothing.
  ctx.AddOperation("StartRecordingMacro", [h = engine::HandleOf(macro)] {
    if (auto* m = h.Get()) m->StartRecordingMacro();
  });
  ctx.AddOperation("StopAndSaveMacro", [h = engine::HandleOf(macro)] {
    if (auto* m = h.Get()) m->StopAndSaveMacro();
  });
  ctx.AddOperation("LoadAndPlayMacro", [h = engine::HandleOf(macro)] {
    if (auto* m = h.Get()) m->LoadAndPlayMacro();
  });
}

std::shared_ptr<engine::AnimatorController> HandController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Hand";
  // One flag drives both directions: Idle goes to Pressed while it is set, and Pressed back to
  // Idle while it is not. States and parameter are tied together by name, so renaming one means
  // changing the transitions too.
  c->AddBool("IsPressed");
  c->AddState(0, "Idle");
  c->AddState(0, "Pressed");
  c->AddTransition(0, {.from = "Idle", .to = "Pressed", .conditions = {{engine::AnimatorConditionMode::If, "IsPressed"}}});
  c->AddTransition(0, {.from = "Pressed", .to = "Idle", .conditions = {{engine::AnimatorConditionMode::IfNot, "IsPressed"}}});
  return c;
}

void BuildTutorial(SampleContext& ctx) {
  TouchRecorderInput& recorder = Recorder(ctx);
  Object& hand = ctx.WorldObject("Hand");
  // The guiding hand: the atlas's hand icon, about 80 px at the depth it moves at.
  auto& look = hand.AddComponent<engine::SpriteRenderer>();
  look.sprite = Samples::AtlasSprite("icon_hand", 50.0f);
  look.color = Samples::RoleColor(Samples::Role::Selected);
  auto& animator = hand.AddComponent<engine::Animator>();
  animator.SetController(HandController());
  // The hand starts hidden, so nothing guides the user until the tutorial is played.
  hand.SetActive(false);
  Object& o = ctx.WorldObject("Tutorial");
  // Kept inactive until all its fields are set, as the macro object is in BuildMacro.
  o.SetActive(false);
  auto& tutorial = o.AddComponent<TutorialHandController>();
  tutorial._recorder = engine::HandleOf(recorder);
  tutorial._handTransform = engine::HandleOf(hand);
  tutorial._handAnimator = engine::HandleOf(animator);
  tutorial._shippedRecording = std::string(ShippedTutorialSwipeRight());
  tutorial._statusText = engine::HandleOf(ctx.Status("TutorialStatus"));
  o.SetActive(true);
  engine::UiRect& button = ctx.Box("PlayTutorial", 20, 20, 200, 60, nullptr, false);
  Samples::Skin(button.Owner(), Samples::Sprites::ButtonAlt);
  // The label is a child of the button and has its size, so its position (0, 0) is relative to the
  // button and the centred text fills it.
  engine::UiText& label = ctx.Label("PlayTutorialLabel", 0, 0, 200, 60, "Play Tutorial", &button.Transform());
  label.fontSize = 24.0f;
  label.alignment = engine::TextAlignment::Center;
  label.color = engine::Color::white();
  // A click on the button and the named operation below end in the same PlayTutorial call, so the
  // scene behaves alike whether it is driven by touch or by name.
  button.Owner().AddComponent<engine::UiButton>().OnClick() += engine::Action<>(&tutorial, &TutorialHandController::PlayTutorial);
  ctx.AddOperation("PlayTutorial", [h = engine::HandleOf(tutorial)] {
    if (auto* t = h.Get()) t->PlayTutorial();
  });
}

template <class T>
T* Find(SampleChecks& k) {
  // Gives the first component of the type in the scene, or null if there is none, so callers must
  // test the result before using it.
  return k.Context().Runtime().FindFirst<T>();
}

void RegisterScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Entry("GestureMacro", "Record a star, save it as a macro file and play it back from the file",
                                   BuildMacro);
    // The script goes through the whole cycle in the order the macro needs: record, draw, save,
    // play. The short waits keep the button taps apart from the star, and the last 2.5 s must
    // outlast the playback, because the status and the completion count are checked right after
    // it.
    e.scripts.push_back({"smoke",
                         Samples::SampleScript()
                             .Tap(RecordButton())
                             .Wait(0.1f)
                             .Then(DrawStar({640, 380}, 200))
                             .Wait(0.1f)
                             .Tap(SaveButton())
                             .Wait(0.1f)
                             .Tap(PlayButton())
                             .Wait(2.5f),
                         [](SampleChecks& k) {
                           auto* macro = Find<GestureMacroSystem>(k);
                           // The file is looked for through the macro's own FilePath, so the check
                           // follows the recorder's folder wherever that is.
                           k.That(macro && std::filesystem::is_regular_file(macro->FilePath()), "star_gesture.json saved");
                           k.Equal(k.Probes().Text("Status").value_or(""), std::string("Playback Finished."), "status");
                           // The number of touches depends on how the star was sampled, so only a
                           // lower bound is asked for. Completions are exact: recording raises
                           // none, and the single tap on Play gives one.
                           k.That(k.Probes().Count("TouchPlayed") > 40, "the star played back");
                           k.Equal(k.Probes().Count("PlaybackCompleted"), 1, "one playback");
                         }});
    e.seen = {"MacroStatus", "Status"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("TouchTutorialHand", "A hand replays the shipped recording of a swipe to the right",
                                   BuildTutorial);
    // The tap hits the middle of the button made in BuildTutorial: 20 + 200 / 2 = 120 and 20 + 60
    // / 2 = 50. Moving or resizing that box means changing this point.
    e.scripts.push_back({"smoke", Samples::SampleScript().Tap({120, 50}).Wait(1.0f), [](SampleChecks& k) {
                           k.Equal(k.Probes().Count("PlaybackCompleted"), 1, "the tutorial played to its end");
                           k.That(k.Probes().Count("TouchPlayed") > 20, "the recorded touches played");
                           // The hand object was created with the scene, so finding nothing under
                           // its name here means that it has been switched off again.
                           auto* hand = k.Context().Runtime().FindByName("Hand");
                           k.That(hand == nullptr, "the hand hides when the tutorial ends");
                         }});
    e.seen = {"PlayTutorial"};
    catalog.Add(std::move(e));
  }
}

}  // namespace

}  // namespace CoreModules::InputManagerSystem::Examples::Recording

// Stands outside the namespace and only passes the catalog on, as RegisterScenes itself is private
// to this source.
void RegisterRecordingSamples(Samples::SampleCatalog& catalog) {
  CoreModules::InputManagerSystem::Examples::Recording::RegisterScenes(catalog);
}
