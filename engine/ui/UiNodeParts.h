#pragma once
// The UI parts among one object's components, sorted by kind once and kept on the node's
// UiRect until the object's component list changes (its components stamp): the drawing,
// the raycasts and the mesh rebuilds ask for them on every node every frame, and sorting
// the components by kind each time was most of their cost. Enabled flags and pending
// destroys are read live by the users; a node without a UiRect is sorted anew on each ask.
//
// A walk keeps each node's world matrix as it last composed it (UiNodeTrail), valid while
// its transform's change stamp and the walk's top are the same: every write to the node or
// above it bumps that stamp.

#include <cstdint>
#include <deque>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class IUiMeshModifier;
class IUiRaycastFilter;
class Object;
class Transform;
class UiCanvas;
class UiRect;

// Whether `c` is a T itself, not a subclass: the addresses of the type records are
// compared, no names. A false answer says nothing (a type record may be duplicated), so
// callers cast next.
template <class T, class C>
bool IsExactly(const C& c) {
  return &typeid(c) == &typeid(T);
}

struct UiNodeParts {
  template <class T>
  struct Part {
    T* part;
    const Component* component;  // the same object, for its enabled flag
  };
  // What every walk reads of every node comes first, on one cache line; the lists a walk
  // reads only when a node has such parts come after.
  std::uint64_t stamp = 0;
  bool kept = false;  // the node's own (on its UiRect), not scratch
  bool anyGroups = false, anyMasks = false, anyRaycasters = false, anyFilters = false;
  const UiRect* rect = nullptr;
  const UiCanvas* canvas = nullptr;  // the first canvas component
  std::vector<Graphic*> graphics;
  std::vector<const CanvasGroup*> groups;
  std::vector<const Component*> masks;        // UiRectMask
  std::vector<const Component*> raycasters;   // UiCanvasRaycaster
  std::vector<Part<const IUiRaycastFilter>> filters;
  std::vector<Part<IUiMeshModifier>> modifiers;

  // Sorts the object's components into the lists.
  void Sort(const Object& object);
  // Whether an enabled mask / raycaster is among them.
  bool HasMask() const { return anyMasks && AnyLive(masks); }
  bool HasRaycaster() const { return anyRaycasters && AnyLive(raycasters); }

  // The parts kept on the object's UiRect, brought up to date; null when it has none.
  static const UiNodeParts* Kept(const Object& object);
  // Kept, or the object's parts sorted into `scratch` when it has no UiRect.
  static const UiNodeParts& Of(const Object& object, UiNodeParts& scratch);

  // A world matrix composed down a walk from `top`: the parent's matrix times the local one,
  // or the transform's own at the top; kept while the stamp and the top stay.
  struct World {
    std::uint64_t stamp = 0;
    const Transform* top = nullptr;
    Matrix4x4 matrix{};
    // Where an overlay pointer last crossed the node's plane under this matrix (raycasts).
    bool probed = false;
    bool crossed = false;
    Vector2 probe;
    Vector3 worldPoint;
    Vector2 localPoint;
  };
  // Through `kept` (null: composed anew).
  static Matrix4x4 WorldOf(const Transform& t, const Transform& top, const Matrix4x4* parentWorld, World* kept) {
    if (kept && kept->stamp == t.ChangeStamp() && kept->top == &top) return kept->matrix;
    return Compose(t, top, parentWorld, kept);
  }

 private:
  static bool AnyLive(const std::vector<const Component*>& list);
  static Matrix4x4 Compose(const Transform& t, const Transform& top, const Matrix4x4* parentWorld, World* kept);
};

// The nodes a walk visits, in the order it visited them the last time, with their parts and
// the world matrix the walk composed for them. A walk that meets the same node where it met
// it before (the same object, by address and instance id, with the same components stamp)
// takes its kept parts from here without looking through the node's components for its
// UiRect, and its world matrix beside them; any other node is looked up and takes that place
// (its matrix composed anew). Nothing here is read before the node it names is matched, so a
// destroyed node's entry is only overwritten.
class UiNodeTrail {
 public:
  struct Node {
    const UiNodeParts& parts;
    UiNodeParts::World* world;  // null for scratch parts; valid until the next call of Next
  };
  // From the first node again (each walk of the tree).
  void Restart() { at_ = 0; }
  // The next node's parts, as UiNodeParts::Of finds them, and its kept world matrix. A node
  // without a UiRect is sorted into `scratch[depth]` (the list grows as needed; a deque, so
  // the parts of the nodes above stay put).
  Node Next(const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth);

 private:
  struct Entry {
    const Object* object = nullptr;
    std::int64_t id = 0;
    std::uint64_t stamp = 0;
    const UiNodeParts* parts = nullptr;  // null: the node has no UiRect (sorted anew each time)
    UiNodeParts::World world;
  };
  // A node not met where it was: looked up and kept at `at`.
  Node Record(std::size_t at, const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth);

  std::vector<Entry> entries_;
  std::size_t at_ = 0;
};

// Inline: every walk asks for every node.
inline UiNodeTrail::Node UiNodeTrail::Next(const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth) {
  const std::size_t at = at_++;
  if (at < entries_.size()) {
    Entry& e = entries_[at];
    if (e.parts && e.object == &object && e.id == object.InstanceId() && e.stamp == object.ComponentsStamp()) {
      return Node{*e.parts, &e.world};
    }
  }
  return Record(at, object, scratch, depth);
}

}  // namespace engine
