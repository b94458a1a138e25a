/*
 * Switches one popup between a retry button and a Wi-Fi button according to reachability, and
 * reports the outcome through events. Both ShowView overloads lead to Show, which sets the mode
 * before the base view starts showing and begins the Watch routine if offline. Hiding stops that
 * routine first. The reward type stored by Show waits until NotifyRewarded passes it on.
 */
#include "ui/framework/popups/NoAdsAvailablePopup.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/devices/Application.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "kits/audio/AudioHelper.h"

bool NoAdsAvailablePopup::HasInternet() {
  return engine::Application::InternetReachability() != engine::InternetReachability::NotReachable;
}

void NoAdsAvailablePopup::ApplyMode(bool offline) {
  _offlineMode = offline;
  if (engine::UiButton* b = btnRetry.Get()) b->Owner().SetActive(!offline);
  if (engine::UiButton* b = btnWifi.Get()) b->Owner().SetActive(offline);
}

void NoAdsAvailablePopup::ShowView(AdsRewardType rewardType) { Show(rewardType, {}); }

// The time-scale argument is dropped: Show passes true to the base view, whatever the caller asked
// for.
void NoAdsAvailablePopup::ShowView(engine::Action<> onCompleted, bool) { Show(AdsRewardType::None, std::move(onCompleted)); }

void NoAdsAvailablePopup::Show(AdsRewardType rewardType, engine::Action<> onCompleted) {
  _adsRewardType = rewardType;
  const bool offline = !HasInternet();
  ApplyMode(offline);
  BaseView::ShowView(std::move(onCompleted), true);
  if (offline) StartWatch();
}

void NoAdsAvailablePopup::HideView(engine::Action<> onCompleted, bool) {
  StopWatch();
  BaseView::HideView(std::move(onCompleted), true);
}

void NoAdsAvailablePopup::HideViewInstant() {
  StopWatch();
  BaseView::HideViewInstant();
}

void NoAdsAvailablePopup::NotifyRewarded() {
  const AdsRewardType taken = _adsRewardType;
  // Cleared before the event goes out, so a second call, even from inside a listener, delivers
  // None and not the same reward again.
  _adsRewardType = AdsRewardType::None;
  RewardGranted.Invoke(taken);
}

void NoAdsAvailablePopup::StartWatch() {
  // Stopping the old routine first keeps one watch at a time, however often the Wi-Fi button is
  // pressed.
  StopWatch();
  if (!IsActiveAndEnabled()) return;
  // Copied at each start, so a changed interval takes effect with the next watch.
  _recheckWait.seconds = _recheckInterval;
  _watchdog = StartRoutine(Watch());
}

void NoAdsAvailablePopup::StopWatch() {
  if (_watchdog) StopRoutine(_watchdog);
  _watchdog = {};
}

engine::Routine NoAdsAvailablePopup::Watch() {
  while (!HasInternet()) co_await _recheckWait;
  ApplyMode(false);
  // The routine drops its own handle as it ends, so Watching() reads false and StopWatch has
  // nothing left to stop.
  _watchdog = {};
}

void NoAdsAvailablePopup::OnClickRetry() {
  // Reachability is read again at the tap. If the connection has dropped, the popup stays open in
  // offline mode and no retry is announced.
  if (!HasInternet()) {
    ApplyMode(true);
    StartWatch();
    return;
  }
  AudioKit::AudioHelper::PlaySoundAll();
  HideView();
  // Raised after the hide has begun, so a listener that shows this popup again is not undone by
  // that hide.
  RetryRequested.Invoke();
}

void NoAdsAvailablePopup::OnClickWifi() {
  AudioKit::AudioHelper::PlaySoundAll();
  OpenWifiSettings();
  StartWatch();
}

void NoAdsAvailablePopup::OnClickButtonClose() {
  AudioKit::AudioHelper::PlaySoundAll();
  HideView();
  Dismissed.Invoke();
}

void NoAdsAvailablePopup::OpenWifiSettings() {
  // The general settings page is tried only when the Wi-Fi page could not be opened.
  if (TryOpenSettings("android.settings.WIFI_SETTINGS", this)) return;
  TryOpenSettings("android.settings.SETTINGS", this);
}

// The intent goes through the platform's bridge as an action string and a flag; nothing is
// handed to a shell. Off Android the inert bridge refuses and the warning says so.
bool NoAdsAvailablePopup::TryOpenSettings(const char* action, const engine::ILogContext* context) {
  using Ref = engine::IAndroidBridge::Ref;
  using Arg = engine::IAndroidBridge::Arg;
  std::shared_ptr<engine::IAndroidBridge> bridge = engine::AndroidBridge::Current();
  std::vector<Ref> taken;
  auto keep = [&](Ref r) {
    // Each non-null reference is recorded as soon as it is obtained, so the loop at the end also
    // releases those gathered before a bridge call threw.
    if (r) taken.push_back(r);
    return r;
  };
  bool ok = false;
  try {
    const Ref player = keep(bridge->FindClass(PlayerClass));
    const Ref activity = keep(bridge->GetStaticObjectField(player, "currentActivity"));
    const Ref intentClass = keep(bridge->FindClass("android.content.Intent"));
    const Ref intent = keep(bridge->CallStaticObjectMethod(intentClass, "<init>", {}));
    keep(bridge->CallObjectMethod(intent, "setAction", {Arg(std::string(action))}));
    keep(bridge->CallObjectMethod(intent, "addFlags", {Arg(NewTaskFlag)}));
    bridge->CallVoidMethod(activity, "startActivity", {Arg(engine::IAndroidBridge::Object{intent})});
    ok = true;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[NoAdsAvailable] Không mở được ") + action + ": " + e.what(), context);
  }
  for (Ref r : taken) bridge->Release(r);
  return ok;
}

void NoAdsAvailablePopup::OnDestroy() {
  RetryRequested.Clear();
  Dismissed.Clear();
  RewardGranted.Clear();
  BaseView::OnDestroy();
}
