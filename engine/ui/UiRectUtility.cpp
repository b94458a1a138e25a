/*
 * Maps points between the screen, the world and a node's local space. The rectangle tests all end
 * in ScreenPointToPlane, which meets the node's plane with a line and takes the hit into local
 * space. The other functions are separate conversions that keep no state.
 */
#include "engine/ui/UiRectUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

Matrix4x4 UiRectUtility::LocalMatrix(const Transform& transform) {
  const Vector3 p = transform.localPosition(), s = transform.localScale();
  // The rotation's columns are the local axes, so scaling each column applies the scale before the
  // rotation, and the last column adds the position.
  glm::mat4 m = glm::mat4_cast(static_cast<const glm::quat&>(transform.localRotation()));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// On an early false the outputs are untouched; on the final check they may hold non-finite
// numbers. Read them only after true.
bool UiRectUtility::ScreenPointToPlane(const Matrix4x4& localToWorld, Vector2 screenPoint, const Camera* camera,
                                       Vector3& worldPoint, Vector2& localPoint) {
  const Vector3 onPlane(localToWorld[3]);
  // The plane the local x and y axes span (a sheared matrix included); its length does not matter.
  const Vector3 normal = Vector3::Cross(Vector3(localToWorld[0]), Vector3(localToWorld[1]));
  Vector3 origin, direction;
  if (camera) {
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    origin = ray.origin;
    direction = ray.direction;
  } else {
    origin = Vector3(screenPoint.x, screenPoint.y, 0.0f);
    direction = Vector3::forward();
  }
  const float along = Vector3::Dot(normal, direction);
  // Written as a negation so NaN fails too. The normal carries the x and y scale: a plane faced
  // head-on and scaled 1e-7 on both axes gives 1e-14 and counts as missed.
  if (!(std::fabs(along) > 1e-12f)) return false;
  // The normal's length cancels out here. An overlay point (3, 4) against an unrotated plane at z
  // 5 gives distance 5 and the world point (3, 4, 5).
  const float distance = Vector3::Dot(normal, Vector3(onPlane - origin)) / along;
  // Overlay UI is a line through the screen point, so either side counts; a camera sees forward only.
  if (camera && distance < 0.0f) return false;
  worldPoint = Vector3(origin + direction * distance);
  // With the node's origin at (1, 1, 5) and no scaling, that hit has the local point (2, 3).
  const glm::vec4 local = glm::inverse(localToWorld) * glm::vec4(worldPoint.x, worldPoint.y, worldPoint.z, 1.0f);
  localPoint = Vector2(local.x, local.y);
  // A zero scale has no local space.
  return Finite(worldPoint) && std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool UiRectUtility::ScreenPointToWorldPointInRectangle(const UiRect& rect, Vector2 screenPoint, const Camera* camera,
                                                       Vector3& worldPoint) {
  Vector2 local;
  return ScreenPointToPlane(rect.Transform().localToWorldMatrix(), screenPoint, camera, worldPoint, local);
}

bool UiRectUtility::ScreenPointToLocalPointInRectangle(const UiRect& rect, Vector2 screenPoint, const Camera* camera,
                                                       Vector2& localPoint) {
  Vector3 world;
  return ScreenPointToPlane(rect.Transform().localToWorldMatrix(), screenPoint, camera, world, localPoint);
}

bool UiRectUtility::RectangleContainsScreenPoint(const UiRect& rect, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  // The hit test comes first because local means nothing when it fails.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 UiRectUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return Vector2(worldPoint.x, worldPoint.y);
  const Vector3 s = camera->WorldToScreenPoint(worldPoint);
  // The depth is dropped, so the result does not tell how far away the point was.
  return Vector2(s.x, s.y);
}

Vector3 UiRectUtility::TransformPoint(const UiRect& from, const UiRect& to, const Vector3& localPoint) {
  // Goes through world space, so the two nodes need not share a parent.
  return to.Transform().InverseTransformPoint(from.Transform().TransformPoint(localPoint));
}

}  // namespace engine
