/*
 * Works out world poses from the parent chain on demand and edits the hierarchy. A pose write
 * stores local values and then calls Touch, which bumps the change stamps of the node and, where
 * needed, its subtree. A world read compares the stamp and parent of its kept value and goes up to
 * the parent only when they differ. World setters first convert into the parent's space, so local
 * values stay the one source. Re-parenting swaps sibling lists and the parent link, then settles
 * marks, pose and activity in that order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/InverseMatrix.h"
#include "engine/core/Object.h"
#include "engine/core/PoseLanes.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Scaling the columns of the rotation makes a point scaled first, then turned, then moved: with
// s.x = 2, no turn and p.x = 5, a local x of 1 lands at 7.
glm::mat4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
  glm::mat4 m = glm::mat4_cast(static_cast<const glm::quat&>(q));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}

// A w of 0 leaves out the matrix's translation, while 1 would add it.
inline Vector3 Apply(const glm::mat4& m, const Vector3& v, float w) {
  const glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, w);
  return Vector3(r.x, r.y, r.z);
}

using Pose = detail::PoseLanes<Float4>;
}  // namespace

// Each child's Touch comes back here when its own subtree needs the walk. The mark is set only
// after all children are bumped, since it promises exactly that.
void Transform::TouchChildren() {
  for (Object* child : children_) child->transform_.Touch();
  subtreeUnread_ = true;
}

// Stopping at the first clear node is enough: a marked node has no clear descendant with children,
// so nothing above a clear one is marked.
void Transform::ForgetUnread() const {
  for (const Transform* t = this; t && t->subtreeUnread_; t = t->parent_) t->subtreeUnread_ = false;
}

// A child already in a watched tree had its whole subtree marked then, so the walk skips it.
void Transform::MarkWatchedTree() {
  watched_ = watchedTree_ = true;
  for (Object* child : children_) {
    if (!child->transform_.watchedTree_) child->transform_.MarkWatchedTree();
  }
}

// Ancestors get watched_ but not watchedTree_, so their other children stay unmarked. An ancestor
// already watched has its own ancestors marked, which ends the climb.
void Transform::MarkWatchedAncestors() {
  for (Transform* p = parent_; p && !p->watched_; p = p->parent_) p->watched_ = true;
}

void Transform::Watch() {
  if (watchedTree_) return;
  MarkWatchedTree();
  MarkWatchedAncestors();
  ++watchedEpoch_;
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Pose::Normalized(q);
  Touch();
}

// Needs a parent: position() answers for a root before coming here.
const Vector3& Transform::TakePosition() const {
  return Keep(worldPosition_, Pose::ApplyPoint(parent_->World(), localPosition_));
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

const Quaternion& Transform::TakeRotation() const {
  return Keep(worldRotation_, Pose::NormalizedProduct(parent_->rotation(), localRotation_));
}

// The kept values below answer most reads: the work of taking one anew sits in a call of its
// own, so a read that finds its value kept does not pay that work's register saves.
#define QV_TAKE_ANEW [&]() __attribute__((noinline))

const Quaternion& Transform::InverseRotation() const {
  if (Fresh(inverseRotation_)) return inverseRotation_.value;
  return QV_TAKE_ANEW -> const Quaternion& { return Keep(inverseRotation_, rotation().inverse()); }();
}

// World rotation is parent times local, so the local one is the parent's inverse times q. The
// order of the factors matters.
void Transform::SetRotation(const Quaternion& q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  localRotation_ = Pose::NormalizedProductOfNormalized(parent_->InverseRotation(), q);
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Neither part depends on the other: both are set, then the subtree is touched once.
  if (parent_) {
    // The parent's kept values first: nothing computed here is held across their calls.
    const Quaternion& inverse = parent_->InverseRotation();
    localRotation_ = Pose::NormalizedProductOfNormalized(inverse, q);
    localPosition_ = Pose::ApplyPoint(parent_->InverseWorld(), p);
  } else {
    localPosition_ = p;
    localRotation_ = Pose::Normalized(q);
  }
  Touch();
}

// Multiplies scales axis by axis up the chain and ignores rotations: a parent's (2, 1, 1) and a
// local (3, 1, 1) give (6, 1, 1).
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (Fresh(worldScale_)) return worldScale_.value;
  return QV_TAKE_ANEW -> const Vector3& {
    const Vector3 ps = parent_->lossyScale();
    return Keep(worldScale_, Vector3(ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z));
  }();
}

// The recursion climbs only as far as the first ancestor whose matrix is still fresh.
const Matrix4x4& Transform::World() const {
  if (Fresh(world_)) return world_.value;
  return QV_TAKE_ANEW -> const Matrix4x4& {
    const glm::mat4 local = Trs(localPosition_, localRotation_, localScale_);
    return Keep(world_, Matrix4x4(parent_ ? Pose::MulM(parent_->World(), local) : local));
  }();
}

const Matrix4x4& Transform::InverseWorld() const {
  if (Fresh(inverseWorld_)) return inverseWorld_.value;
  return QV_TAKE_ANEW -> const Matrix4x4& { return Keep(inverseWorld_, Matrix4x4(detail::InverseMatrix(World()))); }();
}

#undef QV_TAKE_ANEW

Matrix4x4 Transform::localToWorldMatrix() const { return World(); }
Matrix4x4 Transform::worldToLocalMatrix() const { return InverseWorld(); }

Vector3 Transform::TransformPoint(const Vector3& local) const { return Pose::ApplyPoint(World(), local); }
Vector3 Transform::InverseTransformPoint(const Vector3& world) const { return Pose::ApplyPoint(InverseWorld(), world); }
// Translation drops out but scale stays, unlike TransformDirection, which only rotates.
Vector3 Transform::TransformVector(const Vector3& local) const { return Apply(World(), local, 0.0f); }
Vector3 Transform::InverseTransformVector(const Vector3& world) const { return Apply(InverseWorld(), world, 0.0f); }

void Transform::Rotate(const Vector3& eulerDegrees) {
  SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
}

// The answer follows parent_, so a caller changing the parent must take the old list first.
std::vector<Object*>& Transform::SiblingList() const {
  if (parent_) return parent_->children_;
  return Runtime::Current().Roots();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so parenting to oneself throws too, before anything
  // has changed.
  for (const Transform* p = parent; p; p = p->parent_) {
    if (p == this) throw std::invalid_argument("a transform cannot be parented to its own descendant");
  }
  Object& self = *owner_;
  const bool wasActive = self.ActiveInHierarchy();
  // World values are copied while the old parent still applies; after the link changes they could
  // not be read back.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  auto& oldList = SiblingList();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &self), oldList.end());
  parent_ = parent;
  self.parentObject_ = parent ? parent->owner_ : nullptr;
  // Joining a watched subtree marks the node and what it brings (the touch below then counts).
  if (parent_ && parent_->watchedTree_ && !watchedTree_) MarkWatchedTree();
  if (watched_) MarkWatchedAncestors();
  if (parent_) {
    parent_->children_.push_back(&self);
    self.persistent_ = false;
    // A read clears the marks upwards only until one is clear, which holds while a marked node's
    // descendants with children are all marked; a leaf that gains its first child may be
    // unmarked under marked ones, so every mark above is dropped (the touch below covers what
    // joins).
    for (const Transform* t = parent_; t; t = t->parent_) t->subtreeUnread_ = false;
  } else {
    Runtime::Current().Roots().push_back(&self);
  }

  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = (parent_->rotation().inverse() * worldRot).normalized();
      const Vector3 ps = parent_->lossyScale();
      // A parent axis of zero scale gives 0 instead of a division by zero; a world scale of 6
      // under a parent's 2 gives 3.
      auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
      localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the world pose stays: descendants compare their own parent and stamp, and
  // only the stamp tells them of a move higher up.
  Touch();

  // Activity is settled last, so whatever these calls run finds the new place and pose.
  const bool nowActive = self.ActiveInHierarchy();
  if (self.IsTemplate()) return;
  if (wasActive && !nowActive) Runtime::Current().Deactivate(self);
  if (!wasActive && nowActive) Runtime::Current().Activate(self);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return &children_[static_cast<std::size_t>(index)]->Transform();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Object* child : children_) {
    if (child->Name() == childName) return &child->Transform();
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList();
  const auto it = std::find(list.begin(), list.end(), owner_);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts places after the node is taken out: in a, b, c, moving a to 1 gives b, a, c.
// Out-of-range values are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
  NoteChange();
  auto& list = SiblingList();
  list.erase(std::remove(list.begin(), list.end(), owner_), list.end());
  const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(clamped), owner_);
}

// The size still counts this node, so the index is one too far and the clamp brings it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

}  // namespace engine
