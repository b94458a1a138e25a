// The touch-filter scenes. The board and split-screen samples read the filter's last list, so
// each of those scenes holds a feed that asks for the filtered fingers first in every frame.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/FilterSamples.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

using Navigation::TouchFilter;

// Sits on the filter's own object and calls it for its side effect: the returned fingers are
// dropped, but the list that the samples narrow down is fresh.
class FilterFeed : public engine::Component {
 public:
  // The negative order puts the feed ahead of the samples, which would otherwise narrow down the
  // previous frame's list.
  int ExecutionOrder() const override { return -10; }

 protected:
  void OnUpdate() override {
    if (auto* f = GetComponent<TouchFilter>()) (void)f->GetFilteredFingers();
  }
};

// The feed is for samples that call FilterFingers alone. The UI sample asks for the filtered
// fingers itself and goes without it.
TouchFilter& FilterObject(Samples::SampleContext& ctx, bool feed) {
  engine::Object& o = ctx.WorldObject("TouchFilter");
  auto& filter = o.AddComponent<TouchFilter>();
  if (feed) o.AddComponent<FilterFeed>();
  return filter;
}

void BuildRestricted(Samples::SampleContext& ctx) {
  FilterObject(ctx, true)._ignoreUI = false;  // the board itself is UI
  // Covers x 340 to 940 and is centred on (640, 360), the point where the smoke script first
  // holds.
  engine::UiRect& board = ctx.Box("GameBoard", 340, 160, 600, 400, nullptr, false);
  // The board: only fingers on it are kept.
  Samples::Skin(board.Owner(), Samples::Sprites::Frame, Samples::RoleColor(Samples::Role::Selectable)).raycastTarget = false;
  auto& sample = ctx.WorldObject("RestrictedArea").AddComponent<RestrictedAreaInteraction>();
  // The filter handle is left empty in these scenes, and the sample's start step finds the filter.
  // The board and canvas have no such fallback and must be set here.
  sample._gameBoardRect = engine::HandleOf(board);
  sample._canvas = engine::HandleOf(ctx.Canvas());
}

void BuildSplit(Samples::SampleContext& ctx) {
  FilterObject(ctx, true);
  ctx.WorldObject("SplitScreen").AddComponent<SplitScreenControl>();
}

void BuildUiFilter(Samples::SampleContext& ctx) {
  FilterObject(ctx, false);
  // Ten up, ten back and pitched down by 45 degrees, the camera looks straight at the origin, so a
  // press at the screen centre meets the ground at (0, 0, 0).
  ctx.Camera().Transform().SetPositionAndRotation({0, 10, -10}, engine::Quaternion::Euler(45, 0, 0));
  // The collider is 1 thick and centred at y -0.5, which puts its top face exactly at y 0.
  engine::Object& ground = ctx.WorldObject("Ground", {0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
  Samples::Ground(ctx, 100.0f);
  // Starts away from the origin, so that the press at the centre visibly moves it.
  engine::Object& player = ctx.WorldObject("Player", {5, 1, 5});
  Samples::Paint(player, Samples::Role::Player, "capsule");
  // A UI button: presses on it never reach the ground.
  engine::UiRect& button = ctx.Box("Button", 0, 0, 200, 100);
  Samples::Skin(button.Owner(), Samples::Sprites::Button);
  ctx.Label("ButtonLabel", 0, 0, 200, 100, "UI", &button.Transform()).alignment = engine::TextAlignment::Center;
  // No click effect is assigned, so a press in this scene just moves the player.
  auto& sample = ctx.WorldObject("UIFilter").AddComponent<UIFilterExample>();
  sample._player = player.GetHandle();
}

}  // namespace

void RegisterFilterScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry restricted = MakeEntry("FilterRestrictedArea", "Fingers kept only on a game board", BuildRestricted);
  // The first hold is on the board and the second at x 100, left of its edge at 340. The count
  // must have dropped back to zero by the end.
  restricted.scripts.push_back({"smoke", Samples::SampleScript().Hold({640, 360}, 0.3f, 0).Hold({100, 360}, 0.3f, 0),
                                [](Samples::SampleChecks& c) {
                                  const auto* s = c.Context().Runtime().FindFirst<RestrictedAreaInteraction>();
                                  c.That(s && s->FingersOnBoard() == 0, "off the board at the end");
                                }});
  restricted.seen = {"GameBoard"};
  catalog.Add(std::move(restricted));

  Samples::SampleEntry split = MakeEntry("FilterSplitScreen", "Movement and action zones split at the middle", BuildSplit);
  // x 900 lies in the action half of a 1280-wide screen. The check itself asks no more than that
  // the sample exists.
  split.scripts.push_back({"smoke", Samples::SampleScript().Hold({900, 360}, 0.3f, 0),
                           [](Samples::SampleChecks& c) {
                             const auto* s = c.Context().Runtime().FindFirst<SplitScreenControl>();
                             c.That(s != nullptr, "sample");
                           }});
  catalog.Add(std::move(split));

  Samples::SampleEntry ui = MakeEntry("FilterIgnoreUI", "Presses off the UI move the player on the ground", BuildUiFilter);
  // The first tap hits the button and should change nothing; the second, at the centre, should
  // bring the player from x 5 to x 0.
  ui.scripts.push_back({"smoke", Samples::SampleScript().Tap({100, 50}).Wait(0.2f).Tap({640, 360}).Wait(0.2f),
                        [](Samples::SampleChecks& c) {
                          const engine::Vector3 p = c.Probes().Position("Player").value_or(engine::Vector3());
                          c.Near(p.x, 0.0f, 0.1f, "player x at the centre point");
                          // The tolerance is zero because HandlePress passes the player's own y
                          // through unchanged.
                          c.Near(p.y, 1.0f, 0.0f, "player keeps its height");
                        }});
  ui.seen = {"Player", "Button"};
  catalog.Add(std::move(ui));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
