#pragma once
// The UI event seam: the scene's event system. A scene may hold a UiEventRouter component;
// the most recently enabled one is current, and without one every query answers false or
// nothing (the static helpers below say so directly).
//
// Each frame, in FramePhase::UiEvents, the current router refreshes its own record of
// every pointer from the input state: one per touch present this frame (by finger id,
// also in the frame it ended) and one for the mouse (id -1) while a mouse is present.
// Each record holds the topmost raycast hit under it. IsPointerOverGameObject answers
// from that record, not from a position.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Raycaster.h"

namespace engine {

class UiEventRouter : public Component {
 public:
  // The current router, or null.
  static UiEventRouter* Current();

  // Every registered raycaster's hits under the pointer, topmost first: graphic hits before
  // physics ones (screen UI covers the world); graphics by raycaster sort order, then the
  // later drawn first; physics hits nearest first; remaining ties in registration order.
  // The list is cleared first.
  void RaycastAll(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) const;

  // Whether the pointer's record (finger id, or -1 for the mouse) has something under it.
  bool IsPointerOverGameObject(int pointerId = PointerEvent::MouseId) const;
  // The record of a pointer, or null when it is not present.
  const PointerEvent* Pointer(int pointerId) const;
  const std::map<int, PointerEvent>& Pointers() const { return *pointers_; }

  // Refreshes the records from the input state; the UiEvents hook calls it.
  void UpdatePointers();

  // Null-safe forms over the current router.
  static bool PointerOverUi(int pointerId = PointerEvent::MouseId);
  static void RaycastCurrent(const PointerEvent& pointer, std::vector<UiRaycastHit>& results);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Track(int pointerId, Vector2 position, bool pressed, bool began, std::vector<UiRaycastHit>& scratch);

  Fresh<std::map<int, PointerEvent>> pointers_;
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

  void Enabled(UiEventRouter& system);
  void Disabled(UiEventRouter& system);
  UiEventRouter* Current() const { return systems_.empty() ? nullptr : systems_.back(); }

 private:
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<IUiRaycaster*> raycasters_;  // registration order
  std::vector<UiEventRouter*> systems_;    // enable order; the last is current
};

}  // namespace engine
