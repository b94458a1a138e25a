/*
 * Translates a tier's profile into engine settings and shared budgets, one sink per area. The
 * frame-rate, render and physics sinks record the engine's values at construction, so they must be
 * built before the first Apply and can put those values back in Restore. The effects and floor
 * sinks write shared budgets and reset them to defaults. The slow-motion and hit-stop sinks change
 * nothing outside themselves: they store limits that callers query, and let requests through
 * unchanged until a profile arrives.
 */
#include "feel/performance/QualitySinks.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/Graphics.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/contracts/TileFloorBudget.h"
#include "feel/performance/DeviceTierProbe.h"

namespace Quorvel::Performance {

// --- frame rate ------------------------------------------------------------------------

FrameRateSink::FrameRateSink(VSyncKnob vsync)
    : _vsync(std::move(vsync)),
      _originalTarget(engine::Time::TargetFrameRate()),
      _originalVSync(_vsync.read ? _vsync.read() : 0),
      _refreshHz(DeviceTierProbe::RefreshRateHz()) {}

void FrameRateSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  if (!profile) return;
  // A target below 1 stands for the display's own rate.
  int target = profile->targetFrameRate < 1 ? _refreshHz : profile->targetFrameRate;
  // Frames beyond the refresh rate are not asked for: a target of 120 on a 60 Hz display becomes
  // 60.
  target = std::min(target, _refreshHz);
  if (engine::Time::TargetFrameRate() != target) engine::Time::SetTargetFrameRate(target);
  // With a reader, the switch is written only when it is not already 0; without one its state is
  // unknown, so 0 is written every time.
  if (_vsync.write && (!_vsync.read || _vsync.read() != 0)) _vsync.write(0);
}

void FrameRateSink::Restore() {
  engine::Time::SetTargetFrameRate(_originalTarget);
  if (_vsync.write) _vsync.write(_originalVSync);
}

// --- render ----------------------------------------------------------------------------

RenderTierSink::RenderTierSink(engine::RenderPipelineSettings* asset) : _asset(asset) {
  // Without settings _valid stays false, which turns Apply and Restore into no-ops that never
  // touch the null pointer.
  if (!_asset) {
    engine::Log::Warning(
        "[Perf] Không tìm thấy thiết lập render pipeline đang hoạt động — các bậc chất lượng sẽ không tác động tới "
        "phần dựng hình.");
    return;
  }
  _originalRenderScale = _asset->renderScale;
  _originalShadowDistance = _asset->shadowDistance;
  _originalCascades = _asset->shadowCascadeCount;
  _valid = true;
}

void RenderTierSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  if (!profile || !_valid) return;
  const float scale = std::clamp(profile->renderScale, 0.1f, 2.0f);
  // Nearly equal values are not written again, so reapplying a tier leaves the settings untouched.
  if (!engine::Approximately(_asset->renderScale, scale)) _asset->renderScale = scale;
  const float distance = std::max(0.0f, profile->shadowDistance);
  if (!engine::Approximately(_asset->shadowDistance, distance)) _asset->shadowDistance = distance;
  // With shadows off the cascade count has no use, so the previous one is left in place.
  if (distance > 0.0f) {
    const int cascades = std::clamp(profile->shadowCascades, 1, 4);
    if (_asset->shadowCascadeCount != cascades) _asset->shadowCascadeCount = cascades;
  }
}

void RenderTierSink::Restore() {
  if (!_valid) return;
  _asset->renderScale = _originalRenderScale;
  _asset->shadowDistance = _originalShadowDistance;
  _asset->shadowCascadeCount = _originalCascades;
}

// --- physics ---------------------------------------------------------------------------

PhysicsTierSink::PhysicsTierSink(float bounceThreshold) {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  // All four originals are read before the bounce threshold below is changed, or Restore would
  // bring back the configured value. That threshold does not depend on the tier, so Apply leaves
  // it alone.
  _originalDefaultIterations = world.DefaultSolverIterations();
  _originalDefaultVelocityIterations = world.DefaultSolverVelocityIterations();
  _originalSleepThreshold = world.SleepThreshold();
  _originalBounceThreshold = world.BounceThreshold();
  if (bounceThreshold > 0.0f) world.SetBounceThreshold(bounceThreshold);
}

void PhysicsTierSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  if (!profile) return;
  // The shared ceilings and bounciness scale are set even when there is no physics world.
  PhysicsQuality::SetCeilings(profile->solverIterationCeiling, profile->solverVelocityIterationCeiling);
  // A scale of zero or less counts as not set and becomes 1, so it cannot remove all bounce.
  PhysicsQuality::SetBouncinessScale(profile->bodyBouncinessScale > 0.0f ? profile->bodyBouncinessScale : 1.0f);
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!world) return;
  // The limit is taken from the recorded original, not the present value, so a tier can only lower
  // it and a later rise recovers it. With an original of 6, a ceiling of 4 gives 4 and a ceiling
  // of 10 gives 6.
  const int iterations = std::min(_originalDefaultIterations, profile->solverIterationCeiling);
  if (world->DefaultSolverIterations() != iterations) world->SetDefaultSolverIterations(std::max(1, iterations));
  const int velocity = std::max(1, std::min(_originalDefaultVelocityIterations, profile->solverVelocityIterationCeiling));
  if (world->DefaultSolverVelocityIterations() != velocity) world->SetDefaultSolverVelocityIterations(velocity);
  // Keeps the threshold above zero whatever the profile holds.
  const float sleep = std::max(0.001f, profile->sleepThreshold);
  if (!engine::Approximately(world->SleepThreshold(), sleep)) world->SetSleepThreshold(sleep);
}

void PhysicsTierSink::Restore() {
  // The world may already be gone at teardown; the shared quality values are reset either way.
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull()) {
    world->SetDefaultSolverIterations(_originalDefaultIterations);
    world->SetDefaultSolverVelocityIterations(_originalDefaultVelocityIterations);
    world->SetSleepThreshold(_originalSleepThreshold);
    world->SetBounceThreshold(_originalBounceThreshold);
  }
  PhysicsQuality::Reset();
}

// --- effects and floor -----------------------------------------------------------------

void FxTierSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  if (!profile) return;
  using Fx::FxBudget;
  // The numbers are copied without clamping into statics, so readers of FxBudget see whatever the
  // last applied tier wrote.
  FxBudget::MaxConcurrentEffectsOverride = profile->maxConcurrentEffects;
  FxBudget::MeshDebrisEnabled = profile->meshDebrisEnabled;
  FxBudget::ImpactDetail = profile->impactFxDetail;
  FxBudget::DebrisGroupsOverride = profile->debrisGroupCeiling;
  FxBudget::DebrisBodiesOverride = profile->debrisBodyCeiling;
  FxBudget::DebrisSpawnsPerFrameOverride = profile->debrisSpawnsPerFrame;
  FxBudget::DebrisSleepPark = profile->debrisSleepPark;
}

void FxTierSink::Restore() { Fx::FxBudget::Reset(); }

void TileFloorTierSink::Apply(PerformanceTier tier, const PerformanceTierProfile*) {
  using Feel::Background::TileFloorBudget;
  // This sink goes by the tier's number and ignores the profile, so a null profile is no obstacle.
  // Tier 1 gets reduced detail, 2 and 3 full detail, and any other value the minimum.
  const int t = static_cast<int>(tier);
  TileFloorBudget::SetDetailCeiling(t == 1                 ? TileFloorBudget::DetailReduced
                                    : (t == 2 || t == 3) ? TileFloorBudget::DetailFull
                                                         : TileFloorBudget::DetailMinimal);
  TileFloorBudget::SetReactionsEnabled(t > static_cast<int>(PerformanceTier::Low));
}

void TileFloorTierSink::Restore() { Feel::Background::TileFloorBudget::Reset(); }

// --- feel budgets ----------------------------------------------------------------------

void SlowMotionTierSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  // A null profile keeps the limits already stored.
  if (!profile) return;
  _hasProfile = true;
  _floor = profile->slowMotionFloor;
  _durationScale = profile->slowMotionDurationScale;
  _interpolation = profile->slowMotionInterpolation;
}

// A floor of 1 or more leaves no room below normal speed, so slow motion counts as disabled.
bool SlowMotionTierSink::Enabled() const { return !_hasProfile || _floor < 1.0f; }

float SlowMotionTierSink::ClampScale(float requested) const {
  if (!_hasProfile || _floor <= 0.0f) return requested;
  // The floor raises requests that are too slow: with 0.4, a request of 0.2 becomes 0.4 and 0.6
  // stays. It is capped at 1, so it never pushes time beyond normal speed; a floor of 0 or less
  // sets no limit.
  return std::max(requested, std::min(_floor, 1.0f));
}

float SlowMotionTierSink::ClampDuration(float requested) const {
  if (!_hasProfile || _durationScale <= 0.0f) return requested;
  // A profile can only shorten: 0.5 turns 0.8 s into 0.4 s, and 1.5 is cut to 1. A scale of 0 or
  // less means no scaling, not a zero duration.
  return std::clamp(_durationScale, 0.0f, 1.0f) * requested;
}

bool SlowMotionTierSink::AllowInterpolation() const { return !_hasProfile || _interpolation; }

void HitStopTierSink::Apply(PerformanceTier, const PerformanceTierProfile* profile) {
  if (!profile) return;
  _hasProfile = true;
  // Kept apart from the duration: ScaleDuration does not look at this flag, so callers have to
  // check both.
  _enabled = profile->hitStopEnabled;
  _durationScale = profile->hitStopDurationScale;
}

// Follows the same rule as the slow-motion duration, with this sink's own scale.
float HitStopTierSink::ScaleDuration(float requested) const {
  if (!_hasProfile || _durationScale <= 0.0f) return requested;
  return std::clamp(_durationScale, 0.0f, 1.0f) * requested;
}

}  // namespace Quorvel::Performance
