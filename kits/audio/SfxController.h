/*
 * Groups the state that decides whether a sound effect may start and which voice carries it. A
 * play request meets the cooldown and the budget first, and its bool result tells the caller
 * whether the sound was let through. The configuration is shared and read-only; values from
 * ApplyRuntimeBudget are kept beside it, and the Effective getters give the ones in force. Work
 * that outlasts a call (pitch reset, delayed play, loop fade) runs as routines, with handles kept
 * for the pitch resets and the loop fade.
 */
#pragma once
// One-shot sound effects on a fixed pool of voices, with a per-clip soft cooldown, a voice
// budget (critical sounds pass both), pitched plays that put the voice's pitch back, delayed
// plays, one looping effect with a short fade-out, and optional counters. Built by the audio
// manager, whose routines run its timers.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "kits/audio/AudioConfig.h"

namespace AudioKit {

using ClipRef = std::shared_ptr<engine::AudioClip>;
using SourceRef = engine::Handle<engine::AudioSource>;

class SfxController {
 public:
  static constexpr float COOLDOWN_CLEANUP_INTERVAL = 30.0f;

  SfxController(engine::Component& host, std::shared_ptr<const AudioConfig> config, std::vector<SourceRef> pool,
                SourceRef fallback, SourceRef loopSource);
  SfxController(const SfxController&) = delete;
  SfxController& operator=(const SfxController&) = delete;

  // Puts a device budget in place of the configured values. With 6 voices configured and a low
  // tier handing over 2, EffectiveMaxVoices returns 6 before this call and 2 after it.
  void ApplyRuntimeBudget(int maxVoices, float cooldown, bool enableBudget, bool enableCooldown);
  int EffectiveMaxVoices() const;
  float EffectiveCooldown() const;
  bool EffectiveBudgetEnabled() const;
  bool EffectiveCooldownEnabled() const;

  float Volume() const { return _currentVolume; }
  void SetVolume(float volume);

  // Returns false when the request is held back, as a second play of the same clip inside its
  // cooldown is. A customCooldown of 0 never holds the clip back, so the default has to be
  // negative to stay distinct from it.
  bool PlayClip(const ClipRef& clip, bool isCritical = false, float customCooldown = -1.0f, float volume = 1.0f);
  bool PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip, bool isCritical = false,
                           float customCooldown = -1.0f, float volume = 1.0f);
  bool PlayClipWithPitch(const ClipRef& clip, float pitchMin = 0.95f, float pitchMax = 1.05f, bool isCritical = false,
                         float customCooldown = -1.0f, float volume = 1.0f);
  void PlayClipDelayed(const ClipRef& clip, float delay);
  bool PlayRandom(std::span<const ClipRef> clips);

  void StartLoop(const ClipRef& clip);
  void StopLoop();
  void StopLoopImmediate();
  bool IsLoopPlaying() const;

  engine::AudioSource* GetAvailableSource();
  void StopAll();

  int PlayedCount() const { return _playedCount; }
  int DroppedByCooldownCount() const { return _droppedByCooldown; }
  int DroppedByBudgetCount() const { return _droppedByBudget; }
  int DroppedTotalCount() const { return _droppedByCooldown + _droppedByBudget; }
  void ResetDiagnostics();
  std::string GetDiagnosticsReport() const;

 private:
  bool ShouldDropByCooldown(const engine::AudioClip& clip, bool isCritical, float requested);
  bool ShouldDropByBudget(bool isCritical) const;
  bool Admit(const engine::AudioClip& clip, bool isCritical, float customCooldown);
  void StartOn(engine::AudioSource& voice, const ClipRef& clip, float pitch, float volume);
  void StartPitchReset(engine::AudioSource& voice, const ClipRef& clip);
  void FinishLoopFade();
  // These routines take the handle and the clip by value: they go on after the caller has
  // returned, when a reference to its arguments could dangle.
  engine::Routine PitchReset(SourceRef voice, ClipRef clip, float delay);
  engine::Routine Delayed(ClipRef clip, float delay);
  engine::Routine LoopFadeOut(float startVolume, float duration);

  // Held by reference, so the host must outlive the controller.
  engine::Component& _host;
  std::shared_ptr<const AudioConfig> _config;
  std::vector<SourceRef> _pool;
  SourceRef _fallback;
  SourceRef _loopSource;
  std::unordered_map<int, float> _clipNextAllowedTime;
  int _nextSourceIndex = 0;
  ClipRef _currentLoopClip;
  engine::RoutineHandle _loopFadeRoutine;
  float _currentVolume = 1.0f;
  // Keyed by the voice's instance id.
  std::unordered_map<std::int64_t, engine::RoutineHandle> _resetPitchRoutines;
  std::unordered_map<std::int64_t, ClipRef> _sourcePlayingClip;
  // -1 lies outside the real values of all four overrides. The two switches are int rather than
  // bool to have room for that third state.
  int _runtimeMaxVoices = -1;
  float _runtimeCooldown = -1.0f;
  int _runtimeBudgetEnabled = -1;
  int _runtimeCooldownEnabled = -1;
  int _playedCount = 0;
  int _droppedByCooldown = 0;
  int _droppedByBudget = 0;
  float _lastCooldownCleanup = 0.0f;
};

}  // namespace AudioKit
