#pragma once
// The rewarded-ad chain every paying screen asks: a guard that checks the network, keeps
// the latest request for a retry and reports each failure on the bus, over an adapter that
// hands the request to the game bridge.

#include <functional>
#include <memory>
#include <string>

#include "core/AdFailure.h"

namespace Quorvel::Meta {

using AdCallback = std::function<void()>;

class IRewardedAdService {
 public:
  virtual ~IRewardedAdService() = default;
  virtual void Show(AdCallback rewarded, AdCallback failed, const std::string& placement) = 0;
};

class NetworkStatus {
 public:
  NetworkStatus() = delete;
  // True unless the engine reports the internet as not reachable.
  static bool IsOnline();
};

class BridgeRewardedAdService final : public IRewardedAdService {
 public:
  void Show(AdCallback rewarded, AdCallback failed, const std::string& placement) override;
};

class GuardedRewardedAdService final : public IRewardedAdService {
 public:
  // Throws std::invalid_argument("inner") without an inner service.
  explicit GuardedRewardedAdService(std::shared_ptr<IRewardedAdService> inner);

  void Show(AdCallback rewarded, AdCallback failed, const std::string& placement) override;
  bool CanRetry() const { return _hasPending; }
  void RetryLast();
  void ForgetPending();
  const std::string& LastPlacement() const { return _lastPlacement; }

 private:
  void Fail(AdFailure reason, const AdCallback& failed, const std::string& placement);

  std::shared_ptr<IRewardedAdService> _inner;
  AdCallback _lastRewarded;
  AdCallback _lastFailed;
  std::string _lastPlacement;
  bool _hasPending = false;
  // Tells a request's answers from those of a newer one.
  unsigned _request = 0;
};

class AdServices {
 public:
  AdServices() = delete;
  // The chain, built on first use.
  static IRewardedAdService& Rewarded();
  // The guard, or null when the service was replaced by one that is not a guard.
  static GuardedRewardedAdService* Guard();
  static void Set(std::shared_ptr<IRewardedAdService> service);
  // Forgets the chain (tests run many runtimes in one process).
  static void Reset();
};

}  // namespace Quorvel::Meta
