/*
 * Reads the loading story configs and keeps their numbers within bounds. The FromJson overloads
 * copy JSON fields into members of the same name, and the SanitizeConfig overloads pull values
 * into ranges chosen by small helpers such as Seconds or Angle. Nested settings and the fields
 * shared by the stories have their own functions, called from the overloads that contain them.
 * Load builds the main config, then adds one definition for each story asset that can be read; a
 * story without one gets its default later, in LoadingLogoStoryMotion.
 */
#include "ui/screens/stories/LoadingStoryAssets.h"

// GCC 12 at -O3 reports a false overlap in the string concatenation the field reader inlines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "ui/screens/stories/StoryConfigs.h"

// Uses the names j and v from the function around it, so each reader must call its parameters
// that. The member name doubles as the JSON key: QV_STORY_FIELD(hold) reads "hold" into v.hold,
// and renaming a member therefore changes the file format. The semicolon is part of the macro,
// which is why the lists below have no separators.
#define QV_STORY_FIELD(field) ::engine::ReadConfigField(j, #field, v.field);

// The stories list is not read here, since Load fills it from separate assets. A new numeric
// member needs an entry here to be read and one in SanitizeConfig to be bounded.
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
// Takes the base type so that the three story readers can share it. Each calls it first, then
// reads its own fields.
void Inherited(const nlohmann::json& j, LoadingStoryDefinition& v) {
  QV_STORY_FIELD(includeInRotation) QV_STORY_FIELD(tempoScale) QV_STORY_FIELD(loopSfx)
}
}  // namespace

// Reads the settings that ShatterRewindStoryConfig holds in its shatter member.
void FromJson(const nlohmann::json& j, UIShatterMeshEffect::Settings& v) {
  QV_STORY_FIELD(speedMin) QV_STORY_FIELD(speedMax) QV_STORY_FIELD(gravity) QV_STORY_FIELD(spinMax)
  QV_STORY_FIELD(depthMin) QV_STORY_FIELD(depthMax) QV_STORY_FIELD(delaySpread) QV_STORY_FIELD(delayRadius)
  QV_STORY_FIELD(directionJitter) QV_STORY_FIELD(scatterAlpha)
}

// Reads the settings that FireworksParadeStoryConfig holds in its rocketCadence member;
// LaunchCadence::Reset takes the same type.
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

// The ammo fields repeat names from the cannon story, but each config has its own copy, so tuning
// one story leaves the others alone.
void FromJson(const nlohmann::json& j, ShatterRewindStoryConfig& v) {
  Inherited(j, v);
  QV_STORY_FIELD(introDuration) QV_STORY_FIELD(introAssembly) QV_STORY_FIELD(backdropZoom)
  QV_STORY_FIELD(loadAssembly) QV_STORY_FIELD(scrubRate) QV_STORY_FIELD(wobble) QV_STORY_FIELD(trembleFrom)
  QV_STORY_FIELD(surgeAssembly) QV_STORY_FIELD(ballFlight) QV_STORY_FIELD(ammoArcHeight)
  QV_STORY_FIELD(ammoSpinDegrees) QV_STORY_FIELD(ammoApexScale) QV_STORY_FIELD(snapDuration)
  QV_STORY_FIELD(fireLead) QV_STORY_FIELD(hold) QV_STORY_FIELD(shatter)
}

// Cluster lists, the cadence and the shotAim enum are read with the same macro as the plain
// numbers, because ReadConfigField is called with the member itself and works from its type.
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

// Ranges generous enough for any authored look that a story can still finish: times hold the
// boot screen, so each is at most 10 s, and counts that spawn things or size buffers are small.
namespace {
using engine::ClampConfigField;
// A negative time becomes 0, which makes the step instant.
void Seconds(const char* k, float& v) { ClampConfigField(k, v, 0.0f, 10.0f); }
// Signed, because offsets, heights and gravity may point either way.
void Length(const char* k, float& v) { ClampConfigField(k, v, -10000.0f, 10000.0f); }
// Ten full turns in either direction, enough for spins as well as tilts.
void Angle(const char* k, float& v) { ClampConfigField(k, v, -3600.0f, 3600.0f); }
// Starts at 0, so a scale can shrink to nothing but can't mirror its layer.
void Scale(const char* k, float& v) { ClampConfigField(k, v, 0.0f, 100.0f); }
// For fractions such as alpha, jitter and progress thresholds.
void Unit(const char* k, float& v) { ClampConfigField(k, v, 0.0f, 1.0f); }
// For speeds and frequencies, and also for distances that must not be negative, such as
// targetDistanceMin and shakeStrength.
void Rate(const char* k, float& v) { ClampConfigField(k, v, 0.0f, 100000.0f); }
// Takes its bounds from the caller, because a sensible count differs by use: 1 to 50 rockets in
// flight, but 2 to 256 trail points.
void Count(const char* k, int& v, int lo, int hi) { ClampConfigField(k, v, lo, hi); }
// Names a list entry in messages, so the fourth one reads "[3]". Callers pass c_str() of the
// temporary, which lives until the end of that full call.
std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }
template <class T>
void Shorten(const char* key, std::vector<T>& list) {
  // A list of exactly 64 passes untouched; one of 70 loses its last six entries, with a warning.
  // Shortening before the entries are clamped also limits how many messages the loop can cause.
  if (list.size() <= 64) return;
  engine::Log::Warning(std::string("[LoadingStory] '") + key + "' has " + std::to_string(list.size()) +
                       " entries; the first 64 are used.");
  list.resize(64);
}

// The lower bound keeps the scale above zero, so a tempo multiplied by it can't stop or reverse.
// The other inherited fields have no numeric range to hold.
void SanitizeInherited(LoadingStoryDefinition& v) { ClampConfigField("tempoScale", v.tempoScale, 0.1f, 10.0f); }

void SanitizeShatter(UIShatterMeshEffect::Settings& v) {
  // The scope object has to live for the whole function so that the clamps below run inside it.
  engine::ConfigFieldScope scope("shatter");
  // The comma operator only packs several calls into one statement; they still run from left to
  // right.
  Rate("speedMin", v.speedMin), Rate("speedMax", v.speedMax), Length("gravity", v.gravity), Angle("spinMax", v.spinMax);
  Scale("depthMin", v.depthMin), Scale("depthMax", v.depthMax), Seconds("delaySpread", v.delaySpread);
  Rate("delayRadius", v.delayRadius), Angle("directionJitter", v.directionJitter), Unit("scatterAlpha", v.scatterAlpha);
}

void SanitizeCadence(LaunchCadence::Settings& v) {
  engine::ConfigFieldScope scope("rocketCadence");
  // A curve of 0 is allowed here because NextInterval raises the exponent to at least 0.01.
  Seconds("intervalStart", v.intervalStart), Seconds("intervalEnd", v.intervalEnd), Scale("curve", v.curve);
  // Full jitter of 1 lets the factor range from 0 to 2, and minGap then stops the wait from
  // collapsing: a draw of 0 gives an interval of 0, which NextInterval lifts to minGap.
  Unit("jitter", v.jitter), Seconds("minGap", v.minGap), Seconds("sideCooldown", v.sideCooldown);
  // LaunchCadence::Tick treats a limit below 1 as no limit, so the lower bound of 1 means a
  // sanitized config always has one. The clearance is in seconds, held to at most 1.
  Count("maxInFlight", v.maxInFlight, 1, 50), Unit("clearance", v.clearance);
  Shorten("rhythm", v.rhythm);
  // Opened inside the rocketCadence scope, so the entries are handled as part of that nested list.
  engine::ConfigFieldScope list("rhythm");
  // The lower bound of 0.1 matches the floor in NextInterval. An empty list is left empty, and
  // NextInterval then uses a factor of 1.
  for (std::size_t i = 0; i < v.rhythm.size(); ++i) ClampConfigField(Index(i).c_str(), v.rhythm[i], 0.1f, 10.0f);
}

// Works on both words' lists. A cluster of 0 letters is allowed, and the key serves for the length
// warning as well as for the scope around the entries.
void SanitizeClusters(const char* key, std::vector<int>& clusters) {
  Shorten(key, clusters);
  engine::ConfigFieldScope list(key);
  for (std::size_t i = 0; i < clusters.size(); ++i) ClampConfigField(Index(i).c_str(), clusters[i], 0, 64);
}
}  // namespace

void SanitizeConfig(LoadingStoryConfig& v) {
  // Both tempos stay above zero for the same reason as tempoScale: story times depend on them.
  ClampConfigField("firstBootTempo", v.firstBootTempo, 0.1f, 10.0f);
  ClampConfigField("repeatBootTempo", v.repeatBootTempo, 0.1f, 10.0f);
  // StartIdle applies its own floor of 0.2 s, so values from 0.1 to 0.2 pass here but play at 0.2.
  ClampConfigField("idlePeriod", v.idlePeriod, 0.1f, 60.0f);
  // The enum bounds are its end values, so a kind or pick mode added beyond them needs its bound
  // moved here, or it would be clamped back to an older one.
  ClampConfigField("story", v.story, LoadingStoryKind::CannonShot, LoadingStoryKind::FireworksParade);
  ClampConfigField("pick", v.pick, LoadingStoryPick::Fixed, LoadingStoryPick::Random);
  Seconds("flameDuration", v.flameDuration), Seconds("ballFlightDuration", v.ballFlightDuration);
  Length("recoilDistance", v.recoilDistance), Seconds("recoilDuration", v.recoilDuration);
  // A strength of 0 is a valid way to switch shaking off, since the motion's Shake returns at once
  // for it.
  Rate("shakeStrength", v.shakeStrength), Seconds("shakeDuration", v.shakeDuration);
  Count("shakeVibrato", v.shakeVibrato, 0, 100), Unit("flashAlpha", v.flashAlpha);
  Seconds("flashDuration", v.flashDuration), Unit("backdropPunch", v.backdropPunch);
  Seconds("rocketDuration", v.rocketDuration), Length("rocketDistance", v.rocketDistance);
  Seconds("confettiDuration", v.confettiDuration);
}

// Times are clamped one by one, so the bound applies to each step and not to their sum; delays and
// durations together may exceed 10 s.
void SanitizeConfig(CannonShotStoryConfig& v) {
  SanitizeInherited(v);
  Seconds("boardDelay", v.boardDelay), Seconds("boardDropDuration", v.boardDropDuration);
  Length("boardDropHeight", v.boardDropHeight), Angle("boardSwingDegrees", v.boardSwingDegrees);
  Seconds("boardSwingDuration", v.boardSwingDuration), Seconds("vardleDelay", v.vardleDelay);
  Seconds("vardlePopDuration", v.vardlePopDuration), Seconds("cannonDelay", v.cannonDelay);
  Seconds("cannonRiseDuration", v.cannonRiseDuration), Length("cannonRiseDistance", v.cannonRiseDistance);
  // The breath limits are scale factors around 1, so they take the scale range rather than the
  // unit range, which would cut off values above 1.
  Angle("boardSwayDegrees", v.boardSwayDegrees), Scale("cannonBreathMin", v.cannonBreathMin);
  Scale("cannonBreathMax", v.cannonBreathMax), Angle("cannonAimDegrees", v.cannonAimDegrees);
  Unit("trembleFrom", v.trembleFrom), Angle("trembleDegrees", v.trembleDegrees);
  Rate("trembleFrequency", v.trembleFrequency), Seconds("ammoFlightDuration", v.ammoFlightDuration);
  Length("ammoArcHeight", v.ammoArcHeight), Angle("ammoSpinDegrees", v.ammoSpinDegrees);
  Scale("ammoApexScale", v.ammoApexScale), Scale("ammoEndScale", v.ammoEndScale);
  Seconds("gulpDuration", v.gulpDuration), Unit("gulpSquash", v.gulpSquash), Seconds("slamLead", v.slamLead);
  Seconds("slamDuration", v.slamDuration), Scale("slamFromScale", v.slamFromScale);
  Seconds("holdAfterSlam", v.holdAfterSlam);
}

// The assembly values are fractions from 0 to 1, and so are the wobble and the tremble threshold.
// scrubRate uses the wider scale range because it may exceed 1.
void SanitizeConfig(ShatterRewindStoryConfig& v) {
  SanitizeInherited(v);
  Seconds("introDuration", v.introDuration), Unit("introAssembly", v.introAssembly);
  Scale("backdropZoom", v.backdropZoom), Unit("loadAssembly", v.loadAssembly), Scale("scrubRate", v.scrubRate);
  Unit("wobble", v.wobble), Unit("trembleFrom", v.trembleFrom), Unit("surgeAssembly", v.surgeAssembly);
  Seconds("ballFlight", v.ballFlight), Length("ammoArcHeight", v.ammoArcHeight);
  Angle("ammoSpinDegrees", v.ammoSpinDegrees), Scale("ammoApexScale", v.ammoApexScale);
  Seconds("snapDuration", v.snapDuration), Seconds("fireLead", v.fireLead), Seconds("hold", v.hold);
  // Nested settings go through their own function, so their messages carry the shatter scope.
  SanitizeShatter(v.shatter);
}

void SanitizeConfig(FireworksParadeStoryConfig& v) {
  SanitizeInherited(v);
  Seconds("boardPop", v.boardPop), Seconds("letterStart", v.letterStart);
  // Letter clusters are lists, so both their length and their entries need limits.
  SanitizeClusters("vardleClusters", v.vardleClusters), SanitizeClusters("tovarClusters", v.tovarClusters);
  Seconds("clusterInterval", v.clusterInterval), Seconds("tovarClusterInterval", v.tovarClusterInterval);
  Seconds("clusterStagger", v.clusterStagger), Seconds("letterPop", v.letterPop), Length("letterDrop", v.letterDrop);
  Scale("letterBounce", v.letterBounce), Angle("letterTilt", v.letterTilt), Seconds("tovarGap", v.tovarGap);
  Seconds("tovarSlam", v.tovarSlam), Length("tovarClusterShake", v.tovarClusterShake);
  Scale("tovarFromScale", v.tovarFromScale), Seconds("cannonLead", v.cannonLead), Seconds("cannonRise", v.cannonRise);
  Length("cannonRiseDistance", v.cannonRiseDistance), Angle("cannonPeekDegrees", v.cannonPeekDegrees);
  Seconds("cannonPeekDuration", v.cannonPeekDuration), Seconds("rocketLead", v.rocketLead);
  Seconds("rocketPop", v.rocketPop), Seconds("confettiLead", v.confettiLead), Length("letterBob", v.letterBob);
  Angle("boardSwayDegrees", v.boardSwayDegrees), Seconds("shotIntervalStart", v.shotIntervalStart);
  Seconds("shotIntervalEnd", v.shotIntervalEnd), Rate("shotSpeed", v.shotSpeed), Length("shotGravity", v.shotGravity);
  Seconds("shotLife", v.shotLife), Scale("shotScale", v.shotScale), Scale("shotEndScale", v.shotEndScale);
  // Bounded by the first and last aim modes in the same way as the story kind.
  ClampConfigField("shotAim", v.shotAim, ShotAim::ThroughLogoBall, ShotAim::MuzzleRotation);
  Angle("shotAngle", v.shotAngle), Angle("shotAngleOffset", v.shotAngleOffset), Angle("shotSpread", v.shotSpread);
  Unit("shotSpeedJitter", v.shotSpeedJitter), Length("shotRecoil", v.shotRecoil);
  Angle("shotKickDegrees", v.shotKickDegrees), Seconds("flameRise", v.flameRise), Seconds("flameFade", v.flameFade);
  Scale("flameStartScale", v.flameStartScale), Scale("flamePeakScale", v.flamePeakScale);
  Angle("flameJitterDegrees", v.flameJitterDegrees), Angle("flameArtAngle", v.flameArtAngle);
  // Called here, between the flame and the rocket fields, to follow the order in which FromJson
  // reads them.
  SanitizeCadence(v.rocketCadence);
  Rate("rocketSpeedStart", v.rocketSpeedStart), Rate("rocketSpeedEnd", v.rocketSpeedEnd);
  Rate("rocketTurnRate", v.rocketTurnRate), Angle("rocketWobbleDegrees", v.rocketWobbleDegrees);
  Rate("rocketWobbleFrequency", v.rocketWobbleFrequency), Seconds("rocketLife", v.rocketLife);
  // At least one projectile stays possible, and the upper bound keeps a mistyped count from
  // filling the stage with effect items.
  Scale("rocketScale", v.rocketScale), Count("maxProjectiles", v.maxProjectiles, 1, 100);
  Angle("rocketNoseLeft", v.rocketNoseLeft), Angle("rocketNoseRight", v.rocketNoseRight);
  Angle("launchJitterDegrees", v.launchJitterDegrees), Seconds("boostDuration", v.boostDuration);
  Seconds("steerRampDuration", v.steerRampDuration), Angle("targetConeDegrees", v.targetConeDegrees);
  // Distances from the launcher are lengths without direction, so the non-negative range is used;
  // the direction comes from the cone angle.
  Rate("targetDistanceMin", v.targetDistanceMin), Rate("targetDistanceMax", v.targetDistanceMax);
  Length("hiddenLaunchOffset", v.hiddenLaunchOffset), Seconds("launcherRiseDuration", v.launcherRiseDuration);
  Seconds("launcherRiseStagger", v.launcherRiseStagger), Length("launcherRiseDistance", v.launcherRiseDistance);
  Scale("launcherRiseOvershoot", v.launcherRiseOvershoot), Length("rocketTrailWidth", v.rocketTrailWidth);
  // A trail needs two points to form a single segment, hence the lower bound. The upper one limits
  // the buffer that each trail fills.
  Count("rocketTrailPoints", v.rocketTrailPoints, 2, 256), Unit("shotTrailMidAt", v.shotTrailMidAt);
  Length("shotTrailWidth", v.shotTrailWidth), Length("shotTrailTailWidth", v.shotTrailTailWidth);
  Count("shotTrailPoints", v.shotTrailPoints, 2, 256), Unit("shotTrailFlicker", v.shotTrailFlicker);
  Seconds("ammoFlightDuration", v.ammoFlightDuration), Length("ammoArcHeight", v.ammoArcHeight);
  Angle("ammoSpinDegrees", v.ammoSpinDegrees), Scale("ammoApexScale", v.ammoApexScale);
  Scale("ammoEndScale", v.ammoEndScale), Seconds("gulpDuration", v.gulpDuration), Unit("gulpSquash", v.gulpSquash);
  // A volley of 0 is allowed and simply launches nothing at the climax.
  Count("volleyCount", v.volleyCount, 0, 100), Scale("volleySpeedScale", v.volleySpeedScale);
  Length("waveHeight", v.waveHeight), Seconds("waveStagger", v.waveStagger), Seconds("waveDuration", v.waveDuration);
  Seconds("hold", v.hold);
}

namespace {
template <class T>
void AddDefinition(LoadingStoryConfig& config, const char* asset) {
  T def;
  // An asset that can't be loaded adds nothing. The motion's DefinitionFor then finds no entry of
  // that kind and falls back to a default, with a warning.
  if (!engine::Resources::TryLoadConfig(asset, def)) return;
  // Recorded before the move below, which leaves def without its contents.
  def.name = asset;
  config.stories.push_back(std::make_shared<T>(std::move(def)));
}
}  // namespace

// Returns a usable config in every case: a failed main file gives a warning and a failed story
// file leaves a gap, but the pointer is never null.
std::shared_ptr<LoadingStoryConfig> LoadingStoryAssets::Load() {
  auto config = std::make_shared<LoadingStoryConfig>();
  if (!engine::Resources::TryLoadConfig("LoadingStoryConfig", *config))
    engine::Log::Warning("[LoadingStory] No readable config/LoadingStoryConfig.json; the code defaults are used.");
  // Makes sure the list holds just the definitions added below, whatever the default or the loaded
  // config put there. DefinitionFor takes the first match, so an earlier entry would otherwise win
  // over the asset.
  config->stories.clear();
  AddDefinition<CannonShotStoryConfig>(*config, "CannonShotStoryConfig");
  AddDefinition<ShatterRewindStoryConfig>(*config, "ShatterRewindStoryConfig");
  AddDefinition<FireworksParadeStoryConfig>(*config, "FireworksParadeStoryConfig");
  return config;
}
