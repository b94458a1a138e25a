/*
 * Declares the push gesture as an interface for callers and a component that holds its settings,
 * state and events. Settings are public fields that the gesture code reads while it runs, so a
 * change made during a push takes effect at their next use. The drag positions feed the stored
 * direction and force, which the getters expose and the push modes consume.
 */
#pragma once
// Press on the object and drag: past a pixel threshold the drag length sets a push strength
// and a direction mode the direction; the push acts once at release (Instant), as a smoothed
// velocity each frame while held (Smooth) or as a force each physics step (Continuous).
// Reads the primary pointer itself each frame.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"

namespace CoreModules::InputManagerSystem::Pointer {

class iPushInput {
 public:
  virtual ~iPushInput() = default;
  virtual bool IsPushing() const = 0;
  virtual float CurrentForce() const = 0;
  virtual engine::Vector3 PushDirection() const = 0;
  virtual engine::Event<>& OnPushStart() = 0;
  virtual engine::Event<float, engine::Vector3>& OnPushing() = 0;
  virtual engine::Event<float, engine::Vector3>& OnPushComplete() = 0;
  virtual engine::Event<>& OnPushCanceled() = 0;
  virtual void SetPushForce(float force) = 0;
  // Has the same signature as the component's own method, so the one override in PushInput serves
  // calls through either type.
  virtual void SetEnabled(bool enable) = 0;
};

class PushInput : public engine::Component, public iPushInput {
 public:
  enum class PushMode { Instant = 0, Smooth = 1, Continuous = 2 };
  // AwayFromCamera points from the camera to the object. That mode, and DragDirection in 3D, give
  // a zero direction when there is no main camera.
  enum class DirectionMode { DragDirection = 0, AwayFromCamera = 1, ObjectForward = 2, CustomDirection = 3 };

  static constexpr float DEFAULT_PUSH_FORCE = 10.0f;
  static constexpr float DEFAULT_MAX_DISTANCE = 5.0f;

  PushMode _pushMode = PushMode::Smooth;
  DirectionMode _directionMode = DirectionMode::DragDirection;
  engine::Vector3 _customDirection{0.0f, 0.0f, 1.0f};
  float _pushForce = DEFAULT_PUSH_FORCE;
  float _maxPushDistance = DEFAULT_MAX_DISTANCE;
  // Measured in screen units, whereas _maxPushDistance is multiplied by 100 before use. With the
  // defaults a push starts to count at 50 of 500, which is strength 0.1 and a force of 1.
  float _minPushThreshold = 50.0f;
  float _smoothing = 0.2f;
  // The share of velocity removed at each smoothing step; 0.1 keeps 90 percent.
  float _damping = 0.1f;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::RigidBody2D> _rigidbody2D;
  // Set this before OnCreate, which looks up the body for the chosen dimension only. It also makes
  // DragDirection use the screen axes directly instead of projecting through the camera.
  bool _is2D = false;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  engine::ForceMode _forceMode2D = engine::ForceMode::Force;
  // Each component is a switch, not a limit: above 0.5 it removes that axis from the push
  // direction.
  engine::Vector3 _directionConstraints;
  bool _allowReversePush = false;
  bool _showPushIndicator = true;
  // Optional; without a renderer the push works and no indicator is drawn.
  engine::Handle<engine::LineRenderer> _pushIndicator;
  engine::Color _pushColor{1.0f, 0.0f, 0.0f, 1.0f};
  float _indicatorWidth = 0.1f;
  bool _showDebugGizmos = true;

  bool IsPushing() const override { return _isPushing; }
  // Force and direction keep their last values after a push ends, so check IsPushing before
  // treating them as current.
  float CurrentForce() const override { return _currentPushForce; }
  engine::Vector3 PushDirection() const override { return _pushDirection; }
  engine::Event<>& OnPushStart() override { return _onPushStart; }
  engine::Event<float, engine::Vector3>& OnPushing() override { return _onPushing; }
  engine::Event<float, engine::Vector3>& OnPushComplete() override { return _onPushComplete; }
  engine::Event<>& OnPushCanceled() override { return _onPushCanceled; }
  void SetPushForce(float force) override;
  // The qualified name is required, since an unqualified call would resolve to this override and
  // recurse without end.
  void SetEnabled(bool enable) override { engine::Component::SetEnabled(enable); }

  void SetMaxPushDistance(float distance);
  void SetMinPushThreshold(float threshold);
  void SetSmoothing(float smoothing);
  void SetDamping(float damping);
  void SetCustomDirection(const engine::Vector3& direction);
  void Validate();

  // The axis and reversal rule applied to a direction.
  engine::Vector3 ApplyDirectionConstraints(engine::Vector3 direction) const;
  // Refers to the live member, which StartPush sets to zero and ApplySmoothPush updates in Smooth
  // mode.
  const engine::Vector3& SmoothVelocity() const { return _velocity; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  void StartPush(engine::Vector2 screen);
  void UpdatePush(engine::Vector2 screen);
  void EndPush();
  engine::Vector3 CalculatePushDirection() const;
  void ApplyForce();
  void ApplySmoothPush();
  void ShowIndicator(const engine::Vector3& direction, float strength);
  void HideIndicator();

  engine::Handle<engine::Camera> _mainCamera;
  bool _isPushing = false;
  // The start stays fixed for the whole push, so the drag length is the straight distance from the
  // press and shrinks when the pointer moves back.
  engine::Vector2 _pushStartPosition, _currentPushPosition;
  engine::Vector3 _pushDirection;
  float _currentPushForce = 0.0f;
  float _totalPushDistance = 0.0f;
  engine::Vector3 _velocity;
  engine::Event<> _onPushStart, _onPushCanceled;
  engine::Event<float, engine::Vector3> _onPushing, _onPushComplete;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
