/*
 * Moves inventory items between slots and plays cards onto a battlefield, both driven by the
 * pickup, drag and drop events of a UIDragHandler on the same object. Handlers are bound on
 * creation and unbound on destruction. For an item, pickup fixes whether the stack is split and
 * which slot it came from, and the drop uses both to place, stack, swap, split, discard or return
 * it. For a card, dragging keeps track of whether the pointer is over the battlefield, and the
 * drop either plays the card or sends it back. Slots hold handles to their items, so each move has
 * to update the slots and the transform parents together.
 */
#include "samples/input/selection/DragInventoryAndCards.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiTweens.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// HandleOf needs a reference, so a null pointer becomes an empty handle here. Results of
// GetComponent can then be stored without a test at each call.
template <class T>
engine::Handle<T> HandleOrNone(T* p) {
  return p ? engine::HandleOf(*p) : engine::Handle<T>();
}
}  // namespace

// --- slot ----------------------------------------------------------------------------------

void InventorySlot::SetItem(DraggableInventoryItem* item) { _currentItem = HandleOrNone(item); }

// Items count as the same kind when their names match. A held stack of 18 with a limit of 20
// accepts more, a full one does not. An empty slot gives false, so callers test for an empty slot
// separately.
bool InventorySlot::CanStack(const DraggableInventoryItem::ItemData& newItem) const {
  const auto* item = _currentItem.Get();
  if (!item) return false;
  const auto& d = item->GetItemData();
  return d.itemName == newItem.itemName && d.isStackable && d.quantity < d.maxStack;
}

// --- inventory item --------------------------------------------------------------------------

engine::Color DraggableInventoryItem::GetRarityColor(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return {0.5f, 0.5f, 0.5f, 1.0f};
    case Rarity::Uncommon: return {0.0f, 1.0f, 0.0f, 1.0f};
    case Rarity::Rare: return {0.0f, 0.0f, 1.0f, 1.0f};
    case Rarity::Epic: return {0.6f, 0.0f, 1.0f, 1.0f};
    case Rarity::Legendary: return {1.0f, 0.5f, 0.0f, 1.0f};
  }
  // Reached by a value that none of the cases lists.
  return engine::Color::white();
}

// Adding and removing go through one list of methods, so they cannot drift apart. The handler is a
// parameter because SplitInto also removes this item's methods from the clone's handler.
void DraggableInventoryItem::Bind(UI::UIDragHandler& drag, bool bind) {
  BindDragHandlers(drag, this, &DraggableInventoryItem::OnItemPickup, &DraggableInventoryItem::OnItemDragging,
                   &DraggableInventoryItem::OnItemDrop, bind);
}

void DraggableInventoryItem::OnCreate() {
  _dragHandler = HandleOrNone(Owner().GetComponent<UI::UIDragHandler>());
  _itemIcon = HandleOrNone(Owner().GetComponent<engine::UiImage>());
  auto* group = Owner().GetComponent<engine::CanvasGroup>();
  // Pickup and drop fade the item and switch its raycasts through this group, so one is added if
  // the object has none.
  _canvasGroup = HandleOrNone(group ? group : &Owner().AddComponent<engine::CanvasGroup>());
  CheckReference(static_cast<bool>(_dragHandler), *this, "DraggableInventoryItem", "UIDragHandler");
  if (auto* drag = _dragHandler.Get()) Bind(*drag, true);
  UpdateItemUI();
}

void DraggableInventoryItem::OnDestroy() {
  if (auto* drag = _dragHandler.Get()) Bind(*drag, false);
  // The floating icon hangs under the root and not under this item, so it would stay on screen if
  // the item were destroyed in the middle of a drag.
  if (auto* icon = _dragIcon.Get()) engine::Object::Destroy(*icon);
  _dragIcon = {};
}

void DraggableInventoryItem::SetItemData(const ItemData& data) {
  _itemData = data;
  UpdateItemUI();
}

void DraggableInventoryItem::UpdateItemUI() {
  if (auto* image = _itemIcon.Get(); image && !_itemData.icon.empty()) image->sprite = _itemData.icon;
  if (auto* text = _quantityText.Get()) {
    // A single item shows no number: quantity 1 hides the label and 2 shows it. An empty icon name
    // above leaves the current sprite in place.
    const bool shown = _itemData.isStackable && _itemData.quantity > 1;
    if (shown) text->text = std::to_string(_itemData.quantity);
    text->Owner().SetActive(shown);
  }
  if (auto* border = _rarityBorder.Get()) border->color = GetRarityColor(_itemData.rarity);
}

void DraggableInventoryItem::OnItemPickup() {
  // Decided once at pickup and kept until the drop, so letting go of Shift during the drag changes
  // nothing. A quantity of at least 2 guarantees that both halves get something.
  _isSplittingStack = engine::Input::KeyHeld(engine::Key::LeftShift) && _itemData.isStackable && _itemData.quantity > 1;
  if (const auto* prefab = _dragIconPrefab.Get()) {
    engine::Object& icon = engine::Object::Instantiate(*prefab, &Transform().root());
    _dragIcon = icon.GetHandle();
    if (auto* image = icon.GetComponent<engine::UiImage>()) {
      if (const auto* own = _itemIcon.Get()) image->sprite = own->sprite;
    }
    // The floating icon must not hide what lies under the pointer from the drop test.
    for (engine::Graphic* g : icon.GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    const engine::Vector2 p = PointerScreenPosition();
    icon.Transform().SetPosition({p.x, p.y, 0.0f});
    if (_isSplittingStack) {
      // Shows the amount SplitInto will hand over: 3 for a stack of 7.
      if (auto* text = icon.GetComponentInChildren<engine::UiText>(true)) text->text = std::to_string(_itemData.quantity / 2);
    }
  }
  if (auto* group = _canvasGroup.Get()) {
    group->alpha = 0.3f;
    // Held items let the pointer see through them, so a release outside the UI is seen as one.
    group->blocksRaycasts = false;
  }
  PlayClipAtCamera(_pickupSound);
  // Looked up from the parents at each pickup, which is why the drop code need not refresh it
  // after a move or swap. It is empty for an item that sits in no slot.
  _currentSlot = HandleOrNone(Owner().GetComponentInParent<InventorySlot>(true));
}

void DraggableInventoryItem::OnItemDragging(engine::Vector2 /*delta*/) {
  if (auto* icon = _dragIcon.Get()) {
    // Follows the pointer's absolute position instead of adding up deltas, so the icon cannot
    // drift away from it.
    const engine::Vector2 p = PointerScreenPosition();
    icon->Transform().SetPosition({p.x, p.y, 0.0f});
  }
}

void DraggableInventoryItem::OnItemDrop() {
  if (auto* icon = _dragIcon.Get()) engine::Object::Destroy(*icon);
  _dragIcon = {};
  // Restored before the drop is handled, because a split copies this object and the clone would
  // otherwise start out faded and deaf to the pointer.
  if (auto* group = _canvasGroup.Get()) {
    group->alpha = 1.0f;
    group->blocksRaycasts = true;
  }
  const engine::Vector2 p = PointerScreenPosition();
  InventorySlot* target = nullptr;
  // Slots are tested by rectangle, not by raycast, and the first match wins. A slot without a
  // UiRect is passed over.
  for (InventorySlot* slot : engine::Runtime::Current().FindAll<InventorySlot>()) {
    const auto* rect = slot->Owner().GetComponent<engine::UiRect>();
    if (rect && engine::UiRectUtility::RectangleContainsScreenPoint(*rect, p, nullptr)) {
      target = slot;
      break;
    }
  }
  if (target) {
    HandleSlotDrop(*target);
  } else if (!PointerOverUi()) {
    // A release outside the UI discards the item. Its slot is emptied first, so it does not go on
    // referring to an object that is being destroyed.
    if (auto* slot = _currentSlot.Get()) slot->ClearItem();
    engine::Object::Destroy(Owner());
  } else {
    PlayClipAtCamera(_errorSound);
    if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
  }
}

bool DraggableInventoryItem::PointerOverUi() const {
  const auto* drag = _dragHandler.Get();
  // The conditional yields a temporary, which the const reference keeps alive until the method
  // returns.
  const auto& data = drag ? drag->GetCurrentDragData() : nullptr;
  // Uses the finger that drags the item, or the mouse when there is no drag data. A hit from
  // either query below counts as over the UI, so the item is returned rather than destroyed.
  const int finger = data && data->InputData ? data->InputData->FingerID : engine::PointerEvent::MouseId;
  return engine::UiEventRouter::PointerOverUi(finger) || engine::UiEventRouter::PointerOverUi();
}

void DraggableInventoryItem::HandleSlotDrop(InventorySlot& target) {
  InventorySlot* current = _currentSlot.Get();
  // Comes before the other cases: a split must not move, merge or swap the whole stack.
  if (_isSplittingStack) {
    SplitInto(target);
    return;
  }
  // Must precede the stack and swap cases, which would otherwise treat the item as its own
  // partner.
  if (&target == current) {
    PlayClipAtCamera(_dropSound);
    return;
  }
  if (target.IsEmpty()) {
    if (current) current->ClearItem();
    target.SetItem(this);
    Transform().SetParent(&target.Transform(), true);
    // Called after the change of parent, so that the position it records is the one under the new
    // slot.
    if (auto* drag = _dragHandler.Get()) drag->UpdateOriginalPosition();
    PlayClipAtCamera(_dropSound);
    return;
  }
  if (target.CanStack(_itemData)) {
    DraggableInventoryItem* other = target.GetItem();
    ItemData& t = other->_itemData;
    // Moves as much as fits. With a limit of 20, dropping 8 on 15 moves 5: the target is full and
    // the remaining 3 go back. Dropping 3 moves all of them, and the emptied item is destroyed.
    const int moved = std::min(_itemData.quantity, _itemData.maxStack - t.quantity);
    t.quantity += moved;
    other->UpdateItemUI();
    _itemData.quantity -= moved;
    if (_itemData.quantity <= 0) {
      if (current) current->ClearItem();
      engine::Object::Destroy(Owner());
    } else {
      UpdateItemUI();
      if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
    }
    PlayClipAtCamera(_dropSound);
    return;
  }
  DraggableInventoryItem* other = target.GetItem();
  if (!other) return;
  if (!current) {
    // An item from no slot has nowhere to send the other one: it slides back instead.
    PlayClipAtCamera(_errorSound);
    if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
    return;
  }
  // Read before the first SetParent, which changes the other item's parent; read afterwards, it
  // would give this item's old slot.
  engine::Transform* otherParent = other->Transform().parent();
  other->Transform().SetParent(&current->Transform(), true);
  Transform().SetParent(otherParent, true);
  current->SetItem(other);
  target.SetItem(this);
  if (auto* drag = _dragHandler.Get()) drag->UpdateOriginalPosition();
  if (auto* drag = other->_dragHandler.Get()) drag->UpdateOriginalPosition();
  PlayClipAtCamera(_swapSound);
}

void DraggableInventoryItem::SplitInto(InventorySlot& target) {
  if (!target.IsEmpty()) return;
  engine::Object& copy = engine::Object::Instantiate(Owner(), &target.Transform());
  auto* clone = copy.GetComponent<DraggableInventoryItem>();
  if (!clone) return;
  // The copied drag component carries this item's bindings; the clone bound its own.
  if (auto* drag = clone->_dragHandler.Get()) Bind(*drag, false);
  // Integer division leaves the odd one here: a stack of 7 gives the clone 3 and keeps 4. The
  // total stays the same.
  const int half = _itemData.quantity / 2;
  clone->_itemData.quantity = half;
  _itemData.quantity -= half;
  // The clone was not picked up, so its slot is set by hand. Both displays are refreshed next
  // because the copied label still shows the undivided stack.
  clone->_currentSlot = engine::HandleOf(target);
  clone->UpdateItemUI();
  UpdateItemUI();
  target.SetItem(clone);
  PlayClipAtCamera(_dropSound);
}

// --- card ----------------------------------------------------------------------------------

void DraggablePlayCard::OnCreate() {
  _dragHandler = HandleOrNone(Owner().GetComponent<UI::UIDragHandler>());
  _cardImage = HandleOrNone(Owner().GetComponent<engine::UiImage>());
  // Optional for a card: without a group, a played card is removed at once instead of fading out.
  _canvasGroup = HandleOrNone(Owner().GetComponent<engine::CanvasGroup>());
  auto& source = Owner().AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  _audioSource = engine::HandleOf(source);
  _originalPosition = Transform().position();
  // Taken once at creation. Pickup moves the card to the end of its siblings, and a rejected drop
  // puts it back at this index.
  _originalSiblingIndex = Transform().GetSiblingIndex();
  if (auto* glow = _glowEffect.Get()) glow->SetActive(false);
  if (auto* arrow = _playArrow.Get()) arrow->SetEnabled(false);
  CheckReference(static_cast<bool>(_dragHandler), *this, "DraggablePlayCard", "UIDragHandler");
  if (auto* drag = _dragHandler.Get()) Bind(*drag, true);
}

void DraggablePlayCard::OnDestroy() {
  if (auto* drag = _dragHandler.Get()) Bind(*drag, false);
  // The sequence's completion callback captures this card, so it must not run after the card is
  // gone.
  _playCardSequence->Kill();
}

void DraggablePlayCard::Bind(UI::UIDragHandler& drag, bool bind) {
  BindDragHandlers(drag, this, &DraggablePlayCard::OnCardPickup, &DraggablePlayCard::OnCardDragging,
                   &DraggablePlayCard::OnCardDrop, bind);
}

void DraggablePlayCard::SetCardData(std::shared_ptr<CardData> data) {
  _cardData = std::move(data);
  if (auto* image = _cardImage.Get(); image && _cardData && !_cardData->cardArt.empty()) image->sprite = _cardData->cardArt;
}

// A card without data cannot be afforded and so is refused at pickup. A cost equal to the current
// mana is enough.
bool DraggablePlayCard::CanAffordCard() const { return _cardData && _cardData->manaCost <= GetCurrentMana(); }

void DraggablePlayCard::OnCardPickup() {
  // Refused before the glow, the arrow and the change of sibling order, so there is nothing to
  // undo.
  if (!CanAffordCard()) {
    PlayOnSource(_audioSource, _errorSound);
    if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
    return;
  }
  if (auto* glow = _glowEffect.Get()) glow->SetActive(true);
  Transform().SetAsLastSibling();
  PlayOnSource(_audioSource, _pickupSound);
  if (auto* arrow = _playArrow.Get()) arrow->SetEnabled(true);
}

void DraggablePlayCard::OnCardDragging(engine::Vector2 /*delta*/) {
  const auto* zone = _battlefieldZone.Get();
  // The drop relies on this flag instead of testing the pointer again. Without a zone it is false,
  // and the card cannot be played.
  _isOverBattlefield = zone && engine::UiRectUtility::RectangleContainsScreenPoint(*zone, PointerScreenPosition(), nullptr);
  const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
  if (auto* image = _cardImage.Get()) image->color = _isOverBattlefield ? green : _invalidDropColor;
  auto* arrow = _playArrow.Get();
  if (!arrow || !zone) return;
  arrow->SetPositionCount(2);
  arrow->SetPosition(0, Transform().position());
  arrow->SetPosition(1, zone->Transform().position());
  const engine::Color c = _isOverBattlefield ? green : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  arrow->style.startColor = c;
  arrow->style.endColor = c;
}

void DraggablePlayCard::OnCardDrop() {
  if (auto* glow = _glowEffect.Get()) glow->SetActive(false);
  if (auto* arrow = _playArrow.Get()) arrow->SetEnabled(false);
  // The cost is checked again because the mana may have changed since pickup.
  if (_isOverBattlefield && CanAffordCard()) {
    PlayCardToBattlefield();
    return;
  }
  PlayOnSource(_audioSource, _errorSound);
  if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
  Transform().SetSiblingIndex(_originalSiblingIndex);
}

void DraggablePlayCard::PlayCardToBattlefield() {
  PlayOnSource(_audioSource, _playSound);
  // Stops an earlier run, so that two sequences do not pull at the same transform.
  _playCardSequence->Kill();
  const auto* zone = _battlefieldZone.Get();
  if (!zone) return;
  engine::Transform& t = Transform();
  auto move = engine::Tweens::Move(t, zone->Transform().position(), 0.3f);
  move.WithEase(engine::Ease::OutQuad);
  auto pulse = engine::Tweens::ScaleTo(t, 1.2f, 0.15f);
  // Two passes of 0.15 seconds, up to 1.2 and back, last as long as the 0.3 second move they run
  // beside.
  pulse.WithEase(engine::Ease::OutBack).Repeat(2, engine::LoopMode::Yoyo);
  auto sequence = engine::Tweens::MakeSequence();
  sequence.Then(move).With(pulse).BindTo(*this);
  sequence.WhenCompleted(engine::Action<>([this] {
    // Sets the scale to exactly 1, whatever the overshooting ease left behind. With a group, the
    // card then fades for 0.2 seconds and is destroyed about half a second after the drop.
    Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* group = _canvasGroup.Get()) {
      auto fade = engine::UiTweens::Fade(*group, 0.0f, 0.2f);
      fade.WithEase(engine::Ease::Linear).WhenCompleted(engine::Action<>([this] { engine::Object::Destroy(Owner()); }));
    } else {
      engine::Object::Destroy(Owner());
    }
    *_playCardSequence = engine::Sequence();
  }));
  _playCardSequence = sequence;
}

}  // namespace CoreModules::InputManagerSystem::Examples
