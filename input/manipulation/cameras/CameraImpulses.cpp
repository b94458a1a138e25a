/*
 * Carries a shock from a source to the listeners and plays it out on their transforms. Sources and
 * listeners look for a manager at creation if none was assigned, and listeners are registered
 * while enabled. Emitting only adds to a listener's velocity; its late update turns that into an
 * offset, lets both decay and writes the position. A component left without a manager quietly
 * sends or receives nothing, since the lookup is not repeated.
 */
#include "input/manipulation/cameras/CameraImpulses.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

namespace {
// Casts across from the interface to the component behind it. A null listener, or one that is not
// a component, gives an empty handle, which registration ignores.
engine::Handle<engine::Component> HandleFor(iCameraImpulseListener* listener) {
  auto* component = dynamic_cast<engine::Component*>(listener);
  return component ? engine::HandleOf(*component) : engine::Handle<engine::Component>();
}

engine::Handle<CameraImpulseManager> FindManager() {
  CameraImpulseManager* found = engine::Runtime::Current().FindFirst<CameraImpulseManager>();
  return found ? engine::HandleOf(*found) : engine::Handle<CameraImpulseManager>();
}
}  // namespace

void CameraImpulseManager::RegisterListener(iCameraImpulseListener* listener) {
  const engine::Handle<engine::Component> h = HandleFor(listener);
  // A second entry for the same listener would deliver every impulse to it twice.
  if (!h || std::find(_listeners.begin(), _listeners.end(), h) != _listeners.end()) return;
  _listeners.push_back(h);
}

void CameraImpulseManager::UnregisterListener(iCameraImpulseListener* listener) {
  const engine::Handle<engine::Component> h = HandleFor(listener);
  const auto it = std::find(_listeners.begin(), _listeners.end(), h);
  if (it != _listeners.end()) _listeners.erase(it);
}

void CameraImpulseManager::EmitImpulse(const engine::Vector3& position, const engine::Vector3& velocity, float range,
                                       const engine::Curve* falloffCurve) {
  // Any negative range selects the default; zero is a real range and is kept.
  if (range < 0.0f) range = _defaultRange;
  const engine::Curve& curve = falloffCurve ? *falloffCurve : _defaultFalloffCurve;
  // A listener's answer may unregister listeners; walk a copy.
  const std::vector<engine::Handle<engine::Component>> listeners = _listeners;
  for (const auto& h : listeners) {
    auto* listener = dynamic_cast<iCameraImpulseListener*>(h.Get());
    // A destroyed listener gives null here and is passed over; its entry stays in the list.
    if (!listener || !listener->IsEnabled()) continue;
    const float d = engine::Vector3::Distance(position, listener->Position());
    // A listener exactly at the range still counts and gets the curve's value at 1, which is 0 for
    // the default curve.
    if (d > range) continue;
    // A zero range reaches only a listener standing on the source, at full strength.
    const float share = range > 0.0f ? d / range : 0.0f;
    // The curve is read by share of the range, not by distance: 10 units away with a range of 20
    // reads it at 0.5. The velocity goes out unscaled, and the listener applies the strength.
    listener->ReceiveImpulse(velocity, curve.Evaluate(share));
  }
}

void CameraImpulseManager::EmitImpulseSimple(const engine::Vector3& position, float intensity, float range) {
  // The random vector is drawn once per call, so all listeners are pushed in the same direction.
  EmitImpulse(position, engine::Random::Default().InsideUnitSphere() * intensity, range, nullptr);
}

void CameraImpulseListener::ReceiveImpulse(const engine::Vector3& velocity, float strength) {
  // Added rather than assigned, so overlapping impulses build up.
  _impulseVelocity += velocity * (strength * _strengthMultiplier);
}

engine::Vector3 CameraImpulseListener::Position() const { return Transform().position(); }

void CameraImpulseListener::OnCreate() {
  // A manager assigned beforehand wins. The handle has to be set by the time OnEnable registers
  // with it.
  if (!_manager) _manager = FindManager();
}

void CameraImpulseListener::OnEnable() {
  if (CameraImpulseManager* m = _manager.Get()) m->RegisterListener(this);
}

void CameraImpulseListener::OnDisable() {
  if (CameraImpulseManager* m = _manager.Get()) m->UnregisterListener(this);
}

void CameraImpulseListener::OnLateUpdate() { UpdateImpulse(); }

void CameraImpulseListener::UpdateImpulse() {
  const float dt = engine::Time::DeltaTime();
  // With velocity 2, a frame of 0.02 s and a decay rate of 5, the offset grows to 0.04 and f is
  // 0.1, which leaves a velocity of 1.8 and an offset of 0.036.
  _impulseOffset += _impulseVelocity * dt;
  // Limited to 1 so that a long frame ends the motion: 0.5 s at rate 5 would give 2.5 and throw it
  // into reverse.
  const float f = std::clamp(dt * _decayRate, 0.0f, 1.0f);
  _impulseVelocity -= _impulseVelocity * f;
  _impulseOffset -= _impulseOffset * f;

  engine::Transform& t = Transform();
  // Something else placed the transform since our last write: that is its place now.
  if (!_offsetApplied || t.position() != _writtenPosition) _placedPosition = t.position();
  // The limit is on the squared length, so offsets up to 0.01 units count as gone.
  const bool significant = _impulseOffset.sqrMagnitude() > 0.0001f;
  if (!significant && !_offsetApplied) return;
  // On the frame the offset fades out, the bare placed position is written once; after that the
  // transform is left alone until another impulse.
  _writtenPosition = significant ? _placedPosition + _impulseOffset : _placedPosition;
  t.SetPosition(_writtenPosition);
  _offsetApplied = significant;
}

void CameraImpulseSource::OnCreate() {
  if (!_manager) _manager = FindManager();
}

void CameraImpulseSource::OnStart() {
  if (_emitOnStart) GenerateImpulse(_defaultVelocity);
}

void CameraImpulseSource::GenerateImpulse() { GenerateImpulse(_defaultVelocity); }

void CameraImpulseSource::GenerateImpulse(const engine::Vector3& velocity) {
  if (CameraImpulseManager* m = _manager.Get()) m->EmitImpulse(Transform().position(), velocity, _range, &_falloffCurve);
}

void CameraImpulseSource::GenerateImpulseSimple(float intensity) {
  if (CameraImpulseManager* m = _manager.Get())
    m->EmitImpulse(Transform().position(), engine::Random::Default().InsideUnitSphere() * intensity, _range, nullptr);
}

void CameraImpulseSource::OnCollisionEnter(const engine::Collision& collision) {
  if (!_emitOnCollision) return;
  const float k = collision.relativeVelocity.magnitude() * _collisionMultiplier;
  // Only the impact speed matters, not its direction: at speed 3 and multiplier 1, a default of
  // (0, 2, 0) becomes (0, 6, 0).
  GenerateImpulse(_defaultVelocity * k);
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
