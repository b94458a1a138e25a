#pragma once
// The meta tab bar under the main menu and the coin shop: each tab button has a selected and
// an idle look (background, icon lift and scale, caption) and a badge; the bar selects one tab
// and the sliding container enters from below while the menu or the shop shows.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class CanvasGroup;
class Object;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace Quorvel::UI {

class MenuTabButton : public engine::Component {
 public:
  // Scene fields.
  MenuTabId id = MenuTabId::Home;
  engine::Handle<engine::UiButton> button;
  engine::Handle<engine::UiImage> background;
  engine::Handle<engine::UiRect> iconRect;
  engine::Handle<engine::UiText> label;
  engine::Handle<engine::Object> badge;
  std::string backgroundSelected, backgroundIdle;
  engine::Vector2 selectedSize{32.0f, 292.0f};
  engine::Vector2 idleSize{0.0f, 222.0f};
  float selectedIconScale = 1.1f;
  float selectedIconRise = 80.0f;
  float selectedLabelRise = 16.0f;
  float switchDuration = 0.22f;
  engine::Ease switchEase = engine::Ease::OutBack;
  engine::Color selectedLabelColor{1, 1, 1, 1};
  engine::Color idleLabelColor{1, 1, 1, 0};

  engine::Event<MenuTabButton&>& Clicked() { return clicked_; }
  MenuTabId Id() const { return id; }
  bool IsSelected() const { return _selected; }
  void SetSelected(bool selected, bool animated);
  void SetBadge(bool on);
  // A switch or badge pop is still running.
  bool Switching() const { return _sizeTween.IsActive(); }
  bool BadgePopping() const { return _badgeTween.IsActive(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnButton() { clicked_.Invoke(*this); }
  void KillSwitch();

  engine::Event<MenuTabButton&> clicked_;
  bool _selected = false;
  engine::Vector3 _iconRestScale = engine::Vector3::one();
  engine::Vector2 _iconRestPosition;
  engine::Handle<engine::UiRect> _labelRect;
  engine::Vector2 _labelRestPosition;
  engine::Tween _badgeTween, _iconScaleTween, _iconMoveTween, _sizeTween, _labelColorTween, _labelMoveTween;
};

class MenuTabBar : public engine::Component {
 public:
  // Scene fields; entries may be empty.
  std::vector<engine::Handle<MenuTabButton>> tabs;
  MenuTabId defaultTab = MenuTabId::Home;

  engine::Event<MenuTabId>& TabSelected() { return tabSelected_; }
  MenuTabId Current() const { return _current; }
  void SetCurrent(MenuTabId id, bool animated);
  void SetBadge(MenuTabId id, bool on);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTab(MenuTabButton& tab);

  engine::Event<MenuTabId> tabSelected_;
  MenuTabId _current = MenuTabId::Home;
};

class MetaTabBarView : public MetaTabBar {
 public:
  // Scene fields.
  engine::Handle<MenuTabBar> bar;
  engine::Handle<engine::UiRect> slide;  // the bar's own rect when unset
  engine::Handle<engine::CanvasGroup> canvasGroup;
  float hiddenOffsetY = -360.0f;
  float enterDuration = 0.34f;
  engine::Ease enterEase = engine::Ease::OutBack;
  float exitDuration = 0.2f;
  engine::Ease exitEase = engine::Ease::InBack;

  bool IsVisible() const { return _visible; }
  bool Sliding() const { return _move.IsActive(); }
  void Present(MenuTabId current) override;
  void ReplayEnter() override;
  void ParkHidden() override;
  void Dismiss() override;
  void SetBadge(MenuTabId tab, bool on) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnInnerTab(MenuTabId id) { TabSelected().Invoke(id); }
  void Block(bool on);
  void SlideIn();
  engine::Vector2 Hidden() const { return {_restPosition.x, _restPosition.y + hiddenOffsetY}; }

  bool _visible = false;
  engine::Vector2 _restPosition;
  engine::Handle<engine::UiRect> _slide;
  engine::Tween _move;
};

}  // namespace Quorvel::UI
