/*
 * Holds the rules for where the coin bar appears on each surface and the controller that runs the
 * bar and its coin flights. The config maps a surface to a mode and slot, falling back to built-in
 * defaults for surfaces without an entry. The controller registers itself in FlowServices on
 * creation, then builds the presenter and the fly controller on top of it if its references and a
 * wallet are there. Without them it stays registered but inert: its calls fall through, and flight
 * callbacks still run.
 */
#include "ui/flow/CoinOverlay.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "kits/presentation/coins/CoinBarPresenter.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/CoinFlyController.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/WalletCoinKitAdapter.h"
#include "ui/flow/FlowServices.h"
#include "ui/framework/flow/AudioKitCoinFlyAudio.h"

namespace Quorvel::UI {
namespace {


}  // namespace

// ResetToDefaults and FillMissing walk this list, so a surface left out of it gets no stored entry
// from them, although Get still answers with DefaultFor.
const std::vector<CoinBarSurface>& CoinBarVisibilityConfig::AllSurfaces() {
  static const std::vector<CoinBarSurface> all = {
      CoinBarSurface::MainMenu,     CoinBarSurface::Win,          CoinBarSurface::Lose,
      CoinBarSurface::Revive,       CoinBarSurface::BuyBooster,   CoinBarSurface::SettingsGameplay,
      CoinBarSurface::SettingsMenu, CoinBarSurface::Unlock,       CoinBarSurface::ShareWaiting,
      CoinBarSurface::SharePreview, CoinBarSurface::Rate,         CoinBarSurface::BootLoading,
      CoinBarSurface::NoAds,        CoinBarSurface::CoinShop,     CoinBarSurface::DailyCoinReward};
  return all;
}

CoinBarVisibilityConfig::Entry CoinBarVisibilityConfig::DefaultFor(CoinBarSurface surface) {
  using Coins::CoinBarSlot;
  switch (surface) {
    case CoinBarSurface::MainMenu:
    case CoinBarSurface::Win:
    case CoinBarSurface::Lose:
    case CoinBarSurface::Revive:
    case CoinBarSurface::BuyBooster:
    case CoinBarSurface::CoinShop:
    case CoinBarSurface::DailyCoinReward:
      return {surface, CoinBarMode::Show, CoinBarSlot::TopLeft};
    case CoinBarSurface::SettingsGameplay:
    case CoinBarSurface::Rate:
    case CoinBarSurface::BootLoading:
    case CoinBarSurface::NoAds:
      return {surface, CoinBarMode::Hidden, CoinBarSlot::Hidden};
    default:
      // SettingsMenu, Unlock, ShareWaiting and SharePreview end up here, as would a newly added
      // surface: they state no wish of their own about the bar.
      return {surface, CoinBarMode::Inherit, CoinBarSlot::TopLeft};
  }
}

// The result says whether the surface makes a request at all. BootLoading's default returns true
// with Hidden, an explicit wish to hide the bar, while Unlock's returns false and the Hidden
// written to the slot is only a filler.
bool CoinBarVisibilityConfig::TryResolve(const Entry& entry, Coins::CoinBarSlot& slot) {
  switch (entry.mode) {
    case CoinBarMode::Hidden:
      slot = Coins::CoinBarSlot::Hidden;
      return true;
    case CoinBarMode::Show:
      slot = entry.slot;
      return true;
    default:
      slot = Coins::CoinBarSlot::Hidden;
      return false;
  }
}

CoinBarVisibilityConfig::Entry CoinBarVisibilityConfig::Get(CoinBarSurface surface) const {
  for (const Entry& e : entries) {
    if (e.surface == surface) return e;
  }
  return DefaultFor(surface);
}

void CoinBarVisibilityConfig::Set(CoinBarSurface surface, CoinBarMode mode, Coins::CoinBarSlot slot) {
  // Changes the first match, the same entry Get would return, so a new setting takes effect even
  // if the list holds duplicates.
  for (Entry& e : entries) {
    if (e.surface == surface) {
      e.mode = mode;
      e.slot = slot;
      return;
    }
  }
  entries.push_back({surface, mode, slot});
}

void CoinBarVisibilityConfig::ResetToDefaults() {
  entries.clear();
  for (CoinBarSurface s : AllSurfaces()) entries.push_back(DefaultFor(s));
  gameplayBaseSlot = Coins::CoinBarSlot::Hidden;
}

// Adds defaults only for absent surfaces and leaves existing entries as they were set. The result
// tells the caller whether the list changed.
bool CoinBarVisibilityConfig::FillMissing() {
  bool added = false;
  for (CoinBarSurface s : AllSurfaces()) {
    bool present = false;
    for (const Entry& e : entries) present = present || e.surface == s;
    if (!present) {
      entries.push_back(DefaultFor(s));
      added = true;
    }
  }
  return added;
}

// Null before a controller has registered and after it is destroyed, so callers have to check.
CoinOverlayController* CoinOverlayController::Instance() {
  FlowServices* services = FlowServices::Current();
  return services ? services->overlay.Get() : nullptr;
}

void CoinOverlayController::OnCreate() {
  FlowServices* services = FlowServices::Current();
  if (CoinOverlayController* other = services ? services->overlay.Get() : nullptr; other && other != this) {
    engine::Log::Warning("[CoinOverlay] Duplicate controller in scene; destroying this one.");
    engine::Object::Destroy(Owner());
    return;
  }
  // Registration comes before the wiring checks, so an overlay that cannot show coins is still
  // found and a later one is treated as a duplicate.
  if (services) services->overlay = HandleAs<CoinOverlayController>();
  if (!barView || !burstEffect || !barConfig || !flyConfig) {
    engine::Log::Warning(
        "[CoinOverlay] Missing wiring — run Quorvel/Setup/Setup Meta UI. Coins will still be counted, just not shown.");
    return;
  }
  Meta::PlayerWallet* playerWallet = Meta::PlayerWallet::Current();
  if (!playerWallet) {
    engine::Log::Warning("[CoinOverlay] No wallet in this runtime; coins are not shown.");
    return;
  }
  auto wallet = std::make_shared<Meta::WalletCoinKitAdapter>(playerWallet);
  _presenter = std::make_shared<Coins::CoinBarPresenter>(barView.Get(), barConfig, wallet, nullptr,
                                                         std::vector<Coins::SlotBinding>{});
  _presenter->Bind();
  // SetBaseSlot stores its value even without a presenter, so a slot chosen earlier is applied
  // here.
  _presenter->SetBaseSlot(baseSlot);
  burstEffect->SetConfig(flyConfig);
  burstEffect->SetAudio(std::make_shared<AudioKitCoinFlyAudio>());
  // Built last, because it takes the presenter and the burst effect, which has its config and
  // audio by now.
  _fly = std::make_shared<Coins::CoinFlyController>(burstEffect.Get(), _presenter, flyConfig);
  if (engine::UiButton* button = barClickCatcher.Get()) {
    _click = button->OnClick().Listen([this] { barClicked_.Invoke(); });
  }
}

void CoinOverlayController::OnDestroy() {
  // A duplicate destroyed by OnCreate also passes through here; comparing with this keeps it from
  // unregistering the live controller.
  if (FlowServices* services = FlowServices::Current(); services && services->overlay.Get() == this) {
    services->overlay.Reset();
  }
  _click.Reset();
  barClicked_.Clear();
  // The fly controller was given the presenter, so it is disposed first, while the presenter is
  // still usable.
  if (_fly) _fly->Dispose();
  if (_presenter) _presenter->Dispose();
  _fly.reset();
  _presenter.reset();
}

void CoinOverlayController::Fly(engine::Handle<engine::UiRect> origin, int fromValue, int toValue,
                                std::function<void()> onComplete) {
  if (_fly && origin) {
    _fly->Fly(origin, fromValue, toValue, std::move(onComplete));
    return;
  }
  // With no fly controller or no origin the callback runs immediately, so a caller waiting for the
  // flight to end is not left hanging.
  if (onComplete) onComplete();
}

std::shared_ptr<Coins::IDisposable> CoinOverlayController::RequestSlot(Coins::CoinBarSlot slot) {
  // A null token means no slot was requested, so callers check it before disposing.
  return _presenter ? _presenter->RequestSlot(slot) : nullptr;
}

void CoinOverlayController::SetBaseSlot(Coins::CoinBarSlot slot) {
  // Stored first, so the choice survives until OnCreate builds a presenter.
  baseSlot = slot;
  if (_presenter) _presenter->SetBaseSlot(slot);
}

bool CoinOverlayController::IsBarVisible() const { return _presenter && _presenter->IsBarVisible(); }

void CoinOverlayController::FinishFlights() {
  if (_fly) _fly->CancelAll(true);
}

void CoinOverlayController::NotifyDenied() {
  if (_presenter) _presenter->NotifyDenied();
}

}  // namespace Quorvel::UI
