#pragma once
// Settings shared by a UI subtree: its opacity, whether its controls react, and whether
// pointer raycasts can hit its graphics. Groups nest: a group that ignores parent groups
// stops the effect of the groups above it.

#include "engine/core/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the enabled groups on the object and its parents let raycasts hit it.
  static bool RaycastsReach(const Object& object);
};

}  // namespace engine
