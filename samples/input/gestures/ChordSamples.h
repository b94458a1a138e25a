#pragma once
// Chord samples on the chord detector: a fighting game whose chords are special moves with
// combos and cooldowns, a piano whose chords play sounds and score with a combo bonus, and
// a minimal sample that shows the chord, its finger count and a status line.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/ChordDetectorInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// Takes `value` to the nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double value);

class FightingGameChordExample : public engine::Component {
 public:
  struct SpecialMove {
    std::string MoveName;
    int Damage = 0;
    float Cooldown = 0.0f;
    engine::Handle<engine::Object> Effect;  // a template carrying a particle system
    std::shared_ptr<engine::AudioClip> Sound;
    float ExecutionTime = 0.5f;
  };

  engine::Handle<ChordDetectorInput> _chordDetector;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::AudioSource> _audioSource;
  SpecialMove _hadouken, _shoryuken, _tatsumaki, _superCombo, _ultraCombo;
  engine::Handle<engine::Object> _effectSpawnPoint;
  engine::Handle<engine::UiText> _moveNameText, _comboCounterText, _damageText;
  engine::Handle<engine::UiImage> _cooldownBar;
  float _comboDamagMultiplier = 1.2f;
  float _comboResetTime = 2.0f;

  void ExecuteSpecialMove(const std::string& chordName);
  void ResetFight();
  static engine::Color GetComboColor(int count);
  float GetShortestCooldown() const;
  void PrintMoveList() {}

  int ComboCount() const { return _currentComboCount; }
  int TotalDamage() const { return _totalDamage; }
  bool IsExecutingMove() const { return _isExecutingMove; }
  float RemainingCooldown(const std::string& chordName) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine MoveSequence(std::string chordName);
  engine::Routine FlashCooldownBar();
  void ShowMoveName(const std::string& chordName, int damage);
  void ShakeCamera() {}  // a no-op step: the sample shakes no camera
  void UpdateUi();

  std::map<std::string, SpecialMove*> _moveDatabase;
  std::map<std::string, float> _moveCooldowns;
  int _currentComboCount = 0;
  float _lastMoveTime = 0.0f;
  int _totalDamage = 0;
  bool _isExecutingMove = false;
  engine::Subscription _detected;
};

class MusicAppChordExample : public engine::Component {
 public:
  engine::Handle<ChordDetectorInput> _chordDetector;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _cMajorChord, _dMinorChord, _g7Chord, _fMajorChord, _aMinorChord;
  engine::Handle<engine::Object> _noteParticlesPrefab;
  engine::Handle<engine::UiText> _chordNameText, _scoreText, _comboText;
  int _pointsPerChord = 100;
  float _comboTimeWindow = 2.0f;

  void ResetGame();
  void HandleChordDetected(const std::string& chordName);
  void HandleChordPositions(const std::string& chordName, const std::vector<engine::Vector2>& positions);
  void HandleChordEnd();

  int Score() const { return _currentScore; }
  int Combo() const { return _currentCombo; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void UpdateUi();

  int _currentScore = 0;
  int _currentCombo = 0;
  float _lastChordTime = 0.0f;
  std::map<std::string, std::shared_ptr<engine::AudioClip>*> _chordAudioMap;
  engine::Subscription _detected, _withPositions, _started, _ended;
};

class BasicChordExample : public engine::Component {
 public:
  engine::Handle<ChordDetectorInput> _chordDetector;
  engine::Handle<engine::UiText> _chordNameText, _fingerCountText, _statusText;
  engine::Handle<engine::UiImage> _backgroundPanel;
  engine::Color _detectedColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _idleColor{1.0f, 1.0f, 1.0f, 1.0f};

  // The layouts as pixel offsets between the fingers; registered centred on the screen in
  // the screen fractions the detector compares.
  static const std::vector<std::pair<std::string, std::vector<engine::Vector2>>>& PixelLayouts();

  void ResetCounter() { _totalChordsDetected = 0; }
  int GetTotalChordsDetected() const { return _totalChordsDetected; }
  void HandleChordDetected(const std::string& chordName);
  void HandleChordStart(int fingerCount);
  void HandleChordEnd();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Show(const std::string& chord, int fingers, const std::string& status);

  int _totalChordsDetected = 0;
  engine::Subscription _detected, _started, _ended;
};

}  // namespace CoreModules::InputManagerSystem::Examples
