/*
 * Takes a die from throw to reported face. A throw or forced roll starts a routine that waits for
 * the body to lie still, reads the highest face marker, stores the value and raises the completion
 * event. A pickup or reset cancels that wait, so the interrupted roll reports nothing. The manager
 * listens to its dice, files each value under a matching die and announces the list and its sum
 * once it has counted as many rolls as it has dice.
 */
#include "samples/input/physics/DiceSamples.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Vector3;

void ThrowableDice::OnCreate() {
  if (auto* t = Owner().GetComponent<PhysicsThrowable>()) _throwable = engine::HandleOf(*t);
  if (auto* b = Owner().GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) {
    _renderer = engine::HandleOf(*r);
    _originalMaterial = r->SharedMaterial();
  }
}

// Relies on OnCreate having filled _throwable. Without that component the die subscribes to
// nothing and ForceRoll is the way to start a roll.
void ThrowableDice::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnThrown, engine::Action<>(this, &ThrowableDice::HandleThrown), bind);
  Examples::Bind(t->OnPickedUp, engine::Action<>(this, &ThrowableDice::HandlePickedUp), bind);
}

void ThrowableDice::OnEnable() { Bind(true); }
void ThrowableDice::OnDisable() { Bind(false); }

void ThrowableDice::RestoreMaterial() {
  if (engine::Renderer* r = _renderer.Get(); r && _originalMaterial) r->SetSharedMaterial(_originalMaterial);
}

void ThrowableDice::StopSettleWait() {
  if (_settleRoutine) StopRoutine(_settleRoutine);
  _settleRoutine = {};
  _settleWaitRunning = false;
}

// One wait per roll: a new throw or forced roll replaces a wait that still runs, so every
// roll reports once.
void ThrowableDice::StartSettleWait() {
  StopSettleWait();
  _settleWaitRunning = true;
  _settleRoutine = StartRoutine(SettleWait());
}

void ThrowableDice::HandlePickedUp() {
  StopSettleWait();
  _isRolling = false;
  _currentResult = 0;
  RestoreMaterial();
}

void ThrowableDice::HandleThrown() {
  _currentResult = 0;
  _isRolling = true;
  engine::Random& random = engine::Random::Default();
  Vector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
  // A vector this close to zero has no usable direction, so it is replaced by Vector3() and not
  // normalised.
  axis = axis.magnitude() > 0.00001f ? axis.normalized() : Vector3();
  const float size = random.Range(_minSpin, 2.0f * _minSpin);
  if (_rigidbody) _rigidbody->AddTorque(axis * size, engine::ForceMode::Impulse);
  PlayClipAtPoint(_rollSound, Transform().position());
  Samples::PlayParticles(_rollEffect);
  OnRolling.Invoke();
  StartSettleWait();
}

void ThrowableDice::ForceRoll(Vector3 force, Vector3 torque) {
  if (_rigidbody) {
    _rigidbody->AddForce(force, engine::ForceMode::Impulse);
    _rigidbody->AddTorque(torque, engine::ForceMode::Impulse);
  }
  _isRolling = true;
  StartSettleWait();
}

engine::Routine ThrowableDice::SettleWait() {
  // Without this delay, the time before the impulse shows in the velocities could already count as
  // rest.
  co_await engine::WaitSeconds(0.3f);
  float timer = 0.0f;
  while (timer < _settleTime) {
    const engine::RigidBody* body = _rigidbody.Get();
    const bool still = body && body->Velocity().magnitude() < _settleVelocityThreshold &&
                       body->AngularVelocity().magnitude() < _settleVelocityThreshold;
    // Rest must be unbroken: with _settleTime at 1.5, a die that lies still for 1.4 s and then
    // tips over starts again from 0.
    timer = still ? timer + engine::Time::DeltaTime() : 0.0f;
    co_await engine::NextFrame();
  }
  // Cleared before the event below, so a listener that calls ForceRoll starts a new wait without
  // stopping the routine it is called from.
  _settleWaitRunning = false;
  _settleRoutine = {};
  const int value = ReadFace();
  // Stored before OnRollComplete, because DiceManager finds the reporting die by comparing
  // CurrentResult() with the event's value.
  _currentResult = value;
  _isRolling = false;
  Samples::StopParticles(_rollEffect);
  PlayClipAtPoint(_settleSound, Transform().position());
  if (_highlightMaterial && _renderer) StartRoutine(Flash());
  OnRollComplete.Invoke(value);
}

engine::Routine ThrowableDice::Flash() {
  if (engine::Renderer* r = _renderer.Get()) r->SetSharedMaterial(_highlightMaterial);
  co_await engine::WaitSeconds(0.5f);
  RestoreMaterial();
}

// Marker i stands for value i + 1: if the marker at index 4 is highest, the result is 5. Empty
// handles are skipped, equal heights go to the lower index, and 1 is returned when no handle in
// range is filled.
int ThrowableDice::ReadFace() const {
  if (_sides > 0 && static_cast<int>(_faceTransforms.size()) >= _sides) {
    int best = -1;
    float bestHeight = 0.0f;
    for (int i = 0; i < _sides; ++i) {
      const engine::Object* face = _faceTransforms[static_cast<std::size_t>(i)].Get();
      if (!face) continue;
      const float h = face->Transform().position().y;
      if (best < 0 || h > bestHeight) {
        best = i;
        bestHeight = h;
      }
    }
    return best < 0 ? 1 : best + 1;
  }
  return engine::Random::Default().Range(1, (_sides > 0 ? _sides : 1) + 1);
}

void ThrowableDice::ResetDice(Vector3 position) {
  StopSettleWait();
  Transform().SetPositionAndRotation(position, engine::Random::Default().UniformRotation());
  if (_rigidbody) {
    _rigidbody->SetVelocity(Vector3());
    _rigidbody->SetAngularVelocity(Vector3());
  }
  _isRolling = false;
  _currentResult = 0;
  RestoreMaterial();
  if (_throwable) _throwable->ResetInteraction();
}

// ---- DiceManager ---------------------------------------------------------------------

void DiceManager::OnCreate() { _results.assign(_dice.size(), 0); }

void DiceManager::Bind(bool bind) {
  for (const auto& die : _dice)
    if (ThrowableDice* d = die.Get())
      Examples::Bind(d->OnRollComplete, engine::Action<int>(this, &DiceManager::HandleRollComplete), bind);
}

void DiceManager::OnEnable() { Bind(true); }
void DiceManager::OnDisable() { Bind(false); }

// The event carries no sender, so the value goes to the first die that shows it and has no entry
// yet; 0 marks an open entry. With two dice, a 5 from the second gives {0, 5}, then a 3 from the
// first gives {3, 5} and a total of 8. If both show 4, the filled entry is skipped and the other
// one is taken.
void DiceManager::HandleRollComplete(int value) {
  for (std::size_t i = 0; i < _dice.size() && i < _results.size(); ++i) {
    const ThrowableDice* d = _dice[i].Get();
    if (d && d->CurrentResult() == value && _results[i] == 0) {
      _results[i] = value;
      ++_completedRolls;
      break;
    }
  }
  if (_completedRolls >= static_cast<int>(_dice.size())) {
    int total = 0;
    for (int r : _results) total += r;
    OnAllDiceRolled.Invoke(_results);
    OnTotalCalculated.Invoke(total);
  }
}

// Clears the tally alone; the dice keep their position and their CurrentResult().
void DiceManager::ResetAllDice() {
  _completedRolls = 0;
  for (int& r : _results) r = 0;
}

// Sums what the dice show now, not _results, so a die thrown and still rolling adds 0.
int DiceManager::GetTotal() const {
  int total = 0;
  for (const auto& die : _dice)
    if (const ThrowableDice* d = die.Get()) total += d->CurrentResult();
  return total;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
