// The throw scenes: the camera looks along +z at the thrown object on the origin, so a press
// on the screen centre grabs it.
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/ThrowSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// A ball with a body and a throw component reading the scene's pointer.
ThrowInput& Throwable(Samples::SampleContext& ctx, Object& o, float radius) {
  o.AddComponent<engine::SphereCollider>().SetRadius(radius);
  o.AddComponent<engine::RigidBody>();
  // The shape is scaled by the diameter to match the collider: radius 0.5 gives scale 1, radius
  // 0.3 gives 0.6.
  Samples::Shape(o, Samples::Role::Projectile, Vector3::one() * (radius * 2.0f), "sphere");
  auto& t = o.AddComponent<ThrowInput>();
  t._inputManager = engine::HandleOf(ctx.InputManager());
  // While it is dragged, the flight it would take.
  t.SetTrajectoryPreview(true);
  return t;
}

// The radius sets the collider alone; the drawn crate stays 0.5 wide. A tiny radius therefore
// makes the crate's centre distance decide whether a blast reaches it. The body is returned so
// that a caller can add to its object.
engine::RigidBody& Crate(Samples::SampleContext& ctx, const std::string& name, Vector3 at, float radius) {
  Object& o = ctx.WorldObject(name, at);
  o.AddComponent<engine::SphereCollider>().SetRadius(radius);
  auto& body = o.AddComponent<engine::RigidBody>();
  // Crates hang in the air, so they are still at their set distance when the fuse ends.
  body.SetUseGravity(false);
  Samples::Shape(o, Samples::Role::Target, {0.5f, 0.5f, 0.5f});
  // The blast pushes it to the edge of the view, where it stays.
  KeepInView(o, {-9, -0.5f, -2}, {9, 5, 2});
  return body;
}

void BuildBasketball(Samples::SampleContext& ctx) {
  Object& floor = ctx.WorldObject("Floor", {0, -4, 0});
  // Collider and shape get the same size, so the ball lands on the surface that is seen.
  floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  Samples::Shape(floor, Samples::Role::Ground, {40, 1, 40});
  Samples::Sun(ctx);
  // The hoop it is flicked at: a backboard and a rim above the floor.
  Samples::Block("Backboard", {0, 3.2f, 6}, {2.4f, 1.6f, 0.1f}, Samples::Role::Wall);
  Samples::Block("Rim", {0, 2.6f, 5.4f}, {1.2f, 0.08f, 0.9f}, Samples::Role::Target);
  Object& ball = ctx.WorldObject("Ball");
  ball.SetActive(false);  // wired before its first enabling
  ThrowInput& t = Throwable(ctx, ball, 0.5f);
  // A flick sends it up towards the hoop; it stops at the top of the view and falls back.
  KeepInView(ball, {-9, -3.5f, -1}, {9, 4.5f, 5});
  // The handle is set while the ball is inactive. OnEnable then finds a source to bind; a source
  // found later by OnStart would be heard only after another enabling.
  ball.AddComponent<BasketballThrow>()._throwInput = engine::HandleOf(t);
  ball.SetActive(true);
}

void BuildGrenade(Samples::SampleContext& ctx) {
  Object& grenade = ctx.WorldObject("Grenade");
  grenade.SetActive(false);
  ThrowInput& t = Throwable(ctx, grenade, 0.3f);
  // It stays where it is thrown, so the blast's reach is plain to see.
  grenade.GetComponent<engine::RigidBody>()->SetKinematic(true);
  Samples::Ground(ctx, 60.0f, -1.0f);
  // The template needs no content: the grenade only has to have something to instantiate when it
  // explodes.
  Object& effect = Object::CreateTemplate("Explosion");
  (void)effect;
  auto& g = grenade.AddComponent<GrenadeToss>();
  g._throwInput = engine::HandleOf(t);
  g._explosionEffect = effect.GetHandle();
  // Activated once both handles are set, for the same reason as the ball: binding happens on
  // enabling.
  grenade.SetActive(true);
  // The two crates straddle the blast radius of 5. The near one's collider starts at 4 - 0.05 =
  // 3.95, inside; the far one's at 5.1 - 0.05 = 5.05, outside.
  Crate(ctx, "NearCrate", {4, 0, 0}, 0.05f);
  Crate(ctx, "FarCrate", {5.1f, 0, 0}, 0.05f);
  engine::RigidBody& twin = Crate(ctx, "TwinCrate", {0, 3, 0}, 0.2f);
  // A second collider on the same object as the body. The blast loop meets the body once per
  // collider, so this crate is pushed twice, which the smoke check counts.
  twin.Owner().AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
}

void BuildSlingshot(Samples::SampleContext& ctx) {
  Object& sling = ctx.WorldObject("Sling", {0, -1, 0});
  Samples::Ground(ctx, 60.0f, -4.0f);
  for (float side : {-0.9f, 0.9f}) {
    Object& top = ctx.WorldObject(side < 0 ? "SlingLeft" : "SlingRight", {side, -1.2f, 0.6f});
    Samples::Post(top, 2.8f, 0.14f);
  }
  // Being a child of the sling matters: _centerPoint is left unset here, and SlingshotMechanic
  // takes the parent as the band's fixed end.
  Object& stone = Object::Create("Stone", sling.Transform());
  stone.SetActive(false);
  // The stone rests exactly on the sling's position, so the band has no length until the stone is
  // pulled. This is also the position a cancelled shot returns to.
  stone.Transform().SetPosition({0, -1, 0});
  ThrowInput& t = Throwable(ctx, stone, 0.4f);
  // The stone has to hang in the sling until it is pulled; unlike the ball, its component doesn't
  // switch gravity off.
  stone.GetComponent<engine::RigidBody>()->SetUseGravity(false);
  KeepInView(stone, {-9, -3.5f, -2}, {9, 4.5f, 4});
  Object& bandObject = ctx.WorldObject("Band");
  auto& band = bandObject.AddComponent<engine::LineRenderer>();
  band.style.startWidth = band.style.endWidth = 0.12f;
  band.style.startColor = band.style.endColor = kYellow;
  band.SetPositionCount(2);
  auto& s = stone.AddComponent<SlingshotMechanic>();
  s._rubberBand = engine::HandleOf(band);
  s._throwInput = engine::HandleOf(t);
  stone.SetActive(true);
  // SlingshotMechanic records no notes itself, so the scene adds these listeners to let the script
  // checks count cancelled and completed throws.
  t.OnThrowCancelled() += [] { Samples::Note("ThrowCancelled"); };
  t.OnThrow() += [](Vector3, float) { Samples::Note("Thrown"); };
}

}  // namespace

// Each block pairs a scene builder with a scripted run and the checks made on what the probes
// recorded. The waits are tied to the default delays of the components, so changing a delay there
// means changing the script here.
void RegisterThrowScenes(Samples::SampleCatalog& catalog) {
  const Vector2 c(640, 360);
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasketballThrow", "Flick the floating ball; it falls and is back three seconds later", BuildBasketball);
    Samples::SampleScript s;
    // The first throw comes at about 0.1 s and its reset at about 3.1 s. The second flick, at 1.1
    // s, falls inside that flight and must be ignored. The script ends at 3.4 s, just after the
    // reset.
    s.Flick(c, c + Vector2(0, 150), 0.1f).Wait(1.0f).Flick(c, c + Vector2(0, 150), 0.1f).Wait(2.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("BallThrown"), 1, "one throw; the second finds the ball thrown");
                           k.Equal(k.Probes().Count("BallReset"), 1, "put back once");
                           k.That(*k.Probes().Position("Ball") == Vector3(), "resting at its start");
                         }});
    e.seen = {"Ball", "Backboard", "Rim"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "GrenadeToss", "Throw the grenade: three seconds later it pushes what is within five units", BuildGrenade);
    // A flick of 0.1 s and a wait of 3.2 s outlast the 3 s fuse, so the explosion is over when the
    // checks run.
    e.scripts.push_back({"smoke", Samples::SampleScript().Flick(c, c + Vector2(100, 100), 0.1f).Wait(3.2f), [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("Exploded"), 1, "one explosion");
                           int near = 0, far = 0, twin = 0;
                           for (const auto& p : k.Probes().All("Pushed")) {
                             // Each comparison adds 0 or 1, so the sums are the number of pushes
                             // per crate, not merely whether it was pushed.
                             near += p.text == "NearCrate";
                             far += p.text == "FarCrate";
                             twin += p.text == "TwinCrate";
                           }
                           k.Equal(near, 1, "the crate 4 units away is pushed");
                           k.Equal(far, 0, "the crate 5.1 units away is not");
                           k.Equal(twin, 2, "a body with two colliders is pushed twice");
                           k.That(k.Context().Runtime().FindByName("Grenade") == nullptr, "the grenade is gone");
                         }});
    e.seen = {"NearCrate", "FarCrate", "TwinCrate"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "Slingshot", "Pull the stone and let go; a pull too short puts it back", BuildSlingshot);
    // The stone hangs one unit below the view's centre, which puts it 62 pixels lower on the
    // screen.
    const Vector2 stone(640, 360 - 62);
    Samples::SampleScript s;
    // The 4 pixel pull is too short and is cancelled, which puts the stone back where the second
    // gesture can grab it. The 150 pixel flick then counts as a throw. In this order the band is
    // shown by the cancel and hidden last.
    s.Drag(stone, stone + Vector2(4, 0), 0.2f).Wait(0.2f).Flick(stone, stone + Vector2(0, 150), 0.1f).Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("ThrowCancelled"), 1, "the short pull was cancelled");
                           k.Equal(k.Probes().Count("Thrown"), 1, "then thrown");
                           engine::Object* o = k.Context().Runtime().FindByName("Band");
                           auto* band = o ? o->GetComponent<engine::LineRenderer>() : nullptr;
                           k.That(band && !band->Enabled(), "the band is hidden after the throw");
                         }});
    e.seen = {"Stone", "SlingLeftPost", "SlingRightPost"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
