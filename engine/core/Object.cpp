/*
 * Creates, clones, activates and destroys scene objects by way of the current Runtime. An object's
 * effective activity comes from a walk up its parents and is kept for one hierarchy epoch;
 * SetActive bumps the epoch and calls the runtime only when that effective value flips. Cloning
 * relies on this: the copy is assembled under an inactive root, then its references are remapped
 * and its pose set, and the root's own flag is restored last.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <stdexcept>

#include "engine/core/CloneMap.h"
#include "engine/core/Runtime.h"

namespace engine {

Object::Object(std::string name, bool isTemplate)
    : template_(isTemplate), transform_(*this), name_(std::move(name)) {}

Object::~Object() = default;

Object& Object::Create(std::string name) { return Runtime::Current().NewObject(std::move(name), false); }

Object& Object::Create(std::string name, engine::Transform& parent) {
  Object& o = Runtime::Current().NewObject(std::move(name), false);
  // A fresh object has no components yet, so re-parenting it raises no lifecycle calls.
  o.transform_.SetParent(&parent, false);
  return o;
}

Object& Object::CreateTemplate(std::string name) { return Runtime::Current().NewObject(std::move(name), true); }

// Only the root's flag counts: a child of a template answers true although its own flag is false.
bool Object::IsTemplate() const {
  const Object* o = this;
  while (o->parentObject_) o = o->parentObject_;
  return o->template_;
}

// Active when on and its parent is (a root: when not a template). The parent answers from
// its own kept value when that is of this epoch, so siblings share one walk up.
bool Object::TakeActiveInHierarchy() const {
  const std::uint64_t epoch = engine::Transform::HierarchyEpoch();
  bool active = activeSelf_;
  if (active) {
    assert(parentObject_ == (transform_.parent() ? &transform_.parent()->Owner() : nullptr));
    active = parentObject_ ? parentObject_->ActiveInHierarchy() : !template_;
  }
  // Later calls return the kept answer until the epoch moves on; a false activeSelf_ settles it
  // without asking the parent.
  activeEpoch_ = epoch;
  activeInHierarchy_ = active;
  return active;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes; the epoch bump below then outdates the kept value, so the
  // second call computes afresh. Switching on a child of an inactive parent gives false both
  // times, so the runtime is not called.
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  ++engine::Transform::hierarchyEpoch_;
  transform_.NoteChange();
  const bool now = ActiveInHierarchy();
  if (destroyRequested_ || IsTemplate()) return;
  Runtime& rt = Runtime::Current();
  if (was && !now) rt.Deactivate(*this);
  if (!was && now) rt.Activate(*this);
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("A layer must be in the range 0 to 31");
  // An unchanged layer leaves the epoch alone, so caches that compare it stay valid.
  if (layer_ == layer) return;
  layer_ = static_cast<std::uint8_t>(layer);
  ++layerEpoch_;
  transform_.NoteChange();
}

void Object::KeepAcrossLoads() {
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  persistent_ = true;
}

void Object::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner, std::uint8_t phases) {
  Component& ref = *c;
  ref.owner_ = this;
  ref.cloner_ = cloner;
  ref.phases_ = phases;
  components_.push_back(std::move(c));
  ComponentsChanged();
  Runtime& rt = Runtime::Current();
  rt.RegisterComponent(*this, ref);
  // On an inactive object, such as a clone being assembled, the component is registered but not
  // yet activated.
  if (!destroyRequested_ && ActiveInHierarchy()) rt.Activate(*this);
}

Object& Object::CloneTree(const Object& src, engine::Transform* parent, CloneMap& map,
                          std::vector<Component*>& clones) {
  Runtime& rt = Runtime::Current();
  Object& dst = rt.NewObject(src.Name(), false);
  dst.SetTag(src.Tag());
  dst.SetLayer(src.Layer());
  dst.SetHidden(src.Hidden());
  // Inactive while the tree is assembled: lifecycle calls wait until every field is copied.
  dst.SetActive(false);
  if (parent) dst.Transform().SetParent(parent, false);
  dst.Transform().SetLocalPosition(src.Transform().localPosition());
  dst.Transform().SetLocalRotation(src.Transform().localRotation());
  dst.Transform().SetLocalScale(src.Transform().localScale());
  map.AddObject(src, dst);
  for (const auto& c : src.Components()) {
    // Components already asked to be destroyed get no copy, and those for which CloneComponent
    // returns null are passed over too; neither enters the map.
    if (c->DestroyRequested()) continue;
    Component* clone = rt.CloneComponent(*c, dst);
    if (!clone) continue;
    map.AddComponent(*c, *clone);
    clones.push_back(clone);
  }
  for (const Object* child : src.Transform().Children()) {
    if (child->DestroyRequested()) continue;
    Object& cc = CloneTree(*child, &dst.Transform(), map, clones);
    // dst is still inactive here, so the child's own flag is restored without any lifecycle call.
    cc.SetActive(child->ActiveSelf());
  }
  return dst;
}

Object& Object::InstantiateTree(const Object& source, engine::Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
  CloneMap map;
  std::vector<Component*> clones;
  Object& root = CloneTree(source, nullptr, map, clones);
  // Runs after the whole tree is copied, since a component may refer to an object cloned later
  // than itself.
  for (Component* c : clones) {
    Runtime::Guard(c, [&] { c->RemapReferences(map); });
  }
  if (parent) {
    root.Transform().SetParent(parent, false);
  } else if (!(position && rotation) && source.Transform().parent()) {
    // A copy of a nested object made without a parent stands where the original stands.
    const engine::Transform& from = source.Transform();
    root.Transform().SetLocalScale(from.lossyScale());
    root.Transform().SetPositionAndRotation(from.position(), from.rotation());
  }
  // Comes after SetParent, so the given pose replaces the one the new parent led to.
  if (position && rotation) root.Transform().SetPositionAndRotation(*position, *rotation);
  // Last, so lifecycle calls meet remapped references and the final pose. The source's own flag is
  // used, so a template that is switched on yields an active clone, given an active parent or
  // none, though the template itself does not count as active.
  root.SetActive(source.ActiveSelf());
  return root;
}

Object& Object::Instantiate(const Object& source, engine::Transform* parent) {
  return InstantiateTree(source, parent, nullptr, nullptr);
}

Object& Object::Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation,
                            engine::Transform* parent) {
  return InstantiateTree(source, parent, &position, &rotation);
}

void Object::Destroy(Object& object) { Runtime::Current().RequestDestroy(object); }
void Object::Destroy(Object& object, float delaySeconds) {
  Runtime::Current().RequestDestroyDelayed(object, delaySeconds);
}
void Object::Destroy(Component& component) { Runtime::Current().RequestDestroy(component); }
void Object::DestroyImmediate(Object& object) { Runtime::Current().DestroyNow(object); }
void Object::DestroyImmediate(Component& component) { Runtime::Current().DestroyNow(component); }

}  // namespace engine
