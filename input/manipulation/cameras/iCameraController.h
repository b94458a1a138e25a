#pragma once
// The contract of every camera controller: "enabled" means listening to input; the
// component, its camera and its per-frame easing keep running either way.

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace CoreModules::InputManagerSystem::CameraControllers {

class iCameraController {
 public:
  virtual ~iCameraController() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void ResetCamera() = 0;
  virtual void SetTarget(engine::Transform* target) = 0;
  virtual bool IsEnabled() const = 0;
  virtual engine::Camera* Camera() const = 0;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
