/*
 * Declares three small games and an object pool that work around SpawnDragButton. Each game holds
 * handles to its buttons and readouts, takes its starting amount from a public field and keeps the
 * running amount in a private member read through a const getter. The scene code adds a component
 * to an inactive object, fills the public fields and only then activates it, so the settings are
 * in place before the game runs. Spawned objects meet the games through small interfaces that a
 * component on the template implements. The pool stands apart and reaches a button through the
 * adapter that AsObjectPool returns.
 */
#pragma once
// Small game loops on the spawn-drag button: a card arena whose elixir refills over time, a
// city builder with money, population and a turn of the building being placed, a tower bar
// paid in gold, and an object pool the button's pool mode can draw from.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/input/Key.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/controls/SpawnDragButton.h"
#include "input/controls/SpawnSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

using UI::SpawnContext;
using UI::SpawnDragButton;

// --- card deployment ---------------------------------------------------------------------
struct CardDataExample {
  std::string CardName = "New Card";
  std::string CardImage;  // a sprite by name
  int ElixirCost = 3;
  // The template belongs to the card, not to the button: the card scene gives its buttons an empty
  // prefab and sets this one instead.
  engine::Handle<engine::Object> UnitPrefab;
};

// Filled by position in the scene, as {button, card}. The card is shared, so copies of a slot
// point at one CardDataExample and see the same cost.
struct CardSlotData {
  engine::Handle<SpawnDragButton> SpawnButton;
  std::shared_ptr<CardDataExample> Card;
};

// A plain interface without a Component base; a unit class inherits from both, as SampleUnit does.
class IUnit {
 public:
  virtual ~IUnit() = default;
  virtual void Initialize(const CardDataExample& cardData) = 0;
};

class CardDeploymentExample : public engine::Component {
 public:
  std::vector<CardSlotData> _cardSlots;
  float _deploymentLineY = 0.0f;
  engine::Handle<engine::Object> _deploymentZoneVisual;
  int _startingElixir = 5;
  int _maxElixir = 10;
  // The scene's check fits one point per 2.8 s: 5 at the start, less 3 for a knight, plus 1 during
  // a run of about 3.9 s gives 3.
  float _elixirRegenTime = 2.8f;
  engine::Handle<engine::UiSlider> _elixirSlider;
  engine::Handle<engine::UiText> _elixirText;
  engine::Handle<engine::Object> _deploymentIndicator;
  engine::Handle<engine::SpriteRenderer> _indicatorRenderer;
  engine::Color _validColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _invalidColor{1.0f, 0.0f, 0.0f, 1.0f};

  float CurrentElixir() const { return _currentElixir; }
  int CurrentDraggingSlot() const { return _currentDraggingSlot; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine Regenerate();
  void Deploy(std::size_t slot, const SpawnContext& context);
  void StartCardDrag(std::size_t slot);
  void MoveIndicator(std::size_t slot, engine::Vector3 point);
  void HideVisuals();
  void UpdateDisplay();

  float _currentElixir = 0.0f;
  // An index into _cardSlots. As 0 is the first slot, −1 stands for no card, which is why this is
  // signed while the slot parameters are not.
  int _currentDraggingSlot = -1;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

// --- city builder ----------------------------------------------------------------------------
struct BuildingButtonData {
  // The scene fills this struct by position, as {button, "House", 1000, 0, 5}. The three numbers
  // share a type, so reordering the fields would still compile and mix up cost and population.
  engine::Handle<SpawnDragButton> SpawnButton;
  std::string BuildingName = "Building";
  int Cost = 1000;
  int RequiresPopulation = 0;
  int ProvidesPopulation = 0;
};

class IBuildingComponent {
 public:
  virtual ~IBuildingComponent() = default;
  // The building states its own figure beside the one in its button entry. The city scene writes 5
  // in both for the house, so a change to one calls for a look at the other.
  virtual int ProvidesPopulation() const = 0;
  virtual void Initialize(const BuildingButtonData& data) = 0;
};

class CityBuilderExample : public engine::Component {
 public:
  std::vector<BuildingButtonData> _buildingButtons;
  engine::Handle<engine::Object> _gridVisual;
  engine::Key _rotateKey = engine::Key::R;
  int _startingMoney = 10000;
  int _startingPopulation = 0;
  engine::Handle<engine::UiText> _moneyText;
  engine::Handle<engine::UiText> _populationText;

  int CurrentMoney() const { return _currentMoney; }
  int CurrentPopulation() const { return _currentPopulation; }
  float CurrentRotation() const { return _currentRotation; }

  void CollectTaxes(int amount);
  void DemolishBuilding(const engine::Handle<engine::Object>& building, int refundAmount);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Place(std::size_t entry, const engine::Handle<engine::Object>& building);
  void UpdateDisplay();

  int _currentMoney = 0;
  int _currentPopulation = 0;
  engine::Handle<SpawnDragButton> _currentDragging;
  float _currentRotation = 0.0f;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

// --- tower defence ---------------------------------------------------------------------------
class ITower {
 public:
  virtual ~ITower() = default;
  virtual void Initialize() = 0;
};

class TowerDefenseExample : public engine::Component {
 public:
  engine::Handle<SpawnDragButton> _archerTowerButton, _cannonTowerButton, _mageTowerButton;
  // The prices live here, while the button captions are separate text that repeats them. With 500
  // gold, one archer tower leaves 500 − 100 = 400.
  int _archerCost = 100;
  int _cannonCost = 150;
  int _mageCost = 200;
  engine::Handle<engine::UiText> _goldText;
  engine::Handle<engine::Object> _buildableAreaHighlight;
  int _startingGold = 500;

  int CurrentGold() const { return _currentGold; }
  void AddGold(int amount);
  void SellTower(const engine::Handle<engine::Object>& tower, int refundAmount);

 protected:
  void OnStart() override;

 private:
  void PayTower(int cost, const engine::Handle<engine::Object>& tower);
  void UpdateDisplay();

  int _currentGold = 0;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

// --- object pool -----------------------------------------------------------------------------
class ObjectPoolExample : public engine::Component {
 public:
  int _initialPoolSize = 10;
  bool _autoExpand = true;
  int _maxPoolSize = 100;  // 0 or less: no cap

  // There is no warm-up state to wait for, so this holds from construction on.
  bool IsReady() const { return true; }
  engine::Handle<engine::Object> Get(const engine::Handle<engine::Object>& prefab);
  void Return(const engine::Handle<engine::Object>& object);
  void PreWarm(const engine::Handle<engine::Object>& prefab, int count);
  void ClearPool(const engine::Handle<engine::Object>& prefab);
  void ClearAllPools();
  int GetAvailableCount(const engine::Handle<engine::Object>& prefab) const;
  int GetTotalCount(const engine::Handle<engine::Object>& prefab) const;

  // The pool as the spawn-drag button's pool; it answers none once the component is gone.
  static std::shared_ptr<UI::IObjectPool> AsObjectPool(engine::Handle<ObjectPoolExample> pool);

  // Declaring the copy constructor below suppresses the implicit default one, and AddComponent
  // without arguments needs it. A new setting must also be added to that copy constructor by hand,
  // or copies fall back to its default.
  ObjectPoolExample() = default;
  // A copy starts with no pools of its own: the instances belong to the source.
  ObjectPoolExample(const ObjectPoolExample& other)
      : engine::Component(other), _initialPoolSize(other._initialPoolSize), _autoExpand(other._autoExpand),
        _maxPoolSize(other._maxPoolSize) {}

 protected:
  void OnDestroy() override { ClearAllPools(); }

 private:
  struct Pool {
    engine::Handle<engine::Object> prefab;
    std::deque<engine::Handle<engine::Object>> idle;
    int made = 0;
  };
  Pool* Find(const engine::Handle<engine::Object>& prefab);
  // The const counting methods can only reach this overload.
  const Pool* Find(const engine::Handle<engine::Object>& prefab) const;
  Pool& Create(const engine::Handle<engine::Object>& prefab);
  engine::Handle<engine::Object> Make(Pool& pool);
  // The count is taken per pool, so two templates have separate budgets. With a cap of 100 a pool
  // may still grow at 99 made and may not at 100; it is made that counts, not the number idle.
  bool BelowCap(const Pool& pool) const { return _maxPoolSize <= 0 || pool.made < _maxPoolSize; }

  // Pools are stored by value, so a pointer or reference to one is invalid once the vector
  // reallocates. Look the pool up again after adding another.
  std::vector<Pool> _pools;  // in the order first asked for
  std::vector<std::pair<engine::Handle<engine::Object>, engine::Handle<engine::Object>>> _madeBy;  // instance, template
};

}  // namespace CoreModules::InputManagerSystem::Examples
