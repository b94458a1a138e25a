/*
 * Turns recognised circles into a read-out, a skill cast or a vault step. The three components
 * share one pattern: they look up the recogniser beside them on creation, subscribe while enabled,
 * and take half the match's width as the radius and the direction from the recogniser itself. The
 * read-out fades a flash over time, the skill spends mana and runs a timed routine, and the vault
 * walks through a small state machine. Text, colour and sound go through the shared stroke
 * helpers.
 */
#include "samples/input/strokes/CircleSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

using Strokes::PlayOnce;
using Strokes::SetColor;
using Strokes::SetText;

namespace {

constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Subscribes or unsubscribes the sample's HandleCircleDetected. Removal passes a handler built
// anew from the same object and method, so both calls must name the same pair. With an empty
// gesture handle nothing happens, which means a recogniser assigned after enabling is not heard
// until the sample is enabled again.
template <class T>
void Bind(engine::Handle<CircleGestureInput>& gesture, T* self, bool bind) {
  CircleGestureInput* g = gesture.Get();
  if (!g) return;
  const engine::Action<const ShapeMatchResult&> handler(self, &T::HandleCircleDetected);
  if (bind)
    g->OnCircleDetected() += handler;
  else
    g->OnCircleDetected() -= handler;
}

// Fills a field from the same object only when it is still empty, so a reference wired beforehand
// wins. If the object has no such component the field stays empty, and users of it must check.
template <class T>
void FindOwn(engine::Component& self, engine::Handle<T>& field) {
  if (field.Get()) return;
  if (T* t = self.GetComponent<T>()) field = engine::HandleOf(*t);
}

}  // namespace

// --- BasicCircleExample ---

const char* BasicCircleExample::QualityLabel(float c) {
  // The tests run from high to low and the first hit wins: 0.85 misses 0.9 and passes 0.8, so it
  // reads "Excellent!". Reordering them would hide the upper grades.
  if (c >= 0.9f) return "Perfect! ⭐⭐⭐";
  if (c >= 0.8f) return "Excellent! ⭐⭐";
  if (c >= 0.7f) return "Good! ⭐";
  if (c >= 0.6f) return "OK";
  return "Poor";
}

// A missing recogniser is only logged; the sample still shows its idle text but gets no circles.
void BasicCircleExample::OnCreate() {
  FindOwn(*this, _circleGesture);
  if (!_circleGesture.Get()) Strokes::LogError("BasicCircleExample", "CircleGestureInput component not found!");
}

void BasicCircleExample::OnEnable() { Bind(_circleGesture, this, true); }
void BasicCircleExample::OnDisable() { Bind(_circleGesture, this, false); }
void BasicCircleExample::OnStart() { ShowIdle(); }

void BasicCircleExample::ShowIdle() {
  SetText(_infoText, "Vẽ circle trên màn hình để test!");
  SetText(_confidenceText, "Confidence: -");
  SetText(_directionText, "Direction: -");
  SetText(_countText, engine::Format("Circles Detected: {0}", _circleCount));
  // Zero alpha hides the flash image until a circle sets its colour.
  SetColor(_feedbackImage, {1.0f, 1.0f, 1.0f, 0.0f});
}

// The count must be cleared first, because ShowIdle prints it.
void BasicCircleExample::ResetCounter() {
  _circleCount = 0;
  ShowIdle();
}

void BasicCircleExample::HandleCircleDetected(const ShapeMatchResult& result) {
  ++_circleCount;
  // Only the width counts: a match 300 wide has radius 150, whatever its height.
  const float radius = result.Size.x / 2.0f;
  const bool clockwise = _circleGesture.Get() && _circleGesture.Get()->WasClockwise();
  SetText(_infoText, engine::Format("Center: ({0:F0}, {1:F0})\n", result.Center.x, result.Center.y) +
                         engine::Format("Radius: {0:F1}px\n", radius) +
                         engine::Format("Draw Time: {0:F2}s\n", result.DrawTime) +
                         engine::Format("Points: {0}", result.PointCount));
  SetText(_confidenceText, engine::Format("Confidence: {0:F3} ({1})", result.Confidence, QualityLabel(result.Confidence)));
  SetText(_directionText, std::string("Direction: ") + (clockwise ? "Clockwise ↻" : "Counter-Clockwise ↺"));
  SetText(_countText, engine::Format("Circles Detected: {0}", _circleCount));
  engine::Color flash = clockwise ? _clockwiseColor : _counterClockwiseColor;
  // The flash starts opaque even if the configured colour has a lower alpha, since OnUpdate
  // overwrites alpha as it fades.
  flash.a = 1.0f;
  SetColor(_feedbackImage, flash);
  // A circle drawn during a flash restarts the full duration.
  _feedbackTimer = _feedbackDuration;
}

// Fades linearly with the time left: with a duration of 1 s and 0.25 s to go, alpha is 0.25. The
// last frame usually takes the timer below zero; the clamp turns that into alpha 0, and later
// frames return at once.
void BasicCircleExample::OnUpdate() {
  if (_feedbackTimer <= 0.0f) return;
  _feedbackTimer -= engine::Time::DeltaTime();
  if (engine::UiImage* image = _feedbackImage.Get()) {
    // A zero duration would divide by zero: the flash then ends at once.
    const float alpha = _feedbackDuration > 0.0f ? _feedbackTimer / _feedbackDuration : 0.0f;
    image->color.a = std::clamp(alpha, 0.0f, 1.0f);
  }
}

// --- AOESkillExample ---

void AOESkillExample::OnCreate() {
  FindOwn(*this, _circleGesture);
  FindOwn(*this, _audioSource);
}

void AOESkillExample::OnEnable() { Bind(_circleGesture, this, true); }
void AOESkillExample::OnDisable() { Bind(_circleGesture, this, false); }

// Starts with full mana, replacing whatever _currentMana was set to before.
void AOESkillExample::OnStart() {
  _currentMana = _maxMana;
  UpdateDisplay();
}

// Regeneration is per second, scaled by the frame time and capped at the maximum. The display is
// refreshed even at full mana because the cooldown text and cover change with time alone.
void AOESkillExample::OnUpdate() {
  if (_currentMana < _maxMana)
    _currentMana = std::min(_maxMana, _currentMana + _manaRegenRate * engine::Time::DeltaTime());
  UpdateDisplay();
}

bool AOESkillExample::CanCastSkill() const { return engine::Time::Now() - _lastCastTime >= _skillCooldown; }

void AOESkillExample::UpdateDisplay() {
  // An empty mana pool of size zero shows an empty bar instead of dividing by zero.
  if (engine::UiImage* bar = _manaBar.Get()) bar->fillAmount = _maxMana > 0.0f ? _currentMana / _maxMana : 0.0f;
  SetText(_manaText, engine::Format("Mana: {0:F0}/{1:F0}", _currentMana, _maxMana));
  const float elapsed = engine::Time::Now() - _lastCastTime;
  // At exactly the cooldown's length the skill counts as ready, matching CanCastSkill and the
  // check in the handler.
  if (_skillCooldown > elapsed)
    SetText(_cooldownText, engine::Format("Cooldown: {0:F1}s", _skillCooldown - elapsed), kYellow);
  else
    SetText(_cooldownText, "Ready!", kGreen);
  if (engine::UiImage* cover = _cooldownOverlay.Get()) {
    const bool cooling = elapsed < _skillCooldown;
    cover->Owner().SetActive(cooling);
    // The cover shows the share still to wait: 0.5 s into a 2 s cooldown gives 1.5 / 2 = 0.75.
    if (cooling) cover->fillAmount = (_skillCooldown - elapsed) / _skillCooldown;
  }
}

// Shows a message for two seconds. The pending clear is cancelled first; otherwise a message shown
// 1.5 s after another would be wiped after 0.5 s by the earlier timer.
void AOESkillExample::ShowStatus(const std::string& text, engine::Color colour) {
  SetText(_statusText, text, colour);
  CancelInvoke("ClearStatus");
  Invoke("ClearStatus", 2.0f, [this] { SetText(_statusText, ""); });
}

// Checks the cooldown first, then the mana. A refused circle spends nothing and leaves the
// cooldown as it was.
void AOESkillExample::HandleCircleDetected(const ShapeMatchResult& result) {
  const float elapsed = engine::Time::Now() - _lastCastTime;
  if (_skillCooldown > elapsed) {
    ShowStatus(engine::Format("Cooldown: {0:F1}s", _skillCooldown - elapsed), kYellow);
    return;
  }
  const float radius = result.Size.x / 2.0f;
  // With 0.1 mana per unit of radius, a circle 400 wide has radius 200 and costs 20.
  const float cost = radius * _manaCostPerRadius;
  // Mana equal to the cost is enough, so a cast can bring it to zero but not below.
  if (_currentMana < cost) {
    ShowStatus("Not Enough Mana!", kRed);
    PlayOnce(_audioSource, _notEnoughManaSound);
    return;
  }
  const bool clockwise = _circleGesture.Get() && _circleGesture.Get()->WasClockwise();
  CastSkill(clockwise ? SkillType::Heal : SkillType::Damage, result.Center, radius, cost);
}

// Performs no checks of its own: the caller must already have tested cooldown and mana. Both are
// charged before anything is created.
void AOESkillExample::CastSkill(SkillType type, engine::Vector2 centre, float radius, float cost) {
  _currentMana -= cost;
  _lastCastTime = engine::Time::Now();
  // Shared between the active list and the routine, so the record lives until both have let go.
  auto cast = std::make_shared<SkillCast>();
  cast->Type = type;
  cast->Center = centre;
  cast->Radius = radius;
  cast->Duration = _skillDuration;
  const bool heal = type == SkillType::Heal;
  // Without a prefab the cast still counts and runs, just with no visual.
  if (engine::Object* prefab = (heal ? _healCirclePrefab : _damageCirclePrefab).Get()) {
    engine::Object& vfx =
        engine::Object::Instantiate(*prefab, engine::Vector3(centre.x, centre.y, 0.0f), engine::Quaternion::identity());
    // The visual is taken at scale 1 for radius 100, so radius 200 doubles it.
    const float s = radius / 100.0f;
    vfx.Transform().SetLocalScale({s, s, s});
    cast->VFX = vfx.GetHandle();
  }
  _activeSkills.push_back(cast);
  ShowStatus(heal ? "AOE Heal Casted!" : "AOE Damage Casted!", heal ? _healColor : _damageColor);
  PlayOnce(_audioSource, heal ? _healCastSound : _damageCastSound);
  // Started after the cast is in the list, so the routine's closing erase has an entry to remove.
  StartRoutine(SkillEffect(cast));
}

engine::Routine AOESkillExample::SkillEffect(std::shared_ptr<SkillCast> cast) {
  float elapsed = 0.0f;
  while (elapsed < cast->Duration) {
    co_await engine::WaitSeconds(0.5f);
    elapsed += 0.5f;
    ApplySkillEffect(*cast);
  }
  // The handle is empty when no prefab was set, so it is checked before the destroy.
  if (engine::Object* vfx = cast->VFX.Get()) engine::Object::Destroy(*vfx);
  std::erase(_activeSkills, cast);
}

// --- VaultUnlockExample ---

void VaultUnlockExample::OnCreate() {
  FindOwn(*this, _circleGesture);
  FindOwn(*this, _audioSource);
  // A vault needs at least one step; an empty sequence falls back to a single clockwise circle.
  if (_unlockSequence.empty()) {
    Strokes::LogError("VaultUnlockExample", "Unlock sequence is empty; using one clockwise circle.");
    _unlockSequence.push_back(CirclePatternType::Clockwise);
  }
}

void VaultUnlockExample::OnEnable() { Bind(_circleGesture, this, true); }
void VaultUnlockExample::OnDisable() { Bind(_circleGesture, this, false); }
void VaultUnlockExample::OnStart() { ResetVault(); }

std::string VaultUnlockExample::GetPatternHint(CirclePatternType type) {
  switch (type) {
    case CirclePatternType::Clockwise: return "Vẽ circle Clockwise ↻";
    case CirclePatternType::CounterClockwise: return "Vẽ circle Counter-Clockwise ↺";
    case CirclePatternType::Small: return "Vẽ circle NHỎ";
    case CirclePatternType::Medium: return "Vẽ circle VỪA";
    case CirclePatternType::Large: return "Vẽ circle LỚN";
  }
  // Reached only by a number outside the enum, for instance one cast from bad data.
  return "???";
}

// Both limits are inclusive. With the defaults, 80 is Small, 150 is Medium and 151 is Large.
VaultUnlockExample::CirclePatternType VaultUnlockExample::GetPatternType(float r) const {
  if (r <= _smallCircleMaxRadius) return CirclePatternType::Small;
  if (r <= _mediumCircleMaxRadius) return CirclePatternType::Medium;
  return CirclePatternType::Large;
}

// Direction steps ignore the size, and size steps accept either direction.
bool VaultUnlockExample::Matches(CirclePatternType step, float radius, bool clockwise) const {
  switch (step) {
    case CirclePatternType::Clockwise: return clockwise;
    case CirclePatternType::CounterClockwise: return !clockwise;
    default: return GetPatternType(radius) == step;
  }
}

void VaultUnlockExample::HandleCircleDetected(const ShapeMatchResult& result) {
  // With no recogniser the direction falls back to counter-clockwise.
  JudgeCircle(result.Size.x / 2.0f, _circleGesture.Get() && _circleGesture.Get()->WasClockwise());
}

// Advances or fails the attempt by one circle. With the default sequence, a clockwise circle, a
// counter-clockwise one and one of radius 200 move the index from 0 to 3, which equals the length
// and opens the vault.
void VaultUnlockExample::JudgeCircle(float radius, bool clockwise) {
  // Circles drawn after opening, or during the pause after a failure, must not touch the progress.
  if (_currentState == VaultState::Unlocked || _currentState == VaultState::Failed) return;
  // The first circle starts the attempt and its clock, and is then judged itself, so a wrong first
  // circle fails at once.
  if (_currentState == VaultState::Locked) {
    _currentState = VaultState::Unlocking;
    _remainingTime = _timeLimitSeconds;
    UpdateDisplay();
  }
  if (_currentStepIndex >= static_cast<int>(_unlockSequence.size())) return;
  if (!Matches(_unlockSequence[static_cast<std::size_t>(_currentStepIndex)], radius, clockwise)) {
    PlayOnce(_audioSource, _wrongStepSound);
    Fail();
    return;
  }
  ++_currentStepIndex;
  PlayOnce(_audioSource, _correctStepSound);
  UpdateDisplay();
  if (_currentStepIndex >= static_cast<int>(_unlockSequence.size())) Open();
}

// Shared by a wrong circle and a timeout. The failed state lasts two seconds, then the vault locks
// again with progress at zero.
void VaultUnlockExample::Fail() {
  _currentState = VaultState::Failed;
  UpdateDisplay();
  Invoke("ResetVault", 2.0f, [this] { ResetVault(); });
}

void VaultUnlockExample::Open() {
  _currentState = VaultState::Unlocked;
  PlayOnce(_audioSource, _unlockSound);
  UpdateDisplay();
  if (engine::Object* vfx = _unlockVFX.Get()) {
    engine::Object& o = engine::Object::Instantiate(*vfx, Transform().position(), engine::Quaternion::identity());
    engine::Object::Destroy(o, 3.0f);
  }
  // Switches the recogniser off once open; ResetVault must run to turn it on again.
  if (CircleGestureInput* g = _circleGesture.Get()) g->SetEnabled(false);
}

// Returns to the start from any state, including Unlocked.
void VaultUnlockExample::ResetVault() {
  _currentState = VaultState::Locked;
  _currentStepIndex = 0;
  _remainingTime = _timeLimitSeconds;
  if (CircleGestureInput* g = _circleGesture.Get()) g->SetEnabled(true);
  UpdateDisplay();
}

void VaultUnlockExample::OnUpdate() {
  if (!_useTimeLimit || _currentState != VaultState::Unlocking) return;
  _remainingTime -= engine::Time::DeltaTime();
  if (_remainingTime <= 0.0f) {
    Fail();
    // Returning here keeps the countdown text from overwriting the failure message.
    return;
  }
  // Rounding up shows 0.3 s as 1, so the count does not read 0 while there is still time.
  SetText(_statusText, engine::Format("UNLOCKING... ({0}s)", static_cast<int>(std::ceil(_remainingTime))));
}

void VaultUnlockExample::UpdateDisplay() {
  switch (_currentState) {
    case VaultState::Locked: SetText(_statusText, "VAULT LOCKED", _lockedColor); break;
    case VaultState::Unlocking: SetText(_statusText, "UNLOCKING...", _unlockingColor); break;
    case VaultState::Unlocked: SetText(_statusText, "UNLOCKED!", _unlockedColor); break;
    case VaultState::Failed: SetText(_statusText, "FAILED!", _lockedColor); break;
  }
  const int length = static_cast<int>(_unlockSequence.size());
  // A failure keeps the index until the reset, so failing on the second of three steps shows 1/3.
  SetText(_progressText, engine::Format("Progress: {0}/{1}", _currentStepIndex, length));
  if (_currentState == VaultState::Unlocked)
    SetText(_hintText, "Access Granted!");
  else if (_currentState == VaultState::Failed)
    SetText(_hintText, "Try Again...");
  else if (_currentStepIndex < length)
    SetText(_hintText, "Next: " + GetPatternHint(_unlockSequence[static_cast<std::size_t>(_currentStepIndex)]));
  switch (_currentState) {
    case VaultState::Locked: SetColor(_vaultImage, _lockedColor); break;
    case VaultState::Unlocking: SetColor(_vaultImage, _unlockingColor); break;
    case VaultState::Unlocked: SetColor(_vaultImage, _unlockedColor); break;
    // The image keeps its previous colour on failure; only the status text turns to the locked
    // colour.
    case VaultState::Failed: break;
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
