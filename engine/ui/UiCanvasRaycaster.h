#pragma once
// The raycaster of a canvas: hits the graphics under its object in hierarchy order (later
// ones on top), leaving out nested canvases that carry a raycaster of their own. A graphic
// is hit when it is active and enabled, a raycast target, has a UiRect whose rotated and
// scaled rectangle contains the point, is not under a group that stops raycasts, and every
// enabled raycast filter on it and above it (rect masks among them) accepts the point.
// Each hit carries the sorting layer and order of its sorting canvas; camera canvases only
// answer points inside their camera's viewport.
//
// The walk carries the groups' verdict, the filters and the world matrix down the tree; a
// subtree that no hit can come from (under a group that stops raycasts, or a filter on its
// top that refuses the point) is only counted for the drawing depth of what follows.

#include <deque>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/UiNodeParts.h"

namespace engine {

class Object;
class Camera;

class UiCanvasRaycaster : public UiRaycasterComponent {
 public:
  RaycasterKind Kind() const override { return RaycasterKind::Graphic; }
  int SortOrder() const override;
  void Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) override;

 private:
  struct Pass {
    const PointerEvent& pointer;
    const Camera* camera;
    int depth;
    std::vector<UiRaycastHit>& results;
  };
  // `live`: hits can still come from this subtree; otherwise its graphics are only counted.
  void Walk(const Object& o, Pass& pass, bool live, const CanvasGroup::Inherited& above,
            const Matrix4x4* parentWorld, std::size_t depth);

  std::deque<UiNodeParts> scratch_;      // per depth, for nodes without a UiRect
  Fresh<UiNodeTrail> trail_;             // the nodes of the last walk, in walk order
  std::vector<const Object*> ignoring_;  // on the way up from groups ignoring their parents
};

}  // namespace engine
