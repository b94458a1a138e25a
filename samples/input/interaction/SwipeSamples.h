#pragma once
// Three samples on the fed swipe recogniser: a character moved between three lanes, an
// attack named by the swipe's eight-way direction, and a horizontal strip of UI pages.
// Each uses the recogniser set in the scene, else the first one in the scene found at
// start (then first listened to at the next enabling).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"
#include "input/gestures/SwipeInput.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::SwipeData;
using CoreModules::InputManagerSystem::SwipeDirection;
using CoreModules::InputManagerSystem::SwipeInput;
using SwipeRecord = std::shared_ptr<SwipeData>;

class SwipeSampleBase : public engine::Component {
 public:
  engine::Handle<SwipeInput> _swipeInput;

 protected:
  void OnEnable() override { BindAll(true); }
  void OnDisable() override { BindAll(false); }
  void OnStart() override;
  virtual void Bind(SwipeInput& swipe, bool bind) = 0;

 private:
  void BindAll(bool bind);
};

class SwipeCharacterController : public SwipeSampleBase {
 public:
  float _laneDistance = 2.0f;
  float _moveSpeed = 10.0f;
  float _jumpForce = 5.0f;  // descriptive only

  void MoveLeft(const SwipeRecord& data);
  void MoveRight(const SwipeRecord& data);
  void Jump(const SwipeRecord&) {}
  void Slide(const SwipeRecord&) {}
  int CurrentLane() const { return _currentLane; }
  engine::Vector3 TargetPosition() const { return _targetPosition; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void Bind(SwipeInput& swipe, bool bind) override;

 private:
  void RenewTarget();
  int _currentLane = 0;
  engine::Vector3 _targetPosition;
};

class SwipeCombatSystem : public SwipeSampleBase {
 public:
  float _minDamage = 10.0f;                 // descriptive only
  float _velocityDamageMultiplier = 0.05f;  // descriptive only

  static std::string GetAttackName(SwipeDirection direction);
  void HandleAttack(const SwipeRecord& data);

 protected:
  void Bind(SwipeInput& swipe, bool bind) override;
};

class SwipeMenuNavigation : public SwipeSampleBase {
 public:
  engine::Handle<engine::UiRect> _contentContainer;
  float _pageWidth = 1080.0f;
  int _totalPages = 3;
  float _transitionSpeed = 10.0f;

  void NextPage(const SwipeRecord& data);
  void PreviousPage(const SwipeRecord& data);
  int CurrentPage() const { return _currentPage; }
  float TargetX() const { return _targetX; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void Bind(SwipeInput& swipe, bool bind) override;

 private:
  int _currentPage = 0;
  float _targetX = 0.0f;
};

}  // namespace Samples::Interaction
