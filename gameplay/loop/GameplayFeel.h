#pragma once
// The feel services as the gameplay controller composes them until the feel director
// lands: the time service (hit-stop and slow motion through the time authority), the
// hit-stop, shake and kick directors, gameplay sounds and vibrations. It registers them in
// the locator, hears the scene's gameplay signals and turns them into stops, shakes, kicks,
// sounds and vibrations; the controller ticks it every frame. Main thread only.

#include <memory>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/delegates/Subscription.h"
#include "feel/director/AudioKitGameplaySfx.h"
#include "feel/director/FovDirector.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/HapticService.h"
#include "feel/director/HitStopDirector.h"
#include "feel/director/HitStopService.h"
#include "feel/director/ShakeDirector.h"
#include "feel/director/SlowMotionInterpolation.h"

namespace Quorvel::Objects {
class IStageBodies;
class ObjectProfileDatabase;
}  // namespace Quorvel::Objects

namespace Quorvel::Flow {

struct GameplayFeelParts {
  std::shared_ptr<const Feel::GameplayFeelConfig> config;  // null: the code defaults
  Core::IEventBus* bus = nullptr;
  Objects::IStageBodies* bodies = nullptr;                    // null: no body is interpolated
  const Objects::ObjectProfileDatabase* profiles = nullptr;  // the heavy-break rule of weightless objects
  Feel::ICameraShake* shake = nullptr;                        // null: the do-nothing shake
  Feel::ICameraFovImpulse* fov = nullptr;                     // null: the do-nothing impulse
  Feel::ISfxOutput* sfxOutput = nullptr;                      // null: the audio kit
};

class GameplayFeel {
 public:
  explicit GameplayFeel(GameplayFeelParts parts);
  ~GameplayFeel();
  GameplayFeel(const GameplayFeel&) = delete;
  GameplayFeel& operator=(const GameplayFeel&) = delete;

  // HitStopService, IGameplaySfx, HapticService, ShakeDirector, FovDirector, HitStopDirector.
  void Register();
  void Subscribe();
  void Unsubscribe();
  // After the performance bootstrap's frame work: the time service on unscaled time.
  void Tick(float unscaledDeltaTime);
  // Interpolation closed, time back to scale 1, every director reset; a held pause let go.
  void Reset();
  // Sounds go to `output` from now on (null: the audio kit); registered again.
  void UseSfxOutput(Feel::ISfxOutput* output);

  const Feel::GameplayFeelConfig& Config() const { return *_config; }
  Feel::HitStopService& Time() { return *_time; }
  Feel::HitStopDirector& Stops() { return *_stops; }
  Feel::ShakeDirector& Shakes() { return *_shakes; }
  Feel::FovDirector& Fovs() { return *_fovs; }
  Feel::HapticService& Haptics() { return *_haptics; }
  Feel::IGameplaySfx& Sfx() { return *_sfx; }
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

  std::shared_ptr<const Feel::GameplayFeelConfig> _config;
  Core::IEventBus* _bus;
  Objects::IStageBodies* _bodies;
  const Objects::ObjectProfileDatabase* _profiles;
  std::unique_ptr<Feel::HitStopService> _time;
  std::unique_ptr<Feel::HitStopDirector> _stops;
  std::unique_ptr<Feel::SlowMotionInterpolation> _interpolation;
  std::unique_ptr<Feel::AudioKitGameplaySfx> _sfx;
  std::unique_ptr<Feel::HapticService> _haptics;
  std::unique_ptr<Feel::ShakeDirector> _shakes;
  std::unique_ptr<Feel::FovDirector> _fovs;
  std::vector<engine::Subscription> _subscriptions;
  bool _finalePlayed = false;
  float _lastPayoffBeat = -1.0e9f;
  // The pause request held for the game's pause signal (0: none).
  int _pauseTicket = 0;
};

}  // namespace Quorvel::Flow
