/*
 * Turns the first touch or the left mouse button into drag events. OnUpdate feeds both sources
 * into the same steps: PressStart arms a press, PressMove turns it into a drag once it passes the
 * threshold and reports movement, and DragEnd closes it. The press flag, the drag flag and three
 * positions carry the state between frames. In debug mode the path is also recorded and drawn as
 * an overlay.
 */
#include <algorithm>

#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/LightweightSupport.h"
#include "input/gestures/SimpleDragInput.h"

namespace CoreModules::InputManagerSystem::Lightweight {

namespace {
using CoreModules::InputManagerSystem::detail::RaiseGuarded;
constexpr std::string_view kTag = "SimpleDragInput";
}

void SimpleDragInput::OnCreate() { _cachedCamera = detail::PickCamera(_camera); }

void SimpleDragInput::SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode, float distance) {
  // A null camera stores an empty handle. The cached handle is replaced as well, because
  // conversions read that one and PickCamera runs only in OnCreate.
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  _cachedCamera = _camera;
  _worldSpaceDistance = distance;
}

// Drops a drag under way without raising OnDragEnded, so a listener that needs the end must handle
// this case itself.
void SimpleDragInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isDragging = false;
  _dragTrail.clear();
}

// Projects the delta and the screen origin at the same depth and subtracts, which removes the
// camera's own position. If they land at (2.5, 3) and (2, 3), the result is (0.5, 0). Without a
// camera the screen delta comes back unchanged.
engine::Vector2 SimpleDragInput::ScreenDeltaToWorld(engine::Vector2 delta) const {
  const engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return delta;
  const engine::Vector3 a = camera->ScreenToWorldPoint(engine::Vector3(delta.x, delta.y, _worldSpaceDistance));
  const engine::Vector3 b = camera->ScreenToWorldPoint(engine::Vector3(0.0f, 0.0f, _worldSpaceDistance));
  return engine::Vector2(a.x - b.x, a.y - b.y);
}

void SimpleDragInput::OnUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.empty()) {
    // Closes a drag whose touch vanished without an end phase. A held mouse button is exempt,
    // since a mouse drag normally runs with no touches at all.
    if (_isDragging && !(_enableMouseInput && engine::Input::MouseHeld(0))) DragEnd();
  } else {
    const engine::Touch& touch = touches.front();
    switch (touch.phase) {
      case engine::TouchPhase::Began: PressStart(touch.position); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary: PressMove(touch.position); break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: DragEnd(); break;
    }
  }
  if (!detail::MousePathRuns(_enableMouseInput)) return;
  // Down is handled before held, so a press has its start position before any movement is measured
  // from it.
  if (engine::Input::MouseDown(0)) PressStart(detail::MousePoint());
  if (engine::Input::MouseHeld(0)) PressMove(detail::MousePoint());
  if (engine::Input::MouseUp(0)) DragEnd();
}

void SimpleDragInput::PressStart(engine::Vector2 position) {
  if (_requireStartOnObject && !detail::IsOnObject(_cachedCamera.Get(), position, _raycastLayers, Owner())) {
    // Refusing the press here makes PressMove ignore the movement that follows, until a later
    // press is accepted.
    _pressAccepted = false;
    return;
  }
  _pressAccepted = true;
  _dragStartPos = _lastDragPos = _currentDragPos = position;
  if (_debugMode) {
    _dragTrail.clear();
    _dragTrail.push_back(position);
  }
}

void SimpleDragInput::PressMove(engine::Vector2 position) {
  if (!_pressAccepted) return;
  _currentDragPos = position;
  if (!_isDragging) {
    // _lastDragPos stays at the press point until the threshold is reached, so no movement is
    // lost. With a threshold of 10, a move of 8 reports nothing; at 12, OnDragBegan gives the
    // press point and the first OnDragging delta covers the full 12.
    if (engine::Vector2::Distance(_dragStartPos, position) < _dragThreshold) return;
    _isDragging = true;
    RaiseGuarded(Events.OnDragBegan, kTag, "OnDragBegan", _dragStartPos);
  }
  RaiseGuarded(Events.OnDragging, kTag, "OnDragging", engine::Vector2(position - _lastDragPos));
  RaiseGuarded(Events.OnDraggingAtPosition, kTag, "OnDraggingAtPosition", position);
  _lastDragPos = position;
  if (_debugMode && _showDragTrail) _dragTrail.push_back(position);
}

void SimpleDragInput::DragEnd() {
  // A press that never passed the threshold ends without an event, and a repeated call does
  // nothing.
  if (!_isDragging) return;
  _isDragging = false;
  // Reports the position of the last PressMove, as the lift position is not passed in.
  RaiseGuarded(Events.OnDragEnded, kTag, "OnDragEnded", _currentDragPos);
}

void SimpleDragInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  // Two points are needed for a line. The trail is kept after a drag ends, so it stays visible
  // until the next accepted debug press or DisableGesture clears it.
  if (!_debugMode || !_showDragTrail || _dragTrail.size() < 2) return;
  const float h = static_cast<float>(engine::Screen::Height());
  const engine::Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  for (std::size_t i = 1; i < _dragTrail.size(); ++i) {
    out.push_back(OverlayShape::Line(ScreenPointToGui(_dragTrail[i - 1], h), ScreenPointToGui(_dragTrail[i], h), yellow, 3.0f));
  }
  const engine::Vector2 s = ScreenPointToGui(_dragStartPos, h);
  // Offsetting by half the size centres the square on the start point: 15 for a side of 30, and 12
  // for the 24 used below.
  out.push_back(OverlayShape::Fill(engine::Rect(s.x - 15.0f, s.y - 15.0f, 30.0f, 30.0f), engine::Color(0.0f, 1.0f, 0.0f, 1.0f)));
  if (_isDragging) {
    const engine::Vector2 c = ScreenPointToGui(_currentDragPos, h);
    out.push_back(OverlayShape::Fill(engine::Rect(c.x - 12.0f, c.y - 12.0f, 24.0f, 24.0f), engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
  }
}

void SimpleDragInput::OnGui() {
  // The member vector is refilled on each call, so its storage can be reused between draws.
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

}  // namespace CoreModules::InputManagerSystem::Lightweight
