/*
 * Turns a chord detector's events into counters and a stored finger layout, and prints them with
 * live input and timing figures as one block of text. OnCreate settles which detector to use,
 * OnEnable subscribes to its two events and OnDisable drops both. The listeners only store what
 * they receive. OnUpdate decides when BuildReport turns that state into text, so event handling
 * and drawing meet only in the member fields.
 */
#include "samples/input/gestures/DebugChordDisplay.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/gestures/ChordPatterns.h"

namespace CoreModules::InputManagerSystem::Examples {

void DebugChordDisplay::OnCreate() {
  // A detector assigned beforehand wins; the search runs only for an empty handle.
  if (_chordDetector) return;
  if (ChordDetectorInput* found = engine::Runtime::Current().FindFirst<ChordDetectorInput>()) {
    _chordDetector = engine::HandleOf(*found);
  } else {
    InputManagerSystemLog::Error("[DebugChordDisplay] Không tìm thấy ChordDetectorInput trong scene!");
  }
}

void DebugChordDisplay::OnEnable() {
  ChordDetectorInput* detector = _chordDetector.Get();
  // Without a detector at this moment nothing is subscribed, and the next attempt comes with the
  // next enable.
  if (!detector) return;
  _detected = detector->OnChordDetected().Listen([this](const std::string&) {
    ++_totalChordsDetected;
    _lastDetectionTime = engine::Time::Now();
  });
  _withPositions = detector->OnChordDetectedWithPositions().Listen(
      [this](const std::string&, const std::vector<engine::Vector2>& positions) { _currentFingerPositions = positions; });
}

void DebugChordDisplay::OnDisable() {
  _detected.Reset();
  _withPositions.Reset();
}

void DebugChordDisplay::OnUpdate() {
  _updateTimer += engine::Time::DeltaTime();
  // The rate is tested before the division, so zero or a negative value simply stops the refresh.
  // At rate 10 the period is 0.1 s: with frames of 0.04 s the third one reaches 0.12 and rebuilds.
  if (_updateRate <= 0.0f || _updateTimer < 1.0f / _updateRate) return;
  // Reset to zero rather than reduced by the period, so the 0.02 s left over in that example is
  // dropped. It also comes before the handle check, so a missing text is tried again one period
  // later.
  _updateTimer = 0.0f;
  engine::UiText* text = _debugText.Get();
  if (!text || !_chordDetector) return;
  text->text = BuildReport();
  ++_rebuilds;
}

std::string DebugChordDisplay::BuildReport() {
  // The buffer is a member reused between calls; the caller receives a copy.
  _builder.clear();
  auto line = [this](const std::string& s) {
    _builder += s;
    _builder += '\n';
  };
  line("=== CHORD DETECTOR DEBUG ===\n");
  line("\xF0\x9F\x93\x8A BASIC INFO:");
  line(engine::Format("Active Fingers: {0}", engine::Input::TouchCount()));
  line(engine::Format("Total Detected: {0}", _totalChordsDetected));
  line(engine::Format("Last Detection: {0:F2}s ago", engine::Time::Now() - _lastDetectionTime));
  line("");
  if (_showFingerPositions) {
    line("\xF0\x9F\x91\x86 FINGER POSITIONS:");
    const auto& touches = engine::Input::Touches();
    if (touches.empty()) line("  (No active touches)");
    for (std::size_t i = 0; i < touches.size(); ++i)
      line(engine::Format("  Finger {0}: ({1:F0}, {2:F0})", static_cast<int>(i), touches[i].position.x, touches[i].position.y));
    line("");
  }
  if (_showRegisteredPatterns) {
    line("\xF0\x9F\x8E\xB9 REGISTERED PATTERNS:");
    line("  (Pattern count info - needs API access)");
    line("");
  }
  if (_showMatchingInfo) {
    line("\xF0\x9F\x94\x8D MATCHING INFO:");
    // These positions stay from the last detected chord until another arrives or ResetStats clears
    // them, so they can differ from the live touches listed above.
    if (_currentFingerPositions.empty()) {
      line("  (No current pattern)");
    } else {
      const ChordValidator::PatternAnalysis a = ChordValidator::AnalyzePattern(_currentFingerPositions);
      if (a.IsValid) {
        line("  Valid Pattern: YES");
        line(engine::Format("  Fingers: {0}", a.FingerCount));
        line(engine::Format("  Avg Distance: {0:F1}px", a.AverageDistance));
        line(engine::Format("  Difficulty: {0}/10", a.DifficultyRating));
        line(engine::Format("  Recommended Tolerance: {0:F1}px", a.RecommendedTolerance));
      } else {
        line("  Valid Pattern: NO");
        line("  Error: " + a.ErrorMessage);
      }
    }
    line("");
  }
  if (_showPerformanceStats) {
    // A frame of 0.02 s prints as 50.0 FPS and 20.00ms.
    const float dt = engine::Time::DeltaTime();
    line("\xE2\x9A\xA1 PERFORMANCE:");
    // A paused or first frame has no duration: show 0 rather than infinity.
    line(engine::Format("  FPS: {0:F1}", dt > 0.0f ? 1.0f / dt : 0.0f));
    line(engine::Format("  Frame Time: {0:F2}ms", dt * 1000.0f));
    line(engine::Format("  Time Scale: {0:F2}", engine::Time::TimeScale()));
    line("");
  }
  return _builder;
}

// Leaves the rebuild count, the refresh timer and the subscriptions alone.
void DebugChordDisplay::ResetStats() {
  _currentFingerPositions.clear();
  _totalChordsDetected = 0;
  _lastDetectionTime = 0.0f;
}

void DebugChordDisplay::ToggleDebugPanel() {
  if (engine::UiImage* panel = _debugPanel.Get()) panel->Owner().SetActive(!panel->Owner().ActiveSelf());
}

}  // namespace CoreModules::InputManagerSystem::Examples
