/*
 * Declares one shared service that records what it is told and hands out copies of it. Dependency
 * checks stay queued until ReleaseDependencies is called by hand or by a timer, depending on the
 * automatic answers. Callers build event parameters through the three factories, which keep the
 * kind and the filled value in step.
 */
#pragma once
// Stand-in of the analytics SDK: a dependency check answered later, events with typed
// parameters, and the collection switch. Events are recorded in the order logged.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/format/EnumNames.h"
#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7
};
QV_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther)

struct AnalyticsParameter {
  enum class Kind { String = 0, Long = 1, Double = 2 };
  std::string Name;
  // Tells which of the three value fields counts; the factories leave the other two at their
  // defaults.
  Kind ValueKind = Kind::String;
  std::string StringValue;
  std::int64_t LongValue = 0;
  double DoubleValue = 0.0;

  static AnalyticsParameter Text(std::string name, std::string value);
  static AnalyticsParameter Long(std::string name, std::int64_t value);
  static AnalyticsParameter Double(std::string name, double value);
  // Compares the kind as well as the values, so Long("n", 1) and Double("n", 1.0) are unequal.
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string Name;
  std::vector<AnalyticsParameter> Parameters;
};

// Off by default, so a check waits for a manual release; the delay matters only once enabled is
// true.
struct AnalyticsAutoAnswers {
  bool enabled = false;
  double dependencySeconds = 0.5;
};

class AnalyticsService {
 public:
  static AnalyticsService& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }
  void SetAutoAnswers(AnalyticsAutoAnswers answers);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
  void SetAnalyticsCollectionEnabled(bool enabled);

  // Answers the oldest pending dependency check; any thread.
  bool ReleaseDependencies(DependencyStatus status = DependencyStatus::Available);
  std::vector<AnalyticsEvent> Events() const;
  std::vector<std::string> EventNames() const;
  void ClearEvents();

 private:
  AnalyticsService() = default;
  // Not recursive: a member holding it must not run a callback or call another member that locks.
  mutable std::mutex mutex_;
  CallLog calls_;
  AnalyticsAutoAnswers auto_;
  std::deque<std::function<void(DependencyStatus)>> pending_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace Olvane::Sdk::Standins
