// The multi-finger hold scene: hold three fingers still for a second and a half.
#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/gestures/MultiHoldSamples.h"
#include "samples/input/gestures/MultiHoldTestUtility.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

using engine::Object;

void BuildMultiHold(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("MultiHold");
  o.SetActive(false);
  o.AddComponent<MultiHoldInput>();
  auto& sample = o.AddComponent<BasicMultiHoldExample>();
  sample._statusText = engine::HandleOf(ctx.Label("Status", 40, 600, 700, 60));
  sample._fingerCountText = engine::HandleOf(ctx.Label("FingerCount", 40, 530, 400, 60));
  // The hold's progress: a dark track that fills from the left.
  sample._progressSlider = engine::HandleOf(ProgressBar(ctx, "Progress", 40, 460, 400, 30));
  engine::UiRect& panel = ctx.Box("HoldIndicator", 900, 500, 200, 200);
  Samples::Skin(panel.Owner(), Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Highlight)).raycastTarget = false;
  sample._holdIndicatorPanel = panel.Owner().GetHandle();
  sample._audioSource = QuietSource(o);
  sample._holdStartClip = Clip("holdStart");
  sample._holdCompleteClip = Clip("holdComplete");
  sample._holdCanceledClip = Clip("holdCanceled");
  o.SetActive(true);
  ctx.WorldObject("HoldTestUtility").AddComponent<Utilities::MultiHoldTestUtility>();
}

}  // namespace

void RegisterMultiHoldScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = Entry("MultiFingerHold", "Hold three fingers still for 1.5 s; lifting early cancels", BuildMultiHold);
  Samples::SampleScript s;
  // A hold lifted early, then a full one.
  s.Then(ChordHold({{500, 300}, {600, 300}, {700, 300}}, 0.5f)).Wait(0.3f);
  s.Then(ChordHold({{500, 300}, {600, 300}, {700, 300}}, 1.8f)).Wait(0.2f);
  e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                         c.Equal(c.Probes().SoundCount("holdCanceled"), 1, "cancelled holds");
                         c.Equal(c.Probes().SoundCount("holdComplete"), 1, "completed holds");
                         // Two starts, the halfway point and the completion; a cancel does not vibrate.
                         c.Equal(c.Probes().Vibrations(), 4, "vibrations");
                       }});
  e.seen = {"Progress", "FingerCount", "Status"};
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
