// The spawn-drag game scenes: a card arena, a city builder and a tower bar drawing from a pool.
#include <string>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/selection/SceneSupport.h"
#include "samples/input/selection/SpawnDragGames.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Units, buildings and towers of the scenes: each notes its start-up.
class SampleUnit : public engine::Component, public IUnit {
 public:
  // The card's cost goes in as the note's value and its name as the text; the smoke check counts
  // these notes to learn how many units landed.
  void Initialize(const CardDataExample& card) override { Samples::Note("UnitDeployed", card.ElixirCost, card.CardName); }
};

class SampleBuilding : public engine::Component, public IBuildingComponent {
 public:
  // Stays 0 unless a scene sets it on the template, as BuildCity does for the house but not for
  // the factory.
  int _providesPopulation = 0;
  int ProvidesPopulation() const override { return _providesPopulation; }
  void Initialize(const BuildingButtonData& data) override { Samples::Note("BuildingPlaced", data.Cost, data.BuildingName); }
};

class SampleTower : public engine::Component, public ITower {
 public:
  // A tower is given no data about its purchase, so the note carries 0 and the object's own name.
  void Initialize() override { Samples::Note("TowerBuilt", 0, Owner().Name()); }
};

// A camera above the ground plane looking straight down: the screen's lower half is z < 0.
void TopDownCamera(Samples::SampleContext& ctx) {
  // The quarter turn about x points the camera at the ground and puts +z at the top of the screen.
  // The scenes rely on this when they lay the player's area at negative z, near the buttons.
  ctx.Camera().Transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

// A card of the build bar: an atlas button with what it makes and what it costs.
SpawnDragButton& MakeButton(Samples::SampleContext& ctx, const std::string& name, float x, float y,
                            SpawnDragButton::SpawnMode mode, engine::Handle<Object> prefab, const std::string& caption) {
  // The name is also the button's id and the stem of the label and clip names: "KnightCard" yields
  // "KnightCardLabel" and "KnightCardDrag". Use a different name for each button in a scene.
  engine::UiRect& r = ctx.Box(name, x, y, 120, 120, nullptr, false);
  Object& o = r.Owner();
  auto& image = Samples::Skin(o, Samples::Sprites::Button);
  // The label is a child of the button: 6 + 108 leaves 6 of the 120 free on the right, the same
  // margin as on the left.
  engine::UiText& label = ctx.Label(name + "Label", 6, 30, 108, 60, caption, &r.Transform());
  label.fontSize = 22.0f;
  label.alignment = engine::TextAlignment::Center;
  // The object is off while the component is added and filled, so the button first becomes active
  // with its id, mode, prefab and icon already set.
  o.SetActive(false);
  auto& b = o.AddComponent<SpawnDragButton>();
  b._buttonId = name;
  b._spawnMode = mode;
  b._spawnPrefab = prefab;
  b._buttonIcon = engine::HandleOf(image);
  b._dragBeganSound = Samples::SilentClip(name + "Drag");
  o.SetActive(true);
  return b;
}

// A template standing on the ground plane it is spawned on: a body `size` tall in the role's colour.
template <class C>
engine::Handle<Object> MakeTemplate(const std::string& name, const Vector3& size = {0.8f, 0.8f, 0.8f},
                                    Samples::Role role = Samples::Role::Player, std::string_view mesh = "box") {
  Object& t = Object::CreateTemplate(name);
  // C is the component that answers the game's interface. It sits on the root, while the visible
  // mesh is a child, so the body can be scaled without touching the root.
  t.AddComponent<C>();
  // Raising the body by half its height puts its foot at the template's origin: a giant 1.8 tall
  // has its centre at 0.9 and stands on the point where it is spawned.
  Object& body = Samples::Block(name + "Body", {0.0f, size.y * 0.5f, 0.0f}, size, role, &t.Transform());
  // The box keeps the scale that Block gave it; other meshes need a new one. For a knight 1.0 tall
  // the y scale is 0.5, and a mesh 2 units high then measures 1.0 again.
  if (mesh != "box") {
    // The built-in round meshes run −1..1 on y: half the height is their scale.
    body.Transform().SetLocalScale({size.x, size.y * 0.5f, size.z});
    Samples::Paint(body, role, engine::Mesh::Find(mesh));
  }
  return t.GetHandle();
}

// A flat marker lying on the ground (a visual the games show while something is dragged).
Object& GroundMarker(const std::string& name, const Vector3& centre, float width, float depth, Samples::Role role) {
  // Only x and z of the centre are used. With a thickness of 0.02 around y = 0.02 the marker fills
  // 0.01 to 0.03, just clear of the plane at 0, so the two surfaces don't coincide.
  return Samples::Block(name, {centre.x, 0.02f, centre.z}, {width, 0.02f, depth}, role);
}

void BuildCards(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Samples::Ground(ctx);
  auto knight = std::make_shared<CardDataExample>();
  knight->CardName = "Knight";
  // The button caption below repeats this number as plain text, so change both together.
  knight->ElixirCost = 3;
  knight->UnitPrefab = MakeTemplate<SampleUnit>("KnightUnit", {0.6f, 1.0f, 0.6f}, Samples::Role::Player, "capsule");
  auto giant = std::make_shared<CardDataExample>();
  giant->CardName = "Giant";
  // Dearer than the 5 elixir the game starts with, so this card can't be paid for at once: it
  // takes 2 more points, about 5.6 s at the default refill time.
  giant->ElixirCost = 7;
  giant->UnitPrefab = MakeTemplate<SampleUnit>("GiantUnit", {1.1f, 1.8f, 1.1f}, Samples::Role::Player, "capsule");
  // The button covers x 100 to 220 and y 40 to 160, so the script's press at (160, 100) hits its
  // centre. The empty prefab is deliberate here, as the card supplies the unit.
  auto& b1 = MakeButton(ctx, "KnightCard", 100, 40, SpawnDragButton::SpawnMode::Instantiate, {}, "Knight\n3");
  auto& b2 = MakeButton(ctx, "GiantCard", 260, 40, SpawnDragButton::SpawnMode::Instantiate, {}, "Giant\n7");
  // The arena: the enemy's far half beyond the river, and the near half cards may land on.
  GroundMarker("River", {0.0f, 0.0f, 0.0f}, 24.0f, 0.3f, Samples::Role::Player);
  // The new scale replaces the flat one from GroundMarker, turning the marker into a block 1.5
  // high.
  GroundMarker("EnemyTower", {0.0f, 0.0f, 4.0f}, 1.2f, 1.2f, Samples::Role::Target).Transform().SetLocalScale({1.2f, 1.5f, 1.2f});
  // A depth of 6 around z = −3 covers z −6 to 0, so the zone ends at the river's centre line.
  Object& zone = GroundMarker("DeploymentZone", {0.0f, 0.0f, -3.0f}, 20.0f, 6.0f, Samples::Role::Highlight);
  zone.SetActive(false);
  Object& indicator = ctx.WorldObject("DeploymentIndicator");
  // Lies flat on the ground, under the drag point.
  indicator.Transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  auto& tint = indicator.AddComponent<engine::SpriteRenderer>();
  tint.sprite = Samples::AtlasSprite(Samples::Sprites::Ring, 60.0f);
  indicator.SetActive(false);
  auto& text = ctx.Label("ElixirText", 1000, 40, 200, 50);
  Object& host = Object::Create("CardDeployment");
  // Activating the host last matters: the game would otherwise come alive with no slots, visuals
  // or text to work with.
  host.SetActive(false);
  auto& c = host.AddComponent<CardDeploymentExample>();
  // The order fixes the slot indices: the knight is 0 and the giant 1.
  c._cardSlots = {{engine::HandleOf(b1), knight}, {engine::HandleOf(b2), giant}};
  c._deploymentZoneVisual = zone.GetHandle();
  c._deploymentIndicator = indicator.GetHandle();
  c._indicatorRenderer = engine::HandleOf(tint);
  // The slider handle keeps its empty default in this scene; the label is the only elixir readout.
  c._elixirText = engine::HandleOf(text);
  host.SetActive(true);
  auto h = engine::HandleOf(c);
  auto t = engine::HandleOf(text);
  // The operation outlives this function, so it captures handles by value and tests both before
  // use, instead of holding references to objects that may be gone. The script calls it by this
  // exact name.
  ctx.AddOperation("NoteElixir", [h, t] {
    // Noting the number together with the shown text lets one check catch a display that lags
    // behind the state.
    if (h && t) Samples::Note("Elixir", h->CurrentElixir(), t->text);
  });
}

void BuildCity(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Samples::Ground(ctx);
  const engine::Handle<Object> house = MakeTemplate<SampleBuilding>("HouseBuilding", {1.2f, 1.0f, 1.6f}, Samples::Role::Wall);
  // Set on the template before anything is spawned, so the buildings made from it start with the
  // figure.
  house->GetComponent<SampleBuilding>()->_providesPopulation = 5;
  const engine::Handle<Object> factory = MakeTemplate<SampleBuilding>("FactoryBuilding", {2.0f, 1.4f, 1.4f}, Samples::Role::Accent);
  // Unlike the cards, a building's template is given to the button itself.
  auto& hb = MakeButton(ctx, "HouseButton", 100, 40, SpawnDragButton::SpawnMode::Instantiate, house, "House\n$1,000");
  auto& fb = MakeButton(ctx, "FactoryButton", 260, 40, SpawnDragButton::SpawnMode::Instantiate, factory, "Factory\n$3,000");
  // The building grid: lines a unit apart over the build area.
  Object& grid = ctx.WorldObject("GridVisual");
  // Thirteen lines each way, from −6 to 6; a length of 12 makes them end exactly on the outer
  // lines.
  for (int i = -6; i <= 6; ++i) {
    const float at = static_cast<float>(i);
    // Adding 6 keeps the numbers in the names from 0 to 12, without minus signs. Both markers hang
    // under the grid, so a single SetActive shows or hides all 26.
    GroundMarker("GridX" + std::to_string(i + 6), {at, 0.0f, 0.0f}, 0.04f, 12.0f, Samples::Role::Highlight).Transform().SetParent(&grid.Transform(), true);
    GroundMarker("GridZ" + std::to_string(i + 6), {0.0f, 0.0f, at}, 12.0f, 0.04f, Samples::Role::Highlight).Transform().SetParent(&grid.Transform(), true);
  }
  grid.SetActive(false);
  auto& money = ctx.Label("MoneyText", 900, 40, 200, 50);
  auto& population = ctx.Label("PopulationText", 900, 100, 200, 50);
  Object& host = Object::Create("CityBuilder");
  host.SetActive(false);
  auto& c = host.AddComponent<CityBuilderExample>();
  // The factory needs 5 population and one house provides exactly 5, so placing a house unlocks
  // it. The order matters too: the smoke check reads the factory as entry 1.
  c._buildingButtons = {{engine::HandleOf(hb), "House", 1000, 0, 5}, {engine::HandleOf(fb), "Factory", 3000, 5, 0}};
  c._gridVisual = grid.GetHandle();
  c._moneyText = engine::HandleOf(money);
  c._populationText = engine::HandleOf(population);
  host.SetActive(true);
}

void BuildTowers(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Samples::Ground(ctx);
  // The enemies' road across the field.
  GroundMarker("Road", {0.0f, 0.0f, 2.5f}, 24.0f, 1.5f, Samples::Role::Wall);
  Object& poolHost = Object::Create("TowerPool");
  // The pool keeps its default settings, so its host can be active from the start, unlike the
  // hosts that must be filled first.
  auto& pool = poolHost.AddComponent<ObjectPoolExample>();
  // All three towers share this size; for the cylinder mesh, a height of 1.6 becomes a y scale of
  // 0.8.
  const Vector3 tower{0.8f, 1.6f, 0.8f};
  auto archer = MakeTemplate<SampleTower>("ArcherTower", tower, Samples::Role::Player, "cylinder");
  // The only button in pool mode. The other two instantiate their templates and need no pool.
  auto& ab = MakeButton(ctx, "ArcherButton", 100, 40, SpawnDragButton::SpawnMode::FromPool, archer, "Archer\n100");
  // The pool is attached after MakeButton has already activated the button. It goes in as a handle
  // behind the adapter, so the button doesn't own the component.
  ab.SetObjectPool(ObjectPoolExample::AsObjectPool(engine::HandleOf(pool)));
  auto& cb = MakeButton(ctx, "CannonButton", 260, 40, SpawnDragButton::SpawnMode::Instantiate,
                        MakeTemplate<SampleTower>("CannonTower", tower, Samples::Role::Wall, "cylinder"), "Cannon\n150");
  auto& mb = MakeButton(ctx, "MageButton", 420, 40, SpawnDragButton::SpawnMode::Instantiate,
                        MakeTemplate<SampleTower>("MageTower", tower, Samples::Role::Accent, "cylinder"), "Mage\n200");
  // The area covers z −4 to 1 and the road z 1.75 to 3.25, which leaves a strip of 0.75 between
  // them.
  Object& highlight = GroundMarker("BuildableArea", {0.0f, 0.0f, -1.5f}, 16.0f, 5.0f, Samples::Role::Highlight);
  highlight.SetActive(false);
  auto& gold = ctx.Label("GoldText", 900, 40, 200, 50);
  Object& host = Object::Create("TowerDefense");
  host.SetActive(false);
  auto& c = host.AddComponent<TowerDefenseExample>();
  // The prices aren't set here, so the component's defaults of 100, 150 and 200 apply and must
  // match the captions above.
  c._archerTowerButton = engine::HandleOf(ab);
  c._cannonTowerButton = engine::HandleOf(cb);
  c._mageTowerButton = engine::HandleOf(mb);
  c._goldText = engine::HandleOf(gold);
  c._buildableAreaHighlight = highlight.GetHandle();
  host.SetActive(true);
}

}  // namespace

// Adds three entries to the catalog, each pairing a build function with a scripted run and its
// checks. The checks find things by note and object name, so renaming one in a builder means
// changing it here as well.
void RegisterSpawnDragScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "CardDeployment", "Drag cards onto the arena's near half while elixir lasts", BuildCards);
    Samples::SampleScript s;
    // The first drop, at y 250, lands on the near half and costs 3; the second, at y 600, is on
    // the far half and must cost nothing. The final wait is long enough for one refill but ends
    // before a second at 5.6 s.
    s.WaitFrames(2).Drag({160, 100}, {640, 250}, 0.4f).Wait(0.1f).Drag({160, 100}, {640, 600}, 0.4f).Wait(3.0f).Call("NoteElixir");
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("UnitDeployed"), 1, "units (the far half refuses)");
                           const auto* elixir = c.Probes().Last("Elixir");
                           // The pointer is tested first, as there may be no such note. Comparing
                           // with 3.0 exactly works because small whole numbers have exact
                           // floating-point values.
                           c.That(elixir && elixir->value == 3.0 && elixir->text == "3/10", "elixir after one knight and a refill");
                         }});
    e.seen = {"KnightCard", "GiantCard", "EnemyTower", "River"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "CityBuilder", "Drag buildings out, turning them with R; population unlocks the factory", BuildCity);
    Samples::SampleScript s;
    // The last argument, false, keeps the pointer down after the drag, so both R presses arrive
    // while the house is still being placed; Up then drops it.
    s.WaitFrames(2).Drag({160, 100}, {640, 300}, 0.3f, 0, false).Key(engine::Key::R).Key(engine::Key::R).Up(0).Wait(0.1f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("BuildingPlaced"), 1, "buildings");
                           // 10000 − 1000 = 9000, shown with a thousands separator.
                           c.Equal(c.Probes().Text("MoneyText").value_or(""), std::string("$9,000"), "money");
                           c.Equal(c.Probes().Text("PopulationText").value_or(""), std::string("Pop: 5"), "population");
                           auto* city = c.Context().Runtime().FindFirst<CityBuilderExample>();
                           // After one house the city has 5 population and 9000 money, enough for
                           // the factory's 5 and 3000.
                           c.That(city && city->_buildingButtons[1].SpawnButton->Interactable(), "the factory is usable");
                         }});
    // The last name is that of the template's body, built in MakeTemplate as the template name
    // plus "Body".
    e.seen = {"HouseButton", "FactoryButton", "HouseBuildingBody"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "TowerDefense", "Buy towers with gold; the archer tower comes from a pool", BuildTowers);
    Samples::SampleScript s;
    s.WaitFrames(2).Drag({160, 100}, {640, 400}, 0.3f).Wait(0.1f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("TowerBuilt"), 1, "towers");
                           // Only the archer button is dragged: 500 − 100 = 400.
                           c.Equal(c.Probes().Text("GoldText").value_or(""), std::string("Gold: 400"), "gold");
                         }});
    e.seen = {"ArcherButton", "CannonButton", "MageButton", "Road", "ArcherTowerBody"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
