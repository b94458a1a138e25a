// The sensor scenes: pressure, touch radius, shake and tilt, each built in code with a
// script that drives the device stand-ins.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/MotionSamples.h"
#include "samples/input/sensors/PressureSamples.h"
#include "samples/input/sensors/SensorSupport.h"
#include "samples/input/sensors/TouchRadiusSamples.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
namespace Pressure = CoreModules::InputManager::Examples::Pressure;
namespace Shakes = CoreModules::InputManager::Examples::Gestures;

// Adds the image to the object that the box made, so the box's rectangle is the image's own.
engine::UiImage& Image(Samples::SampleContext& ctx, const char* name, float x, float y, float w, float h,
                       engine::Transform* parent = nullptr) {
  return ctx.Box(name, x, y, w, h, parent, false).Owner().AddComponent<engine::UiImage>();
}

// A gauge: a dark track and the named filled image over it, empty until its sample fills it.
engine::UiImage& Gauge(Samples::SampleContext& ctx, const char* name, float x, float y, float w, float h,
                       engine::FillMethod method = engine::FillMethod::Horizontal) {
  return Samples::FillBar(ctx, name, x, y, w, h, engine::Color::white(), method);
}

// A pressure component fed with every touch, on a device that senses pressure.
PressureInput& PressureSource(Samples::SampleContext& ctx) {
  // Switched on before the component is added, so PressureInput is created on a device that
  // already reports pressure.
  engine::Input::Script().SetPressureSupported(true);
  Object& o = ctx.WorldObject("PressureInput");
  auto& input = o.AddComponent<PressureInput>();
  // The feed gets the input by handle; the brush scene's branch without pressure leaves out both
  // this feed and the support switch.
  o.AddComponent<PressureFeed>()._pressureInput = engine::HandleOf(input);
  return input;
}

// Makes the motion source shared by the shake and tilt scenes, along with the operations their
// scripts call by name. Shake scenes ignore the result; tilt scenes hand it to TiltSource so that
// its poses drive the same rig.
MotionRig& Rig(Samples::SampleContext& ctx) {
  auto& rig = ctx.WorldObject("MotionRig").AddComponent<MotionRig>();
  // The same pose as the Level operation, so a scene starts level before its script does anything.
  rig.Hold({});
  ctx.AddOperation("Shake", [h = engine::HandleOf(rig)] {
    if (MotionRig* r = h.Get()) r->Shake(3.75f, 24);  // a change of 7.5 g a frame: full strength
  });
  ctx.AddOperation("Level", [h = engine::HandleOf(rig)] {
    if (MotionRig* r = h.Get()) r->Hold({});
  });
  return rig;
}

// Adds a shake component to the given object with its low-pass filter off. Intensity is measured
// just for the charging scene, where the strength of a shake sets the charge; the other two need
// no more than the fact of a shake.
ShakeInput& ShakeSource(Object& o, bool measureIntensity) {
  auto& shake = o.AddComponent<ShakeInput>();
  shake._enableLowPassFilter = false;
  shake._measureIntensity = measureIntensity;
  return shake;
}

// The operations pose the rig and not the TiltInput, so a script's tilt arrives by way of the
// device. Smoothing is off so that a held pose is not eased in, and the checks can expect its
// settled effect after a short wait.
TiltInput& TiltSource(Samples::SampleContext& ctx, MotionRig& rig) {
  auto& tilt = ctx.WorldObject("TiltInput").AddComponent<TiltInput>();
  tilt._enableSmoothing = false;
  ctx.AddOperation("TiltRight", [h = engine::HandleOf(rig)] {
    if (MotionRig* r = h.Get()) r->Hold({1, 0, 0});
  });
  ctx.AddOperation("TiltRightDown", [h = engine::HandleOf(rig)] {
    // Both axes at half, so the camera scene can tell sideways movement from vertical by the
    // different distances they give.
    if (MotionRig* r = h.Get()) r->Hold({0.5f, -0.5f, 0});
  });
  return tilt;
}

void BuildBasicPressure(Samples::SampleContext& ctx) {
  PressureInput& input = PressureSource(ctx);
  Object& o = ctx.WorldObject("BasicPressureDemo");
  auto& demo = o.AddComponent<Pressure::Core::BasicPressureDemo>();
  demo._pressureInput = engine::HandleOf(input);
  demo._supportText = engine::HandleOf(ctx.Label("SupportText", 20, 660, 600, 40));
  // Taller than the label above because the text has two lines, the pressure and the threshold.
  demo._pressureText = engine::HandleOf(ctx.Label("PressureText", 20, 600, 600, 60));
  demo._pressureBar = engine::HandleOf(Gauge(ctx, "PressureBar", 20, 40, 400, 30));
  demo._thresholdIndicator = engine::HandleOf(Image(ctx, "ThresholdIndicator", 440, 40, 30, 30));
  // Runs from green for a light press to red for a hard one.
  demo._pressureGradient = engine::Gradient::Between({0, 1, 0, 1}, {1, 0, 0, 1});
}

void BuildPressureVisualizer(Samples::SampleContext& ctx) {
  PressureInput& input = PressureSource(ctx);
  engine::UiRect& graph = ctx.Box("Graph", 20, 100, 600, 200, nullptr, false);
  // A template for the graph's points, 4 by 4 in size; the visualizer gets it as a handle and the
  // scene places no point itself.
  Object& dot = Object::CreateTemplate("GraphPoint");
  dot.AddComponent<engine::UiRect>().SetSizeDelta({4, 4});
  dot.AddComponent<engine::UiImage>();
  auto& v = ctx.WorldObject("PressureVisualizer").AddComponent<Pressure::Utilities::PressureVisualizer>();
  v._pressureInput = engine::HandleOf(input);
  v._infoText = engine::HandleOf(ctx.Label("InfoText", 20, 500, 600, 150));
  v._pressureMeter = engine::HandleOf(Gauge(ctx, "PressureMeter", 640, 100, 40, 200, engine::FillMethod::Vertical));
  // A child of the graph, so its place is measured within the plot and it moves along when the
  // graph does.
  v._thresholdLine = engine::HandleOf(Image(ctx, "ThresholdLine", 0, 0, 0, 2, &graph.Transform()));
  v._graphContainer = engine::HandleOf(graph);
  v._graphPointPrefab = dot.GetHandle();
  v._pressureColorGradient = engine::Gradient::Between({0, 1, 0, 1}, {1, 0, 0, 1});
  ctx.AddOperation("ResetStats", [h = engine::HandleOf(v)] {
    if (auto* p = h.Get()) p->ResetStats();
  });
}

void BuildPowerAttack(Samples::SampleContext& ctx) {
  PressureInput& input = PressureSource(ctx);
  // The particles sit on an object of their own, and the attack component reaches them through the
  // handle set below.
  Object& effect = ctx.WorldObject("PowerAttackEffect");
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  auto& attack = ctx.WorldObject("PowerAttackSystem").AddComponent<Pressure::Action::PowerAttackSystem>();
  attack._pressureInput = engine::HandleOf(input);
  attack._chargeBar = engine::HandleOf(Gauge(ctx, "ChargeBar", 20, 40, 400, 30));
  attack._attackTypeText = engine::HandleOf(ctx.Label("AttackTypeText", 20, 640, 600, 50));
  attack._powerAttackEffect = engine::HandleOf(particles);
}

void BuildPressureBrush(Samples::SampleContext& ctx, bool pressureSensing) {
  // A pointer because each branch makes the input in its own way. Exactly one branch runs and each
  // assigns it, so it is not null where it is dereferenced below.
  PressureInput* input = nullptr;
  if (pressureSensing) {
    input = &PressureSource(ctx);
  } else {
    input = &ctx.WorldObject("PressureInput").AddComponent<PressureInput>();
  }
  // Ink in the highlight colour, seen through a wide flat camera: the brush's widths (0.5 to 10
  // units) then draw 3 to 60 px lines, not a block across the screen.
  ctx.Camera().orthographic = true;
  // Size 60 shows 120 units over 720 px, or 6 px a unit, which is how widths of 0.5 and 10 become
  // 3 and 60 px. Another size changes how thick every stroke looks.
  ctx.Camera().orthographicSize = 60.0f;
  Object& stroke = Object::CreateTemplate("BrushStroke");
  auto& ink = stroke.AddComponent<engine::LineRenderer>();
  ink.SetSharedMaterials({engine::Material::Create("Sprites/Default")});
  // Both ends get the same colour, so a stroke has no fade along its length.
  ink.style.startColor = ink.style.endColor = Samples::RoleColor(Samples::Role::Highlight);
  Object& container = ctx.WorldObject("BrushContainer");
  engine::UiRect& sliderRect = ctx.Box("BrushSizeSlider", 20, 40, 300, 30, nullptr, false);
  // The object is switched off before the slider is added, so the slider stays hidden, but the
  // brush still gets a handle to it.
  sliderRect.Owner().SetActive(false);
  auto& slider = sliderRect.Owner().AddComponent<engine::UiSlider>();
  slider.SetValue(0.5f);
  auto& brush = ctx.WorldObject("PressureBrush").AddComponent<Pressure::Art::PressureBrush>();
  brush._pressureInput = engine::HandleOf(*input);
  brush._brushSizeSlider = engine::HandleOf(slider);
  brush._brushStrokePrefab = stroke.GetHandle();
  // Finished strokes are gathered under this object; the smoke check counts its children to learn
  // how many strokes were drawn.
  brush._brushContainer = container.GetHandle();
  ctx.AddOperation("ClearCanvas", [h = engine::HandleOf(brush)] {
    if (auto* b = h.Get()) b->ClearCanvas();
  });
}

// The radius component on an object made live by the first touch.
TouchRadiusInput& RadiusSource(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("TouchRadiusInput");
  // Switched off before the input is added, so the component does not run until the first touch
  // wakes the object.
  o.SetActive(false);
  auto& input = o.AddComponent<TouchRadiusInput>();
  // Sits on a second object that stays active, because a component on the sleeping object could
  // not run to wake it.
  ctx.WorldObject("RadiusDevice").AddComponent<ActivateOnFirstTouch>()._target = o.GetHandle();
  ctx.AddOperation("FingerDown", [] { BeginTouchWithRadius(0, {400, 360}, 30.0f); });
  // Uses touch id 1 so that it can be down together with the finger, which has id 0. The radii of
  // 30 and 85 fall on either side of what the debug sample calls a palm.
  ctx.AddOperation("PalmDown", [] { BeginTouchWithRadius(1, {800, 300}, 85.0f); });
  return input;
}

void BuildPalmDetection(Samples::SampleContext& ctx) {
  TouchRadiusInput& input = RadiusSource(ctx);
  auto& debug = ctx.WorldObject("PalmDetectionDebug").AddComponent<PalmDetectionDebug>();
  debug._radiusInput = engine::HandleOf(input);
  debug._statusText = engine::HandleOf(ctx.Label("StatusText", 20, 500, 700, 200));
  // Covers the full 1280 by 720 screen, so a palm tints everything and not just the place it
  // touches.
  debug._palmIndicator = engine::HandleOf(Image(ctx, "PalmIndicator", 0, 0, 1280, 720));
}

void BuildRadiusDrawing(Samples::SampleContext& ctx) {
  TouchRadiusInput& input = RadiusSource(ctx);
  // The sample gets this as its line template; the width is not set here, as it comes from the
  // contact radius: 30 gives 0.3.
  Object& line = Object::CreateTemplate("RadiusLine");
  line.AddComponent<engine::LineRenderer>();
  auto& drawing = ctx.WorldObject("PressureDrawing").AddComponent<PressureDrawing>();
  drawing._radiusInput = engine::HandleOf(input);
  drawing._linePrefab = line.GetHandle();
}

void BuildTouchSizeCharging(Samples::SampleContext& ctx) {
  TouchRadiusInput& input = RadiusSource(ctx);
  // This empty object is the bar's left end. The block below is 6 long and centred 3 to the right,
  // so it runs from 0 to 6 locally, or -3 to 3 in the world, and scaling the parent's x makes it
  // grow rightwards from a fixed edge.
  Object& bar = ctx.WorldObject("ChargeBar", {-3.0f, -2.5f, 0.0f});
  // An x scale of 0 hides the bar until charging begins; y and z stay at 1 to keep its thickness.
  bar.Transform().SetLocalScale({0, 1, 1});
  // A bar 6 units long at full charge (the sample scales its x from 0 to 1).
  Samples::Block("ChargeBarLook", {3.0f, 0.0f, 0.0f}, {6.0f, 0.5f, 0.5f}, Samples::Role::Projectile, &bar.Transform());
  auto& charging = ctx.WorldObject("TouchSizeCharging").AddComponent<TouchSizeCharging>();
  charging._radiusInput = engine::HandleOf(input);
  // The parent and not the visible block, whose own scale holds the bar's length of 6. The smoke
  // check reads the parent's scale too.
  charging._chargeBar = bar.GetHandle();
}

void BuildBasicShake(Samples::SampleContext& ctx) {
  // Called for the Shake and Level operations it registers; the rig itself is not needed here.
  Rig(ctx);
  Object& o = ctx.WorldObject("BasicShakeExample");
  // Here the shake component shares the sample's object, while the next two scenes put it on an
  // object of its own.
  ShakeSource(o, false);
  auto& source = o.AddComponent<engine::AudioSource>();
  auto& effect = ctx.WorldObject("ShakeEffect").AddComponent<engine::ParticleSystem>();
  auto& sample = o.AddComponent<Shakes::BasicShakeExample>();
  sample._shakeEffect = engine::HandleOf(effect);
  sample._audioSource = engine::HandleOf(source);
  // The clip's name is what the smoke check counts sounds by, so the two must match.
  sample._shakeClip = Clip("shake");
}

void BuildShakeToCharge(Samples::SampleContext& ctx) {
  Rig(ctx);
  ShakeSource(ctx.WorldObject("ShakeInput"), true);
  Object& o = ctx.WorldObject("ShakeToCharge");
  // Kept off while the handles are filled, so the sample first goes live with its bar and text
  // already assigned.
  o.SetActive(false);
  auto& sample = o.AddComponent<Shakes::ShakeToCharge>();
  sample._powerBarFill = engine::HandleOf(Gauge(ctx, "PowerBarFill", 20, 40, 400, 30));
  sample._statusText = engine::HandleOf(ctx.Label("StatusText", 20, 640, 600, 50));
  o.SetActive(true);
}

void BuildShakeToShuffle(Samples::SampleContext& ctx) {
  Rig(ctx);
  ShakeSource(ctx.WorldObject("ShakeInput"), false);
  Object& o = ctx.WorldObject("ShakeToShuffle");
  // Off until the image and text are wired, for the same reason as in the charging scene.
  o.SetActive(false);
  auto& sample = o.AddComponent<Shakes::ShakeToShuffle>();
  // The card, then its face's name on a dark plate over it: it reads on every card colour.
  sample._cardImage = engine::HandleOf(Image(ctx, "CardImage", 540, 200, 200, 300));
  // The plate shares the label's rectangle and is centred across the 200 wide card: 540 + 20 =
  // 560, with 160 of width. It is not a raycast target, so it does not catch pointer hits meant
  // for what lies under it.
  Samples::Skin(ctx.Box("CardPlate", 560, 410, 160, 60, nullptr, false).Owner(), Samples::Sprites::PillDark).raycastTarget = false;
  // The question mark is the text the label starts with, before a card has been dealt.
  engine::UiText& card = ctx.Label("CardText", 560, 410, 160, 60, "?");
  card.alignment = engine::TextAlignment::Center;
  card.color = engine::Color::white();
  sample._cardText = engine::HandleOf(card);
  o.SetActive(true);
}

// Keeps its object at a fixed offset from the target (a camera that follows a ball).
class KeepInView final : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  // Added in world axes, so the camera does not swing round when the target turns, which a rolling
  // ball does all the time.
  engine::Vector3 offset;

 protected:
  // Runs in the late update, so it reads the target's place after the frame's ordinary updates and
  // does not trail them. It sets position alone and leaves rotation to the scene; with no target
  // the object stays where it is.
  void OnLateUpdate() override {
    if (const engine::Transform* t = target.Get()) Transform().SetPosition(t->position() + offset);
  }
};

void BuildTiltBall(Samples::SampleContext& ctx) {
  MotionRig& rig = Rig(ctx);
  TiltSource(ctx, rig);
  Object& ball = ctx.WorldObject("Ball");
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  auto& body = ball.AddComponent<engine::RigidBody>();
  // Without gravity the ball keeps its height and the tilt alone drives it.
  body.SetUseGravity(false);
  // With no damping the ball does not lose speed on its own, so a held tilt can bring it up to the
  // cap of 15 that the smoke check expects.
  body.SetLinearDamping(0.0f);
  ball.AddComponent<TiltBallController>();
  // A held tilt rolls it to the table's edge, where it stops as at a rim.
  ball.AddComponent<Samples::StayWithin>().area = engine::Bounds({}, {390.0f, 10.0f, 390.0f});
  // The ball rolls on x-z: a wide table under it, seen from above and behind by a camera
  // that keeps it in view.
  Samples::Paint(Object::Create("BallLook", ball.Transform()), Samples::Role::Player, "sphere");
  // The table lies at -0.5, one ball radius below the ball's centre. It reaches 200 units each way
  // and the ball is stopped at 195. Ten seconds at 15 a second cover 150 units, so the run ends
  // before the edge.
  Samples::Ground(ctx, 400.0f, -0.5f);  // room for the smoke run's ten seconds at full speed
  ctx.Camera().Owner().Transform().SetRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
  auto& follow = ctx.Camera().Owner().AddComponent<KeepInView>();
  // Built from the transform's address and the ball's own reference, which ties the handle to the
  // ball object.
  follow.target = engine::Handle<engine::Transform>(&ball.Transform(), ball.GetHandle().Ref());
  // As far up as back, so the line from camera to ball slopes at 45 degrees, the same as the
  // camera's pitch, and the ball sits in the middle of the view. Change the offset and the pitch
  // together.
  follow.offset = {0.0f, 9.0f, -9.0f};
}

void BuildTiltCamera(Samples::SampleContext& ctx) {
  MotionRig& rig = Rig(ctx);
  TiltSource(ctx, rig);
  // Sits on the camera itself, since it is the camera that the tilt shifts; the smoke check reads
  // the position of "Main Camera".
  ctx.Camera().Owner().AddComponent<TiltCameraLook>();
  // Blocks at several depths on a ground: the tilt's parallax moves the near ones most.
  Samples::Ground(ctx, 60.0f, -2.0f, {0.0f, 0.0f, 10.0f});
  const float depths[] = {2.0f, 8.0f, 16.0f};
  const Samples::Role roles[] = {Samples::Role::Player, Samples::Role::Selectable, Samples::Role::Target};
  // The count must match the two arrays above.
  for (int i = 0; i < 3; ++i) {
    // Spreads the pillars evenly about the centre: x is -3, 0 and 3, at depths 2, 8 and 16, so
    // that near and far ones stand side by side for comparison.
    const float x = -3.0f + 3.0f * static_cast<float>(i);
    Samples::Block("Pillar" + std::to_string(i + 1), {x, 0.0f, depths[i]}, {1.5f, 4.0f, 1.5f}, roles[i]);
  }
}

void BuildTiltFlight(Samples::SampleContext& ctx) {
  MotionRig& rig = Rig(ctx);
  TiltSource(ctx, rig);
  // The plane is an empty object with the controller on it, and the blocks below are its children,
  // so one move or turn carries all of them.
  Object& plane = ctx.WorldObject("Plane");
  plane.AddComponent<TiltFlightController>();
  Samples::Block("Fuselage", {}, {0.6f, 0.5f, 2.6f}, Samples::Role::Player, &plane.Transform());
  Samples::Block("Wings", {0.0f, 0.0f, 0.2f}, {4.0f, 0.1f, 0.8f}, Samples::Role::Player, &plane.Transform());
  // Placed at the back: the fuselage runs from -1.3 to 1.3 in z and the plane flies towards +z.
  Samples::Block("Tail", {0.0f, 0.4f, -1.1f}, {0.1f, 0.7f, 0.5f}, Samples::Role::Accent, &plane.Transform());
  // Shifted 150 ahead, because the plane flies forward and needs far more ground in front of it
  // than behind.
  Samples::Ground(ctx, 400.0f, -6.0f, {0.0f, 0.0f, 150.0f});
  // The camera rides behind the plane, so it stays in view as it flies on.
  ctx.Camera().Owner().Transform().SetParent(&plane.Transform(), false);
  // Set after the parent, since local values are measured from it: 2 above the plane and 8 behind.
  // As a child the camera also pitches and rolls with the plane.
  ctx.Camera().Owner().Transform().SetLocalPosition({0.0f, 2.0f, -8.0f});
  ctx.Camera().Owner().Transform().SetLocalRotation(engine::Quaternion::Euler(10.0f, 0.0f, 0.0f));
}

// Answers -1 when the event was not noted. The values compared with it are 40, 10 and 0.5, so a
// missing event fails its check.
float ProbeFloat(Samples::SampleChecks& c, const char* name) {
  const Samples::ProbeEvent* e = c.Probes().Last(name);
  return e ? static_cast<float>(e->value) : -1.0f;
}

}  // namespace

void RegisterPressureScenes(Samples::SampleCatalog& catalog) {
  const Vector2 at(640, 360);
  {
    Samples::SampleEntry e = MakeEntry("BasicPressureDemo", "Press harder to fill the bar; past the threshold the indicator flashes red",
                                       BuildBasicPressure);
    Samples::SampleScript s;
    // The ramp ends at 0.9, past the 0.70 threshold that the readout shows, so the run also covers
    // the state above it.
    s.PressureRamp(at, 0.1f, 0.9f, 0.2f).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Text("SupportText").value_or(""), std::string("✓ Pressure Supported"), "support");
                           c.Equal(c.Probes().Text("PressureText").value_or(""), std::string("Pressure: 0.900\nThreshold: 0.70"),
                                   "readout");
                         }});
    e.seen = {"PressureBar", "ThresholdIndicator", "PressureText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PressureVisualizer", "Peak, hard presses and a scrolling graph of the pressure",
                                       BuildPressureVisualizer);
    Samples::SampleScript s;
    // The second ramp stops at 0.8, below the first, so "Peak: 0.900" shows that a lower press
    // does not replace the peak. Both ramps must count as hard presses, each with one vibration.
    s.PressureRamp(at, 0.1f, 0.9f, 0.2f).Wait(0.3f).PressureRamp(at, 0.1f, 0.8f, 0.2f).Wait(0.3f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const std::string info = c.Probes().Text("InfoText").value_or("");
                           c.That(info.find("Peak: 0.900") != std::string::npos, "peak kept: " + info);
                           c.That(info.find("Hard Presses: 2") != std::string::npos, "two hard presses: " + info);
                           c.Equal(c.Probes().Vibrations(), 2, "vibrations");
                         }});
    e.seen = {"PressureMeter", "ThresholdLine", "InfoText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e =
        MakeEntry("PowerAttack", "Press and release: a press of 0.75 or more is a power attack", BuildPowerAttack);
    Samples::SampleScript s;
    // Exactly 0.75, the edge of the rule, to check that the limit itself counts as a power attack.
    // The 0.6 wait lets the cooldown end, or the next press could be lost.
    s.Down(0, at, 0.2f).Move(0, at, 0.75f).Up(0).Wait(0.6f);
    // A press of 0.5 stays under the limit and gives the normal attack of 10, against 40 for the
    // power attack.
    s.Down(0, at, 0.2f).Move(0, at, 0.5f).Up(0).Wait(0.6f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("PowerAttack"), 1, "power attacks");
                           c.Near(ProbeFloat(c, "PowerAttack"), 40.0f, 1e-4f, "power damage");
                           c.Equal(c.Probes().Count("NormalAttack"), 1, "normal attacks");
                           c.Near(ProbeFloat(c, "NormalAttack"), 10.0f, 1e-4f, "normal damage");
                           c.Equal(c.Probes().Text("AttackTypeText").value_or(""), std::string("Ready"), "ready again after the cooldown");
                         }});
    e.seen = {"ChargeBar", "AttackTypeText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PressureLineBrush", "Draw; the line's width and opacity follow the pressure",
                                       [](Samples::SampleContext& ctx) { BuildPressureBrush(ctx, true); });
    Samples::SampleScript s;
    s.Down(0, {300, 300}, 0.5f);
    // Twenty steps of 20 px, from x 300 to 700, at a steady pressure so that the width is known.
    // The check asks for more than 10 points, which leaves the brush free to skip some.
    for (int i = 1; i <= 20; ++i) s.Move(0, {300.0f + 20.0f * static_cast<float>(i), 300}, 0.5f);
    s.Up(0).Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           engine::Object* container = c.Context().Runtime().FindByName("BrushContainer");
                           c.That(container && container->Transform().childCount() == 1, "one stroke");
                           // Leaves before front() is called, which is not allowed on an empty
                           // list.
                           if (!container || container->Transform().childCount() != 1) return;
                           auto* line = container->Transform().Children().front()->GetComponent<engine::LineRenderer>();
                           c.That(line && line->PositionCount() > 10, "the stroke holds the drag");
                           // Halfway between the brush's widths: 0.5 + 0.5 x (10 - 0.5) = 5.25.
                           if (line) c.Near(line->style.startWidth, 5.25f, 1e-4f, "width at half pressure");
                         }});
    e.seen = {"BrushStroke"};
    catalog.Add(std::move(e));
  }
}

void RegisterTouchRadiusScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PalmDetectionDebug", "Lists every touch with its radius; a palm tints the screen",
                                       BuildPalmDetection);
    Samples::SampleScript s;
    // The first touch also wakes the radius component, so two frames are given for it to start and
    // for the list to show both touches.
    s.Call("FingerDown").Call("PalmDown").WaitFrames(2);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Text("StatusText").value_or(""),
                                   std::string("Touches:\nID: 0 | R: 30.0px | Finger\nID: 1 | R: 85.0px | <color=red>PALM</color>\n"),
                                   "touch list");
                         }});
    e.seen = {"StatusText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TouchRadiusDrawing", "Draw with one finger; the contact size sets the width",
                                       BuildRadiusDrawing);
    Samples::SampleScript s;
    // MoveAlong starts at the very point where FingerDown put touch 0, so the line has no jump at
    // its start. Move one and the other must follow.
    s.Call("FingerDown").MoveAlong(0, {400, 360}, {800, 360}, 0.3f).Up(0).Wait(0.1f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           auto* r = c.Context().Runtime().FindFirst<engine::LineRenderer>();
                           c.That(r != nullptr, "a line was drawn");
                           if (!r) return;
                           c.That(r->PositionCount() > 5, "the line follows the finger");
                           c.Near(r->style.startWidth, 0.3f, 1e-5f, "width from radius 30");
                         }});
    e.seen = {"RadiusLine"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TouchSizeCharging", "Hold to charge; a larger contact charges faster",
                                       BuildTouchSizeCharging);
    Samples::SampleScript s;
    // The finger is not lifted, so the bar is read while the touch is still held.
    s.Call("FingerDown").Wait(4.5f);  // 25 a second from a radius of 30: full after four
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto scale = c.Probes().Scale("ChargeBar");
                           // An exact comparison that also tests the cap: 4.5 seconds at 25 a
                           // second would be 112.5, or a scale of 1.125, if charging did not stop
                           // at full.
                           c.That(scale && scale->x == 1.0f, "fully charged while held");
                         }});
    e.seen = {"ChargeBarLook"};
    catalog.Add(std::move(e));
  }
}

void RegisterMotionScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("BasicShake", "Shake the device: an effect and a sound", BuildBasicShake);
    e.caption = true;  // the effect has no look of its own
    // One Shake operation moves the device over many frames, yet it must give exactly one shake,
    // one sound and one effect.
    e.scripts.push_back({"smoke", Samples::SampleScript().Call("Shake").Wait(0.8f), [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("Shake"), 1, "shakes");
                           c.Equal(c.Probes().SoundCount("shake"), 1, "sounds");
                           c.Equal(static_cast<int>(c.Probes().ParticleCalls().size()), 1, "effects");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ShakeToCharge", "Each shake charges the bar by its strength; it drains", BuildShakeToCharge);
    e.scripts.push_back({"smoke", Samples::SampleScript().Call("Shake").Wait(0.8f), [](Samples::SampleChecks& c) {
                           // Reads the amount noted at the moment of the shake and not the bar,
                           // which drains during the 0.8 wait.
                           c.Near(ProbeFloat(c, "Charged"), 0.5f, 1e-4f, "a full-strength shake charges half");
                         }});
    e.seen = {"PowerBarFill", "StatusText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ShakeToShuffle", "Shake to deal a random card", BuildShakeToShuffle);
    e.scripts.push_back({"smoke", Samples::SampleScript().Call("Shake").Wait(1.0f), [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("Dealt"), 1, "cards dealt");
                           const Samples::ProbeEvent* dealt = c.Probes().Last("Dealt");
                           // The card is random, so the text is compared with the card the sample
                           // noted and not with a fixed name. The two fallbacks differ, so a
                           // missing label and a missing event together still fail.
                           c.Equal(c.Probes().Text("CardText").value_or(""), dealt ? dealt->text : std::string("-"), "face");
                         }});
    e.seen = {"CardImage", "CardText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TiltBall", "Tilt to roll the ball; its speed is capped", BuildTiltBall);
    // Three seconds of full tilt give the ball time to reach its top speed, so the check measures
    // the cap and not the acceleration.
    e.scripts.push_back({"smoke", Samples::SampleScript().Call("TiltRight").Wait(3.0f), [](Samples::SampleChecks& c) {
                           engine::Object* ball = c.Context().Runtime().FindByName("Ball");
                           auto* rb = ball ? ball->GetComponent<engine::RigidBody>() : nullptr;
                           c.That(rb != nullptr, "ball");
                           if (rb) c.Near(rb->Velocity().magnitude(), 15.0f, 0.2f, "speed capped at 15");
                         }});
    e.seen = {"BallLook"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TiltCameraLook", "Tilt to shift the camera for a parallax look", BuildTiltCamera);
    e.scripts.push_back({"smoke", Samples::SampleScript().Call("TiltRightDown").Wait(1.0f), [](Samples::SampleChecks& c) {
                           const auto p = c.Probes().Position("Main Camera");
                           c.That(p.has_value(), "camera");
                           if (!p) return;
                           c.Near(p->x, 0.5f, 0.01f, "right by half");
                           // The same tilt of 0.5 moves the camera 0.5 sideways but 0.25
                           // vertically, so the vertical shift is half as strong.
                           c.Near(p->y, -0.25f, 0.01f, "down by a quarter");
                         }});
    e.seen = {"Ground", "Pillar1", "Pillar2", "Pillar3"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TiltFlight", "Fly forward; tilt to pitch and roll", BuildTiltFlight);
    e.scripts.push_back({"smoke", Samples::SampleScript().Wait(1.0f), [](Samples::SampleChecks& c) {
                           const auto p = c.Probes().Position("Plane");
                           const auto r = c.Probes().EulerAngles("Plane");
                           c.That(p && r, "plane");
                           if (!p || !r) return;
                           // Time is taken from the frame count at 60 a second and not from the
                           // script's wait, so frames that ran outside the wait are counted too.
                           // The plane covers 0.33 a frame, and the tolerance of 0.5 forgives a
                           // difference of one frame.
                           const float seconds = static_cast<float>(c.Probes().Frame()) / 60.0f;
                           c.Near(p->z, 20.0f * seconds, 0.5f, "forward at 20 a second");
                           c.Near(r->x + r->z, 0.0f, 1e-3f, "level: no pitch or roll");
                         }});
    e.seen = {"Fuselage", "Wings", "Tail"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
