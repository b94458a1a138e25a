/*
 * Turns pen records into two kinds of drawing that share the camera lookup and reading limits at
 * the top. Both controllers set up their input, camera and container object in OnCreate, then keep
 * their handlers bound to the input while enabled. The brush holds one open stroke: an accepted
 * record adds a point and a width, and the whole line is then written to its renderer again. The
 * shading holds no stroke: an accepted record takes a mark from a pool, sets it up and lists it as
 * active until clearing sends it back.
 */
#include "samples/input/strokes/DigitalArtSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::Gestures::DigitalArt {

using InputManagerSystem::Examples::Strokes::FindStylus;

namespace {

// Degrees in one radian. The tilt direction is multiplied by this before it goes to Euler, so pi /
// 2 becomes a turn of 90.
constexpr float kDegrees = 57.29578f;
// A screen position has no depth, so all drawing is placed this far from the camera. With a
// perspective camera a change here also changes how many pixels make a world unit, and so how far
// the pen must move to pass the minimum distances.
constexpr float kDepth = 10.0f;

// Leaves the field as it was when there is no main camera.
void FindCamera(engine::Handle<engine::Camera>& field) {
  if (engine::Camera* c = engine::Camera::Main()) field = engine::HandleOf(*c);
}

// Without a live camera every position is the origin, so callers need no null check of their own.
engine::Vector3 ToWorld(const engine::Handle<engine::Camera>& camera, engine::Vector2 screen) {
  const engine::Camera* c = camera.Get();
  return c ? c->ScreenToWorldPoint({screen.x, screen.y, kDepth}) : engine::Vector3();
}

// A pen reading in 0..1; a reading that is no number counts as none.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// --- PressureBrushController ---

void PressureBrushController::OnCreate() {
  FindStylus(_stylusInput);
  FindCamera(_mainCamera);
  _linesContainer = engine::Object::Create("Lines Container").GetHandle();
}

void PressureBrushController::OnEnable() { Bind(true); }
void PressureBrushController::OnDisable() { Bind(false); }

void PressureBrushController::Bind(bool on) {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &PressureBrushController::HandleStylusDown,
                                                    &PressureBrushController::HandleStylusUpdate,
                                                    &PressureBrushController::HandleStylusUp, on);
}

engine::Vector3 PressureBrushController::GetWorldPosition(engine::Vector2 screen) const { return ToWorld(_mainCamera, screen); }

engine::Vector3 PressureBrushController::GetAveragePosition(const std::deque<engine::Vector3>& positions) {
  if (positions.empty()) return {};
  engine::Vector3 sum;
  for (const engine::Vector3& p : positions) sum = sum + p;
  return sum / static_cast<float>(positions.size());
}

void PressureBrushController::HandleStylusDown(const StylusData& d) {
  if (!d.IsStylus) return;
  // Must come before the first point: it empties the smoothing buffer, so no position of an
  // earlier stroke is averaged into this one.
  StartNewStroke();
  AddPointToStroke(GetWorldPosition(d.ScreenPosition), d.Pressure);
}

void PressureBrushController::HandleStylusUpdate(const StylusData& d) {
  // Updates count only while a stroke's line is alive; a move without a pen down before it, or
  // after the line was destroyed, is dropped.
  if (!d.IsStylus || !_currentLine.Get()) return;
  const engine::Vector3 world = GetWorldPosition(d.ScreenPosition);
  // Measured to the last stored (smoothed) point, so a dropped sample never enters the queue.
  if (!_currentPoints.empty() && engine::Vector3::Distance(world, _currentPoints.back()) < _minPointDistance * 0.01f)
    return;
  // Smoothing makes the line lag, so a pen that stops still adds points until the mean catches up.
  // With a window of 3 and samples at 0, 1 and 2 the last point is 1; further samples at 2 give
  // 1.67, then 2, and after that they are dropped.
  AddPointToStroke(world, d.Pressure);
}

void PressureBrushController::HandleStylusUp(const StylusData& d) {
  if (!d.IsStylus || !_currentLine.Get()) return;
  FinalizeStroke();
  // Only the handle is let go. The line object stays in the container as finished ink, where
  // ClearAllStrokes finds it as a child.
  _currentLine = {};
  _currentPoints.clear();
  _currentWidths.clear();
  _smoothingBuffer.clear();
}

void PressureBrushController::StartNewStroke() {
  // Reset first, so that if the prefab, container or renderer is missing, the new points cannot be
  // written onto the previous line.
  _currentLine = {};
  engine::Object* prefab = _lineRendererPrefab.Get();
  engine::Object* container = _linesContainer.Get();
  if (prefab && container) {
    engine::Object& o = engine::Object::Instantiate(*prefab, &container->Transform());
    if (auto* line = o.GetComponent<engine::LineRenderer>()) {
      line->SetPositionCount(0);
      line->style.startColor = line->style.endColor = _brushColor;
      // The stored points are world positions, so the container's own transform must not be
      // applied to them.
      line->useWorldSpace = true;
      _currentLine = engine::HandleOf(*line);
    }
  }
  _currentPoints.clear();
  _currentWidths.clear();
  _smoothingBuffer.clear();
}

void PressureBrushController::AddPointToStroke(engine::Vector3 position, float pressure) {
  engine::Vector3 point = position;
  if (_smoothPoints) {
    _smoothingBuffer.push_back(position);
    // A window below one still keeps the newest position, so the mean is never of nothing.
    const std::size_t window = static_cast<std::size_t>(std::max(_smoothingSamples, 1));
    while (_smoothingBuffer.size() > window) _smoothingBuffer.pop_front();
    point = GetAveragePosition(_smoothingBuffer);
  }
  _currentPoints.push_back(point);
  // Linear between the limits: with 0.02 and 0.2, pressure 0.5 gives 0.02 + 0.18 * 0.5 = 0.11.
  // Pushed together with the point, so both lists keep the same length.
  _currentWidths.push_back(_minWidth + (_maxWidth - _minWidth) * Unit(pressure));
  UpdateLineRenderer();
}

void PressureBrushController::UpdateLineRenderer() {
  engine::LineRenderer* line = _currentLine.Get();
  if (!line || _currentPoints.empty()) return;
  line->SetPositionCount(static_cast<int>(_currentPoints.size()));
  line->SetPositions(_currentPoints);
  engine::Curve curve;
  const std::size_t n = _currentWidths.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Keys are spaced by index, not by distance along the line: three widths sit at 0, 0.5 and 1.
    // Each new point therefore shifts the earlier keys, which is why the curve is built afresh
    // every time. A single width gets key 0, which avoids 0 / 0.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    curve.AddKey({t, _currentWidths[i]});
  }
  line->style.widthCurve = std::move(curve);
}

void PressureBrushController::ClearAllStrokes() {
  if (engine::Object* container = _linesContainer.Get()) {
    for (engine::Object* child : container->Transform().Children())
      if (child) engine::Object::Destroy(*child);
  }
  // Ends an open stroke as well: further updates are ignored until the pen comes down again.
  _currentLine = {};
  _currentPoints.clear();
  _currentWidths.clear();
  _smoothingBuffer.clear();
}

// --- TiltShadingController ---

void TiltShadingController::OnCreate() {
  FindStylus(_stylusInput);
  FindCamera(_mainCamera);
  _shadingContainer = engine::Object::Create("Shading Container").GetHandle();
  // Must follow the container's creation, because NewMark returns null without one and the pool
  // would stay empty.
  InitializePool();
}

void TiltShadingController::OnEnable() { Bind(true); }
void TiltShadingController::OnDisable() { Bind(false); }

void TiltShadingController::Bind(bool on) {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &TiltShadingController::HandleStylusDown,
                                                    &TiltShadingController::HandleStylusUpdate,
                                                    &TiltShadingController::HandleStylusUp, on);
}

engine::Vector3 TiltShadingController::GetWorldPosition(engine::Vector2 screen) const { return ToWorld(_mainCamera, screen); }

void TiltShadingController::SetOpacityRange(float min, float max) {
  _minOpacity = std::clamp(min, 0.0f, 1.0f);
  _maxOpacity = std::clamp(max, 0.0f, 1.0f);
}

void TiltShadingController::SetScaleRange(float min, float max) {
  _minScale = std::max(min, 0.1f);
  // A maximum below the minimum is raised to it: (3, 1) gives 3 to 3.
  _maxScale = std::max(max, _minScale);
}

// Linear in the angle: pi / 4 gives 0.5. Unit limits larger angles to 1 and turns a reading that
// is no number into 0.
float TiltShadingController::CalculateTiltFactor(float tiltAngle) { return Unit(tiltAngle / (std::numbers::pi_v<float> / 2.0f)); }

engine::SpriteRenderer* TiltShadingController::NewMark() {
  engine::Object* prefab = _shadingBrushPrefab.Get();
  engine::Object* container = _shadingContainer.Get();
  if (!prefab || !container) return nullptr;
  engine::Object& o = engine::Object::Instantiate(*prefab, &container->Transform());
  return o.GetComponent<engine::SpriteRenderer>();
}

void TiltShadingController::InitializePool() {
  for (int i = 0; i < _poolSize; ++i) {
    engine::SpriteRenderer* mark = NewMark();
    // What made one mark fail would make the next fail too, so the loop ends and the pool stays
    // short.
    if (!mark) return;
    mark->Owner().SetActive(false);
    _shadingPool.push_back(engine::HandleOf(*mark));
  }
}

engine::SpriteRenderer* TiltShadingController::GetShadingFromPool() {
  // Marks destroyed from outside are skipped; the pool grows without limit.
  while (!_shadingPool.empty()) {
    engine::SpriteRenderer* mark = _shadingPool.front().Get();
    _shadingPool.pop_front();
    if (mark) return mark;
  }
  // A mark made here joins the pool only later, when ClearAllShading returns it.
  return NewMark();
}

void TiltShadingController::ReturnShadingToPool(engine::SpriteRenderer& mark) {
  mark.Owner().SetActive(false);
  // Returned at the back and taken from the front, so the mark idle longest is used first.
  _shadingPool.push_back(engine::HandleOf(mark));
}

void TiltShadingController::HandleStylusDown(const StylusData& d) {
  if (!d.IsStylus) return;
  _lastMarkPosition = GetWorldPosition(d.ScreenPosition);
  CreateShadingMark(d);
}

void TiltShadingController::HandleStylusUpdate(const StylusData& d) {
  if (!d.IsStylus) return;
  const engine::Vector3 world = GetWorldPosition(d.ScreenPosition);
  if (engine::Vector3::Distance(world, _lastMarkPosition) < _minMarkDistance * 0.01f) return;
  CreateShadingMark(d);
  // Moves on only when a step was long enough, so short steps add up: with a limit of 0.1, steps
  // of 0.04 stamp on the third, at 0.12.
  _lastMarkPosition = world;
}

void TiltShadingController::CreateShadingMark(const StylusData& d) {
  engine::SpriteRenderer* mark = GetShadingFromPool();
  if (!mark) return;
  engine::Transform& t = mark->Transform();
  t.SetPosition(GetWorldPosition(d.ScreenPosition));
  const float tilt = CalculateTiltFactor(d.TiltAngle);
  engine::Color c = _shadingColor;
  // Pressure scales the whole tilt opacity: with 0.1 to 0.8, half tilt and pressure 0.5 give 0.5 *
  // 0.45 = 0.225, and no pressure gives a fully clear mark at any tilt.
  c.a = Unit(d.Pressure) * (_minOpacity + (_maxOpacity - _minOpacity) * tilt);
  mark->color = c;
  const float s = _minScale + (_maxScale - _minScale) * tilt;
  t.SetLocalScale({s, s, s});
  const float turn = std::isfinite(d.TiltDirection) ? d.TiltDirection * kDegrees : 0.0f;
  t.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, turn));
  // Shown last, so a reused mark does not appear with its former place, colour or size.
  mark->Owner().SetActive(true);
  _activeShadings.push_back(engine::HandleOf(*mark));
}

void TiltShadingController::ClearAllShading() {
  for (const auto& h : _activeShadings)
    if (engine::SpriteRenderer* mark = h.Get()) ReturnShadingToPool(*mark);
  // Emptied so that a second call cannot pool the same mark twice, which would let one sprite
  // serve two stamps.
  _activeShadings.clear();
}

}  // namespace CoreModules::InputManager::Examples::Gestures::DigitalArt
