/*
 * Pairs a slot component, which holds one item and its visuals, with a selector that works on many
 * slots through handles. The selector reaches slots only by their public methods and tells the
 * outside world about changes through two events. Public fields are the references and settings to
 * fill in; the lists behind the selection stay private.
 */
#pragma once
// An inventory grid picked with the selection box: the box highlights the slots under it,
// its release selects them under the modifier rule, and three buttons sell, drop or move
// every selected item at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/selection/SelectionBoxInput.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

// One slot of the grid; it joins the box's selectables while enabled.
class InventorySlotUI : public BoxSelectableComponent {
 public:
  engine::Handle<engine::UiImage> _itemIcon;
  engine::Handle<engine::UiText> _quantityText;
  engine::Handle<engine::UiImage> _highlightOverlay;
  // Type and value describe an item only while _hasItem is true, since clearing a slot leaves them
  // as they were.
  std::string _itemType;
  int _itemValue = 0;
  // Set apart from the item: neither SetItem nor ClearItem touches it.
  bool _isSellable = true;
  bool _hasItem = false;

  bool HasItem() const { return _hasItem; }
  const std::string& ItemType() const { return _itemType; }
  bool IsSellable() const { return _isSellable; }
  int GetItemValue() const { return _itemValue; }

  void SetHighlight(bool highlighted, const engine::Color& color);
  void SetItem(const std::string& type, int value, const std::string& icon, int quantity);
  void ClearItem();
  // Dropping and moving to storage both come down to emptying the slot.
  void DropItem() { ClearItem(); }
  void MoveToStorage() { ClearItem(); }

 protected:
  void OnCreate() override;
};

using SlotList = std::vector<engine::Handle<InventorySlotUI>>;

class InventoryMultiSelect : public engine::Component {
 public:
  engine::Handle<Selection::SelectionBoxInput> _selectionBox;
  engine::Handle<engine::UiRect> _inventoryGrid;
  engine::Handle<engine::Object> _bulkActionsPanel;
  engine::Handle<engine::UiText> _selectionCountText;
  engine::Handle<engine::UiButton> _sellAllButton, _dropAllButton, _moveToChestButton;
  // The hover tint is fainter than the selected one, with alpha 0.3 against 0.5, and both are
  // drawn on the same overlay.
  engine::Color _hoverColor{1.0f, 1.0f, 0.0f, 0.3f};
  engine::Color _selectedColor{0.0f, 1.0f, 0.0f, 0.5f};
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _selectSound, _deselectSound, _actionSound;

  // The list passed is a temporary copy. A listener may change the selection while reading it, but
  // must take its own copy to keep it after returning.
  engine::Event<const SlotList&> OnSelectionChanged;
  engine::Event<const std::string&, const SlotList&> OnBulkAction;

  // Returns a copy, so the result can be handed straight back to SetSelection. AllSlots and
  // HoveredSlots return references that follow later changes.
  SlotList SelectedSlots() const { return _selectedSlots; }
  int SelectionCount() const { return static_cast<int>(_selectedSlots.size()); }
  const SlotList& AllSlots() const { return _allSlots; }
  const SlotList& HoveredSlots() const { return _hoveredSlots; }

  void SetSelection(const SlotList& slots);
  void AddToSelection(const SlotList& slots);
  void ToggleSelection(const SlotList& slots);
  void ClearSelection();
  void ExecuteBulkAction(const std::string& actionType);
  void SelectAllSellable();
  void SelectSameType();
  void InvertSelection();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindBox(bool bind);
  void HandleBoxStarted();
  void HandleBoxChanged(const Selection::ObjectList& objects);
  void HandleBoxCompleted(const Selection::ObjectList& objects);
  void ClearHover();
  void UpdateDisplay();
  bool IsSelected(const InventorySlotUI* slot) const;
  void Select(InventorySlotUI& slot);
  void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
  void RaiseChanged();

  // The selected list keeps the order of picking. The hover list is filled only with slots that
  // were not selected at that moment.
  SlotList _allSlots, _selectedSlots, _hoveredSlots;
  engine::Fresh<std::vector<engine::Subscription>> _buttonBindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
