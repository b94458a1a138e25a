/*
 * Drives the scripted accelerometer and touches, and passes live touches on to the pressure
 * component. MotionRig carries its shake countdown and sign from frame to frame, while
 * PressureFeed stores nothing and works from the current touch list. The free functions build
 * catalog entries, touches with a radius and the map scenery.
 */
#include "samples/input/sensors/SensorSupport.h"

#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "samples/input/harness/SampleLook.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

void MotionRig::Hold(const engine::Vector3& g) {
  // Cancels a running shake; otherwise the next update would overwrite the held value.
  _shakeFrames = 0;
  engine::Input::Script().SetAccelerometerPresent(true);
  engine::Input::Script().SetAcceleration(g);
}

void MotionRig::Shake(float amplitude, int frames) {
  engine::Input::Script().SetAccelerometerPresent(true);
  _amplitude = amplitude;
  _shakeFrames = frames > 0 ? frames : 0;
}

void MotionRig::OnUpdate() {
  if (_shakeFrames <= 0) return;
  --_shakeFrames;
  // The count has already dropped here, so the last counted frame writes the zero: Shake(2, 3) on
  // a fresh rig gives +2, -2, 0. The sign is not reset, so it carries over into the next shake.
  const float x = _shakeFrames == 0 ? 0.0f : (_positive ? _amplitude : -_amplitude);
  _positive = !_positive;
  engine::Input::Script().SetAcceleration({x, 0.0f, 0.0f});
}

void PressureFeed::OnUpdate() {
  PressureInput* input = _pressureInput.Get();
  if (!input) return;
  for (const engine::Touch& t : engine::Input::Touches()) {
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
      input->RemoveFinger(t.fingerId);
    } else {
      input->UpdatePressure(t.fingerId);
    }
  }
}

void ActivateOnFirstTouch::OnUpdate() {
  engine::Object* target = _target.Get();
  if (!target || target->ActiveSelf() || engine::Input::TouchCount() == 0) return;
  target->SetActive(true);
  // Works once: with the component off, a later deactivation of the target is not undone by
  // another touch.
  SetEnabled(false);
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  return Samples::SampleEntry::Of("sensors", std::move(name), std::move(description), std::move(build));
}

void BeginTouchWithRadius(int finger, engine::Vector2 at, float radius) {
  engine::TouchDetails d;
  d.radius = radius;
  engine::Input::Script().BeginTouch(finger, at, d);
}

void MoveTouchWithRadius(int finger, engine::Vector2 to, float radius) {
  engine::TouchDetails d;
  d.radius = radius;
  engine::Input::Script().MoveTouch(finger, to, d);
}

void MapTiles(engine::Object& parent) {
  for (int y = -2; y <= 2; ++y) {
    for (int x = -4; x <= 4; ++x) {
      // A negative odd sum leaves a remainder of -1, so comparing with 0 keeps the checkerboard
      // regular on both sides of the origin.
      const Samples::Role role = (x + y) % 2 == 0 ? Samples::Role::Ground : Samples::Role::Selectable;
      Samples::Block(engine::Format("Tile{0}_{1}", x, y), {2.0f * static_cast<float>(x), 2.0f * static_cast<float>(y), 0.5f},
                     {1.95f, 1.95f, 0.2f}, role, &parent.Transform());
    }
  }
  for (const engine::Vector3& town : {engine::Vector3(-4, 2, 0.2f), engine::Vector3(2, -2, 0.2f), engine::Vector3(6, 2, 0.2f)}) {
    engine::Object& t = engine::Object::Create("Town", parent.Transform());
    t.Transform().SetLocalPosition(town);
    t.Transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    Samples::Paint(t, Samples::Role::Target, "sphere");
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
