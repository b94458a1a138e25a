#pragma once
// The pointer path the virtual dial, lever, pad and button (and their handler forms) share:
// a press starts the control while it is interactable, a drag moves it while it is held, a
// release ends it (some controls end on any release, others only while held) and so does the
// pointer leaving it while held. The dragged controls also share where a pointer lands in
// their own element's space.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace CoreModules::InputManagerSystem::UI {

class PointerPressControl : public engine::IUiPointerDown, public engine::IUiPointerUp, public engine::IUiPointerExit {
 public:
  bool _interactable = true;

  void OnPointerDown(const engine::PointerEvent& e) final {
    if (_interactable) PointerPressed(e);
  }
  void OnPointerUp(const engine::PointerEvent& e) final {
    if (_interactable && (!_releaseNeedsHold || PointerHeld())) PointerReleased(&e);
  }
  void OnPointerExit(const engine::PointerEvent&) final {
    if (_interactable && PointerHeld()) PointerReleased(nullptr);
  }

 protected:
  explicit PointerPressControl(bool releaseNeedsHold) : _releaseNeedsHold(releaseNeedsHold) {}

  virtual bool PointerHeld() const = 0;
  virtual void PointerPressed(const engine::PointerEvent& e) = 0;
  // The release, or null when the pointer left the control.
  virtual void PointerReleased(const engine::PointerEvent* release) = 0;

 private:
  bool _releaseNeedsHold;
};

class PointerDragControl : public PointerPressControl, public engine::IUiDrag {
 public:
  void OnDrag(const engine::PointerEvent& e) final {
    if (_interactable && PointerHeld()) PointerDragged(e);
  }

 protected:
  using PointerPressControl::PointerPressControl;

  virtual void PointerDragged(const engine::PointerEvent& e) = 0;
  // The control's element, its canvas and the camera that canvas is seen through.
  void CachePointerSpace(engine::Component& self);
  // A screen point in the element's local space (zero without an element).
  engine::Vector2 PointerLocal(engine::Vector2 screen) const;

  engine::Handle<engine::UiRect> _rectTransform;
  engine::Handle<engine::UiCanvas> _canvas;
  engine::Handle<engine::Camera> _cachedCamera;
};

}  // namespace CoreModules::InputManagerSystem::UI
