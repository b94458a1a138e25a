#include "input/core/InputUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/UiEventRouter.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputTime.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem {

namespace {

constexpr float kRadToDeg = 57.29578f;

engine::Camera* CameraOrMain(engine::Camera* camera) { return camera ? camera : engine::Camera::Main(); }

float WrapTo180(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

float SmoothT(float smoothTime) {
  if (smoothTime <= 0.0f) return 1.0f;
  return std::clamp(detail::DeltaTime() / smoothTime, 0.0f, 1.0f);
}

}  // namespace

engine::Vector3 InputUtility::ScreenToWorld2D(engine::Vector2 screenPosition, engine::Camera* camera) {
  camera = CameraOrMain(camera);
  if (!camera) {
    InputManagerSystemLog::Error("[InputUtility] Không tìm thấy camera để chuyển đổi tọa độ!");
    return engine::Vector3::zero();
  }
  return camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, camera->nearClipPlane));
}

bool InputUtility::ScreenToWorld3D(engine::Vector2 screenPosition, ScreenHit3D& hit, engine::Camera* camera,
                                   std::uint32_t layerMask, float maxDistance) {
  hit = ScreenHit3D{};
  camera = CameraOrMain(camera);
  if (!camera) {
    InputManagerSystemLog::Error("[InputUtility] Không tìm thấy camera để raycast!");
    return false;
  }
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  engine::RaycastHit found;
  if (!world->Raycast(ray.origin, ray.direction, found, maxDistance, layerMask)) return false;
  hit.worldPosition = found.point;
  if (found.object) hit.hitObject = found.object->GetHandle();
  if (found.collider) hit.hitCollider = engine::HandleOf(*found.collider);
  hit.hitNormal = found.normal;
  return true;
}

bool InputUtility::ScreenToWorld2DPhysics(engine::Vector2 screenPosition, ScreenHit2D& hit, engine::Camera* camera,
                                          std::uint32_t layerMask, float /*maxDistance*/) {
  hit = ScreenHit2D{};
  camera = CameraOrMain(camera);
  if (!camera) {
    InputManagerSystemLog::Error("[InputUtility] Không tìm thấy camera để raycast 2D!");
    return false;
  }
  engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
  if (!world) return false;
  const engine::Vector3 w = camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // A ray of zero direction is a point query: the distance plays no part.
  engine::Collider2D* collider = world->OverlapPoint(engine::Vector2(w.x, w.y), layerMask);
  if (!collider) return false;
  hit.worldPosition = engine::Vector3(w.x, w.y, 0.0f);
  hit.hitObject = collider->Owner().GetHandle();
  return true;
}

engine::Vector2 InputUtility::ScreenToNormalized(engine::Vector2 screenPosition) {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  return {std::clamp(screenPosition.x / w, 0.0f, 1.0f), std::clamp(screenPosition.y / h, 0.0f, 1.0f)};
}

engine::Vector2 InputUtility::NormalizedToScreen(engine::Vector2 normalizedPosition) {
  return {normalizedPosition.x * static_cast<float>(engine::Screen::Width()),
          normalizedPosition.y * static_cast<float>(engine::Screen::Height())};
}

SwipeDirection InputUtility::GetSwipeDirection(engine::Vector2 direction, float t) {
  if (direction.magnitude() < 0.1f) return SwipeDirection::None;
  float a = std::atan2(direction.y, direction.x) * kRadToDeg;
  if (a < 0.0f) a += 360.0f;
  if (a <= t || a >= 360.0f - t) return SwipeDirection::Right;
  if (a > t && a < 90.0f - t) return SwipeDirection::UpRight;
  if (a >= 90.0f - t && a <= 90.0f + t) return SwipeDirection::Up;
  if (a > 90.0f + t && a < 180.0f - t) return SwipeDirection::UpLeft;
  if (a >= 180.0f - t && a <= 180.0f + t) return SwipeDirection::Left;
  if (a > 180.0f + t && a < 270.0f - t) return SwipeDirection::DownLeft;
  if (a >= 270.0f - t && a <= 270.0f + t) return SwipeDirection::Down;
  if (a > 270.0f + t && a < 360.0f - t) return SwipeDirection::DownRight;
  return SwipeDirection::None;
}

bool InputUtility::IsCardinalDirection(SwipeDirection d) {
  return d == SwipeDirection::Up || d == SwipeDirection::Down || d == SwipeDirection::Left || d == SwipeDirection::Right;
}

bool InputUtility::IsDiagonalDirection(SwipeDirection d) {
  return d == SwipeDirection::UpLeft || d == SwipeDirection::UpRight || d == SwipeDirection::DownLeft ||
         d == SwipeDirection::DownRight;
}

float InputUtility::CalculateDistance(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }

float InputUtility::CalculateAngle(engine::Vector2 p1, engine::Vector2 p2) { return fingers::Angle(p1, p2); }

float InputUtility::CalculateVelocity(float distance, float duration) { return duration > 0.0f ? distance / duration : 0.0f; }

float InputUtility::ClampAngle(float angle) { return WrapTo180(angle); }

float InputUtility::CalculateDeltaAngle(float current, float previous) { return WrapTo180(current - previous); }

engine::Vector2 InputUtility::CalculateCenterPoint(std::span<const engine::Vector2> points) {
  if (points.empty()) return engine::Vector2::zero();
  engine::Vector2 sum;
  for (const auto& p : points) sum = engine::Vector2(sum + p);
  return engine::Vector2(sum / static_cast<float>(points.size()));
}

engine::Vector2 InputUtility::CalculateCenterPoint(engine::Vector2 a, engine::Vector2 b) { return fingers::Centre(a, b); }

bool InputUtility::IsPointInRect(engine::Vector2 p, const engine::Rect& r) {
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool InputUtility::IsPointInCircle(engine::Vector2 point, engine::Vector2 center, float radius) {
  return engine::Vector2::Distance(point, center) <= radius;
}

float InputUtility::PointToLineDistance(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab(b - a);
  const float lengthSq = ab.sqrMagnitude();
  if (lengthSq == 0.0f) return engine::Vector2::Distance(point, a);
  const float t = std::clamp(engine::Vector2::Dot(engine::Vector2(point - a), ab) / lengthSq, 0.0f, 1.0f);
  return engine::Vector2::Distance(point, engine::Vector2(a + ab * t));
}

float InputUtility::CalculatePathLength(std::span<const engine::Vector2> points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += engine::Vector2::Distance(points[i - 1], points[i]);
  return length;
}

float InputUtility::CalculatePathCurvature(std::span<const engine::Vector2> points) {
  if (points.size() < 3) return 0.0f;
  const float length = CalculatePathLength(points);
  const float chord = engine::Vector2::Distance(points.front(), points.back());
  if (chord <= 0.0f) return 0.0f;
  return std::clamp((length - chord) / chord, 0.0f, 1.0f);
}

std::vector<engine::Vector2> InputUtility::SimplifyPath(std::span<const engine::Vector2> points, float epsilon) {
  if (points.size() < 3) return std::vector<engine::Vector2>(points.begin(), points.end());
  std::vector<engine::Vector2> out;
  out.push_back(points.front());
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    if (PointToLineDistance(points[i], points.front(), points.back()) > epsilon) out.push_back(points[i]);
  }
  out.push_back(points.back());
  return out;
}

float InputUtility::SmoothValue(float current, float target, float smoothTime) {
  return current + (target - current) * SmoothT(smoothTime);
}

engine::Vector2 InputUtility::SmoothVector2(engine::Vector2 current, engine::Vector2 target, float smoothTime) {
  const float t = SmoothT(smoothTime);
  return {current.x + (target.x - current.x) * t, current.y + (target.y - current.y) * t};
}

float InputUtility::SmoothAngle(float current, float target, float smoothTime) {
  const float diff = target - current;
  float d = std::clamp(diff - std::floor(diff / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return current + d * SmoothT(smoothTime);
}

bool InputUtility::IsPointerOverUI(engine::Vector2 /*screenPosition*/) {
  // The event system answers from its own record of the first touch, not from a position.
  return engine::UiEventRouter::PointerOverUi(0);
}

bool InputUtility::IsValidTap(float duration, float distance, float maxDuration, float maxDistance) {
  return distance <= maxDistance && duration <= maxDuration;
}

bool InputUtility::IsValidMultiTap(float timeSinceLastTap, float distanceFromLastTap, float maxInterval, float maxDistance) {
  return distanceFromLastTap <= maxDistance && timeSinceLastTap <= maxInterval;
}

bool InputUtility::IsValidLongTap(float holdDuration, float movementDistance, float minDuration, float maxMovement) {
  return movementDistance <= maxMovement && holdDuration >= minDuration;
}

float InputUtility::CalculateLongTapProgress(float current, float target) {
  return target > 0.0f ? std::clamp(current / target, 0.0f, 1.0f) : 0.0f;
}

float InputUtility::CalculateHoldProgress(float current, float target) { return CalculateLongTapProgress(current, target); }

bool InputUtility::IsDragThresholdExceeded(float dragDistance, float threshold) { return dragDistance >= threshold; }

engine::Vector2 InputUtility::CalculateDragDirection(engine::Vector2 start, engine::Vector2 current) {
  const engine::Vector2 d(current - start);
  const float m = d.magnitude();
  return m > 1e-5f ? engine::Vector2(d / m) : engine::Vector2::zero();
}

engine::Vector2 InputUtility::CalculateDragDelta(engine::Vector2 current, engine::Vector2 previous) {
  return engine::Vector2(current - previous);
}

bool InputUtility::IsValidSwipe(float distance, float duration, float minDistance, float maxDuration) {
  return duration <= maxDuration && distance >= minDistance;
}

bool InputUtility::IsSwipeVelocitySufficient(float velocity, float minVelocity) { return velocity >= minVelocity; }

bool InputUtility::IsValidFlick(float velocity, float distance, float duration, float minVelocity, float minDistance,
                                float maxDuration) {
  return distance >= minDistance && velocity >= minVelocity && duration <= maxDuration;
}

float InputUtility::CalculateFlickStrength(float velocity, float maxVelocity) {
  return maxVelocity > 0.0f ? std::clamp(velocity / maxVelocity, 0.0f, 1.0f) : 0.0f;
}

float InputUtility::EstimateFlickDistance(float velocity, float deceleration) {
  return deceleration > 0.0f ? velocity * velocity / (2.0f * deceleration) : 0.0f;
}

bool InputUtility::IsValidHold(float holdDuration, float movementDistance, float minDuration, float maxMovement) {
  return movementDistance <= maxMovement && holdDuration >= minDuration;
}

float InputUtility::CalculatePinchScale(float currentDistance, float initialDistance) {
  return initialDistance > 0.0f ? currentDistance / initialDistance : 1.0f;
}

bool InputUtility::IsPinchIn(float scaleFactor, float threshold) { return scaleFactor < 1.0f - threshold; }

bool InputUtility::IsPinchOut(float scaleFactor, float threshold) { return scaleFactor > 1.0f + threshold; }

float InputUtility::ClampPinchScale(float scale, float minScale, float maxScale) { return std::max(minScale, std::min(scale, maxScale)); }

float InputUtility::CalculateRotationAngle(engine::Vector2 f1, engine::Vector2 f2, engine::Vector2 f1Previous,
                                           engine::Vector2 f2Previous) {
  return fingers::PairTurn(f1Previous, f2Previous, f1, f2);
}

float InputUtility::CalculateAngularVelocity(float deltaAngle, float deltaTime) {
  return deltaTime > 0.0f ? deltaAngle / deltaTime : 0.0f;
}

bool InputUtility::IsValidRotation(float angle, float threshold) { return std::fabs(angle) >= threshold; }

float InputUtility::ClampRotationAngle(float angle, float minAngle, float maxAngle) {
  return std::max(minAngle, std::min(WrapTo180(angle), maxAngle));
}

bool InputUtility::HasSufficientFingers(int fingerCount, int requiredCount) { return fingerCount >= requiredCount; }

bool InputUtility::IsSimultaneousPinchRotate(float scaleChange, float angleChange, float scaleThreshold, float angleThreshold) {
  return std::fabs(1.0f - scaleChange) > scaleThreshold && std::fabs(angleChange) > angleThreshold;
}

GestureType InputUtility::GetPriorityGesture(float scaleChange, float angleChange) {
  const float s = std::fabs(1.0f - scaleChange);
  const float r = std::fabs(angleChange) / 180.0f;
  if (s > 2.0f * r) return GestureType::Pinch;
  if (r > 2.0f * s) return GestureType::Rotate;
  return GestureType::MultiTouch;
}

engine::Vector2 InputUtility::CalculateVelocityVector(engine::Vector2 current, engine::Vector2 previous, float deltaTime) {
  return deltaTime > 0.0f ? engine::Vector2((current - previous) / deltaTime) : engine::Vector2::zero();
}

float InputUtility::CalculateAcceleration(float currentVelocity, float previousVelocity, float deltaTime) {
  return deltaTime > 0.0f ? (currentVelocity - previousVelocity) / deltaTime : 0.0f;
}

engine::Vector2 InputUtility::ApplyVelocityDamping(engine::Vector2 velocity, float dampingFactor) {
  return engine::Vector2(velocity * std::clamp(dampingFactor, 0.0f, 1.0f));
}

bool InputUtility::IsValidInputData(const InputData* data) {
  if (!data) return false;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  const engine::Vector2 p = data->ScreenPosition;
  return p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= h;
}

bool InputUtility::IsValidGestureConfig(const iGestureConfig* config) {
  if (!config) return false;
  std::optional<std::string> message;
  return config->Validate(message);
}

}  // namespace CoreModules::InputManagerSystem
