/*
 * Drives three components from the stylus events: a cursor that follows the pen, a readout panel
 * and a palm filter. Each looks up its stylus in OnCreate, subscribes in OnEnable and unsubscribes
 * in OnDisable; the lookup has to come first, because binding an empty handle silently does
 * nothing. The cursor is moved directly in the event handlers. The panel and the filter only store
 * what the events bring and do their work in OnUpdate, the panel at a limited rate and the filter
 * on each frame while the pen is down.
 */
#include "samples/input/strokes/StylusSamples.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/format/EnumNames.h"
#include "engine/format/Format.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::Gestures {

using InputManagerSystem::Examples::Strokes::FindStylus;
using InputManagerSystem::Examples::Strokes::SetText;

namespace {

// Degrees per radian: a tilt of 1.5708 becomes 90.
constexpr float kDegrees = 57.29578f;

const char* TypeName(InputManagerSystem::StylusType t) {
  using T = InputManagerSystem::StylusType;
  switch (t) {
    case T::None: return "None";
    case T::Generic: return "Generic";
    case T::ApplePencil: return "ApplePencil";
    case T::SPen: return "SPen";
    case T::SurfacePen: return "SurfacePen";
    case T::Other: return "Other";
  }
  // Reached only by a value that matches none of the cases, such as a number cast to the enum.
  return "None";
}

// Switches the whole owning object, not just the component, and accepts null so callers can pass
// an empty handle's result straight in.
void ShowObject(engine::Component* c, bool on) {
  if (c) c->Owner().SetActive(on);
}

}  // namespace

// --- BasicStylusExample ---

void BasicStylusExample::OnCreate() {
  FindStylus(_stylusInput);
  if (engine::Camera* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  // Missing pieces are logged but the component stays enabled; the handlers and queries check
  // their handles again on use.
  if (!_mainCamera.Get())
    InputManagerSystem::Examples::Strokes::LogError("BasicStylusExample",
                                                    "Main Camera not found! Please tag a camera as 'MainCamera'.");
  if (!_stylusInput.Get()) InputManagerSystem::Examples::Strokes::LogError("BasicStylusExample", "StylusInput not found in scene!");
  // Taken before pressure has changed the scale, since updates multiply this value and the release
  // restores it. Without a cursor it stays at 1.
  if (engine::Object* cursor = _cursor.Get()) _baseScale = cursor->Transform().localScale();
}

void BasicStylusExample::OnEnable() { Bind(true); }
void BasicStylusExample::OnDisable() { Bind(false); }

// Adds or removes all five handlers together. Removal builds new Action objects, so it depends on
// two actions with the same object and method comparing equal; a lambda here would not offer that
// match.
void BasicStylusExample::Bind(bool on) {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &BasicStylusExample::HandleStylusDown,
                                                    &BasicStylusExample::HandleStylusUpdate,
                                                    &BasicStylusExample::HandleStylusUp, on);
  StylusInput* s = _stylusInput.Get();
  if (!s) return;
  const engine::Action<const StylusData&> pressure(this, &BasicStylusExample::HandlePressureChanged),
      tilt(this, &BasicStylusExample::HandleTiltChanged);
  if (on) {
    s->OnStylusPressureChanged() += pressure;
    s->OnStylusTiltChanged() += tilt;
  } else {
    s->OnStylusPressureChanged() -= pressure;
    s->OnStylusTiltChanged() -= tilt;
  }
}

bool BasicStylusExample::IsStylusSupported() const {
  const StylusInput* s = _stylusInput.Get();
  return s && s->IsStylusSupported();
}

StylusData BasicStylusExample::GetCurrentStylusData(int fingerID) const {
  const StylusInput* s = _stylusInput.Get();
  if (!s) {
    // With no stylus the caller gets a default record, with the pressure set to 0 explicitly
    // rather than left to the type's own default.
    StylusData none{};
    none.Pressure = 0.0f;
    return none;
  }
  return s->GetStylusData(fingerID);
}

// Places a screen point on the plane 10 units in front of the camera. Without a camera the result
// is the world origin.
engine::Vector3 BasicStylusExample::GetWorldPosition(engine::Vector2 screen) {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return {};
  // Holds the screen point plus its depth, the input to the conversion rather than its result.
  _cachedWorldPos = {screen.x, screen.y, CURSOR_DEPTH_FROM_CAMERA};
  return camera->ScreenToWorldPoint(_cachedWorldPos);
}

void BasicStylusExample::HandleStylusDown(const StylusData& d) {
  engine::Object* o = _cursor.Get();
  if (!o) return;
  engine::Transform* cursor = &o->Transform();
  // Moved before it is shown, so the cursor never appears at the place where the last stroke
  // ended.
  cursor->SetPosition(GetWorldPosition(d.ScreenPosition));
  cursor->Owner().SetActive(true);
}

void BasicStylusExample::HandleStylusUpdate(const StylusData& d) {
  engine::Object* o = _cursor.Get();
  if (!o) return;
  engine::Transform* cursor = &o->Transform();
  cursor->SetPosition(GetWorldPosition(d.ScreenPosition));
  // Pressure 0 gives half the base size, 0.5 gives 1.25 times and 1 gives double. Multiplying the
  // stored base rather than the current scale keeps the size from growing with each update.
  if (_scaleByPressure) cursor->SetLocalScale(_baseScale * (0.5f + 1.5f * std::clamp(d.Pressure, 0.0f, 1.0f)));
  // A nearly upright pen has no useful direction, so below the threshold the cursor keeps its last
  // rotation.
  if (_rotateByTilt && d.TiltAngle > MIN_TILT_THRESHOLD)
    cursor->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, d.TiltDirection * kDegrees));
}

void BasicStylusExample::HandleStylusUp(const StylusData&) {
  engine::Object* o = _cursor.Get();
  if (!o) return;
  engine::Transform* cursor = &o->Transform();
  cursor->Owner().SetActive(false);
  // The next stroke then starts at the base size until its first update brings a pressure.
  cursor->SetLocalScale(_baseScale);
}

// --- StylusDebugVisualizer ---

namespace Utilities {

void StylusDebugVisualizer::OnCreate() {
  FindStylus(_stylusInput);
  // Climbs from this object towards the root and keeps the nearest canvas. If none is found the
  // handle stays empty and Refresh leaves the dot alone.
  for (engine::Transform* t = &Transform(); t; t = t->parent())
    if (auto* c = t->Owner().GetComponent<engine::UiCanvas>()) {
      _canvas = engine::HandleOf(*c);
      break;
    }
}

void StylusDebugVisualizer::OnEnable() { Bind(true); }
void StylusDebugVisualizer::OnDisable() { Bind(false); }

void StylusDebugVisualizer::Bind(bool on) {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &StylusDebugVisualizer::HandleStylusDown,
                                                    &StylusDebugVisualizer::HandleStylusUpdate,
                                                    &StylusDebugVisualizer::HandleStylusUp, on);
}

void StylusDebugVisualizer::SetUpdateFrequency(float hz) { _updateFrequency = std::max(hz, 1.0f); }

// The three handlers only store the sample and the active flag. Text is rebuilt in OnUpdate, so a
// pen that reports very often does not cause a rebuild for each event.
void StylusDebugVisualizer::HandleStylusDown(const StylusData& d) {
  _currentStylusData = d;
  _isStylusActive = true;
}
void StylusDebugVisualizer::HandleStylusUpdate(const StylusData& d) { _currentStylusData = d; }
void StylusDebugVisualizer::HandleStylusUp(const StylusData& d) {
  // The final sample is kept, so GetCurrentData still returns it after the pen lifts, even though
  // the panel shows the inactive state.
  _currentStylusData = d;
  _isStylusActive = false;
}

void StylusDebugVisualizer::OnUpdate() {
  _updateTimer += engine::Time::DeltaTime();
  // A rate below 1 set directly in the field still refreshes at least once a second.
  if (_updateTimer >= 1.0f / std::max(_updateFrequency, 1.0f)) {
    Refresh();
    // Restarting from zero drops any overshoot, so the real rate is at most the requested one. At
    // 30 per second the interval is about 0.033 s; with 0.02 s frames a refresh comes every second
    // frame, or 25 per second.
    _updateTimer = 0.0f;
  }
}

void StylusDebugVisualizer::Refresh() {
  const StylusData& d = _currentStylusData;
  const engine::Color white = engine::Color::white();
  const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  // Without a pen every field goes back to its idle look and the twist row, dot and arrow are
  // hidden, so nothing from the last stroke lingers.
  if (!_isStylusActive) {
    SetText(_stylusTypeText, "Stylus: Inactive", {0.5f, 0.5f, 0.5f, 1.0f});
    SetText(_pressureText, "Pressure: 0.000");
    if (auto* s = _pressureSlider.Get()) s->SetValue(0.0f);
    SetText(_tiltAltitudeText, "Altitude: 0.0°");
    SetText(_tiltAzimuthText, "Azimuth: 0.0°");
    ShowObject(_twistText.Get(), false);
    SetText(_positionText, "Pos: (0, 0)");
    SetText(_buttonStateText, "Button: Released", white);
    SetText(_eraserModeText, "Mode: Pen", white);
    ShowObject(_cursorIndicator.Get(), false);
    ShowObject(_tiltArrow.Get(), false);
    return;
  }
  SetText(_stylusTypeText, engine::Format("Stylus: {0}", TypeName(d.StylusType)),
          d.IsStylus ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : red);
  SetText(_pressureText, engine::Format("Pressure: {0:F3}", d.Pressure));
  if (auto* s = _pressureSlider.Get()) s->SetValue(d.Pressure);
  SetText(_tiltAltitudeText, engine::Format("Altitude: {0:F1}°", d.TiltAngle * kDegrees));
  SetText(_tiltAzimuthText, engine::Format("Azimuth: {0:F1}°", d.TiltDirection * kDegrees));
  if (engine::UiText* twist = _twistText.Get()) {
    twist->text = engine::Format("Twist: {0:F1}°", d.Twist * kDegrees);
    // A twist of exactly 0 hides the row. The text is written first, so the row is up to date when
    // it appears.
    twist->Owner().SetActive(d.Twist != 0.0f);
  }
  SetText(_positionText, engine::Format("Pos: ({0:F0}, {1:F0})", d.ScreenPosition.x, d.ScreenPosition.y));
  if (d.IsButtonPressed)
    SetText(_buttonStateText, "Button: PRESSED", yellow);
  else
    SetText(_buttonStateText, "Button: Released", white);
  if (d.IsEraser)
    SetText(_eraserModeText, "Mode: ERASER", red);
  else
    SetText(_eraserModeText, "Mode: Pen", white);
  engine::UiRect* dot = _cursorIndicator.Get();
  if (dot && _canvas.Get()) {
    // On the overlay canvas a unit is ScaleFactor() screen pixels from its lower-left corner.
    dot->Owner().SetActive(true);
    const float scale = _canvas->ScaleFactor();
    // With a scale factor of 2, a pen at pixel (800, 600) puts the dot at (400, 300). A factor of
    // 0 or less counts as 1, which avoids dividing by zero.
    dot->SetAnchoredPosition(d.ScreenPosition / (scale > 0.0f ? scale : 1.0f));
    // The dot grows from 0.5 at no pressure to 1.5 at full pressure.
    const float s = 0.5f + std::clamp(d.Pressure, 0.0f, 1.0f);
    dot->Transform().SetLocalScale({s, s, s});
  }
  if (engine::UiRect* arrow = _tiltArrow.Get()) {
    if (d.TiltAngle > 0.01f) {
      arrow->Owner().SetActive(true);
      arrow->Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, d.TiltDirection * kDegrees));
      engine::Vector3 scale = arrow->Transform().localScale();
      // Only the length changes; width and depth keep their values. Upright gives 0.5, 45 degrees
      // gives 1.25 and flat gives 2.
      scale.y = 0.5f + 1.5f * std::clamp(d.TiltAngle / (std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f);
      arrow->Transform().SetLocalScale(scale);
    } else {
      arrow->Owner().SetActive(false);
    }
  }
}

// --- PalmRejectionManager ---

void PalmRejectionManager::OnCreate() { FindStylus(_stylusInput); }

void PalmRejectionManager::OnEnable() {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &PalmRejectionManager::HandleStylusDown,
                                                    &PalmRejectionManager::HandleStylusUpdate,
                                                    &PalmRejectionManager::HandleStylusUp, true);
}

void PalmRejectionManager::OnDisable() {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &PalmRejectionManager::HandleStylusDown,
                                                    &PalmRejectionManager::HandleStylusUpdate,
                                                    &PalmRejectionManager::HandleStylusUp, false);
}

void PalmRejectionManager::HandleStylusDown(const StylusData& d) {
  _isStylusActive = true;
  _currentStylusPosition = d.ScreenPosition;
  // Starts the time window in which ShouldRejectTouch turns down touches wherever they are.
  // Updates move the position but leave this time alone, so the window runs from the press.
  _stylusDownTime = engine::Time::Now();
}

void PalmRejectionManager::HandleStylusUpdate(const StylusData& d) { _currentStylusPosition = d.ScreenPosition; }
void PalmRejectionManager::HandleStylusUp(const StylusData&) { _isStylusActive = false; }

// Tells a pen by its small contact radius. A radius of 0 does not count as a pen.
bool PalmRejectionManager::IsStylus(const engine::Touch& t) {
  return t.radius > 0.0f && t.radius < StylusInput::MaxPenRadius;
}

// Strict comparisons: on a 1920 wide screen with a margin of 100, x = 99 and x = 1821 are near the
// edge while 100 and 1820 are not. Points beyond the screen count as near.
bool PalmRejectionManager::IsTouchNearScreenEdge(engine::Vector2 p, float margin) {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  return p.x < margin || p.x > w - margin || p.y < margin || p.y > h - margin;
}

// One matching rule is enough: close to the pen, a wide contact, too soon after the press, or near
// an edge when that rule is on. With the pen at (500, 500) and a radius of 200, a touch at (600,
// 500) is 100 away and is rejected. The pen's own touch also meets the distance rule, so a caller
// that must spare it has to test IsStylus first, as the sweep does.
bool PalmRejectionManager::ShouldRejectTouch(const engine::Touch& t) const {
  if (engine::Vector2::Distance(t.position, _currentStylusPosition) < _rejectionRadius) return true;
  if (t.radius > _palmRadiusThreshold) return true;
  if (engine::Time::Now() - _stylusDownTime < _rejectionTimeWindow) return true;
  return _rejectScreenEdges && IsTouchNearScreenEdge(t.position, _edgeMargin);
}

bool PalmRejectionManager::IsTouchRejected(const engine::Touch& t) const { return _isStylusActive && ShouldRejectTouch(t); }

// Looks the finger up among the current touches; a finger that is not down is not rejected.
bool PalmRejectionManager::IsFingerRejected(int fingerID) const {
  if (!_isStylusActive) return false;
  for (const engine::Touch& t : engine::Input::Touches())
    if (t.fingerId == fingerID) return ShouldRejectTouch(t);
  return false;
}

void PalmRejectionManager::OnUpdate() {
  // Cleared even when no pen is down, so the count always describes the current frame and falls to
  // 0 after a lift.
  _lastRejected = 0;
  if (_isStylusActive) ProcessPalmRejection();
}

void PalmRejectionManager::ProcessPalmRejection() {
  for (const engine::Touch& t : engine::Input::Touches())
    if (!IsStylus(t) && ShouldRejectTouch(t)) RejectTouch(t);
}

}  // namespace Utilities

}  // namespace CoreModules::InputManager::Examples::Gestures
