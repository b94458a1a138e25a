#pragma once
// Keeps one slot of a local storage in step with its cloud copy: upload, download, report
// a conflict or merge, by policy and by the UTC ticks of the two copies (equal ticks: no
// change; blobs are never opened). A cloud copy that could not be read is Failed, never
// "no copy": nothing is uploaded over it. Main thread; the storage must outlive the calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "kits/save/cloud/iCloudSaveBackend.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem::Cloud {

class CloudSyncService {
 public:
  CloudSyncService(std::shared_ptr<iSaveStorage> local, std::shared_ptr<iCloudSaveBackend> cloud,
                   ConflictResolution policy = ConflictResolution::PreferNewest);

  engine::Task<SyncOutcome> PushAsync(std::string slot, std::int64_t localTicks);
  engine::Task<SyncOutcome> PullAsync(std::string slot);
  engine::Task<SyncOutcome> SyncAsync(std::string slot, std::int64_t localTicks);

  // The merged blob, or an empty text for "no merge" (a Conflict).
  std::function<std::string(const CloudMergeContext&)> MergeHandler;

  ConflictResolution Policy() const { return _policy; }

 private:
  static engine::Task<SyncOutcome> Push(std::shared_ptr<iSaveStorage> local, std::shared_ptr<iCloudSaveBackend> cloud,
                                        std::string slot, std::int64_t localTicks);
  static engine::Task<SyncOutcome> Pull(std::shared_ptr<iSaveStorage> local, std::shared_ptr<iCloudSaveBackend> cloud,
                                        std::string slot);
  static engine::Task<SyncOutcome> Sync(std::shared_ptr<iSaveStorage> local, std::shared_ptr<iCloudSaveBackend> cloud,
                                        ConflictResolution policy,
                                        std::function<std::string(const CloudMergeContext&)> merge, std::string slot,
                                        std::int64_t localTicks);

  std::shared_ptr<iSaveStorage> _local;
  std::shared_ptr<iCloudSaveBackend> _cloud;
  ConflictResolution _policy;
};

}  // namespace CoreModules::SaveLoadSystem::Cloud
