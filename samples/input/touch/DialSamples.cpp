/*
 * Four example components turn the readings of a VirtualDial on the same object into a car's
 * steering, a turret's aim, a combination lock and a mixer volume. Each looks up its dial in
 * OnCreate and disables itself if there is none, subscribes to the dial's events in OnStart, and
 * takes the handlers off again in OnDestroy when _bound shows they were added. Control also runs
 * the other way: the examples write angles back to the dial, so several handlers have to tell the
 * player's moves from their own. Dials, visuals and sounds are held as handles and looked up again
 * at each use, so a missing one skips its step.
 */
#include "samples/input/touch/DialSamples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/StoredPreferences.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// 0..360 read as −180..180.
float Signed(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

engine::Quaternion Yaw(float degrees) { return engine::Quaternion::Euler(0.0f, degrees, 0.0f); }

// A normalised linear blend of two rotations, taken along the shorter way.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
  // A quaternion and its negative are the same rotation. A negative dot product means the blend
  // would go the long way round, so b is flipped first.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = engine::Quaternion::FromXYZW(-b.x, -b.y, -b.z, -b.w);
  const float s = 1.0f - t;
  // A linear blend comes out shorter than unit length, for example about 0.92 halfway between
  // rotations 90 degrees apart, so it is normalised before use as a rotation.
  return engine::Quaternion::FromXYZW(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t)
      .normalized();
}
}  // namespace

// ---- RacingSteeringWheelExample ----

void RacingSteeringWheelExample::OnCreate() {
  VirtualDial* dial = GetComponent<VirtualDial>();
  if (!dial) {
    InputManagerSystemLog::Error("[RacingSteeringWheel] VirtualDial component not found!", this);
    // The handle stays empty on this path, so the methods that fetch the dial skip their dial
    // work.
    SetEnabled(false);
    return;
  }
  _steeringDial = engine::HandleOf(*dial);
  dial->SetInteractable(true);
}

void RacingSteeringWheelExample::OnStart() {
  VirtualDial* dial = _steeringDial.Get();
  if (!dial) return;
  dial->Events.OnAngleChanged += engine::Action<float>(this, &RacingSteeringWheelExample::OnSteeringAngleChanged);
  dial->Events.OnDragBegan += engine::Action<>(this, &RacingSteeringWheelExample::OnSteeringDragBegan);
  dial->Events.OnDragEnded += engine::Action<>(this, &RacingSteeringWheelExample::OnSteeringDragEnded);
  _bound = true;
}

// An instance destroyed before OnStart has nothing to take off. The removals match the additions
// in OnStart one for one, so a handler added there needs its line here too.
void RacingSteeringWheelExample::OnDestroy() {
  VirtualDial* dial = _steeringDial.Get();
  if (!dial || !_bound) return;
  dial->Events.OnAngleChanged -= engine::Action<float>(this, &RacingSteeringWheelExample::OnSteeringAngleChanged);
  dial->Events.OnDragBegan -= engine::Action<>(this, &RacingSteeringWheelExample::OnSteeringDragBegan);
  dial->Events.OnDragEnded -= engine::Action<>(this, &RacingSteeringWheelExample::OnSteeringDragEnded);
}

// Maps the dial's angle to -1..1, with a quarter turn as full lock: 45 gives 0.5, 300 reads as -60
// and gives about -0.67, and 270 gives -1.
float RacingSteeringWheelExample::NormalizeSteeringAngle(float angle) {
  return std::clamp(Signed(angle), -90.0f, 90.0f) / 90.0f;
}

// The factor 3.6 turns metres per second into km/h, the unit in which the curve is looked up: a
// speed of 20 is evaluated at 72. Without a rigid body the steering is not scaled.
float RacingSteeringWheelExample::GetSpeedSteeringMultiplier() const {
  const engine::RigidBody* body = _carRigidbody.Get();
  if (!body) return 1.0f;
  return _speedSteeringCurve.Evaluate(engine::Vector3(body->Velocity()).magnitude() * 3.6f);
}

void RacingSteeringWheelExample::OnSteeringAngleChanged(float angle) {
  const float n = NormalizeSteeringAngle(angle);
  _currentSteerAngle = GetSpeedSteeringMultiplier() * n * _maxSteerAngle;
  if (engine::UiRect* visual = _wheelVisual.Get()) visual->SetZRotation(-(_maxVisualRotation * n));
}

// The result still contains the speed multiplier, so full lock at speed can read below 1. A
// maximum of zero gives 0 instead of a division by zero.
float RacingSteeringWheelExample::GetSteeringInput() const {
  return _maxSteerAngle != 0.0f ? _currentSteerAngle / _maxSteerAngle : 0.0f;
}

void RacingSteeringWheelExample::SetSteeringEnabled(bool enabled) {
  if (VirtualDial* dial = _steeringDial.Get()) dial->SetInteractable(enabled);
}

void RacingSteeringWheelExample::ResetSteering() {
  if (VirtualDial* dial = _steeringDial.Get()) dial->SetAngleValue(0.0f);
  // Set directly as well, after the dial, so the angle ends at zero even without a dial or if the
  // dial's event has just written another value.
  _currentSteerAngle = 0.0f;
}

void RacingSteeringWheelExample::OnUpdate() {
  VirtualDial* dial = _steeringDial.Get();
  if (dial && !_isDragging) {
    // While nobody drags, the dial eases back to centre by a share of the remaining angle each
    // frame. The angle must be signed first so that it takes the short way: 350 reads as -10, a
    // share of 0.1 makes it -9, and 351 is written back. The share is capped at 1 so a long frame
    // cannot overshoot, and below half a degree the dial is left alone.
    float a = Signed(dial->CurrentAngle());
    if (std::abs(a) > 0.5f) {
      a += (0.0f - a) * std::clamp(engine::Time::DeltaTime() * _returnSpeed, 0.0f, 1.0f);
      dial->SetAngleValue(a < 0.0f ? a + 360.0f : a);
    }
  }
  engine::AudioSource* screech = _tireScreechAudio.Get();
  if (!screech) return;
  const float r = _maxSteerAngle != 0.0f ? std::abs(_currentSteerAngle / _maxSteerAngle) : 0.0f;
  const engine::RigidBody* body = _carRigidbody.Get();
  // The speed here is the raw velocity, not km/h, so the limit of 5 corresponds to 18 on the
  // steering curve's scale.
  if (body && r > _screechThreshold && engine::Vector3(body->Velocity()).magnitude() > 5.0f) {
    if (!screech->IsPlaying()) screech->Play();
    // Volume rises from 0 at the threshold to 1 at full lock: with a threshold of 0.7, a ratio of
    // 0.85 plays at half volume. A threshold that leaves no span plays at full volume instead of
    // dividing by zero.
    const float span = 1.0f - _screechThreshold;
    screech->SetVolume(span > 0.0f ? std::clamp((r - _screechThreshold) / span, 0.0f, 1.0f) : 1.0f);
  } else if (screech->IsPlaying()) {
    screech->Stop();
  }
}

// The wheel colliders get the angle here, in step with the physics, while dial events only update
// _currentSteerAngle.
void RacingSteeringWheelExample::OnPhysicsStep() {
  for (const auto& wheel : {_frontLeftWheel, _frontRightWheel})
    if (engine::WheelCollider* w = wheel.Get()) w->SetSteerAngle(_currentSteerAngle);
}

// ---- TurretRotationExample ----

void TurretRotationExample::OnCreate() {
  VirtualDial* dial = GetComponent<VirtualDial>();
  if (!dial) {
    InputManagerSystemLog::Error("[TurretRotation] VirtualDial not found!", this);
    SetEnabled(false);
    return;
  }
  _rotationDial = engine::HandleOf(*dial);
}

void TurretRotationExample::OnStart() {
  VirtualDial* dial = _rotationDial.Get();
  if (!dial) return;
  dial->Events.OnAngleChanged += engine::Action<float>(this, &TurretRotationExample::OnRotationChanged);
  dial->Events.OnDragBegan += engine::Action<>(this, &TurretRotationExample::OnManualControlBegan);
  dial->Events.OnDragEnded += engine::Action<>(this, &TurretRotationExample::OnManualControlEnded);
  if (engine::UiButton* button = _autoTargetButton.Get())
    button->OnClick() += engine::Action<>(this, &TurretRotationExample::ToggleAutoTarget);
  _bound = true;
  RefreshModeText();
}

// The dial and the button are checked separately, so the button's handler is still removed when
// the dial has gone first.
void TurretRotationExample::OnDestroy() {
  if (!_bound) return;
  if (VirtualDial* dial = _rotationDial.Get()) {
    dial->Events.OnAngleChanged -= engine::Action<float>(this, &TurretRotationExample::OnRotationChanged);
    dial->Events.OnDragBegan -= engine::Action<>(this, &TurretRotationExample::OnManualControlBegan);
    dial->Events.OnDragEnded -= engine::Action<>(this, &TurretRotationExample::OnManualControlEnded);
  }
  if (engine::UiButton* button = _autoTargetButton.Get())
    button->OnClick() -= engine::Action<>(this, &TurretRotationExample::ToggleAutoTarget);
}

void TurretRotationExample::OnManualControlBegan() {
  _isManualControl = true;
  // Dropping the target also hides the marker, because OnUpdate shows it only while there is a
  // target.
  _currentTarget = {};
  RefreshModeText();
}

void TurretRotationExample::OnRotationChanged(float angle) {
  // In automatic mode OnUpdate writes the dial itself. Ignoring angle events then keeps such a
  // write from feeding back into _currentRotation.
  if (_isManualControl) _currentRotation = angle;
}

// The yaw is 0 along +Z and 90 along +X, within -180..180, and ignores height: from the origin to
// (1, 5, 1) it is 45.
float TurretRotationExample::YawTowards(const engine::Vector3& from, const engine::Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg;
}

engine::Handle<engine::Object> TurretRotationExample::FindNearestEnemy() const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!world) return {};
  // The hits go into a fixed buffer, so a search needs no allocation here but weighs at most 64
  // colliders.
  std::array<engine::Collider*, 64> hits{};
  const engine::Object* turret = _turretTransform.Get();
  const engine::Vector3 origin = turret ? turret->Transform().position() : Transform().position();
  const int count = world->OverlapSphere(origin, _detectionRange, hits, _enemyLayerMask);
  engine::Handle<engine::Object> nearest;
  // Starting at infinity lets the first hit win, and the strict comparison keeps the earlier of
  // two equally distant ones. An object hit through several colliders measures the same each time,
  // since the distance runs to its position.
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    engine::Object& o = hits[static_cast<std::size_t>(i)]->Owner();
    const float d = engine::Vector3(o.Transform().position() - origin).magnitude();
    if (d < best) {
      best = d;
      nearest = o.GetHandle();
    }
  }
  return nearest;
}

void TurretRotationExample::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  engine::Object* turret = _turretTransform.Get();
  const engine::Vector3 origin = turret ? turret->Transform().position() : Transform().position();
  if (_autoTargetEnabled && !_isManualControl) {
    // The target is searched for anew every frame, so the turret switches as soon as another enemy
    // is nearer or the old one leaves the range.
    _currentTarget = FindNearestEnemy();
    if (engine::Object* target = _currentTarget.Get()) {
      const float desired = YawTowards(origin, target->Transform().position());
      // Wrapping the difference picks the shorter turn: from 170 to -170 the raw difference is
      // -340, which becomes 20. It also copes with a _currentRotation that has run past 180.
      const float d = WrapAngle180(desired - _currentRotation);
      const float step = _autoRotationSpeed * dt;
      // Within one step of the goal the exact yaw is taken, so the turret does not swing back and
      // forth around it. Otherwise it moves one full step: at 90 degrees per second and a 0.02 s
      // frame, 1.8 degrees.
      if (-step < d && d < step) {
        _currentRotation = desired;
      } else {
        _currentRotation += d > 0.0f ? std::min(step, d) : std::max(-step, d);
      }
      if (VirtualDial* dial = _rotationDial.Get()) dial->SetAngleValue(_currentRotation);
    }
  }
  if (turret) {
    engine::Transform& t = turret->Transform();
    // The model eases towards _currentRotation and so trails it, covering about a sixth of the gap
    // per frame at 60 frames per second. The cap at 1 makes frames of 0.1 s or longer land on the
    // goal instead of passing it.
    t.SetRotation(Nlerp(t.rotation(), Yaw(_currentRotation), std::clamp(dt * 10.0f, 0.0f, 1.0f)));
  }
  const engine::Color color = _isManualControl ? _manualModeColor : _autoModeColor;
  if (engine::LineRenderer* line = _aimLine.Get(); line && turret) {
    const engine::Vector3 p = turret->Transform().position();
    line->SetPositionCount(2);
    line->SetPosition(0, p);
    // The line is drawn from _currentRotation, so it shows where the turret is heading while the
    // model is still catching up.
    line->SetPosition(1, p + Yaw(_currentRotation) * engine::Vector3::forward() * _detectionRange);
    line->style.startColor = color;
    line->style.endColor = color;
  }
  if (engine::UiImage* marker = _targetIndicator.Get()) {
    engine::Object* target = _currentTarget.Get();
    // The marker is switched on or off whether or not there is a main camera; only its placement
    // on the screen needs one.
    marker->Owner().SetActive(target != nullptr);
    if (target)
      if (engine::Camera* cam = engine::Camera::Main())
        marker->Transform().SetPosition(cam->WorldToScreenPoint(target->Transform().position()));
  }
}

void TurretRotationExample::RefreshModeText() {
  engine::UiText* text = _modeText.Get();
  if (!text) return;
  text->text = _isManualControl ? "MANUAL" : "AUTO";
  text->color = _isManualControl ? _manualModeColor : _autoModeColor;
}

void TurretRotationExample::ToggleAutoTarget() {
  // This must read _autoTargetEnabled before the next line flips it. The two flags then end up
  // opposite; in the reverse order they would be equal.
  _isManualControl = _autoTargetEnabled;
  _autoTargetEnabled = !_autoTargetEnabled;
  if (_autoTargetEnabled) _currentTarget = FindNearestEnemy();
  RefreshModeText();
}

void TurretRotationExample::SetManualMode(bool manual) {
  _isManualControl = manual;
  _autoTargetEnabled = !manual;
  RefreshModeText();
}

void TurretRotationExample::AimAtPosition(const engine::Vector3& p) {
  engine::Object* turret = _turretTransform.Get();
  const engine::Vector3 origin = turret ? turret->Transform().position() : Transform().position();
  const float yaw = YawTowards(origin, p);
  if (VirtualDial* dial = _rotationDial.Get()) dial->SetAngleValue(yaw);
  // Assigned after the dial is written, so the computed yaw stands even if the dial's event has
  // set _currentRotation meanwhile. OnUpdate then turns the model towards it.
  _currentRotation = yaw;
}

void TurretRotationExample::Fire() {
  Samples::PlayParticles(_muzzleFlash);
}

// ---- SafeCrackingPuzzleExample ----

void SafeCrackingPuzzleExample::OnCreate() {
  VirtualDial* dial = GetComponent<VirtualDial>();
  if (!dial) {
    InputManagerSystemLog::Error("[SafeCracking] VirtualDial component not found!", this);
    SetEnabled(false);
    return;
  }
  _safeDial = engine::HandleOf(*dial);
  // An assigned audio source takes precedence; the one on this object is only a fallback.
  if (!_audioSource)
    if (auto* own = GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*own);
  // One slot per number of the combination, where -1 means not entered yet. OnCorrectNumber writes
  // by step, so the two lists must keep the same length.
  _playerCombination.assign(_correctCombination.size(), -1);
}

void SafeCrackingPuzzleExample::OnStart() {
  VirtualDial* dial = _safeDial.Get();
  if (!dial) return;
  dial->Events.OnSnapped += engine::Action<int>(this, &SafeCrackingPuzzleExample::OnDialSnapped);
  dial->Events.OnAngleChanged += engine::Action<float>(this, &SafeCrackingPuzzleExample::OnDialAngleChanged);
  _bound = true;
  StartPuzzle();
}

void SafeCrackingPuzzleExample::OnDestroy() {
  VirtualDial* dial = _safeDial.Get();
  if (!dial || !_bound) return;
  dial->Events.OnSnapped -= engine::Action<int>(this, &SafeCrackingPuzzleExample::OnDialSnapped);
  dial->Events.OnAngleChanged -= engine::Action<float>(this, &SafeCrackingPuzzleExample::OnDialAngleChanged);
}

void SafeCrackingPuzzleExample::StartPuzzle() {
  _currentStep = 0;
  _isPuzzleSolved = false;
  _isPuzzleActive = true;
  _remainingTime = _timeLimit;
  _playerCombination.assign(_correctCombination.size(), -1);
  RefreshProgress();
  RefreshHint();
}

void SafeCrackingPuzzleExample::RefreshProgress() {
  if (engine::UiText* t = _progressText.Get())
    t->text = engine::Format("Progress: {0}/{1}", _currentStep, static_cast<int>(_correctCombination.size()));
}

void SafeCrackingPuzzleExample::RefreshHint() {
  engine::UiText* t = _hintText.Get();
  if (!t) return;
  // Past the last number, or with an empty combination, the hint is blank rather than read out of
  // range.
  const auto step = static_cast<std::size_t>(_currentStep);
  t->text = step < _correctCombination.size() ? engine::Format("Find number around: {0}", _correctCombination[step])
                                              : std::string();
}

void SafeCrackingPuzzleExample::OnDialSnapped(int snapStep) {
  if (!_isPuzzleActive) return;
  // The remainder of a negative step is negative in C++, so the face size is added and the
  // remainder taken again: step -1 becomes kFaceNumbers - 1.
  const int n = ((snapStep % kFaceNumbers) + kFaceNumbers) % kFaceNumbers;
  // Snapping again to the same number neither ticks nor counts, so resting on a number cannot
  // enter it twice.
  if (n == _lastSnapPosition) return;
  _lastSnapPosition = n;
  Samples::PlaySound(_audioSource, _tickSound, 1.0f);
  CheckNumber(n);
  // The number that opens the safe leaves its "SAFE OPENED!" in place.
  if (_isPuzzleActive) RefreshProgress();
}

// Three outcomes are possible. Within the tolerance the number counts, more than 10 away it is
// wrong, and in between nothing happens, so the player can approach. With a target of 20 and a
// tolerance of 2, 21 is accepted, 27 is ignored and 31 is wrong.
void SafeCrackingPuzzleExample::CheckNumber(int n) {
  const auto step = static_cast<std::size_t>(_currentStep);
  if (step >= _correctCombination.size()) return;
  int d = std::abs(n - _correctCombination[step]);
  // The face is a ring, so a large difference is replaced by the way round across zero.
  if (d >= 31) d = kFaceNumbers - d;
  if (d <= _tolerance) {
    OnCorrectNumber(n);
  } else if (d > 10) {
    OnWrongNumber();
  }
}

void SafeCrackingPuzzleExample::OnCorrectNumber(int n) {
  _playerCombination[static_cast<std::size_t>(_currentStep)] = n;
  // Counted up before the indicators are touched, so _currentStep is now the number of solved
  // steps and the matching indicator sits at _currentStep - 1. The size check allows fewer
  // indicators than numbers.
  ++_currentStep;
  Glow(_correctColor, 0.5f);
  if (static_cast<int>(_progressIndicators.size()) >= _currentStep)
    if (engine::UiImage* img = _progressIndicators[static_cast<std::size_t>(_currentStep - 1)].Get())
      img->color = _correctColor;
  Samples::PlaySound(_audioSource, _correctNumberSound, 1.0f);
  if (static_cast<std::size_t>(_currentStep) < _correctCombination.size()) {
    RefreshHint();
  } else {
    OnSolved();
  }
}

void SafeCrackingPuzzleExample::OnWrongNumber() {
  // Before the first correct number there is no progress to lose, so the player can search the
  // dial without sound, vibration or red glow.
  if (_currentStep == 0) return;
  _currentStep = 0;
  _playerCombination.assign(_correctCombination.size(), -1);
  RefreshProgress();
  RefreshHint();
  for (const auto& indicator : _progressIndicators)
    if (engine::UiImage* img = indicator.Get()) img->color = _normalColor;
  Glow(_wrongColor, 0.5f);
  Samples::PlaySound(_audioSource, _wrongNumberSound, 1.0f);
  DeviceVibration::Vibrate();
}

void SafeCrackingPuzzleExample::OnSolved() {
  _isPuzzleSolved = true;
  // This stops both the countdown and the handling of further snaps, and tells OnDialSnapped not
  // to overwrite the success text.
  _isPuzzleActive = false;
  Samples::PlayParticles(_successEffect);
  Glow(_correctColor, 2.0f);
  Samples::PlaySound(_audioSource, _successSound, 1.0f);
  if (engine::UiText* t = _progressText.Get()) {
    t->text = "SAFE OPENED!";
    t->color = _correctColor;
  }
  if (engine::UiText* t = _hintText.Get()) t->text = "🎉 Success!";
  // The dial stays locked until ResetPuzzle unlocks it.
  if (VirtualDial* dial = _safeDial.Get()) dial->SetInteractable(false);
  OnRewardPlayer();
}

void SafeCrackingPuzzleExample::OnUpdate() {
  // A time limit of zero or less means no countdown at all.
  if (!_isPuzzleActive || _timeLimit <= 0.0f) return;
  _remainingTime -= engine::Time::DeltaTime();
  if (engine::UiText* t = _timerText.Get()) {
    // Both parts are rounded down, so 65.5 seconds left show as 01:05.
    const int minutes = static_cast<int>(std::floor(_remainingTime / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(_remainingTime, 60.0f)));
    t->text = engine::Format("{0:00}:{1:00}", minutes, seconds);
  }
  if (_remainingTime > 0.0f) return;
  _isPuzzleActive = false;
  if (VirtualDial* dial = _safeDial.Get()) dial->SetInteractable(false);
  if (engine::UiText* t = _progressText.Get()) {
    t->text = "TIME'S UP!";
    t->color = _wrongColor;
  }
}

void SafeCrackingPuzzleExample::Glow(engine::Color target, float duration) {
  if (!_dialGlowImage) return;
  // Only one glow may run at a time; two routines would write the same image's colour in turn each
  // frame.
  if (_glowRoutine) StopRoutine(_glowRoutine);
  _glowRoutine = StartRoutine(GlowRoutine(target, duration));
}

// Fades to the target colour in the first half of the duration and back to _normalColor in the
// second, so 0.5 s makes two legs of 0.25 s.
engine::Routine SafeCrackingPuzzleExample::GlowRoutine(engine::Color target, float duration) {
  const float half = duration / 2.0f;
  // Starting from the colour shown now lets a glow that interrupts another go on without a jump.
  engine::Color from = _dialGlowImage.Get() ? _dialGlowImage.Get()->color : _normalColor;
  for (int leg = 0; leg < 2; ++leg) {
    const engine::Color to = leg == 0 ? target : _normalColor;
    float elapsed = 0.0f;
    while (elapsed < half) {
      elapsed += engine::Time::DeltaTime();
      // The image is fetched again after every wait, because it may have been destroyed between
      // frames.
      engine::UiImage* img = _dialGlowImage.Get();
      if (!img) co_return;
      img->color = engine::Lerp(from, to, half > 0.0f ? std::clamp(elapsed / half, 0.0f, 1.0f) : 1.0f);
      co_await engine::NextFrame{};
    }
    from = target;
  }
  // Sets the exact resting colour, also when the duration is zero and neither leg ran.
  if (engine::UiImage* img = _dialGlowImage.Get()) img->color = _normalColor;
  // Cleared at the end so that the next Glow does not try to stop a finished routine.
  _glowRoutine = {};
}

// StartPuzzle resets the steps and the timer but leaves the dial alone, so turning it back and
// undoing the lock from a win or a timeout happen here.
void SafeCrackingPuzzleExample::ResetPuzzle() {
  StartPuzzle();
  if (VirtualDial* dial = _safeDial.Get()) {
    dial->ResetToInitial();
    dial->SetInteractable(true);
  }
}

void SafeCrackingPuzzleExample::SetCombination(std::vector<int> numbers) {
  _correctCombination = std::move(numbers);
  _playerCombination.assign(_correctCombination.size(), -1);
  // Progress made against the old numbers means nothing for the new ones, so changing the
  // combination restarts the puzzle.
  ResetPuzzle();
}

// ---- VolumeControlExample ----

bool TryGetMixerFloat(const engine::AudioMixer& mixer, std::string_view parameter, float& db) {
  constexpr std::string_view suffix = "Volume";
  // A parameter name is a mixer group's name plus "Volume", so "MusicVolume" addresses the group
  // "Music". A bare "Volume" names no group and is refused. On failure db keeps its value.
  if (parameter.size() <= suffix.size() || !parameter.ends_with(suffix)) return false;
  auto group = mixer.FindGroup(parameter.substr(0, parameter.size() - suffix.size()));
  if (!group) return false;
  db = group->VolumeDb();
  return true;
}

// Uses the same naming rule as TryGetMixerFloat and returns false without changing anything if the
// group is unknown.
bool SetMixerFloat(engine::AudioMixer& mixer, std::string_view parameter, float db) {
  constexpr std::string_view suffix = "Volume";
  if (parameter.size() <= suffix.size() || !parameter.ends_with(suffix)) return false;
  auto group = mixer.FindGroup(parameter.substr(0, parameter.size() - suffix.size()));
  if (!group) return false;
  group->SetVolumeDb(db);
  return true;
}

void VolumeControlExample::OnCreate() {
  VirtualDial* dial = GetComponent<VirtualDial>();
  if (!dial) {
    InputManagerSystemLog::Error("[VolumeControl] VirtualDial component not found!", this);
    SetEnabled(false);
    return;
  }
  _volumeDial = engine::HandleOf(*dial);
  float db = 0.0f;
  // An unknown parameter is only logged: the dial, the readout and the saved level go on working
  // without the mixer.
  if (_audioMixer && !TryGetMixerFloat(*_audioMixer, _mixerParameterName, db))
    InputManagerSystemLog::Error("[VolumeControl] Mixer parameter '" + _mixerParameterName + "' not found!", this);
  if (!_previewAudioSource && _previewSound) {
    engine::AudioSource& source = Owner().AddComponent<engine::AudioSource>();
    // The source exists for previews only, so it must not start by itself.
    source.SetPlayOnAwake(false);
    source.SetClip(_previewSound);
    _previewAudioSource = engine::HandleOf(source);
  }
}

void VolumeControlExample::OnStart() {
  VirtualDial* dial = _volumeDial.Get();
  if (!dial) return;
  dial->Events.OnValueChanged += engine::Action<float>(this, &VolumeControlExample::OnVolumeChanged);
  dial->Events.OnDragBegan += engine::Action<>(this, &VolumeControlExample::OnVolumeDragBegan);
  dial->Events.OnDragEnded += engine::Action<>(this, &VolumeControlExample::OnVolumeDragEnded);
  _bound = true;
  const float v = engine::StoredPreferences::GetFloat(_prefsKey, 0.7f);
  // The quiet write suppresses the value event, so the stored level has to be applied explicitly
  // on the next line. The first run, with nothing stored, starts at 0.7.
  SetDialQuietly(v);
  ApplyVolume(v);
}

void VolumeControlExample::OnDestroy() {
  VirtualDial* dial = _volumeDial.Get();
  if (!dial || !_bound) return;
  dial->Events.OnValueChanged -= engine::Action<float>(this, &VolumeControlExample::OnVolumeChanged);
  dial->Events.OnDragBegan -= engine::Action<>(this, &VolumeControlExample::OnVolumeDragBegan);
  dial->Events.OnDragEnded -= engine::Action<>(this, &VolumeControlExample::OnVolumeDragEnded);
}

// Our own writes to the dial apply the value themselves: the dial reports a full turn as 0,
// so letting its value event through would store and play silence for a level of 1.
void VolumeControlExample::SetDialQuietly(float v) {
  VirtualDial* dial = _volumeDial.Get();
  if (!dial) return;
  _settingDial = true;
  // A dial limited below a full turn keeps the top of its range for a level of 1.
  float angle = Clamp01(v) * VirtualDial::FULL_CIRCLE;
  // With limits of 0 and 270, a level of 1 asks for a full turn and is held at 270. Taking the
  // smaller and larger limit first lets them be given in either order, as std::clamp needs them
  // sorted.
  if (!dial->_freeRotation) angle = std::clamp(angle, std::min(dial->_minAngle, dial->_maxAngle), std::max(dial->_minAngle, dial->_maxAngle));
  dial->SetAngleValue(angle);
  _settingDial = false;
}

void VolumeControlExample::OnVolumeChanged(float v) {
  if (_settingDial) return;
  ApplyVolume(v);
}

// The common path for player moves and SetVolume. With _autoSave on, each change is stored at
// once, even in the middle of a drag; otherwise OnVolumeDragEnded stores the level once on
// release.
void VolumeControlExample::ApplyVolume(float v) {
  if (_audioMixer) SetMixerFloat(*_audioMixer, _mixerParameterName, ConvertLinearToDecibel(v));
  RefreshReadout(v);
  if (_autoSave) SaveVolume(v);
  TryPreview();
}

void VolumeControlExample::RefreshReadout(float v) {
  // Halves round to the even number, so a level of 0.125 shows as 12.
  if (engine::UiText* t = _percentageText.Get())
    t->text = engine::Format("{0}{1}", RoundHalfEvenToInt(v * 100.0f), _showPercentageSymbol ? "%" : "");
  if (engine::UiImage* bar = _fillBar.Get()) {
    bar->fillAmount = v;
    if (_hasFillGradient) bar->color = _fillGradient.Evaluate(v);
  }
}

void VolumeControlExample::TryPreview() {
  engine::AudioSource* source = _previewAudioSource.Get();
  if (!source || !_previewSound) return;
  const float now = engine::Time::Now();
  if (now - _lastPreviewTime < PREVIEW_SOUND_INTERVAL) return;
  // The interval restarts even if the source is still playing, so a continuous drag tries the
  // sound at most once per PREVIEW_SOUND_INTERVAL.
  _lastPreviewTime = now;
  if (!source->IsPlaying()) {
    source->SetClip(_previewSound);
    source->Play();
  }
}

void VolumeControlExample::OnVolumeDragEnded() {
  if (!_autoSave) SaveVolume(GetVolume());
}

float VolumeControlExample::GetVolume() const {
  const VirtualDial* dial = _volumeDial.Get();
  return dial ? dial->NormalizedValue() : 0.0f;
}

void VolumeControlExample::SetVolume(float v) {
  SetDialQuietly(v);
  // SetDialQuietly limits the value for itself, but ApplyVolume does not, so it is limited here
  // before it reaches the readout and the preferences.
  ApplyVolume(Clamp01(v));
}

void VolumeControlExample::SaveVolume(float v) {
  Samples::StorePreference(_prefsKey, v);
  engine::StoredPreferences::Save();
}

// There is no mute flag; a level above zero means not muted. The old level gets its own key
// because muting may save 0 under _prefsKey, and it must be stored before SetVolume moves the
// dial.
void VolumeControlExample::ToggleMute() {
  const std::string key = _prefsKey + "_BeforeMute";
  if (GetVolume() > 0.0f) {
    Samples::StorePreference(key, GetVolume());
    SetVolume(0.0f);
  } else {
    SetVolume(engine::StoredPreferences::GetFloat(key, 0.7f));
  }
}

float VolumeControlExample::ConvertLinearToDecibel(float v) {
  // The lower bound of 0.0001 keeps log10 away from zero, where it would be minus infinity, and
  // corresponds to -80 dB. A level of 0.5 gives about -6 dB and 1 gives 0, before the limits
  // MIN_DB and MAX_DB apply.
  return std::clamp(20.0f * std::log10(std::clamp(v, 0.0001f, 1.0f)), MIN_DB, MAX_DB);
}

// The inverse of the formula without its limits: -20 dB gives 0.1, and -80 dB gives 0.0001 rather
// than 0.
float VolumeControlExample::ConvertDecibelToLinear(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace CoreModules::InputManagerSystem::UI::Examples
