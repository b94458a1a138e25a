#pragma once
// The feel director: builds the feel services (the time service for hit-stop and slow
// motion through the time authority, the hit-stop, shake and kick directors, gameplay
// sounds and vibrations, the slow-motion body interpolation), registers them in the
// locator, hears the scene's gameplay signals and turns them into stops, slow-motion
// finales, shakes, kicks, effects, sounds and vibrations. Ticked every frame on unscaled
// time. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/delegates/Subscription.h"
#include "feel/contracts/IFxService.h"
#include "feel/director/AudioKitGameplaySfx.h"
#include "feel/director/FovDirector.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/HapticService.h"
#include "feel/director/HitStopDirector.h"
#include "feel/director/HitStopService.h"
#include "feel/director/ShakeDirector.h"
#include "feel/director/SlowMotionInterpolation.h"

namespace Quorvel::Feel {

struct FeelDirectorParts {
  std::shared_ptr<const GameplayFeelConfig> config;  // null: the code defaults
  Core::IEventBus* bus = nullptr;
  Fx::IFxService* fx = nullptr;  // null: no effect plays
  // Fills the list with at most `max` stage bodies to interpolate; empty: none is.
  std::function<void(std::vector<engine::RigidBody*>&, int)> bodies;
  // The mass per cell of a type's profile, below 0 without one (the legacy heavy-break rule).
  std::function<float(Objects::ObjectType)> massPerCell;
  ICameraShake* shake = nullptr;       // null: the do-nothing shake
  ICameraFovImpulse* fov = nullptr;    // null: the do-nothing impulse
  ISfxOutput* sfxOutput = nullptr;     // null: the audio kit
};

class FeelDirector {
 public:
  static constexpr float HeavyWeight = 2.0f;

  explicit FeelDirector(FeelDirectorParts parts);
  virtual ~FeelDirector();
  FeelDirector(const FeelDirector&) = delete;
  FeelDirector& operator=(const FeelDirector&) = delete;

  // HitStopService, IGameplaySfx, HapticService, ShakeDirector, FovDirector, HitStopDirector.
  void Register();
  void Subscribe();
  void Unsubscribe();
  // After the performance bootstrap's frame work: the time service on unscaled time.
  void Tick(float unscaledDeltaTime);
  // Interpolation closed, time back to scale 1, every director reset; a held pause let go.
  void Reset();
  // Sounds go to `output` from now on (null: the audio kit); registered again.
  void UseSfxOutput(ISfxOutput* output);
  // The effect service used from now on (null: none).
  void UseFx(Fx::IFxService* fx) { _fx = fx; }

  const GameplayFeelConfig& Config() const { return *_config; }
  HitStopService& Time() { return *_time; }
  HitStopDirector& Stops() { return *_stops; }
  ShakeDirector& Shakes() { return *_shakes; }
  FovDirector& Fovs() { return *_fovs; }
  HapticService& Haptics() { return *_haptics; }
  IGameplaySfx& Sfx() { return *_sfx; }
  bool FinalePlayed() const { return _finalePlayed; }
  bool PauseHeld() const { return _pauseTicket != 0; }

 private:
  void OnLevelLoaded(const Signals::LevelLoadedSignal& signal);
  void OnLevelPresented(const Signals::LevelPresentedSignal& signal);
  void OnShotFired(const Signals::ShotFiredSignal& signal);
  void OnShotRefused(const Signals::ShotRefusedSignal& signal);
  void OnObjectHit(const Signals::ObjectHitSignal& signal);
  void OnObjectBroken(const Signals::ObjectBrokenSignal& signal);
  void OnObjectCleared(const Signals::ObjectClearedSignal& signal);
  void OnSurfaceHit(const Signals::SurfaceHitSignal& signal);
  void OnBallLanded(const Signals::BallLandedSignal& signal);
  void OnStageSettled(const Signals::StageSettledSignal& signal);
  void OnLevelWon(const Signals::LevelWonSignal& signal);
  void OnLevelLost(const Signals::LevelLostSignal& signal);
  void OnGamePaused(const Signals::GamePausedSignal& signal);
  void OnGameResumed(const Signals::GameResumedSignal& signal);
  void OnBoosterActivated(const Signals::BoosterActivatedSignal& signal);
  void OnBoosterLaunched(const Signals::BoosterProjectileLaunchedSignal& signal);
  void OnBoosterDetonated(const Signals::BoosterDetonatedSignal& signal);
  void OnSlowMotionChanged(bool active);

  float Normalize(float impulse) const;
  float BreakStop(const Signals::ObjectBrokenSignal& signal, bool finishing, float weight) const;
  bool LegacyHeavy(Objects::ObjectType type) const;
  bool TryClaimPayoffBeat();
  void BreakShake(int comboIndex, float weight, bool quiet);
  void PlayFinale();
  void ReleasePause();

  std::shared_ptr<const GameplayFeelConfig> _config;
  Core::IEventBus* _bus;
  Fx::IFxService* _fx;
  std::function<float(Objects::ObjectType)> _massPerCell;
  std::unique_ptr<HitStopService> _time;
  std::unique_ptr<HitStopDirector> _stops;
  std::unique_ptr<SlowMotionInterpolation> _interpolation;
  std::unique_ptr<AudioKitGameplaySfx> _sfx;
  std::unique_ptr<HapticService> _haptics;
  std::unique_ptr<ShakeDirector> _shakes;
  std::unique_ptr<FovDirector> _fovs;
  std::vector<engine::Subscription> _subscriptions;
  bool _finalePlayed = false;
  float _lastPayoffBeat = -1.0e9f;
  // The pause request held for the game's pause signal (0: none).
  int _pauseTicket = 0;
};

}  // namespace Quorvel::Feel
