#pragma once
// Stand-ins of the two attribution SDKs. The first takes events (with an optional revenue),
// ad revenue and the push token; the second only lets the SDK layer tell it that analytics
// became ready, when it registered a callback for that.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

struct AttributionEvent {
  std::string Token;
  std::optional<double> Revenue;
  std::string Currency;
};

struct AttributionAdRevenue {
  std::string Source;
  double Amount = 0.0;
  std::string Currency;
  std::string Network;
  std::string AdUnit;
  std::string Placement;
};

class AttributionService {
 public:
  static AttributionService& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }

  void TrackEvent(const AttributionEvent& event);
  void TrackAdRevenue(const AttributionAdRevenue& revenue);
  void SetPushToken(const std::string& token);

  std::vector<AttributionEvent> Events() const;
  std::vector<AttributionAdRevenue> AdRevenues() const;
  std::string PushToken() const;

 private:
  AttributionService() = default;
  mutable std::mutex mutex_;
  CallLog calls_;
  std::vector<AttributionEvent> events_;
  std::vector<AttributionAdRevenue> revenues_;
  std::string pushToken_;
};

class LinkAttribution {
 public:
  static void SetAnalyticsReadyCallback(std::function<void()> callback);
  static bool HasAnalyticsReadyCallback();
  static void NotifyAnalyticsReady();  // calls the callback when one is registered
  static void Reset();
};

}  // namespace Olvane::Sdk::Standins
