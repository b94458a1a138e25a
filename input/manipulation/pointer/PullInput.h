/*
 * Declares a pull gesture in two layers: an abstract interface for callers that tune it, switch it
 * on or off or listen to it, and the component that holds the settings and the state of the pull
 * in progress. Listeners subscribe through the event references, while pollers read the state
 * through const getters. Tuning values are public fields with defaults, so a direct write skips
 * whatever limits a setter applies. The gesture state is private, readable from outside through
 * the getters but not writable.
 */
#pragma once
// A slingshot projectile: press on the object, pull it away from an anchor (limited in
// distance and optionally to a cone), and on release an impulse opposite to the pull, growing
// with its length, launches it. Draws a rubber band and a ballistic preview on lines it is
// given. Reads the primary pointer itself each frame.

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"

namespace CoreModules::InputManagerSystem::Pointer {

// Shares no base with engine::Component, so code that holds just this interface needs a
// dynamic_cast to reach the component. Everything except the destructor is pure virtual: a method
// added here must also be implemented in PullInput before that class can be created again.
class iPullInput {
 public:
  virtual ~iPullInput() = default;
  // The events are returned by non-const reference because subscribing changes them; a handler has
  // to be added to the component's own event object, not to a copy.
  virtual engine::Event<>& OnPullStart() = 0;
  virtual engine::Event<float, engine::Vector3>& OnPulling() = 0;
  virtual engine::Event<float, engine::Vector3>& OnRelease() = 0;
  virtual engine::Event<>& OnPullCancelled() = 0;
  virtual bool IsPulling() const = 0;
  virtual float CurrentPullDistance() const = 0;
  virtual engine::Vector3 PullDirection() const = 0;
  virtual float PullForce() const = 0;
  virtual void SetMaxPullDistance(float distance) = 0;
  virtual void SetForceMultiplier(float multiplier) = 0;
  virtual void SetAnchorPoint(engine::Transform* anchor) = 0;
  virtual bool IsGestureEnabled() const = 0;
  virtual void EnableGesture() = 0;
  virtual void DisableGesture() = 0;
};

class PullInput : public engine::Component, public iPullInput {
 public:
  // The explicit numbers keep each mode's value the same if the enumerators are ever reordered.
  enum class PullMode { FixedAnchor = 0, DynamicAnchor = 1, DirectionalPull = 2 };

  // Member initialisers pass through no setter, so each default has to lie inside its MIN and MAX
  // pair by itself: 3 is within 0.1 to 20 here, and the multiplier's 10 is within 0.1 to 100.
  static constexpr float DEFAULT_MAX_PULL_DISTANCE = 3.0f;
  static constexpr float DEFAULT_FORCE_MULTIPLIER = 10.0f;
  static constexpr float MIN_PULL_DISTANCE = 0.1f;
  static constexpr float MIN_FORCE_MULTIPLIER = 0.1f;
  static constexpr float MAX_FORCE_MULTIPLIER = 100.0f;
  static constexpr float MIN_MAX_PULL_DISTANCE = 0.1f;
  static constexpr float MAX_MAX_PULL_DISTANCE = 20.0f;
  static constexpr float MIN_ANGLE_CONSTRAINT = 0.0f;
  static constexpr float MAX_ANGLE_CONSTRAINT = 90.0f;
  static constexpr float MIN_AUTO_RELEASE_DELAY = 0.1f;
  static constexpr float MAX_AUTO_RELEASE_DELAY = 10.0f;
  static constexpr int MIN_TRAJECTORY_POINTS = 5;
  static constexpr int MAX_TRAJECTORY_POINTS = 100;
  static constexpr float TRAJECTORY_TIME_STEP = 0.1f;

  PullMode _pullMode = PullMode::FixedAnchor;
  engine::Handle<engine::Transform> _anchorPoint;
  float _maxPullDistance = DEFAULT_MAX_PULL_DISTANCE;
  float _forceMultiplier = DEFAULT_FORCE_MULTIPLIER;
  float _maxPullAngle = 0.0f;
  bool _autoRelease = false;
  float _autoReleaseDelay = 1.0f;
  bool _useForceCurve = true;
  // Runs from (0, 0) to (1, 1) with eased ends, so inputs 0 and 1 come out unchanged and the
  // values between them are reshaped.
  engine::Curve _forceCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::RigidBody2D> _rigidbody2D;
  bool _is2D = false;
  bool _showTrajectory = true;
  engine::Handle<engine::LineRenderer> _trajectoryRenderer;
  int _trajectoryPoints = 30;
  bool _showRubberBand = true;
  engine::Handle<engine::LineRenderer> _rubberBandRenderer;
  // An opaque yellow, equal to 255, 235, 4 in 8-bit channels (0.92156863 * 255 = 235).
  engine::Color _rubberBandColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  bool _showDebugGizmos = true;

  engine::Event<>& OnPullStart() override { return _onPullStart; }
  engine::Event<float, engine::Vector3>& OnPulling() override { return _onPulling; }
  engine::Event<float, engine::Vector3>& OnRelease() override { return _onRelease; }
  engine::Event<>& OnPullCancelled() override { return _onPullCancelled; }
  bool IsPulling() const override { return _isPulling; }
  float CurrentPullDistance() const override { return _currentPullDistance; }
  engine::Vector3 PullDirection() const override { return _pullDirection; }
  // Calculated anew at each call; no force is stored that could go stale, but a caller needing it
  // several times may prefer to keep the result.
  float PullForce() const override { return CalculatePullForce(); }
  void SetMaxPullDistance(float distance) override;
  void SetForceMultiplier(float multiplier) override;
  void SetAnchorPoint(engine::Transform* anchor) override;
  // Availability is the component's own enabled flag, so a plain SetEnabled call on the component
  // shows up here too.
  bool IsGestureEnabled() const override { return Enabled(); }
  void EnableGesture() override { SetEnabled(true); }
  void DisableGesture() override;

  bool IsEnabled() const { return Enabled(); }
  PullMode CurrentPullMode() const { return _pullMode; }
  // Stores the mode and nothing more; a pull in progress is neither restarted nor cancelled by
  // this call.
  void SetPullMode(PullMode mode) { _pullMode = mode; }
  float MaxPullDistance() const { return _maxPullDistance; }
  // Applies the lower limit but not MAX_MAX_PULL_DISTANCE: 50 stays 50, while 0 becomes 0.1.
  void SetMaxPullDistanceUnbounded(float distance) { _maxPullDistance = std::max(distance, MIN_MAX_PULL_DISTANCE); }
  float MaxPullAngle() const { return _maxPullAngle; }
  void SetMaxPullAngle(float angle);
  float ForceMultiplier() const { return _forceMultiplier; }
  // Like the distance variant, this has a floor and no ceiling: 500 is kept although
  // MAX_FORCE_MULTIPLIER is 100, and a negative value becomes 0.1.
  void SetForceMultiplierUnbounded(float multiplier) { _forceMultiplier = std::max(multiplier, MIN_FORCE_MULTIPLIER); }
  bool ShowTrajectory() const { return _showTrajectory; }
  void SetShowTrajectory(bool show) { _showTrajectory = show; }
  int TrajectoryPoints() const { return _trajectoryPoints; }
  void SetTrajectoryPoints(int points);
  void Validate();

  // Refers to the live member, so a stored reference follows later changes; copy the vector to
  // keep a snapshot.
  const engine::Vector3& AnchorPosition() const { return _anchorPosition; }
  const engine::Vector3& HeldPosition() const { return _currentPullPosition; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void StartPull(engine::Vector2 screen);
  void UpdatePull(engine::Vector2 screen);
  void ReleasePull();
  void CancelPull();
  void ResetPull();
  float CalculatePullForce() const;
  engine::Vector3 LimitAngle(const engine::Vector3& u) const;
  engine::Vector3 ScreenToWorldPosition(engine::Vector2 screen) const;
  bool IsPointerOverObject(engine::Vector2 screen) const;
  void UpdateRubberBand();
  void UpdateTrajectory();
  void ShowLines(bool visible);

  engine::Handle<engine::Camera> _mainCamera;
  bool _isPulling = false;
  engine::Vector3 _anchorPosition;
  engine::Vector3 _initialObjectPosition;
  engine::Vector3 _currentPullPosition;
  float _currentPullDistance = 0.0f;
  engine::Vector3 _pullDirection;
  float _pullStartTime = 0.0f;
  engine::Event<> _onPullStart, _onPullCancelled;
  // The payload types must match the OnPulling and OnRelease accessors, so changing them here
  // means changing the interface and its overrides together.
  engine::Event<float, engine::Vector3> _onPulling, _onRelease;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
