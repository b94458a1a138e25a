/*
 * Declares a die that is its own small state machine (idle, rolling, settled) and a manager that
 * sees its dice only through their completion event and current result. Both subscribe while
 * enabled and unsubscribe when disabled.
 */
#pragma once
// Thrown dice that spin, settle and read the face pointing up, and a manager that gathers
// the dice's results and their total.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/physics/PhysicsThrowable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

class ThrowableDice : public engine::Component {
 public:
  int _sides = 6;
  // Order matters: index 0 is face 1. At least _sides entries are needed, or the value is drawn at
  // random.
  std::vector<engine::Handle<engine::Object>> _faceTransforms;
  // Seconds of unbroken stillness before the face is read.
  float _settleTime = 1.5f;
  // Upper limit for both linear and angular speed; both must be below it.
  float _settleVelocityThreshold = 0.1f;
  // Lower bound of the random spin impulse, the upper one being twice as much: 5 gives 5 to 10.
  float _minSpin = 5.0f;
  engine::Handle<engine::ParticleSystem> _rollEffect;
  // Shown for half a second after a roll; when null, there is no flash.
  std::shared_ptr<engine::Material> _highlightMaterial;
  std::shared_ptr<engine::AudioClip> _rollSound, _settleSound;

  engine::Event<int> OnRollComplete;
  engine::Event<> OnRolling;

  bool IsRolling() const { return _isRolling; }
  int CurrentResult() const { return _currentResult; }
  int Sides() const { return _sides; }
  // Assumes a fair die: 6 sides give about 0.167, and zero or fewer sides give 0.
  float GetFaceProbability() const { return _sides > 0 ? 1.0f / static_cast<float>(_sides) : 0.0f; }
  bool IsSettling() const { return _settleWaitRunning; }

  void ForceRoll(engine::Vector3 force, engine::Vector3 torque);
  void ResetDice(engine::Vector3 position);
  // The value of the face that points up (random without enough face markers).
  int ReadFace() const;

  void HandlePickedUp();
  void HandleThrown();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool bind);
  void StartSettleWait();
  void StopSettleWait();
  engine::Routine SettleWait();
  engine::Routine Flash();
  void RestoreMaterial();

  engine::Handle<PhysicsThrowable> _throwable;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::Renderer> _renderer;
  // The shared material found at creation, put back after a flash, a pickup or a reset.
  std::shared_ptr<engine::Material> _originalMaterial;
  bool _isRolling = false;
  // 0 means no result, which works because face values start at 1.
  int _currentResult = 0;
  engine::RoutineHandle _settleRoutine;
  bool _settleWaitRunning = false;
};

class DiceManager : public engine::Component {
 public:
  std::vector<engine::Handle<ThrowableDice>> _dice;

  engine::Event<const std::vector<int>&> OnAllDiceRolled;
  engine::Event<int> OnTotalCalculated;

  void ResetAllDice();
  int GetTotal() const;
  const std::vector<int>& Results() const { return _results; }
  int CompletedRolls() const { return _completedRolls; }

  void HandleRollComplete(int value);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool bind);

  // Parallel to _dice and sized once in OnCreate; a die added later gets no entry.
  std::vector<int> _results;
  int _completedRolls = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
