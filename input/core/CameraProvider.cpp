/*
 * Converts positions and casts rays through one camera held by handle. Camera work goes through
 * GetCamera, which adopts the main camera when the handle is empty and may still return null, so
 * callers test the result. ConvertScreenToWorld is the centre: it builds a ray, lets the
 * conversion mode choose how far to go along it, and serves TryConvertScreenToWorld and
 * ConvertScreenDelta as well. The physics worlds are fetched anew on each cast and may be absent.
 */
#include "input/core/CameraProvider.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace CoreModules::InputManagerSystem {

// Solving Dot(normal, point) + distance = 0 gives the distance. A normal (0, 2, 0) with point (0,
// 3, 0) becomes normal (0, 1, 0) and distance -3.
Plane::Plane(const engine::Vector3& inNormal, const engine::Vector3& point)
    : normal(inNormal.normalized()), distance(-engine::Vector3::Dot(inNormal.normalized(), point)) {}

bool Plane::Raycast(const engine::Ray& ray, float& enter) const {
  const float along = engine::Vector3::Dot(ray.direction, normal);
  const float toPlane = -engine::Vector3::Dot(ray.origin, normal) - distance;
  // A ray almost parallel to the plane would divide by nearly zero and give a huge or infinite
  // distance.
  if (std::fabs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  // For the plane y = 3 and a ray from (0, 10, 0) straight down, along is -1 and toPlane is -10 +
  // 3 = -7, so enter is 7.
  enter = toPlane / along;
  // An origin lying exactly on the plane gives 0 and counts as no hit.
  return enter > 0.0f;
}

HostraCameraProvider::HostraCameraProvider() {
  // With no main camera yet the handle stays empty, and GetCamera looks again later.
  if (engine::Camera* main = engine::Camera::Main()) _camera = engine::HandleOf(*main);
}

HostraCameraProvider::HostraCameraProvider(engine::Camera* camera) {
  if (camera) _camera = engine::HandleOf(*camera);
}

engine::Camera* HostraCameraProvider::GetCamera() { return GetOrFindMainCamera(); }

void HostraCameraProvider::SetCamera(engine::Camera* camera) {
  // Null empties the handle, which makes the next GetCamera fall back to the main camera.
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
}

engine::Camera* HostraCameraProvider::GetOrFindMainCamera() {
  // The camera found is kept, so a later change of main camera does not replace it while the
  // handle is set.
  if (!_camera) {
    engine::Camera* main = engine::Camera::Main();
    _camera = main ? engine::HandleOf(*main) : engine::Handle<engine::Camera>();
  }
  return _camera.Get();
}

// Inspects the stored handle without looking for a main camera, so an empty handle is invalid
// until GetCamera has filled it.
bool HostraCameraProvider::IsValid() const {
  const engine::Camera* camera = _camera.Get();
  return camera && camera->Owner().ActiveInHierarchy() && camera->Enabled();
}

engine::Ray HostraCameraProvider::ScreenPointToRay(const engine::Vector3& screenPoint) {
  engine::Camera* camera = GetCamera();
  return camera ? camera->ScreenPointToRay(screenPoint) : engine::Ray();
}

engine::Vector3 HostraCameraProvider::ScreenToWorldPoint(const engine::Vector3& screenPoint) {
  engine::Camera* camera = GetCamera();
  return camera ? camera->ScreenToWorldPoint(screenPoint) : engine::Vector3::zero();
}

engine::Vector3 HostraCameraProvider::WorldToScreenPoint(const engine::Vector3& worldPoint) {
  engine::Camera* camera = GetCamera();
  return camera ? camera->WorldToScreenPoint(worldPoint) : engine::Vector3::zero();
}

engine::Vector3 HostraCameraProvider::ConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Object*,
                                                           engine::Transform*) {
  engine::Camera* camera = GetCamera();
  if (!camera) return engine::Vector3::zero();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // Stands unless a case below replaces it or returns a hit point directly.
  float distance = _conversionDistance;
  switch (_conversionMode) {
    case CameraConversionMode::DepthIntercept: {
      const float along = engine::Vector3::Dot(ray.direction, camera->Transform().forward());
      // Dividing by the cosine to the view axis keeps the depth constant across the screen. With a
      // distance of 10 and a ray 60 degrees off the axis, along is 0.5 and the ray runs 20 to
      // reach depth 10. The guard skips rays at right angles to the axis.
      if (std::fabs(along) > 1e-6f) distance = _conversionDistance / along;
      break;
    }
    case CameraConversionMode::PhysicsRaycast: {
      engine::RaycastHit hit;
      engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
      // The cast has no range limit; the conversion distance matters here just when nothing is hit
      // or no world exists.
      if (world && world->Raycast(ray.origin, ray.direction, hit, engine::PhysicsWorld::Infinity, _raycastLayers)) {
        _lastWorldNormal = hit.normal;
        return hit.point;
      }
      break;
    }
    case CameraConversionMode::PlaneIntercept: {
      float enter = 0.0f;
      // A plane that is parallel to the ray or behind it leaves both the distance and the last
      // normal as they were.
      if (_interceptPlane.Raycast(ray, enter)) {
        distance = enter;
        _lastWorldNormal = _interceptPlane.normal;
      }
      break;
    }
    default:
      break;
  }
  return ray.GetPoint(distance);
}

bool HostraCameraProvider::TryConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Vector3& worldPosition,
                                                   engine::Object* targetObject, engine::Transform* ignoreTransform) {
  worldPosition = ConvertScreenToWorld(screenPosition, targetObject, ignoreTransform);
  return true;
}

engine::Vector3 HostraCameraProvider::ConvertScreenDelta(const engine::Vector2& lastScreenPosition,
                                                         const engine::Vector2& currentScreenPosition) {
  // Both points are converted with the present mode and camera, so the delta holds no camera
  // motion between the two samples. In PhysicsRaycast mode they may lie on different surfaces, and
  // the delta then includes the step in depth.
  const engine::Vector3 last = ConvertScreenToWorld(lastScreenPosition);
  const engine::Vector3 current = ConvertScreenToWorld(currentScreenPosition);
  return engine::Vector3(current - last);
}

void HostraCameraProvider::SetInterceptPlaneFromTransform(const engine::Transform* transform) {
  // Null keeps the present plane. Otherwise the plane passes through the transform's position and
  // faces along its forward axis.
  if (!transform) return;
  _interceptPlane = Plane(transform->forward().normalized(), transform->position());
}

engine::Vector3 HostraCameraProvider::ViewportToWorldPoint(const engine::Vector3& viewportPoint) {
  engine::Camera* camera = GetCamera();
  return camera ? camera->ViewportToWorldPoint(viewportPoint) : engine::Vector3::zero();
}

engine::Vector3 HostraCameraProvider::WorldToViewportPoint(const engine::Vector3& worldPoint) {
  engine::Camera* camera = GetCamera();
  return camera ? camera->WorldToViewportPoint(worldPoint) : engine::Vector3::zero();
}

std::array<engine::Vector3, 4> HostraCameraProvider::GetScreenCornersInWorld(float depth) {
  engine::Camera* camera = GetCamera();
  if (!camera) return {};
  // The corners run round the edge of the viewport from (0, 0) by way of (1, 0) and (1, 1) to (0,
  // 1), so neighbours in the array share a side.
  return {camera->ViewportToWorldPoint({0.0f, 0.0f, depth}), camera->ViewportToWorldPoint({1.0f, 0.0f, depth}),
          camera->ViewportToWorldPoint({1.0f, 1.0f, depth}), camera->ViewportToWorldPoint({0.0f, 1.0f, depth})};
}

bool HostraCameraProvider::IsWorldPositionVisible(const engine::Vector3& worldPosition, float margin) {
  engine::Camera* camera = GetCamera();
  if (!camera) return false;
  const engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
  // The margin is a fraction of the viewport: 0.1 accepts x and y from -0.1 to 1.1, and a negative
  // one shrinks the area. Depth must be zero or more, since points behind the camera can also
  // project into the 0 to 1 range. The far plane is not tested.
  return v.z >= 0.0f && v.x >= -margin && v.x <= 1.0f + margin && v.y >= -margin && v.y <= 1.0f + margin;
}

bool HostraCameraProvider::RaycastFromScreen(const engine::Vector2& screenPosition, engine::RaycastHit& hit,
                                             float maxDistance, std::uint32_t layerMask) {
  // Reset first, so a caller's old hit does not survive when there is no camera or world.
  hit = engine::RaycastHit{};
  engine::Camera* camera = GetCamera();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  return world->Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<engine::RaycastHit> HostraCameraProvider::RaycastAllFromScreen(const engine::Vector2& screenPosition,
                                                                           float maxDistance, std::uint32_t layerMask) {
  engine::Camera* camera = GetCamera();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return {};
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // The buffer bounds the result at 64 hits.
  std::vector<engine::RaycastHit> hits(64);
  const int n = world->RaycastAll(ray.origin, ray.direction, hits, maxDistance, layerMask);
  // Cuts off the unfilled tail, so the size of the vector is the number of hits.
  hits.resize(static_cast<std::size_t>(n));
  return hits;
}

engine::RaycastHit2D HostraCameraProvider::Raycast2DFromScreen(const engine::Vector2& screenPosition, float,
                                                               std::uint32_t layerMask) {
  engine::RaycastHit2D hit;
  engine::Camera* camera = GetCamera();
  engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
  if (!camera || !world) return hit;
  // The screen point is placed at the near clip distance, and its world x and y then pick the
  // collider.
  const engine::Vector3 w =
      camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, camera->nearClipPlane));
  // A ray of zero direction is a point query.
  if (engine::Collider2D* collider = world->OverlapPoint(engine::Vector2(w.x, w.y), layerMask)) {
    hit.point = engine::Vector2(w.x, w.y);
    hit.collider = collider;
    hit.object = &collider->Owner();
    hit.layer = collider->Owner().Layer();
  }
  return hit;
}

float HostraCameraProvider::GetFieldOfView() {
  engine::Camera* c = GetCamera();
  return c ? c->fieldOfView : 60.0f;
}
float HostraCameraProvider::GetAspectRatio() {
  engine::Camera* c = GetCamera();
  return c ? c->Aspect() : 1.77f;
}
float HostraCameraProvider::GetNearClipPlane() {
  engine::Camera* c = GetCamera();
  return c ? c->nearClipPlane : 0.3f;
}
float HostraCameraProvider::GetFarClipPlane() {
  engine::Camera* c = GetCamera();
  return c ? c->farClipPlane : 1000.0f;
}
bool HostraCameraProvider::IsOrthographic() {
  engine::Camera* c = GetCamera();
  return c ? c->orthographic : false;
}
float HostraCameraProvider::GetOrthographicSize() {
  engine::Camera* c = GetCamera();
  // A perspective camera also gets the fallback of 5, not its stored size.
  return c && c->orthographic ? c->orthographicSize : 5.0f;
}

}  // namespace CoreModules::InputManagerSystem
