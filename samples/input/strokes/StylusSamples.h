/*
 * Declares three independent stylus listeners: a cursor, a readout panel and a palm filter. Their
 * public handles and settings are read at the time of use, so a change to a tuning value applies
 * from the next event or frame. The stylus handle is the exception, because it must be in place
 * before OnEnable subscribes. The private state is written by the stylus handlers and then read by
 * the queries and per-frame code.
 */
#pragma once
// What the stylus component reports: a cursor that follows the pen (sized by pressure, turned
// by tilt direction) and a readout panel of every field with a dot and a tilt arrow.

#include "engine/camera/Camera.h"
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/input/Input.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/gestures/StylusInput.h"

namespace CoreModules::InputManager::Examples::Gestures {

using InputManagerSystem::StylusData;
using InputManagerSystem::StylusInput;

class BasicStylusExample : public engine::Component {
 public:
  // Used as the z of the screen point, so the cursor stays on one plane in front of the camera.
  static constexpr float CURSOR_DEPTH_FROM_CAMERA = 10.0f;
  // In radians, about 0.57 degrees from upright.
  static constexpr float MIN_TILT_THRESHOLD = 0.01f;

  engine::Handle<StylusInput> _stylusInput;
  engine::Handle<engine::Object> _cursor;  // the object that follows the pen
  bool _scaleByPressure = true;
  bool _rotateByTilt = true;
  bool _showDebugInfo = true;

  bool IsStylusSupported() const;
  StylusData GetCurrentStylusData(int fingerID) const;
  engine::Vector3 GetWorldPosition(engine::Vector2 screen);

  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  void HandleStylusUp(const StylusData& data);
  // Bind subscribes these two, but HandleStylusUpdate already applies pressure and tilt, so they
  // have nothing to do.
  void HandlePressureChanged(const StylusData&) {}
  void HandleTiltChanged(const StylusData&) {}

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool on);
  // The cursor's scale as found in OnCreate; the reference for pressure scaling and the value
  // restored on release.
  engine::Vector3 _baseScale{1.0f, 1.0f, 1.0f};
  engine::Handle<engine::Camera> _mainCamera;
  engine::Vector3 _cachedWorldPos;
};

namespace Utilities {

// Event handlers keep the latest sample and OnUpdate turns it into text and graphics, so the panel
// may lag the pen by up to one refresh interval.
class StylusDebugVisualizer : public engine::Component {
 public:
  engine::Handle<StylusInput> _stylusInput;
  // Any of these may be left empty; Refresh fills in the ones that are set.
  engine::Handle<engine::UiText> _stylusTypeText, _pressureText, _tiltAltitudeText, _tiltAzimuthText, _twistText,
      _positionText, _buttonStateText, _eraserModeText;
  engine::Handle<engine::UiSlider> _pressureSlider;
  engine::Handle<engine::UiRect> _cursorIndicator, _tiltArrow;
  bool _logToConsole = false;
  // Refreshes per second, with values below 1 treated as 1.
  float _updateFrequency = 30.0f;

  void ToggleConsoleLogging(bool enabled) { _logToConsole = enabled; }
  void SetUpdateFrequency(float hz);
  // The newest sample received, which can be ahead of what the panel shows.
  StylusData GetCurrentData() const { return _currentStylusData; }
  bool IsStylusActive() const { return _isStylusActive; }

  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  void HandleStylusUp(const StylusData& data);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool on);
  void Refresh();
  StylusData _currentStylusData{};
  bool _isStylusActive = false;
  float _updateTimer = 0.0f;
  // Nearest canvas above this object; its scale factor turns screen pixels into the dot's canvas
  // units.
  engine::Handle<engine::UiCanvas> _canvas;
};

// While a stylus is down, decides which other touches are a resting palm or an accidental
// edge touch. The reject step is a hook that does nothing here.
class PalmRejectionManager : public engine::Component {
 public:
  engine::Handle<StylusInput> _stylusInput;
  // Distance in screen pixels from the pen's latest position.
  float _rejectionRadius = 200.0f;
  float _palmRadiusThreshold = 40.0f;
  // Seconds after the pen goes down during which every other touch is rejected.
  float _rejectionTimeWindow = 0.3f;
  bool _rejectScreenEdges = true;
  float _edgeMargin = 100.0f;
  bool _showDebug = false;
  bool _drawGizmos = true;

  // Both queries return false while no stylus is down, whatever the touch looks like.
  bool IsTouchRejected(const engine::Touch& touch) const;
  bool IsFingerRejected(int fingerID) const;
  // Negative values become 0, which turns the distance rule off because the comparison is strict.
  void SetRejectionRadius(float radius) { _rejectionRadius = std::max(radius, 0.0f); }
  // Here 0 does the opposite: any touch with a radius above 0 is then rejected as a palm.
  void SetPalmRadiusThreshold(float threshold) { _palmRadiusThreshold = std::max(threshold, 0.0f); }
  void SetScreenEdgeRejection(bool enabled) { _rejectScreenEdges = enabled; }
  bool IsStylusActive() const { return _isStylusActive; }
  // How many touches the last frame's sweep handed to the reject step.
  int LastRejectedCount() const { return _lastRejected; }

  bool ShouldRejectTouch(const engine::Touch& touch) const;
  static bool IsTouchNearScreenEdge(engine::Vector2 position, float margin);
  static bool IsStylus(const engine::Touch& touch);
  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  void HandleStylusUp(const StylusData& data);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void ProcessPalmRejection();
  // Only counts; the touch itself stays in the input list for other code to read.
  void RejectTouch(const engine::Touch&) { ++_lastRejected; }
  engine::Vector2 _currentStylusPosition;
  bool _isStylusActive = false;
  // Engine time of the last press, in seconds; it is not touched by updates or the release.
  float _stylusDownTime = 0.0f;
  int _lastRejected = 0;
};

}  // namespace Utilities

}  // namespace CoreModules::InputManager::Examples::Gestures
