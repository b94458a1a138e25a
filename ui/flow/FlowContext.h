#pragma once
// What the screen flow's parts share: the coordinator owns one and hands it to each part's
// constructor. A part sees the scene's panels and presets, the bus, the modal arbiter, the
// level on screen, the coordinator's liveness and the calls below, and nothing else of the
// coordinator; it reaches another part only through a bus signal or a call named in `calls`.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/IEventBus.h"
#include "core/LevelDifficulty.h"
#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/delegates/Subscription.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "kits/presentation/transitions/TransitionHandle.h"
#include "meta/economy/MetaGates.h"
#include "ui/flow/FlowPanels.h"
#include "ui/framework/popups/ModalArbiter.h"

class Bridge;
namespace Quorvel::Flow {
struct GameplayConfig;
}
namespace Quorvel::Meta {
class IWallet;
}

namespace Quorvel::UI {

class FlowContext {
 public:
  using HandlePtr = std::shared_ptr<CoreModules::TransitionSystem::TransitionHandle>;

  // `host` runs the parts' routines and waits; `panels` is the scene's record of panels.
  FlowContext(engine::Component& host, const FlowPanels& panels, ModalArbiter& modals)
      : host(host), panels(panels), modals(modals) {}
  FlowContext(const FlowContext&) = delete;
  FlowContext& operator=(const FlowContext&) = delete;

  engine::Component& host;
  const FlowPanels& panels;
  ModalArbiter& modals;
  // Resolved when the coordinator starts; null without one (then nothing is wired).
  Core::IEventBus* bus = nullptr;
  // The level of the last LevelLoadedSignal (1 and Normal before the first).
  int levelIndex = 1;
  Level::LevelDifficulty levelDifficulty = Level::LevelDifficulty::Normal;
  // Locked until the configured number of levels is passed; built at start.
  Meta::MenuGate menuGate{0};

  // Expires when the coordinator is destroyed: callbacks that outlive a call check it.
  std::weak_ptr<char> Alive() const { return _alive; }
  void Die() { _alive.reset(); }

  // A subscription alive until the coordinator is destroyed.
  void Hook(engine::Subscription token) { _hooks.push_back(std::move(token)); }
  void Unhook() { _hooks.clear(); }
  // A part's handler on the bus, alive as long as the coordinator.
  template <class Part, class Signal>
  void Listen(Part& part, void (Part::*handler)(Signal)) {
    _busTokens.push_back(bus->Listen(engine::Action<Signal>::WithLiveness(
        host.Liveness(), [&part, handler](Signal signal) { (part.*handler)(std::move(signal)); })));
  }
  template <class Owner, class Signal>
  void ListenOn(Owner* owner, void (Owner::*handler)(Signal)) {
    _busTokens.push_back(bus->Listen(owner, handler));
  }
  void StopListening() { _busTokens.clear(); }

  // ---- shared operations
  bool MenuCovers() const;
  void PublishLevelPresented(Signals::PresentCause cause) const;
  // Requests the surface's coin-bar slot for the view, then shows it.
  void ShowSurface(BaseView* view, CoinBarSurface surface) const;
  static void HideInstant(BaseView* view);
  // The scene's coin overlay, else the runtime's first.
  CoinOverlayController* Overlay() const;
  // The runtime's wallet.
  Meta::IWallet* Wallet() const;
  // Pays a won level's coins that are still owed (its panel never paid them).
  void PayOwedWinCoins() const;
  // Coins fly only over the screen they were won on: its going lands them at once.
  void FinishCoinFlights() const;
  // The game bridge when the scene holds one (never made here).
  static Bridge* ExistingBridge();
  const Flow::GameplayConfig* GameConfig() const;

  // The calls the parts make of the coordinator and of each other, set by the coordinator.
  struct Calls {
    // Coin bar (the coordinator keeps the placements).
    std::function<void(BaseView*, CoinBarSurface)> applyCoinBar;
    std::function<bool(CoinBarSurface, Coins::CoinBarSlot&)> coinBarRequest;
    // Boot and presentation.
    std::function<bool()> bootCoverGone;
    std::function<void(const HandlePtr&, Signals::PresentCause)> revealWhenStarted;
    std::function<void(const HandlePtr&)> showMenuUnderCover;
    // Level end.
    std::function<void()> tryShowPendingUnlock;
    // Replay sharing: the win panel has just been shown.
    std::function<void(WinPanelView&)> winShown;
    // Coin gifts: a moment a gift may be due.
    std::function<void()> requestGiftCheck;
    // Level analytics.
    std::function<void(int levelIndex, bool isWin)> sendLevelComplete;
  } calls;

 private:
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
  std::vector<engine::Subscription> _hooks;
  std::vector<engine::Subscription> _busTokens;
};

}  // namespace Quorvel::UI
