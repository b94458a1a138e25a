// The small stand-ins: messaging, attribution, the social SDK and the host's network state.
#include <ifaddrs.h>
#include <net/if.h>

#include "sdk/standins/AnalyticsService.h"
#include "sdk/standins/AttributionService.h"
#include "sdk/standins/BackupNetwork.h"
#include "sdk/standins/MediationNetwork.h"
#include "sdk/standins/RemoteConfigService.h"
#include "sdk/standins/StandinSupport.h"
#include "sdk/standins/HostNetwork.h"
#include "sdk/standins/MessagingService.h"
#include "sdk/standins/SocialSdk.h"

namespace Olvane::Sdk::Standins {

void ResetAll() {
  // The scheduler comes first because its delayed tasks call back into the services reset below.
  StandinScheduler::Clear();
  MediationNetwork::Instance().Reset();
  BackupNetwork::Instance().Reset();
  AnalyticsService::Instance().Reset();
  RemoteConfigService::Instance().Reset();
  MessagingService::Instance().Reset();
  AttributionService::Instance().Reset();
  SocialSdk::Instance().Reset();
  LinkAttribution::Reset();
}

// --- messaging ---------------------------------------------------------------------------

MessagingService& MessagingService::Instance() {
  static MessagingService service;
  return service;
}

// Subscribers go as well as the records, so a test has to subscribe again after a reset.
void MessagingService::Reset() {
  calls_.Clear();
  MessageReceived.Clear();
  TokenReceived.Clear();
}

void MessagingService::SubscribeAsync(const std::string& topic, std::function<void(bool)> done) {
  calls_.Record("SubscribeAsync " + topic);
  // Answered inside the call: done has already run when SubscribeAsync returns, so a caller must
  // not hold a lock that done needs.
  if (done) done(true);
}

void MessagingService::SetTokenRegistrationOnInitEnabled(bool enabled) {
  calls_.Record(std::string("SetTokenRegistrationOnInitEnabled ") + (enabled ? "true" : "false"));
}

void MessagingService::RequestPermission(std::function<void(bool)> done) {
  calls_.Record("RequestPermission");
  // Permission is granted on the spot, with the same immediate callback as SubscribeAsync.
  if (done) done(true);
}

// --- attribution -------------------------------------------------------------------------

AttributionService& AttributionService::Instance() {
  static AttributionService service;
  return service;
}

void AttributionService::Reset() {
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    revenues_.clear();
    pushToken_.clear();
  }
  calls_.Clear();
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
  calls_.Record("TrackEvent " + event.Token);
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

void AttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
  calls_.Record("TrackAdRevenue " + revenue.Source);
  std::lock_guard lock(mutex_);
  revenues_.push_back(revenue);
}

void AttributionService::SetPushToken(const std::string& token) {
  calls_.Record("SetPushToken " + token);
  std::lock_guard lock(mutex_);
  pushToken_ = token;
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// tracking.
std::vector<AttributionEvent> AttributionService::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AttributionAdRevenue> AttributionService::AdRevenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

std::string AttributionService::PushToken() const {
  std::lock_guard lock(mutex_);
  return pushToken_;
}

namespace {
// LinkAttribution is used through static functions, so its one callback and the mutex that guards
// it live at file scope.
std::mutex g_linkMutex;
std::function<void()> g_linkReady;
}  // namespace

// One slot only: a new callback replaces the former, and an empty one unregisters it.
void LinkAttribution::SetAnalyticsReadyCallback(std::function<void()> callback) {
  std::lock_guard lock(g_linkMutex);
  g_linkReady = std::move(callback);
}

bool LinkAttribution::HasAnalyticsReadyCallback() {
  std::lock_guard lock(g_linkMutex);
  return static_cast<bool>(g_linkReady);
}

void LinkAttribution::NotifyAnalyticsReady() {
  std::function<void()> callback;
  {
    std::lock_guard lock(g_linkMutex);
    // Copied rather than moved, so the callback stays registered and each further notification
    // runs it again. Calling the copy after the lock is released lets it call
    // SetAnalyticsReadyCallback without deadlock.
    callback = g_linkReady;
  }
  if (callback) callback();
}

void LinkAttribution::Reset() { SetAnalyticsReadyCallback(nullptr); }

// --- social ------------------------------------------------------------------------------

SocialSdk& SocialSdk::Instance() {
  static SocialSdk sdk;
  return sdk;
}

// initSeconds_ keeps its value, which has no effect while auto_ is off; SetAutoAnswers writes both
// together. A waiting callback is dropped without being run.
void SocialSdk::Reset() {
  {
    std::lock_guard lock(mutex_);
    initialized_ = false;
    auto_ = false;
    pending_ = nullptr;
  }
  calls_.Clear();
}

void SocialSdk::SetAutoAnswers(bool enabled, double initSeconds) {
  std::lock_guard lock(mutex_);
  auto_ = enabled;
  initSeconds_ = initSeconds;
}

bool SocialSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// The second callback is ignored. There is one pending slot, so another Init before completion
// replaces the first callback, which then never runs.
void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/) {
  calls_.Record("Init");
  std::lock_guard lock(mutex_);
  pending_ = std::move(onInitComplete);
  // CompleteInit takes the same mutex, so this relies on After running the task later and not
  // inside this call.
  if (auto_) StandinScheduler::After(initSeconds_, [this] { CompleteInit(); });
}

void SocialSdk::ActivateApp() { calls_.Record("ActivateApp"); }

bool SocialSdk::CompleteInit() {
  std::function<void()> done;
  {
    std::lock_guard lock(mutex_);
    // pending_ also marks that an Init awaits its answer. When a test completes it before the
    // timer fires, the timer's call finds the slot empty and returns false.
    if (!pending_) return false;
    initialized_ = true;
    done = std::move(pending_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check above to hold next time.
    pending_ = nullptr;
  }
  // initialized_ is already true and the lock is free, so the callback can call IsInitialized.
  done();
  return true;
}

// --- the host's network ------------------------------------------------------------------

engine::InternetReachability HostNetwork::Reachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return engine::InternetReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An entry may have no address, so ifa_addr is checked first. With only the loopback up the
    // answer is NotReachable; one other interface that is both up and running gives LocalNetwork,
    // whatever its kind, and ends the loop.
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? engine::InternetReachability::LocalNetwork : engine::InternetReachability::NotReachable;
}

}  // namespace Olvane::Sdk::Standins
