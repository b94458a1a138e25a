/*
 * Defines three components that each take a circle match through a public HandleCircleDetected and
 * keep their progress in private fields. Public fields hold the wiring and the tuning values, to
 * be set before the component is created and enabled; the recogniser and audio handles may be left
 * empty when those components sit on the same object. The lifecycle overrides are protected
 * because the engine drives them, while the read-only accessors expose the running state.
 */
#pragma once
// Samples on the drawn-circle recogniser: a result display, an area skill cast by a circle
// and a vault opened by a sequence of circles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/CircleGestureInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// Counts matches and shows the latest one; the next match replaces the text and restarts the
// flash.
class BasicCircleExample : public engine::Component {
 public:
  engine::Handle<CircleGestureInput> _circleGesture;
  engine::Handle<engine::UiText> _infoText, _confidenceText, _directionText, _countText;
  engine::Handle<engine::UiImage> _feedbackImage;
  engine::Color _clockwiseColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _counterClockwiseColor{0.0f, 0.0f, 1.0f, 1.0f};
  // Seconds the flash takes to fade out; zero ends it on the next update.
  float _feedbackDuration = 1.0f;

  int CircleCount() const { return _circleCount; }
  void ResetCounter();
  void HandleCircleDetected(const ShapeMatchResult& result);
  static const char* QualityLabel(float confidence);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowIdle();
  int _circleCount = 0;
  // Seconds of flash left; at zero or below the update does nothing.
  float _feedbackTimer = 0.0f;
};

// Mana limits how large a circle can be paid for, and the cooldown limits how often one is
// accepted.
class AOESkillExample : public engine::Component {
 public:
  enum class SkillType : std::int32_t { Heal = 0, Damage = 1 };
  // One running cast, held by the active list and by its routine. The type, centre and radius are
  // fixed at the moment of casting.
  struct SkillCast {
    SkillType Type = SkillType::Heal;
    engine::Vector2 Center;
    float Radius = 0.0f;
    float Duration = 0.0f;
    // Stays empty when the matching prefab is not set.
    engine::Handle<engine::Object> VFX;
  };

  engine::Handle<CircleGestureInput> _circleGesture;
  float _maxMana = 100.0f;
  // Mana per second: at 5, an empty pool of 100 refills in 20 s.
  float _manaRegenRate = 5.0f;
  float _currentMana = 100.0f;
  // Price per unit of radius: a radius of 150 costs 15, and a full pool of 100 pays for a radius
  // of up to 1000.
  float _manaCostPerRadius = 0.1f;
  // Seconds counted from the moment of casting, not from the end of the effect. As the effect
  // lasts 3 s by default, a second cast at 2 s overlaps the first, and the active list then holds
  // two.
  float _skillCooldown = 2.0f;
  float _skillDuration = 3.0f;
  float _healPerSecond = 10.0f;
  float _damagePerSecond = 15.0f;
  engine::Handle<engine::Object> _healCirclePrefab, _damageCirclePrefab;
  engine::Color _healColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _damageColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<engine::UiText> _statusText, _manaText, _cooldownText;
  engine::Handle<engine::UiImage> _manaBar, _cooldownOverlay;
  std::shared_ptr<engine::AudioClip> _healCastSound, _damageCastSound, _notEnoughManaSound;
  engine::Handle<engine::AudioSource> _audioSource;

  int ActiveSkillCount() const { return static_cast<int>(_activeSkills.size()); }
  // A view of the live list, which changes as casts start and end; do not keep iterators into it
  // across frames.
  const std::vector<std::shared_ptr<SkillCast>>& ActiveSkills() const { return _activeSkills; }
  bool CanCastSkill() const;
  float CurrentMana() const { return _currentMana; }
  void HandleCircleDetected(const ShapeMatchResult& result);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void CastSkill(SkillType type, engine::Vector2 centre, float radius, float cost);
  engine::Routine SkillEffect(std::shared_ptr<SkillCast> cast);
  void ApplySkillEffect(const SkillCast&) {}  // the per-tick effect on targets: left to a game
  void UpdateDisplay();
  void ShowStatus(const std::string& text, engine::Color colour);

  // Far enough in the past that the first circle is not held back: at time 0 the elapsed time is
  // 999, well over the 2 s cooldown.
  float _lastCastTime = -999.0f;
  std::vector<std::shared_ptr<SkillCast>> _activeSkills;
};

// A lock that opens when circles match the sequence in order; one wrong circle ends the attempt.
class VaultUnlockExample : public engine::Component {
 public:
  // The first two values test the direction, the other three the size class.
  enum class CirclePatternType : std::int32_t { Clockwise = 0, CounterClockwise = 1, Small = 2, Medium = 3, Large = 4 };
  // Locked goes to Unlocking on the first circle, then to Unlocked or Failed; ResetVault leads
  // back to Locked.
  enum class VaultState : std::int32_t { Locked = 0, Unlocking = 1, Unlocked = 2, Failed = 3 };

  engine::Handle<CircleGestureInput> _circleGesture;
  // If left empty, it is replaced on creation by a single clockwise step.
  std::vector<CirclePatternType> _unlockSequence{CirclePatternType::Clockwise, CirclePatternType::CounterClockwise,
                                                 CirclePatternType::Large};
  float _smallCircleMaxRadius = 80.0f;
  // Must be larger than the small limit, or no radius can be Medium.
  float _mediumCircleMaxRadius = 150.0f;
  engine::Handle<engine::UiText> _statusText, _progressText, _hintText;
  engine::Handle<engine::UiImage> _vaultImage;
  engine::Handle<engine::Object> _unlockVFX;
  engine::Color _lockedColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _unlockingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _unlockedColor{0.0f, 1.0f, 0.0f, 1.0f};
  std::shared_ptr<engine::AudioClip> _correctStepSound, _wrongStepSound, _unlockSound;
  engine::Handle<engine::AudioSource> _audioSource;
  // While off, the remaining time stays at the full limit and an attempt can last indefinitely.
  bool _useTimeLimit = false;
  float _timeLimitSeconds = 30.0f;

  VaultState State() const { return _currentState; }
  int StepIndex() const { return _currentStepIndex; }
  float RemainingTime() const { return _remainingTime; }
  void ResetVault();
  static std::string GetPatternHint(CirclePatternType type);
  CirclePatternType GetPatternType(float radius) const;
  void HandleCircleDetected(const ShapeMatchResult& result);
  // The judging of one circle, as the handler does it with the recogniser's direction.
  void JudgeCircle(float radius, bool clockwise);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Matches(CirclePatternType step, float radius, bool clockwise) const;
  void Fail();
  void Open();
  void UpdateDisplay();

  VaultState _currentState = VaultState::Locked;
  // Counts the steps done and so also indexes the next one; it equals the sequence length once the
  // vault is open.
  int _currentStepIndex = 0;
  float _remainingTime = 0.0f;
};

}  // namespace CoreModules::InputManagerSystem::Examples
