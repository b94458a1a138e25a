/*
 * Reads fingers from a shared touch filter once per frame and turns them into a count, two zone
 * points or a player move. The board and split-screen samples pass a predicate to the filter and
 * use the list it returns at once, clearing last frame's result first. The UI sample takes the
 * filtered fingers directly, adds the mouse, and sends both through one ray cast into the physics
 * world. All of them share the start step that looks up a filter when none was assigned, and skip
 * the frame while there is none.
 */
#include "samples/input/regions/FilterSamples.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiRectUtility.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

using Navigation::TouchFilter;

// A filter assigned beforehand wins; otherwise the first one in the running scene is taken. If
// there is none the handle stays empty, which the update methods check for.
void TouchFilterSample::OnStart() {
  if (!_touchFilter.Get()) {
    if (TouchFilter* f = engine::Runtime::Current().FindFirst<TouchFilter>()) _touchFilter = engine::HandleOf(*f);
  }
}

void RestrictedAreaInteraction::OnUpdate() {
  // Cleared before the early return, so a lost filter or board reads as no fingers and not as the
  // last count.
  _fingersOnBoard = 0;
  TouchFilter* filter = _touchFilter.Get();
  engine::UiRect* board = _gameBoardRect.Get();
  if (!filter || !board) return;
  const engine::UiCanvas* canvas = _canvas.Get();
  const engine::Camera* camera = nullptr;
  // An overlay canvas is laid out directly in screen pixels, so the rectangle test gets a null
  // camera. The other render modes need the canvas's own camera to project the rectangle.
  if (canvas && canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) camera = canvas->worldCamera.Get();
  const auto& onBoard = filter->FilterFingers([board, camera](const FingerData& f) {
    return engine::UiRectUtility::RectangleContainsScreenPoint(*board, f.CurrentScreenPosition, camera);
  });
  _fingersOnBoard = static_cast<int>(onBoard.size());
}

void SplitScreenControl::OnUpdate() {
  _movementPoint.reset();
  _actionPoint.reset();
  TouchFilter* filter = _touchFilter.Get();
  if (!filter) return;
  const float width = static_cast<float>(engine::Screen::Width());
  // Each call overwrites the filter's list: read the first finger before asking again.
  const auto& movement = filter->FilterFingers([width](const FingerData& f) { return IsMovementSide(f.CurrentScreenPosition.x, width); });
  if (!movement.empty()) _movementPoint = movement.front()->CurrentScreenPosition;
  const auto& action = filter->FilterFingers([width](const FingerData& f) { return !IsMovementSide(f.CurrentScreenPosition.x, width); });
  if (!action.empty()) _actionPoint = action.front()->CurrentScreenPosition;
}

void SplitScreenControl::OnGui() {
  if (!_showDebugLines) return;
  const float half = static_cast<float>(engine::Screen::Width()) * 0.5f;
  // The line is 4 pixels wide and centred on the split: a width of 1280 gives x 638 to 642.
  engine::Gui::Box(engine::Rect(half - 2, 0, 4, static_cast<float>(engine::Screen::Height())));
  engine::Gui::Label(engine::Rect(10, 10, 100, 20), "Movement Zone");
  engine::Gui::Label(engine::Rect(half + 10, 10, 100, 20), "Action Zone");
}

void UIFilterExample::OnStart() {
  // The base step has to run first, as it may be what fills the handle used on the next line.
  TouchFilterSample::OnStart();
  if (TouchFilter* f = _touchFilter.Get()) f->SetIgnoreUI(true);
}

void UIFilterExample::OnUpdate() {
  TouchFilter* filter = _touchFilter.Get();
  if (!filter) return;
  for (const auto& finger : filter->GetFilteredFingers()) {
    // An age of zero marks a finger in its first frame, so a held finger gives one press and not
    // one per frame.
    if (finger && finger->Age == 0.0f) HandlePress(finger->CurrentScreenPosition);
  }
  if (engine::Input::MouseDown(0)) {
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 p(m.x, m.y);
    // The mouse position doesn't come from the filter, so the UI test is made here.
    if (!TouchFilter::IsPositionOverUI(p)) HandlePress(p);
  }
}

void UIFilterExample::HandlePress(engine::Vector2 screenPosition) {
  engine::Camera* camera = engine::Camera::Main();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return;
  const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
  engine::RaycastHit hit;
  // A ray that hits nothing leaves both the effect and the player where they were.
  if (!world->Raycast(ray.origin, ray.direction, hit)) return;
  if (_clickEffect.Get()) {
    _clickEffect.Get()->Transform().SetPosition(hit.point);
    Samples::PlayParticles(_clickEffect);
  }
  if (engine::Object* player = _player.Get()) {
    const engine::Vector3 at = player->Transform().position();
    // The player takes x and z from the hit and keeps its own height: at height 1, a hit at (3, 0,
    // 4) moves it to (3, 1, 4).
    player->Transform().SetPosition({hit.point.x, at.y, hit.point.z});
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
