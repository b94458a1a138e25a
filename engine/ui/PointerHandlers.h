#pragma once
// What a component implements to hear pointer events on its object. The event system sends
// each event to the nearest object, from the hit object up through its ancestors, that has
// an active, enabled component implementing the matching interface, and there to every such
// component in component order. A handler that throws is logged and the others still run.
//
// A raycast filter can turn down hits: a graphic is hit only when every enabled filter on
// its object and its ancestors accepts the point.

#include "engine/ui/PointerEvents.h"

namespace engine {

class Camera;

class IUiPointerDown {
 public:
  virtual ~IUiPointerDown() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IUiPointerUp {
 public:
  virtual ~IUiPointerUp() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

// Press and release over the same click handler, not turned into a drag.
class IUiPointerClick {
 public:
  virtual ~IUiPointerClick() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IUiPointerEnter {
 public:
  virtual ~IUiPointerEnter() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
};

class IUiPointerExit {
 public:
  virtual ~IUiPointerExit() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};

// Sent once the pressed pointer moved the drag threshold away from its press position.
class IUiBeginDrag {
 public:
  virtual ~IUiBeginDrag() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

// The drag target is the nearest IUiDrag handler at the press; it gets every move.
class IUiDrag {
 public:
  virtual ~IUiDrag() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class IUiEndDrag {
 public:
  virtual ~IUiEndDrag() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

class IUiRaycastFilter {
 public:
  virtual ~IUiRaycastFilter() = default;
  // camera: the canvas's camera, null for overlay UI.
  virtual bool AcceptsRaycast(Vector2 screenPoint, const Camera* camera) const = 0;
};

}  // namespace engine
