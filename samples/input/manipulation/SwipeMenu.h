#pragma once
// A slide-in side menu with a dimming overlay on the swipe component: a swipe towards the
// inside of the screen opens it, a swipe back closes it, a tap on the overlay closes it;
// each state change (closed, opening, open, closing) is raised.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UISwipeHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class SwipeMenu : public engine::Component {
 public:
  enum class MenuState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

  engine::Handle<UI::UISwipeHandler> _swipeHandler;  // none: the one on this object
  engine::Handle<engine::UiRect> _menuPanel;         // required
  engine::Handle<engine::UiImage> _overlayBackground;
  float _menuWidth = 300.0f;
  bool _isLeftSideMenu = true;
  float _animationDuration = 0.3f;
  engine::Color _overlayColor{0.0f, 0.0f, 0.0f, 0.5f};
  bool _closeOnOverlayClick = true;
  bool _allowSwipeWhenOpen = true;
  std::shared_ptr<engine::AudioClip> _openSound, _closeSound;
  engine::Event<MenuState> OnMenuStateChanged;

  void OpenMenu();
  void CloseMenu();
  void ToggleMenu();
  void SetMenuPosition(engine::Vector2 position, bool instant);
  void SetOverlayAlpha(float alpha);
  MenuState GetMenuState() const { return _currentState; }
  bool IsOpen() const { return _currentState == MenuState::Open; }
  bool IsClosed() const { return _currentState == MenuState::Closed; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSwipeRight();
  void OnSwipeLeft();
  void SetupOverlay();
  void SetMenuState(MenuState state);
  void AnimateMenuPosition(engine::Vector2 target, std::function<void()> completion);
  void AnimateOverlayAlpha(float target);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

  MenuState _currentState = MenuState::Closed;
  engine::Handle<engine::CanvasGroup> _menuCanvasGroup;
  engine::Vector2 _closedPosition, _openPosition;
  bool _isDragging = false;  // read each frame; nothing in the sample sets it
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _menuPositionTween, _overlayAlphaTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
