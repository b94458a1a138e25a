/*
 * Rents out copies of one template and takes them back, tracking them in a live list and an idle
 * stack of handles. The Spawn variants funnel into Acquire, which enforces the live cap, reuses an
 * idle instance or creates one, and announces the spawn last. Returns go through Release, which
 * undoes this and either stacks the instance or destroys it when the idle cap is full. Each
 * instance's PooledObject carries its owner, idle flag, rent number and live index, and these must
 * change together with the lists.
 */
#include "kits/pooler/GameObjectPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/devices/Application.h"
#include "engine/format/Format.h"
#include "kits/pooler/ObjectPoolerSystemLog.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

namespace {
engine::Handle<engine::Object> ParentHandle(engine::Transform* parent) {
  return parent ? parent->Owner().GetHandle() : engine::Handle<engine::Object>();
}
}  // namespace

GameObjectPool::GameObjectPool(engine::Object* prefab, engine::Transform* parent, const PoolSettings& settings) {
  if (!prefab) throw std::invalid_argument("[GameObjectPool] Prefab không được null!");
  prefab_ = prefab->GetHandle();
  parent_ = ParentHandle(parent);
  // Room for at least 4 entries: a prewarm of 0 reserves 4, one of 10 reserves 10.
  const auto capacity = static_cast<std::size_t>(std::max(4, settings.Prewarm));
  idle_.reserve(capacity);
  live_.reserve(capacity);
  // Negative caps become 0, which Acquire and Release read as no cap.
  maxLive_ = std::max(0, settings.MaxLive);
  maxIdle_ = std::max(0, settings.MaxIdle);
  overflow_ = settings.Overflow;
  // Has to come after the caps are set, because Prewarm limits itself by maxIdle_: a prewarm of 10
  // with an idle cap of 6 creates 6.
  if (settings.Prewarm > 0) Prewarm(settings.Prewarm);
}

GameObjectPool::GameObjectPool(engine::Object* prefab, engine::Transform* parent, int prewarmCount, int maxSize,
                               bool /*collectionCheck*/)
    : GameObjectPool(prefab, parent, PoolSettings{prewarmCount, 0, maxSize, PoolOverflowPolicy::Grow}) {}

GameObjectPool::~GameObjectPool() {
  // Instances outlive the pool: whatever still points here is let go, so a later return
  // destroys the instance instead of reaching a pool that no longer exists.
  for (const Entry& e : idle_) {
    if (PooledObject* p = e.Get(); p && p->owner_ == this) p->Detach();
  }
  for (const Entry& e : live_) {
    if (PooledObject* p = e.Get(); p && p->owner_ == this) p->Detach();
  }
}

// A parent that has since been destroyed reads as none, so instances then go to the scene root.
engine::Transform* GameObjectPool::Parent() const {
  engine::Object* o = parent_.Get();
  return o ? &o->Transform() : nullptr;
}

// A handle can still resolve while a deferred destroy is pending, so the requests on both the
// component and its object are checked too.
bool GameObjectPool::Exists(const Entry& entry) {
  const PooledObject* p = entry.Get();
  return p && !p->DestroyRequested() && !p->Owner().DestroyRequested();
}

// --- renting --------------------------------------------------------------------------------

engine::Object* GameObjectPool::Spawn() {
  PooledObject* e = Acquire(nullptr, nullptr, nullptr, nullptr, nullptr);
  return e ? &e->Owner() : nullptr;
}

engine::Object* GameObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                      engine::Transform* parent) {
  PooledObject* e = Acquire(parent, &position, &rotation, nullptr, nullptr);
  return e ? &e->Owner() : nullptr;
}

engine::Object* GameObjectPool::SpawnLocal(const engine::Vector3& localPosition,
                                           const engine::Quaternion& localRotation) {
  PooledObject* e = Acquire(nullptr, nullptr, nullptr, &localPosition, &localRotation);
  return e ? &e->Owner() : nullptr;
}

engine::Object* GameObjectPool::Spawn2D(const engine::Vector2& position, float rotationZ) {
  return Spawn(engine::Vector3(position.x, position.y, 0.0f), engine::Quaternion::Euler(0.0f, 0.0f, rotationZ));
}

// The pointers come in pairs: position with rotation, localPosition with localRotation. Only the
// first of each pair is tested, so passing one without the other would dereference null.
PooledObject* GameObjectPool::Acquire(engine::Transform* parent, const engine::Vector3* position,
                                      const engine::Quaternion* rotation, const engine::Vector3* localPosition,
                                      const engine::Quaternion* localRotation) {
  if (disposed_) return nullptr;
  // Grow passes through both tests below, so the live count may then exceed the cap.
  if (maxLive_ > 0 && CountActive() >= maxLive_) {
    if (overflow_ == PoolOverflowPolicy::Reject) {
      WarnRejected();
      return nullptr;
    }
    if (overflow_ == PoolOverflowPolicy::RecycleOldest) RecycleOldest();
  }
  engine::Transform* target = parent ? parent : Parent();

  PooledObject* entry = PopIdle();
  if (!entry) {
    entry = CreateInstance(target, position, rotation);
    if (!entry) return nullptr;
    if (localPosition) {
      entry->Owner().Transform().SetLocalPosition(*localPosition);
      entry->Owner().Transform().SetLocalRotation(*localRotation);
    }
  } else {
    engine::Transform& t = entry->Owner().Transform();
    // Parent first, pose second: a local pose only has meaning relative to the parent it is
    // applied under.
    if (t.parent() != target) t.SetParent(target, false);
    if (position) {
      t.SetPositionAndRotation(*position, *rotation);
    } else if (localPosition) {
      t.SetLocalPosition(*localPosition);
      t.SetLocalRotation(*localRotation);
    }
  }

  entry->Owner().SetActive(true);
  entry->idle_ = false;
  entry->rentSequence_ = ++sequence_;
  // The count before the push is the new entry's index: with 3 live entries it gets index 3.
  entry->liveIndex_ = CountActive();
  live_.push_back(engine::HandleOf(*entry));
  rejectWarned_ = false;
  // Runs last, so a listener that returns the instance straight away finds it active and listed,
  // and Release can undo the rent.
  entry->OnSpawnInternal();
  return entry;
}

void GameObjectPool::WarnRejected() {
  // One warning per run of refusals; the next successful rent arms it again.
  if (rejectWarned_) return;
  rejectWarned_ = true;
  const engine::Object* tpl = prefab_.Get();
  ObjectPoolerSystemLog::Warning(engine::Format(
      "[GameObjectPool] Pool '{0}' refused a rent: {1} live instances reached MaxLive {2} (Reject).",
      tpl ? tpl->Name() : std::string(), CountActive(), maxLive_));
}

void GameObjectPool::RecycleOldest() {
  PooledObject* candidate = nullptr;
  // Walks backwards because RemoveAtLive fills the hole with the last entry, which this loop has
  // already looked at.
  for (std::size_t i = live_.size(); i-- > 0;) {
    if (!Exists(live_[i])) {
      RemoveAtLive(i);
      continue;
    }
    PooledObject* p = live_[i].Get();
    // Swap removal scrambles the list, so age comes from the rent number: among 7, 3 and 5, the
    // instance with 3 goes.
    if (!candidate || p->rentSequence_ < candidate->rentSequence_) candidate = p;
  }
  if (!candidate) return;
  // Purging dead entries may already have made room, in which case nothing is recycled.
  if (CountActive() >= maxLive_) {
    ++recycledCount_;
    Release(candidate);
  }
}

PooledObject* GameObjectPool::PopIdle() {
  while (!idle_.empty()) {
    Entry e = idle_.back();
    idle_.pop_back();
    // Entries destroyed from outside while idle are discarded here, and the search goes on down
    // the stack.
    if (Exists(e)) return e.Get();
  }
  return nullptr;
}

PooledObject* GameObjectPool::CreateInstance(engine::Transform* parent, const engine::Vector3* position,
                                             const engine::Quaternion* rotation) {
  const engine::Object* tpl = prefab_.Get();
  if (!tpl) return nullptr;
  engine::Object& obj = position ? engine::Object::Instantiate(*tpl, *position, *rotation, parent)
                                 : engine::Object::Instantiate(*tpl, parent);
  ++instantiatedCount_;
  PooledObject* stamp = obj.GetComponent<PooledObject>();
  // A template may already carry the component; a second one would split the pool's bookkeeping.
  if (!stamp) stamp = &obj.AddComponent<PooledObject>();
  stamp->Bind(this);
  return stamp;
}

// --- returning ------------------------------------------------------------------------------

void GameObjectPool::Despawn(engine::Object* item) {
  if (!item) return;
  PooledObject* stamp = item->GetComponent<PooledObject>();
  if (stamp && stamp->IsPooled()) {
    if (stamp->owner_ == this) {
      Release(stamp);
    } else {
      stamp->ReturnToPool();
    }
    return;
  }
  DestroyInstance(item);
}

void GameObjectPool::Release(PooledObject* stamp) {
  if (!stamp || stamp->DestroyRequested()) return;
  if (stamp->owner_ != this) {
    stamp->ReturnToPool();
    return;
  }
  // A repeated return ends here; otherwise the instance would be stacked twice and rented to two
  // callers.
  if (stamp->idle_) return;
  engine::Object& obj = stamp->Owner();
  if (obj.DestroyRequested()) {
    RemoveFromLive(*stamp);
    return;
  }

  // Set before the listeners run, so that a listener returning the instance again is stopped by
  // the check above.
  stamp->idle_ = true;
  stamp->OnDespawnInternal();
  obj.SetActive(false);
  engine::Transform* home = Parent();
  if (obj.Transform().parent() != home) obj.Transform().SetParent(home, false);
  RemoveFromLive(*stamp);

  // With an idle cap of 2 and 2 already idle, a third return is destroyed. It is detached first so
  // that it no longer refers to this pool.
  if (!disposed_ && (maxIdle_ == 0 || CountInactive() < maxIdle_)) {
    idle_.push_back(engine::HandleOf(*stamp));
    return;
  }
  stamp->Detach();
  DestroyInstance(&obj);
}

void GameObjectPool::RemoveFromLive(PooledObject& stamp) {
  const Entry self = engine::HandleOf(stamp);
  const int index = stamp.liveIndex_;
  // The stored index is trusted only if that slot really holds this instance; otherwise the list
  // is searched.
  if (index >= 0 && static_cast<std::size_t>(index) < live_.size() && live_[static_cast<std::size_t>(index)] == self) {
    RemoveAtLive(static_cast<std::size_t>(index));
    return;
  }
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (live_[i] == self) {
      RemoveAtLive(i);
      return;
    }
  }
}

// Constant-time removal that does not keep order: removing index 1 from A, B, C, D leaves A, D, C,
// and D's stored index becomes 1. The removed stamp is fetched first because its slot is
// overwritten.
void GameObjectPool::RemoveAtLive(std::size_t index) {
  PooledObject* taken = live_[index].Get();
  const std::size_t last = live_.size() - 1;
  if (index != last) {
    live_[index] = live_[last];
    if (PooledObject* moved = live_[index].Get()) moved->liveIndex_ = static_cast<int>(index);
  }
  live_.pop_back();
  if (taken) taken->liveIndex_ = -1;
}

void GameObjectPool::ReturnAll() {
  while (!live_.empty()) {
    const std::size_t before = live_.size();
    const Entry last = live_.back();
    if (Exists(last)) Release(last.Get());
    // Drops an entry that is dead or that Release left in place, which would otherwise keep the
    // loop on the same entry forever.
    if (live_.size() == before) RemoveAtLive(before - 1);
  }
}

// --- sizing ---------------------------------------------------------------------------------

void GameObjectPool::Prewarm(int count) {
  if (count < 1 || disposed_) return;
  if (maxIdle_ > 0) {
    // With a cap of 10 and 7 idle, there is room for 3, so a request for 5 creates 3.
    const int room = maxIdle_ - CountInactive();
    if (room < 1) return;
    count = std::min(count, room);
  }
  for (int i = 0; i < count; ++i) {
    PooledObject* stamp = CreateInstance(Parent(), nullptr, nullptr);
    if (!stamp) return;
    stamp->Owner().SetActive(false);
    stamp->idle_ = true;
    idle_.push_back(engine::HandleOf(*stamp));
  }
}

int GameObjectPool::TrimIdle(int retain) {
  const std::size_t keep = static_cast<std::size_t>(std::max(0, retain));
  int destroyed = 0;
  while (idle_.size() > keep) {
    const Entry e = idle_.back();
    idle_.pop_back();
    // Dead entries leave the stack but are not counted as destroyed.
    if (!Exists(e)) continue;
    PooledObject* stamp = e.Get();
    stamp->Detach();
    DestroyInstance(&stamp->Owner());
    ++destroyed;
  }
  return destroyed;
}

void GameObjectPool::Trim(int countToRemove) {
  if (countToRemove <= 0) return;
  // With 8 idle and 3 to remove, 5 are retained; asking for more than there are retains 0.
  TrimIdle(std::max(0, CountInactive() - countToRemove));
}

void GameObjectPool::LetGo(PooledObject& stamp) {
  if (stamp.owner_ == this) stamp.Detach();
}

void GameObjectPool::Clear() {
  TrimIdle(0);
  for (const Entry& e : live_) {
    if (PooledObject* p = e.Get()) LetGo(*p);
  }
  live_.clear();
}

void GameObjectPool::Dispose() {
  if (disposed_) return;
  Clear();
  disposed_ = true;
}

void GameObjectPool::DestroyInstance(engine::Object* object) {
  if (!object || object->DestroyRequested()) return;
  if (engine::Application::IsPlaying()) {
    engine::Object::Destroy(*object);
  } else {
    engine::Object::DestroyImmediate(*object);
  }
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
