// The dial scenes: a steering wheel, a turret, a combination safe and a volume knob, each
// a virtual dial with its sample on the same element.

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/touch/DialSamples.h"
#include "samples/input/touch/TouchScenes.h"
#include "samples/input/touch/TouchSupport.h"

namespace Samples::Touch {

using namespace CoreModules::InputManagerSystem::UI;
using namespace CoreModules::InputManagerSystem::UI::Examples;

namespace {

// Shared by the layout and by Rim, so the scripted drags follow the dial when it is moved.
constexpr engine::Vector2 kDialCentre{640.0f, 300.0f};
// Half of this, 120, is the dial's radius. Rim's default radius of 100 has to stay below it for a
// press to land on the dial.
constexpr float kDialSize = 240.0f;

// The dial's element, inactive so the samples read their scene values when it activates.
engine::Object& DialElement(SampleContext& ctx, const std::string& name) {
  engine::UiImage& image = CentredImage(ctx, name, kDialCentre, {kDialSize, kDialSize});
  Skin(image, DialSprite);  // its pointer shows the turn
  engine::Object& o = image.Owner();
  // Whoever calls this must switch the element on again once the sample's fields are filled in, as
  // each builder does near its end.
  o.SetActive(false);
  // Added here, ahead of any sample, so the dial is already on the object when the sample comes to
  // look for it.
  VirtualDial& dial = o.AddComponent<VirtualDial>();
  dial._dialImage = engine::HandleOf(image);
  return o;
}

// Pitched past what it looks at, so a thing straight ahead shows in the upper third of the
// screen, clear of the dial in the middle of its lower half.
constexpr float kAboveDial = 18.0f;

void BuildSteering(SampleContext& ctx) {
  // The offset along z lays more ground ahead of the car, which Drive sends towards +z.
  Ground(ctx, 80.0f, 0.0f, {0.0f, 0.0f, 25.0f});
  engine::Object& car = ctx.WorldObject("Car", {0.0f, 0.5f, 0.0f});
  // A chase camera: it rides behind the car, which stays in view as it drives off.
  engine::Transform& camera = ctx.Camera().Owner().Transform();
  // Parented first, because the local position and rotation set next are relative to the car.
  camera.SetParent(&car.Transform(), false);
  camera.SetLocalPosition({0.0f, 10.0f, -12.0f});
  // From 10 up and 12 back, the car lies atan2(10, 12) = 39.8 degrees below the horizon; with the
  // 18 added the camera pitches down 57.8.
  camera.SetLocalRotation(engine::Quaternion::Euler(std::atan2(10.0f, 12.0f) * 180.0f / 3.14159265f + kAboveDial, 0.0f, 0.0f));
  Block("CarBody", {}, {1.6f, 0.6f, 3.2f}, Role::Player, &car.Transform());
  engine::RigidBody& body = car.AddComponent<engine::RigidBody>();
  // Without gravity the car keeps its height of 0.5, and the velocity set by Drive has no fall
  // added to it.
  body.SetUseGravity(false);
  car.AddComponent<engine::BoxCollider>();
  engine::AudioSource& screech = car.AddComponent<engine::AudioSource>();
  // Silent on activation: the sample decides when the tyres screech. Looping then lets the sound
  // last as long as the slide does.
  screech.SetPlayOnAwake(false);
  screech.SetLoop(true);
  screech.SetClip(Clip("TireScreech"));
  // Beside the dial, where the car is not.
  engine::UiImage& visual = CentredImage(ctx, "WheelVisual", {1040.0f, 300.0f}, {120.0f, 120.0f});
  Skin(visual, DialSprite);

  engine::Object& o = DialElement(ctx, "SteeringDial");
  RacingSteeringWheelExample& sample = o.AddComponent<RacingSteeringWheelExample>();
  sample._carRigidbody = engine::HandleOf(body);
  // The sign of x picks the handle to fill: −0.8 goes to the left wheel, 0.8 to the right.
  for (auto [name, x] : {std::pair{"FrontLeftWheel", -0.8f}, std::pair{"FrontRightWheel", 0.8f}}) {
    engine::Object& wheel = engine::Object::Create(name, car.Transform());
    wheel.Transform().SetLocalPosition({x, 0.0f, 1.2f});
    // The visible tyre is a child, so it follows the wheel object while its own roll and scale
    // leave the collider's transform alone.
    engine::Object& tyre = engine::Object::Create(std::string(name) + "Tyre", wheel.Transform());
    // A cylinder stands along y; rolling it 90 degrees about z lays that axis across the car, like
    // an axle.
    tyre.Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // Scale applies along the tyre's own axes, so 0.15 on y is its width and the two 0.7s its
    // diameter.
    tyre.Transform().SetLocalScale({0.7f, 0.15f, 0.7f});
    Paint(tyre, Role::Wall, "cylinder");
    (x < 0.0f ? sample._frontLeftWheel : sample._frontRightWheel) = engine::HandleOf(wheel.AddComponent<engine::WheelCollider>());
  }
  sample._wheelVisual = engine::HandleOf(*visual.Owner().GetComponent<engine::UiRect>());
  sample._tireScreechAudio = engine::HandleOf(screech);
  // Last of all, since the sample reads its scene values on activation and would miss a handle
  // assigned later.
  o.SetActive(true);

  // 5.5 units per second: 19.8 km/h, a steering factor of 0.901.
  ctx.AddOperation("Drive", [b = engine::HandleOf(body)] {
    // The operation may run long after the builder has returned, so it holds a handle and looks
    // the body up each time; when the body is gone it does nothing.
    if (engine::RigidBody* r = b.Get()) r->SetVelocity({0.0f, 0.0f, 5.5f});
  });
  ctx.AddOperation("Stop", [b = engine::HandleOf(body)] {
    if (engine::RigidBody* r = b.Get()) r->SetVelocity({});
  });
}

void BuildTurret(SampleContext& ctx) {
  Ground(ctx, 40.0f);
  // The turret stays where it is, so this camera is placed in the world instead of riding along.
  // The pitch is atan2(10, 9) = 48 degrees plus 18, about 66.
  ctx.Camera().Owner().Transform().SetPositionAndRotation(
      {0.0f, 10.0f, -9.0f}, engine::Quaternion::Euler(std::atan2(10.0f, 9.0f) * 180.0f / 3.14159265f + kAboveDial, 0.0f, 0.0f));
  engine::Object& turret = ctx.WorldObject("Turret");
  engine::LineRenderer& line = turret.AddComponent<engine::LineRenderer>();
  line.style.startWidth = line.style.endWidth = 0.06f;
  line.style.startColor = line.style.endColor = RoleColor(Role::Accent);
  Block("TurretBase", {0.0f, 0.4f, 0.0f}, {1.2f, 0.8f, 1.2f}, Role::Player, &turret.Transform());
  // Base and barrel hang from the turret object, so turning that one transform turns both. The
  // barrel reaches out along +z, which is the turret's yaw 0.
  Block("TurretBarrel", {0.0f, 0.6f, 0.9f}, {0.25f, 0.25f, 1.2f}, Role::Wall, &turret.Transform());
  engine::Object& flash = ctx.WorldObject("MuzzleFlash", {0.0f, 1.0f, 1.0f});
  engine::ParticleSystem& flashFx = flash.AddComponent<engine::ParticleSystem>();
  constexpr int kEnemyLayer = 9;
  // An enemy at yaw 90, 6 units away, and one out of range.
  for (const auto& [name, at] : {std::pair{"Enemy", engine::Vector3{6.0f, 0.0f, 0.0f}},
                                 std::pair{"FarEnemy", engine::Vector3{0.0f, 0.0f, -30.0f}}}) {
    // Measured against the default detection range of 10: Enemy at 6 is inside it, FarEnemy at 30
    // outside.
    engine::Object& enemy = ctx.WorldObject(name, at);
    enemy.SetLayer(kEnemyLayer);
    enemy.AddComponent<engine::SphereCollider>();
    Paint(enemy, Role::Target, "sphere");
  }
  engine::UiImage& marker = CentredImage(ctx, "TargetMarker", {0.0f, 0.0f}, {40.0f, 40.0f});
  Skin(marker, Sprites::Ring, RoleColor(Role::Target));
  // The marker can pass over the dial or the button, and must not take the touches meant for them.
  marker.raycastTarget = false;
  engine::UiText& mode = ctx.Status("ModeText");
  // Its centre is (1000 + 120, 40 + 40) = (1120, 80), the point the turret script taps. Move the
  // two together.
  engine::UiRect& buttonNode = ctx.Box("AutoTargetButton", 1000.0f, 40.0f, 240.0f, 80.0f);
  Skin(buttonNode.Owner(), Sprites::Button);
  engine::UiText& autoLabel = ctx.Label("AutoTargetLabel", 0.0f, 0.0f, 240.0f, 80.0f, "Auto target", &buttonNode.Transform());
  autoLabel.fontSize = 26.0f;
  autoLabel.alignment = engine::TextAlignment::Center;
  autoLabel.wordWrapping = false;
  engine::UiButton& button = buttonNode.Owner().AddComponent<engine::UiButton>();

  engine::Object& o = DialElement(ctx, "TurretDial");
  TurretRotationExample& sample = o.AddComponent<TurretRotationExample>();
  sample._turretTransform = turret.GetHandle();
  sample._muzzleFlash = engine::HandleOf(flashFx);
  // Bit 9 alone, 512, which matches the layer given to both enemies above.
  sample._enemyLayerMask = 1u << kEnemyLayer;
  sample._aimLine = engine::HandleOf(line);
  sample._targetIndicator = engine::HandleOf(marker);
  sample._autoTargetButton = engine::HandleOf(button);
  sample._modeText = engine::HandleOf(mode);
  o.SetActive(true);
  ctx.AddOperation("Fire", [h = engine::HandleOf(sample)] {
    if (TurretRotationExample* s = h.Get()) s->Fire();
  });
}

// Every fifth number of the sixty round the safe's face, turning with it, and a fixed mark
// above the dial: the number under the mark is the one dialled.
void SafeFace(SampleContext& ctx, engine::Object& dial) {
  // A child of the dial, so the numbers turn with it.
  engine::UiRect& numbers = ctx.Box("SafeNumbers", 0.0f, 0.0f, kDialSize, kDialSize, &dial.Transform(), false);
  for (int n = 0; n < 60; n += 5) {
    // Number n sits n × 6 degrees round from the top, the way the face turns to bring it up.
    const float a = static_cast<float>(n) * 6.0f * 3.14159265f / 180.0f;
    // Offsets run from the centre of the 240-unit box. Number 0 sits at (120, 192), at the top;
    // number 15 has a = 90 degrees and sits at (48, 120), on the left; number 30 is at (120, 48).
    const float x = kDialSize / 2.0f - 72.0f * std::sin(a), y = kDialSize / 2.0f + 72.0f * std::cos(a);
    // Subtracting 20 and 12, half of the label's 40 by 24, centres the text on its point.
    engine::UiText& label = ctx.Label("SafeNumber" + std::to_string(n), x - 20.0f, y - 12.0f, 40.0f, 24.0f, std::to_string(n),
                                      &numbers.Transform());
    label.fontSize = 18.0f;
    label.color = engine::Color(0.85f, 0.87f, 0.9f, 1.0f);
    label.alignment = engine::TextAlignment::Center;
    label.wordWrapping = false;
  }
  // Placed on its own instead of under the dial, so it stays still while the face turns. Its
  // centre is at y = 300 + 120 + 14 = 434, and being 20 tall it ends 4 units above the dial's
  // edge.
  engine::UiImage& mark = CentredImage(ctx, "SafeMark", {kDialCentre.x, kDialCentre.y + kDialSize / 2.0f + 14.0f}, {8.0f, 20.0f});
  mark.color = RoleColor(Role::Projectile);
  mark.raycastTarget = false;
}

void BuildSafe(SampleContext& ctx) {
  // Forty units larger than the dial, so it reaches 20 past the edge on each side.
  engine::UiImage& glow = CentredImage(ctx, "DialGlow", kDialCentre, {kDialSize + 40.0f, kDialSize + 40.0f});
  Skin(glow, DiscSprite, glow.color);
  glow.raycastTarget = false;
  engine::UiText& progress = ctx.Status("ProgressText");
  engine::UiText& timer = ctx.Status("TimerText");
  engine::UiText& hint = ctx.Status("HintText", {}, 700.0f);
  engine::Object& effect = ctx.WorldObject("SuccessEffect");
  engine::ParticleSystem& fx = effect.AddComponent<engine::ParticleSystem>();

  engine::Object& o = DialElement(ctx, "SafeDial");
  SafeFace(ctx, o);
  // Dereferenced without a check because DialElement has just added the component.
  VirtualDial& dial = *o.GetComponent<VirtualDial>();
  // A sixty-number face: one snap step of 6 degrees per number.
  dial._snapToAngles = true;
  dial._snapAngleStep = 6.0f;
  // Half a step, so no angle falls between two numbers: 63 degrees is 3 from both 60 and 66.
  dial._snapThreshold = 3.0f;
  engine::AudioSource& source = o.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  SafeCrackingPuzzleExample& sample = o.AddComponent<SafeCrackingPuzzleExample>();
  sample._dialGlowImage = engine::HandleOf(glow);
  sample._progressText = engine::HandleOf(progress);
  sample._timerText = engine::HandleOf(timer);
  sample._hintText = engine::HandleOf(hint);
  sample._successEffect = engine::HandleOf(fx);
  // One indicator for each number of the default combination, at x = 540, 640 and 740, centred on
  // the dial. A longer combination needs more of them.
  for (int i = 0; i < 3; ++i)
    sample._progressIndicators.push_back(
        engine::HandleOf(Skin(CentredImage(ctx, "Indicator" + std::to_string(i), {540.0f + 100.0f * static_cast<float>(i), 80.0f},
                                           {40.0f, 40.0f}).Owner(),
                              DiscSprite)));
  sample._tickSound = Clip("Tick");
  sample._correctNumberSound = Clip("Correct");
  sample._wrongNumberSound = Clip("Wrong");
  sample._successSound = Clip("Success");
  o.SetActive(true);
  auto h = engine::HandleOf(sample);
  ctx.AddOperation("Reset", [h] {
    if (SafeCrackingPuzzleExample* s = h.Get()) s->ResetPuzzle();
  });
}

void BuildVolume(SampleContext& ctx) {
  // The sample's copy of this pointer keeps the mixer alive once the builder returns.
  auto mixer = engine::AudioMixer::Create("SampleMixer");
  engine::UiText& percent = ctx.Label("PercentageText", 540.0f, 450.0f, 200.0f, 60.0f);
  percent.alignment = engine::TextAlignment::Center;
  percent.wordWrapping = false;
  engine::UiImage& bar = CentredImage(ctx, "FillBar", {640.0f, 100.0f}, {400.0f, 30.0f});
  bar.color = RoleColor(Role::Accent);
  // A filled image shows a share of itself by its fill amount, so the level can change without
  // resizing the bar.
  bar.type = engine::ImageType::Filled;
  bar.raycastTarget = false;

  engine::Object& o = DialElement(ctx, "VolumeDial");
  VirtualDial& dial = *o.GetComponent<VirtualDial>();
  // A knob that stops at its top: a full turn would read as 0 and store silence.
  dial._freeRotation = false;
  dial._minAngle = 0.0f;
  // Just short of 360, which is the same direction as 0: the top of the range stays distinct from
  // the bottom.
  dial._maxAngle = 359.9f;
  VolumeControlExample& sample = o.AddComponent<VolumeControlExample>();
  sample._audioMixer = mixer;
  sample._previewSound = Clip("VolumePreview");
  sample._percentageText = engine::HandleOf(percent);
  sample._fillBar = engine::HandleOf(bar);
  o.SetActive(true);
  auto h = engine::HandleOf(sample);
  ctx.AddOperation("Mute", [h] {
    // A toggle, so calling the operation a second time undoes the first; the volume script relies
    // on that.
    if (VolumeControlExample* s = h.Get()) s->ToggleMute();
  });
  ctx.AddOperation("Half", [h] {
    if (VolumeControlExample* s = h.Get()) s->SetVolume(0.5f);
  });
  ctx.AddOperation("Full", [h] {
    if (VolumeControlExample* s = h.Get()) s->SetVolume(1.0f);
  });
}

// The pointer on the dial's rim at `degrees` (counter-clockwise from the right).
engine::Vector2 Rim(float degrees, float radius = 100.0f) {
  // Angle 0 gives (740, 300), to the right of the centre, and 90 gives (640, 400), above it.
  const float r = degrees * 3.14159265f / 180.0f;
  return {kDialCentre.x + radius * std::cos(r), kDialCentre.y + radius * std::sin(r)};
}

// Drags the pointer around the rim from one angle to another, `steps` moves.
SampleScript Circle(float from, float to, int steps, bool release = true) {
  SampleScript s;
  s.Down(0, Rim(from));
  // Counts from 1 because the press is already at `from`, and the last move lands on `to`.
  // Circle(0, 60, 12) moves 5 degrees at a time. With no steps the pointer is pressed and never
  // moved.
  for (int i = 1; i <= steps; ++i) s.Move(0, Rim(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
  // Without the release the finger is still down when the checks run, so they can look at a drag
  // in progress.
  if (release) s.Up(0);
  return s;
}

}  // namespace

// Makes Circle, which is local to the unnamed namespace, usable from other sources.
SampleScript DialCircle(float fromDegrees, float toDegrees, int steps, bool release) {
  return Circle(fromDegrees, toDegrees, steps, release);
}

void RegisterDialScenes(SampleCatalog& catalog) {
  {
    // Each entry lives in a block of its own and is moved into the catalog at the end, so
    // everything must be filled in before Add.
    SampleEntry e{"DialSteeringWheel", "touch", "a dial steering a car, springing back to the centre", BuildSteering, {}, {}, {}};
    e.scripts.push_back(
        {"steer-and-release", SampleScript().Call("Drive").Then(Circle(0.0f, 60.0f, 12, false)).Wait(0.2f),
         [](SampleChecks& c) {
           auto* s = Find<RacingSteeringWheelExample>(c);
           // The checks that follow dereference the pointer, so a missing sample ends them here.
           if (!c.That(s != nullptr, "steering sample")) return;
           c.That(s->IsDragging(), "dragging while the finger is down");
           // The finger stays down because a release would let the wheel spring back. Read in
           // proportion, 60 of the 90 degrees to full lock ask for 20 of the 30 degrees, and the
           // speed factor of 0.901 leaves about 18, clear of the 10 tested.
           c.That(s->CurrentSteerAngle() > 10.0f, "steering to one side");
         }});
    // These are the names given to the objects in the builder; renaming one there means renaming
    // it here.
    e.seen = {"CarBody", "SteeringDial", "WheelVisual"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e{"DialTurret", "touch", "a turret turned by a dial or toward the nearest enemy", BuildTurret, {}, {}, {}};
    e.scripts.push_back({"auto-then-manual",
                         SampleScript().Tap({1120.0f, 80.0f}).Wait(1.0f).Then(Circle(0.0f, 45.0f, 9)).Wait(0.2f),
                         [](SampleChecks& c) {
                           auto* s = Find<TurretRotationExample>(c);
                           if (!c.That(s != nullptr, "turret sample")) return;
                           // Manual control starts out false and the script first switches
                           // automatic targeting on, so this can only hold if the drag took over.
                           c.That(s->IsManualControl(), "a dial drag makes it manual");
                           c.That(!s->IsTargetingEnemy(), "the target is dropped");
                           c.Equal(c.Probes().Text("ModeText").value_or(""), std::string("MANUAL"), "mode text");
                         }});
    e.seen = {"TurretBase", "TurretBarrel", "Enemy", "TurretDial", "AutoTargetButton"};
    catalog.Add(std::move(e));
  }
  {
    // The script follows the default combination. Its drags move 2.5, 2 and 2 degrees at a time,
    // less than the 6 of one number, so no number is jumped over, and each drag starts where the
    // previous one ended.
    SampleEntry e{"DialSafeCracking", "touch", "a combination safe on a sixty-number dial", BuildSafe, {}, {}, {}};
    // 10 is at 60 degrees, 18 at 108 and 14 at 84: one number after another.
    e.scripts.push_back({"open-the-safe", Circle(0.0f, 60.0f, 24).Wait(0.3f).Then(Circle(60.0f, 108.0f, 24)).Wait(0.3f)
                                              .Then(Circle(108.0f, 84.0f, 12)).Wait(0.5f),
                         [](SampleChecks& c) {
                           auto* s = Find<SafeCrackingPuzzleExample>(c);
                           if (!c.That(s != nullptr, "safe sample")) return;
                           c.That(s->IsPuzzleSolved(), "the safe opens");
                           c.Equal(c.Probes().Text("ProgressText").value_or(""), std::string("SAFE OPENED!"), "progress");
                         }});
    e.seen = {"SafeDial", "SafeNumbers", "SafeMark", "Indicator0", "Indicator2"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e{"DialVolume", "touch", "a master-volume knob kept in stored preferences", BuildVolume, {}, {}, {}};
    e.scripts.push_back({"half-mute-unmute", SampleScript().Call("Half").Wait(0.1f).Call("Mute").Wait(0.1f).Call("Mute"),
                         [](SampleChecks& c) {
                           // Half sets 50%, and the two Mute calls must bring back that value,
                           // neither 0 nor the default.
                           c.Equal(c.Probes().Text("PercentageText").value_or(""), std::string("50%"), "read-out");
                         }});
    e.seen = {"VolumeDial", "FillBar", "PercentageText"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Touch
