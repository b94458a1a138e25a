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
