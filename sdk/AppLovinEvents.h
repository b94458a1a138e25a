#pragma once
// The ad network's analytics queue: events (a name and text parameters) accepted from any
// thread at any time, at most 64 kept while the mediation SDK is not ready, sent in order
// once it is, always after one "app_open" per process. A hidden runner ticks it each frame;
// sending happens only there, on the main thread, outside the lock.

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class AppLovinEvents {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* EventAppOpen = "app_open";
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* EventLevelComplete = "level_complete";
  static constexpr const char* EventTutorialComplete = "tutorial_complete";
  static constexpr const char* EventVirtualResourceTransaction = "virtual_resource_transaction";
  static constexpr const char* EventUseProp = "use_prop";
  static constexpr const char* EventGameShopEnter = "game_shop_enter";
  static constexpr const char* EventRewardedAdOpportunity = "rewarded_ad_opportunity";
  static constexpr const char* EventAdView = "ad_view";
  static constexpr const char* EventAdClicked = "ad_clicked";
  static constexpr const char* ParamValue = "value";
  static constexpr const char* ParamResourceType = "resource_type";
  static constexpr const char* ResourceTypeCoins = "COINS";
  static constexpr std::size_t MaxPendingEvents = 64;
  static constexpr int PollInterval = 60;
  static constexpr const char* LogPrefix = "<color=#00B4FF>[AppLovinEvents]</color> ";

  static inline std::atomic<bool> EnableLog{false};

  static void Bootstrap();
  static void Track(const std::string& name);
  static void Track(const std::string& name, const Parameters& parameters);
  static void TrackLevelStart(int level);
  static void TrackLevelComplete(int level);
  static void TrackTutorialComplete();
  static void TrackCoins(int delta);
  static void TrackUseProp();
  static void TrackShopEnter();
  static void TrackRewardedOpportunity();
  static void TrackAdView();
  static void TrackAdClicked();
  static void Tick();

  static std::size_t PendingCount();
  static bool IsReady() { return isReady.load(); }
  static std::string Describe(const std::string& name, const std::optional<Parameters>& parameters);

 private:
  struct Entry {
    std::string name;
    std::optional<Parameters> parameters;
  };
  static void Enqueue(Entry entry);
  static void Send(const Entry& entry);

  static inline std::deque<Entry> PendingEvents;
  static inline std::mutex QueueLock;
  static inline std::atomic<bool> isReady{false};
  static inline std::atomic<bool> isAppOpenSent{false};
  static inline std::atomic<int> pollCountdown{PollInterval};
  static inline int initSubscription = 0;
};

class AppLovinEventsRunner : public engine::Component {
 protected:
  void OnUpdate() override { AppLovinEvents::Tick(); }
};
