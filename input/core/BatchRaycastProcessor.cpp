/*
 * Turns queued screen positions into ray-cast results by finger: AddRequest fills the queue,
 * ProcessBatch casts and empties it, and GetResult reads the outcome until the next batch or
 * Clear.
 */
#include "input/core/BatchRaycastProcessor.h"

#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

BatchRaycastProcessor::BatchRaycastProcessor(engine::Camera* camera, std::uint32_t layerMask, float raycastDistance)
    : _camera(camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>()),
      _layerMask(layerMask),
      _raycastDistance(raycastDistance) {
  _requests.reserve(10);
  _results.Reserve(10);
}

void BatchRaycastProcessor::ProcessBatch() {
  _results.Clear();
  for (const RaycastRequest& request : _requests) {
    // A new entry per request leaves entries that callers still hold from an earlier batch
    // unchanged.
    auto entry = std::make_shared<RaycastCacheEntry>();
    entry->FrameNumber = static_cast<int>(detail::FrameCount());
    entry->ScreenPosition = request.ScreenPosition;
    // A batch miss records only where the ray ends.
    if (!detail::CastFromScreen(_camera.Get(), request.ScreenPosition, _raycastDistance, _layerMask, false, *entry)) {
      entry->HitDistance = 0.0f;
    }
    _results.Set(request.FingerID, std::move(entry));
  }
  _requests.clear();
}

// True means the last batch held a request of this finger, even if its ray hit nothing; otherwise
// entry is overwritten with null.
bool BatchRaycastProcessor::GetResult(int fingerID, std::shared_ptr<RaycastCacheEntry>& entry) const {
  const auto* found = _results.Find(fingerID);
  entry = found ? *found : nullptr;
  return found != nullptr;
}

void BatchRaycastProcessor::Clear() {
  _requests.clear();
  _results.Clear();
}

}  // namespace CoreModules::InputManagerSystem
