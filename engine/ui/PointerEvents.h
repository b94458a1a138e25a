#pragma once
// The records the UI event seam passes around: a pointer (touch or mouse) and the hits a
// raycast found under it. Screen positions are pixels, origin at the bottom left.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

enum class RaycasterKind { Graphic = 0, Physics = 1 };

struct UiRaycastHit {
  Handle<Object> object;
  std::string tag;
  int layer = 0;
  RaycasterKind kind = RaycasterKind::Graphic;
  int sortingLayer = 0;  // graphics: rank of the canvas's sorting layer, higher on top
  int sortOrder = 0;     // graphics: the canvas's (or raycaster's) sorting order
  int depth = 0;         // graphics: drawing order within the raycaster, later is on top
  float distance = 0;    // physics: from the camera; camera canvases: from their camera
  Vector2 screenPosition;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Handle<Camera> camera;  // the camera the hit was seen through; none for overlay UI

  bool IsValid() const { return object.IsAlive(); }
};

struct PointerEvent {
  static constexpr int MouseId = -1;

  int pointerId = MouseId;  // a finger id, or MouseId
  Vector2 position;
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where the press began
  bool pressed = false;
  int button = 0;
  // The topmost hit under the pointer when the event system last looked, if any.
  Handle<Object> hovered;
  UiRaycastHit topHit;

  // Event dispatch state (UiEventRouter fills it; handlers read it).
  Handle<Object> pointerPress;     // took the press: the pointer-down handler, else the click handler
  Handle<Object> rawPointerPress;  // what lay under the press
  Handle<Object> pointerClick;     // the click handler found at the press
  Handle<Object> pointerDrag;      // the drag handler found at the press
  bool dragging = false;
  bool eligibleForClick = false;
  UiRaycastHit pressHit;
  Handle<Camera> pressEventCamera;  // the camera of the press hit; none for overlay UI
  Handle<Camera> enterEventCamera;  // the camera of the hit the pointer last entered
  // The hovered object and its ancestors, deepest first, as last entered.
  std::vector<Handle<Object>> hoverChain;
};

}  // namespace engine
