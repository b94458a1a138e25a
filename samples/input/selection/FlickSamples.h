#pragma once
// Two scenes on the UI flick component: a card flicked right to accept or left to reject
// (too weak sideways, it springs back), and a flick area that launches a 3D ball from a
// shoot point with optional side spin, a trajectory preview and a power meter.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "input/controls/UIFlickHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class FlickableSwipeCard : public engine::Component {
 public:
  float _acceptVelocityX = 400.0f;
  float _rejectVelocityX = -400.0f;
  float _exitDuration = 0.5f;
  float _returnDuration = 0.3f;
  engine::Handle<engine::Object> _acceptIndicator, _rejectIndicator;
  std::shared_ptr<engine::AudioClip> _acceptSound, _rejectSound, _returnSound;

  bool IsDecided() const { return _isDecided; }
  static void SetIndicatorAlpha(const engine::Handle<engine::Object>& indicator, float alpha);
  void OnCardAccepted() {}
  void OnCardRejected() {}

  void HandleFlick(const std::shared_ptr<FlickData>& data);
  void OnDragStart();
  void OnDragging(engine::Vector2 velocity);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void AcceptCard();
  void RejectCard();
  void Decide(bool accept);
  void ReturnToCenter();

  engine::Handle<UI::UIFlickHandler> _flickHandler;
  engine::Handle<engine::UiRect> _rectTransform;
  engine::Handle<engine::UiImage> _cardImage;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Vector3 _originalPosition;
  engine::Quaternion _originalRotation;
  bool _isDecided = false;
};

class FlickShootBall : public engine::Component {
 public:
  engine::Handle<engine::Object> _ballPrefab;  // carries a 3D rigid body
  engine::Handle<engine::Object> _shootPoint;
  float _velocityMultiplier = 0.008f;
  float _maxVelocity = 25.0f;
  float _minVelocity = 3.0f;
  float _gravityMultiplier = 1.0f;
  bool _allowCurve = true;
  float _curveMultiplier = 0.5f;
  engine::Handle<engine::LineRenderer> _trajectoryLine;
  int _trajectoryPoints = 30;
  float _trajectoryTimeStep = 0.1f;
  engine::Handle<engine::UiSlider> _powerMeter;
  std::shared_ptr<engine::AudioClip> _shootSound, _weakShotSound;

  engine::Vector3 ScreenToWorldVelocity(engine::Vector2 v) const;
  engine::Vector3 CalculateCurveForce(engine::Vector2 direction, float speed) const;
  // The launch speed a flick gives (capped and floored), before the weak-shot test.
  float LaunchSpeed(engine::Vector2 screenVelocity) const;
  engine::Handle<engine::Object> LastBall() const { return _lastBall; }

  void ShootBall(const std::shared_ptr<FlickData>& data);
  void OnDragStart();
  void OnDragging(engine::Vector2 velocity);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void UpdateTrajectory(engine::Vector2 velocity);
  void UpdatePowerMeter(engine::Vector2 velocity);

  engine::Handle<UI::UIFlickHandler> _flickHandler;
  engine::Vector2 _currentDragVelocity;
  engine::Handle<engine::Object> _lastBall;
};

}  // namespace CoreModules::InputManagerSystem::Examples
