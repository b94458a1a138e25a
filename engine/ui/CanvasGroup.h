#pragma once
// Settings shared by a UI subtree: its opacity, whether its controls react, and whether
// pointer raycasts can hit its graphics. Groups nest: alpha multiplies down the tree, and
// any group that switches interaction or raycasts off does so for everything below it. A
// group that ignores parent groups stops the effect of the groups above it. Disabled group
// components count for nothing.
//
// Readers that ask every frame keep a CanvasGroupChain: the groups above an object are found
// once and kept until a transform on the way up changes (a reparent among them) or a group is
// made or destroyed; the groups' fields and enabled flags are read live, so a change of alpha
// shows at once. Walks down the tree fold each level onto what its parent passes (Fold).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WatchedField.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
 public:
  // A watched flag that also keeps count of the groups holding it true, so walks that look
  // for groups ignoring their parents need not go through every group while none does.
  class IgnoreFlag {
   public:
    IgnoreFlag(bool value = false);  // NOLINT(google-explicit-constructor): a plain value
    IgnoreFlag(const IgnoreFlag& other) : IgnoreFlag(static_cast<bool>(other)) {}
    ~IgnoreFlag();
    IgnoreFlag& operator=(const IgnoreFlag& other) { return *this = static_cast<bool>(other); }
    IgnoreFlag& operator=(bool value);
    operator bool() const { return value_; }  // NOLINT(google-explicit-constructor)

   private:
    WatchedField<bool> value_;
  };

  float alpha = 1.0f;
  bool interactable = true;
  // What the hits read: writes are seen by the raycasters' kept hits.
  WatchedField<bool> blocksRaycasts = true;
  IgnoreFlag ignoreParentGroups = false;

  CanvasGroup();
  CanvasGroup(const CanvasGroup& other);
  ~CanvasGroup() override;

  // Whether the enabled groups on the object and its parents let raycasts hit it.
  static bool RaycastsReach(const Object& object);
  // Whether they let its controls react.
  static bool InteractableReach(const Object& object);
  // The product of their alphas.
  static float GroupAlpha(const Object& object);

  // What the groups on an object and above it give it.
  struct Inherited {
    float alpha = 1.0f;
    bool raycasts = true;
    bool interactable = true;
  };
  // The enabled groups on `object` folded onto what its parent has (`parent`): the same
  // answers as the walks up, for a walk down the tree.
  static Inherited Fold(const Object& object, const Inherited& parent);
  // The same over the groups among an object's components (UiNodeParts::groups).
  static Inherited Fold(const std::vector<const CanvasGroup*>& groups, const Inherited& parent);
  // The groups alive now (made and not yet destroyed), and a stamp bumped whenever one is
  // made or destroyed.
  static const std::vector<const CanvasGroup*>& Live();
  static std::uint64_t LiveStamp();
  // Fills `out` with the objects from each enabled group that ignores its parent groups up
  // to its root: below a hidden or blocking group, only their subtrees can show or be hit.
  // While no group holds the flag, it only clears `out`.
  static void CollectIgnoringPaths(std::vector<const Object*>& out);
};

// The canvas groups on an object and above it, kept between reads.
class CanvasGroupChain {
 public:
  float Alpha(const Object& object);
  bool RaycastsReach(const Object& object);
  bool InteractableReach(const Object& object);

 private:
  struct Entry {
    const CanvasGroup* group;
    int level;  // 0 on the object itself, 1 on its parent, ...
  };
  void Refresh(const Object& object);
  template <class Visit>
  void Each(const Object& object, Visit&& visit);

  std::vector<Entry> entries_;
  std::uint64_t transformStamp_ = 0;
  std::uint64_t liveStamp_ = 0;
};

}  // namespace engine
