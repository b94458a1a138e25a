#include "ui/screens/stories/LoadingStoryAssets.h"

// GCC 12 at -O3 reports a false overlap in the string concatenation the field reader inlines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "engine/log/Log.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "ui/screens/stories/StoryConfigs.h"

#define QV_STORY_FIELD(field) ::engine::ReadConfigField(j, #field, v.field);

void FromJson(const nlohmann::json& j, LoadingStoryConfig& v) {
  QV_STORY_FIELD(storyEnabled) QV_STORY_FIELD(firstBootTempo) QV_STORY_FIELD(repeatBootTempo)
  QV_STORY_FIELD(idlePeriod) QV_STORY_FIELD(story) QV_STORY_FIELD(pick) QV_STORY_FIELD(flameDuration)
  QV_STORY_FIELD(ballFlightDuration) QV_STORY_FIELD(recoilDistance) QV_STORY_FIELD(recoilDuration)
  QV_STORY_FIELD(shakeStrength) QV_STORY_FIELD(shakeDuration) QV_STORY_FIELD(shakeVibrato)
  QV_STORY_FIELD(flashAlpha) QV_STORY_FIELD(flashDuration) QV_STORY_FIELD(backdropPunch)
  QV_STORY_FIELD(rocketDuration) QV_STORY_FIELD(rocketDistance) QV_STORY_FIELD(confettiDuration)
  QV_STORY_FIELD(playSfx) QV_STORY_FIELD(playHaptics)
}

namespace {
void Inherited(const nlohmann::json& j, LoadingStoryDefinition& v) {
  QV_STORY_FIELD(includeInRotation) QV_STORY_FIELD(tempoScale) QV_STORY_FIELD(loopSfx)
}
}  // namespace

void FromJson(const nlohmann::json& j, UIShatterMeshEffect::Settings& v) {
  QV_STORY_FIELD(speedMin) QV_STORY_FIELD(speedMax) QV_STORY_FIELD(gravity) QV_STORY_FIELD(spinMax)
  QV_STORY_FIELD(depthMin) QV_STORY_FIELD(depthMax) QV_STORY_FIELD(delaySpread) QV_STORY_FIELD(delayRadius)
  QV_STORY_FIELD(directionJitter) QV_STORY_FIELD(scatterAlpha)
}

void FromJson(const nlohmann::json& j, LaunchCadence::Settings& v) {
  QV_STORY_FIELD(intervalStart) QV_STORY_FIELD(intervalEnd) QV_STORY_FIELD(curve) QV_STORY_FIELD(jitter)
  QV_STORY_FIELD(minGap) QV_STORY_FIELD(sideCooldown) QV_STORY_FIELD(maxInFlight) QV_STORY_FIELD(clearance)
  QV_STORY_FIELD(rhythm)
}

void FromJson(const nlohmann::json& j, CannonShotStoryConfig& v) {
  Inherited(j, v);
  QV_STORY_FIELD(boardDelay) QV_STORY_FIELD(boardDropDuration) QV_STORY_FIELD(boardDropHeight)
  QV_STORY_FIELD(boardSwingDegrees) QV_STORY_FIELD(boardSwingDuration) QV_STORY_FIELD(vardleDelay)
  QV_STORY_FIELD(vardlePopDuration) QV_STORY_FIELD(cannonDelay) QV_STORY_FIELD(cannonRiseDuration)
  QV_STORY_FIELD(cannonRiseDistance) QV_STORY_FIELD(boardSwayDegrees) QV_STORY_FIELD(cannonBreathMin)
  QV_STORY_FIELD(cannonBreathMax) QV_STORY_FIELD(cannonAimDegrees) QV_STORY_FIELD(trembleFrom)
  QV_STORY_FIELD(trembleDegrees) QV_STORY_FIELD(trembleFrequency) QV_STORY_FIELD(ammoFlightDuration)
  QV_STORY_FIELD(ammoArcHeight) QV_STORY_FIELD(ammoSpinDegrees) QV_STORY_FIELD(ammoApexScale)
  QV_STORY_FIELD(ammoEndScale) QV_STORY_FIELD(gulpDuration) QV_STORY_FIELD(gulpSquash) QV_STORY_FIELD(slamLead)
  QV_STORY_FIELD(slamDuration) QV_STORY_FIELD(slamFromScale) QV_STORY_FIELD(holdAfterSlam)
}

void FromJson(const nlohmann::json& j, ShatterRewindStoryConfig& v) {
  Inherited(j, v);
  QV_STORY_FIELD(introDuration) QV_STORY_FIELD(introAssembly) QV_STORY_FIELD(backdropZoom)
  QV_STORY_FIELD(loadAssembly) QV_STORY_FIELD(scrubRate) QV_STORY_FIELD(wobble) QV_STORY_FIELD(trembleFrom)
  QV_STORY_FIELD(surgeAssembly) QV_STORY_FIELD(ballFlight) QV_STORY_FIELD(ammoArcHeight)
  QV_STORY_FIELD(ammoSpinDegrees) QV_STORY_FIELD(ammoApexScale) QV_STORY_FIELD(snapDuration)
  QV_STORY_FIELD(fireLead) QV_STORY_FIELD(hold) QV_STORY_FIELD(shatter)
}

void FromJson(const nlohmann::json& j, FireworksParadeStoryConfig& v) {
  Inherited(j, v);
  QV_STORY_FIELD(boardPop) QV_STORY_FIELD(letterStart) QV_STORY_FIELD(vardleClusters) QV_STORY_FIELD(tovarClusters)
  QV_STORY_FIELD(clusterInterval) QV_STORY_FIELD(tovarClusterInterval) QV_STORY_FIELD(clusterStagger)
  QV_STORY_FIELD(letterPop) QV_STORY_FIELD(letterDrop) QV_STORY_FIELD(letterBounce) QV_STORY_FIELD(letterTilt)
  QV_STORY_FIELD(tovarGap) QV_STORY_FIELD(tovarSlam) QV_STORY_FIELD(tovarClusterShake) QV_STORY_FIELD(tovarFromScale)
  QV_STORY_FIELD(cannonLead) QV_STORY_FIELD(cannonRise) QV_STORY_FIELD(cannonRiseDistance)
  QV_STORY_FIELD(cannonPeekDegrees) QV_STORY_FIELD(cannonPeekDuration) QV_STORY_FIELD(rocketLead)
  QV_STORY_FIELD(rocketPop) QV_STORY_FIELD(confettiLead) QV_STORY_FIELD(letterBob) QV_STORY_FIELD(boardSwayDegrees)
  QV_STORY_FIELD(shotIntervalStart) QV_STORY_FIELD(shotIntervalEnd) QV_STORY_FIELD(shotSpeed)
  QV_STORY_FIELD(shotGravity) QV_STORY_FIELD(shotLife) QV_STORY_FIELD(shotScale) QV_STORY_FIELD(shotEndScale)
  QV_STORY_FIELD(shotAim) QV_STORY_FIELD(shotAngle) QV_STORY_FIELD(shotAngleOffset) QV_STORY_FIELD(shotSpread)
  QV_STORY_FIELD(shotSpeedJitter) QV_STORY_FIELD(shotRecoil) QV_STORY_FIELD(shotKickDegrees) QV_STORY_FIELD(flameRise)
  QV_STORY_FIELD(flameFade) QV_STORY_FIELD(flameStartScale) QV_STORY_FIELD(flamePeakScale)
  QV_STORY_FIELD(flameJitterDegrees) QV_STORY_FIELD(flameFollowsShot) QV_STORY_FIELD(flameArtAngle)
  QV_STORY_FIELD(rocketCadence) QV_STORY_FIELD(rocketSpeedStart) QV_STORY_FIELD(rocketSpeedEnd)
  QV_STORY_FIELD(rocketTurnRate) QV_STORY_FIELD(rocketWobbleDegrees) QV_STORY_FIELD(rocketWobbleFrequency)
  QV_STORY_FIELD(rocketLife) QV_STORY_FIELD(rocketScale) QV_STORY_FIELD(maxProjectiles) QV_STORY_FIELD(rocketNoseLeft)
  QV_STORY_FIELD(rocketNoseRight) QV_STORY_FIELD(launchJitterDegrees) QV_STORY_FIELD(boostDuration)
  QV_STORY_FIELD(steerRampDuration) QV_STORY_FIELD(targetConeDegrees) QV_STORY_FIELD(targetDistanceMin)
  QV_STORY_FIELD(targetDistanceMax) QV_STORY_FIELD(showLaunchersDuringLoading) QV_STORY_FIELD(hiddenLaunchOffset)
  QV_STORY_FIELD(launcherRiseDuration) QV_STORY_FIELD(launcherRiseStagger) QV_STORY_FIELD(launcherRiseDistance)
  QV_STORY_FIELD(launcherRiseOvershoot) QV_STORY_FIELD(rocketTrailWidth) QV_STORY_FIELD(rocketTrailPoints)
  QV_STORY_FIELD(shotTrailMidAt) QV_STORY_FIELD(shotTrailWidth) QV_STORY_FIELD(shotTrailTailWidth)
  QV_STORY_FIELD(shotTrailPoints) QV_STORY_FIELD(shotTrailFlicker) QV_STORY_FIELD(ammoFlightDuration)
  QV_STORY_FIELD(ammoArcHeight) QV_STORY_FIELD(ammoSpinDegrees) QV_STORY_FIELD(ammoApexScale)
  QV_STORY_FIELD(ammoEndScale) QV_STORY_FIELD(gulpDuration) QV_STORY_FIELD(gulpSquash) QV_STORY_FIELD(volleyCount)
  QV_STORY_FIELD(volleySpeedScale) QV_STORY_FIELD(waveHeight) QV_STORY_FIELD(waveStagger)
  QV_STORY_FIELD(waveDuration) QV_STORY_FIELD(hold)
}

#undef QV_STORY_FIELD

namespace {
template <class T>
void AddDefinition(LoadingStoryConfig& config, const char* asset) {
  T def;
  if (!engine::Resources::TryLoadConfig(asset, def)) return;
  def.name = asset;
  config.stories.push_back(std::make_shared<T>(std::move(def)));
}
}  // namespace

std::shared_ptr<LoadingStoryConfig> LoadingStoryAssets::Load() {
  auto config = std::make_shared<LoadingStoryConfig>();
  if (!engine::Resources::TryLoadConfig("LoadingStoryConfig", *config))
    engine::Log::Warning("[LoadingStory] No readable config/LoadingStoryConfig.json; the code defaults are used.");
  config->stories.clear();
  AddDefinition<CannonShotStoryConfig>(*config, "CannonShotStoryConfig");
  AddDefinition<ShatterRewindStoryConfig>(*config, "ShatterRewindStoryConfig");
  AddDefinition<FireworksParadeStoryConfig>(*config, "FireworksParadeStoryConfig");
  return config;
}
