#pragma once
// Shocks spread through space: sources emit an impulse (a velocity at a point, a range and a
// falloff over the range) through the manager, which hands each enabled listener in range a
// strength; a listener turns what it receives into a decaying offset of its transform that
// is taken back as it fades, so the transform returns to where it was placed.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class iCameraImpulseListener {
 public:
  virtual ~iCameraImpulseListener() = default;
  virtual void ReceiveImpulse(const engine::Vector3& velocity, float strength) = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual bool IsEnabled() const = 0;
};

class iCameraImpulseManager {
 public:
  virtual ~iCameraImpulseManager() = default;
  virtual void RegisterListener(iCameraImpulseListener* listener) = 0;
  virtual void UnregisterListener(iCameraImpulseListener* listener) = 0;
  virtual void EmitImpulse(const engine::Vector3& position, const engine::Vector3& velocity, float range = -1.0f,
                           const engine::Curve* falloffCurve = nullptr) = 0;
  virtual void EmitImpulseSimple(const engine::Vector3& position, float intensity, float range = -1.0f) = 0;
};

class iCameraImpulseSource {
 public:
  virtual ~iCameraImpulseSource() = default;
  virtual void GenerateImpulse() = 0;
  virtual void GenerateImpulse(const engine::Vector3& velocity) = 0;
  virtual void GenerateImpulseSimple(float intensity) = 0;
};

class CameraImpulseManager : public engine::Component, public iCameraImpulseManager {
 public:
  engine::Curve _defaultFalloffCurve = engine::Curve::EaseInOut(0, 1, 1, 0);
  float _defaultRange = 50.0f;

  void RegisterListener(iCameraImpulseListener* listener) override;
  void UnregisterListener(iCameraImpulseListener* listener) override;
  void EmitImpulse(const engine::Vector3& position, const engine::Vector3& velocity, float range = -1.0f,
                   const engine::Curve* falloffCurve = nullptr) override;
  void EmitImpulseSimple(const engine::Vector3& position, float intensity, float range = -1.0f) override;
  int ListenerCount() const { return static_cast<int>(_listeners.size()); }

 private:
  // Listeners by handle: one destroyed without unregistering reads as missing.
  std::vector<engine::Handle<engine::Component>> _listeners;
};

class CameraImpulseListener : public engine::Component, public iCameraImpulseListener {
 public:
  float _strengthMultiplier = 1.0f;
  float _decayRate = 5.0f;
  bool _debugMode = false;
  engine::Handle<CameraImpulseManager> _manager;

  void ReceiveImpulse(const engine::Vector3& velocity, float strength) override;
  engine::Vector3 Position() const override;
  bool IsEnabled() const override { return Enabled(); }
  const engine::Vector3& ImpulseOffset() const { return _impulseOffset; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void UpdateImpulse();

  engine::Vector3 _impulseOffset;
  engine::Vector3 _impulseVelocity;
  // Where the transform stands without the offset, and what was last written, so the offset
  // is applied once rather than added up frame after frame.
  engine::Vector3 _placedPosition;
  engine::Vector3 _writtenPosition;
  bool _offsetApplied = false;
};

class CameraImpulseSource : public engine::Component, public iCameraImpulseSource, public engine::ICollisionHandler {
 public:
  engine::Vector3 _defaultVelocity{0.0f, 2.0f, 0.0f};
  float _range = 20.0f;
  engine::Curve _falloffCurve = engine::Curve::EaseInOut(0, 1, 1, 0);
  bool _emitOnStart = false;
  bool _emitOnCollision = true;
  float _collisionMultiplier = 1.0f;
  engine::Handle<CameraImpulseManager> _manager;

  void GenerateImpulse() override;
  void GenerateImpulse(const engine::Vector3& velocity) override;
  void GenerateImpulseSimple(float intensity) override;

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
