/*
 * Declares five components that take shape results from a ShapeRecognizerInput: two displays, a
 * lock puzzle, a learning game and a spell caster. Each holds a handle to its recogniser and
 * accepts a ShapeMatchResult through a public HandleShapeDetected, so a result can also be passed
 * in directly. The public fields are settings and references for a scene builder to fill before
 * the object goes active, while the private fields carry progress between results. The components
 * share no state with each other, so several can sit on one object and one recogniser.
 */
#pragma once
// Samples on the template shape recogniser: a result display and a debug view, a lock opened
// by a sequence of shapes, a shape-drawing learning game and spells cast by shapes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/ShapeRecognizerInput.h"

namespace CoreModules::InputManager::Examples::Gestures {

using InputManagerSystem::ShapeMatchResult;
using InputManagerSystem::ShapeRecognizerInput;
using InputManagerSystem::ShapeType;

// A picture is a sprite name; empty means none.
using Picture = std::string;

class BasicShapeRecognizerExample : public engine::Component {
 public:
  // A handle is resolved with Get(), which can yield null, so look it up at each use and test the
  // pointer.
  engine::Handle<ShapeRecognizerInput> _shapeInput;
  engine::Handle<engine::UiText> _detectedShapeText, _confidenceText;
  engine::Handle<engine::UiImage> _shapeIcon;
  Picture _circleIcon, _squareIcon, _rectangleIcon, _triangleIcon;
  bool _showDebugInfo = true;

  void SetShapeDetection(ShapeType type, bool enabled);
  void ResetUI();
  Picture GetIconForShape(ShapeType type) const;
  void HandleShapeDetected(const ShapeMatchResult& result);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  // Empty handler with the same parameter as HandleShapeDetected, so it fits wherever that
  // signature is expected.
  void Ignore(const ShapeMatchResult&) {}
  void Bind(bool on);
  void UpdateDisplay(const std::string& name, float confidence, const Picture& icon);
};

namespace Utilities {

class ShapeDebugVisualizer : public engine::Component {
 public:
  engine::Handle<ShapeRecognizerInput> _shapeInput;
  engine::Handle<engine::UiText> _detectedShapeText, _confidenceText, _propertiesText, _drawTimeText, _enabledShapesText;
  bool _drawPath = true;
  bool _drawBoundingBox = true;
  bool _drawCenter = true;
  float _pathLineWidth = 0.05f;
  engine::Color _pathColor{0.0f, 0.0f, 1.0f, 1.0f};
  // Yellow: in 0 to 255 terms the channels are 255, 235 and 4.
  engine::Color _boundingBoxColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _centerColor{1.0f, 0.0f, 0.0f, 1.0f};
  bool _logToConsole = true;

  void ClearVisualization();
  // Stores the state it is given and does not flip the current one: two calls with true leave
  // logging on. TogglePathDrawing works the same way.
  void ToggleConsoleLogging(bool on) { _logToConsole = on; }
  void TogglePathDrawing(bool on) { _drawPath = on; }
  // Returns a copy, so the caller's result does not change when a later shape is drawn. Check
  // HasResult() first, because before any shape this is just a default-constructed result.
  ShapeMatchResult GetLastResult() const { return _lastResult; }
  bool HasResult() const { return _hasResult; }
  void HandleShapeDetected(const ShapeMatchResult& result);

  // What the editor's scene view would draw: the centre marker and the bounding box.
  struct DebugShape {
    // Selects how size is read: when true only size.x counts, as the radius; when false size holds
    // the full extents of the box.
    bool sphere = false;
    engine::Vector3 centre;
    engine::Vector3 size;  // the box's size; the sphere's radius in x
    engine::Color colour;
  };
  std::vector<DebugShape> DebugShapes() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  ShapeMatchResult _lastResult;
  bool _hasResult = false;
};

}  // namespace Utilities

namespace Puzzle {

class ShapeUnlockPuzzle : public engine::Component {
 public:
  engine::Handle<ShapeRecognizerInput> _shapeInput;
  // Order matters here, and a shape may be listed more than once since this is a plain list. The
  // scene builder keeps this default, and its smoke script draws circle, triangle, square to
  // match, so a change here must be made there too.
  std::vector<ShapeType> _unlockSequence{ShapeType::Circle, ShapeType::Triangle, ShapeType::Square};
  float _minConfidence = 0.75f;
  bool _allowRetry = true;
  // The configured limit. The running count is kept apart in _retriesRemaining, which is 0 until
  // it is first set, so a reading taken before the puzzle is set up says nothing about this limit.
  int _maxRetries = 3;
  engine::Handle<engine::UiText> _progressText, _hintText;
  engine::Handle<engine::Object> _sequenceContainer;
  engine::Handle<engine::Object> _sequenceSlotPrefab;
  engine::Color _correctColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _incorrectColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _pendingColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Shared ownership keeps a clip alive for as long as the component refers to it, even if the
  // builder that made it holds no copy.
  std::shared_ptr<engine::AudioClip> _correctShapeSound, _incorrectShapeSound, _unlockSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void ResetPuzzle();
  void SetSequence(const std::vector<ShapeType>& sequence);
  bool IsSolved() const { return _isPuzzleSolved; }
  bool IsFailed() const { return _isFailed; }
  int RetriesRemaining() const { return _retriesRemaining; }
  // Returns the member by reference, so the list changes under the caller when the slots do. Copy
  // it to compare before and after, and do not keep iterators across a reset or a new sequence.
  const std::vector<engine::Handle<engine::UiImage>>& Slots() const { return _sequenceSlots; }
  void HandleShapeDetected(const ShapeMatchResult& result);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Initialise();
  void RebuildSlots();
  void RestartSequence();
  void ShowProgress();
  std::vector<ShapeType> _drawnSequence;
  std::vector<engine::Handle<engine::UiImage>> _sequenceSlots;
  int _retriesRemaining = 0;
  // Solved and failed are separate flags; with both false the puzzle is still open, so !IsSolved()
  // alone does not mean that it was lost.
  bool _isPuzzleSolved = false;
  bool _isFailed = false;
};

}  // namespace Puzzle

namespace Educational {

class ShapeLearningGame : public engine::Component {
 public:
  engine::Handle<ShapeRecognizerInput> _shapeInput;
  engine::Handle<engine::UiText> _instructionText;
  engine::Handle<engine::UiImage> _targetShapeImage;
  engine::Handle<engine::UiText> _scoreText, _levelText;
  engine::Handle<engine::Object> _feedbackPanel;
  engine::Handle<engine::UiText> _feedbackText;
  Picture _circleIcon, _squareIcon, _rectangleIcon, _triangleIcon;
  float _minConfidence = 0.7f;
  int _shapesPerLevel = 5;
  float _timeLimit = 30.0f;
  std::shared_ptr<engine::AudioClip> _correctSound, _incorrectSound, _levelUpSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void ResetGame();
  void StartNewLevel();
  void GenerateNewChallenge();
  int CalculatePoints(float confidence) const;
  // Static, so the text depends on the confidence alone and never on score, level or target.
  static std::string GetEncouragementMessage(float confidence);
  static std::string GetShapeNameVN(ShapeType type);
  Picture GetIconForShape(ShapeType type) const;
  void HandleShapeDetected(const ShapeMatchResult& result);

  ShapeType CurrentTarget() const { return _currentTarget; }
  int Score() const { return _score; }
  int Level() const { return _currentLevel; }
  int CorrectInLevel() const { return _shapesCorrectInLevel; }
  float TimeRemaining() const { return _timeRemaining; }
  // Tests set the time left in a challenge.
  void SetTimeRemaining(float seconds) { _timeRemaining = seconds; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ScheduleChallenge(float delay);
  void ShowFeedback(const std::string& message, bool right);
  void ShowLevel();
  void LevelUp();
  ShapeType _currentTarget = ShapeType::Circle;
  int _score = 0;
  int _currentLevel = 1;
  int _shapesCorrectInLevel = 0;
  float _timeRemaining = 0.0f;
  bool _timedOut = false;
};

}  // namespace Educational

namespace Action {

class SpellCastingSystem : public engine::Component {
 public:
  struct Spell {
    std::string Name;
    ShapeType RequiredShape = ShapeType::Unknown;
    float MinConfidence = 0.75f;
    int ManaCost = 20;
    float Cooldown = 2.0f;
    engine::Handle<engine::Object> EffectPrefab;
    std::shared_ptr<engine::AudioClip> CastSound;
    // Far enough in the past that a cooldown measured from it is over at the start: at time 0 the
    // spell was last cast 999 seconds ago, against a default Cooldown of 2. A value of 0 would
    // make a new spell look as if it had just been cast.
    float LastCastTime = -999.0f;
  };

  engine::Handle<ShapeRecognizerInput> _shapeInput;
  // The list shares its Spell objects with whoever added them. LastCastTime lives inside the
  // Spell, so one object added to two systems would carry a single cooldown for both.
  std::vector<std::shared_ptr<Spell>> _spells;
  int _currentMana = 100;
  int _maxMana = 100;
  float _manaRegen = 5.0f;
  engine::Handle<engine::Transform> _spellSpawnPoint;
  float _spawnOffset = 2.0f;
  bool _showDebugInfo = true;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::AudioSource> _audioSource;

  void AddSpell(const std::shared_ptr<Spell>& spell);
  void RemoveSpell(const std::shared_ptr<Spell>& spell);
  void RestoreMana(int amount);
  int GetCurrentMana() const { return _currentMana; }
  int GetMaxMana() const { return _maxMana; }
  bool IsSpellReady(const std::string& spellName) const;
  // Although const, it hands out a shared pointer to a mutable Spell, so changes made through the
  // result reach the spell in the list.
  std::shared_ptr<Spell> FindSpellForShape(ShapeType type, float confidence) const;
  engine::Vector3 CalculateSpawnPosition(engine::Vector2 screen) const;
  void HandleShapeDetected(const ShapeMatchResult& result);
  // The effect objects spawned so far, in cast order.
  const std::vector<engine::Handle<engine::Object>>& SpawnedEffects() const { return _spawned; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void TryCastSpell(Spell& spell, engine::Vector2 screen);
  void CastSpell(Spell& spell, engine::Vector2 screen);
  // Needed because _currentMana is an int. At 5 mana per second a frame of 1/60 second yields
  // about 0.083, which would be cut to 0 every frame without a carry; kept here, the fractions add
  // up to a whole point after about 12 frames.
  float _regenCarry = 0.0f;  // mana regenerated but not yet a whole point
  std::vector<engine::Handle<engine::Object>> _spawned;
};

}  // namespace Action

}  // namespace CoreModules::InputManager::Examples::Gestures
