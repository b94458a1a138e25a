/*
 * Turns level signals into analytics events and decides whether the banner is up. A load arms a
 * flag, and the next presentation uses it up to begin an attempt and zero the booster counters,
 * which activations then fill and the completion event reads. The bridge is looked up afresh at
 * each call, so boosters are still counted and spent when there is none to send to.
 */
#include "ui/flow/LevelAnalytics.h"

#include <string>
#include <utility>
#include <vector>

#include "core/GameServices.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "gameplay/loop/ShotBudget.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/ResourceAnalytics.h"
#include "sdk/AppLovinEvents.h"
#include "sdk/Bridge.h"
#include "ui/flow/FlowContext.h"
#include "ui/flow/GameplayPopupCoordinator.h"

namespace Quorvel::UI {

void LevelAnalytics::Configure(const Flow::GameplayConfig* config) {
  // Before this runs the threshold is the largest int, so the level test in RefreshBanner keeps
  // the banner hidden.
  _bannerAfterLevel = config ? config->bannerAfterLevel : GameplayPopupCoordinator::NoBannerLevel;
}

void LevelAnalytics::RefreshBanner() {
  Bridge* bridge = FlowContext::ExistingBridge();
  // `_bannerShown` keeps its last value here, and stays empty until a refresh has found a bridge.
  if (!bridge) return;
  CoinShopPopup* shop = _flow.panels.coinShopPopup.Get();
  // The threshold level itself has no banner: with 3 configured, level 3 hides it and level 4 is
  // the first to show it.
  if (_flow.MenuCovers() || (shop && shop->IsShow()) || _flow.levelIndex <= _bannerAfterLevel || _flow.panels.adsDisabled) {
    bridge->HideBannerAd();
    _bannerShown = false;
  } else {
    bridge->ShowNormalBannerAd();
    _bannerShown = true;
  }
}

void LevelAnalytics::OnLevelPresented(Signals::LevelPresentedSignal signal) {
  // A repeated presentation without a new load stops here, so it neither begins another attempt
  // nor wipes the booster counts.
  if (!_loadLevelEventPending) return;
  _loadLevelEventPending = false;
  Meta::LevelAttempts::Begin(signal.LevelIndex);
  _boosterUses.fill(0);
  if (Bridge* bridge = FlowContext::ExistingBridge()) bridge->SendEventLoadLevel(signal.LevelIndex);
}

void LevelAnalytics::OnBoosterActivated(Signals::BoosterActivatedSignal signal) {
  // The id indexes the counters unchecked below, so the range test has to come first.
  if (signal.BoosterId < 0 || signal.BoosterId >= Meta::ResourceAnalytics::BoosterCount) return;
  ++_boosterUses[static_cast<std::size_t>(signal.BoosterId)];
  Meta::ResourceAnalytics::SpendBooster(static_cast<Boosters::BoosterId>(signal.BoosterId), 1,
                                        Meta::ResourceAnalytics::ReasonUse, -1);
  int total = 0;
  // The event carries the uses of all boosters together: counts of 2, 0 and 1 send 3 with the name
  // of the one just used.
  for (int n : _boosterUses) total += n;
  if (Bridge* bridge = FlowContext::ExistingBridge()) {
    bridge->SendEventBoosterUse(Meta::ResourceAnalytics::BoosterName(signal.BoosterId), total,
                                Meta::LevelAttempts::Current(_flow.levelIndex), _flow.levelIndex);
  }
}

void LevelAnalytics::OnCoinShopShown() {
  if (Bridge* bridge = FlowContext::ExistingBridge()) bridge->SendEventShopOpen();
}

void LevelAnalytics::TrackShopEnter() { AppLovinEvents::TrackShopEnter(); }

void LevelAnalytics::OnReviveGranted(Signals::ReviveGrantedSignal signal) {
  if (Bridge* bridge = FlowContext::ExistingBridge()) {
    bridge->SendEventRevive(Meta::LevelAttempts::Current(_flow.levelIndex), signal.ReviveNumber,
                            signal.Payment == Meta::Revive::RevivePayment::Ad ? "ad" : "coins", signal.ExtraBalls,
                            _flow.levelIndex);
  }
}

void LevelAnalytics::SendLevelCompleteEvent(int levelIndex, bool isWin) {
  Bridge* bridge = FlowContext::ExistingBridge();
  if (!bridge) return;
  bridge->SendEventCompleteLevel(levelIndex, isWin,
                                 isWin ? GameplayPopupCoordinator::LevelEndReasonWin
                                       : GameplayPopupCoordinator::LevelEndReasonLose,
                                 0);
  SendLevelBoosterEvent(levelIndex, isWin);
  if (!isWin) return;
  Flow::IGameplayFlow* flow = nullptr;
  // A missing flow or budget skips the moves event alone; the attempts event still goes out.
  if (Core::GameServices::TryGet(flow) && flow && flow->Budget()) {
    bridge->SendEventLevelWinMoves(flow->Budget()->Spent(), flow->Budget()->Total(), levelIndex);
  }
  // Read before Clear drops the count. A loss has already returned, so its attempts are not
  // cleared.
  bridge->SendEventLevelWinAttempts(Meta::LevelAttempts::Current(levelIndex), levelIndex);
  Meta::LevelAttempts::Clear();
}

void LevelAnalytics::SendLevelBoosterEvent(int levelIndex, bool isWin) {
  Bridge* bridge = FlowContext::ExistingBridge();
  if (!bridge) return;
  std::vector<std::pair<std::string, int>> perBooster;
  int sum = 0;
  for (int id = 0; id < Meta::ResourceAnalytics::BoosterCount; ++id) {
    const int n = _boosterUses[static_cast<std::size_t>(id)];
    // Unused boosters are listed too, with 0, in id order.
    perBooster.emplace_back(Meta::ResourceAnalytics::BoosterName(id), n);
    sum += n;
  }
  bridge->SendEventLevelBoosters(sum, perBooster, isWin, levelIndex);
}

}  // namespace Quorvel::UI
