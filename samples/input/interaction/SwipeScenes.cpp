// The swipe scenes: a swipe recogniser fed by a touch router, and the samples that react.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/interaction/InteractionSupport.h"
#include "samples/input/interaction/SwipeSamples.h"

namespace Samples::Interaction {

namespace {

using CoreModules::InputManagerSystem::TouchRouter;
using engine::Object;
using engine::Vector2;

// Recogniser and router sit on the same object, and the router is given the context's input
// manager. The returned reference lets a builder wire its sample directly; BuildCombat ignores it
// and leaves the sample to search.
SwipeInput& FedSwipe(SampleContext& ctx) {
  Object& o = ctx.WorldObject("SwipeInput");
  SwipeInput& swipe = o.AddComponent<SwipeInput>();
  o.AddComponent<TouchRouter>()._inputManager = engine::HandleOf(ctx.InputManager());
  return swipe;
}

void BuildLanes(SampleContext& ctx) {
  PixelCamera(ctx);
  SwipeInput& swipe = FedSwipe(ctx);
  for (int lane = -1; lane <= 1; ++lane) {
    // The strips lie at x -2, 0 and 2, which must agree with the controller's default lane
    // distance of 2. A width of 1.8 leaves gaps of 0.2. The index is shifted by one so that the
    // names run from Lane0 to Lane2, as the catalogue entry lists them.
    Block("Lane" + std::to_string(lane + 1), {2.0f * static_cast<float>(lane), 0.0f, 1.0f}, {1.8f, 7.2f, 0.1f}, Role::Ground);
  }
  Object& o = ctx.WorldObject("Runner", {0.0f, -1.0f, 0.0f});
  Paint(o, Role::Player, "capsule");
  // Kept inactive until the handle is set: the controller subscribes in OnEnable, and with an
  // empty handle it would miss the swipes.
  o.SetActive(false);
  o.AddComponent<SwipeCharacterController>()._swipeInput = engine::HandleOf(swipe);
  o.SetActive(true);
}

void BuildCombat(SampleContext& ctx) {
  FedSwipe(ctx);
  // Found in the scene at start, listened to from the next enabling.
  Ground(ctx, 30.0f, -1.0f);
  Object& o = ctx.WorldObject("Swordsman");
  Paint(o, Role::Player, "capsule");
  Paint(ctx.WorldObject("Opponent", {2.5f, 0.0f, 2.0f}), Role::Target, "capsule");
  o.AddComponent<SwipeCombatSystem>();
  // The operation runs later than this builder, so it holds a handle and checks it instead of
  // keeping a reference to the object.
  auto h = o.GetHandle();
  ctx.AddOperation("Reenable", [h] {
    if (Object* obj = h.Get()) {
      // Off and on again runs OnDisable and OnEnable, and the second one subscribes to the
      // recogniser found at start.
      obj->SetActive(false);
      obj->SetActive(true);
    }
  });
}

void BuildMenu(SampleContext& ctx) {
  SwipeInput& swipe = FedSwipe(ctx);
  // The width of 3240 is three pages of 1080, matching the navigation's default page count and
  // page width.
  engine::UiRect& strip = ctx.Node("Pages", Placement{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {3240, 720}}, nullptr, false);
  for (int i = 0; i < 3; ++i) {
    engine::UiRect& page = ctx.Box("Page" + std::to_string(i), 1080.0f * static_cast<float>(i), 0, 1080, 720, &strip.Transform());
    // Each page its own colour (no texts: the pages off the screen still hold them).
    const char* sprites[] = {Sprites::Button, Sprites::ButtonAlt, Sprites::ButtonWarm};
    // The loop count must not exceed the three sprites in the array.
    Skin(page.Owner(), sprites[i]);
  }
  Object& o = ctx.WorldObject("Menu");
  o.SetActive(false);
  auto& menu = o.AddComponent<SwipeMenuNavigation>();
  menu._swipeInput = engine::HandleOf(swipe);
  menu._contentContainer = engine::HandleOf(strip);
  o.SetActive(true);
}

SampleScript LeftSwipes(int n) {
  const Vector2 c(640, 360);
  SampleScript s;
  // Each swipe runs 300 px, from x 790 to x 490 at y 360, and two frames pass before the next
  // begins. A count of zero gives an empty script.
  for (int i = 0; i < n; ++i) s.Swipe(c + Vector2(150, 0), c - Vector2(150, 0), 0.2f).WaitFrames(2);
  return s;
}

}  // namespace

void RegisterSwipeScenes(SampleCatalog& catalog) {
  const Vector2 c(640, 360);
  {
    SampleEntry e = MakeEntry("SwipeLanes", "Swipe left and right to change lanes", BuildLanes);
    // The first swipe takes lane 0 to -1, the next two stop at the edge, and the up swipe reaches
    // the empty Jump. The final second lets the easing bring x close to -2.
    e.scripts.push_back({"smoke", LeftSwipes(3).Swipe(c, c + Vector2(0, 200), 0.2f).Wait(1.0f),
                         [](SampleChecks& c) {
                           const auto* lane = c.Probes().Last("Lane");
                           c.That(lane && lane->value == -1.0, "lane -1 after three left swipes");
                           c.Equal(c.Probes().Count("Lane"), 1, "from the middle one swipe reaches -1; later ones and the up swipe change nothing");
                           const auto p = c.Probes().Position("Runner");
                           c.That(p && std::abs(p->x + 2.0f) < 0.01f && std::abs(p->y + 1.0f) < 1e-5f, "at x -2");
                         }});
    e.seen = {"Runner", "Lane0", "Lane1", "Lane2"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("SwipeCombat", "Each swipe direction names its slash", BuildCombat);
    // The re-enabling has to come before the swipes, because until then the swordsman knows the
    // recogniser but does not listen to it.
    e.scripts.push_back({"smoke",
                         SampleScript().Call("Reenable").WaitFrames(1).Swipe(c, c + Vector2(200, 0), 0.2f).WaitFrames(2)
                             .Swipe(c, c + Vector2(150, 150), 0.2f).WaitFrames(2),
                         [](SampleChecks& c) {
                           const auto attacks = c.Probes().All("Attack");
                           c.Equal(attacks.size(), std::size_t{2}, "attacks");
                           // Guards the indexing below against a list with fewer entries.
                           if (attacks.size() == 2) {
                             c.Equal(attacks[0].text, std::string("Horizontal Slash Right"), "right");
                             c.Equal(attacks[1].text, std::string("Diagonal Slash (Up-Right)"), "diagonal");
                           }
                         }});
    e.seen = {"Swordsman", "Opponent"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("SwipePages", "Swipe left for the next page, right for the previous", BuildMenu);
    // The pages go 0, 1, 2, and the third swipe is refused at the last one, so the target stays at
    // -2160.
    e.scripts.push_back({"smoke", LeftSwipes(3).Wait(1.0f),
                         [](SampleChecks& c) {
                           const auto* page = c.Probes().Last("Page");
                           c.That(page && page->value == 2.0, "on the last page");
                           auto* strip = c.Context().Runtime().FindByName("Pages");
                           // The easing closes in on the target by a fraction per frame and may
                           // not land on it exactly, hence the tolerance of one pixel.
                           c.That(strip && std::abs(strip->GetComponent<engine::UiRect>()->anchoredPosition().x + 2160.0f) < 1.0f,
                                  "the strip slid to -2160");
                         }});
    e.seen = {"Pages"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Interaction
