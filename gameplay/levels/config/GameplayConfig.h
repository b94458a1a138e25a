#pragma once
// The gameplay scene's tuning asset, "config/GameplayConfig.json": level source, taps,
// shooter area, settle timings, the build-time settle pass, stage bounds, effect and
// debris budgets, level-end timings and the meta switches. The member initialisers are
// the code defaults. The coin gift and revive configurations are other assets, named by
// their registered names (empty: none).
//
// Its own target, linking only the core and the engine's resources, so that every module
// that reads it (the gameplay loop, the screens, the meta services) can link it without a
// cycle.

#include <string>

#include "engine/resources/ConfigFields.h"
#include "gameplay/levels/config/WinRewardSettings.h"

namespace Quorvel::Flow {

struct GameplayConfig {
  static constexpr const char* ResourceName = "GameplayConfig";

  bool coinsEnabled = false;
  std::string dailyCoinReward;  // a DailyCoinRewardConfig asset's name
  std::string starterCoins;     // a StarterCoinsConfig asset's name
  std::string revive;           // a ReviveConfig asset's name
  Meta::WinReward::WinRewardSettings winReward;
  int bannerAfterLevel = 3;
  std::string levelFolder = "levels/prod-14";
  int levelCount = 1000;
  float tapBufferTime = 0.2f;
  int tapQueueSize = 3;
  bool shooterAreaFollowsTable = true;
  float shooterAreaTableMargin = 0.02f;
  bool blockShotsBelowTable = true;
  float belowTableTolerance = 0.1f;
  float settleSpeedThreshold = 0.35f;
  float settleAngularThreshold = 1.2f;
  float minSettleDelay = 0.45f;
  float settleTimeout = 3.0f;
  int buildSettleMaxSteps = 40;  // 0 or less turns the pass off
  float buildSettleQuietSpeed = 0.02f;
  int buildSettleQuietSteps = 2;
  int buildSettleFreeSteps = 2;
  float clearanceBelowTableSurface = 0.5f;
  float objectContactOffset = 0.004f;
  int levelsPerUnlock = 5;
  int levelsBeforeMenu = 10;
  int rateAtLevel = 22;
  float rateDelaySeconds = 1.2f;
  float bootLoadingTimeoutSeconds = 12.0f;
  float clearedBelowY = 1.0f;
  float killPlaneY = -20.0f;
  float outOfPlayLinger = 4.0f;
  int maxConcurrentEffects = 12;
  int ballPoolHeadroom = 2;
  float groundDebrisHold = 0.6f;
  float groundDebrisHop = 2.5f;
  float jarLidLinger = 2.2f;
  float jarLidFade = 0.45f;
  float jarLidSpin = 14.0f;
  float jarLidKick = 2.2f;
  float debrisFadeStagger = 0.18f;
  float crumpleRollDamping = 6.0f;
  float crumpleSlideDamping = 1.5f;
  int debrisMaxLiveGroups = 24;
  int debrisMaxLiveBodies = 120;
  int debrisSpawnsPerFrame = 3;
  float winCelebrationDelay = 0.6f;
  float winSettleTimeout = 1.2f;  // 0 or less: the full settle timeout
  bool levelEndTapToSkip = true;
  float levelEndSkipGuard = 0.3f;
  float loseDelay = 0.8f;

  // The asset over the code defaults; the defaults alone (with a warning) when the asset
  // is missing, and field by field where it is malformed.
  static GameplayConfig Load();
};

QV_CONFIG_FIELDS(GameplayConfig, coinsEnabled, dailyCoinReward, starterCoins, revive, winReward, bannerAfterLevel,
                 levelFolder, levelCount, tapBufferTime, tapQueueSize, shooterAreaFollowsTable, shooterAreaTableMargin,
                 blockShotsBelowTable, belowTableTolerance, settleSpeedThreshold, settleAngularThreshold,
                 minSettleDelay, settleTimeout, buildSettleMaxSteps, buildSettleQuietSpeed, buildSettleQuietSteps,
                 buildSettleFreeSteps, clearanceBelowTableSurface, objectContactOffset, levelsPerUnlock,
                 levelsBeforeMenu, rateAtLevel, rateDelaySeconds, bootLoadingTimeoutSeconds, clearedBelowY,
                 killPlaneY, outOfPlayLinger, maxConcurrentEffects, ballPoolHeadroom, groundDebrisHold,
                 groundDebrisHop, jarLidLinger, jarLidFade, jarLidSpin, jarLidKick, debrisFadeStagger,
                 crumpleRollDamping, crumpleSlideDamping, debrisMaxLiveGroups, debrisMaxLiveBodies,
                 debrisSpawnsPerFrame, winCelebrationDelay, winSettleTimeout, levelEndTapToSkip, levelEndSkipGuard,
                 loseDelay);

// Every number in its sound range, each clamped with a warning (run once the asset is read).
// The win reward's coin amounts are the reward policy's to sanitise.
void SanitizeConfig(GameplayConfig& config);

}  // namespace Quorvel::Flow
