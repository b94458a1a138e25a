#pragma once
// The level analytics and the banner: the level's load, booster, revive, completion, moves
// and attempts events, the shop's open and enter events, and the banner shown in play past
// the configured level. Every call is skipped while the scene holds no game bridge.

#include <array>
#include <optional>

#include "core/Signals.h"

namespace Quorvel::Flow {
struct GameplayConfig;
}

namespace Quorvel::UI {

class FlowContext;

class LevelAnalytics {
 public:
  explicit LevelAnalytics(FlowContext& flow) : _flow(flow) {}

  void Configure(const Flow::GameplayConfig* config);
  // A level loaded: its load event goes out when it is presented.
  void OnLevelLoaded() { _loadLevelEventPending = true; }
  void RefreshBanner();
  void OnLevelPresented(Signals::LevelPresentedSignal signal);
  void OnBoosterActivated(Signals::BoosterActivatedSignal signal);
  void OnReviveGranted(Signals::ReviveGrantedSignal signal);
  void OnCoinShopShown();
  void TrackShopEnter();
  void SendLevelCompleteEvent(int levelIndex, bool isWin);

  std::optional<bool> BannerShown() const { return _bannerShown; }

 private:
  void SendLevelBoosterEvent(int levelIndex, bool isWin);

  FlowContext& _flow;
  bool _loadLevelEventPending = false;
  std::array<int, 5> _boosterUses{};
  int _bannerAfterLevel = 2147483647;
  std::optional<bool> _bannerShown;
};

}  // namespace Quorvel::UI
