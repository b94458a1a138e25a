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
#include <memory>
#include <optional>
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

// A list that keeps its first N items in place and moves to the heap past them: most nodes
// carry one graphic or none, and a walk then reads them from the line it already has.
template <class T, std::size_t N>
class InlineList {
 public:
  void clear() {
    size_ = 0;
    spill_.clear();
  }
  void push_back(T v) {
    if (size_ < N) {
      items_[size_] = v;
    } else {
      if (size_ == N) spill_.assign(items_, items_ + N);
      spill_.push_back(v);
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* begin() const { return size_ <= N ? items_ : spill_.data(); }
  const T* end() const { return begin() + size_; }

 private:
  T items_[N]{};
  std::size_t size_ = 0;
  std::vector<T> spill_;  // every item, once there are more than N
};

struct alignas(64) UiNodeParts {
  template <class T>
  struct Part {
    T* part;
    const Component* component;  // the same object, for its enabled flag
  };
  // What every walk reads of every node comes first, on one cache line; the lists a walk
  // reads only when a node has such parts come after.
  std::uint64_t stamp = 0;
  bool kept = false;  // the node's own (on its UiRect), not scratch
  bool anyGroups = false, anyMasks = false, anyRaycasters = false, anyFilters = false, anyModifiers = false;
  const UiRect* rect = nullptr;
  const UiCanvas* canvas = nullptr;  // the first canvas component
  InlineList<Graphic*, 2> graphics;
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
  // or the transform's own at the top; kept while the stamp and the top stay. What a walk
  // reads of a node that did not move comes first; the matrix last, read only where used.
  struct World {
    std::uint64_t stamp = 0;
    const Transform* top = nullptr;
    // Names the matrix: a fresh one each time it is composed, never 0, so an equal serial
    // means the same bits (a drawn copy compares it before the matrix).
    std::uint64_t serial = 0;
    // Where an overlay pointer last crossed the node's plane under this matrix (raycasts).
    bool probed = false;
    bool crossed = false;
    Vector2 probe;
    Vector3 worldPoint;
    Vector2 localPoint;
    Matrix4x4 matrix{};
  };
  // The node's world matrix: `kept`'s own brought up to date (it stays where it is), or,
  // without one, composed into `scratch`.
  static const Matrix4x4& WorldOf(const Transform& t, const Transform& top, const Matrix4x4* parentWorld, World* kept,
                                  std::optional<Matrix4x4>& scratch) {
    if (!kept) return scratch.emplace(Compose(t, top, parentWorld, nullptr));
    if (kept->stamp != t.ChangeStamp() || kept->top != &top) Compose(t, top, parentWorld, kept);
    return kept->matrix;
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
    UiNodeParts::World* world;  // null for scratch parts; stays put while the trail lives
  };
  // From the first node again (each walk of the tree).
  void Restart() { at_ = 0; }
  // The next node's parts, as UiNodeParts::Of finds them, and its kept world matrix. A node
  // without a UiRect is sorted into `scratch[depth]` (the list grows as needed; a deque, so
  // the parts of the nodes above stay put).
  Node Next(const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth);

 private:
  // The fields every walk reads on the first cache line; the kept matrix after them.
  struct alignas(64) Entry {
    const Object* object = nullptr;
    std::int64_t id = 0;
    std::uint64_t stamp = 0;
    const UiNodeParts* parts = nullptr;  // null: the node has no UiRect (sorted anew each time)
    UiNodeParts::World world;
  };
  // A node not met where it was: looked up and kept at `at`.
  Node Record(std::size_t at, const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth);

  // In chunks that stay put as the trail grows: a walk holds its nodes' matrices meanwhile.
  static constexpr std::size_t ChunkBits = 4, ChunkSize = std::size_t{1} << ChunkBits;
  Entry& At(std::size_t i) { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
  std::vector<std::unique_ptr<Entry[]>> chunks_;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
};

// Inline: every walk asks for every node.
inline UiNodeTrail::Node UiNodeTrail::Next(const Object& object, std::deque<UiNodeParts>& scratch, std::size_t depth) {
  const std::size_t at = at_++;
  if (at < size_) {
    Entry& e = At(at);
    if (e.parts && e.object == &object && e.id == object.InstanceId() && e.stamp == object.ComponentsStamp()) {
      return Node{*e.parts, &e.world};
    }
  }
  return Record(at, object, scratch, depth);
}

}  // namespace engine
