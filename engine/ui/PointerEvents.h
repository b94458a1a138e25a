#pragma once
// The records the UI event seam passes around: a pointer (touch or mouse) and the hits a
// raycast found under it. Screen positions are pixels, origin at the bottom left.

#include <string>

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
  int sortOrder = 0;   // of the raycaster that found it
  int depth = 0;       // graphics: drawing order within the raycaster, later is on top
  float distance = 0;  // physics: from the camera
  Vector2 screenPosition;
  Vector3 worldPosition;
  Vector3 worldNormal;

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
};

}  // namespace engine
