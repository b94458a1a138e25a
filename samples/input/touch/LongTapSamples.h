#pragma once
// Samples on the UI long-tap handler: a radial context menu around the pointer over a
// dimming overlay, and a strip of quick actions above the element that closes by itself.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiCanvas.h"
#include "input/controls/UILongTapHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class LongTapContextMenu : public engine::Component {
 public:
  struct ContextMenuAction {
    std::string actionName = "Delete";
    std::string icon;  // a sprite by its registered name
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Event<> onAction;
  };

  engine::Handle<UI::UILongTapHandler> _longTapHandler;
  engine::Handle<engine::Object> _contextMenuPrefab;  // holds a child "ActionContainer"
  engine::Handle<engine::UiCanvas> _menuCanvas;
  std::vector<ContextMenuAction> _menuActions;
  float _menuRadius = 100.0f;
  bool _showOverlay = true;
  engine::Color _overlayColor{0.0f, 0.0f, 0.0f, 0.5f};

  void OnActionClicked(int actionIndex);
  void CloseMenu();
  engine::Handle<engine::Object> MenuInstance() const { return _menuInstance; }
  engine::Handle<engine::Object> OverlayInstance() const { return _overlayInstance; }

  void ShowMenu();
  void CancelShake();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildOverlay();
  void LayOutActions(engine::Object& menu);
  void AnimateIn(engine::Object& menu);

  engine::Handle<engine::Object> _menuInstance, _overlayInstance;
};

class LongTapQuickAction : public engine::Component {
 public:
  struct QuickAction {
    std::string actionName = "Reply";
    std::string icon;  // a sprite by its registered name
    engine::Color iconColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Event<> onAction;
  };

  engine::Handle<UI::UILongTapHandler> _longTapHandler;
  engine::Handle<engine::Object> _actionMenuPrefab;  // holds a child "ButtonContainer"
  float _menuOffsetY = 50.0f;
  std::vector<QuickAction> _actions;
  bool _autoDismiss = true;
  float _dismissDelay = 3.0f;

  void OnActionClicked(int actionIndex);
  void TriggerAction(int actionIndex) { OnActionClicked(actionIndex); }
  void CloseActionMenu();
  void AddHoverEffect(engine::Object&) {}
  bool IsMenuOpen() const { return static_cast<bool>(_menuInstance); }
  engine::Handle<engine::Object> MenuInstance() const { return _menuInstance; }

  void ShowActionMenu();
  void OnCancelled() {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildButtons(engine::Object& menu);
  void AnimateIn(engine::Object& menu);
  engine::Routine DismissAfterDelay(float seconds);

  engine::Handle<engine::UiCanvas> _canvas;
  engine::Handle<engine::Object> _menuInstance;
};

}  // namespace CoreModules::InputManagerSystem::Examples
