/*
 * Loads the gameplay settings and holds the permitted range of their numeric fields. Load starts
 * from the defaults in the code and lets the named resource fill them in, so a missing asset costs
 * a warning and not a failure. SanitizeConfig works in place on a config it is given, one field at
 * a time.
 */
#include "gameplay/levels/config/GameplayConfig.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Flow {

// Each field is bounded on its own and not against the others, so settleTimeout may end up shorter
// than minSettleDelay with both in range. A new numeric field needs its own line here to get a
// range.
void SanitizeConfig(GameplayConfig& c) {
  using engine::ClampConfigField;
  {
    // The scope object lives until the closing brace, so it covers just the two nested reward
    // fields; the names after the block are outside it.
    engine::ConfigFieldScope reward("winReward");
    ClampConfigField("doubleRewardFromLevel", c.winReward.doubleRewardFromLevel, 0, 1000000);
    ClampConfigField("doubleMultiplier", c.winReward.doubleMultiplier, 0, 10);
  }
  ClampConfigField("bannerAfterLevel", c.bannerAfterLevel, 0, 1000000);
  ClampConfigField("levelCount", c.levelCount, 1, 100000);
  ClampConfigField("tapBufferTime", c.tapBufferTime, 0.0f, 5.0f);
  // The lower bound of 1 leaves room for at least one tap, even when tapBufferTime is 0.
  ClampConfigField("tapQueueSize", c.tapQueueSize, 1, 32);
  ClampConfigField("shooterAreaTableMargin", c.shooterAreaTableMargin, 0.0f, 0.5f);
  ClampConfigField("belowTableTolerance", c.belowTableTolerance, 0.0f, 5.0f);
  ClampConfigField("settleSpeedThreshold", c.settleSpeedThreshold, 0.0f, 10.0f);
  ClampConfigField("settleAngularThreshold", c.settleAngularThreshold, 0.0f, 50.0f);
  ClampConfigField("minSettleDelay", c.minSettleDelay, 0.0f, 10.0f);
  ClampConfigField("settleTimeout", c.settleTimeout, 0.0f, 30.0f);
  // 0 turns the build-time settle pass off.
  ClampConfigField("buildSettleMaxSteps", c.buildSettleMaxSteps, 0, 1000);
  ClampConfigField("buildSettleQuietSpeed", c.buildSettleQuietSpeed, 0.0f, 10.0f);
  // At least one quiet step is required, whereas the free steps on the next line may be 0.
  ClampConfigField("buildSettleQuietSteps", c.buildSettleQuietSteps, 1, 100);
  ClampConfigField("buildSettleFreeSteps", c.buildSettleFreeSteps, 0, 100);
  ClampConfigField("clearanceBelowTableSurface", c.clearanceBelowTableSurface, 0.0f, 50.0f);
  // The lower bound is above zero, so an offset of 0 in the asset does not survive.
  ClampConfigField("objectContactOffset", c.objectContactOffset, 0.0001f, 0.1f);
  ClampConfigField("levelsPerUnlock", c.levelsPerUnlock, 1, 1000);
  ClampConfigField("levelsBeforeMenu", c.levelsBeforeMenu, 0, 100000);
  ClampConfigField("rateAtLevel", c.rateAtLevel, 0, 1000000);
  ClampConfigField("rateDelaySeconds", c.rateDelaySeconds, 0.0f, 60.0f);
  ClampConfigField("bootLoadingTimeoutSeconds", c.bootLoadingTimeoutSeconds, 1.0f, 120.0f);
  ClampConfigField("clearedBelowY", c.clearedBelowY, -1000.0f, 1000.0f);
  // The upper bound is 0, so the kill plane cannot lie above the world origin, while clearedBelowY
  // may take either sign.
  ClampConfigField("killPlaneY", c.killPlaneY, -10000.0f, 0.0f);
  ClampConfigField("outOfPlayLinger", c.outOfPlayLinger, 0.0f, 60.0f);
  ClampConfigField("maxConcurrentEffects", c.maxConcurrentEffects, 0, 256);
  ClampConfigField("ballPoolHeadroom", c.ballPoolHeadroom, 0, 64);
  ClampConfigField("groundDebrisHold", c.groundDebrisHold, 0.0f, 10.0f);
  ClampConfigField("groundDebrisHop", c.groundDebrisHop, 0.0f, 50.0f);
  ClampConfigField("jarLidLinger", c.jarLidLinger, 0.0f, 30.0f);
  ClampConfigField("jarLidFade", c.jarLidFade, 0.0f, 10.0f);
  ClampConfigField("jarLidSpin", c.jarLidSpin, 0.0f, 200.0f);
  ClampConfigField("jarLidKick", c.jarLidKick, 0.0f, 50.0f);
  ClampConfigField("debrisFadeStagger", c.debrisFadeStagger, 0.0f, 0.5f);
  ClampConfigField("crumpleRollDamping", c.crumpleRollDamping, 0.0f, 100.0f);
  ClampConfigField("crumpleSlideDamping", c.crumpleSlideDamping, 0.0f, 100.0f);
  ClampConfigField("debrisMaxLiveGroups", c.debrisMaxLiveGroups, 0, 256);
  ClampConfigField("debrisMaxLiveBodies", c.debrisMaxLiveBodies, 0, 4096);
  // Queued debris must drain: at least one spawn a frame.
  ClampConfigField("debrisSpawnsPerFrame", c.debrisSpawnsPerFrame, 1, 64);
  ClampConfigField("winCelebrationDelay", c.winCelebrationDelay, 0.0f, 10.0f);
  // 0 turns the shorter settle after a win off.
  ClampConfigField("winSettleTimeout", c.winSettleTimeout, 0.0f, 30.0f);
  ClampConfigField("levelEndSkipGuard", c.levelEndSkipGuard, 0.0f, 10.0f);
  ClampConfigField("loseDelay", c.loseDelay, 0.0f, 10.0f);
}

GameplayConfig GameplayConfig::Load() {
  GameplayConfig config;
  // The asset is optional: on failure the function still returns a config, and the caller learns
  // of it only through the log.
  if (!engine::Resources::TryLoadConfig(ResourceName, config)) {
    engine::Log::Warning("[Gameplay] GameplayConfig asset missing or unreadable; using the code defaults.");
  }
  return config;
}

}  // namespace Quorvel::Flow
