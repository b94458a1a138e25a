#include "input/gestures/ChordDetectorInput.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/core/InputTime.h"
#include "input/core/InputUIExtensions.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/StrokeMath.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "ChordDetectorInput";
}

ChordDetectorInput::ChordDetectorInput() {
  _activeFingers.Reserve(MAX_FINGERS);
  _positionsBuffer.reserve(MAX_FINGERS);
  _normalizedBuffer.reserve(MAX_FINGERS);
}

ChordDetectorInput::ChordDetectorInput(const ChordDetectorInput& other)
    : engine::Component(other),
      _inputManager(other._inputManager),
      _chordPatterns(other._chordPatterns),
      _positionTolerance(other._positionTolerance),
      _chordHoldTime(other._chordHoldTime),
      _continuousDetection(other._continuousDetection),
      _normalizeToScreen(other._normalizeToScreen),
      _normalizeToFirstFinger(other._normalizeToFirstFinger),
      _ignoreUI(other._ignoreUI),
      _showDebugLogs(other._showDebugLogs),
      _showDebugVisuals(other._showDebugVisuals),
      _debugColor(other._debugColor) {
  _activeFingers.Reserve(MAX_FINGERS);
  _positionsBuffer.reserve(MAX_FINGERS);
  _normalizedBuffer.reserve(MAX_FINGERS);
}

void ChordDetectorInput::RegisterChord(const std::string& name, const std::vector<engine::Vector2>* relativePositions, float tolerance,
                                       const std::string& customData) {
  if (!relativePositions || name.empty() || relativePositions->size() < 2) return;
  ChordPattern p;
  p.Name = name;
  p.FingerCount = static_cast<int>(relativePositions->size());
  p.RelativePositions = *relativePositions;
  p.Tolerance = std::clamp(tolerance, 0.0f, 1.0f);
  p.CustomData = customData;
  _chordLibrary.Set(name, std::move(p));
}

const std::vector<std::string>& ChordDetectorInput::GetAllChordNames() {
  _chordNamesCache.clear();
  for (const auto& [name, pattern] : _chordLibrary) _chordNamesCache.push_back(name);
  return _chordNamesCache;
}

void ChordDetectorInput::SetEnabled(bool enabled) {
  engine::Component::SetEnabled(enabled);
  if (enabled) return;
  _activeFingers.Clear();
  _currentChordName.clear();
  _isHoldingChord = false;
}

void ChordDetectorInput::OnValidate() {
  _positionTolerance = std::max(MIN_POSITION_TOLERANCE, _positionTolerance);
  _chordHoldTime = std::max(0.0f, _chordHoldTime);
}

void ChordDetectorInput::OnStart() {
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  _chordLibrary.Clear();
  for (const ChordPattern& p : _chordPatterns) {
    if (!p.Name.empty()) _chordLibrary.Set(p.Name, p);
  }
  RegisterChord("TwoFingerHorizontal", {engine::Vector2(0.0f, 0.5f), engine::Vector2(1.0f, 0.5f)}, 0.15f, "");
  RegisterChord("TwoFingerVertical", {engine::Vector2(0.5f, 0.0f), engine::Vector2(0.5f, 1.0f)}, 0.15f, "");
  RegisterChord("ThreeFingerSpread", {engine::Vector2(0.0f, 0.5f), engine::Vector2(0.5f, 0.5f), engine::Vector2(1.0f, 0.5f)}, 0.15f, "");
  RegisterChord("Triangle", {engine::Vector2(0.5f, 0.0f), engine::Vector2(0.0f, 1.0f), engine::Vector2(1.0f, 1.0f)}, 0.2f, "");
}

bool ChordDetectorInput::UiPasses() const { return !_ignoreUI || !InputUIExtensions::IsPositionOnUI(engine::Vector2(), -1); }

void ChordDetectorInput::OnUpdate() {
  CollectFingers();
  Detect();
}

void ChordDetectorInput::CollectFingers() {
  _activeFingers.Clear();
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (!touches.empty()) {
    for (const engine::Touch& t : touches) {
      if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
      if (static_cast<int>(_activeFingers.Size()) >= MAX_FINGERS) break;
      if (UiPasses()) _activeFingers.Set(t.fingerId, t.position);
    }
  } else if (engine::Input::MouseHeld(0) && UiPasses()) {
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 mouse(m.x, m.y);
    _activeFingers.Set(0, mouse);
    if (engine::Input::KeyHeld(engine::Key::LeftShift)) _activeFingers.Set(1, engine::Vector2(mouse.x + SIMULATION_OFFSET_X, mouse.y));
    if (engine::Input::KeyHeld(engine::Key::LeftControl)) _activeFingers.Set(2, engine::Vector2(mouse.x - SIMULATION_OFFSET_X, mouse.y));
  }
  const int count = static_cast<int>(_activeFingers.Size());
  if (count >= MIN_FINGERS_FOR_CHORD && !_isHoldingChord) {
    _chordStartTime = detail::Now();
    _isHoldingChord = true;
    detail::RaiseGuarded(_onChordStart, kTag, "OnChordStart", count);
  } else if (count < MIN_FINGERS_FOR_CHORD && _isHoldingChord) {
    _currentChordName.clear();
    _isHoldingChord = false;
    detail::RaiseGuarded(_onChordEnd, kTag, "OnChordEnd");
  }
}

void ChordDetectorInput::Detect() {
  if (!_isHoldingChord || static_cast<int>(_activeFingers.Size()) < MIN_FINGERS_FOR_CHORD) return;
  if (detail::Now() - _chordStartTime < _chordHoldTime) return;
  if (!_continuousDetection && !_currentChordName.empty()) return;
  Normalize();
  const ChordPattern* match = BestMatch(_normalizedBuffer);
  if (!match || (!_continuousDetection && match->Name == _currentChordName)) return;
  _currentChordName = match->Name;
  const std::string& name = _currentChordName;
  const std::vector<engine::Vector2> positions = _positionsBuffer;
  detail::RaiseGuarded(_onChordDetected, kTag, "OnChordDetected", name);
  detail::RaiseGuarded(_onChordDetectedWithPositions, kTag, "OnChordDetectedWithPositions", name, positions);
}

void ChordDetectorInput::Normalize() {
  _positionsBuffer.clear();
  for (const auto& [id, p] : _activeFingers) _positionsBuffer.push_back(p);
  _normalizedBuffer.assign(_positionsBuffer.begin(), _positionsBuffer.end());
  if (_normalizeToFirstFinger) {
    strokes::NormalizeInto(_positionsBuffer, _normalizedBuffer);
  } else if (_normalizeToScreen) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    for (auto& p : _normalizedBuffer) p = engine::Vector2(p.x / w, p.y / h);
  }
}

std::string ChordDetectorInput::FindBestMatch(const std::vector<engine::Vector2>& normalized) const {
  const ChordPattern* match = BestMatch(normalized);
  return match ? match->Name : std::string();
}

const ChordDetectorInput::ChordPattern* ChordDetectorInput::BestMatch(const std::vector<engine::Vector2>& normalized) const {
  float best = std::numeric_limits<float>::max();
  const ChordPattern* result = nullptr;
  for (const auto& [name, pattern] : _chordLibrary) {
    if (pattern.FingerCount != static_cast<int>(normalized.size())) continue;
    const float score = strokes::BestPairingMean(normalized, pattern.RelativePositions);
    if (score <= pattern.Tolerance && score < best) {
      best = score;
      result = &pattern;
    }
  }
  return result;
}

}  // namespace CoreModules::InputManagerSystem
