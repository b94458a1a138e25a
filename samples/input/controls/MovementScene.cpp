// "JumpAndMove": a jumper on a charged button and a runner on a direction pad, on one floor.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/controls/MovementSamples.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// A layer index, not a mask. Build gives it to the ground object as it is, and shifts it into a
// bit (1u << 8 = 256) for the runner's ground test.
constexpr int kGroundLayer = 8;

// Common set-up of both characters: a body that cannot tip over and a frictionless box around it.
// The caller gets the body back so that it can pass a handle on, as the jumper does.
engine::RigidBody2D& Body(engine::Object& o, engine::Vector2 size) {
  auto& body = o.AddComponent<engine::RigidBody2D>();
  body.SetFreezeRotation(true);
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetFriction(0.0f);  // the samples set the horizontal speed themselves
  return body;
}

// Controls are built before the component that uses them, because its handles are taken from live
// references.
void Build(Samples::SampleContext& ctx) {
  // The floor's box is 1 high around y = -1, so its top lies at -0.5. The characters' unit boxes
  // start at y = 0.05 with their undersides at -0.45, just clear of the floor, and settle onto it.
  engine::Object& ground = ctx.WorldObject("Ground", engine::Vector3(0, -1, 0));
  ground.SetTag("Ground");
  ground.SetLayer(kGroundLayer);
  ground.AddComponent<engine::BoxCollider2D>().SetSize(engine::Vector2(60, 1));
  Samples::Block("GroundStrip", {}, engine::Vector3(60, 1, 1), Samples::Role::Ground, &ground.Transform());

  // The jumper: its feet sensor tells it when it stands on the ground.
  engine::Object& jumper = ctx.WorldObject("Jumper", engine::Vector3(-3, 0.05f, 0));
  engine::RigidBody2D& jumperBody = Body(jumper, engine::Vector2(1, 1));
  Samples::Block("JumperBody", {}, engine::Vector3(1, 1, 1), Samples::Role::Player, &jumper.Transform());
  engine::Object& feet = engine::Object::Create("Feet", jumper.Transform());
  // Centred on the underside of the body, the 0.2 high sensor reaches 0.1 below it and so overlaps
  // the floor while the jumper stands. At 0.8 it is narrower than the body, which keeps it inside
  // the body's sides.
  feet.Transform().SetLocalPosition(engine::Vector3(0, -0.5f, 0));
  auto& sensor = feet.AddComponent<engine::BoxCollider2D>();
  sensor.SetSize(engine::Vector2(0.8f, 0.2f));
  sensor.SetTrigger(true);

  const engine::Vector2 b = ControlsLayout::JumpButton;
  // Subtracting half of 150 centres the square on b, the point that the script taps and holds.
  engine::UiRect& buttonNode = ctx.Box("JumpButton", b.x - 75, b.y - 75, 150, 150, nullptr, false);
  Samples::Skin(buttonNode.Owner(), Samples::Sprites::ButtonAlt);
  // The object stays inactive until _detectHold is set, so the button never runs with the setting
  // missing. Charging depends on the hold event.
  buttonNode.Owner().SetActive(false);
  auto& button = buttonNode.Owner().AddComponent<UI::VirtualButton>();
  button._detectHold = true;
  buttonNode.Owner().SetActive(true);

  // The bar starts 15 above the button's top edge (b.y + 75) and takes no pointer hits, so it
  // cannot steal a press.
  engine::UiRect& barNode = ctx.Box("ChargeBar", b.x - 75, b.y + 90, 150, 20, nullptr, false);
  auto& bar = barNode.Owner().AddComponent<engine::UiImage>();
  bar.color = Samples::RoleColor(Samples::Role::Projectile);
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.raycastTarget = false;

  // The forces and the charge time keep their defaults of 10, 15 and 1 second; the script's checks
  // rely on these.
  auto& jump = jumper.AddComponent<JumpButtonExample>();
  jump._jumpButton = engine::HandleOf(button);
  jump._playerRigidbody = engine::HandleOf(jumperBody);
  jump._chargeBar = engine::HandleOf(bar);

  // The runner: moved and jumped by the pad.
  engine::Object& runner = ctx.WorldObject("Runner", engine::Vector3(3, 0.05f, 0));
  Body(runner, engine::Vector2(1, 1));
  runner.AddComponent<engine::Animator>();
  engine::Object& sprite = engine::Object::Create("Sprite", runner.Transform());
  auto& look = sprite.AddComponent<engine::SpriteRenderer>();
  look.sprite = Samples::AtlasSprite(Samples::Sprites::Button, 96.0f);  // one unit, the runner's box
  const engine::Vector2 p = ControlsLayout::MovePad;
  const float s = ControlsLayout::PadSize;
  engine::UiRect& padNode = ctx.Box("MovePad", p.x - s / 2, p.y - s / 2, s, s, nullptr, false);
  Samples::Skin(padNode.Owner(), Samples::Sprites::Panel);
  auto& pad = padNode.Owner().AddComponent<UI::VirtualDPad>();
  // Inactive while the component is added, so that the pad and the ground mask are in place before
  // the runner wakes.
  runner.SetActive(false);
  auto& move = runner.AddComponent<PlayerMovementExample>();
  move._movementDPad = engine::HandleOf(pad);
  move._groundLayer = 1u << kGroundLayer;
  runner.SetActive(true);

  // The operation holds a handle rather than a reference and resolves it at the call, so it does
  // nothing once the component is gone.
  ctx.AddOperation("ForceJump", [h = engine::HandleOf(move)] {
    if (auto* m = h.Get()) m->ForceJump();
  });
}

}  // namespace

Samples::SampleEntry JumpAndMoveEntry() {
  using Samples::SampleScript;
  const engine::Vector2 b = ControlsLayout::JumpButton;
  const engine::Vector2 p = ControlsLayout::MovePad;
  Samples::SampleEntry e;
  e.name = "JumpAndMove";
  e.family = "controls";
  e.description = "a charged jump on a button and a platformer character on a direction pad";
  e.build = Build;
  // The 1.7 s hold leaves 1.2 s after the hold event, more than the 1 s a full charge takes. The
  // drag keeps its finger down, so the runner is driven until Up(0) lifts it.
  e.scripts.push_back(
      {"jumps",
       SampleScript()
           .Tap(b)
           .Wait(1.5f)
           .Hold(b, 1.7f)  // the hold event after 0.5 s, then a full second of charge
           .Wait(1.5f)
           .Drag(p, engine::Vector2(p.x + 95, p.y), 1.0f / 60.0f, 0, false)
           .Wait(1.0f)
           .Up(0)
           .Wait(0.5f),
       [](Samples::SampleChecks& c) {
         const auto jumps = c.Probes().All("Jump");
         // The count comes first and a mismatch ends the check, since the lines below index two
         // entries.
         if (!c.Equal(jumps.size(), std::size_t{2}, "jumps")) return;
         c.Near(jumps[0].value, 10.0, 1e-4, "the tap's normal jump");
         c.Near(jumps[1].value, 15.0, 1e-4, "the held jump's full charge");
         // The runner starts at x = 3, and one second at the default speed of 5 would bring it to
         // about 8, so 6 leaves room for the start. A missing position reads as the zero vector
         // and fails.
         c.That(c.Probes().Position("Runner").value_or(engine::Vector3()).x > 6.0f, "the runner ran right");
       }});
  // These names must match the objects made in Build; Sprite is the runner's child.
  e.seen = {"JumperBody", "Sprite", "JumpButton", "MovePad"};
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
