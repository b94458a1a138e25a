#pragma once
// Shown when a rewarded ad failed for a reason other than a missing connection. Online it
// offers a retry; offline it offers the phone's Wi-Fi settings and watches reachability,
// swapping back to the retry button within one re-check of the connection returning.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiButton;
}

enum class AdsRewardType : std::int32_t {
  None = 0,
  Booster_Drone = 1,
  Booster_Magnet = 2,
  Booster_Rocket = 3,
  Button_ExtraShelf = 4,
};
QV_ENUM_NAMES(AdsRewardType, None, Booster_Drone, Booster_Magnet, Booster_Rocket, Button_ExtraShelf)

class NoAdsAvailablePopup : public BaseView {
 public:
  static constexpr const char* PlayerClass = "com.quorvel.engine.PlayerActivity";
  static constexpr std::int32_t NewTaskFlag = 268435456;

  engine::Event<> RetryRequested;
  engine::Event<> Dismissed;
  engine::Event<AdsRewardType> RewardGranted;
  engine::Handle<engine::UiButton> btnWifi;
  engine::Handle<engine::UiButton> btnClose;
  engine::Handle<engine::UiButton> btnRetry;
  float _recheckInterval = 0.5f;

  static bool HasInternet();
  void ShowView(AdsRewardType rewardType = AdsRewardType::None);
  // Through the view interface: a show with no reward type (the completion runs after it).
  void ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  void NotifyRewarded();

  void OnClickRetry();
  void OnClickWifi();
  void OnClickButtonClose();

  bool OfflineMode() const { return _offlineMode; }
  bool Watching() const { return static_cast<bool>(_watchdog); }
  // The Android intent try: true once the activity took it.
  static bool TryOpenSettings(const char* action, const engine::ILogContext* context);

 protected:
  void OnDisable() override { _watchdog = {}; }
  void OnDestroy() override;

 private:
  void Show(AdsRewardType rewardType, engine::Action<> onCompleted);
  void ApplyMode(bool offline);
  void StartWatch();
  void StopWatch();
  engine::Routine Watch();
  void OpenWifiSettings();

  AdsRewardType _adsRewardType = AdsRewardType::None;
  engine::RoutineHandle _watchdog;
  engine::WaitRealSeconds _recheckWait{0.5f};
  bool _offlineMode = false;
};
