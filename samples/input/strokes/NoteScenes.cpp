// The note-taking scene: a stylus signature captured inside a world rectangle. The stylus
// steps are fed by the TouchRouter; pen touches (small contact radius) come from the scene's
// pen operations.
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/NoteSignature.h"
#include "samples/input/strokes/StylusSamples.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

namespace N = CoreModules::InputManager::Examples::Gestures::NoteTaking;
using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

engine::TouchDetails Pen(float pressure) {
  engine::TouchDetails d;
  d.pressure = pressure;
  d.radius = 2.0f;
  return d;
}

// One pen stroke from the screen centre with pressures 0.2, 0.4 and 0.6, a step per frame.
void AddPenOperations(SampleContext& ctx) {
  const engine::Vector2 c = ctx.ScreenCentre();
  ctx.AddOperation("PenDown", [c] { engine::Input::Script().BeginTouch(7, c, Pen(0.2f)); });
  ctx.AddOperation("PenMove", [c] { engine::Input::Script().MoveTouch(7, c + engine::Vector2(40, 10), Pen(0.4f)); });
  ctx.AddOperation("PenMove2", [c] { engine::Input::Script().MoveTouch(7, c + engine::Vector2(80, 0), Pen(0.6f)); });
  ctx.AddOperation("PenUp", [] { engine::Input::Script().EndTouch(7); });
}

void BuildNoteSignature(SampleContext& ctx) {
  ctx.InputManager();
  Object& o = ctx.WorldObject("NoteSignature");
  o.SetActive(false);
  o.AddComponent<StylusInput>();
  o.AddComponent<TouchRouter>();
  Object& line = Object::CreateTemplate("SignatureLine");
  line.AddComponent<engine::LineRenderer>();
  auto& capture = o.AddComponent<N::SignatureCaptureSystem>();
  capture._signatureLinePrefab = line.GetHandle();
  // Paper over the capture area (world units at the pen's depth), just behind the ink.
  const engine::Rect& area = capture._captureArea;
  engine::Object& paper = Paper(ctx);
  paper.Transform().SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.6f});
  paper.Transform().SetLocalScale({area.width, area.height, 0.05f});
  o.SetActive(true);
  AddPenOperations(ctx);
}

void BuildStylus(SampleContext& ctx) {
  namespace G = CoreModules::InputManager::Examples::Gestures;
  ctx.InputManager();
  // The pen's cursor: a ball at the pen's tip, scaled by the pressure while the pen is down.
  Object& cursor = ctx.WorldObject("StylusCursor");
  Object& ball = Object::Create("StylusCursorBall", cursor.Transform());
  ball.Transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  Samples::Paint(ball, Samples::Role::Highlight, "sphere");
  cursor.SetActive(false);
  Object& o = ctx.WorldObject("Stylus");
  o.SetActive(false);
  auto& stylus = o.AddComponent<StylusInput>();
  o.AddComponent<TouchRouter>();
  o.AddComponent<G::BasicStylusExample>()._cursor = cursor.GetHandle();
  engine::UiRect& panel = ctx.Box("StylusPanel", 900, 300, 360, 400, nullptr, false);
  // Given before the panel wakes, not looked up: the stylus's object is still inactive.
  panel.Owner().SetActive(false);
  auto& view = panel.Owner().AddComponent<G::Utilities::StylusDebugVisualizer>();
  view._stylusInput = engine::HandleOf(stylus);
  const char* names[] = {"StylusType", "Pressure", "Altitude", "Azimuth", "Twist", "Position", "Button", "Eraser"};
  engine::Handle<engine::UiText>* fields[] = {&view._stylusTypeText, &view._pressureText,    &view._tiltAltitudeText,
                                              &view._tiltAzimuthText, &view._twistText,       &view._positionText,
                                              &view._buttonStateText, &view._eraserModeText};
  for (int i = 0; i < 8; ++i)
    *fields[i] = engine::HandleOf(ctx.Label(names[i], 0, 360.0f - 40.0f * static_cast<float>(i), 360, 36, {}, &panel.Transform()));
  // The readout's own marks: a ring round the pen's point and an arrow along its tilt.
  engine::UiRect& dot = ctx.Box("StylusDot", 0, 0, 40, 40, nullptr, false);
  dot.SetPivot({0.5f, 0.5f});  // placed at the pen's point, the ring round it
  Samples::Skin(dot.Owner(), Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Accent)).raycastTarget = false;
  view._cursorIndicator = engine::HandleOf(dot);
  engine::UiRect& arrow = ctx.Box("TiltArrow", 1000, 100, 10, 60, nullptr, false);
  Samples::Skin(arrow.Owner(), Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Accent)).raycastTarget = false;
  view._tiltArrow = engine::HandleOf(arrow);
  o.AddComponent<G::Utilities::PalmRejectionManager>();
  o.SetActive(true);
  panel.Owner().SetActive(true);
  AddPenOperations(ctx);
  ctx.AddOperation("ReadStylus", [h = view._stylusTypeText] {
    if (const engine::UiText* t = h.Get()) Samples::Note("StylusWhileDown", 0.0, t->text);
  });
}

}  // namespace

Samples::SampleScript PenStroke() {
  return Samples::SampleScript().Call("PenDown").WaitFrames(1).Call("PenMove").WaitFrames(1).Call("PenMove2").WaitFrames(
      1).Call("PenUp").WaitFrames(2);
}

void RegisterNoteScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = MakeEntry("NoteSignature", "A stylus signature with its pressure summary", BuildNoteSignature);
  e.caption = true;  // a signature is a few thin strokes
  e.seen = {"Paper", "SignatureLine"};
  e.scripts.push_back({"smoke", PenStroke(), [](SampleChecks& k) {
                         auto* capture = k.Context().Runtime().FindFirst<N::SignatureCaptureSystem>();
                         auto* router = k.Context().Runtime().FindFirst<TouchRouter>();
                         k.That(router && router->FeedCount() > 0, "the router reaches the stylus");
                         k.That(capture && capture->IsCapturing(), "a fed stylus starts the signature");
                       }});
  catalog.Add(std::move(e));
  Samples::SampleEntry s = MakeEntry("StylusBasics", "A pen cursor sized by pressure and the stylus readout", BuildStylus);
  // The pen rests a while after its stroke, so its cursor shows before it lifts.
  Samples::SampleScript held = Samples::SampleScript().Call("PenDown").WaitFrames(1).Call("PenMove").WaitFrames(1).Call(
      "PenMove2").WaitFrames(30).Call("ReadStylus").Call("PenUp").WaitFrames(2);
  s.seen = {"StylusType", "Pressure", "Altitude", "Position"};
  s.scripts.push_back({"smoke", held.Wait(0.2f), [](SampleChecks& k) {
                         k.Equal(k.Probes().Text("StylusType").value_or(""), std::string("Stylus: Inactive"), "idle readout");
                         const Samples::ProbeEvent* down = k.Probes().Last("StylusWhileDown");
                         k.Equal(down ? down->text : std::string("<none>"), std::string("Stylus: Generic"), "readout of the resting pen");
                       }});
  catalog.Add(std::move(s));
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
