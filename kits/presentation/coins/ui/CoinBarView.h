#pragma once
// The scene component that draws the coin bar: a label with the number, an optional coin
// icon, a canvas group for fading, and the tweens that move, scale, fade, count and punch
// it. Every tween runs on unscaled time and is bound to the bar's object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "kits/presentation/coins/CoinBarConfig.h"

namespace engine {
class CanvasGroup;
class UiRect;
class UiText;
}  // namespace engine

namespace CoreModules::CoinKit::UI {

class CoinBarView : public engine::Component {
 public:
  engine::Handle<engine::UiRect> _root;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::UiText> _coinLabel;
  engine::Handle<engine::UiRect> _coinIcon;

  engine::UiRect* FlyTarget() const;
  int Displayed() const { return _displayed; }
  bool IsFlying() const { return _isFlying; }

  void SetDisplayed(int value);
  void CountUp(int from, int to, float duration, engine::Ease ease);
  void TickDisplayed(int value, float punch, float duration);
  void FlashDenied(const engine::Color& color, int count, float interval, float punch, float shake);
  void Punch(float amount, float duration);
  void SetShown(bool shown, bool animate, float duration);
  void ApplySlot(const CoinBarSlotDef& def, float duration, engine::Ease ease, bool animate);
  void BeginFly(int balance);
  void EndFly(int balance);
  void KillAll();

 protected:
  void OnCreate() override;
  void OnDestroy() override { KillAll(); }

 private:
  engine::UiRect* Root() const;
  engine::Tween _moveTween, _scaleTween, _countTween, _fadeTween, _punchTween, _tickTween, _flashTween, _flashPunchTween,
      _shakeTween;
  bool _isFlying = false;
  int _displayed = 0;
  engine::Color _labelBaseColor = engine::Color::white();
  engine::Vector2 _baseAnchoredPos{0, 0};
  engine::Vector2 _curAnchorMin{0, 0};
  engine::Vector2 _curAnchorMax{0, 0};
  bool _anchorInit = false;
};

// Puts the bar's canvas above the other UI.
class CoinBarOverlay : public engine::Component {
 public:
  std::string _sortingLayer = "UIOverlay";
  int _sortingOrder = 5000;
  void Apply();

 protected:
  void OnCreate() override { Apply(); }
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  bool _resynced = false;
};

}  // namespace CoreModules::CoinKit::UI
