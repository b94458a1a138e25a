#pragma once
// Collects ray-cast requests and runs them together; the last request of a finger wins.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "input/core/RaycastCache.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

struct RaycastRequest {
  int FingerID = 0;
  engine::Vector2 ScreenPosition;
};

class BatchRaycastProcessor {
 public:
  BatchRaycastProcessor(engine::Camera* camera, std::uint32_t layerMask, float raycastDistance);

  void AddRequest(int fingerID, engine::Vector2 screenPosition) { _requests.push_back({fingerID, screenPosition}); }
  // Without a camera every result is a miss.
  void ProcessBatch();
  bool GetResult(int fingerID, std::shared_ptr<RaycastCacheEntry>& entry) const;
  void Clear();

 private:
  std::vector<RaycastRequest> _requests;
  SmallMap<int, std::shared_ptr<RaycastCacheEntry>> _results;
  engine::Handle<engine::Camera> _camera;
  std::uint32_t _layerMask;
  float _raycastDistance;
};

}  // namespace CoreModules::InputManagerSystem
