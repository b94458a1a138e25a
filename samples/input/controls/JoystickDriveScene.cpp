// "JoystickDrive": a walker on the left stick and a car on four wheel colliders on the right
// stick, on one floor.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/controls/JoystickDriveSamples.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// Kept apart from the other objects' layers so that the walker's ground probe can look for the
// floor alone.
constexpr int kGroundLayer = 11;

void Build(Samples::SampleContext& ctx) {
  engine::Object& floor = ctx.WorldObject("Floor", engine::Vector3(0, -0.5f, 0));
  floor.SetLayer(kGroundLayer);
  // Half of the box's height of 1 cancels the centre at y -0.5, which puts the surface at y 0.
  floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(400, 1, 400));
  Samples::Ground(ctx, 160.0f, 0.0f, engine::Vector3(5, 0, 40));
  // High behind both, looking down the road: forward stays +z for the walker's stick, and
  // the car stays in view as it drives away.
  ctx.Camera().Owner().Transform().SetPositionAndRotation(engine::Vector3(5, 12, -14), engine::Quaternion::Euler(32, 0, 0));

  engine::Object& walker = ctx.WorldObject("Walker", engine::Vector3(0, 0.05f, 0));
  // The capsule is a child so that its scale and its 0.9 lift don't touch the root, which carries
  // the mover and stays near floor level.
  engine::Object& figure = engine::Object::Create("WalkerFigure", walker.Transform());
  figure.Transform().SetLocalPosition(engine::Vector3(0, 0.9f, 0));
  figure.Transform().SetLocalScale(engine::Vector3(0.7f, 0.9f, 0.7f));
  Samples::Paint(figure, Samples::Role::Player, "capsule");
  // The controller's mover handle isn't set in this function; the controller takes the mover from
  // its own object in OnCreate, so it has to be on the walker before activation.
  walker.AddComponent<engine::CharacterMover>();
  // Inactive until the stick and the ground mask are set, so the controller doesn't start with
  // them missing.
  walker.SetActive(false);
  auto& character = walker.AddComponent<JoystickCharacterController>();
  character._movementJoystick = engine::HandleOf(MakeStick(ctx, "MoveStick", ControlsLayout::MovePad));
  // A mask with only bit 11, 2048. The walker isn't on that layer, so its own collider can't make
  // it count as grounded.
  character._groundLayer = 1u << kGroundLayer;
  walker.SetActive(true);

  // Starts above the floor, with the body box's underside at 0.9 - 0.3 = 0.6, and drops onto its
  // wheels during the script's first wait.
  engine::Object& car = ctx.WorldObject("Car", engine::Vector3(10, 0.9f, 0));
  car.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.8f, 0.6f, 4.0f));
  Samples::Block("CarBody", {}, engine::Vector3(1.8f, 0.6f, 4.0f), Samples::Role::Projectile, &car.Transform());
  Samples::Block("CarCabin", engine::Vector3(0, 0.5f, -0.3f), engine::Vector3(1.5f, 0.45f, 1.8f), Samples::Role::Projectile,
                 &car.Transform());
  // Goes on the car's root, where the vehicle controller looks for it in OnCreate; without a body
  // the controller logs an error and never drives.
  auto& body = car.AddComponent<engine::RigidBody>();
  body.SetMass(1500);
  // The order is front left, front right, rear left, rear right, with +z as the front. The names
  // and the wheels array share these indices, and the controller steers the first two and drives
  // the last two, so a reordering must be made everywhere at once.
  const engine::Vector3 corners[4] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
  const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
  engine::WheelCollider* wheels[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::Object& w = engine::Object::Create(names[i], car.Transform());
    w.Transform().SetLocalPosition(corners[i]);
    wheels[i] = &w.AddComponent<engine::WheelCollider>();
    engine::Object& tyre = engine::Object::Create(std::string(names[i]) + "Tyre", w.Transform());
    // The cylinder's thin side is its own y axis, scaled to 0.15. The quarter turn about z lays
    // that axis across the car, so the tyre stands upright and can roll forward.
    tyre.Transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    tyre.Transform().SetLocalScale(engine::Vector3(0.7f, 0.15f, 0.7f));
    Samples::Paint(tyre, Samples::Role::Wall, "cylinder");
  }
  car.SetActive(false);
  auto& vehicle = car.AddComponent<JoystickVehicleController>();
  // One stick is enough because the control mode keeps its SingleStick default: x steers, and y is
  // both throttle and brake.
  vehicle._steeringJoystick = engine::HandleOf(MakeStick(ctx, "DriveStick", ControlsLayout::AimStick));
  vehicle._frontLeftWheel = engine::HandleOf(*wheels[0]);
  vehicle._frontRightWheel = engine::HandleOf(*wheels[1]);
  vehicle._rearLeftWheel = engine::HandleOf(*wheels[2]);
  vehicle._rearRightWheel = engine::HandleOf(*wheels[3]);
  car.SetActive(true);

  // Jump() returns without effect unless the last update found the walker grounded, so the script
  // may call it only while he stands on the floor.
  ctx.AddOperation("Jump", [h = engine::HandleOf(character)] {
    if (auto* c = h.Get()) c->Jump();
  });
}

}  // namespace

Samples::SampleEntry JoystickDriveEntry() {
  using Samples::SampleScript;
  const engine::Vector2 m = ControlsLayout::MovePad;
  const engine::Vector2 d = ControlsLayout::AimStick;
  const float r = ControlsLayout::StickRadius;
  Samples::SampleEntry e;
  e.name = "JoystickDrive";
  e.family = "controls";
  e.description = "a stick-driven walker on the character mover and a car on four wheel colliders";
  e.build = Build;
  e.seen = {"WalkerFigure", "CarBody", "MoveStick", "DriveStick"};
  // Pointer 0 walks and pointer 1 drives. MoveAlong slides the held pointer 1 from the top of the
  // stick to the bottom, so the car goes from full throttle to full brake without a release
  // between them.
  e.scripts.push_back({"drive",
                       SampleScript()
                           .Wait(1.0f)  // the car settles on its springs
                           .Drag(m, engine::Vector2(m.x, m.y + r), 0.1f, 0, false)
                           .Wait(1.0f)
                           .Up(0)
                           .Call("Jump")
                           .Drag(d, engine::Vector2(d.x, d.y + r), 0.1f, 1, false)  // full throttle
                           .Wait(3.0f)
                           .MoveAlong(1, engine::Vector2(d.x, d.y + r), engine::Vector2(d.x, d.y - r), 0.1f)  // brake
                           .Wait(3.0f)
                           .Up(1)
                           .Wait(0.5f),
                       [](Samples::SampleChecks& c) {
                         // At the default walk speed of 3, the one-second hold alone covers about
                         // 3 units, so 2.5 leaves room for the smoothed start.
                         c.That(c.Probes().Position("Walker").value_or(engine::Vector3()).z > 2.5f, "the walker walked");
                         c.Equal(c.Probes().Count("Jump"), 1, "jumps");
                         c.That(c.Probes().Position("Car").value_or(engine::Vector3()).z > 5.0f, "the car drove forward");
                         const auto* car = c.Context().Runtime().FindFirst<JoystickVehicleController>();
                         // The limit is 6 rather than 0 because the held-back stick brakes above 5
                         // and reverses below it, so the car never has to come to rest. A car that
                         // isn't found fails the check too.
                         c.That(car && car->GetCurrentSpeed() < 6.0f, "the brakes slowed the car");
                       }});
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
