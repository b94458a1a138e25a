/*
 * Reads touch and mouse state for the current frame and filters out presses that land on the UI.
 * TryReadStageTap passes each candidate to IsOverUi, which raycasts through the current router
 * using a shared pointer record and result list. That shared static state means calls must not
 * overlap on several threads.
 */
#include "gameplay/cannon/TapInput.h"

#include "engine/input/Input.h"

namespace Quorvel::Gameplay {

engine::PointerEvent TapInput::_pointerData{};
engine::Handle<engine::UiEventRouter> TapInput::_pointerDataOwner{};

std::vector<engine::UiRaycastHit>& TapInput::RaycastResults() {
  static std::vector<engine::UiRaycastHit> results = [] {
    std::vector<engine::UiRaycastHit> v;
    v.reserve(16);
    return v;
  }();
  return results;
}

bool TapInput::AnyPointerHeld() { return engine::Input::TouchCount() > 0 || engine::Input::MouseHeld(0); }

bool TapInput::TryReadStageTap(engine::Vector2& screenPosition) {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  // Any touch on the screen shuts out the mouse for the frame, even if none of the touches has
  // just begun.
  if (!touches.empty()) {
    for (const engine::Touch& touch : touches) {
      // A touch that begins over the UI is skipped, not final: a second finger that begins on the
      // stage in the same frame still counts.
      if (touch.phase == engine::TouchPhase::Began && !IsOverUi(touch.position)) {
        screenPosition = touch.position;
        return true;
      }
    }
  } else if (engine::Input::MouseDown(0)) {
    const engine::Vector3 mouse = engine::Input::MousePosition();
    const engine::Vector2 position(mouse.x, mouse.y);
    if (!IsOverUi(position)) {
      screenPosition = position;
      return true;
    }
  }
  screenPosition = engine::Vector2::zero();
  return false;
}

bool TapInput::IsOverUi(const engine::Vector2& screenPosition) {
  engine::UiEventRouter* router = engine::UiEventRouter::Current();
  if (!router) return false;
  const engine::Handle<engine::UiEventRouter> owner = engine::HandleOf(*router);
  // The record starts afresh when the router changes, so nothing stored for one router carries
  // over to the next.
  if (!(owner == _pointerDataOwner)) {
    _pointerData = engine::PointerEvent{};
    _pointerDataOwner = owner;
  }
  _pointerData.position = screenPosition;
  std::vector<engine::UiRaycastHit>& results = RaycastResults();
  results.clear();
  router->RaycastAll(_pointerData, results);
  bool overUi = false;
  for (const engine::UiRaycastHit& hit : results) {
    if (hit.kind == engine::RaycasterKind::Graphic) {
      overUi = true;
      break;
    }
  }
  // Drops the hits but keeps the vector's capacity for the next raycast.
  results.clear();
  return overUi;
}

}  // namespace Quorvel::Gameplay
