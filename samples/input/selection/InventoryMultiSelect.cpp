/*
 * Turns selection-box events into a tinted list of inventory slots and runs bulk actions on that
 * list. During a drag, slots under the box go into a separate hover list; on release the hover is
 * cleared and the filled slots pass through the add, toggle or replace rule. The list and the
 * slots' tints are changed together, and listeners are told afterwards. Slots are held as handles
 * that are resolved at each use, so one that no longer resolves is skipped. Box events are bound
 * while the component is enabled, button clicks once at creation.
 */
#include "samples/input/selection/InventoryMultiSelect.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

// A slot starts without a tint, whatever state its overlay was set up in.
void InventorySlotUI::OnCreate() {
  if (auto* overlay = _highlightOverlay.Get()) overlay->Owner().SetActive(false);
}

// Hover and selection share this one overlay, so the latest call decides what shows. Callers must
// therefore keep hover changes away from selected slots.
void InventorySlotUI::SetHighlight(bool highlighted, const engine::Color& color) {
  auto* overlay = _highlightOverlay.Get();
  if (!overlay) return;
  overlay->Owner().SetActive(highlighted);
  overlay->color = color;
}

void InventorySlotUI::SetItem(const std::string& type, int value, const std::string& icon, int quantity) {
  _itemType = type;
  _itemValue = value;
  _hasItem = true;
  if (auto* image = _itemIcon.Get()) {
    image->sprite = icon;
    image->Owner().SetActive(true);
  }
  if (auto* text = _quantityText.Get()) {
    // A count appears from two upwards: 3 shows "3", while 1 leaves the text empty and hidden.
    text->text = quantity >= 2 ? std::to_string(quantity) : std::string();
    text->Owner().SetActive(quantity > 1);
  }
}

// Only the flag and the visuals are reset. The old type and value remain in the fields, so check
// HasItem before relying on them.
void InventorySlotUI::ClearItem() {
  _hasItem = false;
  if (auto* image = _itemIcon.Get()) image->Owner().SetActive(false);
  if (auto* text = _quantityText.Get()) text->Owner().SetActive(false);
}

void InventoryMultiSelect::OnCreate() {
  _allSlots.clear();
  // The check's result guards the block, because the grid handle is dereferenced inside it.
  if (CheckReference(static_cast<bool>(_inventoryGrid), *this, "InventoryMultiSelect", "Inventory grid")) {
    for (InventorySlotUI* slot : _inventoryGrid->Owner().GetComponentsInChildren<InventorySlotUI>(true)) {
      _allSlots.push_back(engine::HandleOf(*slot));
    }
  }
  CheckReference(static_cast<bool>(_selectionBox), *this, "InventoryMultiSelect", "SelectionBoxInput");
  // The lambda keeps the bare pointer to the word, which works because the words passed below are
  // string literals and live as long as the program.
  const auto bind = [this](const engine::Handle<engine::UiButton>& button, const char* word) {
    if (auto* b = button.Get()) {
      _buttonBindings->push_back(b->OnClick().Listen([this, word] { ExecuteBulkAction(word); }));
    }
  };
  bind(_sellAllButton, "sell");
  bind(_dropAllButton, "drop");
  bind(_moveToChestButton, "move");
  if (auto* panel = _bulkActionsPanel.Get()) panel->SetActive(false);
}

void InventoryMultiSelect::OnEnable() { BindBox(true); }

void InventoryMultiSelect::OnDisable() { BindBox(false); }

// Enabling and disabling pass the same three methods, so what was bound is exactly what gets
// unbound.
void InventoryMultiSelect::BindBox(bool bind) {
  if (auto* box = _selectionBox.Get()) {
    BindSelectionBox(*box, this, &InventoryMultiSelect::HandleBoxStarted, &InventoryMultiSelect::HandleBoxChanged,
                     &InventoryMultiSelect::HandleBoxCompleted, bind);
  }
}

// Compares resolved pointers, so the argument must not be null: it would match a handle that
// resolves to null.
bool InventoryMultiSelect::IsSelected(const InventorySlotUI* slot) const {
  return std::any_of(_selectedSlots.begin(), _selectedSlots.end(),
                     [slot](const engine::Handle<InventorySlotUI>& h) { return h.Get() == slot; });
}

// Appends without looking for a duplicate. AddToSelection and ToggleSelection check first;
// SetSelection takes its list as given.
void InventoryMultiSelect::Select(InventorySlotUI& slot) {
  _selectedSlots.push_back(engine::HandleOf(slot));
  slot.SetHighlight(true, _selectedColor);
}

void InventoryMultiSelect::Play(const std::shared_ptr<engine::AudioClip>& clip) const { PlayOnSource(_audioSource, clip); }

void InventoryMultiSelect::RaiseChanged() { OnSelectionChanged.Invoke(SlotList(_selectedSlots)); }

// Old tints go off before new ones go on, so a slot in both lists ends up tinted. The argument
// must not be the member list itself, which is emptied before the argument is read.
void InventoryMultiSelect::SetSelection(const SlotList& slots) {
  for (const auto& h : _selectedSlots) {
    if (auto* s = h.Get()) s->SetHighlight(false, _selectedColor);
  }
  _selectedSlots.clear();
  for (const auto& h : slots) {
    if (auto* s = h.Get()) Select(*s);
  }
  Play(_selectSound);
  RaiseChanged();
}

void InventoryMultiSelect::AddToSelection(const SlotList& slots) {
  for (const auto& h : slots) {
    auto* s = h.Get();
    // The test runs against the growing list, so a slot given twice is added once.
    if (s && !IsSelected(s)) Select(*s);
  }
  Play(_selectSound);
  RaiseChanged();
}

// A slot given twice flips twice and ends as it began. Newly picked slots go to the end, which
// matters to SelectSameType, as it reads the first one.
void InventoryMultiSelect::ToggleSelection(const SlotList& slots) {
  for (const auto& h : slots) {
    auto* s = h.Get();
    if (!s) continue;
    if (IsSelected(s)) {
      std::erase_if(_selectedSlots, [s](const engine::Handle<InventorySlotUI>& x) { return x.Get() == s; });
      s->SetHighlight(false, _selectedColor);
    } else {
      Select(*s);
    }
  }
  RaiseChanged();
}

void InventoryMultiSelect::ClearSelection() {
  for (const auto& h : _selectedSlots) {
    if (auto* s = h.Get()) s->SetHighlight(false, _selectedColor);
  }
  _selectedSlots.clear();
  Play(_deselectSound);
  // Runs after the list is emptied, so the count reads 0 and the panel hides.
  UpdateDisplay();
  RaiseChanged();
}

// Matching ignores case: "Sell" is compared as "sell", while listeners get the caller's spelling.
// A word outside the three empties no slot, yet the event is still raised and the selection
// cleared.
void InventoryMultiSelect::ExecuteBulkAction(const std::string& actionType) {
  if (_selectedSlots.empty()) return;
  // The copy gives listeners a list that stays intact even if one of them changes the selection.
  const SlotList slots = _selectedSlots;
  std::string word = actionType;
  // Going through unsigned char matters because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "sell" || word == "drop" || word == "move") {
    for (const auto& h : slots) {
      auto* s = h.Get();
      if (s && s->HasItem()) s->ClearItem();
    }
  }
  Play(_actionSound);
  // Raised after the items are cleared, so for the three known words listeners find the slots
  // already empty.
  OnBulkAction.Invoke(actionType, slots);
  ClearSelection();
}

void InventoryMultiSelect::SelectAllSellable() {
  SlotList slots;
  for (const auto& h : _allSlots) {
    auto* s = h.Get();
    if (s && s->HasItem() && s->IsSellable()) slots.push_back(h);
  }
  SetSelection(slots);
}

// The first slot picked sets the type: with a potion picked before a sword, the result is the
// potions in the grid.
void InventoryMultiSelect::SelectSameType() {
  if (_selectedSlots.empty()) return;
  const auto* first = _selectedSlots.front().Get();
  if (!first) return;
  const std::string type = first->ItemType();
  SlotList slots;
  for (const auto& h : _allSlots) {
    auto* s = h.Get();
    if (s && s->HasItem() && s->ItemType() == type) slots.push_back(h);
  }
  SetSelection(slots);
}

// The new list is finished before SetSelection runs, because IsSelected reads the selection that
// call replaces. Empty slots are left out.
void InventoryMultiSelect::InvertSelection() {
  SlotList slots;
  for (const auto& h : _allSlots) {
    auto* s = h.Get();
    if (s && s->HasItem() && !IsSelected(s)) slots.push_back(h);
  }
  SetSelection(slots);
}

void InventoryMultiSelect::ClearHover() {
  for (const auto& h : _hoveredSlots) {
    if (auto* s = h.Get()) s->SetHighlight(false, _hoverColor);
  }
  _hoveredSlots.clear();
}

void InventoryMultiSelect::HandleBoxStarted() { ClearHover(); }

// Rebuilds the hover list from scratch at each change, so slots the box has left lose their tint.
// Selected slots are passed over both times to keep their own colour.
void InventoryMultiSelect::HandleBoxChanged(const Selection::ObjectList& objects) {
  for (const auto& h : _hoveredSlots) {
    auto* s = h.Get();
    if (s && !IsSelected(s)) s->SetHighlight(false, _hoverColor);
  }
  _hoveredSlots.clear();
  for (const auto& o : objects) {
    auto* object = o.Get();
    auto* s = object ? object->GetComponent<InventorySlotUI>() : nullptr;
    if (!s || !s->HasItem() || IsSelected(s)) continue;
    _hoveredSlots.push_back(engine::HandleOf(*s));
    s->SetHighlight(true, _hoverColor);
  }
}

void InventoryMultiSelect::HandleBoxCompleted(const Selection::ObjectList& objects) {
  // Must come before the rule is applied; afterwards it would switch off the overlay of slots that
  // had just been selected.
  ClearHover();
  SlotList slots;
  for (const auto& o : objects) {
    auto* object = o.Get();
    auto* s = object ? object->GetComponent<InventorySlotUI>() : nullptr;
    if (s && s->HasItem()) slots.push_back(engine::HandleOf(*s));
  }
  // The rule is read at release, so the modifiers held at that moment count, not those at the
  // start of the drag.
  switch (CurrentSelectionRule()) {
    case SelectionRule::Add: AddToSelection(slots); break;
    case SelectionRule::Toggle: ToggleSelection(slots); break;
    case SelectionRule::Replace: SetSelection(slots); break;
  }
  UpdateDisplay();
}

void InventoryMultiSelect::UpdateDisplay() {
  const int count = SelectionCount();
  if (auto* text = _selectionCountText.Get()) text->text = engine::Format("Đã chọn: {0} items", count);
  if (auto* panel = _bulkActionsPanel.Get()) panel->SetActive(count > 0);
}

}  // namespace CoreModules::InputManagerSystem::Examples
