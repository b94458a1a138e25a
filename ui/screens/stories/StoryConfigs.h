/*
 * Groups the tunable values of each story with the factory that creates its player. Times are
 * seconds at tempo 1, which the story timelines divide by the actual tempo, and many of them are
 * chained, so one change shifts later beats. Replacing a config's entry before a show is enough to
 * play a story with other values, as the barrage tests do.
 */
#pragma once
// The definitions of the three loading-logo stories with their code defaults.

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"
#include "ui/screens/stories/LaunchCadence.h"
#include "ui/screens/stories/LoadingStoryConfig.h"

namespace engine {
// A declaration is enough for the shared_ptr member below, which captures its deleter when it is
// given a pointer.
class Material;
}

class CannonShotStoryConfig : public LoadingStoryDefinition {
 public:
  float boardDelay = 0.04f;
  float boardDropDuration = 0.42f;
  float boardDropHeight = 640.0f;
  // Zero also takes the swing's duration out of the intro's length.
  float boardSwingDegrees = 5.0f;
  float boardSwingDuration = 0.7f;
  float vardleDelay = 0.3f;
  float vardlePopDuration = 0.3f;
  float cannonDelay = 0.52f;
  float cannonRiseDuration = 0.38f;
  float cannonRiseDistance = 150.0f;
  float boardSwayDegrees = 1.1f;
  float cannonBreathMin = 0.015f;
  float cannonBreathMax = 0.05f;
  float cannonAimDegrees = 5.0f;
  float trembleFrom = 0.8f;
  float trembleDegrees = 1.2f;
  float trembleFrequency = 11.0f;
  // The climax adds up flight, gulp, slam lead, slam and hold: 0.42 + 0.16 + 0.05 + 0.16 + 0.3
  // puts the fade at 1.09.
  float ammoFlightDuration = 0.42f;
  float ammoArcHeight = 260.0f;
  float ammoSpinDegrees = -540.0f;
  float ammoApexScale = 1.3f;
  float ammoEndScale = 0.45f;
  float gulpDuration = 0.16f;
  float gulpSquash = 0.14f;
  float slamLead = 0.05f;
  float slamDuration = 0.16f;
  float slamFromScale = 2.4f;
  float holdAfterSlam = 0.3f;

  LoadingStoryKind Kind() const override { return LoadingStoryKind::CannonShot; }
  std::unique_ptr<ILoadingStory> CreateStory() const override;
};

class ShatterRewindStoryConfig : public LoadingStoryDefinition {
 public:
  float introDuration = 0.6f;
  float introAssembly = 0.1f;
  // Values of 1 or less leave the backdrop at its rest scale.
  float backdropZoom = 1.06f;
  // Level reached at full progress. Staying below 1 leaves gaps for the climax to close; a value
  // under introAssembly has no effect.
  float loadAssembly = 0.8f;
  // Assembly per second, a limit on speed: a jump from 0 to full progress takes 0.7 / 0.9, about
  // 0.78 seconds, to show.
  float scrubRate = 0.9f;
  float wobble = 0.006f;
  // A value of 1 or more keeps the wobble at its base size.
  float trembleFrom = 0.8f;
  float surgeAssembly = 0.95f;
  // Flight, snap, fire lead and hold follow one another: 0.45 + 0.09 + 0.12 + 0.35 starts the fade
  // at 1.01.
  float ballFlight = 0.45f;
  float ammoArcHeight = 156.0f;
  float ammoSpinDegrees = -540.0f;
  float ammoApexScale = 1.3f;
  float snapDuration = 0.09f;
  float fireLead = 0.12f;
  float hold = 0.35f;
  UIShatterMeshEffect::Settings shatter = UIShatterMeshEffect::Settings::Default();

  LoadingStoryKind Kind() const override { return LoadingStoryKind::ShatterRewind; }
  std::unique_ptr<ILoadingStory> CreateStory() const override;
};

class FireworksParadeStoryConfig : public LoadingStoryDefinition {
 public:
  float boardPop = 0.25f;
  float letterStart = 0.1f;
  // Letters per cluster. With {3, 3} the letters start at 0.1, 0.125, 0.15, then 0.23, 0.255,
  // 0.28. An empty list gives each letter its own interval.
  std::vector<int> vardleClusters{3, 3};
  std::vector<int> tovarClusters{2, 3};
  float clusterInterval = 0.13f;
  float tovarClusterInterval = 0.14f;
  float clusterStagger = 0.025f;
  float letterPop = 0.22f;
  float letterDrop = 70.0f;
  float letterBounce = 1.7f;
  float letterTilt = 12.0f;
  float tovarGap = 0.04f;
  float tovarSlam = 0.17f;
  float tovarClusterShake = 6.0f;
  float tovarFromScale = 2.2f;
  float cannonLead = 0.04f;
  float cannonRise = 0.3f;
  float cannonRiseDistance = 150.0f;
  // Zero lets the shots begin as soon as the rise ends.
  float cannonPeekDegrees = 6.0f;
  float cannonPeekDuration = 0.3f;
  float rocketLead = 0.1f;
  float rocketPop = 0.3f;
  float confettiLead = 0.08f;
  float letterBob = 4.0f;
  float boardSwayDegrees = 0.66f;
  float shotIntervalStart = 0.8f, shotIntervalEnd = 0.3f;
  float shotSpeed = 950.0f, shotGravity = 900.0f;
  float shotLife = 0.7f;
  float shotScale = 1.0f, shotEndScale = 1.0f;
  ShotAim shotAim = ShotAim::ThroughLogoBall;
  float shotAngle = 20.6f, shotAngleOffset = 0.0f;
  float shotSpread = 0.0f;
  // A fraction of shotSpeed: 0.08 keeps launch speeds within 76 of 950.
  float shotSpeedJitter = 0.08f;
  float shotRecoil = 12.0f;
  float shotKickDegrees = 2.0f;
  float flameRise = 0.04f, flameFade = 0.16f;
  float flameStartScale = 0.4f, flamePeakScale = 1.15f;
  float flameJitterDegrees = 6.0f;
  bool flameFollowsShot = true;
  float flameArtAngle = 20.6f;
  LaunchCadence::Settings rocketCadence = LaunchCadence::Settings::Default();
  float rocketSpeedStart = 320.0f, rocketSpeedEnd = 880.0f;
  float rocketTurnRate = 260.0f;
  float rocketWobbleDegrees = 28.0f, rocketWobbleFrequency = 9.0f;
  float rocketLife = 1.5f;
  float rocketScale = 1.0f;
  // Together with volleyCount this sizes the projectile pool, 10 + 6 = 16; with both at zero the
  // pool still has two slots.
  int maxProjectiles = 10;
  // Degrees from the positive x axis, so 134 points up and to the left and 45 up and to the right.
  float rocketNoseLeft = 134.0f, rocketNoseRight = 45.0f;
  float launchJitterDegrees = 0.0f;
  float boostDuration = 0.22f, steerRampDuration = 0.3f;
  float targetConeDegrees = 22.0f;
  float targetDistanceMin = 280.0f, targetDistanceMax = 520.0f;
  // Each minimum must stay at or below its maximum, because targets are clamped between them.
  engine::Vector2 targetBoundsMin{-500.0f, 120.0f}, targetBoundsMax{500.0f, 500.0f};
  bool showLaunchersDuringLoading = false;
  // Distance behind the rest position, against the nose: at 45 degrees, 300 means about 212 left
  // and 212 down.
  float hiddenLaunchOffset = 300.0f;
  // Rise plus stagger is 0.42, the same moment the ammunition lands by default.
  float launcherRiseDuration = 0.32f, launcherRiseStagger = 0.1f;
  float launcherRiseDistance = 160.0f, launcherRiseOvershoot = 1.8f;
  engine::Color rocketTrailHead{1.0f, 0.86f, 0.35f, 0.95f}, rocketTrailTail{1.0f, 0.35f, 0.1f, 0.0f};
  float rocketTrailWidth = 30.0f;
  int rocketTrailPoints = 18;
  engine::Color shotTrailHead{0.99f, 0.98f, 0.25f, 1.0f}, shotTrailMid{0.98f, 0.82f, 0.03f, 0.9f};
  float shotTrailMidAt = 0.35f;
  engine::Color shotTrailTail{0.91f, 0.39f, 0.01f, 0.0f};
  float shotTrailWidth = 70.0f, shotTrailTailWidth = 0.0f;
  int shotTrailPoints = 10;
  float shotTrailFlicker = 0.25f;
  std::shared_ptr<engine::Material> shotTrailMaterial;
  float ammoFlightDuration = 0.42f, ammoArcHeight = 260.0f, ammoSpinDegrees = -540.0f, ammoApexScale = 1.3f,
        ammoEndScale = 0.45f;
  float gulpDuration = 0.16f, gulpSquash = 0.14f;
  int volleyCount = 6;
  float volleySpeedScale = 1.35f;
  float waveHeight = 26.0f, waveStagger = 0.035f, waveDuration = 0.3f;
  float hold = 0.55f;

  LoadingStoryKind Kind() const override { return LoadingStoryKind::FireworksParade; }
  std::unique_ptr<ILoadingStory> CreateStory() const override;
};
