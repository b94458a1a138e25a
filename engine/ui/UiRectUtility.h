#pragma once
// Screen points against UI rectangles. Without a camera the rectangle is seen as overlay
// UI is: world units are screen pixels and the pointer looks straight into the screen (+z).
// With a camera the pointer is the camera's ray through the point. Rotated, scaled and
// tilted rectangles are met where the pointer crosses their plane.

#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Transform;
class UiRect;

class UiRectUtility {
 public:
  // Where the pointer crosses the rectangle's plane; false when it runs along the plane or
  // the plane lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const UiRect& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  // The same point in the rectangle's local space (pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const UiRect& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  // Whether the point lies on the laid-out rectangle: its lower and left edges count, its
  // upper and right ones do not.
  static bool RectangleContainsScreenPoint(const UiRect& rect, Vector2 screenPoint, const Camera* camera = nullptr);
  // As the two above from a node's local-to-world matrix, for callers that test many
  // points or already hold it: the world point and the local one; false as above.
  static bool ScreenPointToPlane(const Matrix4x4& localToWorld, Vector2 screenPoint, const Camera* camera,
                                 Vector3& worldPoint, Vector2& localPoint);
  // A transform's own matrix, composed as the transform composes its world matrix, so a
  // walk down the tree that multiplies it onto the parent's gets the same world matrix.
  static Matrix4x4 LocalMatrix(const Transform& transform);
  // A world point on the screen (through the camera, or as overlay UI without one).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
  // A point in one node's local space, in another node's local space.
  static Vector3 TransformPoint(const UiRect& from, const UiRect& to, const Vector3& localPoint);
};

}  // namespace engine
