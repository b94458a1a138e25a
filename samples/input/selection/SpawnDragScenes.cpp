// The spawn-drag game scenes: a card arena, a city builder and a tower bar drawing from a pool.
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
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
  void Initialize(const CardDataExample& card) override { Samples::Note("UnitDeployed", card.ElixirCost, card.CardName); }
};

class SampleBuilding : public engine::Component, public IBuildingComponent {
 public:
  int _providesPopulation = 0;
  int ProvidesPopulation() const override { return _providesPopulation; }
  void Initialize(const BuildingButtonData& data) override { Samples::Note("BuildingPlaced", data.Cost, data.BuildingName); }
};

class SampleTower : public engine::Component, public ITower {
 public:
  void Initialize() override { Samples::Note("TowerBuilt", 0, Owner().Name()); }
};

// A camera above the ground plane looking straight down: the screen's lower half is z < 0.
void TopDownCamera(Samples::SampleContext& ctx) {
  ctx.Camera().Transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

SpawnDragButton& MakeButton(Samples::SampleContext& ctx, const std::string& name, float x, float y,
                            SpawnDragButton::SpawnMode mode, engine::Handle<Object> prefab) {
  engine::UiRect& r = ctx.Box(name, x, y, 120, 120, nullptr, false);
  Object& o = r.Owner();
  auto& image = o.AddComponent<engine::UiImage>();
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

template <class C>
engine::Handle<Object> MakeTemplate(const std::string& name) {
  Object& t = Object::CreateTemplate(name);
  t.AddComponent<C>();
  return t.GetHandle();
}

void BuildCards(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  auto knight = std::make_shared<CardDataExample>();
  knight->CardName = "Knight";
  knight->ElixirCost = 3;
  knight->UnitPrefab = MakeTemplate<SampleUnit>("KnightUnit");
  auto giant = std::make_shared<CardDataExample>();
  giant->CardName = "Giant";
  giant->ElixirCost = 7;
  giant->UnitPrefab = MakeTemplate<SampleUnit>("GiantUnit");
  auto& b1 = MakeButton(ctx, "KnightCard", 100, 40, SpawnDragButton::SpawnMode::Instantiate, {});
  auto& b2 = MakeButton(ctx, "GiantCard", 260, 40, SpawnDragButton::SpawnMode::Instantiate, {});
  Object& zone = ctx.WorldObject("DeploymentZone");
  zone.SetActive(false);
  Object& indicator = ctx.WorldObject("DeploymentIndicator");
  auto& tint = indicator.AddComponent<engine::SpriteRenderer>();
  indicator.SetActive(false);
  auto& text = ctx.Label("ElixirText", 1000, 40, 200, 50);
  Object& host = Object::Create("CardDeployment");
  host.SetActive(false);
  auto& c = host.AddComponent<CardDeploymentExample>();
  c._cardSlots = {{engine::HandleOf(b1), knight}, {engine::HandleOf(b2), giant}};
  c._deploymentZoneVisual = zone.GetHandle();
  c._deploymentIndicator = indicator.GetHandle();
  c._indicatorRenderer = engine::HandleOf(tint);
  c._elixirText = engine::HandleOf(text);
  host.SetActive(true);
  auto h = engine::HandleOf(c);
  auto t = engine::HandleOf(text);
  ctx.AddOperation("NoteElixir", [h, t] {
    if (h && t) Samples::Note("Elixir", h->CurrentElixir(), t->text);
  });
}

void BuildCity(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Object& house = Object::CreateTemplate("HouseBuilding");
  house.AddComponent<SampleBuilding>()._providesPopulation = 5;
  Object& factory = Object::CreateTemplate("FactoryBuilding");
  factory.AddComponent<SampleBuilding>();
  auto& hb = MakeButton(ctx, "HouseButton", 100, 40, SpawnDragButton::SpawnMode::Instantiate, house.GetHandle());
  auto& fb = MakeButton(ctx, "FactoryButton", 260, 40, SpawnDragButton::SpawnMode::Instantiate, factory.GetHandle());
  Object& grid = ctx.WorldObject("GridVisual");
  grid.SetActive(false);
  auto& money = ctx.Label("MoneyText", 900, 40, 200, 50);
  auto& population = ctx.Label("PopulationText", 900, 100, 200, 50);
  Object& host = Object::Create("CityBuilder");
  host.SetActive(false);
  auto& c = host.AddComponent<CityBuilderExample>();
  c._buildingButtons = {{engine::HandleOf(hb), "House", 1000, 0, 5}, {engine::HandleOf(fb), "Factory", 3000, 5, 0}};
  c._gridVisual = grid.GetHandle();
  c._moneyText = engine::HandleOf(money);
  c._populationText = engine::HandleOf(population);
  host.SetActive(true);
}

void BuildTowers(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Object& poolHost = Object::Create("TowerPool");
  auto& pool = poolHost.AddComponent<ObjectPoolExample>();
  auto archer = MakeTemplate<SampleTower>("ArcherTower");
  auto& ab = MakeButton(ctx, "ArcherButton", 100, 40, SpawnDragButton::SpawnMode::FromPool, archer);
  ab.SetObjectPool(ObjectPoolExample::AsObjectPool(engine::HandleOf(pool)));
  auto& cb = MakeButton(ctx, "CannonButton", 260, 40, SpawnDragButton::SpawnMode::Instantiate, MakeTemplate<SampleTower>("CannonTower"));
  auto& mb = MakeButton(ctx, "MageButton", 420, 40, SpawnDragButton::SpawnMode::Instantiate, MakeTemplate<SampleTower>("MageTower"));
  Object& highlight = ctx.WorldObject("BuildableArea");
  highlight.SetActive(false);
  auto& gold = ctx.Label("GoldText", 900, 40, 200, 50);
  Object& host = Object::Create("TowerDefense");
  host.SetActive(false);
  auto& c = host.AddComponent<TowerDefenseExample>();
  c._archerTowerButton = engine::HandleOf(ab);
  c._cannonTowerButton = engine::HandleOf(cb);
  c._mageTowerButton = engine::HandleOf(mb);
  c._goldText = engine::HandleOf(gold);
  c._buildableAreaHighlight = highlight.GetHandle();
  host.SetActive(true);
}

}  // namespace

void RegisterSpawnDragScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "CardDeployment", "Drag cards onto the arena's near half while elixir lasts", BuildCards);
    Samples::SampleScript s;
    s.WaitFrames(2).Drag({160, 100}, {640, 250}, 0.4f).Wait(0.1f).Drag({160, 100}, {640, 600}, 0.4f).Wait(3.0f).Call("NoteElixir");
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("UnitDeployed"), 1, "units (the far half refuses)");
                           const auto* elixir = c.Probes().Last("Elixir");
                           c.That(elixir && elixir->value == 3.0 && elixir->text == "3/10", "elixir after one knight and a refill");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "CityBuilder", "Drag buildings out, turning them with R; population unlocks the factory", BuildCity);
    Samples::SampleScript s;
    s.WaitFrames(2).Drag({160, 100}, {640, 300}, 0.3f, 0, false).Key(engine::Key::R).Key(engine::Key::R).Up(0).Wait(0.1f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("BuildingPlaced"), 1, "buildings");
                           c.Equal(c.Probes().Text("MoneyText").value_or(""), std::string("$9,000"), "money");
                           c.Equal(c.Probes().Text("PopulationText").value_or(""), std::string("Pop: 5"), "population");
                           auto* city = c.Context().Runtime().FindFirst<CityBuilderExample>();
                           c.That(city && city->_buildingButtons[1].SpawnButton->Interactable(), "the factory is usable");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "TowerDefense", "Buy towers with gold; the archer tower comes from a pool", BuildTowers);
    Samples::SampleScript s;
    s.WaitFrames(2).Drag({160, 100}, {640, 400}, 0.3f).Wait(0.1f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("TowerBuilt"), 1, "towers");
                           c.Equal(c.Probes().Text("GoldText").value_or(""), std::string("Gold: 400"), "gold");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
