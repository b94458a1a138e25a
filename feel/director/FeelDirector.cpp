/*
 * Listens to gameplay signals and translates each into sound, haptics, hit-stop, camera shake,
 * field-of-view kicks, particles and slow motion. The handlers choose the moment and its strength,
 * while the owned services decide whether a request takes effect. Subscribe connects the handlers,
 * and Tick must be called with unscaled time to advance the time service. A level load resets the
 * services and rearms the finale, which plays once per level. Slow-motion changes come back
 * through a callback that drives body interpolation and is republished on the bus.
 */
#include "feel/director/FeelDirector.h"

#include <algorithm>

#include "core/GameServices.h"
#include "core/ObjectTaxonomy.h"
#include "engine/core/Time.h"
#include "feel/contracts/TimeBudgets.h"
#include "feel/effects/ParticleCatalog.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace Quorvel::Feel {

using Core::GameServices;

namespace {

// Zero or less means no weight was given and counts as neutral.
float ResolveWeight(float weight) { return weight > 0.0f ? weight : 1.0f; }

// The live bootstrap's budgets first: the locator may have been cleared by the previous
// scene's controller before the bootstrap registers them again.
const Performance::ISlowMotionBudget* SlowMotionBudget() {
  if (auto* boot = Performance::PerformanceBootstrap::Instance()) return boot->SlowMotionBudget();
  Performance::ISlowMotionBudget* budget = nullptr;
  GameServices::TryGet(budget);
  return budget;
}

const Performance::IHitStopBudget* HitStopBudget() {
  if (auto* boot = Performance::PerformanceBootstrap::Instance()) return boot->HitStopBudget();
  Performance::IHitStopBudget* budget = nullptr;
  GameServices::TryGet(budget);
  return budget;
}

}  // namespace

// A missing config is replaced by a default one, so the rest of the class uses it without null
// checks. The time service is built before the hit-stop director, which keeps a pointer to it.
FeelDirector::FeelDirector(FeelDirectorParts parts)
    : _config(parts.config ? std::move(parts.config) : std::make_shared<const GameplayFeelConfig>()),
      _bus(parts.bus),
      _fx(parts.fx),
      _massPerCell(std::move(parts.massPerCell)) {
  const GameplayFeelConfig& c = *_config;
  const Performance::ISlowMotionBudget* slowBudget = SlowMotionBudget();
  // No authority given: the installed one, shared with the bootstrap.
  _time = std::make_unique<HitStopService>(c.hitStopRecovery, c.SlowMotion(), nullptr, slowBudget);
  _time->SlowMotionChanged().Add(engine::Action<bool>(this, &FeelDirector::OnSlowMotionChanged));
  _stops = std::make_unique<HitStopDirector>(_time.get(), _config.get(), HitStopBudget());
  // Decided once, with the quality tier in force now.
  if (c.slowMotionInterpolation && (!slowBudget || slowBudget->AllowInterpolation()) && parts.bodies) {
    // Without a budget the config flag alone decides. If this is skipped the pointer stays null,
    // so its users check it.
    _interpolation = std::make_unique<SlowMotionInterpolation>(std::move(parts.bodies), c.slowMotionInterpolationMaxBodies);
  }
  _sfx = std::make_unique<AudioKitGameplaySfx>(_config.get(), parts.sfxOutput);
  _haptics = std::make_unique<HapticService>(c.hapticCooldown);
  _shakes = std::make_unique<ShakeDirector>(parts.shake, _config.get(), c.shakeProfile.get());
  _fovs = std::make_unique<FovDirector>(parts.fov, _config.get(), c.fovProfile.get());
}

// Signals are cut off first so no handler runs during teardown. The slow-motion callback goes
// before Reset, so ending slow motion there cannot publish on the bus; Reset closes the
// interpolation itself.
FeelDirector::~FeelDirector() {
  Unsubscribe();
  _time->SlowMotionChanged().Remove(engine::Action<bool>(this, &FeelDirector::OnSlowMotionChanged));
  Reset();
}

// The locator receives raw pointers while this object keeps ownership, so they are valid only as
// long as it lives.
void FeelDirector::Register() {
  GameServices::Register<HitStopService>(_time.get());
  GameServices::Register<IGameplaySfx>(_sfx.get());
  GameServices::Register<HapticService>(_haptics.get());
  GameServices::Register<ShakeDirector>(_shakes.get());
  GameServices::Register<FovDirector>(_fovs.get());
  GameServices::Register<HitStopDirector>(_stops.get());
}

void FeelDirector::Subscribe() {
  // A filled list means the handlers are already connected; connecting again would run each one
  // twice per signal.
  if (!_bus || !_subscriptions.empty()) return;
  Core::IEventBus& b = *_bus;
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnLevelLoaded));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnShotFired));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnObjectHit));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnObjectBroken));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnObjectCleared));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnSurfaceHit));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnBallLanded));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnStageSettled));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnLevelWon));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnLevelLost));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnGamePaused));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnGameResumed));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnLevelPresented));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnBoosterActivated));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnBoosterLaunched));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnBoosterDetonated));
  _subscriptions.push_back(b.Listen(this, &FeelDirector::OnShotRefused));
}

void FeelDirector::Unsubscribe() { _subscriptions.clear(); }

void FeelDirector::Tick(float unscaledDeltaTime) { _time->Tick(unscaledDeltaTime); }

// Gives back the pause ticket and lifts the suspension before the time service is reset, so a
// level left while paused does not hold game time still. The finale flag is not touched here.
void FeelDirector::Reset() {
  if (_interpolation) _interpolation->Close();
  ReleasePause();
  if (_time->Suspended()) _time->SetSuspended(false);
  _time->Reset();
  _stops->Reset();
  _shakes->Reset();
  _fovs->Reset();
}

void FeelDirector::UseSfxOutput(ISfxOutput* output) {
  _sfx = std::make_unique<AudioKitGameplaySfx>(_config.get(), output);
  // The assignment above destroyed the previous sound object, so the locator must be pointed at
  // the new one.
  GameServices::Register<IGameplaySfx>(_sfx.get());
}

// ---- signals ------------------------------------------------------------------------

void FeelDirector::OnLevelLoaded(const Signals::LevelLoadedSignal&) {
  _finalePlayed = false;
  _shakes->Reset();
  _stops->Reset();
  _time->Reset();
  _fovs->Reset();
  _haptics->Prewarm();
  _sfx->SetMixState(SfxMixState::Gameplay);
}

void FeelDirector::OnLevelPresented(const Signals::LevelPresentedSignal&) {
  _sfx->PlayLevelPresented();
  _haptics->Play(HapticStrength::Light);
}

void FeelDirector::OnShotFired(const Signals::ShotFiredSignal& signal) {
  _sfx->PlayShot(signal.Kind);
  _haptics->Play(signal.Kind == Gameplay::ShotKind::Heavy ? HapticStrength::Medium : HapticStrength::Light);
  _fovs->Request(FovMoment::ShotFired, 1.0f);
}

void FeelDirector::OnShotRefused(const Signals::ShotRefusedSignal&) { _haptics->Play(HapticStrength::Light); }

// Each hit gets a sound and a haptic, but the hit-stop, particles, shake and kick are kept for the
// first hit on an object.
void FeelDirector::OnObjectHit(const Signals::ObjectHitSignal& signal) {
  _sfx->PlayHit(Objects::ObjectTaxonomy::GetFamily(signal.Type), signal.IsFirstHit);
  const float w = ResolveWeight(signal.FeelWeight);
  if (signal.IsFirstHit) {
    _stops->Request(HitStopMoment::FirstImpact, _config->firstHitStop * _config->WeightStopScale(w));
    const float reference = _config->shakeReferenceImpulse;
    // A weight of 1.5 and an impulse of 4 against a reference of 10 give 0.6. Without a positive
    // reference the strength is full.
    const float strength = reference > 0.0f ? std::clamp(w * signal.Impulse / reference, 0.0f, 1.0f) : 1.0f;
    if (_fx) {
      _fx->PlayImpact(Fx::ParticleCatalog::BallHitObject, signal.Type, signal.Point, engine::Quaternion::identity(),
                      Fx::FxRole::Decoration);
    }
    _shakes->Request(ShakeMoment::BallImpact, strength);
    _fovs->Request(FovMoment::BallImpact, strength);
  }
  _haptics->Play(w >= HeavyWeight ? HapticStrength::Medium : HapticStrength::Light);
}

void FeelDirector::OnObjectBroken(const Signals::ObjectBrokenSignal& signal) {
  const GameplayFeelConfig& c = *_config;
  const bool last = signal.RemainingObjects < 1;
  // Separates the break that ends the level from a later break that also reports nothing
  // remaining.
  const bool finishing = last && !_finalePlayed;
  bool quiet = signal.Cause == Objects::BreakCause::Ground && !finishing;
  // The claim uses up the interval, so it comes last in the condition: only a quiet payoff break
  // may spend it.
  if (quiet && signal.IsPayoff && TryClaimPayoffBeat()) quiet = false;
  if (_fx) {
    _fx->PlayBreak(signal.Type, signal.Size, signal.Cause, signal.Finish, signal.Position, signal.Rotation,
                   signal.Velocity);
  }
  _sfx->PlayBreak(Objects::ObjectTaxonomy::GetFamily(signal.Type), signal.ComboIndex);
  const float w = ResolveWeight(signal.FeelWeight);
  // Before the finale's slow motion, so the suppression during slow motion cannot drop it.
  _stops->Request(finishing ? HitStopMoment::FinishingBlow : HitStopMoment::Break,
                  quiet ? c.groundBreakStop : BreakStop(signal, finishing, w));
  // Tests last rather than finishing, so a repeated last break also skips the ordinary shake.
  // PlayFinale ignores the repeat itself.
  if (last) {
    PlayFinale();
    return;
  }
  if (!quiet || c.groundBreakShake > 0.0f) {
    // The combo index counts from zero, so a threshold of 3 is reached at index 2, the third
    // break.
    const bool strong = signal.ComboIndex >= c.multiBreakThreshold - 1 || w >= HeavyWeight;
    _haptics->Play(strong ? HapticStrength::Medium : HapticStrength::Light);
  }
  BreakShake(signal.ComboIndex, w, quiet);
}

void FeelDirector::OnObjectCleared(const Signals::ObjectClearedSignal& signal) {
  // The last object may leave without breaking. Whichever signal reports it first plays the
  // finale, and the other does nothing.
  if (signal.RemainingObjects < 1) PlayFinale();
}

void FeelDirector::OnSurfaceHit(const Signals::SurfaceHitSignal& signal) {
  _sfx->PlaySurface(signal.Kind);
  const float strength = Normalize(signal.Impulse);
  _shakes->Request(ShakeMoment::SurfaceImpact, strength);
  _fovs->Request(FovMoment::SurfaceImpact, strength);
}

void FeelDirector::OnBallLanded(const Signals::BallLandedSignal& signal) {
  if (_fx) {
    _fx->PlayById(Fx::ParticleCatalog::BallHitGround, signal.Point, engine::Quaternion::identity(),
                  Fx::FxRole::Decoration);
  }
  _haptics->Play(HapticStrength::Light);
}

// A settled stage ends one volley, so the per-volley limits of all three directors start afresh
// together.
void FeelDirector::OnStageSettled(const Signals::StageSettledSignal&) {
  _shakes->BeginVolley();
  _fovs->BeginVolley();
  _stops->BeginVolley();
}

void FeelDirector::OnLevelWon(const Signals::LevelWonSignal&) {
  // The finale's slow motion may still be running and must not stretch into the result.
  _time->ReleaseSlowMotion();
  _sfx->PlayLevelWon();
  _sfx->SetMixState(SfxMixState::Win);
  _haptics->PlayPattern(true);
  _shakes->Request(ShakeMoment::LevelWon, 1.0f);
  _fovs->Request(FovMoment::LevelWon, 1.0f);
}

void FeelDirector::OnLevelLost(const Signals::LevelLostSignal&) {
  _time->ReleaseSlowMotion();
  _sfx->PlayLevelLost();
  _sfx->SetMixState(SfxMixState::Fail);
  _haptics->PlayPattern(false);
  _shakes->Request(ShakeMoment::LevelLost, 1.0f);
  _fovs->Request(FovMoment::LevelLost, 1.0f);
}

void FeelDirector::OnGamePaused(const Signals::GamePausedSignal&) {
  _time->SetSuspended(true);
  // Game time stands still at once, and the scale in force comes back on resume.
  if (_pauseTicket == 0) _pauseTicket = _time->Time().RequestPause();
}

void FeelDirector::OnGameResumed(const Signals::GameResumedSignal&) {
  ReleasePause();
  _time->SetSuspended(false);
}

void FeelDirector::OnBoosterActivated(const Signals::BoosterActivatedSignal& signal) {
  _sfx->PlayBoosterActivated(static_cast<Boosters::BoosterId>(signal.BoosterId));
}

void FeelDirector::OnBoosterLaunched(const Signals::BoosterProjectileLaunchedSignal& signal) {
  _sfx->PlayBoosterLaunched(static_cast<Boosters::BoosterId>(signal.BoosterId), signal.SalvoIndex);
}

void FeelDirector::OnBoosterDetonated(const Signals::BoosterDetonatedSignal& signal) {
  _sfx->PlayBoosterDetonated(static_cast<Boosters::BoosterId>(signal.BoosterId));
}

void FeelDirector::OnSlowMotionChanged(bool active) {
  if (_interpolation) {
    if (active) {
      _interpolation->Open();
    } else {
      _interpolation->Close();
    }
  }
  // The scale is read only while active; the end is always announced as 1.
  if (_bus) _bus->Publish(Signals::SlowMotionSignal(active, active ? _time->Scale() : 1.0f));
}

// ---- rules --------------------------------------------------------------------------

float FeelDirector::Normalize(float impulse) const {
  const float reference = _config->shakeReferenceImpulse;
  return reference > 0.0f ? std::clamp(impulse / reference, 0.0f, 1.0f) : 1.0f;
}

// The first match wins: finishing blow, multi-break, unweighted object, then the weighted blend.
// With stops of 0.04 and 0.08, a weight of 1.5 gives 0.06, a weight of 2 or more gives 0.08, and
// one below 1 stays at 0.04.
float FeelDirector::BreakStop(const Signals::ObjectBrokenSignal& signal, bool finishing, float weight) const {
  const GameplayFeelConfig& c = *_config;
  if (finishing) return c.finalBreakStop;
  if (signal.ComboIndex >= c.multiBreakThreshold - 1) return c.multiBreakStop;
  // Reads the signal's raw weight, because the resolved one has already turned a missing weight
  // into 1.
  if (signal.FeelWeight <= 0.0f) return LegacyHeavy(signal.Type) ? c.heavyBreakStop : c.breakStop;
  return c.breakStop + std::clamp(weight - 1.0f, 0.0f, 1.0f) * (c.heavyBreakStop - c.breakStop);
}

// Judges objects that carry no weight: Stone is heavy regardless of mass, others from 2 per cell.
// Without a mass lookup they count as light.
bool FeelDirector::LegacyHeavy(Objects::ObjectType type) const {
  if (Objects::ObjectTaxonomy::GetFamily(type) == Objects::ObjectFamily::Stone) return true;
  return _massPerCell && _massPerCell(type) >= 2.0f;
}

bool FeelDirector::TryClaimPayoffBeat() {
  const float now = engine::Time::UnscaledNow();
  if (now - _lastPayoffBeat < _config->ResolvedPayoffBeatInterval()) return false;
  _lastPayoffBeat = now;
  return true;
}

// Requests one shake and the matching kick at the same strength. The multi-break test comes first,
// so a heavy object late in a combo counts as a multi-break.
void FeelDirector::BreakShake(int comboIndex, float weight, bool quiet) {
  const float strength = quiet ? _config->groundBreakShake : 1.0f;
  if (strength <= 0.0f) return;
  if (comboIndex >= _config->multiBreakThreshold - 1) {
    _shakes->Request(ShakeMoment::MultiBreak, strength);
    _fovs->Request(FovMoment::MultiBreak, strength);
  } else if (weight >= HeavyWeight) {
    _shakes->Request(ShakeMoment::HeavyBreak, strength);
    _fovs->Request(FovMoment::HeavyBreak, strength);
  } else {
    _shakes->Request(ShakeMoment::ObjectBreak, strength);
    _fovs->Request(FovMoment::ObjectBreak, strength);
  }
}

void FeelDirector::PlayFinale() {
  if (_finalePlayed) return;
  // Set before the requests, so a second report of an empty table is dropped at the check above.
  _finalePlayed = true;
  _shakes->Request(ShakeMoment::TableCleared, 1.0f);
  _fovs->Request(FovMoment::TableCleared, 1.0f);
  _time->RequestSlowMotion(_config->finalBlowTimeScale, _config->finalBlowDuration);
  _haptics->Play(HapticStrength::Heavy);
}

void FeelDirector::ReleasePause() {
  // Zero stands for no ticket held, which lets Reset and resume both call this without releasing
  // twice.
  if (_pauseTicket == 0) return;
  _time->Time().ReleasePause(_pauseTicket);
  _pauseTicket = 0;
}

}  // namespace Quorvel::Feel
