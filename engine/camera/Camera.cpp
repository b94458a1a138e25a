/*
 * Places a camera's view on the screen and converts points between world space, viewport space and
 * screen pixels. Viewport x and y run from 0 to 1 across the camera's pixel rectangle, and z
 * carries the distance in front of the camera through the conversions in both directions. Screen
 * conversions go through viewport space, and both kinds of projection share Aspect, with
 * TanHalfFov for the perspective one. Enabling and disabling a camera keeps a registry per runtime
 * up to date, from which Main and AllCameras answer.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"

namespace engine {

namespace {

constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

// Enabled cameras of one runtime, kept in creation order.
class CameraRegistry final : public RuntimeExtension {
 public:
  explicit CameraRegistry(Runtime&) {}
  // Removing first keeps a camera from being listed twice. It then goes before the first larger
  // id: with 3 and 7 listed, 5 lands between them, whatever the order of enabling.
  void Add(Camera& c) {
    Remove(c);
    const auto it = std::find_if(cameras_.begin(), cameras_.end(), [&](const Entry& e) { return e.id > c.InstanceId(); });
    cameras_.insert(it, Entry{c.InstanceId(), HandleOf(c)});
  }
  void Remove(Camera& c) {
    std::erase_if(cameras_, [&](const Entry& e) { return e.camera.RawUnchecked() == &c; });
  }
  std::vector<Camera*> Live() {
    std::vector<Camera*> out;
    // Answering false lets the walk run through all cameras.
    EachLive([&](Camera* c) {
      out.push_back(c);
      return false;
    });
    return out;
  }
  // Calls fn(camera) for each live camera until it answers true; that camera, or null.
  template <class Fn>
  Camera* EachLive(Fn&& fn) {
    // Dead handles go first, so Get in the loop can be used without a null check. `fn` must not
    // enable or disable cameras, because Add and Remove change the vector being walked.
    std::erase_if(cameras_, [](const Entry& e) { return !e.camera; });
    for (const Entry& e : cameras_) {
      Camera* c = e.camera.Get();
      if (c->IsActiveAndEnabled() && !c->DestroyRequested() && fn(c)) return c;
    }
    return nullptr;
  }

 private:
  struct Entry {
    // Kept beside the handle so that sorting does not have to reach into a camera that may be
    // gone.
    std::int64_t id;
    Handle<Camera> camera;
  };
  std::vector<Entry> cameras_;
};

Vector3 CameraPosition(const Camera& c) { return c.Transform().position(); }
Quaternion CameraRotation(const Camera& c) { return c.Transform().rotation(); }

}  // namespace

void Camera::OnEnable() { Runtime::Current().Extension<CameraRegistry>().Add(*this); }
void Camera::OnDisable() {
  // FindExtension may return null; then there is no registry to leave.
  if (auto* r = Runtime::Current().FindExtension<CameraRegistry>()) r->Remove(*this);
}

// Null without a runtime or without a live tagged camera. If several carry the tag, the one
// created first wins.
Camera* Camera::Main() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  // Asked every frame by several components: found without building a list.
  return rt->Extension<CameraRegistry>().EachLive([](Camera* c) { return c->Owner().CompareTag(MainCameraTag); });
}

std::vector<Camera*> Camera::AllCameras() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return {};
  return rt->Extension<CameraRegistry>().Live();
}

// A set aspect wins over the pixel rectangle. A rectangle without height gives 1 instead of a
// division by zero.
float Camera::Aspect() const {
  if (aspectSet_) return aspect_;
  const Rect px = PixelRect();
  return px.height > 0.0f ? px.width / px.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  // Zero, negative and non-finite values become 1 and still count as set, until ResetAspect.
  aspect_ = aspect > 0.0f && std::isfinite(aspect) ? aspect : 1.0f;
  aspectSet_ = true;
}

void Camera::ResetAspect() { aspectSet_ = false; }

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Taking min and max turns a rectangle with negative size the right way round, and the clamp
  // cuts it to the screen: 0.5 to 1.5 on a width of 800 becomes 400 to 800.
  const float x0 = std::clamp(std::min(rect.xMin(), rect.xMax()), 0.0f, 1.0f);
  const float x1 = std::clamp(std::max(rect.xMin(), rect.xMax()), 0.0f, 1.0f);
  const float y0 = std::clamp(std::min(rect.yMin(), rect.yMax()), 0.0f, 1.0f);
  const float y1 = std::clamp(std::max(rect.yMin(), rect.yMax()), 0.0f, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::TanHalfFov() const {
  // A non-finite angle is replaced before the clamp, which would let NaN through. The limits keep
  // the tangent finite and above zero, since callers divide by it; 60 degrees gives about 0.577.
  const float fov = std::clamp(std::isfinite(fieldOfView) ? fieldOfView : 60.0f, 0.001f, 179.9f);
  return std::tan(fov * 0.5f * DegToRad);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // Camera space has +z ahead, while the view matrix follows the OpenGL habit of looking along -z.
  // The scale flips the sign, so a point 5 units ahead gets z = -5.
  return glm::scale(Matrix4x4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(CameraToWorldMatrix());
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
  // Position and rotation only: a scaled camera object does not distort the view.
  const Matrix4x4 t = glm::translate(Matrix4x4(1.0f), static_cast<glm::vec3>(CameraPosition(*this)));
  return t * glm::mat4_cast(static_cast<glm::quat>(CameraRotation(*this)));
}

Matrix4x4 Camera::ProjectionMatrix() const {
  // A near plane at 0 would make the perspective matrix degenerate, and equal planes would divide
  // by zero. With near at 10 and far at 5, far is raised to just above 10.
  const float n = std::max(nearClipPlane, 1e-5f);
  const float f = std::max(farClipPlane, n + 1e-5f);
  const float a = Aspect();
  if (orthographic) {
    // orthographicSize is half the height: size 5 at aspect 2 shows 20 by 10 units.
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
  }
  // glm wants the full vertical angle in radians. Taking it back from TanHalfFov keeps the matrix
  // on the same limited angle as the point conversions.
  return glm::perspective(2.0f * std::atan(TanHalfFov()), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = CameraRotation(*this).inverse() * Vector3(world - CameraPosition(*this));
  const float a = Aspect();
  if (orthographic) {
    const float s = orthographicSize != 0.0f ? orthographicSize : 1e-6f;
    return {local.x / (s * a) * 0.5f + 0.5f, local.y / s * 0.5f + 0.5f, local.z};
  }
  const float t = TanHalfFov();
  float w = local.z;
  // A point in the camera's own plane projects to infinity; keep it finite and signed.
  if (std::fabs(w) < 1e-7f) w = std::signbit(w) ? -1e-7f : 1e-7f;
  // With a 90 degree view and aspect 1, local (1, 0, 2) gives x = 1 / 2 * 0.5 + 0.5 = 0.75. Behind
  // the camera w is negative and x and y come out mirrored, so callers must check the sign of z.
  return {local.x / (w * t * a) * 0.5f + 0.5f, local.y / (w * t) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const float a = Aspect();
  const float z = v.z;
  Vector3 local;
  if (orthographic) {
    local = Vector3((v.x * 2.0f - 1.0f) * orthographicSize * a, (v.y * 2.0f - 1.0f) * orthographicSize, z);
  } else {
    const float t = TanHalfFov();
    // Undoes the projection: 0.75 at depth 2 in the same view gives back x = 0.5 * 2 = 1. At depth
    // 0 all points fall onto the camera position.
    local = Vector3((v.x * 2.0f - 1.0f) * t * a * z, (v.y * 2.0f - 1.0f) * t * z, z);
  }
  return Vector3(CameraPosition(*this) + CameraRotation(*this) * local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect px = PixelRect();
  // Relative to the camera's own rectangle: 0.5 in one that starts at 400 and is 400 wide is pixel
  // 600. Points outside the view are not clamped.
  return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect px = PixelRect();
  // An empty rectangle divides by 1, which keeps the result finite.
  const float w = px.width > 0.0f ? px.width : 1.0f;
  const float h = px.height > 0.0f ? px.height : 1.0f;
  return {(s.x - px.x) / w, (s.y - px.y) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The z of the screen point must hold the wanted distance from the camera; with 0, a perspective
// camera returns its own position.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel; only their origins differ.
  if (orthographic) return Ray(origin, Transform().forward());
  // Through the point at depth 1, so a near plane at 0 still gives a direction.
  return Ray(origin, Vector3(ViewportToWorldPoint({v.x, v.y, 1.0f}) - CameraPosition(*this)));
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  // The z of the input has no influence, since the ray is built from x and y.
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace engine
