#pragma once
// The payload of each gesture event, and the per-finger record of the manipulation
// components. Records are reference objects (shared through std::shared_ptr); a payload
// refers to its finger's live InputData. A fresh record holds zeros, zero vectors, false and
// no references; Reset returns it there (with the few exceptions noted) and resets the
// records it refers to in place.

#include <memory>

#include "engine/math/Vector.h"
#include "input/core/InputData.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

class TapData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  int TapCount = 0;  // consecutive taps of the finger, not capped
  float TapDuration = 0.0f;

  bool IsSingleTap() const { return TapCount == 1; }
  bool IsDoubleTap() const { return TapCount == 2; }
  bool IsTripleTap() const { return TapCount == 3; }
  engine::Vector2 GetPosition() const { return InputData ? InputData->ScreenPosition : engine::Vector2::zero(); }
  void Reset();
};

class DragData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 StartScreenPosition;
  engine::Vector2 CurrentScreenPosition;
  engine::Vector2 DeltaPosition;  // since the previous update
  engine::Vector2 TotalDelta;     // current minus start
  engine::Vector3 WorldStartPosition;
  engine::Vector3 WorldCurrentPosition;
  float DragDistance = 0.0f;
  float DragDuration = 0.0f;
  float Velocity = 0.0f;  // average speed since the start
  // Filled by producers that convert positions or track several fingers themselves; the
  // input manager leaves them zero.
  engine::Vector3 WorldPosition;
  engine::Vector3 WorldDelta;
  int FingerCount = 0;
  engine::Vector2 ScreenCenter;
  bool IsInInertia = false;
  engine::Vector3 InertiaVelocity;
  engine::Vector2 Direction;
  float AngleDegrees = 0.0f;

  engine::Vector2 GetDirection() const;
  bool IsDragging(float threshold = 10.0f) const { return DragDistance > threshold; }
  float GetAverageVelocity() const { return DragDuration > 0.0f ? DragDistance / DragDuration : 0.0f; }
  float GetDragMagnitude() const { return TotalDelta.magnitude(); }
  bool IsMultiFingerDrag() const { return FingerCount > 1; }
  float GetWorldDistance() const { return engine::Vector3::Distance(WorldStartPosition, WorldPosition); }
  void Reset();
};

class SwipeData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 StartPosition;
  engine::Vector2 EndPosition;
  engine::Vector2 Direction;  // start to end, normalised
  float Distance = 0.0f;
  float Duration = 0.0f;
  float Velocity = 0.0f;
  CoreModules::InputManagerSystem::SwipeDirection SwipeDirection = CoreModules::InputManagerSystem::SwipeDirection::None;

  bool IsValidSwipe(float minDistance = 50.0f) const { return Distance >= minDistance; }
  bool HasSufficientVelocity(float minVelocity = 300.0f) const { return Velocity >= minVelocity; }
  bool IsCardinalDirection() const;
  bool IsDiagonalDirection() const;
  float GetAngle() const;  // degrees
  void Reset();
};

class HoldData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 StartPosition;
  engine::Vector2 CurrentPosition;
  float HoldDuration = 0.0f;
  bool IsHolding = false;
  bool IsCompleted = false;
  float Progress = 0.0f;
  float MovementDistance = 0.0f;

  float CalculateProgress(float targetDuration) const;
  bool HasCompleted(float targetDuration) const { return HoldDuration >= targetDuration; }
  float GetRemainingTime(float targetDuration) const;
  void Reset();
};

class PinchData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> Finger1;
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> Finger2;
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 CenterPosition;
  float StartDistance = 0.0f;
  float CurrentDistance = 0.0f;
  float InitialDistance = 0.0f;
  float DeltaPinch = 0.0f;
  // The input manager gives the distance now over the previous frame's distance.
  float PinchScale = 0.0f;
  float ScaleFactor = 0.0f;
  float CurrentScale = 0.0f;
  float Velocity = 0.0f;
  engine::Vector2 Touch1Position;
  engine::Vector2 Touch2Position;

  bool IsPinchIn(float threshold = 0.01f) const { return PinchScale < 1.0f - threshold; }
  bool IsPinchOut(float threshold = 0.01f) const { return PinchScale > 1.0f + threshold; }
  float GetNormalizedScale(float minScale = 0.1f, float maxScale = 10.0f) const;
  float GetScalePercentage() const { return (PinchScale - 1.0f) * 100.0f; }
  bool IsPinching(float threshold = 0.01f) const;
  // Scales become 1.
  void Reset();
};

class RotateData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> Finger1;
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> Finger2;
  engine::Vector2 CenterPosition;
  float StartAngle = 0.0f;
  float CurrentAngle = 0.0f;
  float DeltaAngle = 0.0f;  // since the previous frame, -180..180, counter-clockwise positive
  float TotalRotation = 0.0f;
  float AngularVelocity = 0.0f;

  bool IsClockwise() const { return DeltaAngle < 0.0f; }
  bool IsCounterClockwise() const { return DeltaAngle > 0.0f; }
  float GetAbsoluteAngularVelocity() const;
  float GetNormalizedAngle() const;
  bool IsRotating(float threshold = 2.0f) const;
  void Reset();
};

// Per-finger tracking of the manipulation components.
class FingerData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 StartScreenPosition;
  engine::Vector2 CurrentScreenPosition;
  engine::Vector2 LastScreenPosition;
  engine::Vector2 ScreenDelta;
  engine::Vector2 TotalScreenDelta;
  float TotalDistance = 0.0f;  // path length so far
  float Age = 0.0f;
  engine::Vector2 Velocity;
  bool IsActive = false;
  bool HasMoved = false;
  int PreviousTapCount = 0;
  float TimeSinceLastTap = 0.0f;

  // Copies every field; the finger record's contents go into this record's own one when
  // both have one (the reference itself stays).
  void CopyFrom(const FingerData& other);
  float GetAverageSpeed() const { return Age > 0.0f ? TotalDistance / Age : 0.0f; }
  engine::Vector2 GetDirection() const;
  bool IsMoving(float threshold = 1.0f) const { return ScreenDelta.magnitude() > threshold; }
  float GetDistanceFromStart() const { return engine::Vector2::Distance(StartScreenPosition, CurrentScreenPosition); }
  void Reset();
};

class LongTapData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  float HoldDuration = 0.0f;
  engine::Vector2 StartPosition;
  bool HasMoved = false;
  float MaxMovementDistance = 0.0f;

  bool IsDurationSufficient(float minDuration = 0.5f) const { return HoldDuration >= minDuration; }
  bool IsWithinMovementThreshold(float maxMovement = 20.0f) const { return MaxMovementDistance <= maxMovement; }
  bool IsValidLongTap(float minDuration = 0.5f, float maxMovement = 20.0f) const {
    return IsDurationSufficient(minDuration) && IsWithinMovementThreshold(maxMovement);
  }
  float GetProgress(float targetDuration) const;
  void Reset();
};

class FlickData {
 public:
  std::shared_ptr<CoreModules::InputManagerSystem::InputData> InputData;
  engine::Vector2 StartPosition;
  engine::Vector2 EndPosition;
  engine::Vector2 TotalDelta;
  engine::Vector2 Direction;
  float Distance = 0.0f;
  float Duration = 0.0f;
  engine::Vector2 Velocity;  // TotalDelta / Duration
  float Speed = 0.0f;
  float Angle = 0.0f;  // degrees, -180..180

  bool IsValidFlick(float minSpeed = 800.0f, float minDistance = 30.0f, float maxDuration = 0.5f) const {
    return Speed >= minSpeed && Distance >= minDistance && Duration <= maxDuration;
  }
  float GetStrength(float maxSpeed = 3000.0f) const;
  float EstimateFlingDistance(float deceleration = 2000.0f) const;
  // Eight 45-degree sectors centred on the axes.
  CoreModules::InputManagerSystem::SwipeDirection GetSwipeDirection() const;
  bool HasSufficientVelocity(float minSpeed = 800.0f) const { return Speed >= minSpeed; }
  void Reset();
};

class MultiTouchGestureData {
 public:
  std::shared_ptr<PinchData> Pinch;
  std::shared_ptr<RotateData> Rotate;
  engine::Vector2 CenterPosition;
  bool IsPinching = false;
  bool IsRotating = false;
  bool IsSimultaneous = false;
  GestureType PriorityGestureType = GestureType::Tap;
  float Duration = 0.0f;
  float CombinedScale = 0.0f;
  int Priority = 0;

  bool IsActive() const { return IsPinching || IsRotating; }
  float GetScale() const { return Pinch ? Pinch->PinchScale : 1.0f; }
  float GetRotation() const { return Rotate ? Rotate->TotalRotation : 0.0f; }
  bool IsZoomingIn(float threshold = 0.01f) const { return Pinch && Pinch->PinchScale > 1.0f + threshold; }
  bool IsZoomingOut(float threshold = 0.01f) const { return Pinch && Pinch->PinchScale < 1.0f - threshold; }
  bool IsRotatingClockwise() const { return Rotate && Rotate->DeltaAngle < 0.0f; }
  bool IsRotatingCounterClockwise() const { return Rotate && Rotate->DeltaAngle > 0.0f; }
  float GetTotalChange() const;
  // Scale ratio against rotation / 180: the one twice the other wins, else both.
  GestureType GetDominantGesture() const;
  // Copies the two-finger values (not CombinedScale or Priority); creates its own Pinch and
  // Rotate records when missing. Nothing for a null source.
  void CopyFrom(const MultiTouchGestureData* other);
  // CombinedScale becomes 1 and PriorityGestureType Tap.
  void Reset();
};

}  // namespace CoreModules::InputManagerSystem
