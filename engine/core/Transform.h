#pragma once
// The pose of a scene object within its parent's space, and its place among its siblings.
// World values are derived from the parent chain and kept until the change stamp moves (a
// write here or to any ancestor bumps it).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& Owner() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);  // normalised when assigned
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World values are read far more often than they change: a kept one is answered inline.
  Vector3 position() const {
    if (!parent_) return localPosition_;
    return Fresh(worldPosition_) ? worldPosition_.value : TakePosition();
  }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    return Fresh(worldRotation_) ? worldRotation_.value : TakeRotation();
  }
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // The world scale as far as a scale vector can express it (no shear).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return InverseRotation() * world; }
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  void Rotate(const Vector3& eulerDegrees);  // about local axes

  // Hierarchy. Null parent makes the object a scene root.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // throws std::out_of_range
  Transform* Find(std::string_view childName) const;  // direct child by name
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  const std::vector<Object*>& Children() const { return children_; }

  // Bumped on every write to this transform or an ancestor; physics compares it to notice edits.
  // Bumps nobody has seen may be merged: a reader sees it move after every write since its read.
  std::uint64_t ChangeStamp() const {
    NoteStampRead();
    return changeStamp_;
  }
  // The stamp compared with one this transform's ChangeStamp() gave, without noting a read:
  // while it still equals that, no ancestor was marked since (a mark is set only by a walk that
  // bumps this stamp), so the note would do nothing. Only for a value read from this very
  // transform, never one copied from another or worked out ahead of a write.
  bool StampIs(std::uint64_t held) const { return changeStamp_ == held; }

  // Moves whenever any object anywhere is re-parented or switched on or off: what an
  // object's activity in the hierarchy depends on. Caches of that activity compare it.
  static std::uint64_t HierarchyEpoch() { return hierarchyEpoch_; }

  // Trees a cache follows (the UI's hit lists). Every change to a watched node (its pose, its
  // place among its siblings, its parent, its activity, components, tag, layer, a destroy)
  // moves WatchedEpoch, so such a cache compares one number instead of walking the tree.
  // Watch marks this node's subtree and its ancestors; a node that joins a marked subtree is
  // marked as it joins. A mark stays.
  void Watch();
  bool Watched() const { return watched_; }
  static std::uint64_t WatchedEpoch() { return watchedEpoch_; }
  // A change the tree's own records do not show (a watched field of a component).
  static void NoteWatchedChange() { ++watchedEpoch_; }
  // A change to this node: it moves the epoch when the node is watched.
  void NoteChange() const {
    if (watched_) ++watchedEpoch_;
  }

 private:
  friend class Object;
  friend class Runtime;
  // Most transforms touched per frame are leaves: only a subtree walk leaves the inline path.
  // A subtree whose stamps nobody read since the last walk bumped them all needs no walk: each
  // already differs from what any reader holds. Watched nodes are walked always (every touch
  // of one moves the epoch).
  void Touch() {
    ++changeStamp_;
    NoteChange();
    if (!children_.empty() && (watched_ || !subtreeUnread_)) TouchChildren();
  }
  void TouchChildren();
  // Someone holds this stamp now (a reader, or a value kept with it): the ancestors' next
  // touch must reach it again.
  void NoteStampRead() const {
    if (parent_ && parent_->subtreeUnread_) parent_->ForgetUnread();
  }
  void ForgetUnread() const;
  void MarkWatchedTree();
  void MarkWatchedAncestors();
  std::vector<Object*>& SiblingList() const;
  const Vector3& TakePosition() const;
  const Quaternion& TakeRotation() const;
  // The kept matrices and inverse rotation by reference: a caller reading one value need not
  // copy them.
  const Matrix4x4& World() const;
  const Matrix4x4& InverseWorld() const;
  const Quaternion& InverseRotation() const;

  // The parent, written only through here so that every re-parenting moves the epoch.
  class ParentLink {
   public:
    operator Transform*() const { return p_; }
    Transform* operator->() const { return p_; }
    ParentLink& operator=(Transform* p) {
      p_ = p;
      ++hierarchyEpoch_;
      return *this;
    }

   private:
    Transform* p_ = nullptr;
  };

  static inline std::uint64_t hierarchyEpoch_ = 1;
  static inline std::uint64_t watchedEpoch_ = 1;

  // One cache line (the object's second) holds what a pose write and a walk over the
  // hierarchy touch: the parent, the stamp, the local position and rotation, and the ends of
  // the child list (its capacity spills over, read only when the list grows).
  ParentLink parent_;
  std::uint64_t changeStamp_ = 1;
  Quaternion localRotation_;
  Vector3 localPosition_;
  bool watched_ = false;      // in a watched subtree or above one
  bool watchedTree_ = false;  // in a watched subtree
  // Every descendant's stamp was bumped by a walk and read by nobody since. Set on a node, it is
  // set on every descendant with children too, so a read clears it upwards until one is clear.
  mutable bool subtreeUnread_ = false;
  std::vector<Object*> children_;
  Object* owner_;
  Vector3 localScale_ = Vector3::one();

  // World values as of a stamp (0: not yet taken) and a parent.
  template <class T>
  struct Kept {
    T value{};
    std::uint64_t stamp = 0;
    const Transform* parent = nullptr;
  };
  template <class T>
  bool Fresh(const Kept<T>& k) const {
    return k.stamp == changeStamp_ && k.parent == parent_;
  }
  template <class T>
  const T& Keep(Kept<T>& k, const T& value) const {
    NoteStampRead();
    k.value = value;
    k.stamp = changeStamp_;
    k.parent = parent_;
    return k.value;
  }
  // What readers of a moved object take (position; rotation and scale, read together by the
  // physics) fill the next two lines; what only a parent's children read comes last.
  mutable Kept<Vector3> worldPosition_;
  mutable Kept<Quaternion> worldRotation_;
  mutable Kept<Vector3> worldScale_;
  mutable Kept<Quaternion> inverseRotation_;
  mutable Kept<Matrix4x4> inverseWorld_;
  mutable Kept<Matrix4x4> world_;
};

}  // namespace engine
