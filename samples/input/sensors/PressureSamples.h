/*
 * Declares four independent components, each holding a PressureInput handle and Subscription
 * members for listening to pressure events. Readings arrive as PressureData. The basic demo passes
 * them straight on to its display, while the attack system and the brush just store them, so the
 * pressure is there for code that runs later, such as their per-frame OnUpdate. The brush's slider
 * writes to the same field as its pressure callback. The components share no state with one
 * another.
 */
#pragma once
// Samples fed by the pressure component: a pressure bar with a hard-press flash, a
// visualiser with peak, hard-press count and a scrolling graph, a charged attack released as
// a normal or a power attack, and a brush whose width and opacity follow the pressure.

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/camera/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/gestures/PressureInput.h"

namespace CoreModules::InputManager::Examples::Pressure {
using CoreModules::InputManagerSystem::PressureData;
using CoreModules::InputManagerSystem::PressureInput;
}  // namespace CoreModules::InputManager::Examples::Pressure

namespace CoreModules::InputManager::Examples::Pressure::Core {

// Stores no reading of its own: OnPressureUpdate hands the pressure to UpdateUI as an argument, so
// anything that needs the value later has to keep it itself.
class BasicPressureDemo : public engine::Component {
 public:
  engine::Handle<PressureInput> _pressureInput;
  engine::Handle<engine::UiText> _supportText, _pressureText;
  engine::Handle<engine::UiImage> _pressureBar, _thresholdIndicator;
  // Optional, so that an unset gradient can be told from a configured one. Test it before
  // dereferencing, since reading an empty optional is undefined behaviour.
  std::optional<engine::Gradient> _pressureGradient;

  void SetThreshold(float value);
  void SetChangeDelta(float value);
  void UpdateUI(float pressure);
  void ResetIndicator();
  void OnPressureUpdate(const PressureData& data) { UpdateUI(data.Pressure); }
  void OnHardPress(const PressureData& data);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // Held as members so that listening can end with the component. A callback that captures this
  // must not outlive it.
  engine::Subscription _changed, _exceeded;
};

}  // namespace CoreModules::InputManager::Examples::Pressure::Core

namespace CoreModules::InputManager::Examples::Pressure::Utilities {

class PressureVisualizer : public engine::Component {
 public:
  engine::Handle<PressureInput> _pressureInput;
  engine::Handle<engine::UiText> _infoText;
  engine::Handle<engine::UiImage> _pressureMeter, _thresholdLine;
  engine::Handle<engine::UiRect> _graphContainer;
  engine::Handle<engine::Object> _graphPointPrefab;
  // With the defaults, 100 dots set 5 units apart would span 99 gaps, or 495 units, so consider
  // the width of _graphContainer when changing either value.
  int _maxGraphPoints = 100;
  float _graphPointSpacing = 5.0f;
  std::optional<engine::Gradient> _pressureColorGradient;
  bool _enableHapticFeedback = true;

  void ResetStats();
  void UpdateUI();
  void AddGraphPoint(float pressure);
  void ResetThresholdColor();
  void OnPressureUpdate(const PressureData& data);
  void OnHardPress(const PressureData& data);

  float CurrentPressure() const { return _currentPressure; }
  float PeakPressure() const { return _peakPressure; }
  int HardPressCount() const { return _hardPressCount; }
  // The graph's dots, oldest first.
  const std::deque<engine::Handle<engine::Object>>& GraphPoints() const { return _graphPoints; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  float _currentPressure = 0.0f, _peakPressure = 0.0f;
  int _hardPressCount = 0;
  // A deque can take a new dot at the back and drop the oldest from the front without shifting the
  // rest, which suits a list kept oldest first. Taking a handle out of it is a separate matter
  // from destroying the object it refers to.
  std::deque<engine::Handle<engine::Object>> _graphPoints;
  engine::Subscription _changed, _exceeded;
};

}  // namespace CoreModules::InputManager::Examples::Pressure::Utilities

namespace CoreModules::InputManager::Examples::Pressure::Action {

// The pressure callback and the frame update meet in _currentPressure. Several readings within one
// frame overwrite one another, so the update sees just the last of them.
class PowerAttackSystem : public engine::Component {
 public:
  engine::Handle<PressureInput> _pressureInput;
  float _normalDamage = 10.0f;
  float _maxDamage = 50.0f;
  float _powerAttackThreshold = 0.75f;
  float _attackCooldown = 0.5f;
  engine::Handle<engine::UiImage> _chargeBar;
  engine::Handle<engine::UiText> _attackTypeText;
  engine::Handle<engine::ParticleSystem> _powerAttackEffect;
  // Separate events let a listener follow one kind of attack without testing which kind it was;
  // each carries a single float.
  engine::Event<float> OnNormalAttack, OnPowerAttack;

  void StartCharging();
  void ExecuteAttack();
  void PerformNormalAttack(float damage);
  void PerformPowerAttack(float damage);
  void UpdateChargeUI();
  void UpdateUI();
  // Just records the reading. No attack or redraw starts here, so a new pressure has no effect
  // until other code reads the field.
  void OnPressureUpdate(const PressureData& data) { _currentPressure = data.Pressure; }
  void OnHardPress(const PressureData& data);

  bool CanAttack() const { return _canAttack; }
  bool IsCharging() const { return _isCharging; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // A new component already reports CanAttack as true and IsCharging as false, before OnStart has
  // run.
  bool _canAttack = true;
  bool _isCharging = false;
  float _currentPressure = 0.0f;
  float _lastAttackTime = 0.0f;
  engine::Subscription _changed, _exceeded;
};

}  // namespace CoreModules::InputManager::Examples::Pressure::Action

namespace CoreModules::InputManager::Examples::Pressure::Art {

class PressureBrush : public engine::Component {
 public:
  engine::Handle<PressureInput> _pressureInput;
  engine::Handle<engine::Camera> _drawingCamera;
  // The low and high ends of width and opacity. Keep each minimum at or below its maximum, or
  // pressing harder would give a thinner or fainter line.
  float _minBrushSize = 0.5f, _maxBrushSize = 10.0f;
  float _minOpacity = 0.3f, _maxOpacity = 1.0f;
  bool _useFallbackSlider = true;
  engine::Handle<engine::UiSlider> _brushSizeSlider;
  engine::Handle<engine::Object> _brushStrokePrefab;
  engine::Handle<engine::Object> _brushContainer;

  void StartStroke();
  void AddPoint(engine::Vector2 screenPosition);
  void EndStroke();
  void ClearCanvas();
  void OnPressureUpdate(const PressureData& data) { _currentPressure = data.Pressure; }
  // Shares _currentPressure with OnPressureUpdate, and the last writer wins: a slider value of 0.4
  // followed by a reading of 0.9 leaves 0.9. The value is stored as given, without clamping.
  void OnSliderChanged(float value) { _currentPressure = value; }

  bool IsDrawing() const { return _isDrawing; }
  float CurrentPressure() const { return _currentPressure; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::LineRenderer> _currentStroke;
  // Three-dimensional, whereas AddPoint receives a two-dimensional screen position, so the two
  // must not be mixed.
  std::vector<engine::Vector3> _strokePoints;
  bool _isDrawing = false;
  // Starts at 1 rather than 0, so a brush that has had neither a reading nor a slider change
  // reports full pressure instead of none.
  float _currentPressure = 1.0f;
  bool _isPressureSupported = false;
  engine::Subscription _changed, _slider;
};

}  // namespace CoreModules::InputManager::Examples::Pressure::Art
