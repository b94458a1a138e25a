#include "samples/input/sensors/SensorSupport.h"

#include "engine/input/Input.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

void MotionRig::Hold(const engine::Vector3& g) {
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
  SetEnabled(false);
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  Samples::SampleEntry e;
  e.name = std::move(name);
  e.family = "sensors";
  e.description = std::move(description);
  e.build = std::move(build);
  return e;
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

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
