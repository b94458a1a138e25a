/*
 * Fits a backdrop in three stages: the sprites' world box is measured at the authored pose, the
 * camera's view is projected onto the plane through the box's centre, and a scale and position
 * that cover it are written to the transform. OnCreate captures the pose if none is stored and
 * fits once. From then on OnLateUpdate compares the camera with the values the last Fit recorded
 * and refits on a difference. Capturing a pose discards the measurement, so the next Fit takes a
 * new one.
 */
#include "feel/framing/BackdropFitter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "feel/framing/CameraRig.h"

namespace Quorvel::Feel {

namespace {

constexpr float Deg2Rad = 0.017453292519943295f;

// The tolerance is relative: at 40 degrees it is 0.00004, enough to absorb rounding without hiding
// a real change.
bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-6f * std::max({std::fabs(a), std::fabs(b), 1e-30f});
}

struct VisibleRect {
  engine::Vector2 centre;
  engine::Vector2 extents;
};

// The camera's view on the plane z = planeZ, from the rays through the viewport corners.
std::optional<VisibleRect> VisibleOnPlane(const engine::Camera& camera, float planeZ) {
  bool any = false;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const engine::Vector3& corner : {engine::Vector3(0, 0, 0), engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0),
                                       engine::Vector3(1, 1, 0)}) {
    const engine::Ray ray = camera.ViewportPointToRay(corner);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(ray.direction.z) < 1e-6f) continue;
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    // The plane lies behind this ray's origin.
    if (t < 0.0f) continue;
    const engine::Vector3 hit = ray.GetPoint(t);
    // The first hit seeds the limits; starting from the zeros would pull the world origin into the
    // rectangle.
    if (!any) {
      minX = maxX = hit.x;
      minY = maxY = hit.y;
      any = true;
    } else {
      minX = std::min(minX, hit.x);
      maxX = std::max(maxX, hit.x);
      minY = std::min(minY, hit.y);
      maxY = std::max(maxY, hit.y);
    }
  }
  if (!any) return std::nullopt;
  return VisibleRect{{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}, {(maxX - minX) * 0.5f, (maxY - minY) * 0.5f}};
}

}  // namespace

void BackdropFitter::OnCreate() {
  if (!targetCamera) {
    if (engine::Camera* main = engine::Camera::Main()) targetCamera = main->HandleAs<engine::Camera>();
  }
  if (engine::Camera* camera = targetCamera.Get()) Rig(*camera);
  // Has to precede Fit, which overwrites the local position and scale read here.
  if (!authoredCaptured) CaptureAuthoredPose();
  Fit();
}

void BackdropFitter::CaptureAuthoredPose() {
  const engine::Transform& t = Transform();
  authoredPosition = t.localPosition();
  authoredScale = t.localScale();
  authoredCaptured = true;
  _measured = false;
  _measureTried = false;
}

// Looks the rig up once and remembers a miss too. CoverScale and CameraChanged read _framing
// directly, so they depend on this having run.
CameraRig* BackdropFitter::Rig(engine::Camera& camera) {
  if (!_framingResolved) {
    _framingResolved = true;
    if (CameraRig* rig = camera.GetComponent<CameraRig>()) _framing = rig->HandleAs<CameraRig>();
  }
  return _framing.Get();
}

void BackdropFitter::Measure() {
  if (_measureTried) return;
  // Set before anything can fail. A failed measurement leaves the recorded camera values
  // untouched, so Fit is called again every frame, and this flag stops the search and its warning
  // from repeating.
  _measureTried = true;
  std::vector<engine::SpriteRenderer*> found;
  if (layers.empty()) {
    found = Owner().GetComponentsInChildren<engine::SpriteRenderer>(true);
  } else {
    for (const auto& layer : layers) {
      if (engine::SpriteRenderer* r = layer.Get()) found.push_back(r);
    }
  }
  if (found.empty()) {
    engine::Log::Warning("[BackdropFitter] No sprite layers found; nothing to fit.", this);
    return;
  }
  engine::Transform& t = Transform();
  const engine::Vector3 position = t.localPosition();
  const engine::Vector3 scale = t.localScale();
  // The object is put back to its authored pose just while the world bounds are read; the current
  // pose returns below.
  t.SetLocalPosition(authoredPosition);
  t.SetLocalScale(authoredScale);
  bool any = false;
  for (engine::SpriteRenderer* r : found) {
    if (!r->sprite) continue;
    if (!any) {
      _authoredBounds = r->WorldBounds();
      any = true;
    } else {
      _authoredBounds.Encapsulate(r->WorldBounds());
    }
  }
  t.SetLocalPosition(position);
  t.SetLocalScale(scale);
  _measured = any;
  if (!any) engine::Log::Warning("[BackdropFitter] Sprite layers have no sprites assigned.", this);
}

// How much wider the view gets at the rig's widest field of view, as a ratio of half-angle
// tangents: from 40 to 52 degrees, 0.488 / 0.364, about 1.34.
float BackdropFitter::CoverScale(const engine::Camera& camera) const {
  const CameraRig* rig = _framing.Get();
  if (!rig) return 1.0f;
  const float f = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  const float m = std::clamp(std::max(f, rig->MaxRenderVerticalFov()), 1.0f, 179.0f);
  const float tanF = std::tan(f * Deg2Rad * 0.5f);
  if (f >= m || tanF <= 1e-4f) return 1.0f;
  return std::tan(m * Deg2Rad * 0.5f) / tanF;
}

void BackdropFitter::Fit() {
  if (!targetCamera) {
    if (engine::Camera* main = engine::Camera::Main()) targetCamera = main->HandleAs<engine::Camera>();
  }
  engine::Camera* camera = targetCamera.Get();
  if (!camera) return;
  if (!_measured) Measure();
  if (!_measured) return;
  const CameraRig* rig = Rig(*camera);
  const engine::Transform& ct = camera->Transform();
  // Recorded before the early returns below, so a view that misses the plane is not tried again
  // until the camera changes.
  _lastAspect = camera->Aspect();
  // The rig's base angle is kept instead of the camera's current one, so a passing kick does not
  // cause a refit.
  _lastFov = rig ? rig->BaseVerticalFov() : camera->fieldOfView;
  _lastMaxFov = rig ? rig->MaxRenderVerticalFov() : _lastFov;
  _lastCameraPosition = ct.position();
  _lastCameraRotation = ct.rotation();

  const std::optional<VisibleRect> view = VisibleOnPlane(*camera, _authoredBounds.center.z);
  if (!view) return;
  const engine::Vector2 c = view->centre;
  const engine::Vector2 e(view->extents * CoverScale(*camera));
  const engine::Vector3 a = _authoredBounds.extents;
  if (a.x < 1e-4f || a.y < 1e-4f) return;
  // Never below the authored size. With half-widths of 6 for the view and 5 for the box, padding
  // 1.04 gives 1.248.
  const float s = std::max({1.0f, padding * e.x / a.x, padding * e.y / a.y});

  engine::Transform& t = Transform();
  const engine::Transform* parent = t.parent();
  const engine::Vector3 w = parent ? parent->TransformPoint(authoredPosition) : authoredPosition;
  const engine::Vector3 g = _authoredBounds.center;
  // The scaled box may sit anywhere that still covers the view; keep it nearest its place.
  const float gx = std::clamp(g.x, c.x + e.x - a.x * s, c.x - e.x + a.x * s);
  // A padding of at least 1 keeps the lower bound at or below the upper one, as std::clamp
  // requires. With view centre 2, half-size 6 and scaled half-size 6.24, the box centre may lie
  // from 1.76 to 2.24; an authored 0 becomes 1.76.
  const float gy = std::clamp(g.y, c.y + e.y - a.y * s, c.y - e.y + a.y * s);
  // Scaling happens about the pivot, so the offset from pivot to box centre grows by s and is
  // subtracted. Depth stays authored.
  t.SetPosition(engine::Vector3(gx - (g.x - w.x) * s, gy - (g.y - w.y) * s, w.z));
  t.SetLocalScale(engine::Vector3(authoredScale * s));
}

bool BackdropFitter::CameraChanged(const engine::Camera& camera) const {
  const CameraRig* rig = _framing.Get();
  const float fov = rig ? rig->BaseVerticalFov() : camera.fieldOfView;
  const float maxFov = rig ? rig->MaxRenderVerticalFov() : fov;
  const engine::Transform& ct = camera.Transform();
  const engine::Vector3 moved(ct.position() - _lastCameraPosition);
  const engine::Quaternion r = ct.rotation();
  const float dot = r.x * _lastCameraRotation.x + r.y * _lastCameraRotation.y + r.z * _lastCameraRotation.z +
                    r.w * _lastCameraRotation.w;
  // Measured against the last fit, not the last frame, so slow drift adds up until it counts. The
  // limits are 0.00001 units of movement and about 0.16 degrees of turn.
  return !Near(camera.Aspect(), _lastAspect) || !Near(fov, _lastFov) || !Near(maxFov, _lastMaxFov) ||
         engine::Vector3::Dot(moved, moved) >= 1e-10f || dot <= 0.999999f;
}

void BackdropFitter::OnLateUpdate() {
  engine::Camera* camera = targetCamera.Get();
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return;
  if (CameraChanged(*camera)) Fit();
}

}  // namespace Quorvel::Feel
