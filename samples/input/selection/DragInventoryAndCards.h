#pragma once
// Two scenes on the UI drag component: an inventory whose items are dragged as a floating
// icon onto slots (move, stack, swap, split) or out of the UI (thrown away), and a card hand
// whose cards are played by releasing them over the battlefield.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIDragHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class InventorySlot;

// A placeholder the scene holds; it does nothing.
class InventoryManager : public engine::Component {};

class DraggableInventoryItem : public engine::Component {
 public:
  enum class ItemType { Weapon = 0, Armor = 1, Consumable = 2, Material = 3, Quest = 4 };
  enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
  struct ItemData {
    std::string itemName = "Health Potion";
    ItemType type = ItemType::Consumable;
    Rarity rarity = Rarity::Common;
    std::string icon;  // a sprite by name
    int quantity = 1;
    int maxStack = 99;
    bool isStackable = true;
  };

  ItemData _itemData;
  engine::Handle<engine::Object> _dragIconPrefab;
  engine::Handle<InventoryManager> _inventoryManager;  // not read
  engine::Handle<engine::UiText> _quantityText;
  engine::Handle<engine::UiImage> _rarityBorder;
  std::shared_ptr<engine::AudioClip> _pickupSound, _dropSound, _swapSound, _errorSound;

  void SetItemData(const ItemData& data);
  const ItemData& GetItemData() const { return _itemData; }
  ItemData& MutableItemData() { return _itemData; }
  static engine::Color GetRarityColor(Rarity rarity);
  void UpdateItemUI();
  bool IsSplittingStack() const { return _isSplittingStack; }
  engine::Handle<engine::Object> DragIcon() const { return _dragIcon; }
  InventorySlot* CurrentSlot() const { return _currentSlot.Get(); }

  void OnItemPickup();
  void OnItemDragging(engine::Vector2 delta);
  void OnItemDrop();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class InventorySlot;
  void Bind(UI::UIDragHandler& drag, bool bind);
  // Whether the dragging pointer (or the mouse) is over any UI element.
  bool PointerOverUi() const;
  void HandleSlotDrop(InventorySlot& target);
  void SplitInto(InventorySlot& target);

  engine::Handle<UI::UIDragHandler> _dragHandler;
  engine::Handle<engine::UiImage> _itemIcon;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<InventorySlot> _currentSlot;
  engine::Handle<engine::Object> _dragIcon;
  bool _isSplittingStack = false;
};

// This sample's slot (the touch-physics samples have a slot of their own).
class InventorySlot : public engine::Component {
 public:
  engine::Handle<DraggableInventoryItem> _currentItem;

  bool IsEmpty() const { return !_currentItem; }
  void SetItem(DraggableInventoryItem* item);
  DraggableInventoryItem* GetItem() const { return _currentItem.Get(); }
  void ClearItem() { _currentItem = {}; }
  // True when the slot holds a stackable item of exactly that name with room left.
  bool CanStack(const DraggableInventoryItem::ItemData& newItem) const;
};

class DraggablePlayCard : public engine::Component {
 public:
  struct CardData {
    std::string cardName = "Fireball";
    int manaCost = 3;
    int attack = 4;
    int health = 0;
    std::string cardArt;  // a sprite by name
  };

  std::shared_ptr<CardData> _cardData;
  engine::Handle<engine::Object> _glowEffect;
  engine::Handle<engine::UiRect> _battlefieldZone;
  engine::Handle<engine::UiRect> _handContainer;  // not read
  engine::Handle<engine::LineRenderer> _playArrow;
  engine::Color _invalidDropColor{1.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<engine::AudioClip> _pickupSound, _playSound, _errorSound;

  void SetCardData(std::shared_ptr<CardData> data);
  int GetCurrentMana() const { return 10; }
  void ConsumeMana(int amount) { (void)amount; }
  void SpawnCardOnBattlefield() {}
  void ExecuteCardEffect() {}
  bool CanAffordCard() const;
  bool IsOverBattlefield() const { return _isOverBattlefield; }
  engine::Handle<engine::AudioSource> AudioSourceHandle() const { return _audioSource; }

  void OnCardPickup();
  void OnCardDragging(engine::Vector2 delta);
  void OnCardDrop();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Bind(UI::UIDragHandler& drag, bool bind);
  void PlayCardToBattlefield();

  engine::Handle<UI::UIDragHandler> _dragHandler;
  engine::Handle<engine::UiImage> _cardImage;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::AudioSource> _audioSource;
  bool _isOverBattlefield = false;
  engine::Vector3 _originalPosition;
  int _originalSiblingIndex = 0;
  engine::Fresh<engine::Sequence> _playCardSequence;
};

}  // namespace CoreModules::InputManagerSystem::Examples
