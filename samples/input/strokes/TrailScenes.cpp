// The trail scenes: a plain trail, a finger-painting screen and a signature pad.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/StrokeScenes.h"
#include "samples/input/strokes/TrailSamples.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

// Asks the context for the input manager before the trail component is added; the result is
// dropped, so the call is there for its effect alone. Each builder calls this on an object it has
// already switched off, which leaves time to change the trail's fields before it starts.
Pointer::DragTrailInput& Trails(SampleContext& ctx, Object& o) {
  ctx.InputManager();
  auto& trail = o.AddComponent<Pointer::DragTrailInput>();
  trail._targetCamera = engine::HandleOf(ctx.Camera());
  trail._trailDepth = 10.0f;
  return trail;
}

// The object is off while the components are added and joined, and on again as the last step, so
// the example does not start before its trail handle is set.
void BuildBasic(SampleContext& ctx) {
  Object& o = ctx.WorldObject("Trails");
  o.SetActive(false);
  auto& trail = Trails(ctx, o);
  o.AddComponent<BasicTrailExample>()._trailInput = engine::HandleOf(trail);
  o.SetActive(true);
}

// Builds the painting screen on one inactive object and activates it last, once the slider,
// buttons, palette and trail are all in place for the controller's start.
void BuildDrawing(SampleContext& ctx) {
  Object& o = ctx.WorldObject("Canvas");
  o.SetActive(false);
  auto& trail = Trails(ctx, o);
  trail._fadeOutDuration = 2.0f;  // a stroke can be undone until it has faded
  auto& app = o.AddComponent<DrawingAppController>();
  app._trailInput = engine::HandleOf(trail);
  engine::UiRect& sliderRect = ctx.Box("BrushSize", 20, 20, 300, 30, nullptr, false);
  app._brushSizeSlider = engine::HandleOf(sliderRect.Owner().AddComponent<engine::UiSlider>());
  app._clearButton = Button(ctx, "Clear", 1140, 640);
  app._undoButton = Button(ctx, "Undo", 1140, 560);
  app._colorPalette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // Buttons stand 130 apart from x 20, so at 20, 150, 280 and 410. Their names, Colour0 to
  // Colour3, must stay as they are because the catalog entry lists them among the things to be
  // seen.
  for (int i = 0; i < 4; ++i)
    app._colorButtons.push_back(Button(ctx, "Colour" + std::to_string(i), 20.0f + 130.0f * static_cast<float>(i), 640, ""));
  o.SetActive(true);
  // The operation keeps a handle instead of a reference, so a call after the controller is gone
  // does nothing and notes nothing. The noted trail count is what the smoke check reads back under
  // the same name, "TrailsAfterUndo".
  ctx.AddOperation("Undo", [h = engine::HandleOf(app)] {
    if (DrawingAppController* a = h.Get()) {
      a->Undo();
      Samples::Note("TrailsAfterUndo", a->GetActiveTrailCount());
    }
  });
}

void BuildSignature(SampleContext& ctx) {
  Object& o = ctx.WorldObject("SignaturePad");
  o.SetActive(false);
  auto& trail = Trails(ctx, o);
  auto& pad = o.AddComponent<SignatureCaptureSystem>();
  pad._trailInput = engine::HandleOf(trail);
  // In screen pixels the pad spans x 340 to 940 and y 160 to 460. The paper is fitted to this same
  // rectangle below, so a change here moves both.
  const engine::Rect area(340, 160, 600, 300);
  pad._signatureArea = engine::HandleOf(ctx.Box("SignatureArea", area.x, area.y, area.width, area.height, nullptr, false));
  // The pad itself: paper behind the dark ink over the signature area only, so the status
  // and buttons keep the dark screen they read on.
  engine::Object& paper = Paper(ctx);
  // A camera at z -10, for example, gives 10 + 10 + 0.6 = 20.6. The extra 0.6 keeps the paper,
  // only 0.05 thick, from covering the ink.
  const engine::Camera& camera = ctx.Camera();
  // Just behind the trail (its input puts it at its depth plus the camera's distance from z 0).
  const float depth = trail._trailDepth + std::fabs(camera.Owner().Transform().position().z) + 0.6f;
  // Two opposite corners, taken into the world at one depth, give the paper's centre as their
  // midpoint and its size as their difference. Using only the x and y differences relies on a
  // camera that looks straight along z, and the fit is made once, so a camera moved later is not
  // followed.
  const engine::Vector3 lo = camera.ScreenToWorldPoint({area.x, area.y, depth});
  const engine::Vector3 hi = camera.ScreenToWorldPoint({area.x + area.width, area.y + area.height, depth});
  paper.Transform().SetPosition((lo + hi) * 0.5f);
  paper.Transform().SetLocalScale({hi.x - lo.x, hi.y - lo.y, 0.05f});
  pad._clearButton = Button(ctx, "ClearSignature", 340, 60, "Clear");
  pad._confirmButton = Button(ctx, "ConfirmSignature", 820, 60, "Confirm");
  pad._statusText = engine::HandleOf(ctx.Label("Status", 340, 500, 600, 40));
  o.SetActive(true);
}

}  // namespace

// Each block fills its own entry completely before moving it into the catalog, since the entry
// must not be used after the move.
void RegisterTrailScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("BasicTrail", "A red fading trail under each finger", BuildBasic);
    // The last argument leaves the finger down at the end of the drag, so the check finds one
    // trail that is still active.
    e.scripts.push_back({"smoke", Samples::SampleScript().Drag({200, 200}, {800, 500}, 0.5f, 0, false),
                         [](SampleChecks& k) {
                           auto* t = k.Context().Runtime().FindFirst<Pointer::DragTrailInput>();
                           k.That(t && t->ActiveTrailCount() == 1, "one trail while the finger is down");
                           k.That(t && t->TrailColor() == engine::Color(1, 0, 0, 1), "red trail");
                         }});
    e.seen = {"Trail"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("DrawingApp", "Finger painting with brush size, palette, clear and undo", BuildDrawing);
    // Two strokes are drawn and the newest is undone, so both the history and the trail count go
    // from 2 to 1. The count relies on the 2 s fade set in the builder: with a fade shorter than
    // the script, the remaining stroke could be gone as well.
    e.scripts.push_back({"smoke",
                         Samples::SampleScript()
                             .Drag({300, 200}, {600, 400}, 0.3f)
                             .Drag({300, 400}, {600, 200}, 0.3f, 1)
                             .Call("Undo")
                             .WaitFrames(1),
                         [](SampleChecks& k) {
                           auto* app = k.Context().Runtime().FindFirst<DrawingAppController>();
                           k.That(app && app->HistoryCount() == 1, "undo dropped the newest stroke");
                           // The last probe is null when the operation did not run, so a missing
                           // note fails the check instead of being read.
                           const Samples::ProbeEvent* e = k.Probes().Last("TrailsAfterUndo");
                           k.That(e && e->value == 1.0, "one stroke left after the undo");
                         }});
    e.seen = {"Colour0", "Colour1", "Colour2", "Colour3", "Clear", "Undo"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("SignaturePad", "A signature pad that checks length and drawing time", BuildSignature);
    // The corners all lie inside the signature area, and the stroke has to reach the pad's
    // defaults of 20 points and 0.5 s for the valid message to appear.
    e.scripts.push_back({"smoke",
                         DrawPolyline({{400, 300}, {500, 400}, {600, 250}, {700, 380}, {850, 300}}, 12).Wait(0.1f),
                         [](SampleChecks& k) {
                           k.Equal(k.Probes().Text("Status").value_or(""), std::string("✓ Chữ ký hợp lệ - Nhấn Xác nhận"),
                                   "valid signature");
                         }});
    e.seen = {"Paper", "ClearSignature", "ConfirmSignature", "Status"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
