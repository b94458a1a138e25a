/*
 * Keeps dependency checks waiting in a queue and logged events in a list, behind one process-wide
 * instance. A check is answered by ReleaseDependencies, called directly or by the timer that
 * CheckAndFixDependencies sets when automatic answers are on. One mutex guards the queue, the
 * events and the settings, while the call log is written outside it.
 */
#include "sdk/standins/AnalyticsService.h"

namespace Olvane::Sdk::Standins {

AnalyticsParameter AnalyticsParameter::Text(std::string name, std::string value) {
  AnalyticsParameter p;
  p.Name = std::move(name);
  p.ValueKind = Kind::String;
  p.StringValue = std::move(value);
  return p;
}

AnalyticsParameter AnalyticsParameter::Long(std::string name, std::int64_t value) {
  AnalyticsParameter p;
  p.Name = std::move(name);
  p.ValueKind = Kind::Long;
  p.LongValue = value;
  return p;
}

AnalyticsParameter AnalyticsParameter::Double(std::string name, double value) {
  AnalyticsParameter p;
  p.Name = std::move(name);
  p.ValueKind = Kind::Double;
  p.DoubleValue = value;
  return p;
}

AnalyticsService& AnalyticsService::Instance() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::Reset() {
  {
    std::lock_guard lock(mutex_);
    auto_ = {};
    pending_.clear();
    events_.clear();
  }
  calls_.Clear();
}

void AnalyticsService::SetAutoAnswers(AnalyticsAutoAnswers answers) {
  std::lock_guard lock(mutex_);
  auto_ = answers;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  calls_.Record("CheckAndFixDependencies");
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(done));
  // The timer answers whichever check is oldest when it fires, which need not be this one. Two
  // checks set two timers, so both are answered in the order asked.
  if (auto_.enabled) StandinScheduler::After(auto_.dependencySeconds, [this] { ReleaseDependencies(); });
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  calls_.Record("LogEvent " + name);
  std::lock_guard lock(mutex_);
  events_.push_back({name, std::move(parameters)});
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  calls_.Record(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "true" : "false"));
}

bool AnalyticsService::ReleaseDependencies(DependencyStatus status) {
  std::function<void(DependencyStatus)> done;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    // Taken out under the lock but called after its release, so the callback can log events or ask
    // for another check without waiting on the same mutex.
    done = std::move(pending_.front());
    pending_.pop_front();
  }
  // An empty function still uses up its place in the queue and counts as answered.
  if (done) done(status);
  return true;
}

std::vector<AnalyticsEvent> AnalyticsService::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> AnalyticsService::EventNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.Name);
  return names;
}

void AnalyticsService::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace Olvane::Sdk::Standins
