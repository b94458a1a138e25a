#pragma once
// Three manipulation components in four modes, switched by buttons or by time: painting
// trails, turning a knob, moving a handle along a path, and all three at once, with a small
// statistics panel. The demo owns no manipulation logic: it switches the components,
// configures them once, listens to their events and shows values.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "input/gestures/DragInput.h"
#include "input/manipulation/pointer/DragTrailInput.h"
#include "input/manipulation/pointer/RotateAxisInput.h"

namespace CoreModules::InputManagerSystem::Demos {

class TransformManipulationDemo : public engine::Component {
 public:
  enum class DemoMode { PaintingMode = 0, KnobRotation = 1, PathSlider = 2, FreeTransform = 3 };
  static constexpr float STATS_UPDATE_INTERVAL = 0.1f;

  engine::Handle<Pointer::DragTrailInput> _dragTrailInput;
  engine::Handle<Pointer::RotateAxisInput> _rotateAxisInput;
  engine::Handle<DragInput> _pathDragInput;
  engine::Handle<engine::Object> _trailContainer, _knobTransform, _knobIndicator, _sliderHandle, _freeTransformObject;
  std::vector<engine::Handle<engine::Object>> _sliderPathPoints;
  engine::Handle<engine::UiText> _knobValueText, _sliderValueText, _currentModeText, _activeTrailsText,
      _rotationAngleText, _pathProgressText;
  std::vector<engine::Handle<engine::UiButton>> _modeButtons;  // one per mode, in mode order
  engine::Handle<engine::UiButton> _clearButton, _resetButton;
  engine::Handle<engine::Object> _statisticsPanel;

  DemoMode _initialMode = DemoMode::PaintingMode;
  bool _autoSwitchMode = false;
  float _autoSwitchDuration = 10.0f;
  std::vector<engine::Color> _trailColors{{1.0f, 0.0f, 0.0f, 1.0f},
                                          {0.0f, 0.0f, 1.0f, 1.0f},
                                          {0.0f, 1.0f, 0.0f, 1.0f},
                                          {1.0f, 0.92156863f, 0.015686275f, 1.0f},
                                          {1.0f, 0.0f, 1.0f, 1.0f}};
  float _trailWidth = 5.0f;
  float _knobMinAngle = -135.0f;
  float _knobMaxAngle = 135.0f;
  bool _knobSnapToAngles = true;  // not read
  float _knobSnapStep = 15.0f;    // not read

  void SetMode(DemoMode mode);
  void ClearCurrentMode();
  void ResetDemo();
  void ToggleStatistics();
  void SetAutoSwitchMode(bool enabled);
  static void SetObjectActive(const engine::Handle<engine::Object>& object, bool active);

  DemoMode CurrentMode() const { return _currentMode; }
  int TotalTrailsCreated() const { return _totalTrailsCreated; }
  float TotalRotationAmount() const { return _totalRotationAmount; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateStatistics();
  void UpdateKnobValue(float angle);
  void UpdateSliderValue(float progress);
  void PlaceHandleAtStart();
  void ApplyTrailColor();
  static void SwitchComponent(engine::Component* component, bool enabled);

  DemoMode _currentMode = DemoMode::PaintingMode;
  float _modeStartTime = 0.0f;
  int _currentTrailColorIndex = 0;
  int _totalTrailsCreated = 0;
  float _totalRotationAmount = 0.0f;
  float _lastRotationAngle = 0.0f;
  float _lastStatsUpdateTime = 0.0f;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Demos
