#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/PressureInput.h"
#include "input/gestures/StylusInput.h"
#include "input/gestures/TouchRadiusInput.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr float kPi = 3.1415927f;

// The first current touch of the finger, in index order.
std::optional<engine::Touch> FindTouch(int fingerID) {
  for (const engine::Touch& t : engine::Input::Touches()) {
    if (t.fingerId == fingerID) return t;
  }
  return std::nullopt;
}

float NormalizedPressure(const engine::Touch& t) { return t.pressure / std::max(t.maximumPossiblePressure, 1.0f); }
}  // namespace

// ---- stylus

StylusInput::StylusInput(const StylusInput& other)
    : engine::Component(other),
      _pressureChangeDelta(other._pressureChangeDelta),
      _tiltChangeDelta(other._tiltChangeDelta),
      _twistChangeDelta(other._twistChangeDelta) {}

void StylusInput::OnCreate() {
  _isStylusSupported = true;
  _detectedStylusType = StylusType::Generic;
}

StylusData StylusInput::GetStylusData(int fingerID) const {
  StylusData d;
  d.FingerID = fingerID;
  d.Timestamp = detail::Now();
  if (!_isEnabled || !_isStylusSupported) return d;
  const auto touch = FindTouch(fingerID);
  if (!touch || !(touch->radius > 0.0f && touch->radius < MaxPenRadius)) return d;
  d.StylusType = _detectedStylusType;
  d.ScreenPosition = touch->position;
  d.Pressure = NormalizedPressure(*touch);
  d.TiltAngle = touch->altitudeAngle;
  d.TiltDirection = touch->azimuthAngle;
  d.TiltVector = engine::Vector2(touch->altitudeAngle, touch->azimuthAngle);
  d.IsStylus = true;
  return d;
}

bool StylusInput::IsStylus(int fingerID) const {
  const bool* marked = _isStylusMap.Find(fingerID);
  return marked && *marked;
}

void StylusInput::DisableGesture() {
  _isEnabled = false;
  _previousData.Clear();
  _isStylusMap.Clear();
  _activeStylusTouches.clear();
}

void StylusInput::ProcessStylusDown(int fingerID) {
  if (!_isEnabled) return;
  const StylusData d = GetStylusData(fingerID);
  if (!d.IsStylus) return;
  _isStylusMap.Set(fingerID, true);
  _activeStylusTouches.push_back(d);
  detail::RaiseGuarded(_onDown, "StylusInput", "OnStylusDown", d);
}

void StylusInput::ProcessStylusUpdate(int fingerID) {
  if (!_isEnabled || !IsStylus(fingerID)) return;
  const StylusData d = GetStylusData(fingerID);
  detail::RaiseGuarded(_onUpdate, "StylusInput", "OnStylusUpdate", d);
  if (const StylusData* prev = _previousData.Find(fingerID)) {
    const StylusData before = *prev;
    if (std::fabs(d.Pressure - before.Pressure) >= _pressureChangeDelta) detail::RaiseGuarded(_onPressure, "StylusInput", "OnStylusPressureChanged", d);
    if (std::fabs(d.TiltAngle - before.TiltAngle) >= _tiltChangeDelta) detail::RaiseGuarded(_onTilt, "StylusInput", "OnStylusTiltChanged", d);
    if (std::fabs(d.Twist - before.Twist) >= _twistChangeDelta) detail::RaiseGuarded(_onTwist, "StylusInput", "OnStylusTwistChanged", d);
  }
  _previousData.Set(fingerID, d);
  for (StylusData& entry : _activeStylusTouches) {
    if (entry.FingerID == fingerID) {
      entry = d;
      break;
    }
  }
}

void StylusInput::ProcessStylusUp(int fingerID) {
  if (!_isEnabled || !IsStylus(fingerID)) return;
  const StylusData d = GetStylusData(fingerID);
  detail::RaiseGuarded(_onUp, "StylusInput", "OnStylusUp", d);
  _isStylusMap.Erase(fingerID);
  _previousData.Erase(fingerID);
  std::erase_if(_activeStylusTouches, [&](const StylusData& e) { return e.FingerID == fingerID; });
}

// ---- pressure

PressureInput::PressureInput(const PressureInput& other)
    : engine::Component(other), _pressureThreshold(other._pressureThreshold), _pressureChangeDelta(other._pressureChangeDelta) {}

void PressureInput::OnCreate() { _isPressureSupported = engine::Input::PressureSupported(); }

PressureData PressureInput::GetPressure(int fingerID) const {
  PressureData d;
  d.FingerID = fingerID;
  d.Timestamp = detail::Now();
  d.IsSupported = _isPressureSupported;
  if (!_isEnabled) return d;
  const auto touch = FindTouch(fingerID);
  if (!touch) return d;
  d.ScreenPosition = touch->position;
  if (_isPressureSupported) {
    d.RawPressure = touch->pressure;
    d.MaxPressure = touch->maximumPossiblePressure;
    d.Pressure = std::clamp(NormalizedPressure(*touch), 0.0f, 1.0f);
  }
  return d;
}

void PressureInput::DisableGesture() {
  _isEnabled = false;
  _previousPressures.Clear();
  _thresholdExceeded.Clear();
}

void PressureInput::UpdatePressure(int fingerID) {
  if (!_isEnabled) return;
  const PressureData d = GetPressure(fingerID);
  if (const float* prev = _previousPressures.Find(fingerID); prev && std::fabs(d.Pressure - *prev) >= _pressureChangeDelta) {
    detail::RaiseGuarded(_onChanged, "PressureInput", "OnPressureChanged", d);
  }
  const bool* was = _thresholdExceeded.Find(fingerID);
  const bool above = d.Pressure >= _pressureThreshold;
  if (!(was && *was) && above) detail::RaiseGuarded(_onExceeded, "PressureInput", "OnPressureExceeded", d);
  _previousPressures.Set(fingerID, d.Pressure);
  _thresholdExceeded.Set(fingerID, above);
}

void PressureInput::RemoveFinger(int fingerID) {
  _previousPressures.Erase(fingerID);
  _thresholdExceeded.Erase(fingerID);
}

// ---- touch radius

TouchRadiusInput::TouchRadiusInput(const TouchRadiusInput& other)
    : engine::Component(other), _radiusChangeDelta(other._radiusChangeDelta), _defaultRadius(other._defaultRadius) {}

void TouchRadiusInput::OnCreate() {
  const auto& touches = engine::Input::Touches();
  _isRadiusSupported = !touches.empty() && touches.front().radius > 0.0f;
}

TouchRadiusData TouchRadiusInput::GetTouchRadius(int fingerID) const {
  TouchRadiusData d;
  d.FingerID = fingerID;
  d.Radius = _defaultRadius;
  d.Timestamp = detail::Now();
  const auto touch = _isEnabled ? FindTouch(fingerID) : std::nullopt;
  if (touch) {
    d.ScreenPosition = touch->position;
    d.IsSupported = _isRadiusSupported;
    if (_isRadiusSupported) {
      d.Radius = touch->radius;
      d.RadiusVariance = touch->radiusVariance;
    }
  }
  d.Area = kPi * d.Radius * d.Radius;
  return d;
}

float TouchRadiusInput::GetAverageRadius() const {
  float sum = 0.0f;
  int count = 0;
  for (const engine::Touch& t : engine::Input::Touches()) {
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    sum += t.radius;
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

bool TouchRadiusInput::IsProbablyPalm(int fingerID, float palmThresholdPixels) const {
  return GetTouchRadius(fingerID).Radius >= palmThresholdPixels;
}

void TouchRadiusInput::DisableGesture() {
  _isEnabled = false;
  _previousRadii.Clear();
}

void TouchRadiusInput::UpdateRadius(int fingerID) {
  if (!_isEnabled) return;
  const TouchRadiusData d = GetTouchRadius(fingerID);
  if (const float* prev = _previousRadii.Find(fingerID); prev && std::fabs(d.Radius - *prev) >= _radiusChangeDelta) {
    detail::RaiseGuarded(_onChanged, "TouchRadiusInput", "OnRadiusChanged", d);
  }
  _previousRadii.Set(fingerID, d.Radius);
}

void TouchRadiusInput::RemoveFinger(int fingerID) { _previousRadii.Erase(fingerID); }

}  // namespace CoreModules::InputManagerSystem
