#pragma once
// The values of the cloud sync: policies, outcomes, one cloud copy and a merge's inputs.

#include <cstdint>
#include <string>

namespace CoreModules::SaveLoadSystem::Cloud {

enum class ConflictResolution : std::int32_t { PreferNewest = 0, PreferLocal = 1, PreferCloud = 2, Manual = 3, Merge = 4 };

enum class SyncOutcome : std::int32_t {
  NoChange = 0,
  Uploaded = 1,
  Downloaded = 2,
  Conflict = 3,
  NotAuthenticated = 4,
  Failed = 5,
  Merged = 6,
};

std::string ToString(SyncOutcome outcome);

// One cloud copy. `Failed` means the server could not be asked or its answer not read:
// that is not "no cloud copy", and nothing may be decided from it.
struct CloudPayload {
  bool Exists = false;
  std::string Blob;
  std::int64_t TimestampUtcTicks = 0;
  bool Failed = false;

  static CloudPayload None() { return {}; }
  static CloudPayload Failure() { return {false, {}, 0, true}; }
};

struct CloudMergeContext {
  std::string Slot;
  std::string LocalBlob;
  std::int64_t LocalTicks = 0;
  std::string CloudBlob;
  std::int64_t CloudTicks = 0;
};

}  // namespace CoreModules::SaveLoadSystem::Cloud
