/*
 * Brings up analytics, remote configuration and push messaging, and lets callers log events and
 * read values before these are ready. OnStart asks for a dependency check; when the answer is
 * Available, InitializeFirebase opens the event queue and starts the other two. Events wait in the
 * queue until OnUpdate sends them. Remote getters give the caller's default until
 * ApplyRemoteConfig has marked the configuration ready. Service answers that touch the manager
 * return through OnMain, which keeps its unlocked members on the main thread.
 */
#include "sdk/core/ServicesManagerOV.h"

#include <charconv>
#include <limits>
#include <mutex>

#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/OVDebug.h"
#include "sdk/standins/AttributionService.h"
#include "sdk/standins/MessagingService.h"
#include "sdk/standins/SocialSdk.h"

namespace Olvane::Sdk {

using Standins::AnalyticsParameter;
using Standins::AnalyticsService;
using Standins::ConfigValue;
using Standins::RemoteConfigService;

namespace {

// The applier is static and may be installed before a manager exists, so it has its own lock.
std::mutex g_applierMutex;
ServicesManagerOV::RemoteApplier g_applier;

// The in-app defaults, in this order.
const std::vector<std::pair<std::string, std::string>>& Defaults() {
  // Built once, on the first call. Values are text whatever their meaning; the typed getters parse
  // them on reading.
  static const std::vector<std::pair<std::string, std::string>> defaults = {
      {"adduration", "60"},
      {"adduration_start", "60"},
      {"banner_refresh_time", "15"},
      {"use_full_collapsible_banner", "false"},
      {"enable_mrec_ads", "true"},
      {"enable_interstitial_ads", "true"},
      {"enable_banner_ads", "true"},
      {"ad_inhouse", ""},
  };
  return defaults;
}

// Runs fn on the main thread with the manager. The handle is resolved when the action runs, not
// when it is posted, so an answer that arrives after the manager is gone is dropped.
template <class Fn>
void OnMain(engine::Handle<ServicesManagerOV> self, Fn fn) {
  MainThreadDispatcher::Enqueue([self, fn = std::move(fn)]() mutable {
    if (ServicesManagerOV* manager = self.Get()) fn(*manager);
  });
}

}  // namespace

void ServicesManagerOV::SetRemoteApplier(RemoteApplier applier) {
  std::lock_guard lock(g_applierMutex);
  g_applier = std::move(applier);
}

// --- life cycle --------------------------------------------------------------------------

void ServicesManagerOV::OnCreate() {
  SingletonOV::OnCreate();
  // The base class may have marked this object for destruction; it must then not start the social
  // SDK.
  if (Owner().DestroyRequested()) return;
  // A topic set in the scene wins; the settings asset only fills an empty one.
  if (topic.empty()) {
    if (const OVGeneralSettings* general = General(); general && !general->messagingTopic.empty()) {
      topic = general->messagingTopic;
    }
  }
  auto& social = Standins::SocialSdk::Instance();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    social.Init([] { Standins::SocialSdk::Instance().ActivateApp(); }, [](bool) {});
  }
}

void ServicesManagerOV::OnStart() {
  // The callback holds a handle instead of this, because the object may be destroyed before the
  // answer comes.
  auto self = engine::HandleOf(*this);
  // The answer may come from the SDK's own thread; it is handled on the main thread.
  AnalyticsService::Instance().CheckAndFixDependencies([self](Standins::DependencyStatus status) {
    OnMain(self, [status](ServicesManagerOV& manager) {
      manager.dependencyStatus = status;
      // With any other status the queue stays closed: events keep collecting up to MaxQueuedEvents
      // and remote getters keep giving defaults.
      if (status == Standins::DependencyStatus::Available) {
        manager.InitializeFirebase();
      } else {
        OVDebug::LogError("Could not resolve all Firebase dependencies: " +
                          std::string(engine::EnumName(status).value_or("Unknown")));
      }
    });
  });
}

void ServicesManagerOV::OnUpdate() {
  // Each send is taken out of the queue before it runs, so a send that queues another event cannot
  // disturb the one in hand; the new event goes out in the same loop.
  while (isFirebaseInitialized && !LogEventFirebaseQueue.empty()) {
    auto send = std::move(LogEventFirebaseQueue.front());
    LogEventFirebaseQueue.pop_front();
    send();
  }
}

void ServicesManagerOV::OnDestroy() {
  auto& messaging = Standins::MessagingService::Instance();
  // Zero means not subscribed, which is the case when InitializeMessaging never ran.
  if (messageSubscription) messaging.MessageReceived.Remove(messageSubscription);
  if (tokenSubscription) messaging.TokenReceived.Remove(tokenSubscription);
  messageSubscription = tokenSubscription = 0;
  SingletonOV::OnDestroy();
}

const OVGeneralSettings* ServicesManagerOV::General() {
  if (!generalLoaded) {
    // Set before loading, so a missing asset is looked up once and then remembered as missing. The
    // pointer returned refers to a member and must not outlive the manager.
    generalLoaded = true;
    _general = OVGeneralSettings::LoadInstance();
  }
  return _general ? &*_general : nullptr;
}

// --- analytics ---------------------------------------------------------------------------

void ServicesManagerOV::Enqueue(std::function<void()> send) {
  // Dropping happens before adding, so the size never passes the limit: with 500 waiting, the
  // oldest goes and the new one makes 500 again. The warning is logged once per manager, not per
  // lost event.
  if (LogEventFirebaseQueue.size() >= MaxQueuedEvents) {
    LogEventFirebaseQueue.pop_front();
    if (!queueOverflowWarned) {
      queueOverflowWarned = true;
      OVDebug::LogWarning("Hàng đợi analytics đầy (" + std::to_string(MaxQueuedEvents) +
                          "), đã bỏ event cũ nhất. Analytics vẫn chưa sẵn sàng?");
    }
  }
  LogEventFirebaseQueue.push_back(std::move(send));
}

void ServicesManagerOV::LogEventFirebase(const std::string& name) {
  Enqueue([name] { AnalyticsService::Instance().LogEvent(name); });
}

void ServicesManagerOV::LogEventFirebase(const std::string& name, std::optional<AnalyticsParams> parameters) {
  // Name and parameters are owned by the closure, since it runs in a later OnUpdate when the
  // caller's objects may be gone. Missing and empty parameters both send the bare name.
  Enqueue([name, parameters = std::move(parameters)] {
    if (!parameters || parameters->Empty()) {
      AnalyticsService::Instance().LogEvent(name);
      return;
    }
    std::vector<AnalyticsParameter> list;
    for (const auto& [key, value] : *parameters) list.push_back(ToFirebaseParameter(key, value));
    AnalyticsService::Instance().LogEvent(name, std::move(list));
  });
}

// Picks the parameter kind from the type held. The order of the branches matters: bool, char and
// std::uint64_t are integral too, so they must be caught before the general integral branch, or
// true would go out as the number 1 instead of the text "true".
AnalyticsParameter ServicesManagerOV::ToFirebaseParameter(const std::string& key, const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) -> AnalyticsParameter {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return AnalyticsParameter::Text(key, "");
        } else if constexpr (std::is_same_v<T, std::string>) {
          return AnalyticsParameter::Text(key, v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return AnalyticsParameter::Text(key, v ? "true" : "false");
        } else if constexpr (std::is_floating_point_v<T>) {
          return AnalyticsParameter::Double(key, static_cast<double>(v));
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          // Sent as text because the upper half of the unsigned range, from 9223372036854775808
          // on, does not fit a signed 64-bit integer.
          return AnalyticsParameter::Text(key, std::to_string(v));
        } else if constexpr (std::is_same_v<T, char>) {
          return AnalyticsParameter::Text(key, std::string(1, v));
        } else if constexpr (std::is_integral_v<T>) {
          return AnalyticsParameter::Long(key, static_cast<std::int64_t>(v));
        } else {
          return AnalyticsParameter::Text(key, v.text);
        }
      },
      value.Value());
}

void ServicesManagerOV::LogLevelStart(const std::string& playMode, int level) {
  LogEventFirebase("level_start", AnalyticsParams{{"play_mode", playMode}, {"level", level}});
}

void ServicesManagerOV::LogLevelEnd(const std::string& playMode, int level, bool success, const std::string& reason,
                                    float adDuration) {
  LogEventFirebase("level_end", AnalyticsParams{{"play_mode", playMode},
                                                {"level", level},
                                                {"success", success ? "true" : "false"},
                                                {"reason", reason},
                                                {"ad_duration", static_cast<double>(adDuration)}});
}

void ServicesManagerOV::LogAdRevenue(const std::string& playMode, int level, const std::string& adFormat,
                                     double revenue, const std::string& location, const std::string& adNetwork) {
  LogEventFirebase("ad_revenue_sdk", AnalyticsParams{{"play_mode", playMode},
                                                     {"level", level},
                                                     {"ad_format", adFormat},
                                                     {"value", revenue},
                                                     {"location", location},
                                                     {"ad_network", adNetwork}});
}

void ServicesManagerOV::LogAdRevenueAdmob(const std::string& playMode, int level, const std::string& adFormat,
                                          double revenue, const std::string& location, const std::string& adNetwork) {
  // Differs from LogAdRevenue in the event name and in stating the currency.
  LogEventFirebase("ad_revenue_admob", AnalyticsParams{{"play_mode", playMode},
                                                       {"level", level},
                                                       {"ad_format", adFormat},
                                                       {"value", revenue},
                                                       {"currency", "USD"},
                                                       {"location", location},
                                                       {"ad_network", adNetwork}});
}

// Bypasses the analytics queue: it is posted to the main thread whether or not analytics is ready.
void ServicesManagerOV::LogEventAdjust(const std::string& eventToken) {
  MainThreadDispatcher::Enqueue(
      [eventToken] { Standins::AttributionService::Instance().TrackEvent({eventToken, std::nullopt, ""}); });
}

void ServicesManagerOV::InitializeFirebase() {
  // Opens the queue, but waiting events leave only at a later OnUpdate, after collection has been
  // enabled below.
  isFirebaseInitialized = true;
  Standins::LinkAttribution::NotifyAnalyticsReady();
  AnalyticsService::Instance().SetAnalyticsCollectionEnabled(true);
  InitializeRemoteConfig();
  InitializeMessaging();
}

// --- remote configuration ----------------------------------------------------------------

void ServicesManagerOV::InitializeRemoteConfig() {
  // A chain in which each step starts from the previous one's callback: defaults, fetch, activate,
  // apply. Each callback goes through OnMain and a fresh handle, so the chain ends quietly if the
  // manager disappears between two steps.
  auto self = engine::HandleOf(*this);
  RemoteConfigService::Instance().SetDefaults(Defaults(), [self] {
    OnMain(self, [](ServicesManagerOV& manager) {
      auto self2 = engine::HandleOf(manager);
      RemoteConfigService::Instance().Fetch(0.0, [self2] {
        OnMain(self2, [](ServicesManagerOV& m) {
          // A fetch that did not succeed ends the chain here, leaving isConfigReady false and the
          // ready handlers uncalled.
          if (RemoteConfigService::Instance().FetchStatus() != Standins::LastFetchStatus::Success) return;
          auto self3 = engine::HandleOf(m);
          MainThreadDispatcher::Enqueue([self3] {
            // The flag Activate reports is ignored; the values are applied either way.
            RemoteConfigService::Instance().Activate([self3](bool) {
              OnMain(self3, [](ServicesManagerOV& ready) { ready.ApplyRemoteConfig(); });
            });
          });
        });
      });
    });
  });
}

void ServicesManagerOV::ApplyRemoteConfig() {
  // Set first, so the applier and the ready handlers can already read remote values through the
  // getters.
  isConfigReady = true;
  RemoteApplier applier;
  {
    std::lock_guard lock(g_applierMutex);
    // Copied so that it runs without the lock held and may itself call SetRemoteApplier.
    applier = g_applier;
  }
  auto& service = RemoteConfigService::Instance();
  for (const std::string& key : service.Keys()) {
    // Caught per key, so one value the applier rejects with a standard exception does not stop the
    // rest.
    try {
      const std::string text = service.GetValue(key).StringValue;
      if (applier) applier(key, text);
    } catch (const std::exception& e) {
      OVDebug::LogError("RC key '" + key + "' apply thất bại: " + e.what());
    }
  }
  // Loops over a copy because a handler may add or remove handlers. One added meanwhile is run at
  // once by AddOnRemoteConfigReady and is not in the copy, so it does not run twice.
  const auto handlers = _onRemoteConfigReady;
  for (const auto& [id, handler] : handlers) {
    if (handler) handler();
  }
}

bool ServicesManagerOV::TryValue(const std::string& key, ConfigValue& out) const {
  if (!isConfigReady) return false;
  out = RemoteConfigService::Instance().GetValue(key);
  // StaticValue means the service has no value of its own for the key, so the getters fall back to
  // the caller's default. out is overwritten even then.
  return out.Source != Standins::ValueSource::StaticValue;
}

std::string ServicesManagerOV::GetString(const std::string& key, const std::string& defaultValue) const {
  ConfigValue v;
  return TryValue(key, v) ? v.StringValue : defaultValue;
}

bool ServicesManagerOV::GetBool(const std::string& key, bool defaultValue) const {
  ConfigValue v;
  bool out = defaultValue;
  // Text that does not parse as a bool counts like a missing key and gives the default.
  return TryValue(key, v) && v.TryBool(out) ? out : defaultValue;
}

int ServicesManagerOV::GetInt(const std::string& key, int defaultValue) const {
  ConfigValue v;
  std::int64_t out = 0;
  return TryValue(key, v) && v.TryLong(out) ? static_cast<int>(out) : defaultValue;
}

std::int64_t ServicesManagerOV::GetLong(const std::string& key, std::int64_t defaultValue) const {
  ConfigValue v;
  std::int64_t out = 0;
  return TryValue(key, v) && v.TryLong(out) ? out : defaultValue;
}

double ServicesManagerOV::GetDouble(const std::string& key, double defaultValue) const {
  ConfigValue v;
  double out = 0;
  return TryValue(key, v) && v.TryDouble(out) ? out : defaultValue;
}

float ServicesManagerOV::GetFloat(const std::string& key, float defaultValue) const {
  return static_cast<float>(GetDouble(key, static_cast<double>(defaultValue)));
}

// Calls back exactly once, before returning. Unlike the getters it ignores letter case, so
// "AdDuration" finds "adduration"; the first match in the order of Keys() wins. An unknown key, or
// a configuration not yet ready, yields a default-made ConfigValue.
void ServicesManagerOV::GetRemoteConfigValue(const std::string& key,
                                             const std::function<void(ConfigValue)>& callback) const {
  if (!callback) return;
  if (isConfigReady) {
    auto lower = [](std::string s) {
      // The cast to unsigned char is needed because std::tolower is undefined for negative values
      // other than EOF.
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    for (const std::string& known : RemoteConfigService::Instance().Keys()) {
      if (lower(known) == lower(key)) {
        callback(RemoteConfigService::Instance().GetValue(known));
        return;
      }
    }
  }
  callback(ConfigValue{});
}

int ServicesManagerOV::AddOnRemoteConfigReady(std::function<void()> handler) {
  // Ids start at 1, so a caller can use 0 for no handler. An empty handler still gets an id and is
  // skipped when the handlers run.
  const int id = ++nextReadyId;
  _onRemoteConfigReady.emplace_back(id, handler);
  if (isConfigReady && handler) handler();
  return id;
}

void ServicesManagerOV::RemoveOnRemoteConfigReady(int id) {
  // An id that is unknown or already removed has no effect.
  std::erase_if(_onRemoteConfigReady, [id](const auto& e) { return e.first == id; });
}

// --- push messaging ----------------------------------------------------------------------

void ServicesManagerOV::InitializeMessaging() {
  auto& messaging = Standins::MessagingService::Instance();
  messageSubscription = messaging.MessageReceived.Add([](const std::string&) {});
  // The token may arrive on another thread, so it is posted on. No handle is needed, as the action
  // uses only the attribution service and not the manager.
  tokenSubscription = messaging.TokenReceived.Add([](const std::string& token) {
    MainThreadDispatcher::Enqueue([token] { Standins::AttributionService::Instance().SetPushToken(token); });
  });
  // With no topic from the scene or the settings, no topic subscription is made; the rest of the
  // setup still runs.
  if (!topic.empty()) messaging.SubscribeAsync(topic, [](bool) {});
  messaging.SetTokenRegistrationOnInitEnabled(false);
  messaging.RequestPermission([](bool) {});
}

}  // namespace Olvane::Sdk
