// "JoystickAimCamera": a twin-stick hero on a floor with a target to auto-aim at, and the
// main camera orbiting it on a third stick.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiImage.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/controls/JoystickAimSamples.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// A layer number, used in two forms: as is for SetLayer, and shifted into a bit for the aiming
// mask, where 1u << 9 gives 512.
constexpr int kTargetLayer = 9;
constexpr int kPlayerLayer = 10;  // the camera's obstacle probe passes through the hero

void Build(Samples::SampleContext& ctx) {
  engine::Object& floor = ctx.WorldObject("Floor", engine::Vector3(0, -0.5f, 0));
  // The box is 1 high around a centre at y -0.5, so its top lies at y 0, the height the hero and
  // the target are placed against.
  floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(200, 1, 200));
  Samples::Ground(ctx, 60.0f);

  engine::Object& target = ctx.WorldObject("Target", engine::Vector3(0.3f, 2.6f, 4.5f));  // over the hero's head
  target.SetLayer(kTargetLayer);
  target.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  Samples::Paint(target, Samples::Role::Target, "sphere");

  engine::Object& bullet = engine::Object::CreateTemplate("Bullet");
  // The collider and body sit on the template's root with gravity off, so a shot isn't pulled down
  // on its way to a target above the hero.
  bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
  bullet.AddComponent<engine::RigidBody>().SetUseGravity(false);
  // The visible ball is a child so that its 0.1 scale leaves the root, and with it the 0.05
  // collider radius, unscaled.
  engine::Object& slug = engine::Object::Create("BulletBody", bullet.Transform());
  slug.Transform().SetLocalScale(engine::Vector3(0.1f, 0.1f, 0.1f));
  Samples::Paint(slug, Samples::Role::Projectile, "sphere");

  engine::Object& hero = ctx.WorldObject("Hero", engine::Vector3(0, 0.05f, 0));
  hero.SetLayer(kPlayerLayer);
  hero.AddComponent<engine::CharacterMover>();
  engine::Object& figure = engine::Object::Create("HeroFigure", hero.Transform());
  figure.Transform().SetLocalPosition(engine::Vector3(0, 0.9f, 0));
  figure.Transform().SetLocalScale(engine::Vector3(0.7f, 0.9f, 0.7f));
  Samples::Paint(figure, Samples::Role::Player, "capsule");
  engine::UiRect& crosshair = ctx.Node("Crosshair", Samples::Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {640, 360}, {20, 20}}, nullptr, false);
  auto& crossImage = crosshair.Owner().AddComponent<engine::UiImage>();
  Samples::Skin(crossImage, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Target));
  // The crosshair is display only; as a raycast target it could take pointer presses meant for the
  // sticks.
  crossImage.raycastTarget = false;
  // The hero stays inactive while the controller is added and its fields are filled. Set any
  // further field before SetActive(true) below.
  hero.SetActive(false);
  auto& aim = hero.AddComponent<JoystickAimingController>();
  aim._movementJoystick = engine::HandleOf(MakeStick(ctx, "MoveStick", ControlsLayout::MovePad));
  aim._aimingJoystick = engine::HandleOf(MakeStick(ctx, "AimStick", ControlsLayout::AimStick));
  aim._crosshair = engine::HandleOf(crosshair);
  // Only bit 9 is set, so neither the floor nor the hero's layer 10 can be picked as a target.
  aim._targetLayers = 1u << kTargetLayer;
  aim._bulletPrefab = engine::HandleOf(bullet);
  hero.SetActive(true);

  engine::Object& camera = ctx.Camera().Owner();
  // With no rotation the camera looks along +z from five units behind the hero, which makes stick
  // up mean +z for the script below.
  camera.Transform().SetPositionAndRotation(engine::Vector3(0, 1.5f, -5), engine::Quaternion::identity());
  camera.SetActive(false);
  auto& orbit = camera.AddComponent<JoystickCameraController>();
  orbit._cameraJoystick = engine::HandleOf(MakeStick(ctx, "CameraStick", ControlsLayout::CameraStick));
  orbit._target = engine::HandleOf(hero);
  // Clears the hero's bit, 1024, from the full mask and keeps the rest, so the target's layer
  // still counts as an obstacle.
  orbit._collisionLayers = engine::Layers::Everything & ~(1u << kPlayerLayer);
  camera.SetActive(true);

  // The operation holds a handle rather than a reference because it runs later; if the component
  // is gone by then, the call does nothing.
  ctx.AddOperation("Fire", [h = engine::HandleOf(aim)] {
    if (auto* a = h.Get()) a->Fire();
  });
  ctx.AddOperation("Shake", [h = engine::HandleOf(orbit)] {
    if (auto* o = h.Get()) o->Shake(0.3f, 0.5f);
  });
}

}  // namespace

// Only describes the sample: Build is stored here as a function and makes the objects when it is
// called. The operation and object names used in the script, the checks and the seen list must
// match the strings in Build.
Samples::SampleEntry JoystickAimCameraEntry() {
  using Samples::SampleScript;
  const engine::Vector2 m = ControlsLayout::MovePad;
  const engine::Vector2 a = ControlsLayout::AimStick;
  const engine::Vector2 c = ControlsLayout::CameraStick;
  const float r = ControlsLayout::StickRadius;
  Samples::SampleEntry e;
  e.name = "JoystickAimCamera";
  e.family = "controls";
  e.description = "twin-stick movement and aiming with auto-aim, and a stick-turned orbit camera";
  e.build = Build;
  // Each stick gets its own pointer number, and a drag stays held through its Wait until Up is
  // called with the same number.
  e.scripts.push_back(
      {"aim",
       SampleScript()
           .Drag(m, engine::Vector2(m.x, m.y + r), 0.1f, 0, false)  // forward for a second
           .Wait(1.0f)
           .Up(0)
           .Drag(a, engine::Vector2(a.x + r, a.y), 0.1f, 1, false)  // aim right for half a second
           .Wait(0.5f)
           .Up(1)
           .Call("Fire")
           .Drag(c, engine::Vector2(c.x + r, c.y), 0.1f, 2, false)  // orbit the camera
           .Wait(0.5f)
           .Up(2)
           .Call("Shake")
           .Wait(1.0f),
       [](Samples::SampleChecks& ch) {
         // A missing hero falls back to zero, which is outside 6.0 to 6.6, so the check fails
         // instead of reading an empty value.
         const engine::Vector3 hero = ch.Probes().Position("Hero").value_or(engine::Vector3());
         // About 1.3 s at 5 units a second: the drag, the hold and the knob's 0.2 s return.
         ch.Near(hero.z, 6.3, 0.3, "the hero walked forward at 5 units a second");
         ch.That(ch.Probes().EulerAngles("Hero").value_or(engine::Vector3()).y > 30.0f, "the hero turned right");
         ch.Equal(ch.Probes().Count("Fire"), 1, "shots");
         const float yaw = ch.Probes().EulerAngles("Main Camera").value_or(engine::Vector3()).y;
         // Bounded on both sides: an unturned or missing camera reads 0 and fails, and so does one
         // that swung half a turn or more.
         ch.That(yaw > 45.0f && yaw < 180.0f, "the camera orbited right");
       }});
  e.seen = {"HeroFigure", "Target", "MoveStick", "AimStick", "CameraStick"};
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
