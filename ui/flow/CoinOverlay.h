#pragma once
// The coin bar and coin flights on screen for the game: CoinOverlayController builds the coin
// kit's bar presenter over the player's wallet and its flight controller with the game's
// coin sounds, forwards bar clicks, and offers what the screen flow needs. The
// CoinBarVisibilityConfig says per UI surface whether the bar hides, shows in a slot, or
// keeps its placement.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/format/EnumNames.h"
#include "kits/presentation/coins/CoinBarConfig.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "ui/screens/contracts/CoinBarDenial.h"

namespace engine {
class UiButton;
class UiRect;
}  // namespace engine
namespace CoreModules::CoinKit {
class CoinBarPresenter;
class CoinFlyController;
namespace UI {
class CoinBarView;
class CoinBurstEffect;
}  // namespace UI
namespace Config {
struct CoinFlyConfig;
}
}  // namespace CoreModules::CoinKit

namespace Quorvel::UI {

namespace Coins = CoreModules::CoinKit;

enum class CoinBarSurface : int {
  MainMenu = 0, Win = 1, Lose = 2, Revive = 3, BuyBooster = 4, SettingsGameplay = 5, SettingsMenu = 6, Unlock = 7,
  ShareWaiting = 8, SharePreview = 9, Rate = 10, BootLoading = 11, NoAds = 12, CoinShop = 13, DailyCoinReward = 15
};
QV_ENUM_NAMES(CoinBarSurface, MainMenu, Win, Lose, Revive, BuyBooster, SettingsGameplay, SettingsMenu, Unlock,
              ShareWaiting, SharePreview, Rate, BootLoading, NoAds, CoinShop, DailyCoinReward)

enum class CoinBarMode : int { Inherit = 0, Hidden = 1, Show = 2 };
QV_ENUM_NAMES(CoinBarMode, Inherit, Hidden, Show)

struct CoinBarVisibilityConfig {
  struct Entry {
    CoinBarSurface surface = CoinBarSurface::MainMenu;
    CoinBarMode mode = CoinBarMode::Inherit;
    Coins::CoinBarSlot slot = Coins::CoinBarSlot::TopLeft;
  };

  Coins::CoinBarSlot gameplayBaseSlot = Coins::CoinBarSlot::Hidden;
  std::vector<Entry> entries;

  static const std::vector<CoinBarSurface>& AllSurfaces();
  static Entry DefaultFor(CoinBarSurface surface);
  // Hidden: slot Hidden, true; Show: the entry's slot, true; otherwise no request (false).
  static bool TryResolve(const Entry& entry, Coins::CoinBarSlot& slot);

  Coins::CoinBarSlot GameplayBaseSlot() const { return gameplayBaseSlot; }
  Entry Get(CoinBarSurface surface) const;
  bool TryGetRequest(CoinBarSurface surface, Coins::CoinBarSlot& slot) const { return TryResolve(Get(surface), slot); }
  void Set(CoinBarSurface surface, CoinBarMode mode, Coins::CoinBarSlot slot);
  void ResetToDefaults();
  bool FillMissing();
};

class CoinOverlayController : public engine::Component, public ICoinBarDenial {
 public:
  // The first controller created in the current runtime, while it lives (FlowServices).
  static CoinOverlayController* Instance();

  engine::Event<>& BarClicked() { return barClicked_; }

  // Scene fields.
  engine::Handle<Coins::UI::CoinBarView> barView;
  engine::Handle<Coins::UI::CoinBurstEffect> burstEffect;
  std::shared_ptr<const Coins::Config::CoinFlyConfig> flyConfig;
  std::shared_ptr<const Coins::Config::CoinBarConfig> barConfig;
  Coins::CoinBarSlot baseSlot = Coins::CoinBarSlot::TopLeft;
  engine::Handle<engine::UiButton> barClickCatcher;

  void Fly(engine::Handle<engine::UiRect> origin, int fromValue, int toValue, std::function<void()> onComplete);
  std::shared_ptr<Coins::IDisposable> RequestSlot(Coins::CoinBarSlot slot);
  void SetBaseSlot(Coins::CoinBarSlot slot);
  bool IsBarVisible() const;
  // Lands every running and queued flight at once: the bar shows the final balance.
  void FinishFlights();
  void NotifyDenied() override;
  // Null without wiring.
  Coins::CoinBarPresenter* Presenter() const { return _presenter.get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Event<> barClicked_;
  std::shared_ptr<Coins::CoinBarPresenter> _presenter;
  std::shared_ptr<Coins::CoinFlyController> _fly;
  engine::Subscription _click;
};

}  // namespace Quorvel::UI
