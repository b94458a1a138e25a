#pragma once
// Everything of the SDK that is not an ad: the social SDK, analytics with a queue until it is
// ready, remote configuration with in-app defaults, push messaging, and the level provider
// through which the SDK learns the player's level.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/AnalyticsValue.h"
#include "sdk/core/OVSettings.h"
#include "sdk/core/SingletonOV.h"
#include "sdk/standins/AnalyticsService.h"
#include "sdk/standins/RemoteConfigService.h"

namespace Olvane::Sdk {

class ServicesManagerOV : public SingletonOV<ServicesManagerOV> {
 public:
  static constexpr const char* TypeName = "ServicesManagerOV";
  // Analytics sends waiting for readiness; beyond this the oldest is dropped.
  static constexpr std::size_t MaxQueuedEvents = 500;

  // Applies one remote value to the ad layer ("adduration" and the like); installed by it.
  using RemoteApplier = std::function<void(const std::string& key, const std::string& text)>;
  static void SetRemoteApplier(RemoteApplier applier);

  // Scene field.
  std::string topic;

  // --- analytics ---
  void LogEventFirebase(const std::string& name);
  void LogEventFirebase(const std::string& name, std::optional<AnalyticsParams> parameters);
  static Standins::AnalyticsParameter ToFirebaseParameter(const std::string& key, const AnalyticsValue& value);
  void LogLevelStart(const std::string& playMode, int level);
  void LogLevelEnd(const std::string& playMode, int level, bool success, const std::string& reason,
                   float adDuration);
  void LogAdRevenue(const std::string& playMode, int level, const std::string& adFormat, double revenue,
                    const std::string& location, const std::string& adNetwork);
  void LogAdRevenueAdmob(const std::string& playMode, int level, const std::string& adFormat, double revenue,
                         const std::string& location, const std::string& adNetwork);
  void LogEventAdjust(const std::string& eventToken);
  bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
  std::size_t QueuedEvents() const { return LogEventFirebaseQueue.size(); }

  // --- remote values ---
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool GetBool(const std::string& key, bool defaultValue) const;
  int GetInt(const std::string& key, int defaultValue) const;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const;
  double GetDouble(const std::string& key, double defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  bool enable_banner_ads() const { return GetBool("enable_banner_ads", true); }
  bool enable_mrec_ads() const { return GetBool("enable_mrec_ads", true); }
  bool enable_interstitial_ads() const { return GetBool("enable_interstitial_ads", true); }
  void GetRemoteConfigValue(const std::string& key, const std::function<void(Standins::ConfigValue)>& callback) const;
  bool IsRemoteConfigReady() const { return isConfigReady; }
  // Adds a ready handler; when the configuration is ready already, it also runs at once.
  int AddOnRemoteConfigReady(std::function<void()> handler);
  void RemoveOnRemoteConfigReady(int id);

  // --- level and settings ---
  const std::function<int()>& LevelProvider() const { return levelProvider; }
  void SetLevelProvider(std::function<int()> provider) { levelProvider = std::move(provider); }
  int CurrentLevel() const { return levelProvider ? levelProvider() : 0; }
  const OVGeneralSettings* General();

  Standins::DependencyStatus DependencyStatusValue() const { return dependencyStatus; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Enqueue(std::function<void()> send);
  void InitializeFirebase();
  void InitializeRemoteConfig();
  void ApplyRemoteConfig();
  void InitializeMessaging();
  bool TryValue(const std::string& key, Standins::ConfigValue& out) const;

  Standins::DependencyStatus dependencyStatus = Standins::DependencyStatus::UnavailableOther;
  bool isFirebaseInitialized = false;
  bool isConfigReady = false;
  bool queueOverflowWarned = false;
  std::deque<std::function<void()>> LogEventFirebaseQueue{};
  std::function<int()> levelProvider{};
  std::optional<OVGeneralSettings> _general{};
  bool generalLoaded = false;
  std::vector<std::pair<int, std::function<void()>>> _onRemoteConfigReady{};
  int nextReadyId = 0;
  int messageSubscription = 0;
  int tokenSubscription = 0;
};

}  // namespace Olvane::Sdk
