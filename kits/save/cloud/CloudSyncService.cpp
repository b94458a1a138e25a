/*
 * Runs each push, pull or sync as a static coroutine that owns copies of all it uses; the public
 * methods just copy the members in. Sync looks at both copies and, when one side is to win, hands
 * over to Push or Pull, which test IsAuthenticated and fetch the blob again for themselves. A
 * merge is the one case where Sync writes both sides itself. A failed cloud answer ends the task
 * before any decision is taken from it.
 */
#include "kits/save/cloud/CloudSyncService.h"

#include <algorithm>

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem::Cloud {

std::string ToString(SyncOutcome outcome) {
  switch (outcome) {
    case SyncOutcome::NoChange: return "NoChange";
    case SyncOutcome::Uploaded: return "Uploaded";
    case SyncOutcome::Downloaded: return "Downloaded";
    case SyncOutcome::Conflict: return "Conflict";
    case SyncOutcome::NotAuthenticated: return "NotAuthenticated";
    case SyncOutcome::Failed: return "Failed";
    case SyncOutcome::Merged: return "Merged";
  }
  // No case matched: a value outside the enum is written as its number, so a cast 9 reads "9".
  return std::to_string(static_cast<std::int32_t>(outcome));
}

// Both pointers must be set: the coroutines use them without a test for null.
CloudSyncService::CloudSyncService(std::shared_ptr<iSaveStorage> local, std::shared_ptr<iCloudSaveBackend> cloud,
                                   ConflictResolution policy)
    : _local(std::move(local)), _cloud(std::move(cloud)), _policy(policy) {}

// The coroutines take everything by value: they outlive the call that started them.
engine::Task<SyncOutcome> CloudSyncService::Push(std::shared_ptr<iSaveStorage> local,
                                                 std::shared_ptr<iCloudSaveBackend> cloud, std::string slot,
                                                 std::int64_t localTicks) {
  if (!cloud->IsAuthenticated()) co_return SyncOutcome::NotAuthenticated;
  const std::optional<std::string> blob = local->Read(slot);
  // An empty local blob counts as no save, so it is never uploaded over a cloud copy.
  if (!blob || blob->empty()) co_return SyncOutcome::NoChange;
  const bool stored = co_await cloud->UploadAsync(slot, *blob, localTicks);
  co_return stored ? SyncOutcome::Uploaded : SyncOutcome::Failed;
}

engine::Task<SyncOutcome> CloudSyncService::Pull(std::shared_ptr<iSaveStorage> local,
                                                 std::shared_ptr<iCloudSaveBackend> cloud, std::string slot) {
  if (!cloud->IsAuthenticated()) co_return SyncOutcome::NotAuthenticated;
  const CloudPayload payload = co_await cloud->DownloadAsync(slot);
  if (payload.Failed) co_return SyncOutcome::Failed;
  if (!payload.Exists) co_return SyncOutcome::NoChange;
  // With no local save, or an empty one, the empty blob is still written and the outcome is
  // Downloaded.
  if (payload.Blob.empty()) {
    // An empty cloud copy holds no save: it never replaces one kept here.
    if (const std::optional<std::string> kept = local->Read(slot); kept && !kept->empty()) {
      DebugLogger::Warn("Cloud pull '" + slot + "': the cloud copy is empty; the local save is kept.");
      co_return SyncOutcome::NoChange;
    }
  }
  if (!local->Write(slot, payload.Blob)) {
    DebugLogger::Error("Cloud pull '" + slot + "': the local storage did not store the downloaded blob.");
    co_return SyncOutcome::Failed;
  }
  co_return SyncOutcome::Downloaded;
}

engine::Task<SyncOutcome> CloudSyncService::Sync(std::shared_ptr<iSaveStorage> local,
                                                 std::shared_ptr<iCloudSaveBackend> cloud, ConflictResolution policy,
                                                 std::function<std::string(const CloudMergeContext&)> merge,
                                                 std::string slot, std::int64_t localTicks) {
  if (!cloud->IsAuthenticated()) co_return SyncOutcome::NotAuthenticated;
  const std::optional<std::string> localBlob = local->Read(slot);
  const bool hasLocal = localBlob && !localBlob->empty();
  const CloudPayload payload = co_await cloud->DownloadAsync(slot);
  // Not knowing the cloud copy is not the same as there being none.
  if (payload.Failed) co_return SyncOutcome::Failed;
  if (hasLocal && !payload.Exists) co_return co_await Push(local, cloud, slot, localTicks);
  if (!hasLocal && payload.Exists) co_return co_await Pull(local, cloud, slot);
  if (!hasLocal) co_return SyncOutcome::NoChange;

  // Only the ticks are compared: differing blobs with ticks 100 and 100 count as the same.
  // PreferLocal and PreferCloud ignore this and still transfer.
  const bool same = payload.TimestampUtcTicks == localTicks;
  switch (policy) {
    case ConflictResolution::PreferLocal: co_return co_await Push(local, cloud, slot, localTicks);
    case ConflictResolution::PreferCloud: co_return co_await Pull(local, cloud, slot);
    case ConflictResolution::Manual: co_return same ? SyncOutcome::NoChange : SyncOutcome::Conflict;
    case ConflictResolution::Merge: {
      if (same) co_return SyncOutcome::NoChange;
      if (!merge) co_return SyncOutcome::Conflict;
      // hasLocal is true here, so localBlob holds a value; the cloud blob may be empty. The braces
      // fill the context by member order: two blobs or two ticks swapped would still compile.
      const std::string merged =
          merge(CloudMergeContext{slot, *localBlob, localTicks, payload.Blob, payload.TimestampUtcTicks});
      if (merged.empty()) co_return SyncOutcome::Conflict;
      // Local goes first: if this write fails, the cloud copy is still untouched.
      if (!local->Write(slot, merged)) {
        DebugLogger::Error("Cloud merge '" + slot + "': the local storage did not store the merged blob.");
        co_return SyncOutcome::Failed;
      }
      // The merged blob carries the larger ticks: 100 here and 300 in the cloud give 300, so it is
      // not older than either source.
      const bool stored = co_await cloud->UploadAsync(slot, merged, std::max(localTicks, payload.TimestampUtcTicks));
      co_return stored ? SyncOutcome::Merged : SyncOutcome::Failed;
    }
    // A policy value outside the enum also lands here. Local 200 against cloud 100 pushes, 100
    // against 200 pulls.
    case ConflictResolution::PreferNewest:
    default:
      if (same) co_return SyncOutcome::NoChange;
      if (payload.TimestampUtcTicks < localTicks) co_return co_await Push(local, cloud, slot, localTicks);
      co_return co_await Pull(local, cloud, slot);
  }
}

engine::Task<SyncOutcome> CloudSyncService::PushAsync(std::string slot, std::int64_t localTicks) {
  return Push(_local, _cloud, std::move(slot), localTicks);
}

engine::Task<SyncOutcome> CloudSyncService::PullAsync(std::string slot) {
  return Pull(_local, _cloud, std::move(slot));
}

// The handler is copied at the call, so setting MergeHandler later affects the next sync, not one
// under way.
engine::Task<SyncOutcome> CloudSyncService::SyncAsync(std::string slot, std::int64_t localTicks) {
  return Sync(_local, _cloud, _policy, MergeHandler, std::move(slot), localTicks);
}

}  // namespace CoreModules::SaveLoadSystem::Cloud
