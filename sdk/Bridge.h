#pragma once
// The game's single door to ads, analytics and the settings screen's outside links. It adds
// what the SDK facade does not know about the game: the level gate of interstitials, the
// bookkeeping that ends every rewarded request in exactly one answer (rewarded or failed),
// the game's analytics events, and the hooks on the mediation network's callbacks that feed
// the ad network's queue.
//
// A rewarded request never waits forever: no answer within RewardedTimeoutSeconds() of
// unscaled time fails it, and every show carries its own callbacks, so a late reward of an
// earlier ad never completes a later request.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Bridge : public engine::Component {
 public:
  static constexpr float RewardGraceSeconds = 1.0f;
  static constexpr float DefaultRewardedTimeoutSeconds = 30.0f;
  static constexpr const char* AppLovinTutorialCompleteKey = "applovin_tutorial_complete";

  using Callback = std::function<void()>;

  // Finds or creates the bridge; none (with an error line) once the application quits.
  static Bridge* Instance();
  static void SetLevelProvider(std::function<int()> provider);
  static int CurrentLevelID();
  // Load-time hook: the mediation network's logs are switched off in every build.
  static void DisableMaxLogsInRelease();
  static void SetRewardedTimeoutSeconds(float seconds);
  static float RewardedTimeoutSeconds();
  // Forgets the process-wide state (quit flag, hooks, "game_start" sent, provider); tests.
  static void ResetStatics();

  // --- ads ---
  void ShowInterstitialAd(const std::string& placement, bool ignoreAdDuration, Callback close);
  void ShowRewardedAd(Callback completed, Callback failed, const std::string& placement, int lv);
  void ShowRewardedAd(Callback completed, const std::string& placement) { ShowRewardedAd(std::move(completed), {}, placement, 0); }
  void ShowRewardedAd(const std::string& placement, Callback completed, int lv) {
    ShowRewardedAd(std::move(completed), {}, placement, lv);
  }
  bool IsInterstitialAdReady() const;
  bool IsRewardedAdReady() const;
  void ShowNormalBannerAd();
  void ShowCollabsibleBannerAd();
  void HideBannerAd();
  void ShowMRecAd();
  void HideMRecAd();
  void ShowAppOpenAd();
  bool RewardedPending() const { return static_cast<bool>(rewardedNotRewarded); }

  // --- links ---
  void OpenRate();
  void TermsOfService();
  void PrivacyPolicy();
  void Support();

  // --- analytics ---
  void SendEventToFirebase(const std::string& name);
  void SendEventGameStart();
  void SendEventShopOpen();
  void SendEventLoadLevel(int lv);
  void SendEventCompleteLevel(int lv, bool isWin, const std::string& reason, int adduration);
  void SendEventShowReward(const std::string& placement, int lv);
  void SendEventCompleteReward(const std::string& placement, int lv);
  void SendEventShowInter(const std::string& placement, int lv);
  void SendEventRevive(int attemptNumber, int reviveNumber, const std::string& method, int extraMoves, int lv);
  void SendEventLevelWinMoves(int movesUsed, int movesTotal, int lv);
  void SendEventLevelWinAttempts(int attemptNumber, int lv);
  void SendEventLevelBoosters(int boostersUsed, const std::vector<std::pair<std::string, int>>& perBooster, bool isWin,
                              int lv);
  void SendEventBoosterUse(const std::string& booster, int useNumber, int attemptNumber, int lv);
  void SendEventResource(const std::string& flow, const std::string& resource, int amount, const std::string& reason,
                         const std::string& itemId, int balance, int lv);

  // The rewarded-close handling (the network's hidden or display-failed callback, or a resume).
  void OnRewardedClosed();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The not-rewarded answer of one request: runs its failed callback once.
  struct Answer {
    std::function<void()> fail;
  };
  struct RewardedRequest;

  static void RegisterAppLovinEvents();
  engine::Routine CloseGrace(std::shared_ptr<Answer> pending);
  engine::Routine RewardedTimeout(std::shared_ptr<Answer> pending, float seconds);
  void FailPending(std::shared_ptr<Answer> answer);

  std::shared_ptr<Answer> rewardedNotRewarded;
  bool rewardedShownByMax = false;

  static inline engine::Handle<Bridge> instance;
  static inline std::mutex lockObject;
  static inline bool applicationIsQuitting = false;
  static inline bool appLovinAdEventsRegistered = false;
  static inline std::function<int()> levelProvider;
  static inline bool gameStartSent = false;
  static inline float rewardedTimeoutSeconds = DefaultRewardedTimeoutSeconds;
  static inline std::vector<std::function<void()>> hookRemovers;
};
