#pragma once
// Builders for the services that live above the gameplay loop (effects, boosters, the meta
// economy, replays). The scene that composes the controller fills the ones it has; an unset
// builder, or one that returns null, leaves the null object in place. They run inside the
// controller's creation call, in the locator's registration order, so a builder may read the
// controller's bus, pools, tracker and configuration, and the services built before it.

#include <functional>
#include <memory>

#include "feel/contracts/IFxService.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IProgressionService.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/contracts/ReplayServices.h"

namespace Quorvel::Flow {

class GameplayController;

struct GameplayServiceFactories {
  template <class T>
  using Builder = std::function<std::unique_ptr<T>(GameplayController&)>;

  Builder<Fx::IFxService> fx;
  Builder<Boosters::IBoosterService> boosters;
  Builder<Meta::Unlocks::IProgressionService> progression;
  Builder<Replay::IReplayCaptureService> replayCapture;
  Builder<Replay::IReplayThumbnailProvider> replayThumbnail;
  Builder<Meta::DailyCoins::IDailyCoinRewardService> dailyCoins;
  Builder<Meta::StarterCoins::IStarterCoinsService> starterCoins;
  Builder<Meta::Revive::IReviveService> revive;
};

}  // namespace Quorvel::Flow
