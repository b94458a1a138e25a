#pragma once
// Internal to the physics worlds: the contact or trigger handlers of an object, listed once
// and kept until the object's components change, and their guarded delivery. Delivering a
// notice allocates nothing once the lists have reached their working size.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine::physics_detail {

template <class Handler>
class HandlerList {
 public:
  struct Entry {
    Component* component;
    Handler* handler;
  };
  // Room taken at the first listing (when a body or collider joins the world), so a list
  // rebuilt in play for a component added later fits without allocating.
  static constexpr std::size_t MinCapacity = 4;

  // The handlers among o's components (including ones asked to be destroyed: delivery
  // skips those). Rebuilt only when o's components changed since the last call.
  const std::vector<Entry>& Of(const Object& o) {
    if (stamp_ != o.ComponentsStamp()) {
      if (entries_.capacity() < MinCapacity) entries_.reserve(MinCapacity);
      entries_.clear();
      for (const auto& c : o.Components())
        if (auto* h = detail::ComponentCast<Handler>(c.get())) entries_.push_back({c.get(), h});
      stamp_ = o.ComponentsStamp();
    }
    return entries_;
  }
  bool Any(const Object& o) { return !Of(o).empty(); }
  // Forgets the list, so the next call reads the components again.
  void Invalidate() { stamp_ = 0; }

 private:
  std::uint64_t stamp_ = 0;  // objects count from 1
  std::vector<Entry> entries_;
};

// Receivers that became inactive, or whose object is being destroyed, hear nothing.
inline bool Receives(const Component* c) {
  return c && c->IsActiveAndEnabled() && !c->Owner().DestroyRequested();
}

// Calls call(handler) for each of o's handlers that still receives notices, each call
// guarded. `list` is o's cached list, or null when its record is gone (the fallback list
// is read afresh). The calls walk a copy in `scratch`: a handler may add or remove
// components. Stops early once keepGoing() answers false.
template <class Handler, class Call, class KeepGoing>
void SendToHandlers(const Object& o, HandlerList<Handler>* list, HandlerList<Handler>& fallback,
                    std::vector<typename HandlerList<Handler>::Entry>& scratch, KeepGoing&& keepGoing, Call&& call) {
  if (!list) {
    fallback.Invalidate();
    list = &fallback;
  }
  const auto& entries = list->Of(o);
  scratch.assign(entries.begin(), entries.end());
  for (const auto& e : scratch) {
    if (!Receives(e.component)) continue;
    if (!keepGoing()) return;
    Runtime::Guard(e.component, [&] { call(*e.handler); });
  }
}

}  // namespace engine::physics_detail
