#pragma once
// Cuts the number of physics ray casts made for touches by combining the per-finger cache,
// the smart trigger and the batch processor under one settings record. Offered to clients;
// the input manager does not use it.

#include <cstdint>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "input/core/BatchRaycastProcessor.h"
#include "input/core/RaycastCache.h"
#include "input/core/SmartRaycastTrigger.h"

namespace CoreModules::InputManagerSystem {

struct RaycastOptimizationConfig {
  bool EnableRaycastCaching = true;
  float CacheDistanceThreshold = 5.0f;  // the cache keeps its fixed 5-pixel radius
  bool EnableSmartTrigger = true;
  float PositionThreshold = 10.0f;
  float TimeThreshold = 0.05f;
  bool EnableBatchProcessing = false;
  int MinBatchSize = 3;
  float RaycastDistance = 100.0f;
  std::uint32_t RaycastLayerMask = engine::Layers::Everything;
  bool UsePhysics2D = false;
  bool ShowRaycastStatistics = false;
  float StatisticsInterval = 5.0f;  // seconds
};

class RaycastOptimizer {
 public:
  // The parts whose switches are on are created now, and only now.
  RaycastOptimizer(engine::Camera* camera, const RaycastOptimizationConfig& config);

  RaycastCache* Cache() const { return _cache.get(); }
  SmartRaycastTrigger* Trigger() const { return _trigger.get(); }
  BatchRaycastProcessor* BatchProcessor() const { return _batchProcessor.get(); }
  const RaycastOptimizationConfig& Config() const { return _config; }

  // The trigger decides; a declined cast may still be answered by the cache; otherwise the
  // cache, else a direct cast into a new entry.
  bool Raycast(int fingerID, engine::Vector2 screenPosition, std::shared_ptr<RaycastCacheEntry>& entry);
  void Update();
  void OnFingerDown(int fingerID, engine::Vector2 screenPosition);
  void OnFingerUp(int fingerID);
  void UpdateCamera(engine::Camera* camera);
  void UpdateSettings(const RaycastOptimizationConfig& config);
  void Clear();
  void ResetStatistics();

 private:
  std::unique_ptr<RaycastCache> _cache;
  std::unique_ptr<SmartRaycastTrigger> _trigger;
  std::unique_ptr<BatchRaycastProcessor> _batchProcessor;
  RaycastOptimizationConfig _config;
  engine::Handle<engine::Camera> _camera;
  float _lastStatisticsTime = 0.0f;
};

}  // namespace CoreModules::InputManagerSystem
