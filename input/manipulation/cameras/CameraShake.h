#pragma once
// A trauma-driven shake of one transform: trauma (0..1) decays each frame, and while it lasts
// the local pose is offset from the rest pose (taken when enabled) by smooth noise scaled by
// trauma squared. At rest it holds the transform at its rest pose, so it belongs on a child
// of a moving camera. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Routine;
}

namespace CoreModules::InputManagerSystem::CameraControllers {

class CameraShake : public engine::Component {
 public:
  float _maxShakeAmount = 0.3f;
  float _traumaDecay = 1.5f;
  float _shakeFrequency = 25.0f;
  bool _enableRotationShake = true;
  float _maxRotationShake = 5.0f;

  float CurrentTrauma() const { return _trauma; }
  bool IsShaking() const { return _trauma > 0.01f; }

  void AddTrauma(float amount);
  void SetTrauma(float amount);
  // Feeds trauma that tapers to nothing over the duration, beside any shake already running.
  void Shake(float intensity, float duration);
  void StopShake();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void StoreOriginalTransform();
  void ResetTransform();
  void ApplyShake();
  engine::Routine ShakeRoutine(float intensity, float duration);

  float _trauma = 0.0f;
  float _shakeTime = 0.0f;
  engine::Vector3 _originalLocalPosition;
  engine::Quaternion _originalLocalRotation;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
