/*
 * Applies two-finger pinch and twist events to a text line, a camera, a map, an object and a
 * marker. The input reports running values since a gesture began, so the map and the object go
 * through PinchSteps and TwistSteps, which turn them into a change per event. The camera uses such
 * steps for its heading but the running ratio for its height. Ratios and angles that are not
 * finite are dropped before they reach a transform or the screen.
 */
#include "samples/input/sensors/MultiTouchSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Vector.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManager::Examples::MultiTouch {

namespace {

using CoreModules::InputManagerSystem::Examples::SensorCommon::SetText;

bool UsableRatio(float r) { return std::isfinite(r) && r > 0.0f; }

void TurnAboutWorldUp(engine::Transform& t, float degrees) {
  // Multiplying on the left turns about the world's up axis, so a camera pitched down keeps its
  // pitch and only its heading changes.
  if (std::isfinite(degrees)) t.SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * t.rotation());
}

// Uniform scale of x times the step within the limits (z stays 1 for a flat map); a step
// of 0 is a skipped event.
void ScaleBy(engine::Transform& t, float step, float low, float high, bool flat) {
  if (step <= 0.0f) return;
  // std::clamp needs a lower bound that is not above the upper one; max(low, high) keeps that true
  // for swapped limits, and low then wins.
  const float s = std::clamp(t.localScale().x * step, low, std::max(low, high));
  t.SetLocalScale(engine::Vector3(s, s, flat ? 1.0f : s));
}

}  // namespace

void MultiTouchSample::OnEnable() {
  if (MultiTouchInput* input = _multiTouchInput.Get()) Subscribe(*input);
}

// Enabling appends to the list, so entries left here would handle each event twice after the next
// enabling.
void MultiTouchSample::OnDisable() { _subscriptions->clear(); }

// Ratios 1.2 and then 1.5 give steps 1.2 and 1.25, whose product is 1.5 again. An unusable ratio
// returns 0 and leaves _last alone, so the next good one covers the gap and _last stays above 0
// for the division.
float PinchSteps::Step(float pinchScale) {
  if (!UsableRatio(pinchScale)) return 0.0f;
  const float step = pinchScale / _last;
  _last = pinchScale;
  return step;
}

// Totals of 10 and then 25 degrees give steps of 10 and 15. Here 0 means no turn, and a skipped
// total is made up by the next good one.
float TwistSteps::Step(float totalRotation) {
  if (!std::isfinite(totalRotation)) return 0.0f;
  const float step = CoreModules::InputManagerSystem::RotateInput::SignedDelta(_last, totalRotation);
  _last = totalRotation;
  return step;
}

// --- status line ---------------------------------------------------------------------------

void BasicMultiTouchExample::Subscribe(MultiTouchInput& input) {
  On(input.OnPinching(), [this](const PinchData& d) { HandlePinch(d); });
  On(input.OnRotating(), [this](const RotateData& d) { HandleRotate(d); });
  On(input.OnPinchEnded(), [this](const PinchData&) { HandleEnd(); });
  On(input.OnRotateEnded(), [this](const RotateData&) { HandleEnd(); });
}

void BasicMultiTouchExample::HandlePinch(const PinchData& d) {
  if (!std::isfinite(d.PinchScale) || !std::isfinite(d.CurrentDistance)) return;  // never "NaN" on screen
  SetText(_statusText, engine::Format("Pinch Scale: {0:F2}\nDistance: {1:F0}px", d.PinchScale, d.CurrentDistance));
}

void BasicMultiTouchExample::HandleEnd() { SetText(_statusText, "Ready. Use 2 fingers to Pinch & Rotate."); }

void PinchTwistSample::Subscribe(MultiTouchInput& input) {
  On(input.OnPinching(), [this](const PinchData& d) { Pinching(d); });
  On(input.OnRotating(), [this](const RotateData& d) { Rotating(d); });
  On(input.OnPinchEnded(), [this](const PinchData&) { HandlePinchEnd(); });
  On(input.OnRotateEnded(), [this](const RotateData&) { HandleRotateEnd(); });
}

// --- strategy camera -----------------------------------------------------------------------

void RTSCameraController::HandleZoom(const PinchData& d) {
  if (!UsableRatio(d.PinchScale)) return;
  engine::Transform& t = Transform();
  engine::Vector3 p = t.position();
  // The height the pinch asks for comes from the height at its first event, so a held
  // spread aims at one height instead of dividing the current height again and again.
  if (!_pinching) {
    _pinching = true;
    _startHeight = p.y;
  }
  // From a start at 20, a ratio of 2 aims at 10 and a ratio of 0.5 at 40.
  const float h = std::clamp(_startHeight / d.PinchScale, _minHeight, std::max(_minHeight, _maxHeight));
  const float dt = engine::Time::DeltaTime();
  // Fraction of the remaining gap covered by this event: 0.02 s at speed 10 gives 0.2. The cap at
  // 1 stops a long frame from overshooting.
  const float k = dt > 0.0f ? std::min(1.0f, dt * _zoomSpeed) : 0.0f;
  p.y += (h - p.y) * k;
  t.SetPosition(p);
}

void RTSCameraController::HandleRotate(const RotateData& d) { TurnAboutWorldUp(Transform(), -(TwistStep(d) * _rotateSpeed)); }

// --- map navigator -------------------------------------------------------------------------

void MapNavigator::HandlePinch(const PinchData& d) {
  if (engine::Transform* map = _mapContent.Get()) ScaleBy(*map, PinchStep(d), _minScale, _maxScale, true);
}

void MapNavigator::HandleRotate(const RotateData& d) {
  engine::Transform* map = _mapContent.Get();
  // Returning before TwistStep leaves the stored total as it was, so a map set in mid-gesture
  // takes up the turn since then.
  if (!map) return;
  map->Rotate(engine::Vector3(0.0f, 0.0f, TwistStep(d)));
}

// --- object manipulator --------------------------------------------------------------------

void ObjectManipulator::HandleScaling(const PinchData& d) {
  if (engine::Transform* target = _targetObject.Get()) ScaleBy(*target, PinchStep(d), _minScale, _maxScale, false);
}

void ObjectManipulator::HandleRotation(const RotateData& d) {
  engine::Transform* target = _targetObject.Get();
  if (!target) return;
  const float a = TwistStep(d);
  TurnAboutWorldUp(*target, _invertRotation ? -a : a);
}

// --- view ----------------------------------------------------------------------------------

void MultiTouchVisualizer::Subscribe(MultiTouchInput& input) {
  // Pinch and twist share one marker and one text, so the latest event decides what is shown, and
  // the end of either clears both until the next event.
  On(input.OnPinching(), [this](const PinchData& d) { UpdateVisuals(d); });
  On(input.OnRotating(), [this](const RotateData& d) { UpdateVisuals(d); });
  On(input.OnPinchEnded(), [this](const PinchData&) { ClearVisuals(); });
  On(input.OnRotateEnded(), [this](const RotateData&) { ClearVisuals(); });
}

void MultiTouchVisualizer::PlaceMarker(engine::Vector2 centre) {
  engine::UiImage* marker = _centerPointImage.Get();
  if (!marker) return;
  marker->Owner().SetActive(true);
  marker->Transform().SetPosition(engine::Vector3(centre.x, centre.y, 0.0f));
}

void MultiTouchVisualizer::UpdateVisuals(const PinchData& d) {
  if (!std::isfinite(d.PinchScale)) return;
  PlaceMarker(d.CenterPosition);
  SetText(_debugText, engine::Format("Pinch Scale: {0:F2}", d.PinchScale));
}

void MultiTouchVisualizer::UpdateVisuals(const RotateData& d) {
  if (!std::isfinite(d.TotalRotation)) return;
  PlaceMarker(d.CenterPosition);
  SetText(_debugText, engine::Format("Rotate Angle: {0:F1}°", d.TotalRotation));
}

void MultiTouchVisualizer::HideVisuals() {
  if (engine::UiImage* marker = _centerPointImage.Get()) marker->Owner().SetActive(false);
  SetText(_debugText, "");
}

}  // namespace CoreModules::InputManager::Examples::MultiTouch
