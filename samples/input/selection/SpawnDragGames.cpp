/*
 * Runs three drag-to-spawn games and an object pool. In the games, OnStart seeds the resources and
 * hooks the spawn buttons' events, which then drive charging, initialising and display. The city
 * and tower games receive an object the button has already spawned, while the card game puts its
 * buttons in callback mode and instantiates the unit itself. In those first two, button
 * availability is refreshed by UpdateDisplay, so it has to follow a change of money, population or
 * gold. The pool keeps idle objects per prefab, plus a ledger tying made objects to their prefab,
 * so Return needs just the object.
 */
#include "samples/input/selection/SpawnDragGames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Returns the first component that casts to T, or null when the object is gone or has no match.
// The dynamic cast lets T be an interface such as IUnit, and components already marked for
// destruction are passed over.
template <class T>
T* FindOn(const engine::Handle<engine::Object>& object) {
  auto* o = object.Get();
  if (!o) return nullptr;
  for (const auto& c : o->Components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyRequested()) return t;
  }
  return nullptr;
}
}  // namespace

// --- card deployment ---------------------------------------------------------------------

void CardDeploymentExample::OnStart() {
  _currentElixir = static_cast<float>(_startingElixir);
  for (std::size_t i = 0; i < _cardSlots.size(); ++i) {
    auto* button = _cardSlots[i].SpawnButton.Get();
    if (!button) continue;
    button->SetSpawnMode(SpawnDragButton::SpawnMode::Callback);
    auto& b = *_bindings;
    // The handlers capture the slot's index, not a reference, and look the card up when they fire.
    // The order of _cardSlots must therefore stay fixed after this point.
    b.push_back(button->Events.OnSpawnCallback.Listen([this, i](const SpawnContext& c) { Deploy(i, c); }));
    b.push_back(button->OnDragBeganEvent().Listen([this, i](const std::shared_ptr<DragData>&) { StartCardDrag(i); }));
    b.push_back(button->Events.OnDragging.Listen([this, i](engine::Vector3 p) { MoveIndicator(i, p); }));
    b.push_back(button->Events.OnDragCancelled.Listen([this] { HideVisuals(); }));
    b.push_back(button->OnDragEndedEvent().Listen([this](const std::shared_ptr<DragData>&) {
      _currentDraggingSlot = -1;
      HideVisuals();
    }));
  }
  UpdateDisplay();
  StartRoutine(Regenerate());
}

engine::Routine CardDeploymentExample::Regenerate() {
  for (;;) {
    // The wait comes first, so no elixir is added at the start. The loop keeps running at full
    // elixir and resumes adding once a card has been paid for.
    co_await engine::WaitSeconds(_elixirRegenTime);
    if (_currentElixir < static_cast<float>(_maxElixir)) {
      _currentElixir = std::min(_currentElixir + 1.0f, static_cast<float>(_maxElixir));
      UpdateDisplay();
    }
  }
}

void CardDeploymentExample::OnUpdate() {
  for (const CardSlotData& slot : _cardSlots) {
    auto* button = slot.SpawnButton.Get();
    // Checked per frame, so regeneration and spending both reach the buttons without a call from
    // either. A slot without a card keeps its button's state.
    if (button && slot.Card) button->SetInteractable(_currentElixir >= static_cast<float>(slot.Card->ElixirCost));
  }
}

void CardDeploymentExample::StartCardDrag(std::size_t slot) {
  _currentDraggingSlot = static_cast<int>(slot);
  if (auto* zone = _deploymentZoneVisual.Get()) zone->SetActive(true);
  if (auto* indicator = _deploymentIndicator.Get()) indicator->SetActive(true);
}

// Colours the indicator by the same test Deploy applies at the drop, so the two conditions must
// change together. With 3 elixir and a card costing 4, the colour is _invalidColor and a drop
// there spawns nothing.
void CardDeploymentExample::MoveIndicator(std::size_t slot, engine::Vector3 point) {
  if (auto* indicator = _deploymentIndicator.Get()) indicator->Transform().SetPosition(point);
  auto* renderer = _indicatorRenderer.Get();
  const auto& card = _cardSlots[slot].Card;
  if (!renderer) return;
  // The line is compared with the world z of the point, and a point exactly on it still counts as
  // valid.
  const bool valid = point.z <= _deploymentLineY && card && _currentElixir >= static_cast<float>(card->ElixirCost);
  renderer->color = valid ? _validColor : _invalidColor;
}

void CardDeploymentExample::HideVisuals() {
  if (auto* zone = _deploymentZoneVisual.Get()) zone->SetActive(false);
  if (auto* indicator = _deploymentIndicator.Get()) indicator->SetActive(false);
}

void CardDeploymentExample::Deploy(std::size_t slot, const SpawnContext& context) {
  const auto& card = _cardSlots[slot].Card;
  // Elixir and position are tested again here because the drop arrives separately from the last
  // indicator move. Leaving at this point costs nothing.
  if (!card || _currentElixir < static_cast<float>(card->ElixirCost) || context.Position.z > _deploymentLineY) return;
  _currentElixir -= static_cast<float>(card->ElixirCost);
  UpdateDisplay();
  const engine::Object* prefab = card->UnitPrefab.Get();
  if (!prefab) return;
  engine::Object& unit = engine::Object::Instantiate(*prefab, context.Position, engine::Quaternion::identity());
  // A prefab without an IUnit component is still spawned; it just gets no card data.
  if (auto* u = FindOn<IUnit>(unit.GetHandle())) u->Initialize(*card);
}

void CardDeploymentExample::UpdateDisplay() {
  if (auto* slider = _elixirSlider.Get()) {
    // With 7 of 10 elixir the slider gets 0.7 and the text below reads 7/10. A maximum of zero
    // would divide by zero, hence the fallback.
    slider->SetValue(_maxElixir > 0 ? _currentElixir / static_cast<float>(_maxElixir) : 0.0f);
  }
  if (auto* text = _elixirText.Get()) {
    text->text = engine::Format("{0}/{1}", static_cast<int>(std::floor(_currentElixir)), _maxElixir);
  }
}

// --- city builder ----------------------------------------------------------------------------

void CityBuilderExample::OnStart() {
  _currentMoney = _startingMoney;
  _currentPopulation = _startingPopulation;
  for (std::size_t i = 0; i < _buildingButtons.size(); ++i) {
    auto* button = _buildingButtons[i].SpawnButton.Get();
    if (!button) continue;
    // The drag handler stores this handle instead of the raw pointer, so OnUpdate can notice a
    // button that has since gone.
    const auto handle = _buildingButtons[i].SpawnButton;
    auto& b = *_bindings;
    b.push_back(button->OnDragBeganEvent().Listen([this, handle](const std::shared_ptr<DragData>&) {
      _currentDragging = handle;
      // The angle is reset when a drag begins, not when it ends, so Place still reads the chosen
      // rotation even if the end event arrives before the spawn event.
      _currentRotation = 0.0f;
      if (auto* grid = _gridVisual.Get()) grid->SetActive(true);
    }));
    b.push_back(button->OnDragEndedEvent().Listen([this](const std::shared_ptr<DragData>&) {
      _currentDragging = {};
      if (auto* grid = _gridVisual.Get()) grid->SetActive(false);
    }));
    b.push_back(button->Events.OnSpawnSuccess.Listen([this, i](engine::Handle<engine::Object> o) { Place(i, o); }));
  }
  UpdateDisplay();
}

void CityBuilderExample::OnUpdate() {
  const auto* dragged = _currentDragging.Get();
  if (dragged && dragged->IsDragging() && engine::Input::KeyDown(_rotateKey)) {
    // Quarter turns wrap around: 270 plus 90 gives 360, which fmod brings back to 0. The angle is
    // just stored here; Place applies it to the finished building.
    _currentRotation = std::fmod(_currentRotation + 90.0f, 360.0f);
  }
}

// Settles a building the button has already spawned. With a cost of 200 and 5 population provided,
// 1000 money and 10 population become 800 and 15. The entry is an index into _buildingButtons,
// captured in OnStart, so that list must keep its order.
void CityBuilderExample::Place(std::size_t entry, const engine::Handle<engine::Object>& building) {
  const BuildingButtonData& data = _buildingButtons[entry];
  if (auto* o = building.Get()) o->Transform().SetRotation(engine::Quaternion::Euler({0.0f, _currentRotation, 0.0f}));
  _currentMoney -= data.Cost;
  if (data.ProvidesPopulation > 0) _currentPopulation += data.ProvidesPopulation;
  if (auto* b = FindOn<IBuildingComponent>(building)) b->Initialize(data);
  UpdateDisplay();
}

void CityBuilderExample::CollectTaxes(int amount) {
  _currentMoney += amount;
  UpdateDisplay();
}

void CityBuilderExample::DemolishBuilding(const engine::Handle<engine::Object>& building, int refundAmount) {
  // The population is read from the building's own component, so this has to happen before the
  // object is destroyed.
  if (auto* b = FindOn<IBuildingComponent>(building); b && b->ProvidesPopulation() > 0) {
    _currentPopulation -= b->ProvidesPopulation();
  }
  _currentMoney += refundAmount;
  if (auto* o = building.Get()) engine::Object::Destroy(*o);
  UpdateDisplay();
}

void CityBuilderExample::UpdateDisplay() {
  if (auto* t = _moneyText.Get()) t->text = engine::Format("${0:N0}", _currentMoney);
  if (auto* t = _populationText.Get()) t->text = engine::Format("Pop: {0}", _currentPopulation);
  for (const BuildingButtonData& data : _buildingButtons) {
    if (auto* button = data.SpawnButton.Get()) {
      // Required population is a threshold and is not used up, whereas Cost is deducted in Place.
      // Meeting both values exactly is enough.
      button->SetInteractable(_currentPopulation >= data.RequiresPopulation && _currentMoney >= data.Cost);
    }
  }
}

// --- tower defence ---------------------------------------------------------------------------

void TowerDefenseExample::OnStart() {
  _currentGold = _startingGold;
  const std::pair<engine::Handle<SpawnDragButton>, int> buttons[] = {
      {_archerTowerButton, _archerCost}, {_cannonTowerButton, _cannonCost}, {_mageTowerButton, _mageCost}};
  for (const auto& [handle, cost] : buttons) {
    auto* button = handle.Get();
    if (!button) continue;
    auto& b = *_bindings;
    // The cost is copied into the handler because the buttons array is local and ends with
    // OnStart.
    b.push_back(button->Events.OnSpawnSuccess.Listen([this, cost = cost](engine::Handle<engine::Object> t) { PayTower(cost, t); }));
    b.push_back(button->OnDragBeganEvent().Listen([this](const std::shared_ptr<DragData>&) {
      if (auto* h = _buildableAreaHighlight.Get()) h->SetActive(true);
    }));
    b.push_back(button->OnDragEndedEvent().Listen([this](const std::shared_ptr<DragData>&) {
      if (auto* h = _buildableAreaHighlight.Get()) h->SetActive(false);
    }));
  }
  UpdateDisplay();
}

// Runs after the button has spawned the tower. The gold is deducted before UpdateDisplay, so
// towers that have become too expensive are disabled straight away.
void TowerDefenseExample::PayTower(int cost, const engine::Handle<engine::Object>& tower) {
  _currentGold -= cost;
  if (auto* t = FindOn<ITower>(tower)) t->Initialize();
  UpdateDisplay();
}

void TowerDefenseExample::AddGold(int amount) {
  _currentGold += amount;
  UpdateDisplay();
}

void TowerDefenseExample::SellTower(const engine::Handle<engine::Object>& tower, int refundAmount) {
  _currentGold += refundAmount;
  if (auto* o = tower.Get()) engine::Object::Destroy(*o);
  UpdateDisplay();
}

void TowerDefenseExample::UpdateDisplay() {
  if (auto* t = _goldText.Get()) t->text = engine::Format("Gold: {0}", _currentGold);
  const std::pair<engine::Handle<SpawnDragButton>, int> buttons[] = {
      {_archerTowerButton, _archerCost}, {_cannonTowerButton, _cannonCost}, {_mageTowerButton, _mageCost}};
  for (const auto& [handle, cost] : buttons) {
    if (auto* button = handle.Get()) button->SetInteractable(_currentGold >= cost);
  }
}

// --- object pool -----------------------------------------------------------------------------

namespace {
// Lets code that expects an IObjectPool use the component through a handle, so the adapter may
// outlive the pool. Once the pool is gone, Get gives an empty handle and Return destroys the
// object, since there is no queue left to take it.
class PoolAdapter : public UI::IObjectPool {
 public:
  explicit PoolAdapter(engine::Handle<ObjectPoolExample> pool) : pool_(std::move(pool)) {}
  engine::Handle<engine::Object> Get(engine::Handle<engine::Object> prefab) override {
    auto* p = pool_.Get();
    return p ? p->Get(prefab) : engine::Handle<engine::Object>();
  }
  void Return(engine::Handle<engine::Object> object) override {
    if (auto* p = pool_.Get()) {
      p->Return(object);
    } else if (auto* o = object.Get()) {
      engine::Object::Destroy(*o);
    }
  }
  bool IsReady() const override { return static_cast<bool>(pool_); }

 private:
  engine::Handle<ObjectPoolExample> pool_;
};
}  // namespace

std::shared_ptr<UI::IObjectPool> ObjectPoolExample::AsObjectPool(engine::Handle<ObjectPoolExample> pool) {
  return std::make_shared<PoolAdapter>(std::move(pool));
}

ObjectPoolExample::Pool* ObjectPoolExample::Find(const engine::Handle<engine::Object>& prefab) {
  for (Pool& p : _pools) {
    if (p.prefab == prefab) return &p;
  }
  return nullptr;
}

const ObjectPoolExample::Pool* ObjectPoolExample::Find(const engine::Handle<engine::Object>& prefab) const {
  for (const Pool& p : _pools) {
    if (p.prefab == prefab) return &p;
  }
  return nullptr;
}

// Adds a pool for the prefab and fills it with _initialPoolSize inactive objects. It does not look
// for an existing entry, so callers try Find first to avoid a duplicate.
ObjectPoolExample::Pool& ObjectPoolExample::Create(const engine::Handle<engine::Object>& prefab) {
  _pools.push_back(Pool{prefab, {}, 0});
  Pool& pool = _pools.back();
  for (int i = 0; i < _initialPoolSize; ++i) {
    const auto made = Make(pool);
    // An empty result means the prefab itself is gone, so further attempts would fail too.
    if (!made) break;
    made->SetActive(false);
    pool.idle.push_back(made);
  }
  return pool;
}

engine::Handle<engine::Object> ObjectPoolExample::Make(Pool& pool) {
  const engine::Object* prefab = pool.prefab.Get();
  if (!prefab) return {};
  engine::Object& o = engine::Object::Instantiate(*prefab, &Transform());
  o.SetName(prefab->Name() + "_Pooled");
  // This ledger entry is how Return later finds the right pool; without it the object would be
  // destroyed instead of reused.
  _madeBy.emplace_back(o.GetHandle(), pool.prefab);
  ++pool.made;
  return o.GetHandle();
}

// Hands out the object that has been idle longest, creating the pool on first use. When nothing
// idle is left, it makes a new object if _autoExpand and the cap allow, else gives an empty
// handle, which callers must check.
engine::Handle<engine::Object> ObjectPoolExample::Get(const engine::Handle<engine::Object>& prefab) {
  if (!prefab) return {};
  Pool* pool = Find(prefab);
  if (!pool) pool = &Create(prefab);
  while (!pool->idle.empty()) {
    const auto h = pool->idle.front();
    pool->idle.pop_front();
    // An idle object may have been destroyed elsewhere, so dead handles are dropped: with a dead
    // one followed by a live one, both are popped and the live one is returned.
    if (auto* o = h.Get()) {
      o->SetActive(true);
      return h;
    }
  }
  if (_autoExpand && BelowCap(*pool)) return Make(*pool);
  return {};
}

void ObjectPoolExample::Return(const engine::Handle<engine::Object>& object) {
  auto* o = object.Get();
  if (!o) return;
  const auto it = std::find_if(_madeBy.begin(), _madeBy.end(), [&](const auto& e) { return e.first == object; });
  Pool* pool = it != _madeBy.end() ? Find(it->second) : nullptr;
  // No pool is found for an object made elsewhere, or for one lent out before ClearAllPools. It is
  // destroyed, as no queue can take it.
  if (!pool) {
    engine::Object::Destroy(*o);
    return;
  }
  o->SetActive(false);
  o->Transform().SetParent(&Transform(), true);
  pool->idle.push_back(object);
}

void ObjectPoolExample::PreWarm(const engine::Handle<engine::Object>& prefab, int count) {
  if (!prefab) return;
  Pool* pool = Find(prefab);
  if (!pool) pool = &Create(prefab);
  // The count is a target for idle objects, not a number to add: with 3 idle and a count of 5, two
  // are made. A new pool has already had its initial fill, so it may need none.
  while (static_cast<int>(pool->idle.size()) < count && BelowCap(*pool)) {
    const auto made = Make(*pool);
    if (!made) break;
    made->SetActive(false);
    pool->idle.push_back(made);
  }
}

void ObjectPoolExample::ClearPool(const engine::Handle<engine::Object>& prefab) {
  Pool* pool = Find(prefab);
  if (!pool) return;
  for (const auto& h : pool->idle) {
    // Ledger entries go just for the idle objects. Those lent out keep theirs, and the pool entry
    // stays, so they can still be returned.
    std::erase_if(_madeBy, [&](const auto& e) { return e.first == h; });
    if (auto* o = h.Get()) engine::Object::Destroy(*o);
  }
  pool->idle.clear();
  pool->made = 0;
}

void ObjectPoolExample::ClearAllPools() {
  for (Pool& pool : _pools) {
    for (const auto& h : pool.idle) {
      // Objects already marked for destruction are skipped, so they are not destroyed a second
      // time.
      if (auto* o = h.Get(); o && !o->DestroyRequested()) engine::Object::Destroy(*o);
    }
  }
  _pools.clear();
  // With the ledger emptied, objects still lent out no longer belong to a pool, and Return will
  // destroy them.
  _madeBy.clear();
}

int ObjectPoolExample::GetAvailableCount(const engine::Handle<engine::Object>& prefab) const {
  const Pool* pool = Find(prefab);
  return pool ? static_cast<int>(pool->idle.size()) : 0;
}

// Counts objects made since the pool was created or last cleared, idle or lent out. An unknown
// prefab gives 0 and, unlike Get, creates no pool.
int ObjectPoolExample::GetTotalCount(const engine::Handle<engine::Object>& prefab) const {
  const Pool* pool = Find(prefab);
  return pool ? pool->made : 0;
}

}  // namespace CoreModules::InputManagerSystem::Examples
