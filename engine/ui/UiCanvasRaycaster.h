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
// top that refuses the point) only adds its graphics to the drawing depth of what follows.
// That count is put off until a later hit needs it or a filter is about to be asked (a
// filter is outside code that could change the tree); a resting pointer over panels that
// cannot be hit then never walks them. The count reads the tree as the walk would have,
// since nothing but the walk ran in between. The paths to groups that ignore their parents
// are taken the same way: at the first blocking group, or before the first outside filter.
//
// The canvas's subtree and the objects above it are watched trees (Transform::Watch): while
// no watched tree changed and the pointer stands where it stood, a raycast hands out the hits
// of the last one again, with the sorting layer and order read anew from their canvases (their
// fields are plain). A raycast that asked outside code (a filter other than a rect mask) or
// looked through a camera is not kept: nothing tells when their answers change. Debug builds
// check every kept answer against a fresh raycast.

#include <cstdint>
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
  // The walk's answer; false when it may not be kept (a camera, outside code asked).
  bool RaycastAnew(const PointerEvent& pointer, std::vector<UiRaycastHit>& results);
  // The canvas on the raycaster's object (GetComponent's answer), kept while its component
  // list stays the same.
  const UiCanvas* Canvas() const;

  struct Pass {
    const PointerEvent& pointer;
    const Camera* camera;
    int depth;
    std::vector<UiRaycastHit>& results;
    std::vector<const Object*>& uncounted;  // nodes whose children no hit can come from
  };
  // Walks an active node (not to be destroyed) hits can still come from; a subtree none can
  // come from waits in pass.uncounted.
  void Walk(const Object& o, Pass& pass, const CanvasGroup::Inherited& above, const Matrix4x4* parentWorld,
            std::size_t depth);
  // The paths to groups ignoring their parents, taken once a raycast.
  void TakeIgnoring();
  // Before a filter that is outside code: settles the depth and takes the paths as they stand.
  void BeforeOutsideFilter(Pass* pass);
  // Adds the graphics under the uncounted nodes to the depth; answers how many.
  int Settle(Pass& pass);
  // The graphics a walk would count at and below `o` (none where a nested raycaster starts).
  int Count(const Object& o);

  std::deque<UiNodeParts> scratch_;      // per depth, for nodes without a UiRect
  Fresh<UiNodeTrail> trail_;             // the nodes of the last walk, in walk order
  std::vector<const Object*> ignoring_;  // on the way up from groups ignoring their parents
  bool ignoringTaken_ = false;
  std::vector<const Object*> uncounted_;
  UiNodeParts counting_;                 // for nodes without a UiRect while counting
  struct KeptCanvas {
    const UiCanvas* canvas = nullptr;
    std::uint64_t stamp = 0;  // 0: not yet looked up (stamps start at 1)
  };
  mutable Fresh<KeptCanvas> canvas_;  // a copy (a clone on another object) looks anew
  // The last raycast's hits, each with its nearest canvas (their sorting comes from it).
  struct KeptHits {
    std::uint64_t epoch = 0;  // the watched epoch they hold for; 0: none kept
    Vector2 position;
    std::vector<UiRaycastHit> hits;
    std::vector<const UiCanvas*> nearest;
  };
  Fresh<KeptHits> kept_;
  std::vector<const UiCanvas*> nearest_;  // per hit of the walk under way
  bool outsideAsked_ = false;
  std::vector<UiRaycastHit> check_;  // debug builds: the fresh answer a kept one is checked against
};

}  // namespace engine
