#pragma once
// A server that keeps one blob per slot with its UTC ticks. Every answer is a task that
// completes on the main thread.

#include <cstdint>
#include <string>

#include "engine/tasks/Task.h"
#include "kits/save/cloud/CloudTypes.h"

namespace CoreModules::SaveLoadSystem::Cloud {

class iCloudSaveBackend {
 public:
  virtual ~iCloudSaveBackend() = default;
  virtual bool IsAuthenticated() const = 0;
  // True when the server stored the blob.
  virtual engine::Task<bool> UploadAsync(std::string slot, std::string blob, std::int64_t timestampUtcTicks) = 0;
  virtual engine::Task<CloudPayload> DownloadAsync(std::string slot) = 0;
  // True when the copy is gone (also when there was none).
  virtual engine::Task<bool> DeleteAsync(std::string slot) = 0;
};

}  // namespace CoreModules::SaveLoadSystem::Cloud
