/*
 * Moves configuration values through a chain of lists, with a queue of steps that still wait for
 * an answer. What SetRemoteValue stores goes from remote_ to fetched_ when a fetch is released as
 * successful, and on to active_ when an activation is released; GetValue looks in active_ first
 * and then in defaults_. SetDefaults, Fetch and Activate queue their callbacks, and Release,
 * called directly or by the scheduler, takes one out, applies its step and runs it. mutex_ guards
 * the lists, the queue and the status, and is let go before a callback runs.
 */
#include "sdk/standins/RemoteConfigService.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Olvane::Sdk::Standins {

namespace {

// The result points into the list, so GetValue copies the text while it still holds mutex_.
const std::string* Find(const std::vector<std::pair<std::string, std::string>>& list, const std::string& key) {
  for (const auto& [k, v] : list) {
    if (k == key) return &v;
  }
  return nullptr;
}

void Put(std::vector<std::pair<std::string, std::string>>& list, const std::string& key, const std::string& value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = value;
      return;
    }
  }
  list.emplace_back(key, value);
}

std::string Lower(std::string s) {
  // tolower is undefined for negative char values, hence the unsigned char parameter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// Empty text converts to false here, whereas TryLong and TryDouble refuse it. On failure out keeps
// its old value.
bool ConfigValue::TryBool(bool& out) const {
  const std::string t = Lower(StringValue);
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t") {
    out = true;
    return true;
  }
  if (t == "false" || t == "0" || t == "no" || t == "off" || t == "n" || t == "f" || t.empty()) {
    out = false;
    return true;
  }
  return false;
}

bool ConfigValue::TryLong(std::int64_t& out) const {
  if (StringValue.empty()) return false;
  // strtoll sets errno on overflow but never clears it. 9223372036854775808 gives ERANGE, and
  // 12abc leaves end at the a; both answer false.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(StringValue.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool ConfigValue::TryDouble(double& out) const {
  if (StringValue.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(StringValue.c_str(), &end);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

RemoteConfigService& RemoteConfigService::Instance() {
  static RemoteConfigService service;
  return service;
}

void RemoteConfigService::Reset() {
  {
    std::lock_guard lock(mutex_);
    auto_ = {};
    defaults_.clear();
    remote_.clear();
    fetched_.clear();
    active_.clear();
    status_ = LastFetchStatus::Pending;
    pending_.clear();
  }
  calls_.Clear();
}

void RemoteConfigService::SetAutoAnswers(RemoteConfigAutoAnswers answers) {
  std::lock_guard lock(mutex_);
  auto_ = answers;
}

void RemoteConfigService::SetDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                                      std::function<void()> done) {
  calls_.Record("SetDefaults");
  std::lock_guard lock(mutex_);
  // GetValue sees the new defaults at once; only the callback waits for the release.
  defaults_ = std::move(defaults);
  pending_.push_back({Step::Defaults, [done](bool) {
                        if (done) done();
                      }});
  // mutex_ is still held, so After must not run the task on the spot: Release locks the same
  // non-recursive mutex.
  if (auto_.enabled) StandinScheduler::After(auto_.stepSeconds, [this] { Release(Step::Defaults); });
}

void RemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void()> done) {
  calls_.Record("Fetch " + std::to_string(static_cast<long long>(cacheExpirationSeconds)));
  std::lock_guard lock(mutex_);
  pending_.push_back({Step::Fetch, [done](bool) {
                        if (done) done();
                      }});
  if (auto_.enabled) {
    // The outcome is fixed when the fetch is requested; a later SetAutoAnswers does not change it.
    const bool ok = auto_.fetchSucceeds;
    StandinScheduler::After(auto_.stepSeconds, [this, ok] { Release(Step::Fetch, ok); });
  }
}

void RemoteConfigService::Activate(std::function<void(bool)> done) {
  calls_.Record("Activate");
  std::lock_guard lock(mutex_);
  pending_.push_back({Step::Activate, std::move(done)});
  if (auto_.enabled) StandinScheduler::After(auto_.stepSeconds, [this] { Release(Step::Activate); });
}

LastFetchStatus RemoteConfigService::FetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::vector<std::string> RemoteConfigService::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [k, v] : defaults_) keys.push_back(k);
  for (const auto& [k, v] : active_) {
    // Defaults a, b with active b, c give a, b, c: the shared key is listed once.
    if (!Find(defaults_, k)) keys.push_back(k);
  }
  return keys;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (const auto* v = Find(active_, key)) return {*v, ValueSource::RemoteValue};
  if (const auto* v = Find(defaults_, key)) return {*v, ValueSource::DefaultValue};
  return {std::string(), ValueSource::StaticValue};
}

void RemoteConfigService::SetRemoteValue(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  Put(remote_, key, value);
}

bool RemoteConfigService::Release(Step step, bool fetchSucceeds) {
  std::function<void(bool)> done;
  bool result = true;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(pending_.begin(), pending_.end(), [step](const PendingStep& p) { return p.step == step; });
    if (it == pending_.end()) return false;
    // The oldest step of the kind is answered, whichever call scheduled this release.
    done = std::move(it->done);
    pending_.erase(it);
    if (step == Step::Fetch) {
      status_ = fetchSucceeds ? LastFetchStatus::Success : LastFetchStatus::Failure;
      // The values are those set by the time of the release, not of the Fetch call. A failed fetch
      // leaves the earlier fetched_ in place.
      if (fetchSucceeds) fetched_ = remote_;
    } else if (step == Step::Activate) {
      // True whenever a fetch has brought values, even if they were activated before.
      result = !fetched_.empty();
      for (const auto& [k, v] : fetched_) Put(active_, k, v);
    }
  }
  // Run without the lock, so the callback may call GetValue or queue the next step.
  if (done) done(result);
  return true;
}

std::size_t RemoteConfigService::Pending(Step step) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(pending_.begin(), pending_.end(), [step](const PendingStep& p) { return p.step == step; }));
}

}  // namespace Olvane::Sdk::Standins
