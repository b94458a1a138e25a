/*
 * Queries and actions the screen flow's parts share through their context. Targets are looked up
 * at call time, so a panel, bus, wallet or runtime that is absent makes a call do nothing, or
 * return null or false, and callers need no checks of their own.
 */
#include "ui/flow/FlowContext.h"

#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/PlayerWallet.h"
#include "sdk/Bridge.h"

namespace Quorvel::UI {

bool FlowContext::MenuCovers() const {
  const MainMenuView* menu = panels.menuView.Get();
  return menu && menu->IsShow();
}

void FlowContext::PublishLevelPresented(Signals::PresentCause cause) const {
  if (bus) bus->Publish(Signals::LevelPresentedSignal(levelIndex, cause));
}

void FlowContext::ShowSurface(BaseView* view, CoinBarSurface surface) const {
  if (!view) return;
  // An unset applyCoinBar skips only the slot request; the view is still shown.
  if (calls.applyCoinBar) calls.applyCoinBar(view, surface);
  view->ShowView();
}

void FlowContext::HideInstant(BaseView* view) {
  // A view that is not showing is left alone, so HideViewInstant runs only on one on screen.
  if (view && view->IsShow()) view->HideViewInstant();
}

CoinOverlayController* FlowContext::Overlay() const {
  if (CoinOverlayController* o = panels.coinOverlay.Get()) return o;
  return CoinOverlayController::Instance();
}

void FlowContext::FinishCoinFlights() const {
  if (CoinOverlayController* overlay = Overlay()) overlay->FinishFlights();
}

Meta::IWallet* FlowContext::Wallet() const { return Meta::PlayerWallet::Current(); }

void FlowContext::PayOwedWinCoins() const {
  if (Meta::IWallet* wallet = Wallet()) Meta::OwedWinCoins::PayOwed(*wallet);
}

Bridge* FlowContext::ExistingBridge() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->FindFirst<Bridge>(true) : nullptr;
}

const Flow::GameplayConfig* FlowContext::GameConfig() const {
  Flow::IGameplayFlow* flow = nullptr;
  // A failed lookup and a service registered as null both count as no config.
  if (!Core::GameServices::TryGet(flow) || !flow) return nullptr;
  return flow->Config();
}

}  // namespace Quorvel::UI
