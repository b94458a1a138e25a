/*
 * Answers what lies under a finger while keeping physics casts rare. Raycast passes a request
 * through the trigger, then the cache, then a direct cast, and stops at the first part that
 * settles it. The finger events keep the per-finger records of those parts in step with the touch,
 * so callers report a press and a lift as well as asking for casts.
 */
#include "input/core/RaycastOptimizer.h"

#include <algorithm>

#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

RaycastOptimizer::RaycastOptimizer(engine::Camera* camera, const RaycastOptimizationConfig& config)
    : _config(config), _camera(camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>()) {
  // A part whose switch is off stays a null pointer, which is why later uses test the pointer
  // first.
  if (config.EnableRaycastCaching) {
    _cache = std::make_unique<RaycastCache>(camera, config.RaycastLayerMask, config.RaycastDistance, config.UsePhysics2D);
  }
  if (config.EnableSmartTrigger) _trigger = std::make_unique<SmartRaycastTrigger>(config.PositionThreshold, config.TimeThreshold);
  if (config.EnableBatchProcessing) {
    _batchProcessor = std::make_unique<BatchRaycastProcessor>(camera, config.RaycastLayerMask, config.RaycastDistance);
  }
  _lastStatisticsTime = detail::Now();
}

// Judge the result by the return value, not by entry: a direct cast that misses returns false but
// still fills entry, while a declined request or a lost camera leaves it null.
bool RaycastOptimizer::Raycast(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry) {
  entry.reset();
  // Flag and pointer are both needed. UpdateSettings can switch an existing trigger off through
  // the flag, but switching on one that was not built at construction changes nothing here.
  if (_config.EnableSmartTrigger && _trigger) {
    if (!_trigger->ShouldRaycast(fingerID, screenPosition)) {
      // A local receives the cached result, so a cache miss after a declined cast leaves the
      // caller's entry null.
      std::shared_ptr<RaycastCacheEntry> cached;
      if (_cache && _cache->Raycast(fingerID, screenPosition, cached)) {
        entry = cached;
        return true;
      }
      return false;
    }
  }
  if (_config.EnableRaycastCaching && _cache) return _cache->Raycast(fingerID, screenPosition, entry);
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  entry = std::make_shared<RaycastCacheEntry>();
  entry->FrameNumber = static_cast<int>(detail::FrameCount());
  entry->ScreenPosition = screenPosition;
  const bool hit = detail::CastFromScreen(camera, screenPosition, _config.RaycastDistance, _config.RaycastLayerMask,
                                          _config.UsePhysics2D, *entry);
  // A direct miss records only where the ray ends (or the converted point in 2D).
  if (!hit) entry->HitDistance = 0.0f;
  return hit;
}

void RaycastOptimizer::Update() {
  if (!_config.ShowRaycastStatistics) return;
  const float now = detail::Now();
  if (now - _lastStatisticsTime >= _config.StatisticsInterval) _lastStatisticsTime = now;
}

void RaycastOptimizer::OnFingerDown(int fingerID, engine::Vector2 screenPosition) {
  if (_trigger) _trigger->OnFingerDown(fingerID, screenPosition);
}

// The trigger only marks the finger inactive, whereas the cache is told to drop its result,
// because the same ID may come back for an unrelated touch.
void RaycastOptimizer::OnFingerUp(int fingerID) {
  if (_trigger) _trigger->OnFingerUp(fingerID);
  if (_cache) _cache->Invalidate(fingerID);
}

void RaycastOptimizer::UpdateCamera(engine::Camera* camera) {
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  if (_cache) _cache->UpdateCamera(camera);
}

// Config() returns the values as given, while the trigger works with clamped ones: a
// PositionThreshold of -1 reads back as -1 but acts as 0.
void RaycastOptimizer::UpdateSettings(const RaycastOptimizationConfig& config) {
  _config = config;
  if (_cache) _cache->UpdateSettings(config.RaycastLayerMask, config.RaycastDistance, config.UsePhysics2D);
  if (_trigger) {
    _trigger->SetPositionThreshold(std::max(0.0f, config.PositionThreshold));
    _trigger->SetTimeThreshold(std::max(0.0f, config.TimeThreshold));
  }
}

// The trigger's counters survive this. Its finger records do not, so a finger's next request
// counts as its first and is allowed.
void RaycastOptimizer::Clear() {
  if (_cache) _cache->ClearCache();
  if (_trigger) _trigger->ClearStates();
  if (_batchProcessor) _batchProcessor->Clear();
}

void RaycastOptimizer::ResetStatistics() {
  if (_cache) _cache->ResetStatistics();
  if (_trigger) _trigger->ResetStatistics();
}

}  // namespace CoreModules::InputManagerSystem
