/*
 * Sends rewarded-ad requests through a guard to the game bridge and keeps the latest one for a
 * retry. Show records the request before the network check, so a request that fails offline or in
 * the bridge stays retryable until a reward arrives or ForgetPending is called. Fail answers the
 * caller and then the bus. The chain lives in one function-local static that AdServices builds,
 * replaces or clears.
 */
#include "meta/economy/RewardedAds.h"

#include <stdexcept>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/devices/Application.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "sdk/Bridge.h"

namespace Quorvel::Meta {

bool NetworkStatus::IsOnline() {
  return engine::Application::InternetReachability() != engine::InternetReachability::NotReachable;
}

void BridgeRewardedAdService::Show(AdCallback rewarded, AdCallback failed, const std::string& placement) {
  if (Bridge* bridge = Bridge::Instance()) {
    bridge->ShowRewardedAd(std::move(rewarded), std::move(failed), placement, 0);
    return;
  }
  // Without a bridge the request still gets an answer, so the caller is not left waiting.
  if (failed) failed();
}

GuardedRewardedAdService::GuardedRewardedAdService(std::shared_ptr<IRewardedAdService> inner) : _inner(std::move(inner)) {
  if (!_inner) throw std::invalid_argument("inner");
}

void GuardedRewardedAdService::Show(AdCallback rewarded, AdCallback failed, const std::string& placement) {
  _lastRewarded = rewarded;
  _lastFailed = failed;
  _lastPlacement = placement;
  _hasPending = true;
  const unsigned request = ++_request;
  if (!NetworkStatus::IsOnline()) {
    Fail(AdFailure::NoInternet, failed, placement);
    return;
  }
  _inner->Show(
      [this, request, rewarded] {
        // Only the newest request may clear the retry slot: if request 1 is rewarded after request
        // 2 began, its own callback still runs, but request 2 stays pending.
        if (request == _request) {
          _lastRewarded = nullptr;
          _hasPending = false;
          _lastFailed = nullptr;
        }
        if (rewarded) rewarded();
      },
      [this, failed, placement] { Fail(AdFailure::Unavailable, failed, placement); }, placement);
}

void GuardedRewardedAdService::Fail(AdFailure reason, const AdCallback& failed, const std::string& placement) {
  // The caller hears first, whether or not a bus is registered.
  if (failed) failed();
  Core::IEventBus* bus = nullptr;
  if (Core::GameServices::TryGet(bus) && bus) {
    bus->Publish(Signals::AdFailedSignal(reason, placement));
    return;
  }
  engine::Log::Warning(
      engine::Format("[Ads] Trượt ({0}) ở '{1}' — chưa có bus để báo popup.", reason, placement));
}

void GuardedRewardedAdService::RetryLast() {
  if (!_hasPending) return;
  // Copies: Show replaces the remembered request with the same one.
  const AdCallback rewarded = _lastRewarded;
  const AdCallback failed = _lastFailed;
  const std::string placement = _lastPlacement;
  Show(rewarded, failed, placement);
}

void GuardedRewardedAdService::ForgetPending() {
  _hasPending = false;
  _lastRewarded = nullptr;
  _lastFailed = nullptr;
}

namespace {
struct Chain {
  std::shared_ptr<IRewardedAdService> rewarded;
  GuardedRewardedAdService* guard = nullptr;
};
Chain& TheChain() {
  static Chain chain;
  return chain;
}
}  // namespace

IRewardedAdService& AdServices::Rewarded() {
  Chain& chain = TheChain();
  if (!chain.rewarded) {
    auto guard = std::make_shared<GuardedRewardedAdService>(std::make_shared<BridgeRewardedAdService>());
    chain.guard = guard.get();
    chain.rewarded = std::move(guard);
  }
  return *chain.rewarded;
}

GuardedRewardedAdService* AdServices::Guard() {
  // Builds the default chain if needed, so the pointer is filled in before it is read.
  Rewarded();
  return TheChain().guard;
}

void AdServices::Set(std::shared_ptr<IRewardedAdService> service) {
  Chain& chain = TheChain();
  // Taken before the move empties service; a null service gives a null guard, and the next
  // Rewarded call rebuilds the default chain.
  chain.guard = dynamic_cast<GuardedRewardedAdService*>(service.get());
  chain.rewarded = std::move(service);
}

void AdServices::Reset() { TheChain() = Chain(); }

}  // namespace Quorvel::Meta
