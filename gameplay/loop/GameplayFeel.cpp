#include "gameplay/loop/GameplayFeel.h"

#include <algorithm>

#include "core/GameServices.h"
#include "core/ObjectTaxonomy.h"
#include "engine/core/Time.h"
#include "feel/contracts/TimeBudgets.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/levels/IStageBodies.h"

namespace Quorvel::Flow {

using Core::GameServices;
using Feel::FovMoment;
using Feel::HapticStrength;
using Feel::HitStopMoment;
using Feel::ShakeMoment;

namespace {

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

GameplayFeel::GameplayFeel(GameplayFeelParts parts)
    : _config(parts.config ? std::move(parts.config) : std::make_shared<const Feel::GameplayFeelConfig>()),
      _bus(parts.bus),
      _bodies(parts.bodies),
      _profiles(parts.profiles) {
  const Feel::GameplayFeelConfig& c = *_config;
  const Performance::ISlowMotionBudget* slowBudget = SlowMotionBudget();
  // No authority given: the installed one, shared with the bootstrap.
  _time = std::make_unique<Feel::HitStopService>(c.hitStopRecovery, c.SlowMotion(), nullptr, slowBudget);
  _time->SlowMotionChanged().Add(engine::Action<bool>(this, &GameplayFeel::OnSlowMotionChanged));
  _stops = std::make_unique<Feel::HitStopDirector>(_time.get(), _config.get(), HitStopBudget());
  // Decided once, with the quality tier in force now.
  if (c.slowMotionInterpolation && (!slowBudget || slowBudget->AllowInterpolation()) && _bodies) {
    Objects::IStageBodies* bodies = _bodies;
    _interpolation = std::make_unique<Feel::SlowMotionInterpolation>(
        [bodies](std::vector<engine::RigidBody*>& into, int max) { bodies->CollectBodies(into, max); },
        c.slowMotionInterpolationMaxBodies);
  }
  _sfx = std::make_unique<Feel::AudioKitGameplaySfx>(_config.get(), parts.sfxOutput);
  _haptics = std::make_unique<Feel::HapticService>(c.hapticCooldown);
  _shakes = std::make_unique<Feel::ShakeDirector>(parts.shake, _config.get(), c.shakeProfile.get());
  _fovs = std::make_unique<Feel::FovDirector>(parts.fov, _config.get(), c.fovProfile.get());
}

GameplayFeel::~GameplayFeel() {
  Unsubscribe();
  _time->SlowMotionChanged().Remove(engine::Action<bool>(this, &GameplayFeel::OnSlowMotionChanged));
  Reset();
}

void GameplayFeel::Register() {
  GameServices::Register<Feel::HitStopService>(_time.get());
  GameServices::Register<Feel::IGameplaySfx>(_sfx.get());
  GameServices::Register<Feel::HapticService>(_haptics.get());
  GameServices::Register<Feel::ShakeDirector>(_shakes.get());
  GameServices::Register<Feel::FovDirector>(_fovs.get());
  GameServices::Register<Feel::HitStopDirector>(_stops.get());
}

void GameplayFeel::Subscribe() {
  if (!_bus || !_subscriptions.empty()) return;
  Core::IEventBus& b = *_bus;
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnLevelLoaded));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnShotFired));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnObjectHit));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnObjectBroken));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnObjectCleared));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnSurfaceHit));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnBallLanded));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnStageSettled));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnLevelWon));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnLevelLost));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnGamePaused));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnGameResumed));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnLevelPresented));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnBoosterActivated));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnBoosterLaunched));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnBoosterDetonated));
  _subscriptions.push_back(b.Listen(this, &GameplayFeel::OnShotRefused));
}

void GameplayFeel::Unsubscribe() { _subscriptions.clear(); }

void GameplayFeel::Tick(float unscaledDeltaTime) { _time->Tick(unscaledDeltaTime); }

void GameplayFeel::Reset() {
  if (_interpolation) _interpolation->Close();
  ReleasePause();
  if (_time->Suspended()) _time->SetSuspended(false);
  _time->Reset();
  _stops->Reset();
  _shakes->Reset();
  _fovs->Reset();
}

void GameplayFeel::UseSfxOutput(Feel::ISfxOutput* output) {
  _sfx = std::make_unique<Feel::AudioKitGameplaySfx>(_config.get(), output);
  GameServices::Register<Feel::IGameplaySfx>(_sfx.get());
}

// ---- signals ------------------------------------------------------------------------

void GameplayFeel::OnLevelLoaded(const Signals::LevelLoadedSignal&) {
  _finalePlayed = false;
  _shakes->Reset();
  _stops->Reset();
  _time->Reset();
  _fovs->Reset();
  _haptics->Prewarm();
  _sfx->SetMixState(Feel::SfxMixState::Gameplay);
}

void GameplayFeel::OnLevelPresented(const Signals::LevelPresentedSignal&) {
  _sfx->PlayLevelPresented();
  _haptics->Play(HapticStrength::Light);
}

void GameplayFeel::OnShotFired(const Signals::ShotFiredSignal& signal) {
  _sfx->PlayShot(signal.Kind);
  _haptics->Play(signal.Kind == Gameplay::ShotKind::Heavy ? HapticStrength::Medium : HapticStrength::Light);
  _fovs->Request(FovMoment::ShotFired, 1.0f);
}

void GameplayFeel::OnShotRefused(const Signals::ShotRefusedSignal&) { _haptics->Play(HapticStrength::Light); }

void GameplayFeel::OnObjectHit(const Signals::ObjectHitSignal& signal) {
  _sfx->PlayHit(Objects::ObjectTaxonomy::GetFamily(signal.Type), signal.IsFirstHit);
  const float w = ResolveWeight(signal.FeelWeight);
  if (signal.IsFirstHit) {
    _stops->Request(HitStopMoment::FirstImpact, _config->firstHitStop * _config->WeightStopScale(w));
    const float reference = _config->shakeReferenceImpulse;
    const float strength = reference > 0.0f ? std::clamp(w * signal.Impulse / reference, 0.0f, 1.0f) : 1.0f;
    _shakes->Request(ShakeMoment::BallImpact, strength);
    _fovs->Request(FovMoment::BallImpact, strength);
  }
  _haptics->Play(w >= 2.0f ? HapticStrength::Medium : HapticStrength::Light);
}

void GameplayFeel::OnObjectBroken(const Signals::ObjectBrokenSignal& signal) {
  const Feel::GameplayFeelConfig& c = *_config;
  const bool last = signal.RemainingObjects < 1;
  const bool finishing = last && !_finalePlayed;
  bool quiet = signal.Cause == Objects::BreakCause::Ground && !finishing;
  if (quiet && signal.IsPayoff && TryClaimPayoffBeat()) quiet = false;
  _sfx->PlayBreak(Objects::ObjectTaxonomy::GetFamily(signal.Type), signal.ComboIndex);
  const float w = ResolveWeight(signal.FeelWeight);
  // Before the finale's slow motion, so the suppression during slow motion cannot drop it.
  _stops->Request(finishing ? HitStopMoment::FinishingBlow : HitStopMoment::Break,
                  quiet ? c.groundBreakStop : BreakStop(signal, finishing, w));
  if (last) {
    PlayFinale();
    return;
  }
  if (!quiet || c.groundBreakShake > 0.0f) {
    const bool strong = signal.ComboIndex >= c.multiBreakThreshold - 1 || w >= 2.0f;
    _haptics->Play(strong ? HapticStrength::Medium : HapticStrength::Light);
  }
  BreakShake(signal.ComboIndex, w, quiet);
}

void GameplayFeel::OnObjectCleared(const Signals::ObjectClearedSignal& signal) {
  if (signal.RemainingObjects < 1) PlayFinale();
}

void GameplayFeel::OnSurfaceHit(const Signals::SurfaceHitSignal& signal) {
  _sfx->PlaySurface(signal.Kind);
  const float strength = Normalize(signal.Impulse);
  _shakes->Request(ShakeMoment::SurfaceImpact, strength);
  _fovs->Request(FovMoment::SurfaceImpact, strength);
}

// The ground-hit effect waits for the effect service.
void GameplayFeel::OnBallLanded(const Signals::BallLandedSignal&) { _haptics->Play(HapticStrength::Light); }

void GameplayFeel::OnStageSettled(const Signals::StageSettledSignal&) {
  _shakes->BeginVolley();
  _fovs->BeginVolley();
  _stops->BeginVolley();
}

void GameplayFeel::OnLevelWon(const Signals::LevelWonSignal&) {
  _time->ReleaseSlowMotion();
  _sfx->PlayLevelWon();
  _sfx->SetMixState(Feel::SfxMixState::Win);
  _haptics->PlayPattern(true);
  _shakes->Request(ShakeMoment::LevelWon, 1.0f);
  _fovs->Request(FovMoment::LevelWon, 1.0f);
}

void GameplayFeel::OnLevelLost(const Signals::LevelLostSignal&) {
  _time->ReleaseSlowMotion();
  _sfx->PlayLevelLost();
  _sfx->SetMixState(Feel::SfxMixState::Fail);
  _haptics->PlayPattern(false);
  _shakes->Request(ShakeMoment::LevelLost, 1.0f);
  _fovs->Request(FovMoment::LevelLost, 1.0f);
}

void GameplayFeel::OnGamePaused(const Signals::GamePausedSignal&) {
  _time->SetSuspended(true);
  // Game time stands still at once, and the scale in force comes back on resume.
  if (_pauseTicket == 0) _pauseTicket = _time->Time().RequestPause();
}

void GameplayFeel::OnGameResumed(const Signals::GameResumedSignal&) {
  ReleasePause();
  _time->SetSuspended(false);
}

void GameplayFeel::OnBoosterActivated(const Signals::BoosterActivatedSignal& signal) {
  _sfx->PlayBoosterActivated(static_cast<Boosters::BoosterId>(signal.BoosterId));
}

void GameplayFeel::OnBoosterLaunched(const Signals::BoosterProjectileLaunchedSignal& signal) {
  _sfx->PlayBoosterLaunched(static_cast<Boosters::BoosterId>(signal.BoosterId), signal.SalvoIndex);
}

void GameplayFeel::OnBoosterDetonated(const Signals::BoosterDetonatedSignal& signal) {
  _sfx->PlayBoosterDetonated(static_cast<Boosters::BoosterId>(signal.BoosterId));
}

void GameplayFeel::OnSlowMotionChanged(bool active) {
  if (_interpolation) {
    if (active) {
      _interpolation->Open();
    } else {
      _interpolation->Close();
    }
  }
  if (_bus) _bus->Publish(Signals::SlowMotionSignal(active, active ? _time->Scale() : 1.0f));
}

// ---- rules --------------------------------------------------------------------------

float GameplayFeel::Normalize(float impulse) const {
  const float reference = _config->shakeReferenceImpulse;
  return reference > 0.0f ? std::clamp(impulse / reference, 0.0f, 1.0f) : 1.0f;
}

float GameplayFeel::BreakStop(const Signals::ObjectBrokenSignal& signal, bool finishing, float weight) const {
  const Feel::GameplayFeelConfig& c = *_config;
  if (finishing) return c.finalBreakStop;
  if (signal.ComboIndex >= c.multiBreakThreshold - 1) return c.multiBreakStop;
  if (signal.FeelWeight <= 0.0f) return LegacyHeavy(signal.Type) ? c.heavyBreakStop : c.breakStop;
  return c.breakStop + std::clamp(weight - 1.0f, 0.0f, 1.0f) * (c.heavyBreakStop - c.breakStop);
}

bool GameplayFeel::LegacyHeavy(Objects::ObjectType type) const {
  if (Objects::ObjectTaxonomy::GetFamily(type) == Objects::ObjectFamily::Stone) return true;
  Objects::ObjectProfileDatabase::ProfilePtr profile;
  return _profiles && _profiles->TryGet(type, profile) && profile && profile->massPerCell >= 2.0f;
}

bool GameplayFeel::TryClaimPayoffBeat() {
  const float now = engine::Time::UnscaledNow();
  if (now - _lastPayoffBeat < _config->ResolvedPayoffBeatInterval()) return false;
  _lastPayoffBeat = now;
  return true;
}

void GameplayFeel::BreakShake(int comboIndex, float weight, bool quiet) {
  const float strength = quiet ? _config->groundBreakShake : 1.0f;
  if (strength <= 0.0f) return;
  if (comboIndex >= _config->multiBreakThreshold - 1) {
    _shakes->Request(ShakeMoment::MultiBreak, strength);
    _fovs->Request(FovMoment::MultiBreak, strength);
  } else if (weight >= 2.0f) {
    _shakes->Request(ShakeMoment::HeavyBreak, strength);
    _fovs->Request(FovMoment::HeavyBreak, strength);
  } else {
    _shakes->Request(ShakeMoment::ObjectBreak, strength);
    _fovs->Request(FovMoment::ObjectBreak, strength);
  }
}

void GameplayFeel::PlayFinale() {
  if (_finalePlayed) return;
  _finalePlayed = true;
  _shakes->Request(ShakeMoment::TableCleared, 1.0f);
  _fovs->Request(FovMoment::TableCleared, 1.0f);
  _time->RequestSlowMotion(_config->finalBlowTimeScale, _config->finalBlowDuration);
  _haptics->Play(HapticStrength::Heavy);
}

void GameplayFeel::ReleasePause() {
  if (_pauseTicket == 0) return;
  _time->Time().ReleasePause(_pauseTicket);
  _pauseTicket = 0;
}

}  // namespace Quorvel::Flow
