/*
 * Turns shake and tilt events into visible effects: particles and sound, a draining charge bar, a
 * dealt card, a pushed ball, a shifted camera and a steered flight. Each component settles its
 * input in OnCreate, listens in OnEnable and drops the subscription in OnDisable; without an input
 * it never subscribes. Some handlers act at once, while those of the charge bar and the camera
 * store a value that OnUpdate works on frame by frame.
 */
#include "samples/input/sensors/MotionSamples.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/SensorCommon.h"

namespace {

template <class T>
void FindFirst(engine::Handle<T>& handle) {
  CoreModules::InputManagerSystem::Examples::SensorCommon::FindFirstIfUnset(handle);
}

}  // namespace

namespace CoreModules::InputManager::Examples::Gestures {

// Searches only its own object, and only when no input was assigned, so a handle set beforehand
// wins.
void BasicShakeExample::OnCreate() {
  if (!_shakeInput) {
    if (ShakeInput* own = Owner().GetComponent<ShakeInput>()) _shakeInput = engine::HandleOf(*own);
  }
}

void BasicShakeExample::OnEnable() {
  if (ShakeInput* shake = _shakeInput.Get()) _shake = shake->OnShake().Listen([this] { HandleShake(); });
}

void BasicShakeExample::OnDisable() { _shake.Reset(); }

void BasicShakeExample::HandleShake() {
  Samples::Note("Shake");
  Samples::PlayParticles(_shakeEffect);
  Samples::PlaySound(_audioSource, _shakeClip);
}

void ShakeToCharge::OnCreate() { FindFirst(_shakeInput); }

void ShakeToCharge::OnEnable() {
  if (ShakeInput* shake = _shakeInput.Get()) {
    _shake = shake->OnShakeWithIntensity().Listen([this](float s) { ChargePower(s); });
  }
}

void ShakeToCharge::OnDisable() { _shake.Reset(); }

void ShakeToCharge::ChargePower(float intensity) {
  // The gain follows the shake's strength and stops at full: at the default multiplier 0.5, an
  // intensity of 1.2 takes an empty bar to 0.6, and a second such shake is cut from 1.2 to 1.
  _currentCharge = std::min(1.0f, _currentCharge + _chargeMultiplier * intensity);
  Samples::Note("Charged", _currentCharge);
}

void ShakeToCharge::OnUpdate() {
  // The decay is a rate per second; the floor keeps a long frame from pushing the charge below 0.
  if (_currentCharge > 0.0f) _currentCharge = std::max(0.0f, _currentCharge - _decayRate * engine::Time::DeltaTime());
  UpdateUI();
}

void ShakeToCharge::UpdateUI() {
  if (engine::UiImage* bar = _powerBarFill.Get()) bar->fillAmount = _currentCharge;
  if (engine::UiText* text = _statusText.Get()) {
    text->text = _currentCharge >= 1.0f ? std::string("FULLY CHARGED!")
                                        : engine::Format("Charging... {0:F0}%", _currentCharge * 100.0f);
  }
}

void ShakeToShuffle::OnCreate() { FindFirst(_shakeInput); }

void ShakeToShuffle::OnEnable() {
  if (ShakeInput* shake = _shakeInput.Get()) _shake = shake->OnShake().Listen([this] { ShuffleCard(); });
}

void ShakeToShuffle::OnDisable() { _shake.Reset(); }

void ShakeToShuffle::ShuffleCard() { StartRoutine(ShuffleRoutine()); }

engine::Routine ShakeToShuffle::ShuffleRoutine() {
  if (engine::Animator* animator = _cardAnimator.Get()) animator->SetTrigger("Shuffle");
  co_await engine::WaitSeconds(0.25f);
  // Checked after the wait, so it sees the deck as it is when the card is picked; an empty deck
  // has no valid index.
  if (_cardContents.empty()) co_return;
  const int index = engine::Random::Default().Range(0, static_cast<int>(_cardContents.size()));
  if (engine::UiText* text = _cardText.Get()) text->text = _cardContents[static_cast<std::size_t>(index)];
  // A deck edited with fewer colours than faces keeps the image's colour for the extra faces.
  if (engine::UiImage* image = _cardImage.Get(); image && static_cast<std::size_t>(index) < _cardColors.size()) {
    image->color = _cardColors[static_cast<std::size_t>(index)];
  }
  Samples::Note("Dealt", index, _cardContents[static_cast<std::size_t>(index)]);
}

}  // namespace CoreModules::InputManager::Examples::Gestures

namespace CoreModules::InputManagerSystem::Examples {

void TiltBallController::OnCreate() { FindFirst(_tiltInput); }

void TiltBallController::OnStart() {
  if (auto* rb = Owner().GetComponent<engine::RigidBody>()) _rb = engine::HandleOf(*rb);
}

void TiltBallController::OnEnable() {
  if (TiltInput* tilt = _tiltInput.Get()) _tilt = tilt->OnTilt().Listen([this](const engine::Vector3& t) { HandleTilt(t); });
}

void TiltBallController::OnDisable() { _tilt.Reset(); }

void TiltBallController::HandleTilt(const engine::Vector3& tilt) {
  engine::RigidBody* rb = _rb.Get();
  // Without a body, or before OnStart has looked it up, a tilt pushes nothing.
  if (!rb) return;
  rb->AddForce({tilt.x * _moveSpeed, 0.0f, tilt.y * _moveSpeed});
  const engine::Vector3 v = rb->Velocity();
  const float speed = v.magnitude();
  // Scaling the whole vector caps the speed but keeps the direction: at speed 20 with the cap at
  // 15, the factor is 0.75.
  if (speed > _maxVelocity) rb->SetVelocity(v * (_maxVelocity / speed));
}

void TiltBallController::CalibratePosition() {
  if (TiltInput* tilt = _tiltInput.Get()) tilt->Calibrate();
}

void TiltCameraLook::OnCreate() { FindFirst(_tiltInput); }

void TiltCameraLook::OnStart() {
  _initialPosition = Transform().position();
  _targetPosition = _initialPosition;
}

void TiltCameraLook::OnEnable() {
  if (TiltInput* tilt = _tiltInput.Get()) {
    _tilt = tilt->OnTilt().Listen([this](const engine::Vector3& t) { HandleParallax(t); });
  }
}

void TiltCameraLook::OnDisable() { _tilt.Reset(); }

void TiltCameraLook::HandleParallax(const engine::Vector3& tilt) {
  // Offsets start from the resting position, not the current one, so repeated events don't pile
  // up. With the defaults, a tilt of (0.5, 1) aims 0.5 along x and 0.5 along y.
  _targetPosition = _initialPosition + engine::Vector3(tilt.x * _maxOffsetX, tilt.y * _maxOffsetY, 0.0f);
}

void TiltCameraLook::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f) return;
  // The floor keeps the smoothing time above zero even when _smoothTime is set to 0 or less.
  Transform().SetPosition(engine::SmoothDamp(Transform().position(), _targetPosition, _currentVelocity,
                                             std::max(_smoothTime, 0.0001f), dt));
}

void TiltFlightController::OnCreate() { FindFirst(_tiltInput); }

void TiltFlightController::OnEnable() {
  if (TiltInput* tilt = _tiltInput.Get()) {
    _tilt = tilt->OnTilt().Listen([this](const engine::Vector3& t) { HandleFlightControl(t); });
  }
}

void TiltFlightController::OnDisable() { _tilt.Reset(); }

void TiltFlightController::OnUpdate() {
  Transform().Translate(Transform().forward() * (_forwardSpeed * engine::Time::DeltaTime()));
}

void TiltFlightController::HandleFlightControl(const engine::Vector3& tilt) {
  const float dt = engine::Time::DeltaTime();
  // The turn is a rate: at tilt 0.5, speed 50 and a frame of 0.02 s it is half a degree per event,
  // which relies on events coming about once a frame. Pitch goes before roll, and swapping them
  // would change the result.
  Transform().Rotate({tilt.y * _pitchSpeed * dt, 0.0f, 0.0f});
  Transform().Rotate({0.0f, 0.0f, -tilt.x * _rollSpeed * dt});
}

}  // namespace CoreModules::InputManagerSystem::Examples
