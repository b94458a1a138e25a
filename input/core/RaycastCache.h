#pragma once
// Keeps, per finger, the result of the last ray cast and serves it again while the finger
// stays within 5 pixels in the same frame. Entries are pooled and owned by the cache: a
// later cast for the finger overwrites its entry, eviction resets it, so callers copy what
// they keep.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "input/core/ObjectPool.h"
#include "input/core/SmallMap.h"

namespace engine {
class Collider;
}

namespace CoreModules::InputManagerSystem {

class RaycastCacheEntry {
 public:
  int FrameNumber = -1;
  engine::Vector2 ScreenPosition;
  engine::Vector3 WorldPosition;
  engine::Handle<engine::Object> HitObject;
  engine::Handle<engine::Collider> HitCollider;  // 3D casts only
  engine::Vector3 HitNormal;
  float HitDistance = 0.0f;
  bool IsHit = false;

  void Reset() { *this = RaycastCacheEntry{}; }
  bool IsValid(int currentFrame) const { return FrameNumber == currentFrame; }
  bool IsValid(int currentFrame, engine::Vector2 screenPos, float distanceThreshold) const;
};

namespace detail {
// One cast for a screen point into `entry` (3D ray or 2D point query); false without a
// camera, leaving the entry's other fields as they were.
bool CastFromScreen(engine::Camera* camera, engine::Vector2 screenPosition, float distance, std::uint32_t layerMask,
                    bool physics2D, RaycastCacheEntry& entry);
}  // namespace detail

class RaycastCache {
 public:
  static constexpr float DEFAULT_CACHE_DISTANCE_THRESHOLD = 5.0f;
  static constexpr int MAX_CACHE_AGE_FRAMES = 1;

  RaycastCache(engine::Camera* camera, std::uint32_t layerMask, float raycastDistance, bool usePhysics2D);

  float CacheHitRate() const;
  int TotalRaycasts() const { return _totalRaycasts; }
  int CacheHits() const { return _cacheHits; }
  int CacheMisses() const { return _cacheMisses; }

  void UpdateCamera(engine::Camera* camera);
  void UpdateSettings(std::uint32_t layerMask, float raycastDistance, bool usePhysics2D);

  // The first call of a frame evicts entries two or more frames old.
  bool Raycast(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry);
  // The same lookup and counting, without advancing the frame or evicting; a miss always
  // uses the 3D ray (Raycast3D) or the 2D point query (Raycast2D).
  bool Raycast3D(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry);
  bool Raycast2D(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry);
  void Invalidate(int fingerID);
  void ClearCache();
  void ResetStatistics();
  std::string GetStatistics() const;

 private:
  bool Lookup(int fingerID, engine::Vector2 screenPosition, bool physics2D, std::shared_ptr<RaycastCacheEntry>& entry);

  SmallMap<int, std::shared_ptr<RaycastCacheEntry>> _entries;
  ObjectPool<RaycastCacheEntry> _entryPool{10, 50};
  engine::Handle<engine::Camera> _camera;
  std::uint32_t _layerMask;
  float _raycastDistance;
  bool _usePhysics2D;
  int _totalRaycasts = 0;
  int _cacheHits = 0;
  int _cacheMisses = 0;
  int _currentFrame = 0;
};

}  // namespace CoreModules::InputManagerSystem
