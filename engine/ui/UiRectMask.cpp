/*
 * Passes a screen point only while it lies on the node's laid-out rectangle; without a UiRect,
 * every point passes.
 */
#include "engine/ui/UiRectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

bool UiRectMask::AcceptsRaycast(Vector2 screenPoint, const Camera* camera) const {
  const UiRect* rect = GetComponent<UiRect>();
  return !rect || UiRectUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

}  // namespace engine
