#pragma once
// List items held down: one deletes itself after a long press (a growing warning, an
// animated removal and an undo window), the other switches the whole list into a
// multi-selection mode where plain clicks toggle items. Both configure the long-tap
// component on their element.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiText.h"
#include "input/controls/UILongTapHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class LongTapDeleteItem : public engine::Component {
 public:
  struct ItemData {
    std::string itemName = "Health Potion";
    std::string icon;  // sprite name
    int quantity = 1;
    int value = 50;
  };

  engine::Handle<UI::UILongTapHandler> _longTapHandler;
  ItemData _itemData;
  engine::Handle<engine::Object> _deleteParticles;
  engine::Handle<engine::Object> _warningIcon;
  engine::Handle<engine::UiImage> _progressRing;
  bool _enableUndo = true;
  float _undoDuration = 3.0f;
  std::shared_ptr<engine::AudioClip> _deleteSound, _undoSound;

  bool IsDeleted() const { return _isDeleted; }
  const ItemData& Data() const { return _itemData; }

  void UndoDelete();
  void ShowUndoNotification();
  void SetItemData(const ItemData& data);

  void HandleProgress(float progress);
  void HandleDelete();
  void HandleCancel();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Bind(bool bind);
  void AnimateDelete();
  void StopTweens();

  engine::Handle<engine::UiImage> _image;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  bool _isDeleted = false;
  bool _hasBackup = false;
  ItemData _deletedItemBackup;
  // Each delete opens its own undo window; only the newest one may destroy the item.
  std::uint64_t _undoWindow = 0;
};

class LongTapSelectionMode : public engine::Component, public engine::IUiPointerDown {
 public:
  engine::Handle<UI::UILongTapHandler> _longTapHandler;
  engine::Handle<engine::Object> _checkmarkIcon;
  engine::Handle<engine::UiImage> _selectionHighlight;
  engine::Handle<engine::UiText> _selectionCounterText;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _selectedColor{0.3f, 0.6f, 1.0f, 0.3f};
  std::string _itemId = "Item_001";
  std::string _category = "General";

  bool IsSelected() const { return _isSelected; }

  void OnItemClicked();
  void OnSelectionModeChanged(bool isActive);
  void ShowSelectionToolbar() {}
  void OnNormalClick() {}
  void HandleLongTapCompleted();
  void OnPointerDown(const engine::PointerEvent& e) override;

  static bool IsSelectionModeActive();
  static void ExitSelectionMode();
  static void BroadcastSelectionModeChange(bool isActive);
  // The selected items that still exist, in the order they were selected.
  static std::vector<LongTapSelectionMode*> GetSelectedItems();
  static void DeleteSelectedItems();
  static void SelectAllItems();
  static void DeselectAllItems();
  // Back to the start of a run: mode off, nothing selected (for a fresh scene).
  static void ResetShared();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Toggle();
  void Select();
  void Deselect();
  void UpdateVisualState();
  void UpdateCounter();
  static void EnterSelectionMode();

  bool _isSelected = false;
  // The release that ends a completed long press is no click of its own.
  bool _pressWasLongTap = false;
  engine::Fresh<engine::Tween> _checkmarkTween, _highlightTween, _scaleTween, _counterTween;
};

}  // namespace CoreModules::InputManagerSystem::Examples
