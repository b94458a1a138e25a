#pragma once
// The coin gifts: the starter gift (banked silently or presented as the welcome gift) and the
// daily gift, presented on a calm menu or coin shop after their delay and paid by their claim.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "ui/framework/popups/ModalArbiter.h"

namespace Quorvel::Flow {
struct GameplayConfig;
}

namespace Quorvel::UI {

class FlowContext;

class CoinGiftFlow {
 public:
  explicit CoinGiftFlow(FlowContext& flow) : _flow(flow) {}

  // The gift services of the locator (null services without them) and the gift popup's events.
  void Wire();
  void Configure(const Flow::GameplayConfig* config);
  // A moment a gift may be due: banks a silent starter gift, starts the watch for the popup.
  void RequestCheck();
  void OnPopupHidden();
  void Stop();

  bool WatchRunning() const { return static_cast<bool>(_watch); }
  bool GiftComing();

 private:
  bool HasStarterCoinsToPresent();
  bool HasDailyCoinsToOffer() const;
  bool HasGiftToPresent();
  engine::Routine CheckNextFrame();
  void TryBankStarterCoinsSilently();
  bool CanHostPopup() const;
  bool IsWorthWaitingForSlot() const;
  float PresentDelay();
  bool TryPresent();
  bool TryPresentStarterCoins();
  bool TryPresentDailyCoins();
  void OnDailyClaimRequested();
  void OnStarterClaimRequested();
  void AwardGiftCoins(int coins, const std::string& reason);

  FlowContext& _flow;
  bool _wired = false;
  Meta::DailyCoins::IDailyCoinRewardService* _dailyCoins = nullptr;
  Meta::StarterCoins::IStarterCoinsService* _starterCoins = nullptr;
  ModalArbiter::Watch _watch;
  bool _presentingStarterCoins = false;
  bool _starterCoinsFailedThisSession = false;
  // A daily claim that could not be stored waits for the menu's next showing.
  bool _dailyCoinsFailedThisVisit = false;
  float _dailyCoinDelay = 0.45f;
};

}  // namespace Quorvel::UI
