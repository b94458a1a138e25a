/*
 * Answers screen-point casts per finger, reusing a finger's entry while frame and position still
 * match. The public casts meet in Lookup, which either hands out the stored entry or refreshes it
 * through CastFromScreen and counts the outcome. Raycast also moves the cache's frame number
 * forward and sends aged entries back to the pool. Callers receive a shared reference to the
 * cache's own entry, not a copy.
 */
#include "input/core/RaycastCache.h"

#include "engine/format/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

namespace {
int FrameNow() { return static_cast<int>(detail::FrameCount()); }
engine::Handle<engine::Camera> HandleFor(engine::Camera* camera) {
  return camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
}
}  // namespace

// Compares squared lengths, which avoids a square root. The limit itself is excluded: with a
// threshold of 5, a move of (3, 4) gives 25 < 25, so the entry no longer matches.
bool RaycastCacheEntry::IsValid(int currentFrame, engine::Vector2 screenPos, float distanceThreshold) const {
  return FrameNumber == currentFrame &&
         engine::Vector2(ScreenPosition - screenPos).sqrMagnitude() < distanceThreshold * distanceThreshold;
}

bool detail::CastFromScreen(engine::Camera* camera, engine::Vector2 p, float distance, std::uint32_t layerMask,
                            bool physics2D, RaycastCacheEntry& entry) {
  if (!camera) {
    entry.IsHit = false;
    return false;
  }
  if (physics2D) {
    const engine::Vector3 w = camera->ScreenToWorldPoint(engine::Vector3(p.x, p.y, 0.0f));
    engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
    // A zero-length query: whatever collider contains the point.
    engine::Collider2D* collider = world ? world->OverlapPoint(engine::Vector2(w.x, w.y), layerMask) : nullptr;
    // This field is for 3D colliders. The entry may be a reused one, so a handle left by an
    // earlier 3D cast has to be cleared.
    entry.HitCollider.Reset();
    if (collider) {
      entry.IsHit = true;
      entry.WorldPosition = engine::Vector3(w.x, w.y, 0.0f);
      entry.HitObject = collider->Owner().GetHandle();
      entry.HitNormal = engine::Vector3::zero();
      entry.HitDistance = 0.0f;
    } else {
      entry.IsHit = false;
      // A miss still reports the converted world point, so WorldPosition alone does not tell a hit
      // from a miss; IsHit does.
      entry.WorldPosition = w;
      entry.HitObject.Reset();
      entry.HitNormal = engine::Vector3::zero();
      entry.HitDistance = 0.0f;
    }
    return entry.IsHit;
  }
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(p.x, p.y, 0.0f));
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  engine::RaycastHit hit;
  if (world && world->Raycast(ray.origin, ray.direction, hit, distance, layerMask)) {
    entry.IsHit = true;
    entry.WorldPosition = hit.point;
    entry.HitObject = hit.object ? hit.object->GetHandle() : engine::Handle<engine::Object>();
    entry.HitCollider = hit.collider ? engine::HandleOf(*hit.collider) : engine::Handle<engine::Collider>();
    entry.HitNormal = hit.normal;
    entry.HitDistance = hit.distance;
  } else {
    entry.IsHit = false;
    // On a miss the position is the far end of the ray and HitDistance is the full cast length,
    // with the handles cleared so that nothing from an earlier hit remains.
    entry.WorldPosition = ray.GetPoint(distance);
    entry.HitObject.Reset();
    entry.HitCollider.Reset();
    entry.HitNormal = engine::Vector3::zero();
    entry.HitDistance = distance;
  }
  return entry.IsHit;
}

RaycastCache::RaycastCache(engine::Camera* camera, std::uint32_t layerMask, float raycastDistance, bool usePhysics2D)
    : _camera(HandleFor(camera)),
      _layerMask(layerMask),
      _raycastDistance(raycastDistance),
      _usePhysics2D(usePhysics2D),
      _currentFrame(FrameNow()) {
  _entries.Reserve(16);
}

float RaycastCache::CacheHitRate() const {
  const int lookups = _cacheHits + _cacheMisses;
  // Without any lookups the rate is 0, which avoids a division by zero. Three hits and one miss
  // give 0.75.
  return lookups > 0 ? static_cast<float>(_cacheHits) / static_cast<float>(lookups) : 0.0f;
}

void RaycastCache::UpdateCamera(engine::Camera* camera) { _camera = HandleFor(camera); }

void RaycastCache::UpdateSettings(std::uint32_t layerMask, float raycastDistance, bool usePhysics2D) {
  _layerMask = layerMask;
  _raycastDistance = raycastDistance;
  _usePhysics2D = usePhysics2D;
}

bool RaycastCache::Raycast(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry) {
  const int frame = FrameNow();
  // The sweep runs only when the frame number has changed, so further calls in the same frame skip
  // it.
  if (frame != _currentFrame) {
    _currentFrame = frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
      // With a maximum age of 1, an entry from frame 10 survives the sweep in frame 11 and is
      // evicted in frame 12.
      if (frame - it->second->FrameNumber > MAX_CACHE_AGE_FRAMES) {
        // Returning comes before erasing because the map slot still holds the reference. The pool
        // resets the entry, so a caller that kept the pointer sees cleared fields.
        _entryPool.Return(it->second);
        // The key is copied out first, and the scan restarts from the beginning because the
        // iterator is not relied on after the erase. Each restart follows a removal, so the loop
        // ends.
        const int id = it->first;
        _entries.Erase(id);
        it = _entries.begin();
      } else {
        ++it;
      }
    }
  }
  return Lookup(fingerID, screenPosition, _usePhysics2D, entry);
}

bool RaycastCache::Raycast3D(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry) {
  return Lookup(fingerID, screenPosition, false, entry);
}

bool RaycastCache::Raycast2D(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry) {
  return Lookup(fingerID, screenPosition, true, entry);
}

// Serves or refreshes the one entry a finger has. A result that hit nothing is cached too, so a
// still finger over empty space costs one cast per frame, and the return value is the entry's
// IsHit, not whether the cache was used.
bool RaycastCache::Lookup(int fingerID, engine::Vector2 screenPosition, bool physics2D,
                          std::shared_ptr<RaycastCacheEntry>& entry) {
  std::shared_ptr<RaycastCacheEntry>* cached = _entries.Find(fingerID);
  if (cached && (*cached)->IsValid(_currentFrame, screenPosition, DEFAULT_CACHE_DISTANCE_THRESHOLD)) {
    ++_cacheHits;
    entry = *cached;
    return entry->IsHit;
  }
  ++_cacheMisses;
  ++_totalRaycasts;
  // A pooled entry is taken only for a finger without one; otherwise the existing entry is
  // overwritten in place, and references handed out earlier show the new result.
  if (!cached) cached = &_entries.Set(fingerID, _entryPool.Get());
  RaycastCacheEntry& e = **cached;
  e.ScreenPosition = screenPosition;
  e.FrameNumber = _currentFrame;
  // The camera handle is resolved at each cast. If it gives null, the cast records no hit, yet the
  // miss and the ray cast have already been counted.
  detail::CastFromScreen(_camera.Get(), screenPosition, _raycastDistance, _layerMask, physics2D, e);
  entry = *cached;
  return e.IsHit;
}

// Forces a new cast at the finger's next lookup, even in the same frame and position. A finger
// without an entry is ignored.
void RaycastCache::Invalidate(int fingerID) {
  if (auto* cached = _entries.Find(fingerID)) {
    _entryPool.Return(*cached);
    _entries.Erase(fingerID);
  }
}

void RaycastCache::ClearCache() {
  // Entries go back to the pool before the map lets go of them, so they can be reused. The
  // counters are left alone; ResetStatistics clears those.
  for (auto& [id, e] : _entries) _entryPool.Return(e);
  _entries.Clear();
}

void RaycastCache::ResetStatistics() { _totalRaycasts = _cacheHits = _cacheMisses = 0; }

std::string RaycastCache::GetStatistics() const {
  const float rate = CacheHitRate() * 100.0f;
  return engine::Format("[RaycastCache] Total: {0}, Hits: {1}, Misses: {2}, Hit Rate: {3:F1}%", _totalRaycasts, _cacheHits,
                        _cacheMisses, rate);
}

}  // namespace CoreModules::InputManagerSystem
