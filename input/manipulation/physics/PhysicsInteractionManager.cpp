/*
 * Keeps the registered bodies, the held ones and the finger bindings as lists of entries that pair
 * a raw pointer with an id and, for components, a handle that tells whether the pointer may still
 * be used. Registering subscribes the manager to a body's start and end events; these keep the
 * held list current and are passed on through the manager's own events. A slot in the runtime
 * names the one manager, and OnCreate must fill it before a second manager can be recognised as a
 * duplicate. Pools are made on first use and found again by prefab name.
 */
#include "input/manipulation/physics/PhysicsInteractionManager.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/manipulation/physics/PhysicsRaycastUtility.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

namespace {

// Which manager is the runtime's, and the lock of its lazy lookup.
class ManagerSlot final : public engine::RuntimeExtension {
 public:
  explicit ManagerSlot(engine::Runtime&) {}
  // A handle, so the slot reads as empty once the manager is gone, and the next lookup searches
  // again.
  engine::Handle<PhysicsInteractionManager> instance;
  std::mutex lock;
};

// Nothing reads this value; its initialiser is what registers the slot type, so removing it would
// leave runtimes without a slot.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<ManagerSlot>("input.physics-interaction");

ManagerSlot* SlotOrNull() {
  return engine::CurrentExtensionOrNull<ManagerSlot>();
}

}  // namespace

// A body that is not a component counts as alive for as long as it is listed, so its owner must
// unregister it and unbind its fingers before freeing it.
bool PhysicsInteractionManager::Entry::IsAlive() const { return body && (!component || alive.IsAlive()); }

// Looks in the slot first and searches the scene only if it is empty. A failed search is not
// remembered, so calls made while there is no manager search each time.
PhysicsInteractionManager* PhysicsInteractionManager::InstanceOrNull() {
  ManagerSlot* slot = SlotOrNull();
  if (!slot) return nullptr;
  if (PhysicsInteractionManager* m = slot->instance.Get()) return m;
  std::lock_guard lock(slot->lock);
  // Checked again under the lock, because another thread may have filled the slot while this one
  // waited.
  if (PhysicsInteractionManager* m = slot->instance.Get()) return m;
  PhysicsInteractionManager* found = engine::Runtime::Current().FindFirst<PhysicsInteractionManager>();
  if (found) slot->instance = engine::HandleOf(*found);
  return found;
}

PhysicsInteractionManager& PhysicsInteractionManager::Instance() {
  PhysicsInteractionManager* m = InstanceOrNull();
  if (!m) throw std::logic_error("the runtime has no PhysicsInteractionManager");
  return *m;
}

PhysicsInteractionManager& PhysicsInteractionManager::Install() {
  if (PhysicsInteractionManager* m = InstanceOrNull()) return *m;
  engine::Object& o = engine::Object::Create("PhysicsInteractionManager");
  o.KeepAcrossLoads();
  return o.AddComponent<PhysicsInteractionManager>();
}

void PhysicsInteractionManager::OnCreate() {
  ManagerSlot* slot = SlotOrNull();
  PhysicsInteractionManager* existing = slot ? slot->instance.Get() : nullptr;
  if (existing && existing != this) {
    // Set before the destroy call so that OnDestroy knows this manager never subscribed to
    // anything or owned the slot. The whole object goes, along with its other components.
    _duplicate = true;
    engine::Object::Destroy(Owner());
    return;
  }
  if (slot) slot->instance = engine::HandleOf(*this);
  // Only an object without a parent is marked; a manager placed on a child lives as long as its
  // parent does.
  if (!Owner().Transform().parent()) Owner().KeepAcrossLoads();
  // There may be no main camera yet; the screen searches look again when the handle is empty.
  if (engine::Camera* c = engine::Camera::Main()) _cachedCamera = engine::HandleOf(*c);
  _activeInteractables.reserve(32);
  _interactingObjects.reserve(8);
  _touchToObjectMap.reserve(10);
  _objectPools.reserve(16);
}

// Bodies can outlive the manager, so its handlers are taken off their events first; otherwise a
// later touch would call into a destroyed object. Dead entries are skipped because their body
// pointer no longer leads anywhere.
void PhysicsInteractionManager::OnDestroy() {
  if (_duplicate) return;
  for (Entry& e : _activeInteractables) {
    if (!e.IsAlive()) continue;
    e.body->OnInteractionStarted() -= engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionStarted);
    e.body->OnInteractionEnded() -= engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionEnded);
  }
  _activeInteractables.clear();
  _interactingObjects.clear();
  _touchToObjectMap.clear();
  for (auto& [name, pool] : _objectPools) pool->Cleanup();
  _objectPools.clear();
  // The slot is emptied only if it still names this manager, so another one's entry is not wiped.
  if (ManagerSlot* slot = SlotOrNull(); slot && slot->instance.Get() == this) slot->instance = {};
}

// Components are identified by instance id and other bodies by address, so a lookup can compare
// numbers without touching a body that may be gone. Null gives 0.
std::int64_t PhysicsInteractionManager::IdOf(iPhysicsInteractable* body) {
  if (auto* c = dynamic_cast<engine::Component*>(body)) return c->InstanceId();
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(body));
}

// The handle is taken as a plain Component, whatever the concrete type, so one entry type serves
// them all. A null body gives an entry that is never alive.
PhysicsInteractionManager::Entry PhysicsInteractionManager::MakeEntry(iPhysicsInteractable* body) {
  Entry e;
  e.id = IdOf(body);
  e.body = body;
  if (auto* c = dynamic_cast<engine::Component*>(body)) {
    e.alive = c->HandleAs<engine::Component>();
    e.component = true;
  }
  return e;
}

PhysicsInteractionManager::Entry* PhysicsInteractionManager::Find(std::vector<Entry>& list, std::int64_t id) {
  for (Entry& e : list)
    if (e.id == id) return &e;
  return nullptr;
}
const PhysicsInteractionManager::Entry* PhysicsInteractionManager::Find(const std::vector<Entry>& list,
                                                                        std::int64_t id) {
  for (const Entry& e : list)
    if (e.id == id) return &e;
  return nullptr;
}

// Does not unsubscribe, since the events went with the component. It runs on registration and in
// the metrics update, so dead entries can stay in between; that is why the readers below test
// IsAlive themselves.
void PhysicsInteractionManager::Prune() {
  auto dead = [](const Entry& e) { return !e.IsAlive(); };
  std::erase_if(_activeInteractables, dead);
  std::erase_if(_interactingObjects, dead);
  std::erase_if(_touchToObjectMap, [](const std::pair<int, Entry>& p) { return !p.second.IsAlive(); });
}

void PhysicsInteractionManager::RegisterInteractable(iPhysicsInteractable* interactable) {
  if (!interactable) return;
  Prune();
  const std::int64_t id = IdOf(interactable);
  // A repeated registration stops here, which keeps the handlers subscribed once.
  if (Find(_activeInteractables, id)) return;
  _activeInteractables.push_back(MakeEntry(interactable));
  interactable->OnInteractionStarted() += engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionStarted);
  interactable->OnInteractionEnded() += engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionEnded);
}

// A body that is held when it is unregistered leaves the held list without an end event from the
// manager. Finger bindings stay as they are, so the host calls UnbindTouch as well.
void PhysicsInteractionManager::UnregisterInteractable(iPhysicsInteractable* interactable) {
  if (!interactable) return;
  const std::int64_t id = IdOf(interactable);
  if (!Find(_activeInteractables, id)) return;
  std::erase_if(_activeInteractables, [id](const Entry& e) { return e.id == id; });
  std::erase_if(_interactingObjects, [id](const Entry& e) { return e.id == id; });
  interactable->OnInteractionStarted() -= engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionStarted);
  interactable->OnInteractionEnded() -= engine::Action<iPhysicsInteractable&>(this, &PhysicsInteractionManager::OnObjectInteractionEnded);
}

// Ignores bodies that are not registered. A second start without an end does not add a second
// entry, but the event is still passed on.
void PhysicsInteractionManager::OnObjectInteractionStarted(iPhysicsInteractable& interactable) {
  const std::int64_t id = IdOf(&interactable);
  if (!Find(_activeInteractables, id)) return;
  if (!Find(_interactingObjects, id)) _interactingObjects.push_back(MakeEntry(&interactable));
  OnInteractionStarted.Invoke(interactable);
}

// Needs no registration check: removing an absent id changes nothing, and the event is passed on
// either way.
void PhysicsInteractionManager::OnObjectInteractionEnded(iPhysicsInteractable& interactable) {
  const std::int64_t id = IdOf(&interactable);
  std::erase_if(_interactingObjects, [id](const Entry& e) { return e.id == id; });
  OnInteractionEnded.Invoke(interactable);
}

bool PhysicsInteractionManager::BindTouchToObject(int touchId, iPhysicsInteractable* interactable) {
  // With multi-touch off, the new finger replaces the old one: the list is emptied before the
  // limit is tested, so a limit of 1 or more lets it in. With multi-touch on and a limit of 5, a
  // sixth finger is refused.
  if (!_enableMultiTouch) _touchToObjectMap.clear();
  // At the limit nothing changes, not even a finger's own binding.
  if (static_cast<int>(_touchToObjectMap.size()) >= _maxSimultaneousTouches) return false;
  for (auto& [id, entry] : _touchToObjectMap) {
    if (id != touchId) continue;
    entry = MakeEntry(interactable);
    return true;
  }
  _touchToObjectMap.emplace_back(touchId, MakeEntry(interactable));
  return true;
}

void PhysicsInteractionManager::UnbindTouch(int touchId) {
  std::erase_if(_touchToObjectMap, [touchId](const std::pair<int, Entry>& p) { return p.first == touchId; });
}

// Null means either that the finger is unbound or that its body is gone; IsTouchBound still
// answers true in the second case until the entry is pruned.
iPhysicsInteractable* PhysicsInteractionManager::GetObjectForTouch(int touchId) const {
  for (const auto& [id, entry] : _touchToObjectMap)
    if (id == touchId) return entry.IsAlive() ? entry.body : nullptr;
  return nullptr;
}

bool PhysicsInteractionManager::IsTouchBound(int touchId) const {
  return std::any_of(_touchToObjectMap.begin(), _touchToObjectMap.end(),
                     [touchId](const std::pair<int, Entry>& p) { return p.first == touchId; });
}

// The name is the key, so a prefab whose name already has a pool gets that pool and initialSize is
// not used. For a new pool, a size below 1 means _defaultPoolSize: 0 gives 20 with the defaults.
ObjectPool* PhysicsInteractionManager::GetOrCreatePool(engine::Object* prefab, int initialSize) {
  if (!prefab) {
    InputManagerSystemLog::Error("[PhysicsInteractionManager] Prefab null!");
    return nullptr;
  }
  for (auto& [name, pool] : _objectPools)
    if (name == prefab->Name()) return pool.get();
  auto pool = std::make_unique<ObjectPool>(prefab, initialSize < 1 ? _defaultPoolSize : initialSize, _maxPoolSize,
                                           &Owner().Transform());
  // Taken before the move. The pool itself sits on the heap, so the pointer stays valid when the
  // list grows, until OnDestroy drops the pools.
  ObjectPool* raw = pool.get();
  _objectPools.emplace_back(prefab->Name(), std::move(pool));
  return raw;
}

// With pooling off this is a plain instantiate, and no pool owns the result, so ReturnToPool will
// refuse it. With pooling on, the 0 passed as size asks for the default.
engine::Object* PhysicsInteractionManager::SpawnFromPool(engine::Object* prefab, const engine::Vector3& position,
                                                         const engine::Quaternion& rotation) {
  if (!_useObjectPooling) {
    if (!prefab) return nullptr;
    return &engine::Object::Instantiate(*prefab, position, rotation);
  }
  ObjectPool* pool = GetOrCreatePool(prefab, 0);
  return pool ? pool->Spawn(position, rotation) : nullptr;
}

// Works back from the instance's name to the pool's: every CopySuffix is cut out and the blanks at
// both ends are trimmed, so "Ball" followed by the suffix finds the pool "Ball". An instance
// renamed to something else after spawning finds no pool.
void PhysicsInteractionManager::ReturnToPool(engine::Object* instance) {
  if (!instance) return;
  std::string key = instance->Name();
  for (std::size_t at = key.find(ObjectPool::CopySuffix); at != std::string::npos; at = key.find(ObjectPool::CopySuffix))
    key.erase(at, ObjectPool::CopySuffix.size());
  const auto first = key.find_first_not_of(" \t\r\n");
  const auto last = key.find_last_not_of(" \t\r\n");
  key = first == std::string::npos ? std::string() : key.substr(first, last - first + 1);
  for (auto& [name, pool] : _objectPools) {
    // The name alone is not enough, as a host's own object may carry the same one; the pool must
    // also know the instance.
    if (name != key || !pool->Owns(*instance)) continue;
    pool->Despawn(instance);
    return;
  }
  // Destroying what we did not hand out would take a host's object from it.
  InputManagerSystemLog::Warning("[PhysicsInteractionManager] " + instance->Name() +
                                     " was not handed out by any pool; it is left as it is.",
                                 this);
}

// The pool is emptied but stays in the list, so pointers from GetOrCreatePool remain valid. Names
// are unique there, so at most one pool matches.
void PhysicsInteractionManager::ClearPool(const std::string& poolName) {
  for (auto& [name, pool] : _objectPools)
    if (name == poolName) pool->Clear();
}

void PhysicsInteractionManager::ClearAllPools() {
  for (auto& [name, pool] : _objectPools) pool->Clear();
}

int PhysicsInteractionManager::GetTotalPooledObjectCount() const {
  int total = 0;
  for (const auto& [name, pool] : _objectPools) total += pool->TotalCount();
  return total;
}

// Builds a new list of the bodies alive now. The pointers are not tracked afterwards, so a caller
// should not keep them across frames.
std::vector<iPhysicsInteractable*> PhysicsInteractionManager::GetAllActiveInteractables() const {
  std::vector<iPhysicsInteractable*> out;
  for (const Entry& e : _activeInteractables)
    if (e.IsAlive()) out.push_back(e.body);
  return out;
}

std::vector<iPhysicsInteractable*> PhysicsInteractionManager::GetAllInteractingObjects() const {
  std::vector<iPhysicsInteractable*> out;
  for (const Entry& e : _interactingObjects)
    if (e.IsAlive()) out.push_back(e.body);
  return out;
}

iPhysicsInteractable* PhysicsInteractionManager::FindInteractableAtScreenPosition(engine::Vector2 screenPosition,
                                                                                  std::uint32_t layerMask) {
  // The cached camera can disappear, for example on a scene load; the handle then reads null and
  // the main camera is fetched again. The search covers 3D bodies up to a distance of 50, whatever
  // the shared configuration says.
  if (!_cachedCamera.Get())
    if (engine::Camera* c = engine::Camera::Main()) _cachedCamera = engine::HandleOf(*c);
  engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return nullptr;
  return PhysicsRaycastUtility::GetInteractableFromScreen(camera, screenPosition, PhysicsType::Physics3D, 50.0f,
                                                          layerMask);
}

const std::vector<iPhysicsInteractable*>* PhysicsInteractionManager::FindAllInteractablesAtScreenPosition(
    engine::Vector2 screenPosition, std::uint32_t layerMask) {
  if (!_cachedCamera.Get())
    if (engine::Camera* c = engine::Camera::Main()) _cachedCamera = engine::HandleOf(*c);
  engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return nullptr;
  return &PhysicsRaycastUtility::GetAllInteractablesFromScreen(camera, screenPosition, PhysicsType::Physics3D, 50.0f,
                                                               layerMask);
}

void PhysicsInteractionManager::OnUpdate() {
  if (_enableProfiling) UpdatePerformanceMetrics();
}

// The counters are refreshed on each call, while the warning is considered at most once per
// PROFILING_INTERVAL. Pruning comes first because the counts are plain list sizes and would
// include dead bodies.
void PhysicsInteractionManager::UpdatePerformanceMetrics() {
  Prune();
  _metrics.FrameTime = engine::Time::DeltaTime() * 1000.0f;
  _metrics.ActiveObjectCount = ActiveObjectCount();
  _metrics.InteractingObjectCount = InteractingObjectCount();
  _metrics.ActiveTouchCount = ActiveTouchCount();
  _metrics.PooledObjectCount = GetTotalPooledObjectCount();
  // Unscaled game time stands in for real time: the loop's clock, so steps can drive it.
  const float now = engine::Time::UnscaledNow();
  if (now - _lastProfilingTime < PROFILING_INTERVAL) return;
  // Set whether or not a warning follows, so a fast frame also starts a new interval. Only the
  // frame that ends an interval is compared: at a threshold of 16.67, a 20 ms frame warns there,
  // but half a second earlier it only shows in the metrics.
  _lastProfilingTime = now;
  if (_metrics.FrameTime > _frameTimeWarningThreshold)
    OnPerformanceWarning.Invoke(engine::Format("Frame time cao: {0:F2}ms (threshold: {1}ms)", _metrics.FrameTime,
                                               _frameTimeWarningThreshold));
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
