// The flick scenes: a flick recogniser fed by a touch router on its own object, and the
// sample that reacts to it.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UiRectMask.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/interaction/FlickSamples.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

namespace {

using CoreModules::InputManagerSystem::TouchRouter;
using engine::Object;
using engine::Vector2;

// An inactive object with a fed flick recogniser; the caller adds its sample and activates it.
Object& FedFlick(SampleContext& ctx, Object& o) {
  // The object stays inactive until the builder's closing SetActive(true); by then the router
  // holds its input manager and the sample has the references it needs.
  o.SetActive(false);
  o.AddComponent<FlickInput>();
  o.AddComponent<TouchRouter>()._inputManager = engine::HandleOf(ctx.InputManager());
  return o;
}

// The stroke's line and the burst's particles live on objects of their own, and the sample reaches
// both through handles set before its object is activated.
void BuildBasic(SampleContext& ctx) {
  PixelCamera(ctx);
  auto& renderer = WorldLine("FlickLine", RoleColor(Role::Highlight), 0.08f);
  Object& effect = ctx.WorldObject("FlickEffect");
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  Object& o = FedFlick(ctx, ctx.WorldObject("Flicker"));
  auto& sample = o.AddComponent<BasicFlickExample>();
  sample._flickLine = engine::HandleOf(renderer);
  sample._flickEffect = engine::HandleOf(particles);
  o.SetActive(true);
}

// No PixelCamera here: the scene stands on a ground plane in the context's own view. The opponent
// gets a look and a place, but no handle to it is passed to the combat sample.
void BuildCombat(SampleContext& ctx) {
  Ground(ctx, 30.0f, -1.0f);
  Object& o = FedFlick(ctx, ctx.WorldObject("Fighter"));
  Paint(o, Role::Player, "capsule");
  Object& foe = ctx.WorldObject("Opponent", {3.0f, 0.0f, 2.0f});
  Paint(foe, Role::Target, "capsule");
  o.AddComponent<FlickCombatSystem>();
  o.SetActive(true);
}

void BuildPhysics(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& o = FedFlick(ctx, ctx.WorldObject("Crate"));
  o.AddComponent<engine::BoxCollider2D>();
  // Gravity is off so that the crate waits where it is until a flick moves it, and a throw is not
  // pulled back down.
  o.AddComponent<engine::RigidBody2D>().SetGravityScale(0.0f);
  Paint(o, Role::Projectile, "box");
  o.AddComponent<FlickPhysicsObject>();
  // With no gravity a throw would carry it off for good: it stops at the screen's edge.
  o.AddComponent<Samples::StayWithin>().area = InView(ctx);
  o.SetActive(true);
}

void BuildScroll(SampleContext& ctx) {
  // The view spans x 340 to 940 and y 160 to 560, so its middle is (640, 360), the same point the
  // smoke script flicks from on a 1280 by 720 screen.
  engine::UiRect& view = ctx.Box("ScrollView", 340, 160, 600, 400);
  Skin(view.Owner(), Sprites::Panel);
  view.Owner().AddComponent<engine::UiRectMask>();
  // The content is five times as high as the 400 pixel view and equally wide, which leaves room to
  // scroll vertically only.
  engine::UiRect& content = ctx.Box("Content", 0, 0, 600, 2000, &view.Transform(), false);
  // Rows to scroll through, so a flick is seen moving them.
  for (int i = 0; i < 20; ++i) {
    // Rows are placed from the top down, one every 100 pixels: Row0 starts at 2000 - 100 + 10 =
    // 1910 and Row19 at 10. At 80 high, each row keeps 10 pixels free above and below, and 20 rows
    // fill the 2000 exactly. A change to the count or the pitch needs a matching content height.
    engine::UiRect& row = ctx.Box("Row" + std::to_string(i), 20, 2000.0f - 100.0f * static_cast<float>(i + 1) + 10.0f, 560, 80, &content.Transform(), false);
    // Rows only (no texts): a row scrolled out of the view is clipped, not gone.
    Skin(row.Owner(), i % 2 ? Sprites::Slot : Sprites::SlotSelected).raycastTarget = false;
  }
  // The recogniser goes on the view box itself rather than on a new world object, so it shares an
  // object with the scroll rect added next.
  Object& o = FedFlick(ctx, view.Owner());
  auto& scroll = o.AddComponent<engine::UiScrollRect>();
  scroll.content = engine::HandleOf(content);
  scroll.horizontal = false;
  o.AddComponent<FlickScrollView>();
  o.SetActive(true);
}

}  // namespace

// Each entry pairs a builder with a smoke script whose flick speed is distance over time: 200
// pixels in 0.1 s is 2000 px/s.
void RegisterFlickScenes(SampleCatalog& catalog) {
  const Vector2 centre = ScreenOf({0, 0, 0});
  {
    SampleEntry e = MakeEntry("BasicFlick", "A flick draws its stroke for half a second and bursts at its end", BuildBasic);
    e.caption = true;  // the stroke shows only after a flick
    // The wait of 0.7 s outlasts the half second the stroke is shown, so the last check can expect
    // the line to be hidden again.
    e.scripts.push_back({"smoke", SampleScript().Flick(centre, centre + Vector2(200, 0), 0.1f).Wait(0.7f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("FlickDrawn"), 1, "flicks");
                           const auto& calls = c.Probes().ParticleCalls();
                           c.That(!calls.empty() && calls.front() == "Play FlickEffect", "the effect played");
                           auto* line = c.Context().Runtime().FindByName("FlickLine");
                           c.That(line && !line->GetComponent<engine::LineRenderer>()->Enabled(), "the line is hidden again");
                         }});
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("FlickCombat", "Flick to attack: the speed picks a light, normal or heavy attack", BuildCombat);
    // All three flicks take 0.1 s, so the distance alone sets the speed: 200, 120 and 70 pixels
    // give 2000, 1200 and 700 px/s, one for each strength of attack.
    e.scripts.push_back({"smoke",
                         SampleScript().Wait(0.4f).Flick(centre, centre + Vector2(200, 0), 0.1f).Wait(0.4f)
                             .Flick(centre, centre + Vector2(120, 0), 0.1f).Wait(0.4f)
                             .Flick(centre, centre + Vector2(70, 0), 0.1f).Wait(0.4f),
                         [](SampleChecks& c) {
                           const auto attacks = c.Probes().All("Attack");
                           c.Equal(attacks.size(), std::size_t{3}, "attacks");
                           // Guards the indexing below, which would run past the end if fewer
                           // attacks were recorded.
                           if (attacks.size() == 3) {
                             c.Equal(attacks[0].text, std::string("HeavyAttack"), "2000 px/s");
                             c.Equal(attacks[1].text, std::string("NormalAttack"), "1200 px/s");
                             c.Equal(attacks[2].text, std::string("LightAttack"), "700 px/s");
                           }
                         }});
    e.seen = {"Fighter", "Opponent"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("FlickPhysics", "Flick up to throw the crate and spin it", BuildPhysics);
    e.scripts.push_back({"smoke", SampleScript().Flick(centre, centre + Vector2(0, 200), 0.1f).Wait(0.5f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("FlickThrown"), 1, "throws");
                           const auto p = c.Probes().Position("Crate");
                           // Half a unit is 50 pixels at PixelCamera's scale.
                           c.That(p && p->y > 0.5f, "the crate flew up");
                         }});
    e.seen = {"Crate"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("FlickScroll", "Flick the list to give it a scroll velocity", BuildScroll);
    e.scripts.push_back({"smoke", SampleScript().Flick(centre, centre + Vector2(0, 200), 0.1f).WaitFrames(1),
                         [](SampleChecks& c) {
                           const auto* f = c.Probes().Last("ScrollFlick");
                           c.That(f && f->value > 1.0, "the flick gave the list a velocity");
                         }});
    e.seen = {"ScrollView", "Content"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Interaction
