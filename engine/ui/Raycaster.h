#pragma once
// Raycasters find what lies under a pointer. They take part in UiEventRouter::RaycastAll
// while registered; UiRaycasterComponent registers itself while it is enabled and active.
// The graphic raycaster lives here; the physics raycaster is implemented by the physics
// module (WorldRaycaster), the UI toolkit adds its own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class IUiRaycaster {
 public:
  virtual ~IUiRaycaster() = default;
  virtual RaycasterKind Kind() const = 0;
  // Among raycasters of one kind, higher sorts first (a canvas's sorting order).
  virtual int SortOrder() const { return 0; }
  // Appends the hits under the pointer; RaycastAll sorts them.
  virtual void Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) = 0;
};

class UiRaycasterComponent : public Component, public IUiRaycaster {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The world behind the UI: implemented where the physics engine is.
class WorldRaycaster : public UiRaycasterComponent {
 public:
  RaycasterKind Kind() const override { return RaycasterKind::Physics; }
};

}  // namespace engine
