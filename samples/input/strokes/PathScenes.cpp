// The path-recorder scenes: the recorder controls with the playback line, the tutorial hand
// and the signature lock (a demonstration, not access control).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/PathSamples.h"
#include "samples/input/strokes/StrokeScenes.h"
#include "samples/input/strokes/TrailSamples.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

namespace P = CoreModules::InputManager::Examples::PathRecorder;
using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

// The signature lock's set-up button, by its lower-left corner on the canvas.
const engine::Vector2 kSetUp(20, 20);

// Hands the object back inactive, so that a builder can add components and fill in their fields
// first. Each builder therefore has to end with SetActive(true).
Object& Recorder(SampleContext& ctx, const char* name) {
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  o.SetActive(false);
  o.AddComponent<PathRecorderInput>();
  return o;
}

void BuildRecorder(SampleContext& ctx) {
  Object& o = Recorder(ctx, "Recorder");
  // The line renderer goes on the same object as the visualizer, which looks there for one when
  // none is assigned.
  InkStyle(o.AddComponent<engine::LineRenderer>(), 0.12f, Samples::RoleColor(Samples::Role::Player));
  o.AddComponent<P::Utilities::PathVisualizer>();
  auto& s = o.AddComponent<P::BasicRecorderExample>();
  s._statusText = engine::HandleOf(ctx.Status("Status"));
  Object& list = ctx.WorldObject("Recordings");
  // The list is a plain component that holds entries and an index. PlaySelected and the scene's
  // script read it directly.
  s._recordingsDropdown = engine::HandleOf(list.AddComponent<P::RecordingsDropdown>());
  s._recordButton = Button(ctx, "Record", 20, 20);
  s._stopButton = Button(ctx, "Stop", 160, 20);
  s._playButton = Button(ctx, "Play", 300, 20);
  s._clearButton = Button(ctx, "Clear", 440, 20);
  o.SetActive(true);
}

// A short swipe to the right, as the recorder writes it.
const char* kSwipeRight =
    R"({"Name":"Swipe right","Points":[{"x":300,"y":360},{"x":500,"y":360},{"x":700,"y":360},{"x":900,"y":360}],)"
    R"("Timestamps":[0,0.1,0.2,0.3],"TotalTime":0.3,"Metadata":""})";

void BuildTutorial(SampleContext& ctx) {
  Object& o = Recorder(ctx, "Tutorial");
  // This scene plays back an imported swipe and records nothing of its own.
  o.GetComponent<PathRecorderInput>()->_autoRecord = false;
  auto& guide = o.AddComponent<P::Tutorial::TutorialHandGuide>();
  // Where the swipe starts: the guide shows the hand when playback starts, before its first move.
  engine::UiRect& hand = ctx.Box("Hand", 300, 360, 80, 80, nullptr, false);
  // The hand is only a picture, so it must not take pointer hits from what lies under it.
  Samples::Skin(hand.Owner(), "icon_hand").raycastTarget = false;
  guide._handIcon = engine::HandleOf(hand);
  guide._handCanvasGroup = engine::HandleOf(hand.Owner().AddComponent<engine::CanvasGroup>());
  // The guide imports this text in OnStart, so it has to be set before the object is switched on.
  // The swipe runs from x 300 to 900 at y 360 in 0.3 seconds.
  guide._tutorialPathJson = kSwipeRight;
  o.SetActive(true);
}

void BuildLock(SampleContext& ctx) {
  Object& o = Recorder(ctx, "Lock");
  // Ink under the finger, so the drawing shows while it is drawn.
  ctx.InputManager();
  auto& ink = o.AddComponent<Pointer::DragTrailInput>();
  ink._targetCamera = engine::HandleOf(ctx.Camera());
  ink._trailDepth = 10.0f;
  auto& lock = o.AddComponent<P::Security::SignatureLock>();
  // What the lock waits for, and how the last drawing was judged.
  auto verdict = std::make_shared<std::string>();
  // The two handlers and the status function share ownership of the string, so it lives on after
  // this builder returns.
  lock.OnUnlockSuccess += engine::Action<>([verdict] {
    *verdict = "Unlocked!";
    Samples::Note("SignatureLock success");
  });
  lock.OnUnlockFailed += engine::Action<>([verdict] {
    *verdict = "No match: draw it again";
    Samples::Note("SignatureLock failed");
  });
  SampleContext::Follow(ctx.Status("LockStatus"), [h = engine::HandleOf(lock), verdict]() -> std::string {
    const P::Security::SignatureLock* l = h.Get();
    if (!l) return {};
    // Set-up is tested before the verdict, so the prompt for a new reference hides the result of
    // an earlier drawing.
    if (l->IsSettingUp()) return "Draw the reference signature";
    if (!verdict->empty()) return *verdict;
    return l->Signature().Points.empty() ? "Locked: set up a reference first" : "Draw the signature to unlock";
  });
  o.SetActive(true);
  // The lock opens only against a reference, drawn after this button.
  if (engine::UiButton* setUp = Button(ctx, "SetUp", kSetUp.x, kSetUp.y, "Set up").Get()) {
    // The click handler keeps a handle and not a reference, so a click after the lock is gone does
    // nothing.
    setUp->OnClick() += [h = engine::HandleOf(lock)] {
      if (auto* l = h.Get()) l->StartSetupSignature();
    };
  }
}

}  // namespace

// Adds three entries to the catalogue, each with its builder, a scripted run with checks, and the
// names listed in `seen`.
void RegisterPathScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PathRecorder", "Record, stop, play and clear drawn paths", BuildRecorder);
    // The drawing makes one recording, and RefreshDropdown selects it. The tap at (360, 50) is 60
    // right of and 30 above the corner given to the Play button, (300, 20). The wait of two
    // seconds leaves time for the playback to finish, since the status text checked below is
    // written only by OnPlaybackCompleted.
    e.scripts.push_back({"smoke",
                         DrawPolyline({{300, 300}, {600, 500}, {900, 300}}, 10).Wait(0.1f).Tap({360, 50}).Wait(2.0f),
                         [](SampleChecks& k) {
                           auto* list = k.Context().Runtime().FindFirst<P::RecordingsDropdown>();
                           k.That(list && !list->options.empty(), "recordings listed");
                           k.Equal(k.Probes().Text("Status").value_or(""), std::string("Đã phát xong."), "played back");
                         }});
    e.seen = {"Recorder", "Record", "Stop", "Play", "Clear", "Status"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TutorialHand", "A hand shows a recorded swipe, looping", BuildTutorial);
    // After 0.2 seconds the 0.3-second swipe should still be in its first pass. With `_loop` left
    // on, a restart would keep the hand visible as well.
    e.scripts.push_back({"smoke", Samples::SampleScript().Wait(0.2f), [](SampleChecks& k) {
                           auto* hand = k.Context().Runtime().FindByName("Hand");
                           k.That(hand && hand->GetComponent<engine::CanvasGroup>()->alpha == 1.0f, "hand shown");
                         }});
    e.seen = {"Hand"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("SignatureLock", "A drawn reference, then a drawing of the same proportions opens",
                                       BuildLock);
    // The tap arms the lock, the first drawing becomes the reference and only the second is
    // judged. Both boxes are 400 wide and 100 high, so both ratios are 4 and the similarity is 1.
    // Exactly one success is expected, because the reference itself raises no event.
    e.scripts.push_back({"smoke",
                         Samples::SampleScript()
                             .Tap(kSetUp + engine::Vector2(60, 30))
                             .Then(DrawPolyline({{300, 300}, {500, 400}, {700, 300}}, 10))
                             .Wait(0.1f)
                             .Then(DrawPolyline({{400, 200}, {600, 300}, {800, 200}}, 10))
                             .Wait(0.1f),
                         [](SampleChecks& k) {
                           k.Equal(k.Probes().Count("SignatureLock success"), 1, "SignatureLock success");
                           k.Equal(k.Probes().Count("SignatureLock failed"), 0, "no failure");
                         }});
    e.seen = {"LockStatus"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
