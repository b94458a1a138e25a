/*
 * Decides when the boot cover may go and when a level counts as presented. Begin opens the boot
 * task and starts a timeout; the level's start or that timeout completes the task through Finish,
 * and the cover's Revealing and Hidden events then release the menu's entrance and publish the
 * boot presentation. Later levels take another path: a transition handle is parked until the level
 * starts, then marked ready. Handles and tokens are taken out of their fields before use, so each
 * is spent once.
 */
#include "ui/flow/BootPresentation.h"

#include <utility>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "sdk/Bridge.h"
#include "ui/flow/FlowContext.h"
#include "ui/framework/loading/ILoadingTask.h"
#include "ui/framework/loading/Loading.h"

namespace Quorvel::UI {

using Signals::PresentCause;

void BootPresentation::Begin() {
  // Without a loading screen there is no task, timeout or cover event, so the cover counts as gone
  // from the outset and a starting level can be published as Direct.
  _bootCoverGone = !_flow.panels.loadingScreen;
  Loading* cover = _flow.panels.loadingScreen.Get();
  if (!cover) return;
  _bootTask = cover->BeginTask("boot", 1.0f);
  if (CoinOverlayController* overlay = _flow.Overlay(); overlay && overlay->Presenter()) {
    Coins::CoinBarSlot slot{};
    if (_flow.calls.coinBarRequest(CoinBarSurface::BootLoading, slot)) _bootCoinToken = overlay->RequestSlot(slot);
  }
  _flow.Hook(cover->Revealing().Listen(engine::Action<>([this] { OnRevealing(); })));
  _flow.Hook(cover->Hidden().Listen(engine::Action<>([this] { OnHidden(); })));
  const Flow::GameplayConfig* config = _flow.GameConfig();
  _bootTimeout = _flow.host.StartRoutine(TimeoutRoutine(config ? config->bootLoadingTimeoutSeconds : 12.0f));
}

engine::Routine BootPresentation::TimeoutRoutine(float seconds) {
  co_await engine::WaitRealSeconds(seconds);
  // Cleared before Finish is called, so that Finish does not try to stop the very routine it is
  // running in.
  _bootTimeout = {};
  if (_bootTask) {
    engine::Log::Warning(engine::Format("[Boot] Màn chơi chưa báo sẵn sàng sau {0:0.#}s — đóng task ", seconds) +
                         "loading để người chơi không bị kẹt. Kiểm tra khâu nạp level.");
    Finish();
  }
}

void BootPresentation::Finish() {
  if (_bootTimeout) {
    _flow.host.StopRoutine(_bootTimeout);
    _bootTimeout = {};
  }
  // The field is emptied before Complete runs, so a repeated or nested call finds no task and does
  // nothing.
  if (auto task = std::exchange(_bootTask, nullptr)) task->Complete();
}

void BootPresentation::PresentMenuAtStart() {
  MainMenuView* menu = _flow.panels.menuView.Get();
  if (!_flow.menuGate.IsUnlocked()) {
    menu->DismissAtBoot();
    return;
  }
  // The hold has to precede showing the menu, or its intro would play out unseen beneath the
  // cover. With no boot task open the entrance plays straight away.
  if (_bootTask) HoldMenuEntrance();
  if (!menu->IsShow()) _flow.ShowSurface(menu, CoinBarSurface::MainMenu);
  if (_menuEntranceHeld) {
    if (MetaTabBar* bar = _flow.panels.tabBar.Get()) bar->ParkHidden();
  }
}

void BootPresentation::OnRevealing() {
  ReleaseMenuEntrance();
  if (!_flow.MenuCovers()) {
    _bootPresented = true;
    _flow.PublishLevelPresented(PresentCause::Boot);
  }
}

void BootPresentation::OnHidden() {
  if (auto token = std::exchange(_bootCoinToken, nullptr)) token->Dispose();
  _bootCoverGone = true;
  if (Bridge* bridge = FlowContext::ExistingBridge()) bridge->SendEventGameStart();
  ReleaseMenuEntrance();
  // Covers a menu that was still up at the reveal but has gone since; the flag prevents a second
  // boot signal when OnRevealing has already published one.
  if (!_flow.MenuCovers() && !_bootPresented) {
    _bootPresented = true;
    _flow.PublishLevelPresented(PresentCause::Boot);
  }
  _flow.calls.requestGiftCheck();
}

void BootPresentation::HoldMenuEntrance() {
  if (MainMenuView* menu = _flow.panels.menuView.Get()) menu->HoldIntro();
  _menuEntranceHeld = true;
}

void BootPresentation::ReleaseMenuEntrance() {
  if (!_menuEntranceHeld) return;
  _menuEntranceHeld = false;
  if (MainMenuView* menu = _flow.panels.menuView.Get()) menu->ReleaseIntro();
  if (MetaTabBar* bar = _flow.panels.tabBar.Get()) bar->ReplayEnter();
}

void BootPresentation::OnLevelLoaded() {
  if (_bootTask) _bootTask->Report(0.85f);
}

void BootPresentation::OnLevelStarted(Signals::LevelStartedSignal) {
  Finish();
  if (HandlePtr handle = std::exchange(_levelRevealHandle, nullptr)) {
    handle->MarkReady();
    // A parked transition publishes with the cause it was given. The Direct branch needs the cover
    // gone, no menu on top and no transition playing; while the boot cover is up, its own events
    // publish instead.
    _flow.PublishLevelPresented(_levelRevealCause);
  } else if (_bootCoverGone && !_flow.MenuCovers() && !GameTransitions::IsPlaying()) {
    _flow.PublishLevelPresented(PresentCause::Direct);
  }
  _flow.calls.tryShowPendingUnlock();
}

void BootPresentation::RevealWhenStarted(const HandlePtr& handle, Signals::PresentCause cause) {
  _levelRevealHandle = handle;
  _levelRevealCause = cause;
}

void BootPresentation::ShowMenuUnderCover(const HandlePtr& handle) {
  MainMenuView* menu = _flow.panels.menuView.Get();
  if (menu && !menu->IsShow()) {
    _flow.calls.applyCoinBar(menu, CoinBarSurface::MainMenu);
    HoldMenuEntrance();
    menu->ShowCovered();
    if (MetaTabBar* bar = _flow.panels.tabBar.Get()) bar->ParkHidden();
    // The menu is shown, held and its tab bar parked before the transition may reveal it; only
    // then is the entrance released. If the menu is absent or already showing, the handle is still
    // marked ready so the transition can go on.
    handle->MarkReady();
    ReleaseMenuEntrance();
    return;
  }
  handle->MarkReady();
}

void BootPresentation::Stop() {
  if (HandlePtr handle = std::exchange(_levelRevealHandle, nullptr)) handle->CompleteImmediate();
}

void BootPresentation::StopRoutines() {
  if (_bootTimeout) _flow.host.StopRoutine(_bootTimeout);
  _bootTimeout = {};
  // OnHidden may have disposed the token already; the exchange then yields null and nothing is
  // disposed twice.
  if (auto token = std::exchange(_bootCoinToken, nullptr)) token->Dispose();
}

}  // namespace Quorvel::UI
