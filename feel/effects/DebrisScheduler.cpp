/*
 * Paces debris spawning and drives everything that runs on the effect tick. A submitted request is
 * released at once, waits in a ring buffer or is counted as dropped; releasing one rents a shard
 * group from its pool and plays it. Registered objects go into one of two lists, groups or other
 * effects, and each carries its index there. Callbacks made from a tick may change these lists, so
 * the loops recheck sizes and work on copies of slots.
 */
#include "feel/effects/DebrisScheduler.h"

#include <algorithm>
#include <limits>

#include "feel/contracts/FxBudget.h"
#include "engine/physics/PhysicsWorld.h"
#include "feel/effects/MeshParticleGroup.h"

namespace Quorvel::Fx {

DebrisScheduler::DebrisScheduler() {
  _groups.reserve(32);
  _effects.reserve(16);
}

int DebrisScheduler::SpawnsPerFrame() { return std::max(1, FxBudget::EffectiveDebrisSpawnsPerFrame()); }

// With 3 spawns a frame the queue takes 24 requests; with 10 the product of 80 is cut to MaxQueue,
// the size of the ring.
int DebrisScheduler::QueueCapacity() { return std::clamp(QueueFramesAhead * SpawnsPerFrame(), 8, MaxQueue); }

void DebrisScheduler::Submit(const DebrisRequest& request) {
  if (!request.IsValid()) return;
  // A waiting request blocks the direct path even when the frame has releases left, so a newcomer
  // can't overtake the queue.
  if (_queued == 0 && _releasedThisFrame < SpawnsPerFrame()) {
    ++_releasedThisFrame;
    Release(request);
    return;
  }
  if (_queued < QueueCapacity()) {
    _queue[static_cast<std::size_t>((_head + _queued) % MaxQueue)] = request;
    ++_queued;
    return;
  }
  ++_dropped;
}

void DebrisScheduler::Release(const DebrisRequest& request) {
  // Checked again because a request may have waited several frames since Submit accepted it.
  if (!request.IsValid()) return;
  MakeRoom();
  // A rented group's shards are switched on, unparked and some parked again before they
  // play: each body is built once, as it then stands.
  engine::PhysicsWorld::DeferredBuilds builds(engine::PhysicsWorld::CurrentOrNull());
  MeshParticleGroup* group =
      request.Pools->Spawn<MeshParticleGroup>(request.Template.Get(), request.Position, request.Rotation);
  if (!group) return;
  group->Play(request.InheritedVelocity, request.Spawn, ShardAllowance());
}

void DebrisScheduler::MakeRoom() {
  const int cap = FxBudget::EffectiveDebrisGroups();
  // A cap below 1 means no limit.
  if (cap < 1 || static_cast<int>(_groups.size()) < cap) return;
  IDebrisGroup* oldest = nullptr;
  for (const Slot& slot : _groups) {
    if (!slot.Alive()) continue;
    IDebrisGroup* group = GroupOf(slot);
    // A hurried group stays listed until it ends, so it is passed over here; otherwise several
    // releases in a row would all pick the same oldest group. The list can therefore exceed the
    // cap for a while.
    if (group->IsHurrying()) continue;
    if (!oldest || group->Age() > oldest->Age()) oldest = group;
  }
  if (oldest) oldest->HurryUp();
}

IDebrisGroup* DebrisScheduler::GroupOf(const Slot& slot) { return slot.effect->AsDebrisGroup(); }

int DebrisScheduler::ShardAllowance() const {
  const int bodies = FxBudget::EffectiveDebrisBodies();
  if (bodies < 1) return std::numeric_limits<int>::max();
  // With a budget of 40 bodies and 38 live the group gets 2; with 45 live the difference is
  // negative and it still gets MinShardsPerGroup.
  return std::max(MinShardsPerGroup, bodies - _liveBodies);
}

void DebrisScheduler::Register(IFxTickable* effect, engine::Handle<engine::Component> owner) {
  // A slot of 0 or more means already registered, so a second call changes neither the lists nor
  // the body count.
  if (!effect || effect->FxSlot() >= 0) return;
  Slot slot;
  slot.effect = effect;
  if (owner) slot.owner = owner.Ref();
  if (IDebrisGroup* group = effect->AsDebrisGroup()) {
    // The charge is fixed here and the same number is taken off in Remove, however many shards the
    // group has lost by then.
    slot.charge = std::max(0, group->ActiveShards());
    _liveBodies += slot.charge;
    effect->SetFxSlot(static_cast<int>(_groups.size()));
    _groups.push_back(slot);
  } else {
    // Read once, so a wait changed later has no effect on this registration. At 0 or below the
    // slot stays untimed and the effect gets FxTick instead.
    const float wait = effect->FxWaitSeconds();
    if (wait > 0.0f) {
      slot.wait = wait;
      slot.elapsed = 0.0f;
    }
    effect->SetFxSlot(static_cast<int>(_effects.size()));
    _effects.push_back(slot);
  }
}

void DebrisScheduler::Unregister(IFxTickable* effect) {
  if (!effect) return;
  const int slot = effect->FxSlot();
  if (slot < 0) return;
  // Cleared before the removal, so a repeated call returns early.
  effect->SetFxSlot(-1);
  // The slot names the list: an effect sits in one list only.
  if (Holds(_groups, slot, effect)) {
    Remove(_groups, slot, effect, true);
  } else if (Holds(_effects, slot, effect)) {
    Remove(_effects, slot, effect, false);
  } else {
    // The stored index was stale; the effect's kind picks the list and Remove searches it.
    const bool group = effect->AsDebrisGroup() != nullptr;
    Remove(group ? _groups : _effects, slot, effect, group);
  }
}

bool DebrisScheduler::Holds(const std::vector<Slot>& list, int slot, const IFxTickable* effect) {
  return slot < static_cast<int>(list.size()) && list[static_cast<std::size_t>(slot)].effect == effect;
}

int DebrisScheduler::IndexOf(const std::vector<Slot>& list, const IFxTickable* effect) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].effect == effect) return static_cast<int>(i);
  }
  return -1;
}

void DebrisScheduler::Remove(std::vector<Slot>& list, int slot, IFxTickable* effect, bool groups) {
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(slot)].effect != effect) {
    slot = IndexOf(list, effect);
    if (slot < 0) return;
  }
  // Must come before the swap below, which overwrites the slot that holds the charge.
  if (groups) _liveBodies = std::max(0, _liveBodies - list[static_cast<std::size_t>(slot)].charge);
  const std::size_t last = list.size() - 1;
  if (static_cast<std::size_t>(slot) != last) {
    // The last entry fills the gap: removing slot 1 from A, B, C, D leaves A, D, C, and D is told
    // it now sits at 1. A destroyed entry is moved too, but not called.
    list[static_cast<std::size_t>(slot)] = list[last];
    if (list[static_cast<std::size_t>(slot)].Alive()) list[static_cast<std::size_t>(slot)].effect->SetFxSlot(slot);
  }
  list.pop_back();
}

void DebrisScheduler::TickList(std::vector<Slot>& list, float deltaTime, bool groups) {
  // Runs backwards because removing entry i moves the last one into its place, and that one has
  // had its turn. Entries added meanwhile land at the end, behind the loop.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list.size())) continue;  // a tick removed more than itself
    Slot& entry = list[static_cast<std::size_t>(i)];
    if (entry.Timed()) {
      // The sum and the test FxTick would make. A waiting effect is not read, so its owner's
      // liveness is asked only when its time is up.
      entry.elapsed += deltaTime;
      // A wait of 1.6 with steps of 0.5 passes over 0.5, 1.0 and 1.5 and expires at 2.0; an exact
      // match expires too.
      if (entry.wait > entry.elapsed) continue;
    }
    // A copy, since a callback that registers something can reallocate the vector and leave the
    // reference dangling.
    const Slot slot = entry;
    if (!slot.Alive()) {
      // Destroyed: removed without being called.
      Remove(list, i, slot.effect, groups);
      continue;
    }
    if (slot.Timed()) {
      slot.effect->FxExpired();
    } else if (slot.effect->FxTick(deltaTime)) {
      continue;
    }
    // The callback may already have taken the effect off the list.
    if (slot.effect->FxSlot() >= 0 && IndexOf(list, slot.effect) >= 0) Unregister(slot.effect);
  }
}

void DebrisScheduler::Tick(float deltaTime, float unscaledDeltaTime) {
  TickList(_effects, deltaTime, false);
  TickList(_groups, deltaTime, true);
  if (_groups.empty()) _liveBodies = 0;
  if (_queued > 0) {
    // Direct releases since the last tick count against this limit. With 3 a frame, five requests
    // in one frame give three at once and two queued; this tick adds none, the next one releases
    // both.
    const int limit = unscaledDeltaTime > SlowFrameSeconds ? 1 : SpawnsPerFrame();
    while (_releasedThisFrame < limit && _queued > 0) {
      ++_releasedThisFrame;
      const DebrisRequest request = _queue[static_cast<std::size_t>(_head)];
      // The ring is fully updated before Release, so a Submit made from inside it finds a
      // consistent queue.
      _queue[static_cast<std::size_t>(_head)] = DebrisRequest();
      _head = (_head + 1) % MaxQueue;
      --_queued;
      Release(request);
    }
  }
  _releasedThisFrame = 0;
}

void DebrisScheduler::CancelAll() {
  while (_queued > 0) {
    _queue[static_cast<std::size_t>(_head)] = DebrisRequest();
    _head = (_head + 1) % MaxQueue;
    --_queued;
  }
  _head = 0;
  // Backwards, as a cancelled group may unregister itself. Only groups are cancelled; the entries
  // in _effects run on.
  for (int i = static_cast<int>(_groups.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(_groups.size())) continue;
    const Slot slot = _groups[static_cast<std::size_t>(i)];
    if (slot.Alive()) {
      slot.effect->FxCancel();
    } else {
      Remove(_groups, i, slot.effect, true);
    }
  }
}

void DebrisScheduler::Clear() {
  for (int i = 0; i < _queued; ++i) _queue[static_cast<std::size_t>((_head + i) % MaxQueue)] = DebrisRequest();
  _queued = 0;
  _head = 0;
  for (Slot& slot : _groups) {
    // Without the reset, Register would take the effect for a listed one and refuse it. No cancel
    // or expiry callback is made here.
    if (slot.Alive()) slot.effect->SetFxSlot(-1);
  }
  for (Slot& slot : _effects) {
    if (slot.Alive()) slot.effect->SetFxSlot(-1);
  }
  _groups.clear();
  _effects.clear();
  _liveBodies = 0;
  _releasedThisFrame = 0;
}

}  // namespace Quorvel::Fx
