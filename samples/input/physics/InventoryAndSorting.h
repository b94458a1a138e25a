/*
 * Declares two separate samples that share the drag and drop components. In the first, item and
 * slot point at each other through handles, which turn empty when the other side is destroyed; the
 * item drives pickup and placement, while the slot decides what it accepts. In the second, an item
 * knows its category and scores, and a bin compares categories and keeps the statistics. Both
 * report through events, so scoring and display can stay outside these classes.
 */
#pragma once
// Physical items dragged into typed inventory slots (placed, swapped out or sent back to
// where they were picked up), and waste items judged by the sorting bin they come to rest
// in. Items react to the drag component's events, slots and bins to their drop zone's.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "input/manipulation/physics/PhysicsDraggable.h"
#include "input/manipulation/physics/PhysicsDropTarget.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

// Items and slots refer to each other, so one of them has to be declared ahead.
class InventorySlot;

// An item that can be carried, stacked, split and used. It finds its own slot when dropped; the
// slot does not pull it in.
class InventoryItem : public engine::Component {
 public:
  enum class ItemType { Weapon = 0, Armor = 1, Consumable = 2, Material = 3, Quest = 4, Misc = 5 };
  enum class ItemRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

  std::string _itemId = "item_001";
  std::string _displayName = "Item";
  ItemType _itemType = ItemType::Misc;
  ItemRarity _rarity = ItemRarity::Common;
  std::shared_ptr<engine::Sprite> _icon;
  // When false, AddQuantity takes nothing and SplitStack returns null.
  bool _stackable = false;
  // Writing this directly bypasses the clamp in SetQuantity.
  int _quantity = 1;
  int _maxStack = 99;
  // Factor on the scale recorded at creation, applied while the item is carried: 1.2 shows it 20%
  // larger.
  float _pickupScale = 1.2f;
  // Read once in OnCreate; changing it later does not alter the glow.
  bool _useRarityColor = true;

  engine::Event<> OnItemPickedUp;
  // Raised after the item has been moved to the slot's position, unlike the slot's event of the
  // same name, which comes before the move.
  engine::Event<InventorySlot&> OnItemPlaced;
  engine::Event<> OnItemUsed;

  const std::string& ItemId() const { return _itemId; }
  const std::string& DisplayName() const { return _displayName; }
  ItemType Type() const { return _itemType; }
  ItemRarity Rarity() const { return _rarity; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return _icon; }
  bool Stackable() const { return _stackable; }
  InventorySlot* CurrentSlot() const { return _currentSlot.Get(); }
  int Quantity() const { return _quantity; }
  void SetQuantity(int value);

  engine::Color GetRarityColor() const;
  static engine::Color RarityColor(ItemRarity rarity);
  static engine::Color RarityGlow(ItemRarity rarity);
  bool UseItem();
  int AddQuantity(int amount);
  InventoryItem* SplitStack(int amount);

  void OnPickup();
  void OnDrop();
  // The slot the item sits in; kept in step by the slot when it ejects or clears.
  void SetCurrentSlot(InventorySlot* slot);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool bind);
  InventorySlot* FindSlotBelow() const;
  bool TryPlace(InventorySlot* slot);

  engine::Handle<PhysicsDraggable> _draggable;
  engine::Handle<engine::Renderer> _renderer;
  // Must agree with the slot's _currentItem; a stale link would make the next pickup empty the
  // wrong slot.
  engine::Handle<InventorySlot> _currentSlot;
  engine::Vector3 _originalPosition;
  // The base for the pickup scale. Scaling from this value, not from the current one, keeps
  // repeated pickups from adding up.
  engine::Vector3 _originalScale = engine::Vector3::one();
};

// Holds at most one item and applies the rules for accepting, swapping and releasing it. It does
// not position the item on placement; the item does that itself.
class InventorySlot : public engine::Component {
 public:
  // The numbers do not line up with ItemType (Weapon is 1 here and 0 there), so the two must be
  // matched by name, not cast.
  enum class SlotType { Generic = 0, Weapon = 1, Armor = 2, Consumable = 3, Material = 4, Specific = 5 };

  std::string _slotId = "slot_001";
  SlotType _slotType = SlotType::Generic;
  // Used by Specific slots alone; an empty list there accepts nothing.
  std::vector<std::string> _acceptedItemIds;
  // When false, an occupied slot refuses every item until it is emptied.
  bool _allowSwap = true;
  engine::Handle<engine::Object> _validDropHighlight;
  engine::Handle<engine::Object> _invalidDropHighlight;
  engine::Handle<engine::SpriteRenderer> _placeholderIcon;

  engine::Event<InventoryItem&> OnItemPlaced;
  engine::Event<InventoryItem&> OnItemRemoved;
  // The ejected item comes first, the incoming one second. Raised before the new item is stored.
  engine::Event<InventoryItem&, InventoryItem&> OnItemSwapped;

  const std::string& SlotId() const { return _slotId; }
  SlotType Type() const { return _slotType; }
  InventoryItem* CurrentItem() const { return _currentItem.Get(); }
  // A handle to a destroyed item counts as empty, so the slot needs no notice of the destruction.
  bool IsEmpty() const { return !_currentItem; }
  bool HasItem() const { return static_cast<bool>(_currentItem); }

  bool CanAcceptItem(const InventoryItem* item) const;
  void PlaceItem(InventoryItem& item);
  InventoryItem* RemoveItem();
  InventoryItem* TakeItem();
  void EjectItem(InventoryItem& item);
  void ClearSlot();
  void SetHighlight(const engine::Object* highlightToShow);

  void HandleObjectEntered(engine::Object& object);
  void HandleObjectExited(engine::Object& object);
  void HandleDropAccepted(engine::Object& object);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool bind);
  void ShowPlaceholder(bool show);

  engine::Handle<PhysicsDropTarget> _dropTarget;
  engine::Handle<InventoryItem> _currentItem;
};

enum class ItemCategory { Paper = 0, Plastic = 1, Glass = 2, Metal = 3, Organic = 4, Electronic = 5, Hazardous = 6 };
// The colour items and bins of a category share (white for a value outside the list).
engine::Color CategoryColor(ItemCategory category);

class SortableItem : public engine::Component {
 public:
  using ItemCategory = Examples::ItemCategory;

  std::string _itemName = "Trash Item";
  ItemCategory _category = ItemCategory::Paper;
  int _correctPoints = 10;
  // Passed to listeners as a positive number; subtracting it is up to them.
  int _wrongPenalty = 5;
  std::shared_ptr<engine::Sprite> _itemIcon;
  // Applied once at creation, so a later change of _category does not recolour the item.
  bool _useColorByCategory = true;

  engine::Event<int> OnCorrectSort;
  engine::Event<int> OnWrongSort;

  const std::string& ItemName() const { return _itemName; }
  ItemCategory Category() const { return _category; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return _itemIcon; }
  int CorrectPoints() const { return _correctPoints; }
  int WrongPenalty() const { return _wrongPenalty; }
  engine::Color GetCategoryColor() const { return CategoryColor(_category); }
  // Raises this item's OnCorrectSort with the points or OnWrongSort with the penalty, and returns
  // whether the categories match.
  bool ValidateSort(ItemCategory binCategory);

 protected:
  void OnCreate() override;

 private:
  engine::Handle<PhysicsDraggable> _draggable;
  engine::Handle<engine::Renderer> _renderer;
};

// Judges each accepted object that carries a SortableItem and ignores others. It neither destroys
// nor moves the item; listeners decide what becomes of it.
class SortingBin : public engine::Component {
 public:
  using ItemCategory = Examples::ItemCategory;

  ItemCategory _acceptedCategory = ItemCategory::Paper;
  std::string _binName = "Bin";
  engine::Handle<engine::ParticleSystem> _correctEffect, _wrongEffect;
  std::shared_ptr<engine::AudioClip> _correctSound, _wrongSound;

  // Carry the dropped item's own points or penalty, so one bin can report different scores.
  engine::Event<int> OnCorrectSort;
  engine::Event<int> OnWrongSort;

  ItemCategory AcceptedCategory() const { return _acceptedCategory; }
  const std::string& BinName() const { return _binName; }
  int TotalCorrect() const { return _totalCorrect; }
  int TotalWrong() const { return _totalWrong; }
  static engine::Color GetCategoryColor(ItemCategory category) { return CategoryColor(category); }
  // Clears both counters together, which puts GetAccuracy back to 0.
  void ResetStats() { _totalCorrect = _totalWrong = 0; }
  float GetAccuracy() const;

  void HandleDropAccepted(engine::Object& object);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<PhysicsDropTarget> _dropTarget;
  int _totalCorrect = 0;
  int _totalWrong = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
