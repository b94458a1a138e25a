// The selectable scenes: boxes with finger selectables, hit by the main camera's ray through
// each finger (the scene's feeder), at 100 pixels a unit.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiButton.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/interaction/InteractionSupport.h"
#include "samples/input/interaction/SelectableSamples.h"

namespace Samples::Interaction {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The centre of the card hand's Play button on the canvas.
const Vector2 kPlay(640, 640);

// Each scene needs one feeder, as it is what turns touches into selections. It is given the
// context's manager directly, so its own search at start is not used.
void Feeder(SampleContext& ctx) {
  ctx.WorldObject("SelectionFeeder").AddComponent<SelectableTouchFeeder>()._inputManager = engine::HandleOf(ctx.InputManager());
}

// An inactive box with a collider, a renderer and a selectable; the caller adds its sample.
Object& SelectableBox(SampleContext& ctx, const std::string& name, Vector3 at) {
  Object& o = ctx.WorldObject(name, at);
  // Switched off before the components go on, so the caller can add its sample and fill in the
  // references before activating the box.
  o.SetActive(false);
  o.AddComponent<engine::BoxCollider>();
  // Its own lit material, which the samples recolour as it is picked.
  Paint(o, Role::Selectable, "box");
  o.Transform().SetRotation(engine::Quaternion::Euler(-20.0f, 30.0f, 0.0f));
  // Placed on the same object as the collider, because the feeder looks for the selectable on the
  // object its ray hits. The samples also find it there when none is set.
  o.AddComponent<FingerSelectable>();
  return o;
}

void BuildBasic(SampleContext& ctx) {
  PixelCamera(ctx);
  Feeder(ctx);
  Object& o = SelectableBox(ctx, "Orb", {});
  Object& indicator = ctx.WorldObject("Indicator", {0.0f, 1.0f, 0.0f});
  indicator.Transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  Paint(indicator, Role::Accent, "sphere");
  auto& sample = o.AddComponent<BasicSelectableExample>();
  sample._selectionIndicator = indicator.GetHandle();
  sample._selectedMaterial = RoleMaterial(Role::Selected);
  sample._normalMaterial = RoleMaterial(Role::Selectable);
  // Activated last, because the sample's start already uses the indicator and the normal material
  // set above.
  o.SetActive(true);
}

void BuildBuildings(SampleContext& ctx) {
  PixelCamera(ctx);
  Feeder(ctx);
  const char* names[] = {"TowerA", "TowerB"};
  for (int i = 0; i < 2; ++i) {
    const std::string n = names[i];
    // The towers stand at x -3 and 3, the points the script taps.
    Object& o = SelectableBox(ctx, n, {i == 0 ? -3.0f : 3.0f, 0.0f, 0.0f});
    // The tower's reach: a flat disc behind it, facing the camera.
    Object& range = ctx.WorldObject(n + "Range", o.Transform().position() + Vector3(0.0f, 0.0f, 1.0f));
    range.Transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    range.Transform().SetLocalScale({3.0f, 0.01f, 3.0f});
    Paint(range, Role::Accent, "cylinder");
    engine::UiRect& panel = ctx.Box(n + "Panel", i == 0 ? 150.0f : 890.0f, 120, 240, 120);
    Skin(panel.Owner(), Sprites::Panel);
    // Left empty here; the sample writes the name and level each time it shows the panel.
    engine::UiText& nameText = ctx.Label(n + "Name", 10, 70, 220, 40, "", &panel.Transform());
    engine::UiText& levelText = ctx.Label(n + "Level", 10, 30, 220, 40, "", &panel.Transform());
    // A child of the panel, so it is shown and hidden along with it.
    engine::UiRect& upgrade = ctx.Box(n + "Upgrade", 10, 0, 100, 30, &panel.Transform());
    Skin(upgrade.Owner(), Sprites::ButtonAlt);
    auto& outline = panel.Owner().AddComponent<engine::UiOutline>();
    auto& sample = o.AddComponent<BuildingSelectable>();
    // Shown in the panel and used in the notes. It differs from the object name, which the
    // operation and the text lookups use.
    sample._buildingName = i == 0 ? "Archer Tower" : "Cannon Tower";
    sample._rangeIndicator = range.GetHandle();
    sample._infoPanel = panel.Owner().GetHandle();
    sample._outline = engine::HandleOf(outline);
    sample._nameText = engine::HandleOf(nameText);
    sample._levelText = engine::HandleOf(levelText);
    sample._upgradeButton = engine::HandleOf(upgrade.Owner().AddComponent<engine::UiButton>());
    o.SetActive(true);
    // The operation keeps a handle instead of a reference, so calling it after the tower has been
    // destroyed does nothing.
    auto h = engine::HandleOf(sample);
    ctx.AddOperation("Upgrade" + n, [h] {
      if (BuildingSelectable* b = h.Get()) b->UpgradeBuilding();
    });
  }
}

// The cards stand at x -2, 0 and 2, all at y -2, so Card1 is the middle one. The Play button spans
// x 580 to 700 and y 618 to 662, which centres it on kPlay, the point the script taps.
void BuildCards(SampleContext& ctx) {
  PixelCamera(ctx);
  Feeder(ctx);
  for (int i = 0; i < 3; ++i) {
    Object& o = SelectableBox(ctx, "Card" + std::to_string(i), {-2.0f + 2.0f * static_cast<float>(i), -2.0f, 0.0f});
    o.AddComponent<CardSelectable>();
    o.SetActive(true);
  }
  // Playing lowers every raised card: the hand's Play button, which a player clicks.
  engine::UiRect& play = ctx.Box("PlayButton", kPlay.x - 60, kPlay.y - 22, 120, 44);
  Skin(play.Owner(), Sprites::ButtonAlt);
  ctx.Label("PlayLabel", 0, 0, 120, 44, "Play", &play.Transform()).alignment = engine::TextAlignment::Center;
  // Captures nothing: the static call looks up the cards at each click, so no card reference can
  // go stale.
  play.Owner().AddComponent<engine::UiButton>().OnClick() += [] { CardSelectable::PlaySelectedCards(); };
}

void BuildUnits(SampleContext& ctx) {
  PixelCamera(ctx);
  Feeder(ctx);
  for (int i = 0; i < 3; ++i) {
    const std::string n = "Unit" + std::to_string(i);
    Object& o = SelectableBox(ctx, n, {-3.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
    // The selection ring: a flat disc behind the unit, facing the camera.
    Object& ring = ctx.WorldObject(n + "Ring", o.Transform().position() + Vector3(0.0f, 0.0f, 1.0f));
    ring.Transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    ring.Transform().SetLocalScale({1.8f, 0.01f, 1.8f});
    Paint(ring, Role::Selected, "cylinder");
    // The sample's start hides this ring and sets its colour to _selectionColor, replacing the
    // paint given above.
    o.AddComponent<RTSUnitSelectable>()._selectionRing = ring.GetHandle();
    o.SetActive(true);
  }
  ctx.AddOperation("DeselectAll", [] { RTSUnitSelectable::DeselectAllUnits(); });
}

}  // namespace

// Each block pairs a build function with a script and checks that run against it. The operation
// names, object names and tapped points must match what the build function creates, so change them
// together.
void RegisterSelectableScenes(SampleCatalog& catalog) {
  {
    SampleEntry e = MakeEntry("BasicSelectable", "Touch the orb: it is selected while the finger stays", BuildBasic);
    const Vector2 orb = ScreenOf({0, 0, 0});
    e.scripts.push_back({"smoke", SampleScript().Down(0, orb).WaitFrames(3).Up(0).WaitFrames(3),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("Selected"), 1, "selections");
                           // The first note comes from the sample's start, before any touch, and
                           // the second from the lift.
                           c.Equal(c.Probes().Count("Unselected"), 2, "unselected at start and at the lift");
                           // Deselecting deactivates the indicator and does not destroy it; the
                           // check takes a null lookup by name to mean that it is hidden.
                           c.That(c.Context().Runtime().FindByName("Indicator") == nullptr, "the indicator is hidden");
                         }});
    e.seen = {"Orb"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("BuildingSelectable", "Tap a tower for its range and panel; the upgrade raises its level", BuildBuildings);
    // The first lift leaves TowerA selected, so the second tap also exercises the clearing of
    // other selections. The upgrade then takes TowerB from level 1 to 2 while its panel is open.
    e.scripts.push_back({"smoke",
                         SampleScript().Tap(ScreenOf({-3, 0, 0})).WaitFrames(2).Tap(ScreenOf({3, 0, 0})).WaitFrames(2)
                             .Call("UpgradeTowerB").WaitFrames(1),
                         [](SampleChecks& c) {
                           // The event that a building raises again while claiming the selection
                           // returns before its note, so two taps give two notes and not four.
                           c.Equal(c.Probes().Count("BuildingSelected"), 2, "one selection per tap");
                           c.Equal(c.Probes().Text("TowerBLevel").value_or(""), std::string("Level 2"), "upgraded level");
                           c.Equal(c.Probes().Text("TowerBName").value_or(""), std::string("Cannon Tower"), "panel name");
                         }});
    e.seen = {"TowerA", "TowerB"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("CardSelectable", "Up to three fingers raise a card; playing lowers it again", BuildCards);
    const Vector2 card = ScreenOf({0, -2, 0});
    SampleScript s;
    // Ten pixels are 0.1 unit at this scale, so the fingers stay close to the centre of the same
    // card. They go down one frame apart, with the first three filling the limit of
    // _maxComboCards.
    s.Down(0, card).WaitFrames(1).Down(1, card + Vector2(10, 0)).WaitFrames(1).Down(2, card + Vector2(-10, 0)).WaitFrames(1);
    // The fourth finger is over the limit. Lifting all four does not lower the card, since
    // auto-deselect is off; the half second lets it rise before Play is tapped.
    s.Down(3, card + Vector2(0, 10)).WaitFrames(1).Up(0).Up(1).Up(2).Up(3).Wait(0.5f);
    e.scripts.push_back({"smoke", s.Then(SampleScript().Tap(kPlay).Wait(0.6f)),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("CardSelected"), 3, "three fingers select, the fourth does not");
                           c.Equal(c.Probes().Count("CardDeselected"), 3, "playing releases every finger");
                           const auto p = c.Probes().Position("Card1");
                           // The tolerance sits just above the 0.01 at which the card stops
                           // moving. From 0.5 up, at 60 frames a second, the gap falls below 0.01
                           // after 22 frames, about 0.37 s, well within the 0.6 s wait.
                           c.That(p && std::abs(p->y + 2.0f) <= 0.011f, "back at rest");
                         }});
    e.seen = {"Card0", "Card1", "Card2", "PlayButton"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("RTSUnitSelectable", "Tap units to list them; deselect all empties the list", BuildUnits);
    // Each tap uses its own finger id, and the units stay selected after the lifts, so the list
    // grows to three before the operation clears it.
    e.scripts.push_back({"smoke",
                         SampleScript().Tap(ScreenOf({-3, 0, 0}), 0).Tap(ScreenOf({0, 0, 0}), 1).Tap(ScreenOf({3, 0, 0}), 2)
                             .WaitFrames(1).Call("DeselectAll").WaitFrames(1),
                         [](SampleChecks& c) {
                           // The note's value is the list size after adding the unit. A missing
                           // note counts as 0, so the check fails instead of reading through null.
                           c.Equal(c.Probes().Last("UnitSelected") ? c.Probes().Last("UnitSelected")->value : 0.0, 3.0,
                                   "three units listed");
                           // Three notes show that the loop reached each unit even though the
                           // shared list shrank while it ran.
                           c.Equal(c.Probes().Count("UnitDeselected"), 3, "every listed unit visited");
                           // The list is static and outlives the scene, so entries left here would
                           // carry over into a later run.
                           c.Equal(RTSUnitSelectable::GetSelectedUnits().size(), std::size_t{0}, "the list is empty");
                         }});
    e.seen = {"Unit0", "Unit1", "Unit2"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Interaction
