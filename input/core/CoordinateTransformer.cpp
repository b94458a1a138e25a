/*
 * Fills the world position, hit object and hit normal of an InputData from its screen position.
 * CalculateWorldPosition checks the camera, then takes the 2D or 3D path by the current mode.
 * Results go through AssignHitData, which writes the three fields together, so an old hit object
 * is not left beside a new position.
 */
#include "input/core/CoordinateTransformer.h"

#include "engine/physics/PhysicsWorld.h"

namespace CoreModules::InputManagerSystem {

CoordinateTransformer::CoordinateTransformer(std::shared_ptr<iCameraProvider> cameraProvider)
    : _cameraProvider(std::move(cameraProvider)) {}

void CoordinateTransformer::CalculateWorldPosition(InputData& data) {
  // HostraCameraProvider also reports a disabled camera or an inactive camera object as invalid,
  // and the data is then reset rather than left stale.
  if (!_cameraProvider || !_cameraProvider->IsValid()) {
    ResetWorldPositionData(data);
    return;
  }
  if (_currentMode == InputMode::ThreeD) {
    CalculateWorldPosition3D(data);
  } else if (_currentMode == InputMode::TwoD) {
    CalculateWorldPosition2D(data);
  }
}

void CoordinateTransformer::CalculateWorldPosition2D(InputData& data) {
  engine::Camera* camera = _cameraProvider ? _cameraProvider->GetCamera() : nullptr;
  // The near clip distance becomes the z of the screen point, the same depth that
  // Raycast2DFromScreen uses.
  const float distance = camera ? camera->nearClipPlane : 0.0f;
  const engine::Vector3 world = _cameraProvider
                                    ? _cameraProvider->ScreenToWorldPoint({data.ScreenPosition.x, data.ScreenPosition.y, distance})
                                    : engine::Vector3::zero();
  AssignHitData(data, world, nullptr, engine::Vector3(0.0f, 0.0f, -1.0f));
}

void CoordinateTransformer::CalculateWorldPosition3D(InputData& data) {
  if (!_cameraProvider) return;
  const engine::Ray ray = _cameraProvider->ScreenPointToRay({data.ScreenPosition.x, data.ScreenPosition.y, 0.0f});
  engine::RaycastHit hit;
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (world && world->Raycast(ray.origin, ray.direction, hit, _raycastDistance, _raycastLayerMask)) {
    AssignHitData(data, hit.point, hit.object, hit.normal);
    return;
  }
  CalculateFallbackWorldPosition(data, ray);
}

void CoordinateTransformer::AssignHitData(InputData& data, const engine::Vector3& worldPosition, engine::Object* hitObject,
                                          const engine::Vector3& hitNormal) {
  data.WorldPosition = worldPosition;
  data.HitObject = hitObject ? hitObject->GetHandle() : engine::Handle<engine::Object>();
  data.HitNormal = hitNormal;
}

void CoordinateTransformer::CalculateFallbackWorldPosition(InputData& data, const engine::Ray& ray) const {
  // With a raycast distance of 100 the point lies 50 along the ray, and the normal points back
  // against the ray as if a surface faced it.
  AssignHitData(data, ray.GetPoint(_raycastDistance * 0.5f), nullptr, engine::Vector3(-ray.direction));
}

void CoordinateTransformer::ResetWorldPositionData(InputData& data) {
  AssignHitData(data, engine::Vector3::zero(), nullptr, engine::Vector3::up());
}

}  // namespace CoreModules::InputManagerSystem
