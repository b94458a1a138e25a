#pragma once
// Turns an input record's screen position into a world position, hit object and hit normal
// through a camera provider, in 2D or 3D mode. Offered to clients; the input manager
// computes its own world positions.

#include <cstdint>
#include <memory>

#include "engine/camera/Ray.h"
#include "input/core/CameraProvider.h"
#include "input/core/InputData.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

class CoordinateTransformer {
 public:
  explicit CoordinateTransformer(std::shared_ptr<iCameraProvider> cameraProvider);

  InputMode CurrentMode() const { return _currentMode; }
  void SetCurrentMode(InputMode mode) { _currentMode = mode; }
  std::uint32_t RaycastLayerMask() const { return _raycastLayerMask; }
  void SetRaycastLayerMask(std::uint32_t mask) { _raycastLayerMask = mask; }
  float RaycastDistance() const { return _raycastDistance; }
  void SetRaycastDistance(float distance) { _raycastDistance = distance; }

  // Fills WorldPosition, HitObject and HitNormal; HitCollider is never written.
  void CalculateWorldPosition(InputData& data);
  void CalculateWorldPosition2D(InputData& data);
  void CalculateWorldPosition3D(InputData& data);
  static void AssignHitData(InputData& data, const engine::Vector3& worldPosition, engine::Object* hitObject,
                            const engine::Vector3& hitNormal);
  void CalculateFallbackWorldPosition(InputData& data, const engine::Ray& ray) const;
  static void ResetWorldPositionData(InputData& data);

 private:
  std::shared_ptr<iCameraProvider> _cameraProvider;
  InputMode _currentMode = InputMode::TwoD;
  std::uint32_t _raycastLayerMask = 0;
  float _raycastDistance = 1000.0f;
};

}  // namespace CoreModules::InputManagerSystem
