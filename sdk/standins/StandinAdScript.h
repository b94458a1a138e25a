#pragma once
// What the stand-in ad network answers in the game build, as a deterministic script: each
// load is filled, not filled or finds no connection, each show is watched to its end (the
// reward, for a rewarded ad) or fails to open. The listed answers come first, in order; after
// them every answer is drawn from a generator seeded by `seed`, so one seed always gives the
// same run. "No connection" also takes the device offline for `offlineSeconds` of unscaled
// time, as a dropped connection would.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/format/EnumNames.h"

namespace Olvane::Sdk::Standins {

enum class StandinAdAnswer { Fill = 0, NoFill = 1, Reward = 2, Failure = 3, NoConnection = 4 };
QV_ENUM_NAMES(StandinAdAnswer, Fill, NoFill, Reward, Failure, NoConnection)

struct StandinAdScriptSettings {
  std::uint64_t seed = 1;
  std::vector<StandinAdAnswer> loads;  // Fill, NoFill or NoConnection
  std::vector<StandinAdAnswer> shows;  // Reward or Failure
  double fillRate = 0.9;               // drawn loads: filled, else no fill (or no connection)
  double noConnectionRate = 0.0;       // drawn loads that find no connection
  double showFailureRate = 0.1;        // drawn shows that fail to open
  double offlineSeconds = 5.0;
};

class StandinAdScript {
 public:
  explicit StandinAdScript(StandinAdScriptSettings settings);
  // A drop still running when the script goes ends with it.
  ~StandinAdScript();
  StandinAdScript(const StandinAdScript&) = delete;
  StandinAdScript& operator=(const StandinAdScript&) = delete;

  // Thread-safe: the networks may be called from any thread.
  StandinAdAnswer NextLoad();
  StandinAdAnswer NextShow();
  // A dropped connection: the device reads offline until every drop has ended, then as before.
  void BeginOffline();
  void EndOffline();
  std::size_t LoadsAnswered() const;
  std::size_t ShowsAnswered() const;
  const StandinAdScriptSettings& Settings() const { return settings_; }

 private:
  double Draw();  // in [0, 1)

  StandinAdScriptSettings settings_;
  mutable std::mutex mutex_;
  std::uint64_t state_;
  std::size_t loads_ = 0, shows_ = 0;
  int offline_ = 0;
  int restoreTo_ = 0;
};

}  // namespace Olvane::Sdk::Standins
