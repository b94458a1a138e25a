/*
 * Declares the throwing contract and the component behind it. Settings are public fields with
 * checked setters beside them, and ValidateSettings covers direct edits. The private part holds
 * the drag state and a ring of timed positions, from which one calculation feeds the throw, the
 * preview and the getters. The shaping steps are public and const, so they can be used apart from
 * a drag.
 */
#pragma once
// Grab the object under the pointer, drag it and let go: the release velocity comes from
// the last pointer samples projected to the object's depth, is shaped (direction mode,
// multiplier, power curve, elevation limits, speed cap) and set on the object's 3D or 2D
// body. Reads the primary pointer itself each frame; needs an input manager in the scene.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::Pointer {

// Lets callers follow and tune throws without knowing whether a 3D or 2D body is being moved.
class iThrowInput {
 public:
  virtual ~iThrowInput() = default;
  virtual bool IsDragging() const = 0;
  virtual engine::Vector3 CalculatedVelocity() const = 0;
  virtual float CalculatedSpeed() const = 0;
  virtual engine::Event<>& OnDragStart() = 0;
  virtual engine::Event<engine::Vector2>& OnDragging() = 0;
  // Passes the final velocity and its magnitude, after all shaping and the speed cap.
  virtual engine::Event<engine::Vector3, float>& OnThrow() = 0;
  virtual engine::Event<>& OnThrowCancelled() = 0;
  virtual void SetForceMultiplier(float multiplier) = 0;
  virtual void SetMaxVelocity(float maxVelocity) = 0;
  virtual void SetTrajectoryPreview(bool enable) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class ThrowInput : public engine::Component, public iThrowInput {
 public:
  // Decides which body is required, how the pointer is tested against the object and which gravity
  // the preview uses.
  enum class PhysicsMode { Physics3D = 0, Physics2D = 1 };
  // All modes keep the measured drag speed and differ only in where the heading comes from.
  enum class ThrowDirectionMode { DragDirection = 0, FromObjectToFinger = 1, FixedDirection = 2, TransformForward = 3 };

  static constexpr float DEFAULT_FORCE_MULTIPLIER = 10.0f;
  static constexpr float DEFAULT_MAX_VELOCITY = 20.0f;
  static constexpr float MIN_FORCE_MULTIPLIER = 0.1f;
  static constexpr float MAX_FORCE_MULTIPLIER = 100.0f;
  static constexpr int DEFAULT_VELOCITY_SAMPLES = 5;
  // Two is the least that gives a time span and a displacement to divide.
  static constexpr int MIN_VELOCITY_SAMPLES = 2;
  static constexpr int MAX_VELOCITY_SAMPLES = 10;
  // The default for _minDragDistance and not a bound on it: ValidateSettings accepts anything from
  // 0 up.
  static constexpr float MIN_DRAG_DISTANCE = 10.0f;
  static constexpr int DEFAULT_TRAJECTORY_POINTS = 30;

  engine::Handle<InputManager> _inputManager;
  PhysicsMode _physicsMode = PhysicsMode::Physics3D;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::RigidBody2D> _rigidbody2D;
  ThrowDirectionMode _directionMode = ThrowDirectionMode::DragDirection;
  // Used only in the FixedDirection mode, which normalises it again, so a direct edit need not
  // have unit length.
  engine::Vector3 _fixedDirection{0.0f, 0.0f, 1.0f};
  float _forceMultiplier = DEFAULT_FORCE_MULTIPLIER;
  float _maxVelocity = DEFAULT_MAX_VELOCITY;
  // Sets the ring size at creation. More samples average over a longer stretch of the drag: 5 of
  // them span four frame intervals, which steadies the throw but reacts later to a final flick.
  int _velocitySamples = DEFAULT_VELOCITY_SAMPLES;
  float _minDragDistance = MIN_DRAG_DISTANCE;
  bool _usePowerCurve = false;
  // Maps a speed fraction from 0 to 1 to another fraction of _maxVelocity; the linear default
  // leaves speeds up to the cap unchanged.
  engine::Curve _powerCurve = engine::Curve::Linear(0, 0, 1, 1);
  // In degrees. Zero, the default, turns elevation limiting off, and _minThrowAngle is then
  // ignored too.
  float _maxThrowAngle = 0.0f;
  float _minThrowAngle = -90.0f;
  bool _showTrajectoryPreview = false;
  engine::Handle<engine::LineRenderer> _trajectoryLineRenderer;
  int _trajectoryPoints = DEFAULT_TRAJECTORY_POINTS;
  // Seconds of flight covered by the preview. _trajectoryPoints divides this time, so more points
  // refine the curve without lengthening it.
  float _trajectoryDuration = 3.0f;
  engine::Color _trajectoryColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  bool _showDebugArrow = false;
  engine::Color _debugArrowColor{1.0f, 0.0f, 0.0f, 1.0f};

  bool IsDragging() const override { return _isDragging; }
  engine::Vector3 CalculatedVelocity() const override { return _calculatedVelocity; }
  float CalculatedSpeed() const override { return _calculatedSpeed; }
  engine::Event<>& OnDragStart() override { return _onDragStart; }
  engine::Event<engine::Vector2>& OnDragging() override { return _onDragging; }
  engine::Event<engine::Vector3, float>& OnThrow() override { return _onThrow; }
  engine::Event<>& OnThrowCancelled() override { return _onThrowCancelled; }
  void SetForceMultiplier(float multiplier) override;
  void SetMaxVelocity(float maxVelocity) override;
  void SetTrajectoryPreview(bool enable) override;
  // Both bases have a SetEnabled. The qualified name reaches the component's; an unqualified call
  // would call this function again without end.
  void SetEnabled(bool enabled) override { engine::Component::SetEnabled(enabled); }

  void SetDirectionMode(ThrowDirectionMode mode) { _directionMode = mode; }
  void SetFixedDirection(const engine::Vector3& direction);
  void SetAngleConstraints(float minAngle, float maxAngle);
  // The checks an inspector edit runs.
  void ValidateSettings();

  // The velocity shaping steps, for callers that measure a velocity themselves.
  engine::Vector3 ApplyDirectionMode(const engine::Vector3& v) const;
  // Depends on _maxVelocity being above zero, which the setter and ValidateSettings ensure.
  engine::Vector3 ApplyPowerCurve(const engine::Vector3& v) const;
  engine::Vector3 ApplyAngleConstraints(const engine::Vector3& v) const;
  // Needs no component, so a caller can plot a flight from any start, velocity and gravity, as
  // long as their units agree.
  static engine::Vector3 CalculateTrajectoryPoint(const engine::Vector3& start, const engine::Vector3& velocity,
                                                  const engine::Vector3& gravity, float time);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void StartDrag(engine::Vector2 screen);
  void UpdateDrag(engine::Vector2 screen);
  void EndDrag();
  void CancelThrow();
  void AddVelocitySample(engine::Vector2 screen);
  // Not const, because it also records the result that CalculatedVelocity and CalculatedSpeed
  // return.
  engine::Vector3 CalculateThrowVelocity();
  void ApplyThrow(const engine::Vector3& v);
  void UpdateTrajectoryPreview();
  bool IsPointerOverObject(engine::Vector2 screen) const;
  void ShowPreview(bool visible);
  void ClearSamples();

  engine::Handle<engine::Camera> _mainCamera;
  bool _isDragging = false;
  // Both are screen positions; their distance decides between a throw and a cancel.
  engine::Vector2 _dragStartPosition, _currentDragPosition;
  // A ring with _velocityTimes: entry i of one belongs to entry i of the other, so they must be
  // written together.
  std::vector<engine::Vector3> _velocityHistory;
  std::vector<float> _velocityTimes;
  // The count stops at the ring size, while the index is the slot written next and wraps to 0.
  int _velocityHistoryCount = 0, _velocityHistoryIndex = 0;
  // Refreshed while the preview is drawn as well as on release, and left at its previous value
  // when the samples give no velocity.
  engine::Vector3 _calculatedVelocity;
  float _calculatedSpeed = 0.0f;
  engine::Event<> _onDragStart, _onThrowCancelled;
  engine::Event<engine::Vector2> _onDragging;
  engine::Event<engine::Vector3, float> _onThrow;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
