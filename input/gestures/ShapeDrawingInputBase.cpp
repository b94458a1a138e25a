/*
 * Turns the input manager's began, moved and ended events into one finger's path and has the
 * derived class judge it. OnCreate has to settle the manager before OnEnable can subscribe to it.
 * Points gather in _pathPoints until the lift or the point limit calls CompleteDrawing, which
 * fills _smoothedPath and then _normalizedPath and runs the match. Recognize takes the same
 * processing and matching steps for a path supplied from outside.
 */
#include "input/gestures/ShapeDrawingInputBase.h"

#include <string>

#include "engine/core/Runtime.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/StrokeMath.h"

namespace CoreModules::InputManagerSystem {

namespace {
// Each interior point becomes the mean of itself and its unsmoothed neighbours.
void SmoothOnce(std::vector<engine::Vector2>& path, std::vector<engine::Vector2>& scratch) {
  if (path.size() < 3) return;
  // The means are read from this copy because path is overwritten as the loop runs. For heights 0,
  // 3, 0, 0 the third point becomes (3 + 0 + 0) / 3 = 1; read from path it would use the already
  // averaged 1 and give 0.33.
  scratch.assign(path.begin(), path.end());
  for (std::size_t k = 1; k + 1 < scratch.size(); ++k) {
    const engine::Vector2& a = scratch[k - 1];
    const engine::Vector2& b = scratch[k];
    const engine::Vector2& c = scratch[k + 1];
    path[k] = engine::Vector2((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f);
  }
}
}  // namespace

const char* ShapeTypeName(ShapeType type) {
  switch (type) {
    case ShapeType::Unknown: return "Unknown";
    case ShapeType::Circle: return "Circle";
    case ShapeType::Line: return "Line";
    case ShapeType::Square: return "Square";
    case ShapeType::Rectangle: return "Rectangle";
    case ShapeType::Triangle: return "Triangle";
    case ShapeType::Custom: return "Custom";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer. With no
  // default in the switch, a compiler can warn about an enumerator that lacks a case.
  return "Unknown";
}

// Copies the settings and the manager handle only. The path, the drawing state and the event
// subscribers start fresh, and _subscribedTo stays empty because a copied value would make the new
// object's OnEnable return before subscribing.
ShapeDrawingInputBase::ShapeDrawingInputBase(const ShapeDrawingInputBase& other)
    : engine::Component(other),
      _minPointDistance(other._minPointDistance),
      _maxPathPoints(other._maxPathPoints),
      _matchThreshold(other._matchThreshold),
      _normalizeScale(other._normalizeScale),
      _smoothPath(other._smoothPath),
      _smoothingIterations(other._smoothingIterations),
      _showDebugPath(other._showDebugPath),
      _debugPathColor(other._debugPathColor),
      _inputManager(other._inputManager) {}

// With a ScreenUnit of 1080, the default spacing of 0.005 comes to 5.4 pixels.
float ShapeDrawingInputBase::ScreenDistance(float fraction) { return fraction * strokes::ScreenUnit(); }

void ShapeDrawingInputBase::OnCreate() {
  // A manager assigned beforehand is kept; the scene is searched only when the handle is empty.
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  if (!_inputManager) {
    std::string message = "[";
    message += ClassTag();
    message += "] Không tìm thấy InputManager trong scene!";
    InputManagerSystemLog::Error(message);
  }
}

void ShapeDrawingInputBase::OnEnable() {
  InputManager* manager = _inputManager.Get();
  // A second enable without a disable between would otherwise deliver each event twice.
  if (!manager || _subscribedTo) return;
  manager->OnInputBegan() += PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnBegan);
  manager->OnInputMoved() += PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnMoved);
  manager->OnInputEnded() += PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnEnded);
  // Remembers which manager was subscribed to, so OnDisable leaves that one even if _inputManager
  // has been reassigned since.
  _subscribedTo = _inputManager;
}

void ShapeDrawingInputBase::OnDisable() {
  if (InputManager* manager = _subscribedTo.Get()) {
    // Each removal builds its handler from the same object and method as OnEnable did, so the two
    // lists must be changed together.
    manager->OnInputBegan() -= PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnBegan);
    manager->OnInputMoved() -= PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnMoved);
    manager->OnInputEnded() -= PayloadHandler<InputData>(this, &ShapeDrawingInputBase::OnEnded);
  }
  // Cleared even when the manager is gone, or the next OnEnable would take the subscription as
  // still standing.
  _subscribedTo = {};
}

// The three receivers drop null payloads and forward to virtual handlers, so a derived class
// changes the behaviour by overriding those and needs no subscription of its own.
void ShapeDrawingInputBase::OnBegan(const std::shared_ptr<InputData>& data) {
  if (data) HandleFingerDown(*data);
}
void ShapeDrawingInputBase::OnMoved(const std::shared_ptr<InputData>& data) {
  if (data) HandleFingerUpdate(*data);
}
void ShapeDrawingInputBase::OnEnded(const std::shared_ptr<InputData>& data) {
  if (data) HandleFingerUp(*data);
}

void ShapeDrawingInputBase::HandleFingerDown(const InputData& data) {
  // A second finger touching down during a drawing is ignored; the first one owns the path until
  // it completes.
  if (_isDrawing) return;
  _isDrawing = true;
  _currentFingerID = data.FingerID;
  _pathPoints.clear();
  _pathPoints.push_back(data.ScreenPosition);
  detail::RaiseGuarded(_onDrawStart, ClassTag(), "OnDrawStart", data.ScreenPosition);
}

void ShapeDrawingInputBase::HandleFingerUpdate(const InputData& data) {
  if (!_isDrawing || data.FingerID != _currentFingerID) return;
  const engine::Vector2 p = data.ScreenPosition;
  // Measured from the last kept point, not the last reported one, so slow movement adds up: at a
  // spacing of 5.4 pixels, steps of 2 pixels keep the third, 6 pixels away.
  if (!_pathPoints.empty() && engine::Vector2::Distance(_pathPoints.back(), p) < ScreenDistance(_minPointDistance)) return;
  // At the limit the new point is dropped and the drawing ends at once. The finger's later moves
  // and its lift then fail the _isDrawing test, so the path is not completed twice.
  if (static_cast<int>(_pathPoints.size()) >= _maxPathPoints) {
    CompleteDrawing();
    return;
  }
  _pathPoints.push_back(p);
  detail::RaiseGuarded(_onDrawing, ClassTag(), "OnDrawing", p);
}

void ShapeDrawingInputBase::HandleFingerUp(const InputData& data) {
  if (_isDrawing && data.FingerID == _currentFingerID) CompleteDrawing();
}

void ShapeDrawingInputBase::CompleteDrawing() {
  // The state is cleared before the match and the events, so their handlers already see
  // IsDrawing() as false.
  _isDrawing = false;
  _currentFingerID = -1;
  if (_pathPoints.size() < 3) return;
  ProcessPath();
  if (MatchesPattern()) OnPatternMatched();
  detail::RaiseGuarded(_onDrawEnd, ClassTag(), "OnDrawEnd");
}

bool ShapeDrawingInputBase::Recognize(const std::vector<engine::Vector2>& rawPath) {
  // Replaces the current path, so rawPath must not be this object's own PathPoints(): a vector
  // cannot be assigned from a range of itself.
  _pathPoints.assign(rawPath.begin(), rawPath.end());
  if (_pathPoints.size() < 3) return false;
  ProcessPath();
  return MatchesPattern();
}

void ShapeDrawingInputBase::ProcessPath() {
  // Works on a copy, which leaves the raw screen points for derived classes to measure.
  _smoothedPath.assign(_pathPoints.begin(), _pathPoints.end());
  if (_smoothPath) {
    for (int i = 0; i < _smoothingIterations; ++i) SmoothOnce(_smoothedPath, _smoothScratch);
  }
  // Refilled in place: a drawing allocates nothing once the lists have grown.
  _normalizedPath.assign(_smoothedPath.begin(), _smoothedPath.end());
  // With normalising off, _normalizedPath holds the smoothed screen pixels, so matching code
  // cannot take the unit box for granted.
  if (_normalizeScale) strokes::NormalizeInto(_normalizedPath, _normalizedPath);
}

void ShapeDrawingInputBase::SmoothPath(std::vector<engine::Vector2>& path) {
  std::vector<engine::Vector2> scratch;
  SmoothOnce(path, scratch);
}

std::vector<engine::Vector2> ShapeDrawingInputBase::NormalizePath(const std::vector<engine::Vector2>& path) {
  std::vector<engine::Vector2> out(path.size());
  strokes::NormalizeInto(path, out);
  return out;
}

std::vector<engine::Vector2> ShapeDrawingInputBase::ResamplePath(const std::vector<engine::Vector2>& path, int targetPointCount) {
  if (path.empty()) return {};
  // A target of zero or less still yields one point.
  std::vector<engine::Vector2> out(static_cast<std::size_t>(std::max(1, targetPointCount)));
  strokes::ResampleInto(path, out);
  return out;
}

}  // namespace CoreModules::InputManagerSystem
