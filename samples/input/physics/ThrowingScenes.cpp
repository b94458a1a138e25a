// The basketball throw with its power meter, and the dice table.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/DiceSamples.h"
#include "samples/input/physics/SceneKit.h"
#include "samples/input/physics/ThrowingSamples.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector3;

// Lays out the court along the x axis: ball at -4, score zone centred on 6, rim at 8. The ball
// comes before the power meter because the meter takes a handle to the ball's PhysicsThrowable.
// The ball and the meter are switched on after their fields and handlers are set.
void BuildBasketball(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Object& floor = Floor(ctx);
  floor.SetTag("Floor");
  Object& zone = ctx.WorldObject("ScoreZone", {6.0f, 0.75f, 0.0f});
  zone.SetTag("ScoreZone");
  // Centred at height 0.75 and 1.5 tall, the trigger box reaches from y 0 to 1.5, and along x from
  // 4.5 to 7.5. It ends short of the rim, whose collider begins at 7.75.
  auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
  zoneBox.SetSize({3.0f, 1.5f, 4.0f});
  zoneBox.SetTrigger(true);
  // The score zone as a marked patch of floor, the rim as the red board behind it.
  Samples::Block("ScoreZoneMark", {0.0f, -0.74f, 0.0f}, {3.0f, 0.02f, 4.0f}, Samples::Role::Accent, &zone.Transform());
  Object& rim = ctx.WorldObject("Rim", {8.0f, 0.5f, 0.0f});
  rim.SetTag("Rim");
  rim.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.0f, 4.0f});
  Samples::Block("RimBoard", {}, {0.5f, 1.0f, 4.0f}, Samples::Role::Target, &rim.Transform());

  Object& ball = Ball("Ball", {-4.0f, 1.0f, 0.0f}, 0.4f);
  ball.AddComponent<PhysicsThrowable>()._dragSmoothness = 0.0f;
  // The trail object is a child of the ball, so it travels with the ball without code of its own.
  Object& trailObject = Object::Create("BallTrail", ball.Transform());
  auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
  StyleLine(trail.style, 0.2f, Samples::Role::Projectile);
  auto& thrower = ball.AddComponent<ThrowableBall>();
  thrower._trail = engine::HandleOf(trail);
  thrower._bounceSound = Clip("bounce");
  thrower._swooshSound = Clip("swoosh");
  thrower._rimSound = Clip("rim");

  // The hoop object holds the scoring component and has no collider here; the zone and the rim are
  // separate objects, told apart by the tags set above.
  Object& hoopObject = ctx.WorldObject("Hoop", {8.0f, 0.0f, 0.0f});
  Object& scoreFx = Effect("ScoreEffect");
  Object& threeFx = Effect("ThreePointEffect");
  auto& hoop = hoopObject.AddComponent<BasketballHoop>();
  // The component pointer is dereferenced without a test, so Effect must return an object that has
  // a ParticleSystem. The same holds for the three-point effect.
  hoop._scoreEffect = engine::HandleOf(*scoreFx.GetComponent<engine::ParticleSystem>());
  hoop._threePointEffect = engine::HandleOf(*threeFx.GetComponent<engine::ParticleSystem>());
  // The handlers below capture handles rather than references, so an event raised after the hoop
  // is gone can be detected and skipped.
  const engine::Handle<BasketballHoop> h = engine::HandleOf(hoop);
  const engine::Handle<ThrowableBall> b = engine::HandleOf(thrower);
  thrower.OnBallThrown += [h] {
    if (h) h->OnShotAttempted();
    Samples::Note("BallThrown");
  };
  // Scoring needs both the hoop and the ball alive, since the ball is passed on by reference. The
  // probe is noted either way, with the points as its value.
  thrower.OnScore += [h, b](int points) {
    if (h && b) h->OnBallScored(*b, points);
    Samples::Note("Score", points);
  };
  thrower.OnBallBounce += [](float speed) { Samples::Note("Bounce", speed); };
  ball.SetActive(true);

  // The meter starts inactive and with alpha 0, so it is not visible before PowerMeterUI takes
  // over.
  engine::UiRect& meterRect = ctx.Box("PowerMeter", 40, 40, 300, 30, nullptr, false);
  Object& meterObject = meterRect.Owner();
  meterObject.SetActive(false);
  meterObject.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
  // The fill is a child of the meter with the same 300 x 30 size, so a full bar covers its frame
  // exactly.
  engine::UiRect& fillRect = ctx.Box("PowerFill", 0, 0, 300, 30, &meterRect.Transform());
  auto& fill = fillRect.Owner().AddComponent<engine::UiImage>();
  fill.type = engine::ImageType::Filled;
  fill.color = Samples::RoleColor(Samples::Role::Projectile);
  auto& meter = meterObject.AddComponent<PowerMeterUI>();
  meter._throwable = engine::HandleOf(*ball.GetComponent<PhysicsThrowable>());
  meter._fillImage = engine::HandleOf(fill);
  // In world units, and equal to the pull in the smoke script: from x -4 to x -2 is 2 units, which
  // is what the single MaxPower check relies on. Change the two together.
  meter._maxDistance = 2.0f;
  meter.OnMaxPowerReached += [] { Samples::Note("MaxPower"); };
  meter.OnWarningReached += [] { Samples::Note("WarningPower"); };
  meterObject.SetActive(true);
}

// Makes one die with its physics, face markers, sounds and highlight, but attaches no listeners
// and does not activate it; BuildDice does both afterwards.
Object& Die(Samples::SampleContext& ctx, const std::string& name, Vector3 at) {
  Object& o = Box(name, at, {0.8f, 0.8f, 0.8f});
  // Used without a null check, here and for the mesh parts below, so Box has to supply a
  // RigidBody, a MeshFilter and a MeshRenderer.
  auto* body = o.GetComponent<engine::RigidBody>();
  body->SetLinearDamping(1.0f);
  body->SetAngularDamping(2.0f);
  o.AddComponent<PhysicsThrowable>();
  auto& die = o.AddComponent<ThrowableDice>();
  // Face markers half a unit out along each axis; opposite faces add up to 7. The mesh
  // shows each face's pips on the same side as its marker.
  const std::array<Vector3, 6> out{Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0),
                                   Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, -1, 0)};
  o.GetComponent<engine::MeshFilter>()->sharedMesh = Samples::DieMesh(out);
  o.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(Samples::DieMaterial());
  // The position in the list gives the face number: index 0 is face 1 on top, index 5 is face 6
  // underneath. The mesh is built from the same array, so reordering it moves pips and markers
  // together.
  for (std::size_t i = 0; i < out.size(); ++i) {
    Object& face = Object::Create(name + "Face" + std::to_string(i + 1), o.Transform());
    face.Transform().SetLocalPosition(out[i] * 0.5f);
    die._faceTransforms.push_back(face.GetHandle());
  }
  die._rollSound = Clip("diceRoll");
  die._settleSound = Clip("diceSettle");
  die._highlightMaterial = Samples::RoleMaterial(Samples::Role::Highlight);
  (void)ctx;
  return o;
}

// Builds the two dice first, then a manager that holds handles to them, and last the listeners
// that record and show the result.
void BuildDice(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  Samples::Ground(ctx, 24.0f);
  engine::UiText& result = ctx.Status("DiceResult", "Fling both dice: their sum shows here");
  Object& a = Die(ctx, "DieA", {-4.0f, 0.4f, 1.5f});
  Object& b = Die(ctx, "DieB", {-4.0f, 0.4f, -1.5f});
  Object& managerObject = ctx.WorldObject("DiceManager");
  // Kept inactive until the dice list is filled and the listeners are attached; line order here
  // matters when adding more setup.
  managerObject.SetActive(false);
  auto& manager = managerObject.AddComponent<DiceManager>();
  for (Object* o : {&a, &b}) {
    auto* die = o->GetComponent<ThrowableDice>();
    manager._dice.push_back(engine::HandleOf(*die));
    // A copy of the name goes into the handler, so the note still tells which die reported after
    // this loop has ended.
    const std::string name = o->Name();
    die->OnRollComplete += [name](int value) { Samples::Note("RollComplete", value, name); };
    o->SetActive(true);
  }
  // The note's number is how many dice reported and its text lists their values, for example 2 and
  // "3 5 ".
  manager.OnAllDiceRolled += [](const std::vector<int>& results) {
    std::string text;
    for (int r : results) text += std::to_string(r) + " ";
    Samples::Note("AllDiceRolled", static_cast<double>(results.size()), text);
  };
  const engine::Handle<engine::UiText> shown = engine::HandleOf(result);
  // A second listener on the same event, which writes the sum for the player. Results 3 and 5 give
  // "Dice: 3 + 5 = 8"; the plus sign is left out before the first value.
  manager.OnAllDiceRolled += [shown](const std::vector<int>& results) {
    if (!shown) return;
    std::string text = "Dice: ";
    int total = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
      text += (i ? " + " : "") + std::to_string(results[i]);
      total += results[i];
    }
    shown->text = text + " = " + std::to_string(total);
  };
  manager.OnTotalCalculated += [](int total) { Samples::Note("Total", total); };
  managerObject.SetActive(true);
}

}  // namespace

// Each block pairs a scene builder with a scripted run and the checks on what that run recorded.
// The strings in the checks must match the probe, clip and object names used in the builders.
void RegisterThrowingScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PhysicsBasketball",
                                       "Pull the ball and fling it: the meter shows the pull, the score zone counts the basket",
                                       BuildBasketball);
    Samples::SampleScript s;
    // Screen takes world x and z, so this presses on the ball's start at (-4, 0). Two frames pass
    // before the pull begins.
    s.Down(0, Screen(-4.0f, 0.0f)).WaitFrames(2);
    // After the release, two seconds are left for the flight, the basket and the bounce, all of
    // which the checks below count.
    s.MoveAlong(0, Screen(-4.0f, 0.0f), Screen(-2.0f, 0.0f), 0.2f).Up(0).Wait(2.0f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("BallThrown"), 1, "throws");
                           c.Equal(c.Probes().Count("MaxPower"), 1, "maximum reached once");
                           c.Equal(c.Probes().Count("Score"), 1, "baskets");
                           // The score zone lies more than 7 units from the pick-up point.
                           if (const auto* score = c.Probes().Last("Score")) c.Equal(score->value, 3.0, "a long shot");
                           const auto& fx = c.Probes().ParticleCalls();
                           // The recorded call carries the object's name, so this text depends on
                           // the name given to Effect in BuildBasketball.
                           c.That(std::find(fx.begin(), fx.end(), "Play ThreePointEffect") != fx.end(), "three-point effect");
                           c.Equal(c.Probes().SoundCount("swoosh"), 1, "swoosh");
                           c.That(c.Probes().Count("Bounce") >= 1, "the ball bounced");
                         }});
    e.seen = {"Ball", "RimBoard", "ScoreZoneMark"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PhysicsDice", "Fling both dice: once they rest the manager reports the faces and their total",
                                       BuildDice);
    Samples::SampleScript s;
    // The z values are the start rows of DieA and DieB. One pointer flings them in turn, 1.5 units
    // each, and lifts before the second press.
    for (float z : {1.5f, -1.5f}) {
      s.Down(0, Screen(-4.0f, z)).WaitFrames(2);
      s.MoveAlong(0, Screen(-4.0f, z), Screen(-2.5f, z), 0.15f).Up(0).WaitFrames(2);
    }
    // Both dice must come to rest within this time, otherwise the reports and the total would be
    // missing when the checks run.
    s.Wait(5.0f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("RollComplete"), 2, "one report per die");
                           c.Equal(c.Probes().Count("AllDiceRolled"), 1, "all rolled");
                           // The outcome of a roll is not fixed, so the expected total is added up
                           // from the single reports: faces 2 and 6 require a total of 8.
                           const auto rolls = c.Probes().All("RollComplete");
                           double sum = 0;
                           for (const auto& r : rolls) {
                             c.That(r.value >= 1 && r.value <= 6, "a face from 1 to 6");
                             sum += r.value;
                           }
                           if (const auto* total = c.Probes().Last("Total")) c.Equal(total->value, sum, "total");
                         }});
    e.seen = {"DieA", "DieB"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
