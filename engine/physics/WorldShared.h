#pragma once
// Internal to the physics worlds: what the 3D and 2D worlds do alike. Their records of
// bodies and colliders, a collider's nearest body, removals that wait while a world is busy
// (PendingRemovals.h), and the loop that delivers contact notices.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PendingRemovals.h"

namespace engine::physics_detail {

// Drops rec from the world's owning list; its storage goes with it.
template <class Rec>
void EraseRecord(std::vector<std::unique_ptr<Rec>>& list, const Rec* rec) {
  const auto it = std::find_if(list.begin(), list.end(), [rec](const auto& p) { return p.get() == rec; });
  if (it != list.end()) list.erase(it);
}

// Moves rec from the world's owning list to its spares, so a body or collider that comes
// back (a pooled object rented again) reuses the record instead of allocating one.
template <class Rec>
void RetireRecord(std::vector<std::unique_ptr<Rec>>& list, const Rec* rec, std::vector<std::unique_ptr<Rec>>& spares) {
  const auto it = std::find_if(list.begin(), list.end(), [rec](const auto& p) { return p.get() == rec; });
  if (it == list.end()) return;
  std::unique_ptr<Rec> kept = std::move(*it);
  list.erase(it);
  spares.push_back(std::move(kept));
}

// A spare record made fresh by reset (which keeps the buffers worth keeping), or a new one.
template <class Rec, class Reset>
std::unique_ptr<Rec> ReuseRecord(std::vector<std::unique_ptr<Rec>>& spares, Reset&& reset) {
  if (spares.empty()) return std::make_unique<Rec>();
  std::unique_ptr<Rec> rec = std::move(spares.back());
  spares.pop_back();
  reset(*rec);
  return rec;
}

// The components of type T on o and its active descendants, depth first (the order of
// Object::GetComponentsInChildren), appended to a buffer the caller keeps.
template <class T>
void CollectInChildren(const Object& o, std::vector<T*>& out) {
  if (!o.ActiveInHierarchy()) return;
  for (const auto& c : o.Components())
    if (!c->DestroyRequested())
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
  const engine::Transform& tr = o.Transform();
  for (int i = 0; i < tr.childCount(); ++i) CollectInChildren(tr.GetChild(i)->Owner(), out);
}

// The record of the nearest enabled body on the collider's object or an ancestor (bodies
// switched off are passed over); null when that body has no record or is leaving, or there
// is none: the collider is static. recordOf(body) answers the body's record.
template <class Body, class Rec, class RecordOf>
Rec* NearestBodyRecord(const Component& collider, RecordOf&& recordOf) {
  for (const Transform* t = &collider.Owner().Transform(); t; t = t->parent()) {
    Body* body = t->Owner().template GetComponent<Body>();
    if (!body || !body->Enabled() || !body->Owner().ActiveInHierarchy()) continue;
    Rec* rec = recordOf(*body);
    return rec && !rec->leaving ? rec : nullptr;
  }
  return nullptr;
}

// Takes a component's record away from it. Answers the record when it is to be removed at
// once, or null when there is none or it waits in `pending` because the world is stepping
// or delivering notices.
template <class Rec, class Pending>
Rec* TakeRecord(Fresh<Rec*>& slot, Pending& pending, bool busy) {
  Rec* rec = *slot;
  if (!rec) return nullptr;
  slot = nullptr;
  return pending.Defer(busy, rec) ? nullptr : rec;
}

// Keeps the nearest hits of a cast in the caller's buffer: fills it, then replaces the
// farthest kept hit by a nearer one.
template <class Hit>
void KeepNearest(std::span<Hit> out, int& count, const Hit& hit) {
  if (out.empty()) return;
  if (count < static_cast<int>(out.size())) {
    out[static_cast<std::size_t>(count++)] = hit;
    return;
  }
  std::size_t far = 0;
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i].distance > out[far].distance) far = i;
  if (hit.distance < out[far].distance) out[far] = hit;
}

// Delivers the queued notices in order, each to both of its sides. Removals asked for by
// the handlers wait until every notice has been delivered; then they go, and the notices
// they raise (exits) are delivered in the same pass. Nothing happens while the world steps
// or already delivers; answers whether it ran.
template <class Notice, class Pending, class Deliver, class Drain>
bool DispatchNotices(bool& dispatching, bool stepping, std::vector<Notice>& notices, const Pending& pending,
                     Deliver&& deliver, Drain&& drain) {
  if (dispatching || stepping) return false;
  dispatching = true;
  std::size_t i = 0;
  for (;;) {
    for (; i < notices.size(); ++i) {
      const Notice n = notices[i];  // a handler may queue more and move the list
      deliver(n, false);
      deliver(n, true);
    }
    if (pending.Empty()) break;
    drain();
  }
  notices.clear();
  dispatching = false;
  return true;
}

}  // namespace engine::physics_detail
