/*
 * Drives three input components through four demo modes. OnStart configures the components, leaves
 * them disabled and subscribes to their events; its closing SetMode call then enables what the
 * initial mode needs. From there SetMode is the one place that changes the current mode, whether a
 * button, the timer in OnUpdate or ResetDemo asks for it. Component events feed the counters and
 * value labels at once, while the statistics labels are polled at an interval. References are
 * handles resolved at each use and skipped when empty, so a partly wired demo still runs.
 */
#include "samples/input/manipulation/TransformManipulationDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/Format.h"

namespace CoreModules::InputManagerSystem::Demos {

namespace {
// Must match the number of DemoMode values: it limits the button wiring and wraps the automatic
// cycle.
constexpr int kModes = 4;
const char* Caption(TransformManipulationDemo::DemoMode mode) {
  switch (mode) {
    case TransformManipulationDemo::DemoMode::PaintingMode:
      return "PAINTING MODE\nDrag to paint trails\nMulti-touch supported";
    case TransformManipulationDemo::DemoMode::KnobRotation:
      return "KNOB ROTATION\nDrag to rotate knob\nAdjust volume";
    case TransformManipulationDemo::DemoMode::PathSlider:
      return "PATH SLIDER\nDrag along path\nConstrained movement";
    case TransformManipulationDemo::DemoMode::FreeTransform:
      return "FREE TRANSFORM\nAll gestures enabled\nCombined demo";
  }
  // Reached by a value outside the enumeration, such as a cast 7, because the switch has no
  // default branch.
  return "UNKNOWN MODE";
}
}  // namespace

void TransformManipulationDemo::SetObjectActive(const engine::Handle<engine::Object>& object, bool active) {
  if (engine::Object* o = object.Get()) o->SetActive(active);
}

void TransformManipulationDemo::SwitchComponent(engine::Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

void TransformManipulationDemo::OnStart() {
  // The list index stands for the mode, so with fewer than four buttons none is wired, and a fifth
  // would get no listener.
  if (_modeButtons.size() >= kModes) {
    for (int i = 0; i < kModes; ++i) {
      if (engine::UiButton* b = _modeButtons[static_cast<std::size_t>(i)].Get())
        _bindings->push_back(b->OnClick().Listen([this, i] { SetMode(static_cast<DemoMode>(i)); }));
    }
  }
  if (engine::UiButton* b = _clearButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { ClearCurrentMode(); }));
  if (engine::UiButton* b = _resetButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { ResetDemo(); }));

  if (Pointer::DragTrailInput* trail = _dragTrailInput.Get()) {
    trail->SetTrailWidth(_trailWidth);
    trail->SetEnabled(false);
    // The index moves on before the colour is applied, so the first trail after a start takes
    // entry 1, not entry 0.
    _bindings->push_back(trail->OnTrailStarted().Listen([this](int) {
      ++_currentTrailColorIndex;
      ++_totalTrailsCreated;
      if (!_trailColors.empty()) ApplyTrailColor();
    }));
  }
  if (Pointer::RotateAxisInput* knob = _rotateAxisInput.Get()) {
    knob->SetAxis(Pointer::RotateAxisInput::RotationAxis::Z);
    knob->SetRotationSpeed(0.5f);
    knob->SetEnabled(false);
    // The total adds up steps between reported angles; a new turn measures its first step from
    // zero.
    _bindings->push_back(knob->OnRotationStarted().Listen([this] { _lastRotationAngle = 0.0f; }));
    _bindings->push_back(knob->OnRotating().Listen([this](float a) {
      UpdateKnobValue(a);
      _totalRotationAmount += std::abs(a - _lastRotationAngle);
      _lastRotationAngle = a;
    }));
  }
  if (DragInput* drag = _pathDragInput.Get()) {
    // A path needs two points. With fewer, the drag component stays usable but gets no path and no
    // constraint.
    if (_sliderPathPoints.size() >= 2) {
      drag->SetDragTransformPath(_sliderPathPoints);
      drag->SetPathConstraintEnabled(true);
    }
    drag->SetEnabled(false);
    _bindings->push_back(drag->OnDragging().Listen([this](const std::shared_ptr<DragData>& data) {
      // The handles are resolved anew for each event, as either object may have gone since
      // OnStart.
      engine::Object* handle = _sliderHandle.Get();
      DragInput* d = _pathDragInput.Get();
      if (!handle || !d || !data) return;
      handle->Transform().SetPosition(data->WorldPosition);
      UpdateSliderValue(d->GetPathProgress());
    }));
  }
  // Comes last: the blocks above disable the components, so an earlier call would have its choice
  // undone.
  SetMode(_initialMode);
}

// The listeners capture this, so their subscriptions must not outlive the component.
void TransformManipulationDemo::OnDestroy() { _bindings->clear(); }

void TransformManipulationDemo::ApplyTrailColor() {
  Pointer::DragTrailInput* trail = _dragTrailInput.Get();
  if (!trail || _trailColors.empty()) return;
  // The index only grows between resets and wraps here: with five colours, index 7 picks entry 2.
  // The check above also keeps the modulo from dividing by zero.
  trail->SetTrailColor(_trailColors[static_cast<std::size_t>(_currentTrailColorIndex) % _trailColors.size()]);
}

// One path point is enough here; with no points, or with either object gone, the handle stays
// where it is.
void TransformManipulationDemo::PlaceHandleAtStart() {
  engine::Object* handle = _sliderHandle.Get();
  engine::Object* first = _sliderPathPoints.empty() ? nullptr : _sliderPathPoints.front().Get();
  if (handle && first) handle->Transform().SetPosition(first->Transform().position());
}

// Switches everything off first and then on again per mode, so no case needs to know which mode
// came before. Restarting the clock gives each mode its full time in the automatic cycle; the
// counters are left alone.
void TransformManipulationDemo::SetMode(DemoMode mode) {
  _currentMode = mode;
  _modeStartTime = engine::Time::Now();
  SwitchComponent(_dragTrailInput.Get(), false);
  SwitchComponent(_rotateAxisInput.Get(), false);
  SwitchComponent(_pathDragInput.Get(), false);
  SetObjectActive(_trailContainer, false);
  SetObjectActive(_knobTransform, false);
  SetObjectActive(_sliderHandle, false);
  SetObjectActive(_freeTransformObject, false);
  switch (mode) {
    case DemoMode::PaintingMode:
      if (_dragTrailInput) {
        SwitchComponent(_dragTrailInput.Get(), true);
        SetObjectActive(_trailContainer, true);
        ApplyTrailColor();
      }
      break;
    case DemoMode::KnobRotation:
      if (Pointer::RotateAxisInput* knob = _rotateAxisInput.Get()) {
        knob->SetEnabled(true);
        SetObjectActive(_knobTransform, true);
        // The label and indicator are refreshed explicitly along with the angle. In the default
        // range of -135 to 135, angle 0 reads as 50%.
        knob->SetAngle(0.0f);
        UpdateKnobValue(0.0f);
      }
      break;
    case DemoMode::PathSlider:
      if (_pathDragInput) {
        SwitchComponent(_pathDragInput.Get(), true);
        SetObjectActive(_sliderHandle, true);
        PlaceHandleAtStart();
        UpdateSliderValue(0.0f);
      }
      break;
    case DemoMode::FreeTransform:
      // All three components run, but the trail container, knob and slider handle stay hidden;
      // only the free transform object is shown.
      SwitchComponent(_dragTrailInput.Get(), true);
      SwitchComponent(_rotateAxisInput.Get(), true);
      SwitchComponent(_pathDragInput.Get(), true);
      SetObjectActive(_freeTransformObject, true);
      break;
  }
  if (engine::UiText* t = _currentModeText.Get()) t->text = Caption(mode);
  if (_modeButtons.size() >= kModes) {
    for (std::size_t i = 0; i < _modeButtons.size(); ++i) {
      if (engine::UiButton* b = _modeButtons[i].Get())
        b->colors.normalColor = static_cast<int>(i) == static_cast<int>(mode) ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f)
                                                                             : engine::Color::white();
    }
  }
}

void TransformManipulationDemo::OnUpdate() {
  const float now = engine::Time::Now();
  // The clock also advances while the panel is hidden, and a late frame causes one refresh, not
  // several to catch up.
  if (now - _lastStatsUpdateTime >= STATS_UPDATE_INTERVAL) {
    UpdateStatistics();
    _lastStatsUpdateTime = now;
  }
  // Mode 3 is followed by (3 + 1) % 4 = 0. SetMode restarts the clock, so one long frame advances
  // a single mode.
  if (_autoSwitchMode && now - _modeStartTime >= _autoSwitchDuration)
    SetMode(static_cast<DemoMode>((static_cast<int>(_currentMode) + 1) % kModes));
}

void TransformManipulationDemo::UpdateStatistics() {
  // Only a panel that exists and is switched off stops the refresh; without a panel the labels are
  // still written.
  if (engine::Object* panel = _statisticsPanel.Get(); panel && !panel->ActiveSelf()) return;
  if (engine::UiText* t = _activeTrailsText.Get()) {
    if (const Pointer::DragTrailInput* trail = _dragTrailInput.Get())
      t->text = engine::Format("Active Trails: {0}\nTotal Created: {1}", trail->ActiveTrailCount(), _totalTrailsCreated);
  }
  if (engine::UiText* t = _rotationAngleText.Get()) {
    if (const Pointer::RotateAxisInput* knob = _rotateAxisInput.Get())
      t->text = engine::Format("Angle: {0:F1}°\nTotal Rotation: {1:F1}°", knob->CurrentAngle(), _totalRotationAmount);
  }
  if (engine::UiText* t = _pathProgressText.Get()) {
    if (const DragInput* drag = _pathDragInput.Get())
      t->text = engine::Format("Path Progress: {0:F1}%", drag->GetPathProgress() * 100.0f);
  }
}

// Maps the angle to its share of the knob range: -90 in -135 to 135 gives 45 / 270, shown as 17%.
// An empty range gives 0 instead of a division by zero. The share is clamped but the indicator
// gets the raw angle, so at 170 it turns past the point where the label stops at 100%.
void TransformManipulationDemo::UpdateKnobValue(float angle) {
  const float span = _knobMaxAngle - _knobMinAngle;
  const float share = span == 0.0f ? 0.0f : std::clamp((angle - _knobMinAngle) / span, 0.0f, 1.0f);
  if (engine::UiText* t = _knobValueText.Get()) t->text = engine::Format("Volume: {0:F0}%", share * 100.0f);
  if (engine::Object* indicator = _knobIndicator.Get()) indicator->Transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void TransformManipulationDemo::UpdateSliderValue(float progress) {
  if (engine::UiText* t = _sliderValueText.Get()) t->text = engine::Format("Value: {0:F0}%", progress * 100.0f);
}

// The single modes also clear what belongs to them: painting its trail count, the knob its
// rotation total.
void TransformManipulationDemo::ClearCurrentMode() {
  switch (_currentMode) {
    case DemoMode::PaintingMode:
      if (Pointer::DragTrailInput* trail = _dragTrailInput.Get()) trail->ClearAllTrails();
      _totalTrailsCreated = 0;
      break;
    case DemoMode::KnobRotation:
      if (Pointer::RotateAxisInput* knob = _rotateAxisInput.Get()) knob->ResetAngle();
      _totalRotationAmount = 0.0f;
      break;
    case DemoMode::PathSlider:
      if (!_sliderPathPoints.empty() && _sliderHandle) {
        PlaceHandleAtStart();
        UpdateSliderValue(0.0f);
      }
      break;
    // The combined mode clears the trails and the angle but keeps both totals.
    case DemoMode::FreeTransform:
      if (Pointer::DragTrailInput* trail = _dragTrailInput.Get()) trail->ClearAllTrails();
      if (Pointer::RotateAxisInput* knob = _rotateAxisInput.Get()) knob->ResetAngle();
      break;
  }
}

// The colour index has to be zero before SetMode, whose painting case applies the colour at that
// index. SetMode also restarts the automatic cycle's clock.
void TransformManipulationDemo::ResetDemo() {
  _totalRotationAmount = 0.0f;
  _lastRotationAngle = 0.0f;
  _currentTrailColorIndex = 0;
  _totalTrailsCreated = 0;
  if (Pointer::DragTrailInput* trail = _dragTrailInput.Get()) trail->ClearAllTrails();
  if (Pointer::RotateAxisInput* knob = _rotateAxisInput.Get()) knob->ResetAngle();
  PlaceHandleAtStart();
  SetMode(_initialMode);
}

void TransformManipulationDemo::ToggleStatistics() {
  if (engine::Object* panel = _statisticsPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

// Switching on while already on restarts the current mode's time; switching off keeps the current
// mode.
void TransformManipulationDemo::SetAutoSwitchMode(bool enabled) {
  _autoSwitchMode = enabled;
  if (enabled) _modeStartTime = engine::Time::Now();
}

}  // namespace CoreModules::InputManagerSystem::Demos
