// The runtime's objects and components: creation, activation, enable changes and destroys.

#include <algorithm>

#include "engine/core/Runtime.h"

#include "engine/core/GuardedCall.h"
#include "engine/log/Log.h"

namespace engine {

// --- objects and components ----------------------------------------------------------------

Object& Runtime::NewObject(std::string name, bool isTemplate) {
  // The constructor is called with new and wrapped at once, so the object has an owner before
  // anything else runs. The reference taken from it stays valid when the pointer moves into
  // objects_, since the object itself does not move.
  std::unique_ptr<Object> o(new Object(std::move(name), isTemplate));
  Object& ref = *o;
  ref.slot_ = AllocSlot(&ref);
  ref.instanceId_ = nextInstanceId_++;
  ref.sequence_ = nextSequence_++;
  // Templates start out persistent, which keeps them out of the teardown that a Single scene load
  // does.
  ref.persistent_ = isTemplate;
  // Remembers the position in objects_ so that DeleteObject can take the object out without a
  // search. The index must be read before the push_back below.
  ref.storeIndex_ = objects_.size();
  objects_.push_back(std::move(o));
  roots_.push_back(&ref);
  ++liveObjects_;
  return ref;
}

// components_ holds plain pointers; the owning pointer lives in the object's own list. The
// execution order is read once here and kept in order_, and orderedDirty_ records that the ordered
// view no longer matches.
void Runtime::RegisterComponent(Object& /*owner*/, Component& c) {
  c.slot_ = AllocSlot(&c);
  c.instanceId_ = nextInstanceId_++;
  c.sequence_ = nextSequence_++;
  c.order_ = c.ExecutionOrder();
  components_.push_back(&c);
  orderedDirty_ = true;
}

Component* Runtime::CloneComponent(const Component& source, Object& into) {
  if (!source.cloner_) {
    Log::Warning("[Engine] " + std::string(source.ConcreteType().name()) + " on " + source.Owner().Name() +
                     " cannot be copied; the clone goes without it",
                 &source);
    return nullptr;
  }
  // The copy is handed over with the source's own cloner and phases, so a clone can be cloned
  // again. The raw pointer is taken first because the move empties copy.
  std::unique_ptr<Component> copy = source.cloner_(source);
  Component* raw = copy.get();
  into.AttachComponent(std::move(copy), source.cloner_, source.phases_);
  return raw;
}

void Runtime::AddRoot(Object& o) {
  if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Runtime::RemoveRoot(Object& o) { std::erase(roots_, &o); }

// Brings one component up to date with its object: OnCreate at most once, then OnEnable if it is
// enabled and has not had that call yet. Components of templates get neither.
void Runtime::ActivateComponent(Component& c) {
  if (c.destroyRequested_ || c.owner_->destroyRequested_ || c.owner_->IsTemplate()) return;
  if (!c.created_) {
    // Set before the call, so an OnCreate that leads back here does not run a second time.
    c.created_ = true;
    detail::GuardedCall(&c, [&] { c.OnCreate(); });
  }
  // Checked again because OnCreate may have destroyed the component or its object, or switched the
  // object off.
  if (c.destroyRequested_ || c.owner_->destroyRequested_ || !c.owner_->ActiveInHierarchy()) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    EnableCalled(c);
    detail::GuardedCall(&c, [&] { c.OnEnable(); });
  }
}

// Walks depth first: an object's own components come before its children, and an inactive child
// ends the walk for its branch.
void Runtime::Activate(Object& root) {
  if (!root.ActiveInHierarchy() || root.destroyRequested_) return;
  // A copy of the list, because the calls below may add or remove components. Those deleted on the
  // way are skipped by the slot check.
  ScratchLists<Component*>::Lease comps(componentLists_);
  for (const auto& c : root.components_) comps->push_back(c.get());
  for (Component* c : *comps) {
    if (SlotAlive(c->slot_)) ActivateComponent(*c);
  }
  // Read after the calls above, which may have added children: a leaf needs no list.
  if (root.transform_.children_.empty()) return;
  ScratchLists<Object*>::Lease children(objectLists_);
  children->assign(root.transform_.children_.begin(), root.transform_.children_.end());
  for (Object* child : *children) {
    if (SlotAlive(child->slot_)) Activate(*child);
  }
}

// Parents land in the list before their children. TearDownMany depends on this when it deletes in
// reverse.
void Runtime::CollectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* child : o.transform_.children_) CollectSubtree(*child, out);
}

void Runtime::Deactivate(Object& root) {
  ScratchLists<Object*>::Lease subtree(objectLists_);
  CollectSubtree(root, *subtree);
  ScratchLists<Component*>::Lease comps(componentLists_);
  for (Object* o : *subtree) {
    for (const auto& c : o->components_) comps->push_back(c.get());
  }
  // The subtree is taken whole, inactive branches included; enableCalled_ picks out the components
  // that are owed an OnDisable. It is cleared before the call, so a nested change cannot disable
  // the same component twice.
  for (Component* c : *comps) {
    if (!SlotAlive(c->slot_) || !c->enableCalled_) continue;
    c->enableCalled_ = false;
    DisableCalled(*c);
    detail::GuardedCall(c, [&] { c->OnDisable(); });
  }
  if (!routines_.empty()) {
    for (Component* c : *comps) StopRoutinesOf(*c);
  }
}

// Compares the wanted state, enabled_, with the state last reported, enableCalled_, so setting the
// same value twice calls nothing. Before OnCreate it does nothing either: ActivateComponent reads
// enabled_ when the time comes.
void Runtime::ComponentEnabledChanged(Component& c) {
  if (!c.created_ || !c.owner_->ActiveInHierarchy() || c.owner_->destroyRequested_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    EnableCalled(c);
    detail::GuardedCall(&c, [&] { c.OnEnable(); });
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    DisableCalled(c);
    detail::GuardedCall(&c, [&] { c.OnDisable(); });
  }
}

// --- destroy ---------------------------------------------------------------------------------

void Runtime::RequestDestroy(Object& o) {
  // An object already marked, perhaps through a parent's request, is not queued again.
  if (o.destroyRequested_ || !SlotAlive(o.slot_)) return;
  ++destroyRequestEpoch_;
  ScratchLists<Object*>::Lease subtree(objectLists_);
  CollectSubtree(o, *subtree);
  // From the request on its components get no calls but their disable and destroy calls: they
  // leave the passes now, so a pass never looks at their object.
  for (Object* s : *subtree) {
    s->destroyRequested_ = true;
    s->transform_.NoteChange();
    for (const auto& c : s->components_) DisableCalled(*c);
  }
  // Only the top object is queued, though the whole subtree is marked; TearDown collects the
  // children again when the queue is run.
  pendingDestroyObjects_.push_back(&o);
}

void Runtime::RequestDestroy(Component& c) {
  if (c.destroyRequested_ || !SlotAlive(c.slot_)) return;
  ++destroyRequestEpoch_;
  c.destroyRequested_ = true;
  DisableCalled(c);
  c.owner_->ComponentsChanged();
  pendingDestroyComponents_.push_back(&c);
}

void Runtime::RequestDestroyDelayed(Object& o, float seconds) {
  if (seconds <= 0.0f) {
    RequestDestroy(o);
    return;
  }
  // Keeps the slot and not a pointer, since the object may be gone by then. A request for 2.5
  // seconds made at time 10 falls due at 12.5 on the runtime's time_.time.
  delayedDestroys_.push_back({o.slot_, time_.time + seconds});
}

void Runtime::TearDown(Object& root) { TearDownMany({&root}); }

// The order matters: mark everything, run the components' last calls while the hierarchy is still
// linked, unlink the roots, then delete the objects.
void Runtime::TearDownMany(const std::vector<Object*>& roots) {
  std::vector<Object*> subtree;
  for (Object* r : roots) {
    if (SlotAlive(r->slot_)) CollectSubtree(*r, subtree);
  }
  if (subtree.empty()) return;
  ++destroyRequestEpoch_;
  for (Object* o : subtree) {
    o->destroyRequested_ = true;
    o->transform_.NoteChange();
  }
  std::vector<Component*> comps;
  for (Object* o : subtree) {
    for (const auto& c : o->components_) comps.push_back(c.get());
  }
  TearDownComponents(comps);
  for (Object* r : roots) {
    // The calls made by TearDownComponents may have deleted a root already, so each is checked
    // again before it is unlinked.
    if (!SlotAlive(r->slot_)) continue;
    if (Transform* p = r->transform_.parent_) {
      std::erase(p->children_, r);
      r->transform_.parent_ = nullptr;
      r->parentObject_ = nullptr;
    } else {
      RemoveRoot(*r);
    }
  }
  // Backwards through a parent-first list, so children are deleted before their parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) DeleteObject(*it);
}

void Runtime::DeleteObject(Object* o) {
  if (!SlotAlive(o->slot_)) return;
  FreeSlot(o->slot_);
  --liveObjects_;
  const std::size_t index = o->storeIndex_;
  std::unique_ptr<Object> owned = std::move(objects_[index]);
  // Fills the gap with the last object to avoid shifting the rest. With five objects and index 1,
  // the one at 4 moves to 1 and its storeIndex_ becomes 1. The last object itself needs no move.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->storeIndex_ = index;
  }
  objects_.pop_back();
  // Freed at the end of the frame, so pointers held by the running phase stay valid.
  graveyard_.push_back(std::move(owned));
}

void Runtime::TearDownComponents(const std::vector<Component*>& comps) {
  // Every disable call first, then every destroy call, in hierarchy order.
  ++destroyRequestEpoch_;
  for (Component* c : comps) {
    if (!c->enableCalled_) continue;
    c->enableCalled_ = false;
    DisableCalled(*c);
    detail::GuardedCall(c, [&] { c->OnDisable(); });
  }
  for (Component* c : comps) {
    if (!c->destroyRequested_) c->owner_->ComponentsChanged();
    c->destroyRequested_ = true;
    // A component whose OnCreate never ran gets no OnDestroy.
    if (c->created_) detail::GuardedCall(c, [&] { c->OnDestroy(); });
  }
  // Slots are freed in a pass of their own, so during the OnDisable and OnDestroy calls above the
  // other components in the list have not yet lost theirs to this teardown.
  for (Component* c : comps) {
    DisableCalled(*c);
    StopRoutinesOf(*c);
    CancelInvoke(*c, {}, true);
    FreeSlot(c->slot_);
    c->EndLiveness();
  }
  componentsDirty_ = true;
  orderedDirty_ = true;
}

void Runtime::DeleteComponent(Component* c) {
  if (!SlotAlive(c->slot_)) return;
  TearDownComponents({c});
  auto& list = c->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Moved aside and not freed here, so callers still holding the pointer, such as this loop,
      // can go on using it.
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      c->owner_->ComponentsChanged();
      break;
    }
  }
}

void Runtime::DestroyNow(Object& o) {
  if (!SlotAlive(o.slot_)) return;
  TearDown(o);
}

void Runtime::DestroyNow(Component& c) { DeleteComponent(&c); }

void Runtime::RunDeferredDestroys() {
  // The index stays put after an erase, because the next entry slides into its place. The slot is
  // copied out first, as the erase overwrites the entry.
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].due <= time_.time + TimeEpsilon) {
      const SlotRef ref = delayedDestroys_[i].object;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (SlotAlive(ref)) RequestDestroy(*static_cast<Object*>(slots_[ref.index].ptr));
    } else {
      ++i;
    }
  }
  // Destroy calls may request more destroys; those go in this same pass.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    // The queue is moved to a local list because the destroy calls may add to the member while
    // this one is walked. Components go before objects in each round.
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (Component* c : comps) DeleteComponent(c);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (Object* o : objs) {
      if (SlotAlive(o->slot_)) TearDown(*o);
    }
  }
}

void Runtime::CompactComponents() {
  if (!componentsDirty_) return;
  // Entries whose slot was freed stay in components_ until this runs, so code walking the list
  // before then has to check SlotAlive.
  std::erase_if(components_, [this](Component* c) { return !SlotAlive(c->slot_); });
  componentsDirty_ = false;
}

}  // namespace engine
