#pragma once
// A camera component: it looks along its transform's +z with +y up (left-handed world).
// Screen points are pixels with the origin at the bottom left of the screen; viewport
// points run 0..1 across the camera's own viewport rect. Every conversion's z is the depth
// along the camera's forward axis, world units: a point at depth 0 or less is behind.
//
// The matrices follow the usual GPU conventions, for the drawing code: the view matrix
// maps into a right-handed camera space looking down -z, the projection maps the view
// volume to clip space with z in -1..1.

#include <vector>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees; used within 0.001 .. 179.9
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, world units
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // the viewport, as fractions of the screen
  float depth = 0.0f;                 // drawing order among cameras, lower first

  // Width over height of the pixel rect unless set explicitly.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect();

  // The viewport rect in pixels, clipped to the screen.
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // The ray from the near plane through the point (z ignored).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  // x, y in pixels / viewport units; z the depth (<= 0 behind the camera).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The world point at depth z in front of the camera under the given point.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

  // The first enabled camera, in creation order, on an active object tagged "MainCamera".
  static Camera* Main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> AllCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float TanHalfFov() const;
  float aspect_ = 0.0f;
  bool aspectSet_ = false;
};

}  // namespace engine
