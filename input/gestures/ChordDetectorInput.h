#pragma once
// Recognises chords: two or more fingers held together in an arrangement that matches a named
// pattern of a library (four built in, more from scene data or registered at run time).
// Reads the engine's touches itself each frame (the mouse with Shift and Control simulates up
// to three fingers when no touch is down). Fingers pair with a pattern's points in whichever
// order fits best, so the order fingers were read in does not matter. In the bounding-box
// mode a row or column of fingers keeps its aspect (centred), as drawn strokes do.
// Main thread only; a frame allocates nothing but the positions handed to a report.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "input/core/InputManager.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class iChordDetectorInput {
 public:
  virtual ~iChordDetectorInput() = default;
  virtual bool IsHoldingChord() const = 0;
  virtual const std::string& CurrentChordName() const = 0;
  virtual int ActiveFingerCount() const = 0;
  virtual engine::Event<const std::string&>& OnChordDetected() = 0;
  virtual engine::Event<const std::string&, const std::vector<engine::Vector2>&>& OnChordDetectedWithPositions() = 0;
  virtual engine::Event<int>& OnChordStart() = 0;
  virtual engine::Event<>& OnChordEnd() = 0;
  virtual void RegisterChord(const std::string& name, const std::vector<engine::Vector2>* relativePositions, float tolerance,
                             const std::string& customData) = 0;
  virtual void UnregisterChord(const std::string& name) = 0;
  virtual void ClearAllChords() = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class ChordDetectorInput : public engine::Component, public iChordDetectorInput {
 public:
  class ChordPattern {
   public:
    std::string Name;
    int FingerCount = 2;
    std::vector<engine::Vector2> RelativePositions;
    float Tolerance = 0.1f;
    std::string CustomData;
  };

  static constexpr float DEFAULT_POSITION_TOLERANCE = 100.0f;
  static constexpr float DEFAULT_CHORD_HOLD_TIME = 0.2f;
  static constexpr int MAX_FINGERS = 10;
  static constexpr int MIN_FINGERS_FOR_CHORD = 2;
  static constexpr float MIN_POSITION_TOLERANCE = 10.0f;
  static constexpr float MAX_POSITION_TOLERANCE = 500.0f;
  static constexpr float DEFAULT_TOLERANCE = 0.1f;
  static constexpr float SIMULATION_OFFSET_X = 100.0f;
  static constexpr float DEBUG_SPHERE_RADIUS = 0.3f;
  static constexpr float DEBUG_SPHERE_SMALL_RADIUS = 0.1f;
  static constexpr float DEBUG_CAMERA_DEPTH = 10.0f;

  engine::Handle<InputManager> _inputManager;
  std::vector<ChordPattern> _chordPatterns;
  float _positionTolerance = DEFAULT_POSITION_TOLERANCE;  // kept; each pattern has its own tolerance
  float _chordHoldTime = DEFAULT_CHORD_HOLD_TIME;
  bool _continuousDetection = false;
  bool _normalizeToScreen = true;
  bool _normalizeToFirstFinger = false;
  bool _ignoreUI = true;
  bool _showDebugLogs = false;
  bool _showDebugVisuals = false;
  engine::Color _debugColor{1.0f, 0.0f, 1.0f, 1.0f};

  ChordDetectorInput();
  ChordDetectorInput(const ChordDetectorInput& other);

  bool IsHoldingChord() const override { return _isHoldingChord; }
  const std::string& CurrentChordName() const override { return _currentChordName; }
  int ActiveFingerCount() const override { return static_cast<int>(_activeFingers.Size()); }
  engine::Event<const std::string&>& OnChordDetected() override { return _onChordDetected; }
  engine::Event<const std::string&, const std::vector<engine::Vector2>&>& OnChordDetectedWithPositions() override {
    return _onChordDetectedWithPositions;
  }
  engine::Event<int>& OnChordStart() override { return _onChordStart; }
  engine::Event<>& OnChordEnd() override { return _onChordEnd; }
  // Ignored for a null list, an empty name or fewer than two points; the tolerance is
  // clamped to 0..1 and an entry of that name is replaced in place.
  void RegisterChord(const std::string& name, const std::vector<engine::Vector2>* relativePositions, float tolerance,
                     const std::string& customData) override;
  void RegisterChord(const std::string& name, const std::vector<engine::Vector2>& relativePositions, float tolerance,
                     const std::string& customData = {}) {
    RegisterChord(name, &relativePositions, tolerance, customData);
  }
  void UnregisterChord(const std::string& name) override { _chordLibrary.Erase(name); }
  void ClearAllChords() override { _chordLibrary.Clear(); }
  void SetEnabled(bool enabled) override;

  const ChordPattern* GetChord(const std::string& name) const { return _chordLibrary.Find(name); }
  const std::vector<std::string>& GetAllChordNames();
  void SetPositionTolerance(float tolerance) { _positionTolerance = std::clamp(tolerance, MIN_POSITION_TOLERANCE, MAX_POSITION_TOLERANCE); }
  void SetChordHoldTime(float seconds) { _chordHoldTime = std::max(0.0f, seconds); }
  void SetContinuousDetection(bool on) { _continuousDetection = on; }
  void SetNormalizationMode(bool toScreen, bool toFirstFinger) {
    _normalizeToScreen = toScreen;
    _normalizeToFirstFinger = toFirstFinger;
  }
  void OnValidate();

  // The positions matching ran on in the last detecting frame (the normalised space).
  const std::vector<engine::Vector2>& NormalizedPositions() const { return _normalizedBuffer; }
  // The best library entry for positions already normalised; empty when none is in tolerance.
  std::string FindBestMatch(const std::vector<engine::Vector2>& normalized) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void CollectFingers();
  void Detect();
  void Normalize();
  bool UiPasses() const;
  const ChordPattern* BestMatch(const std::vector<engine::Vector2>& normalized) const;

  SmallMap<int, engine::Vector2> _activeFingers;
  float _chordStartTime = 0.0f;
  bool _isHoldingChord = false;
  std::string _currentChordName;
  SmallMap<std::string, ChordPattern> _chordLibrary;
  std::vector<engine::Vector2> _positionsBuffer;
  std::vector<engine::Vector2> _normalizedBuffer;
  std::vector<std::string> _chordNamesCache;
  engine::Event<const std::string&> _onChordDetected;
  engine::Event<const std::string&, const std::vector<engine::Vector2>&> _onChordDetectedWithPositions;
  engine::Event<int> _onChordStart;
  engine::Event<> _onChordEnd;
};

}  // namespace CoreModules::InputManagerSystem
