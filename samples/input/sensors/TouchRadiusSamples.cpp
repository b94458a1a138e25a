/*
 * Three components read contact radii from a TouchRadiusInput and turn them into a touch list, a
 * line width and a charge. Their OnStart fills an unset input handle, and the per-frame code still
 * copes with an empty one. PressureDrawing follows the first touch through its phases: a start
 * creates a line, movement extends it and the end lets go of it. TouchSizeCharging also uses the
 * first touch alone, while PalmDetectionDebug goes through the whole list.
 */
#include "samples/input/sensors/TouchRadiusSamples.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManagerSystem::Examples {
namespace {

void Resolve(engine::Handle<TouchRadiusInput>& input) { SensorCommon::FindFirstIfUnset(input, true); }

}  // namespace

void PalmDetectionDebug::OnStart() {
  Resolve(_radiusInput);
  if (engine::UiImage* indicator = _palmIndicator.Get()) indicator->color = engine::Color(0, 0, 0, 0);
}

void PalmDetectionDebug::OnUpdate() {
  const TouchRadiusInput* input = _radiusInput.Get();
  if (!input) return;
  const auto& touches = engine::Input::Touches();
  std::string list = "Touches:\n";
  bool palm = false;
  for (const engine::Touch& t : touches) {
    const bool isPalm = input->IsPalm(t.fingerId, _palmThreshold);
    // One palm among several touches is enough to light the indicator.
    palm = palm || isPalm;
    list += engine::Format("ID: {0} | R: {1:F1}px | {2}\n", t.fingerId, input->GetTouchRadius(t.fingerId).Radius,
                           isPalm ? "<color=red>PALM</color>" : "Finger");
  }
  if (engine::UiText* text = _statusText.Get()) text->text = touches.empty() ? "No touches" : list;
  if (engine::UiImage* indicator = _palmIndicator.Get()) {
    indicator->color = palm ? engine::Color(1, 0, 0, 0.3f) : engine::Color(0, 0, 0, 0);
  }
}

void PressureDrawing::OnStart() { Resolve(_radiusInput); }

void PressureDrawing::OnUpdate() {
  if (engine::Input::TouchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // Tested before the phase, so a contact that counts as a palm neither starts nor extends a line.
  // Without an input component there is no palm filter and drawing goes on.
  if (const TouchRadiusInput* input = _radiusInput.Get(); input && input->IsPalm(touch.fingerId, 80.0f)) return;
  switch (touch.phase) {
    case engine::TouchPhase::Began: StartLine(touch); break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: UpdateLine(touch); break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: EndLine(); break;
  }
}

void PressureDrawing::StartLine(const engine::Touch& touch) {
  _currentFingerID = touch.fingerId;
  // Cleared before the early returns, so if no new line can be made, later movement does not
  // extend the previous one.
  _currentLine = {};
  engine::Object* prefab = _linePrefab.Get();
  if (!prefab) return;
  engine::Object& copy = engine::Object::Instantiate(*prefab);
  engine::LineRenderer* line = copy.GetComponent<engine::LineRenderer>();
  if (!line) return;
  _currentLine = engine::HandleOf(*line);
  line->SetPositionCount(1);
  line->SetPosition(0, GetWorldPosition(touch.position));
  UpdateLineWidth(touch);
}

void PressureDrawing::UpdateLine(const engine::Touch& touch) {
  engine::LineRenderer* line = _currentLine.Get();
  if (!line || touch.fingerId != _currentFingerID) return;
  const engine::Vector3 p = GetWorldPosition(touch.position);
  const int count = line->PositionCount();
  // The gap is measured from the last stored point, so slow movement adds up: two steps of 0.03 in
  // one direction make 0.06 and store a point. A finger at rest adds nothing, and its width is not
  // refreshed either.
  if (count > 0 && engine::Vector3::Distance(p, line->GetPosition(count - 1)) <= 0.05f) return;
  line->SetPositionCount(count + 1);
  line->SetPosition(count, p);
  UpdateLineWidth(touch);
}

void PressureDrawing::UpdateLineWidth(const engine::Touch& touch) {
  engine::LineRenderer* line = _currentLine.Get();
  const TouchRadiusInput* input = _radiusInput.Get();
  if (!line || !input) return;
  // With the default settings a radius of 30 gives 0.3, 5 is raised to 0.1 and 70 is cut to 0.5.
  // std::clamp requires _minWidth not to exceed _maxWidth.
  const float w = std::clamp(input->GetTouchRadius(touch.fingerId).Radius * _radiusSensitivity, _minWidth, _maxWidth);
  line->style.startWidth = line->style.endWidth = w;
}

void PressureDrawing::EndLine() {
  // Lets go of the line without destroying its object, so the finished stroke is not removed here.
  _currentLine = {};
  _currentFingerID = -1;
}

engine::Vector3 PressureDrawing::GetWorldPosition(engine::Vector2 screenPosition) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {screenPosition.x, screenPosition.y, 0.0f};
  engine::Vector3 p = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 10.0f});
  // Puts the points in one plane, so the spacing test in UpdateLine compares x and y alone.
  p.z = 0.0f;
  return p;
}

void TouchSizeCharging::OnStart() { Resolve(_radiusInput); }

void TouchSizeCharging::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (engine::Input::TouchCount() == 0) {
    _currentCharge -= 2.0f * _baseChargeRate * dt;
  } else {
    const TouchRadiusInput* input = _radiusInput.Get();
    const float radius = input ? input->GetTouchRadius(engine::Input::GetTouch(0).fingerId).Radius : 0.0f;
    // With the defaults, a radius of 40 charges at 10 + 40 * 0.5 = 30 a second, while no touch
    // drains 20 a second. A missing input counts as radius 0 and leaves the base rate.
    _currentCharge += (_baseChargeRate + radius * _sizeMultiplier) * dt;
  }
  // The inner max keeps the bounds in order even if _maxCharge is negative.
  _currentCharge = std::clamp(_currentCharge, 0.0f, std::max(0.0f, _maxCharge));
  UpdateVisuals();
}

void TouchSizeCharging::UpdateVisuals() {
  engine::Object* bar = _chargeBar.Get();
  if (!bar) return;
  engine::Vector3 s = bar->Transform().localScale();
  // Only x changes, to the filled fraction: 30 of 100 gives 0.3. A maximum of zero shows an empty
  // bar instead of dividing by zero.
  s.x = _maxCharge > 0.0f ? _currentCharge / _maxCharge : 0.0f;
  bar->Transform().SetLocalScale(s);
}

}  // namespace CoreModules::InputManagerSystem::Examples
