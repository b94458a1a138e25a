/*
 * Turns pressure readings into four demonstrations: a readout, a statistics graph, a charged
 * attack and a brush. Their OnStart methods resolve a PressureInput and subscribe to its events,
 * keeping the subscriptions in members that OnDestroy resets. Pressure then arrives through those
 * callbacks, while the attack and the brush also poll presses and releases in OnUpdate. UI
 * references are optional and are tested before use, so a scene may wire up just some of them.
 */
#include "samples/input/sensors/PressureSamples.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManager::Examples::Pressure {
namespace {

const engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

using InputManagerSystem::Examples::SensorCommon::SetText;

// Takes the handle by reference, because later methods read the same member with Get() and do not
// search again.
PressureInput* Resolve(engine::Handle<PressureInput>& input) {
  return InputManagerSystem::Examples::SensorCommon::FindFirstIfUnset(input);
}

// True in the frame the primary button or the first touch went down.
bool PressBegan() {
  if (engine::Input::MouseDown(0)) return true;
  // The count is tested first, so touch 0 is requested only when there is one.
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

namespace Core {

void BasicPressureDemo::OnStart() {
  PressureInput* input = Resolve(_pressureInput);
  // Without an input nothing is subscribed and the texts keep what the scene gave them.
  if (!input) return;
  if (input->IsPressureSupported()) {
    SetText(_supportText, "✓ Pressure Supported", engine::Color(0, 1, 0, 1));
  } else {
    SetText(_supportText, "✗ Pressure Not Supported (Fallback Mode)", kYellow);
  }
  // The callback captures this, so the subscription must not outlive the component; OnDestroy ends
  // it.
  _changed = input->OnPressureChanged().Listen([this](const PressureData& d) { OnPressureUpdate(d); });
  _exceeded = input->OnPressureExceeded().Listen([this](const PressureData& d) { OnHardPress(d); });
  // Shows the threshold before any pressure has arrived.
  UpdateUI(0.0f);
}

void BasicPressureDemo::OnDestroy() {
  _changed.Reset();
  _exceeded.Reset();
}

void BasicPressureDemo::SetThreshold(float value) {
  if (PressureInput* input = _pressureInput.Get()) input->SetPressureThreshold(value);
}

void BasicPressureDemo::SetChangeDelta(float value) {
  if (PressureInput* input = _pressureInput.Get()) input->SetPressureChangeDelta(value);
}

void BasicPressureDemo::UpdateUI(float pressure) {
  const PressureInput* input = _pressureInput.Get();
  // Without an input the threshold is displayed as 0.
  const float threshold = input ? input->GetPressureThreshold() : 0.0f;
  SetText(_pressureText, engine::Format("Pressure: {0:F3}\n", pressure) + engine::Format("Threshold: {0:F2}", threshold));
  if (engine::UiImage* bar = _pressureBar.Get()) {
    bar->fillAmount = pressure;
    if (_pressureGradient) bar->color = _pressureGradient->Evaluate(pressure);
  }
}

void BasicPressureDemo::OnHardPress(const PressureData&) {
  if (engine::UiImage* indicator = _thresholdIndicator.Get()) indicator->color = kRed;
  // The indicator stays red until this delayed call turns it white.
  Invoke("ResetIndicator", 0.2f, [this] { ResetIndicator(); });
}

void BasicPressureDemo::ResetIndicator() {
  if (engine::UiImage* indicator = _thresholdIndicator.Get()) indicator->color = engine::Color::white();
}

}  // namespace Core

namespace Utilities {

void PressureVisualizer::OnStart() {
  PressureInput* input = Resolve(_pressureInput);
  if (input) {
    _changed = input->OnPressureChanged().Listen([this](const PressureData& d) { OnPressureUpdate(d); });
    _exceeded = input->OnPressureExceeded().Listen([this](const PressureData& d) { OnHardPress(d); });
    if (engine::UiImage* line = _thresholdLine.Get()) {
      if (auto* rect = line->Owner().GetComponent<engine::UiRect>()) {
        const float t = input->GetPressureThreshold();
        // Both anchors share the height t while x runs from 0 to 1, which places the line across
        // the full width at that fraction of its parent. A threshold of 0.7 puts it 70% of the way
        // up. This happens once, so a later threshold change does not move the line.
        rect->SetAnchors({0.0f, t}, {1.0f, t});
      }
    }
  }
  // Called with or without an input, so the panel starts with its zero values and a support line.
  UpdateUI();
}

void PressureVisualizer::OnDestroy() {
  _changed.Reset();
  _exceeded.Reset();
}

void PressureVisualizer::UpdateUI() {
  const PressureInput* input = _pressureInput.Get();
  const bool supported = input && input->IsPressureSupported();
  const float threshold = input ? input->GetPressureThreshold() : 0.0f;
  if (engine::UiText* t = _infoText.Get()) {
    t->text = std::string("Pressure Support: ") + (supported ? "YES" : "NO") + "\n" +
              engine::Format("Current: {0:F3}\n", _currentPressure) + engine::Format("Peak: {0:F3}\n", _peakPressure) +
              engine::Format("Threshold: {0:F2}\n", threshold) + engine::Format("Hard Presses: {0}", _hardPressCount);
  }
  if (engine::UiImage* meter = _pressureMeter.Get()) {
    meter->fillAmount = _currentPressure;
    if (_pressureColorGradient) meter->color = _pressureColorGradient->Evaluate(_currentPressure);
  }
}

void PressureVisualizer::OnPressureUpdate(const PressureData& data) {
  _currentPressure = data.Pressure;
  // The peak only rises here: readings of 0.4, 0.9 and 0.6 leave it at 0.9. ResetStats puts it
  // back to 0.
  _peakPressure = std::max(_peakPressure, _currentPressure);
  UpdateUI();
  AddGraphPoint(_currentPressure);
}

// Adds one dot for a reading and drops the oldest once the graph is full. Both the container and
// the prefab are needed; without either, nothing is drawn.
void PressureVisualizer::AddGraphPoint(float pressure) {
  engine::UiRect* container = _graphContainer.Get();
  engine::Object* prefab = _graphPointPrefab.Get();
  if (!container || !prefab) return;
  engine::Object& dot = engine::Object::Instantiate(*prefab, &container->Transform());
  if (auto* rect = dot.GetComponent<engine::UiRect>()) {
    // The new dot goes after the existing ones, at a height proportional to the pressure: in a
    // container 100 high, a pressure of 0.5 gives y = 50.
    rect->SetAnchoredPosition({_graphPointSpacing * static_cast<float>(_graphPoints.size()), container->rect().height * pressure});
  }
  if (_pressureColorGradient) {
    if (auto* image = dot.GetComponent<engine::UiImage>()) image->color = _pressureColorGradient->Evaluate(pressure);
  }
  _graphPoints.push_back(dot.GetHandle());
  // The size is cast to int to compare it with a signed limit, and a negative limit counts as 0.
  // With a limit of 0 the dot just added is itself removed.
  if (static_cast<int>(_graphPoints.size()) > std::max(0, _maxGraphPoints)) {
    // The dot may already have been destroyed elsewhere; its entry is removed from the queue
    // either way.
    if (engine::Object* oldest = _graphPoints.front().Get()) engine::Object::Destroy(*oldest);
    _graphPoints.pop_front();
  }
  // Lays the dots out again from x = 0 so the graph scrolls left, keeping their heights. With a
  // spacing of 5 and a limit of 3, a fourth dot starts at 15, and after the oldest is dropped the
  // rest stand at 0, 5 and 10.
  float x = 0.0f;
  for (auto& h : _graphPoints) {
    if (engine::Object* o = h.Get()) {
      if (auto* rect = o->GetComponent<engine::UiRect>()) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
    // Advances even for a dot that no longer exists, so its slot stays as a gap.
    x += _graphPointSpacing;
  }
}

void PressureVisualizer::OnHardPress(const PressureData&) {
  ++_hardPressCount;
  if (_enableHapticFeedback) InputManagerSystem::UI::DeviceVibration::Vibrate();
  if (engine::UiImage* line = _thresholdLine.Get()) line->color = kRed;
  // The line returns to yellow, its resting colour, after the delay.
  Invoke("ResetThresholdColor", 0.2f, [this] { ResetThresholdColor(); });
  UpdateUI();
}

void PressureVisualizer::ResetThresholdColor() {
  if (engine::UiImage* line = _thresholdLine.Get()) line->color = kYellow;
}

// Clears the peak, the count and the graph. The current pressure is kept, since it is a live
// reading and not a statistic.
void PressureVisualizer::ResetStats() {
  _peakPressure = 0.0f;
  _hardPressCount = 0;
  for (auto& h : _graphPoints) {
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  }
  // The handles are dropped after their objects are destroyed; otherwise the next dot would be
  // placed behind empty slots.
  _graphPoints.clear();
  UpdateUI();
}

}  // namespace Utilities

namespace Action {

void PowerAttackSystem::OnStart() {
  if (PressureInput* input = Resolve(_pressureInput)) {
    // Gives the input the same threshold that ExecuteAttack and the charge bar compare against, so
    // a hard press and a power attack go by one value.
    input->SetPressureThreshold(_powerAttackThreshold);
    _changed = input->OnPressureChanged().Listen([this](const PressureData& d) { OnPressureUpdate(d); });
    _exceeded = input->OnPressureExceeded().Listen([this](const PressureData& d) { OnHardPress(d); });
  }
  UpdateUI();
}

void PowerAttackSystem::OnDestroy() {
  _changed.Reset();
  _exceeded.Reset();
}

void PowerAttackSystem::OnUpdate() {
  // A press during the cooldown is ignored and not queued.
  if (PressBegan() && _canAttack) {
    // Cleared so that pressure left from an earlier press does not count towards this charge.
    _currentPressure = 0.0f;
    StartCharging();
  }
  if (_isCharging) UpdateChargeUI();
  if (engine::Input::MouseUp(0) || (engine::Input::TouchCount() == 0 && _isCharging)) ExecuteAttack();
  // Tested after the attack, which has just set _lastAttackTime, so with a positive cooldown an
  // attack cannot become ready again in its own frame.
  if (!_canAttack && engine::Time::Now() - _lastAttackTime >= _attackCooldown) {
    _canAttack = true;
    UpdateUI();  // "Cooldown..." no longer holds
  }
}

void PowerAttackSystem::StartCharging() { _isCharging = true; }

void PowerAttackSystem::UpdateChargeUI() {
  if (engine::UiImage* bar = _chargeBar.Get()) {
    bar->fillAmount = _currentPressure;
    // Uses the same comparison as ExecuteAttack, so a red bar means that releasing now gives a
    // power attack.
    bar->color = _currentPressure >= _powerAttackThreshold ? kRed : kYellow;
  }
}

void PowerAttackSystem::ExecuteAttack() {
  // Both flags are required, so a mouse release that follows no charge has no effect.
  if (!_canAttack || !_isCharging) return;
  // The state changes before the attack events are invoked, so a listener that looks back at this
  // component finds the cooldown already running.
  _isCharging = false;
  _canAttack = false;
  _lastAttackTime = engine::Time::Now();
  if (_currentPressure >= _powerAttackThreshold) {
    // Interpolates from normal to maximum damage by pressure. With 10 and 50, a pressure of 0.8
    // gives 10 + 40 * 0.8 = 42. The clamp keeps a reading above 1 from exceeding the maximum.
    PerformPowerAttack(_normalDamage + (_maxDamage - _normalDamage) * std::clamp(_currentPressure, 0.0f, 1.0f));
  } else {
    PerformNormalAttack(_normalDamage);
  }
  UpdateUI();
}

void PowerAttackSystem::PerformPowerAttack(float damage) {
  OnPowerAttack.Invoke(damage);
  Samples::Note("PowerAttack", damage);
  Samples::PlayParticles(_powerAttackEffect);
  SetText(_attackTypeText, "POWER ATTACK!", kRed);
}

void PowerAttackSystem::PerformNormalAttack(float damage) {
  OnNormalAttack.Invoke(damage);
  Samples::Note("NormalAttack", damage);
  SetText(_attackTypeText, "Normal Attack");
}

void PowerAttackSystem::UpdateUI() {
  // The bar is emptied even while charging; the text below is left alone in that case.
  if (engine::UiImage* bar = _chargeBar.Get()) bar->fillAmount = 0.0f;
  if (_isCharging) return;
  if (_canAttack) {
    SetText(_attackTypeText, "Ready", engine::Color::white());
  } else {
    SetText(_attackTypeText, "Cooldown...", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  }
}

void PowerAttackSystem::OnHardPress(const PressureData&) { SetText(_attackTypeText, "POWER ATTACK!", kRed); }

}  // namespace Action

namespace Art {

void PressureBrush::OnStart() {
  PressureInput* input = Resolve(_pressureInput);
  // A camera assigned in the scene takes precedence over the main one.
  if (!_drawingCamera) {
    if (engine::Camera* main = engine::Camera::Main()) _drawingCamera = engine::HandleOf(*main);
  }
  // A missing input counts as unsupported, so the slider can still drive the brush.
  _isPressureSupported = input && input->IsPressureSupported();
  if (!_isPressureSupported && _useFallbackSlider) {
    if (engine::UiSlider* slider = _brushSizeSlider.Get()) {
      slider->Owner().SetActive(true);
      // Takes the slider's starting value, because OnValueChanged reports later changes and the
      // first stroke needs a pressure before that.
      _currentPressure = slider->value();
      _slider = slider->OnValueChanged().Listen([this](float v) { OnSliderChanged(v); });
    }
  }
  if (input) _changed = input->OnPressureChanged().Listen([this](const PressureData& d) { OnPressureUpdate(d); });
}

void PressureBrush::OnDestroy() {
  _changed.Reset();
  _slider.Reset();
}

void PressureBrush::OnUpdate() {
  // The stroke starts before the point is added, so its first point is recorded in the frame of
  // the press.
  if (PressBegan()) StartStroke();
  if (_isDrawing) {
    engine::Vector2 position;
    if (engine::Input::TouchCount() > 0) {
      const engine::Touch t = engine::Input::GetTouch(0);
      position = t.position;
      if (_isPressureSupported) {
        // Reads the pressure of this very finger at the moment of drawing. Without pressure
        // support, _currentPressure keeps the value from the slider or the last event.
        if (PressureInput* input = _pressureInput.Get()) _currentPressure = input->GetPressure(t.fingerId).Pressure;
      }
    } else {
      const engine::Vector3 m = engine::Input::MousePosition();
      position = {m.x, m.y};
    }
    AddPoint(position);
  }
  if (engine::Input::MouseUp(0) || (engine::Input::TouchCount() == 0 && _isDrawing)) EndStroke();
}

void PressureBrush::StartStroke() {
  _strokePoints.clear();
  _isDrawing = true;
  // Cleared before anything can fail. If the prefab or its LineRenderer is missing, the handle
  // stays empty and AddPoint returns without touching the previous stroke.
  _currentStroke = {};
  engine::Object* prefab = _brushStrokePrefab.Get();
  if (!prefab) return;
  engine::Object* container = _brushContainer.Get();
  // Without a container the stroke is created with no parent.
  engine::Object& stroke = engine::Object::Instantiate(*prefab, container ? &container->Transform() : nullptr);
  engine::LineRenderer* line = stroke.GetComponent<engine::LineRenderer>();
  if (!line) {
    ::InputManagerSystemLog::Error("[PressureBrush] Brush stroke prefab phải có LineRenderer!");
    return;
  }
  // Removes points saved in the prefab, so the line matches the emptied _strokePoints.
  line->SetPositionCount(0);
  _currentStroke = engine::HandleOf(*line);
}

void PressureBrush::AddPoint(engine::Vector2 screenPosition) {
  engine::LineRenderer* line = _currentStroke.Get();
  engine::Camera* camera = _drawingCamera.Get();
  if (!line || !camera) return;
  const engine::Vector3 p = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 10.0f});
  // Skips a point closer than 0.1 world units to the last one, so a finger held still does not
  // grow the line. Its width and opacity are not updated in that case either.
  if (!_strokePoints.empty() && engine::Vector3::Distance(p, _strokePoints.back()) < 0.1f) return;
  _strokePoints.push_back(p);
  // The count grows before the position is set, because the new index must exist. _strokePoints
  // and the line's positions stay in step, index by index.
  line->SetPositionCount(static_cast<int>(_strokePoints.size()));
  line->SetPosition(static_cast<int>(_strokePoints.size()) - 1, p);
  const float pressure = std::clamp(_currentPressure, 0.0f, 1.0f);
  // The width applies to the whole line, so the newest pressure restyles the entire stroke. With
  // sizes 0.1 and 1.1, a pressure of 0.5 gives 0.6.
  line->style.startWidth = line->style.endWidth = _minBrushSize + (_maxBrushSize - _minBrushSize) * pressure;
  engine::Color c = line->style.startColor;
  // Pressure changes the alpha alone; red, green and blue stay as the prefab set them.
  c.a = _minOpacity + (_maxOpacity - _minOpacity) * pressure;
  line->style.startColor = line->style.endColor = c;
}

void PressureBrush::EndStroke() {
  // Drops the handle and not the object, so the finished stroke stays on the canvas.
  _currentStroke = {};
  _isDrawing = false;
}

void PressureBrush::ClearCanvas() {
  engine::Object* container = _brushContainer.Get();
  if (!container) return;
  // The list is copied before the loop, so destroying children cannot disturb the iteration.
  const std::vector<engine::Object*> children = container->Transform().Children();
  for (engine::Object* child : children) engine::Object::Destroy(*child);
}

}  // namespace Art

}  // namespace CoreModules::InputManager::Examples::Pressure
