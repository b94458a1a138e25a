#pragma once
// The UI parts among one object's components, sorted by kind once and kept on the node's
// UiRect until the object's component list changes (its components stamp): the drawing,
// the raycasts and the mesh rebuilds ask for them on every node every frame, and sorting
// the components by kind each time was most of their cost. Enabled flags and pending
// destroys are read live by the users; a node without a UiRect is sorted anew on each ask.
//
// Kept parts also hold the node's world matrix as the last walk down the tree composed it
// (one for the drawing, one for the raycasts), valid while its transform's change stamp and
// the walk's top are the same: every write to the node or above it bumps that stamp.

#include <cstdint>
#include <typeinfo>
#include <vector>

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
  bool HasMask() const;
  bool HasRaycaster() const;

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
  // Through `kept` (null for scratch parts, which are not the node's own).
  static Matrix4x4 WorldOf(const Transform& t, const Transform& top, const Matrix4x4* parentWorld, World* kept);

  std::uint64_t stamp = 0;
  bool kept = false;  // the node's own (on its UiRect), not scratch
  mutable World drawWorld, hitWorld;
};

}  // namespace engine
