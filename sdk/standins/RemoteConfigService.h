#pragma once
// Stand-in of the remote-configuration service: in-app defaults, a fetch, an activation, the
// known keys and typed values. Each step completes when a test releases it (from any thread)
// or, in the automatic mode, after a delay; the remote values are what the test set.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/format/EnumNames.h"
#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
QV_ENUM_NAMES(LastFetchStatus, Success, Failure, Pending)

enum class ValueSource { RemoteValue = 0, DefaultValue = 1, StaticValue = 2 };

// One value as the service hands it out; the typed reads answer false when the text does
// not convert.
struct ConfigValue {
  std::string StringValue;
  ValueSource Source = ValueSource::StaticValue;
  bool TryBool(bool& out) const;
  bool TryLong(std::int64_t& out) const;
  bool TryDouble(double& out) const;
};

struct RemoteConfigAutoAnswers {
  bool enabled = false;
  double stepSeconds = 0.5;
  bool fetchSucceeds = true;
};

class RemoteConfigService {
 public:
  enum class Step { Defaults = 0, Fetch = 1, Activate = 2 };

  static RemoteConfigService& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }
  void SetAutoAnswers(RemoteConfigAutoAnswers answers);

  void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults, std::function<void()> done);
  void Fetch(double cacheExpirationSeconds, std::function<void()> done);
  void Activate(std::function<void(bool)> done);
  LastFetchStatus FetchStatus() const;
  std::vector<std::string> Keys() const;  // defaults first, then remote-only keys
  ConfigValue GetValue(const std::string& key) const;

  // --- the test's side ---
  void SetRemoteValue(const std::string& key, const std::string& value);
  // Completes the oldest pending step of that kind; a fetch with the given outcome.
  bool Release(Step step, bool fetchSucceeds = true);
  std::size_t Pending(Step step) const;

 private:
  RemoteConfigService() = default;
  struct PendingStep {
    Step step;
    std::function<void(bool)> done;
  };
  mutable std::mutex mutex_;
  CallLog calls_;
  RemoteConfigAutoAnswers auto_;
  std::vector<std::pair<std::string, std::string>> defaults_;
  std::vector<std::pair<std::string, std::string>> remote_;   // set by the test
  std::vector<std::pair<std::string, std::string>> fetched_;  // what the last fetch got
  std::vector<std::pair<std::string, std::string>> active_;
  LastFetchStatus status_ = LastFetchStatus::Pending;
  std::deque<PendingStep> pending_;
};

}  // namespace Olvane::Sdk::Standins
