#pragma once
// An on-screen report for a chord detector: live touches, detections, an analysis of the
// last chord's layout and frame timing, rebuilt a few times a second.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/ChordDetectorInput.h"

namespace CoreModules::InputManagerSystem::Examples {

class DebugChordDisplay : public engine::Component {
 public:
  engine::Handle<ChordDetectorInput> _chordDetector;
  engine::Handle<engine::UiText> _debugText;
  engine::Handle<engine::UiImage> _debugPanel;
  bool _showFingerPositions = true;
  bool _showRegisteredPatterns = true;
  bool _showMatchingInfo = true;
  bool _showPerformanceStats = false;
  float _updateRate = 10.0f;
  bool _drawGizmos = true;  // editor drawing only: nothing here
  engine::Color _gizmoColor{0.0f, 1.0f, 1.0f, 1.0f};

  void ResetStats();
  void ToggleDebugPanel();
  void ExportToConsole() {}
  // The report as the text would show it now.
  std::string BuildReport();

  int TotalChordsDetected() const { return _totalChordsDetected; }
  int Rebuilds() const { return _rebuilds; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::string _builder;
  float _updateTimer = 0.0f;
  std::vector<engine::Vector2> _currentFingerPositions;
  int _totalChordsDetected = 0;
  float _lastDetectionTime = 0.0f;
  int _rebuilds = 0;
  engine::Subscription _detected, _withPositions;
};

}  // namespace CoreModules::InputManagerSystem::Examples
