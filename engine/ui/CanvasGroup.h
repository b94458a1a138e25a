#pragma once
// Settings shared by a UI subtree: its opacity, whether its controls react, and whether
// pointer raycasts can hit its graphics. Groups nest: alpha multiplies down the tree, and
// any group that switches interaction or raycasts off does so for everything below it. A
// group that ignores parent groups stops the effect of the groups above it. Disabled group
// components count for nothing.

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
  // Whether they let its controls react.
  static bool InteractableReach(const Object& object);
  // The product of their alphas.
  static float GroupAlpha(const Object& object);
};

}  // namespace engine
