/*
 * Groups the input arithmetic into one class of static functions with no fields, so a result rests
 * on the arguments and, for some calls, on engine state such as the main camera or the frame's
 * delta time. The world queries start from a pixel position, and two of them also fill a hit
 * record supplied by the caller. The measuring functions give distances, velocities, angles and
 * scales that suit the threshold tests as inputs. Those tests take their limits as defaulted
 * parameters, so configured values can replace them. Anything that spans frames, such as a
 * previous position or angle, stays with the caller.
 */
#pragma once
// Small stateless helpers of the input library: screen-to-world conversion with ray casts,
// normalised coordinates, swipe directions, geometry, smoothing, the threshold test of each
// gesture, two-finger measures, path measures and validity checks. Pixels, seconds, degrees.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "input/core/GestureConfigs.h"
#include "input/core/InputData.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

// What a 3D screen ray cast found.
struct ScreenHit3D {
  engine::Vector3 worldPosition;
  // Object and collider are held as handles, not raw pointers, so a stored hit has to be resolved
  // again when it is used.
  engine::Handle<engine::Object> hitObject;
  engine::Handle<engine::Collider> hitCollider;
  engine::Vector3 hitNormal;
};

// What a 2D point query under the screen found.
struct ScreenHit2D {
  engine::Vector3 worldPosition;
  // The 2D record has no collider or normal; code that needs those has to use the 3D query.
  engine::Handle<engine::Object> hitObject;
};

class InputUtility {
 public:
  // Screen and world. Without a camera argument the engine's main camera is used; with no
  // camera at all each logs its error and answers zero / false.
  static engine::Vector3 ScreenToWorld2D(engine::Vector2 screenPosition, engine::Camera* camera = nullptr);
  // Check the result before reading hit. False also covers the case of no camera, so it does not
  // by itself mean that the ray met nothing.
  static bool ScreenToWorld3D(engine::Vector2 screenPosition, ScreenHit3D& hit, engine::Camera* camera = nullptr,
                              std::uint32_t layerMask = 0, float maxDistance = 1000.0f);
  static bool ScreenToWorld2DPhysics(engine::Vector2 screenPosition, ScreenHit2D& hit, engine::Camera* camera = nullptr,
                                     std::uint32_t layerMask = 0, float maxDistance = 1000.0f);
  static engine::Vector2 ScreenToNormalized(engine::Vector2 screenPosition);
  static engine::Vector2 NormalizedToScreen(engine::Vector2 normalizedPosition);

  // Directions and geometry.
  static SwipeDirection GetSwipeDirection(engine::Vector2 direction, float directionTolerance = 30.0f);
  static bool IsCardinalDirection(SwipeDirection direction);
  static bool IsDiagonalDirection(SwipeDirection direction);
  static float CalculateDistance(engine::Vector2 a, engine::Vector2 b);
  static float CalculateAngle(engine::Vector2 point1, engine::Vector2 point2);
  static float CalculateVelocity(float distance, float duration);
  // Forwards both arguments unchanged, so a change to CalculateVelocity changes swipe velocities
  // too.
  static float CalculateSwipeVelocity(float distance, float duration) { return CalculateVelocity(distance, duration); }
  static float ClampAngle(float angle);
  static float CalculateDeltaAngle(float current, float previous);
  // The span only views the caller's points, so the storage behind it must stay alive and
  // unchanged during the call.
  static engine::Vector2 CalculateCenterPoint(std::span<const engine::Vector2> points);
  static engine::Vector2 CalculateCenterPoint(engine::Vector2 a, engine::Vector2 b);
  static bool IsPointInRect(engine::Vector2 point, const engine::Rect& rect);
  static bool IsPointInCircle(engine::Vector2 point, engine::Vector2 center, float radius);
  static float PointToLineDistance(engine::Vector2 point, engine::Vector2 lineStart, engine::Vector2 lineEnd);
  static float CalculatePathLength(std::span<const engine::Vector2> points);
  static float CalculatePathCurvature(std::span<const engine::Vector2> points);
  // The source points are read only and the result is a new vector, so each call may allocate.
  // Epsilon is in pixels.
  static std::vector<engine::Vector2> SimplifyPath(std::span<const engine::Vector2> points, float epsilon = 2.0f);

  // Smoothing over the frame's delta time.
  static float SmoothValue(float current, float target, float smoothTime);
  // There is no velocity parameter or stored state: the caller passes the last result back as
  // current. The step depends on the frame's delta time, so two such updates in one frame advance
  // the value twice.
  static engine::Vector2 SmoothVector2(engine::Vector2 current, engine::Vector2 target, float smoothTime);
  static float SmoothAngle(float current, float target, float smoothTime);

  // UI and gesture tests.
  static bool IsPointerOverUI(engine::Vector2 screenPosition);
  // Duration comes before distance here, while IsValidSwipe takes distance first. Both are floats,
  // so swapped arguments compile without an error.
  static bool IsValidTap(float duration, float distance, float maxDuration = 0.3f, float maxDistance = 30.0f);
  static bool IsValidMultiTap(float timeSinceLastTap, float distanceFromLastTap, float maxInterval = 0.3f,
                              float maxDistance = 50.0f);
  // Shares the default minimum time of 0.5 seconds with IsValidHold but has a wider movement
  // limit, 20 pixels against 10. A finger that drifted 15 pixels lies inside this limit and
  // outside the other.
  static bool IsValidLongTap(float holdDuration, float movementDistance, float minDuration = 0.5f, float maxMovement = 20.0f);
  static float CalculateLongTapProgress(float current, float target);
  static float CalculateHoldProgress(float current, float target);
  static bool IsDragThresholdExceeded(float dragDistance, float threshold = 10.0f);
  static engine::Vector2 CalculateDragDirection(engine::Vector2 start, engine::Vector2 current);
  // Takes the newer position first, the reverse of CalculateDragDirection, which takes the start
  // first. Both parameters have the same type, so a mix-up only shows as a reversed sign.
  static engine::Vector2 CalculateDragDelta(engine::Vector2 current, engine::Vector2 previous);
  static bool IsValidSwipe(float distance, float duration, float minDistance = 50.0f, float maxDuration = 1.0f);
  static bool IsSwipeVelocitySufficient(float velocity, float minVelocity = 300.0f);
  // The default limits are stricter on speed than those for a swipe. For example, 50 pixels in 0.1
  // seconds is 500 pixels per second, above the swipe minimum of 300 but below the flick minimum
  // of 800.
  static bool IsValidFlick(float velocity, float distance, float duration, float minVelocity = 800.0f,
                           float minDistance = 30.0f, float maxDuration = 0.5f);
  static float CalculateFlickStrength(float velocity, float maxVelocity = 3000.0f);
  static float EstimateFlickDistance(float velocity, float deceleration = 2000.0f);
  static bool IsValidHold(float holdDuration, float movementDistance, float minDuration = 0.5f, float maxMovement = 10.0f);

  // Two fingers and motion.
  static float CalculatePinchScale(float currentDistance, float initialDistance);
  static bool IsPinchIn(float scaleFactor, float threshold = 0.01f);
  static bool IsPinchOut(float scaleFactor, float threshold = 0.01f);
  static float ClampPinchScale(float scale, float minScale = 0.1f, float maxScale = 10.0f);
  // Both current positions come first, then both previous ones. Keep the same finger in the same
  // slot in both pairs, because exchanging the fingers in one pair turns the line between them by
  // 180 degrees.
  static float CalculateRotationAngle(engine::Vector2 finger1Current, engine::Vector2 finger2Current,
                                      engine::Vector2 finger1Previous, engine::Vector2 finger2Previous);
  static float CalculateAngularVelocity(float deltaAngle, float deltaTime);
  static bool IsValidRotation(float angle, float threshold = 5.0f);
  static float ClampRotationAngle(float angle, float minAngle = -180.0f, float maxAngle = 180.0f);
  static bool HasSufficientFingers(int fingerCount, int requiredCount = 2);
  // The default angle limit is 2 degrees, lower than the 5 of IsValidRotation, so a turn of 3
  // degrees lies above one limit and below the other.
  static bool IsSimultaneousPinchRotate(float scaleChange, float angleChange, float scaleThreshold = 0.01f,
                                        float angleThreshold = 2.0f);
  // Takes no thresholds, so limits passed to the other two-finger tests have no influence on this
  // choice.
  static GestureType GetPriorityGesture(float scaleChange, float angleChange);
  static engine::Vector2 CalculateVelocityVector(engine::Vector2 current, engine::Vector2 previous, float deltaTime);
  static float CalculateAcceleration(float currentVelocity, float previousVelocity, float deltaTime);
  // The factor is clamped into 0..1 before it scales the velocity.
  static engine::Vector2 ApplyVelocityDamping(engine::Vector2 velocity, float dampingFactor = 0.95f);

  // Validity.
  static bool IsValidInputData(const InputData* data);
  static bool IsValidGestureConfig(const iGestureConfig* config);
};

}  // namespace CoreModules::InputManagerSystem
