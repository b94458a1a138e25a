// "TopDownGearThrottle": a top-down shooter on a pad, a five-gear selector lever and a
// throttle lever with its read-out.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "input/controls/LeverControllers.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/controls/TopDownSamples.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// Builds an 80 by 300 lever centred on the given point, with a handle that follows it. With snaps
// it settles on one of five positions; without, it stays where it is released.
UI::VirtualLever& Lever(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre, bool snaps) {
  engine::UiRect& node = ctx.Box(name, centre.x - 40, centre.y - 150, 80, 300, nullptr, false);
  Samples::Skin(node.Owner(), Samples::Sprites::Panel);
  // Inactive until the end of the function, so that the lever and its visual controller wake with
  // their ranges, snap points and handle already set.
  node.Owner().SetActive(false);
  auto& lever = node.Owner().AddComponent<UI::VirtualLever>();
  // A drag of 100 either way is full travel, so the throttle script's 95 upwards gives 0.95.
  lever._pullRange = 100.0f;
  lever._pushRange = 100.0f;
  lever._returnMode = UI::LeverTypes::ReturnMode::None;
  if (snaps) {
    lever._returnMode = UI::LeverTypes::ReturnMode::Nearest;  // a released lever settles on a gear
    lever._useSnapPositions = true;
    // The order fixes the gears: index 0 at the bottom is Low, the middle is Neutral and index 4
    // at the top is Park. GearForSnap needs exactly these five.
    lever._snapPositions = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  }
  // The lever's handle, moved along the track by the lever's visual controller.
  Samples::Placement at;
  at.size = {70.0f, 50.0f};
  engine::UiRect& handle = ctx.Node(name + "Handle", at, &node.Transform(), false);
  engine::UiImage& knob = Samples::Skin(handle.Owner(), Samples::Sprites::ButtonWarm);
  knob.raycastTarget = false;  // the drags are the lever's
  auto& visual = node.Owner().AddComponent<UI::LeverVisualController>();
  visual._leverHandle = engine::HandleOf(handle);
  visual._handleImage = engine::HandleOf(knob);
  node.Owner().SetActive(true);
  return lever;
}

void Build(Samples::SampleContext& ctx) {
  // The template is the source that Fire copies, so what is set here applies to the shots.
  engine::Object& projectile = engine::Object::CreateTemplate("Projectile");
  // Shots keep a straight line only without gravity.
  projectile.AddComponent<engine::RigidBody2D>().SetGravityScale(0.0f);
  auto& ball = projectile.AddComponent<engine::CircleCollider2D>();
  // A trigger reports overlaps without pushing, so a shot does not shove the shooter it starts
  // beside.
  ball.SetTrigger(true);
  engine::Object& shot = engine::Object::Create("ProjectileBody", projectile.Transform());
  // The scale sits on the child that is drawn, leaving the collider on the parent at its own size.
  shot.Transform().SetLocalScale(engine::Vector3(0.25f, 0.25f, 0.25f));
  Samples::Paint(shot, Samples::Role::Projectile, "sphere");

  engine::Object& shooter = ctx.WorldObject("Shooter");
  // The body must be there before the controller wakes, because OnCreate takes it from this object
  // and logs an error if there is none.
  shooter.AddComponent<engine::RigidBody2D>();
  shooter.AddComponent<engine::CircleCollider2D>();
  Samples::Paint(engine::Object::Create("ShooterBody", shooter.Transform()), Samples::Role::Player, "sphere");
  const engine::Vector2 p = ControlsLayout::MovePad;
  const float s = ControlsLayout::PadSize;
  engine::UiRect& padNode = ctx.Box("MovePad", p.x - s / 2, p.y - s / 2, s, s, nullptr, false);
  Samples::Skin(padNode.Owner(), Samples::Sprites::Panel);
  auto& pad = padNode.Owner().AddComponent<UI::VirtualDPad>();
  // OnCreate also reports a missing pad, so the shooter sleeps until its handles are filled.
  shooter.SetActive(false);
  auto& top = shooter.AddComponent<TopDownControllerExample>();
  top._movementDPad = engine::HandleOf(pad);
  top._projectilePrefab = engine::HandleOf(projectile);
  shooter.SetActive(true);

  // No need to deactivate this object: the gear component first reads its lever in OnStart, after
  // the handles below are set.
  auto& gear = ctx.WorldObject("GearBox").AddComponent<GearShiftController>();
  gear._gearLever = engine::HandleOf(Lever(ctx, "GearLever", ControlsLayout::GearLever, true));
  // The gear and its status as two lines of the status column: the status reads whole.
  gear._gearDisplay = engine::HandleOf(ctx.Status("GearDisplay"));
  gear._statusText = engine::HandleOf(ctx.Status("GearStatus"));

  auto& throttle = ctx.WorldObject("Engine").AddComponent<ThrottleController>();
  // Built without snap points, so the throttle holds any position; the check reads 95% after the
  // drag has ended.
  throttle._throttleLever = engine::HandleOf(Lever(ctx, "ThrottleLever", ControlsLayout::ThrottleLever, false));
  engine::UiRect& barNode = ctx.Box("ThrottleBar", 1140, 160, 100, 20, nullptr, false);
  auto& bar = barNode.Owner().AddComponent<engine::UiImage>();
  bar.color = Samples::RoleColor(Samples::Role::Projectile);
  // A filled image shows the part given by fillAmount, which the throttle handler writes.
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.raycastTarget = false;
  throttle._fillBar = engine::HandleOf(bar);
  // A light plate behind the read-out: its warning colours read on it.
  Samples::Skin(ctx.Box("ThrottlePlate", 1130, 118, 146, 38, nullptr, false).Owner(), Samples::Sprites::Pill).raycastTarget = false;
  engine::UiText& percentage = ctx.Label("ThrottleText", 1140, 122, 140, 30);
  percentage.fontSize = 24.0f;
  // Keeps the reading on one line, whatever its number of digits.
  percentage.wordWrapping = false;
  throttle._percentageText = engine::HandleOf(percentage);
  // The object's name matters: the script's check looks for "Play Afterburner".
  engine::Object& flame = ctx.WorldObject("Afterburner");
  throttle._afterburnerEffect = engine::HandleOf(flame.AddComponent<engine::ParticleSystem>());
}

}  // namespace

Samples::SampleEntry TopDownGearThrottleEntry() {
  using Samples::SampleScript;
  const engine::Vector2 p = ControlsLayout::MovePad;
  const engine::Vector2 g = ControlsLayout::GearLever;
  const engine::Vector2 t = ControlsLayout::ThrottleLever;
  Samples::SampleEntry e;
  e.name = "TopDownGearThrottle";
  e.family = "controls";
  e.description = "a top-down shooter on a pad, a gear selector and a throttle on levers";
  e.build = Build;
  // The pad is held for 1.2 s and lifted before the levers move, so firing has ended by then. The
  // gear drag goes down 100, which is position -1, snap index 0 and so Low.
  e.scripts.push_back(
      {"drive",
       SampleScript()
           .Drag(p, engine::Vector2(p.x + 95, p.y + 95), 1.0f / 60.0f, 0, false)  // up-right, shooting as it goes
           .Wait(1.2f)
           .Up(0)
           .Drag(g, engine::Vector2(g.x, g.y - 100), 0.5f)  // released at the bottom: it settles on Low
           .Drag(t, engine::Vector2(t.x, t.y + 95), 0.3f)   // into the afterburner
           .Wait(0.2f),
       [](Samples::SampleChecks& c) {
         // With 0.5 s between shots they fall at about 0, 0.5 and 1.0 s; a fourth would need 1.5
         // s.
         c.Equal(c.Probes().Count("Fire"), 3, "shots in 1.2 s at two a second");
         c.Equal(c.Probes().Text("GearDisplay").value_or(""), std::string("LOW"), "gear");
         c.Equal(c.Probes().Text("GearStatus").value_or(""), std::string("High Torque Mode"), "gear status");
         c.Equal(c.Probes().Text("ThrottleText").value_or(""), std::string("PWR: 95%"), "throttle");
         // The emptiness test guards back(), which is undefined on an empty list. The last call is
         // compared because OnStart has already stopped the same effect once.
         c.That(!c.Probes().ParticleCalls().empty() && c.Probes().ParticleCalls().back() == "Play Afterburner",
                "the afterburner lit");
       }});
  // Names of objects from Build, to be kept in step with it.
  e.seen = {"ShooterBody", "MovePad", "GearLever", "ThrottleLever"};
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
