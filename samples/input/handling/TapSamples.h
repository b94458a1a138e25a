#pragma once
// Three samples on the fed tap component: a walker that goes to a tapped point and dashes on
// a double tap, a gun that fires on a tap and reloads on a triple tap, and a photo liked by
// a double tap with a popping heart.

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TapInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// The tap component of the scene (or the first one found at start), listened to while enabled.
class TapSampleBase : public engine::Component {
 public:
  engine::Handle<TapInput> _tapInput;

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }
  void OnStart() override;
  virtual void Subscribe(TapInput& tap, bool on) = 0;

 private:
  void Listen(bool on);
  engine::Handle<TapInput> _listening;
};

class TapMovementController : public TapSampleBase {
 public:
  float _moveSpeed = 5.0f;
  engine::Handle<engine::ParticleSystem> _clickEffect;
  engine::Handle<engine::ParticleSystem> _dashEffect;

  engine::Vector3 TargetPosition() const { return _targetPosition; }
  void MoveToPosition(const std::shared_ptr<TapData>& data);
  void PerformDash(const std::shared_ptr<TapData>& data);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void Subscribe(TapInput& tap, bool on) override;

 private:
  bool GroundHit(const std::shared_ptr<TapData>& data, engine::Vector3& point) const;
  engine::Vector3 _targetPosition;
  engine::Handle<engine::Camera> _mainCamera;
};

class TapShootingMechanic : public TapSampleBase {
 public:
  int _maxAmmo = 10;
  float _reloadTime = 1.5f;
  engine::Handle<engine::Object> _bulletPrefab;
  engine::Handle<engine::Object> _firePoint;

  int CurrentAmmo() const { return _currentAmmo; }
  bool IsReloading() const { return _isReloading; }
  void Fire(const std::shared_ptr<TapData>& data);
  void Reload(const std::shared_ptr<TapData>& data);

 protected:
  void OnStart() override;
  void Subscribe(TapInput& tap, bool on) override;

 private:
  engine::Routine ReloadRoutine();
  int _currentAmmo = 10;
  bool _isReloading = false;
};

class TapSocialInteraction : public TapSampleBase {
 public:
  engine::Handle<engine::UiImage> _heartIcon;
  engine::Handle<engine::UiText> _likeCounterText;
  engine::Handle<engine::Animator> _heartAnimator;

  int LikeCount() const { return _likeCount; }
  void OnLikePhoto(const std::shared_ptr<TapData>& data);

 protected:
  void OnStart() override;
  void Subscribe(TapInput& tap, bool on) override;

 private:
  void UpdateLikeCounter();
  void ShowHeart(engine::Vector2 screen);
  engine::Routine SimpleHeartPop();
  int _likeCount = 0;
};

}  // namespace CoreModules::InputManagerSystem::Examples
