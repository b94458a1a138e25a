#pragma once
// The UI event seam: the scene's event system. A scene may hold a UiEventRouter component;
// the most recently enabled one is current, and without one every query answers false or
// nothing (the static helpers below say so directly).
//
// Each frame, in FramePhase::UiEvents (before the components' per-frame calls), the current
// router refreshes its own record of every pointer from the input state: one per touch
// present this frame (by finger id, also in the frame it ended) and one for the mouse (id
// -1) while a mouse is present. Each record holds the topmost raycast hit under it.
// IsPointerOverGameObject answers from that record, not from a position.
//
// From the records it sends the pointer events (PointerHandlers.h): enter and exit as the
// hovered object changes (to it and its ancestors, deepest first), down to the nearest down
// handler at a press, up to the press target at the release, click when press and release
// found the same click handler and no drag took the press over, and begin-drag, drag and
// end-drag to the drag handler found at the press once the pointer moved `dragThreshold`
// pixels from where it was pressed. Touches send events; the mouse record sends them only
// while no touch is present, so an emulated mouse never clicks a second time.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScratchLists.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Raycaster.h"

namespace engine {

class UiEventRouter : public Component {
 public:
  static constexpr float DefaultDragThreshold = 10.0f;

  UiEventRouter() = default;
  UiEventRouter(const UiEventRouter& other) : Component(other), dragThreshold_(other.dragThreshold_) {}

  // The current router, or null.
  static UiEventRouter* Current();

  // Every registered raycaster's hits under the pointer, topmost first: graphic hits before
  // physics ones (screen UI covers the world); graphics by sorting layer, then sort order
  // (higher first), then the later drawn first; physics hits nearest first; remaining ties
  // in registration order. The list is cleared first.
  void RaycastAll(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) const;
  void RaycastAll(Vector2 screenPoint, std::vector<UiRaycastHit>& results) const;

  // Whether the pointer's record (finger id, or -1 for the mouse) has something under it.
  bool IsPointerOverGameObject(int pointerId = PointerEvent::MouseId) const;
  // The record of a pointer, or null when it is not present.
  const PointerEvent* Pointer(int pointerId) const;
  const std::map<int, PointerEvent>& Pointers() const { return *pointers_; }

  // Pixels a pressed pointer must move before a drag begins (10 by default; any finite
  // value of 0 or more, a bad one is refused with a warning).
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);

  // Refreshes the records from the input state and sends the events; the UiEvents hook
  // calls it.
  void UpdatePointers();

  // Null-safe forms over the current router.
  static bool PointerOverUi(int pointerId = PointerEvent::MouseId);
  static void RaycastCurrent(const PointerEvent& pointer, std::vector<UiRaycastHit>& results);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PointerEvent& Track(int pointerId, Vector2 position, bool pressed, bool began);
  void Dispatch(PointerEvent& p, bool pressedNow, bool releasedNow, bool leaves);
  void UpdateHover(PointerEvent& p, Object* target);
  void Press(PointerEvent& p);
  void Release(PointerEvent& p);
  void Drag(PointerEvent& p);
  void Forget(PointerEvent& p);
  // Takes a record out of the map and keeps it (with its hover chain's room) for the next
  // pointer, so a tap allocates nothing once the records of as many fingers have been made.
  std::map<int, PointerEvent>::iterator Retire(std::map<int, PointerEvent>::iterator it);
  void RetireAll();

  float dragThreshold_ = DefaultDragThreshold;
  Fresh<std::map<int, PointerEvent>> pointers_;
  Fresh<std::vector<std::map<int, PointerEvent>::node_type>> spare_;
  Fresh<std::vector<UiRaycastHit>> hits_;
  Fresh<std::vector<int>> present_;
  Fresh<std::vector<Handle<Object>>> chain_;
  bool dispatching_ = false;
  bool clearAfterDispatch_ = false;
};

// The runtime's registry of raycasters and enabled routers; it runs the UiEvents
// hook. Components reach it through the calls above; other raycaster kinds register here.
class UiEventHub final : public RuntimeExtension {
 public:
  explicit UiEventHub(Runtime& runtime);
  ~UiEventHub() override;
  UiEventHub(const UiEventHub&) = delete;
  UiEventHub& operator=(const UiEventHub&) = delete;

  static UiEventHub* CurrentOrNull();

  void Register(IUiRaycaster& raycaster);
  void Unregister(IUiRaycaster& raycaster);
  const std::vector<IUiRaycaster*>& Raycasters() const { return raycasters_; }
  // Bumped whenever a raycaster leaves the list: while it stays, a copy of the list taken
  // earlier holds only registered raycasters.
  std::uint64_t UnregisterStamp() const { return unregisterStamp_; }

  void Enabled(UiEventRouter& system);
  void Disabled(UiEventRouter& system);
  UiEventRouter* Current() const { return systems_.empty() ? nullptr : systems_.back(); }

  // Reusable lists for the routers' walks (raycaster snapshots, handler lists).
  ScratchLists<IUiRaycaster*>& RaycasterLists() { return raycasterLists_; }
  ScratchLists<Handle<Component>>& HandlerLists() { return handlerLists_; }

 private:
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<IUiRaycaster*> raycasters_;  // registration order
  std::uint64_t unregisterStamp_ = 0;
  std::vector<UiEventRouter*> systems_;    // enable order; the last is current
  ScratchLists<IUiRaycaster*> raycasterLists_;
  ScratchLists<Handle<Component>> handlerLists_;
};

}  // namespace engine
