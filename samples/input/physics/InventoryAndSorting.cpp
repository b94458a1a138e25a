/*
 * Turns drag and drop events into inventory moves and sorting scores. When a drag ends, the item
 * searches for a slot beneath itself, asks whether it may enter, and only then links itself and
 * has the slot store it; if that fails it returns to its pickup point and tries once more there.
 * Item and slot each hold a handle to the other, so a move has to update both sides. Listeners may
 * destroy objects in the middle of a call, which is why handles are tested again after events.
 * Bins take the simpler path: an accepted drop is judged by the item, then counted and announced
 * by the bin.
 */
#include "samples/input/physics/InventoryAndSorting.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/PropertySet.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Color;
using engine::Vector3;

// ---- InventoryItem -------------------------------------------------------------------

Color InventoryItem::RarityColor(ItemRarity rarity) {
  // Common has no case of its own and gets white from the default.
  switch (rarity) {
    case ItemRarity::Uncommon: return {0.0f, 1.0f, 0.0f, 1.0f};
    case ItemRarity::Rare: return {0.0f, 0.0f, 1.0f, 1.0f};
    case ItemRarity::Epic: return {0.5f, 0.0f, 0.5f, 1.0f};
    case ItemRarity::Legendary: return {1.0f, 0.5f, 0.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

// Each channel is the RarityColor value times 0.3, alpha included: Epic's 0.5 red becomes 0.15. A
// change to one table needs the same change in the other.
Color InventoryItem::RarityGlow(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Uncommon: return {0.0f, 0.3f, 0.0f, 0.3f};
    case ItemRarity::Rare: return {0.0f, 0.0f, 0.3f, 0.3f};
    case ItemRarity::Epic: return {0.15f, 0.0f, 0.15f, 0.3f};
    case ItemRarity::Legendary: return {0.3f, 0.15f, 0.0f, 0.3f};
    default: return {0.3f, 0.3f, 0.3f, 0.3f};
  }
}

Color InventoryItem::GetRarityColor() const { return RarityColor(_rarity); }

void InventoryItem::OnCreate() {
  if (auto* d = Owner().GetComponent<PhysicsDraggable>()) _draggable = engine::HandleOf(*d);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) _renderer = engine::HandleOf(*r);
  _originalScale = Transform().localScale();
  if (_useRarityColor && _renderer) {
    engine::PropertyOverrides overrides;
    // The current overrides are read first so that writing them back changes the emission colour
    // and keeps the rest.
    _renderer->GetPropertyOverrides(overrides);
    overrides.SetColor("_EmissionColor", RarityGlow(_rarity));
    _renderer->SetPropertyOverrides(overrides);
  }
}

void InventoryItem::Bind(bool bind) {
  PhysicsDraggable* d = _draggable.Get();
  if (!d) return;
  Examples::Bind(d->OnDragStarted, engine::Action<>(this, &InventoryItem::OnPickup), bind);
  Examples::Bind(d->OnDragEnded, engine::Action<>(this, &InventoryItem::OnDrop), bind);
}

void InventoryItem::OnEnable() { Bind(true); }
void InventoryItem::OnDisable() { Bind(false); }

// The inner max keeps the upper bound from falling below the lower one when _maxStack is negative.
// With a maximum of 99, 150 becomes 99. Reaching 0 here does not destroy the item; UseItem does
// that.
void InventoryItem::SetQuantity(int value) { _quantity = engine::Clamp(value, 0, std::max(0, _maxStack)); }

void InventoryItem::SetCurrentSlot(InventorySlot* slot) {
  _currentSlot = slot ? engine::HandleOf(*slot) : engine::Handle<InventorySlot>();
}

void InventoryItem::OnPickup() {
  // Saved before the drag moves the item away, since OnDrop uses it as the place to return to.
  _originalPosition = Transform().position();
  if (InventorySlot* slot = _currentSlot.Get()) {
    // The slot is released at pickup, not at drop, so a slot with _allowSwap off can take the same
    // item back.
    slot->RemoveItem();
    _currentSlot = {};
  }
  Transform().SetLocalScale(_originalScale * _pickupScale);
  OnItemPickedUp.Invoke();
}

// Looks up to 2 units straight down, then within 0.5 units around the item. The second search runs
// only if the ray met nothing but the item itself.
InventorySlot* InventoryItem::FindSlotBelow() const {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  const Vector3 from = Transform().position();
  // The nearest collider straight below that is not the item's own decides: the floor
  // hides a slot beside it.
  std::array<engine::RaycastHit, 8> hits{};
  const int count = world.RaycastAll(from, Vector3::down(), hits, 2.0f);
  for (int i = 0; i < count; ++i) {
    const engine::Collider* c = hits[static_cast<std::size_t>(i)].collider;
    if (!c || &c->Owner() == &Owner()) continue;
    // Returns even when the collider has no slot. An item above a bare table gets null here,
    // although a slot may lie within the sphere's reach.
    return c->Owner().GetComponent<InventorySlot>();
  }
  std::array<engine::Collider*, 16> near{};
  const int n = world.OverlapSphere(from, 0.5f, near);
  for (int i = 0; i < n; ++i)
    if (const engine::Collider* c = near[static_cast<std::size_t>(i)])
      if (auto* slot = c->Owner().GetComponent<InventorySlot>()) return slot;
  return nullptr;
}

// Returns true once the slot has agreed to take the item, even if a listener then removes one of
// them. False leaves item and slot unchanged, so OnDrop can try elsewhere.
bool InventoryItem::TryPlace(InventorySlot* slot) {
  if (!slot || !slot->CanAcceptItem(this)) return false;
  // Set before PlaceItem so that its listeners already see the item linked to the slot.
  _currentSlot = engine::HandleOf(*slot);
  const engine::Handle<InventoryItem> self = engine::HandleOf(*this);
  const engine::Handle<InventorySlot> at = engine::HandleOf(*slot);
  slot->PlaceItem(*this);
  if (!self || !at) return true;  // a listener took the item or the slot away
  Transform().SetPosition(slot->Transform().position());
  OnItemPlaced.Invoke(*slot);
  return true;
}

void InventoryItem::OnDrop() {
  Transform().SetLocalScale(_originalScale);
  if (TryPlace(FindSlotBelow())) return;
  // Back where it was picked up; from there it may find the slot it came out of.
  Transform().SetPosition(_originalPosition);
  // The result is ignored on purpose: if no slot accepts the item here either, it just stays at
  // its pickup position.
  TryPlace(FindSlotBelow());
}

// Only consumables can be used; others return false with their quantity unchanged. A stack of 3
// drops to 2 and stays, while a stack of 1 drops to 0, leaves its slot and is destroyed.
bool InventoryItem::UseItem() {
  if (_itemType != ItemType::Consumable) return false;
  --_quantity;
  const engine::Handle<InventoryItem> self = engine::HandleOf(*this);
  OnItemUsed.Invoke();
  // A listener may have destroyed the item, after which no member may be touched. The use itself
  // still counts.
  if (!self) return true;
  if (_quantity < 1) {
    // The slot is emptied before the item is destroyed, so its placeholder returns and
    // OnItemRemoved still gets a live item.
    if (InventorySlot* slot = _currentSlot.Get()) slot->RemoveItem();
    _currentSlot = {};
    engine::Object::Destroy(Owner());
  }
  return true;
}

// Returns what did not fit. With 95 of 99 held, adding 10 stores 4 and returns 6; an item that
// does not stack returns the full amount.
int InventoryItem::AddQuantity(int amount) {
  if (!_stackable) return amount;
  const int room = std::max(0, _maxStack - _quantity);
  const int added = std::min(amount, room);
  _quantity += added;
  return amount - added;
}

// Splitting 3 from 10 leaves 7 here and puts 3 in a copy one up-vector above. An amount equal to
// the whole stack is refused, so the source keeps at least one.
InventoryItem* InventoryItem::SplitStack(int amount) {
  if (!_stackable || amount <= 0 || amount >= _quantity) return nullptr;
  _quantity -= amount;
  engine::Object& copy = engine::Object::Instantiate(Owner(), Transform().position() + Vector3::up(),
                                                     engine::Quaternion::identity());
  auto* item = copy.GetComponent<InventoryItem>();
  if (!item) return nullptr;
  item->_quantity = amount;
  // The copy lies in the open; a link to the source's slot would let its pickup empty that slot.
  item->_currentSlot = {};
  return item;
}

// ---- InventorySlot -------------------------------------------------------------------

void InventorySlot::OnCreate() {
  if (auto* t = Owner().GetComponent<PhysicsDropTarget>()) _dropTarget = engine::HandleOf(*t);
  SetHighlight(nullptr);
  ShowPlaceholder(true);
}

void InventorySlot::Bind(bool bind) {
  PhysicsDropTarget* t = _dropTarget.Get();
  if (!t) return;
  Examples::Bind(t->OnObjectEntered, engine::Action<engine::Object&>(this, &InventorySlot::HandleObjectEntered), bind);
  Examples::Bind(t->OnObjectExited, engine::Action<engine::Object&>(this, &InventorySlot::HandleObjectExited), bind);
  Examples::Bind(t->OnDropAccepted, engine::Action<engine::Object&>(this, &InventorySlot::HandleDropAccepted), bind);
}

void InventorySlot::OnEnable() { Bind(true); }
void InventorySlot::OnDisable() { Bind(false); }

void InventorySlot::ShowPlaceholder(bool show) {
  if (engine::SpriteRenderer* icon = _placeholderIcon.Get()) icon->SetEnabled(show);
}

// Occupancy is tested before type, so a full slot without swapping refuses even a matching item.
// Quest and Misc items fit only Generic slots, or Specific ones that list their id.
bool InventorySlot::CanAcceptItem(const InventoryItem* item) const {
  if (!item) return false;
  if (_currentItem && !_allowSwap) return false;
  using T = InventoryItem::ItemType;
  switch (_slotType) {
    case SlotType::Generic: return true;
    case SlotType::Weapon: return item->Type() == T::Weapon;
    case SlotType::Armor: return item->Type() == T::Armor;
    case SlotType::Consumable: return item->Type() == T::Consumable;
    case SlotType::Material: return item->Type() == T::Material;
    case SlotType::Specific:
      return std::find(_acceptedItemIds.begin(), _acceptedItemIds.end(), item->ItemId()) != _acceptedItemIds.end();
  }
  return false;
}

// A swap ejects the old item, raises OnItemSwapped, then stores the new one and raises
// OnItemPlaced; OnItemRemoved is not raised for the old item. Placing the item already held skips
// the swap.
void InventorySlot::PlaceItem(InventoryItem& item) {
  if (!CanAcceptItem(&item)) return;
  const engine::Handle<InventoryItem> incoming = engine::HandleOf(item);
  if (InventoryItem* old = _currentItem.Get(); old && old != &item && _allowSwap) {
    EjectItem(*old);
    if (!incoming) return;
    OnItemSwapped.Invoke(*old, item);
    // The swap listeners may have destroyed the new item, and storing or announcing it would then
    // use a dead reference.
    if (!incoming) return;
  }
  _currentItem = incoming;
  ShowPlaceholder(false);
  OnItemPlaced.Invoke(item);
}

// Empties the slot before raising the event, so listeners find it free. The item's own link is not
// touched here; OnPickup and UseItem clear it themselves.
InventoryItem* InventorySlot::RemoveItem() {
  InventoryItem* item = _currentItem.Get();
  if (!item) return nullptr;
  _currentItem = {};
  ShowPlaceholder(true);
  OnItemRemoved.Invoke(*item);
  return item;
}

InventoryItem* InventorySlot::TakeItem() {
  // A handle is kept because an OnItemRemoved listener may destroy the item, which would leave the
  // pointer returned by RemoveItem dangling.
  const engine::Handle<InventoryItem> taken = _currentItem;
  RemoveItem();
  InventoryItem* item = taken.Get();
  if (item)
    if (auto* d = item->Owner().GetComponent<PhysicsDraggable>()) d->SetEnabled(true);
  return item;
}

void InventorySlot::EjectItem(InventoryItem& item) {
  if (auto* body = item.Owner().GetComponent<engine::RigidBody>()) {
    // Must come before the impulse, since a kinematic body does not respond to forces.
    body->SetKinematic(false);
    // The random part is at most 2 long against 3 upwards, so the vertical share stays between 1
    // and 5 and the item always pops up.
    body->AddForce(Vector3::up() * 3.0f + engine::Random::Default().InsideUnitSphere() * 2.0f, engine::ForceMode::Impulse);
  }
  if (auto* d = item.Owner().GetComponent<PhysicsDraggable>()) d->SetEnabled(true);
  // The ejected item is free: picking it up later must not touch this slot.
  if (item.CurrentSlot() == this) item.SetCurrentSlot(nullptr);
  if (_currentItem.Get() == &item) _currentItem = {};
}

// Destroys the held item without raising OnItemRemoved.
void InventorySlot::ClearSlot() {
  if (InventoryItem* item = _currentItem.Get()) engine::Object::Destroy(item->Owner());
  _currentItem = {};
  ShowPlaceholder(true);
}

// Shows the object passed in and hides the other one; null matches neither, so both go dark.
void InventorySlot::SetHighlight(const engine::Object* highlightToShow) {
  if (engine::Object* v = _validDropHighlight.Get()) v->SetActive(v == highlightToShow);
  if (engine::Object* i = _invalidDropHighlight.Get()) i->SetActive(i == highlightToShow);
}

void InventorySlot::HandleObjectEntered(engine::Object& object) {
  if (auto* item = object.GetComponent<InventoryItem>())
    SetHighlight(CanAcceptItem(item) ? _validDropHighlight.Get() : _invalidDropHighlight.Get());
}

void InventorySlot::HandleObjectExited(engine::Object& /*object*/) { SetHighlight(nullptr); }

// Placing is not done here: the item does it from its own drag-ended event. This handler just
// turns the highlight off.
void InventorySlot::HandleDropAccepted(engine::Object& object) {
  if (object.GetComponent<InventoryItem>()) SetHighlight(nullptr);
}

// ---- sorting -------------------------------------------------------------------------

Color CategoryColor(ItemCategory category) {
  switch (category) {
    case ItemCategory::Paper: return {0.6f, 0.4f, 0.2f, 1.0f};
    case ItemCategory::Plastic: return {1.0f, 0.92156863f, 0.01568627f, 1.0f};
    case ItemCategory::Glass: return {0.0f, 1.0f, 0.0f, 1.0f};
    case ItemCategory::Metal: return {0.5f, 0.5f, 0.5f, 1.0f};
    case ItemCategory::Organic: return {0.5f, 0.3f, 0.1f, 1.0f};
    case ItemCategory::Electronic: return {0.0f, 0.0f, 1.0f, 1.0f};
    case ItemCategory::Hazardous: return {1.0f, 0.0f, 0.0f, 1.0f};
  }
  return Color::white();
}

void SortableItem::OnCreate() {
  if (auto* d = Owner().GetComponent<PhysicsDraggable>()) _draggable = engine::HandleOf(*d);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) _renderer = engine::HandleOf(*r);
  if (_useColorByCategory) SetMaterialColor(_renderer.Get(), GetCategoryColor());
}

// Raises one event on the item and returns the verdict. The bin raises its own events afterwards,
// so item listeners run first.
bool SortableItem::ValidateSort(ItemCategory binCategory) {
  const bool right = binCategory == _category;
  if (right) OnCorrectSort.Invoke(_correctPoints);
  else OnWrongSort.Invoke(_wrongPenalty);
  return right;
}

void SortingBin::OnCreate() {
  if (auto* t = Owner().GetComponent<PhysicsDropTarget>()) _dropTarget = engine::HandleOf(*t);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) SetMaterialColor(r, CategoryColor(_acceptedCategory));
}

void SortingBin::OnEnable() {
  if (PhysicsDropTarget* t = _dropTarget.Get())
    Examples::Bind(t->OnDropAccepted, engine::Action<engine::Object&>(this, &SortingBin::HandleDropAccepted), true);
}

void SortingBin::OnDisable() {
  if (PhysicsDropTarget* t = _dropTarget.Get())
    Examples::Bind(t->OnDropAccepted, engine::Action<engine::Object&>(this, &SortingBin::HandleDropAccepted), false);
}

// A percentage from 0 to 100: 3 right and 1 wrong give 75. Before the first drop it is 0, which
// avoids a division by zero.
float SortingBin::GetAccuracy() const {
  const int total = _totalCorrect + _totalWrong;
  return total == 0 ? 0.0f : 100.0f * static_cast<float>(_totalCorrect) / static_cast<float>(total);
}

void SortingBin::HandleDropAccepted(engine::Object& object) {
  auto* item = object.GetComponent<SortableItem>();
  if (!item) return;
  // Both scores are read before ValidateSort, because its listeners may destroy the item.
  const int points = item->CorrectPoints();
  const int penalty = item->WrongPenalty();
  const engine::Handle<SortingBin> self = engine::HandleOf(*this);
  const bool right = item->ValidateSort(_acceptedCategory);
  // The same listeners may have destroyed this bin, so its counters are touched only after this
  // check.
  if (!self) return;
  if (right) {
    ++_totalCorrect;
    Samples::PlayParticles(_correctEffect);
    PlayClipAtPoint(_correctSound, Transform().position());
    OnCorrectSort.Invoke(points);
  } else {
    ++_totalWrong;
    Samples::PlayParticles(_wrongEffect);
    PlayClipAtPoint(_wrongSound, Transform().position());
    OnWrongSort.Invoke(penalty);
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
