/*
 * Plays sound effects on a pool of sources with one fallback, and a looping clip on a source of
 * its own. One-shot plays go through Admit, which applies a per-clip cooldown and then a limit on
 * busy voices, and end in StartOn. The limits come from the config until ApplyRuntimeBudget
 * overrides them. The loop skips admission and has its own fade routine. The config is used
 * without a null check, so it must be present.
 */
#include "kits/audio/SfxController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Random.h"

namespace AudioKit {

SfxController::SfxController(engine::Component& host, std::shared_ptr<const AudioConfig> config,
                             std::vector<SourceRef> pool, SourceRef fallback, SourceRef loopSource)
    : _host(host),
      _config(std::move(config)),
      _pool(std::move(pool)),
      _fallback(fallback),
      _loopSource(loopSource) {
  // Space is set aside up front so the tables seldom grow during play; the extra entry is for the
  // fallback source.
  _clipNextAllowedTime.reserve(64);
  _resetPitchRoutines.reserve(_pool.size() + 1);
  _sourcePlayingClip.reserve(_pool.size() + 1);
}

// --- limits ----------------------------------------------------------------------------------

void SfxController::ApplyRuntimeBudget(int maxVoices, float cooldown, bool enableBudget, bool enableCooldown) {
  // Negative numbers here leave the choice to the config, while 0 voices is a real limit of none.
  // The two switches become 1 or 0; the getters take -1 as not set.
  _runtimeMaxVoices = maxVoices;
  _runtimeCooldown = cooldown;
  _runtimeBudgetEnabled = enableBudget ? 1 : 0;
  _runtimeCooldownEnabled = enableCooldown ? 1 : 0;
}

int SfxController::EffectiveMaxVoices() const {
  return _runtimeMaxVoices >= 0 ? _runtimeMaxVoices : _config->maxSimultaneousSfx;
}

float SfxController::EffectiveCooldown() const {
  return _runtimeCooldown >= 0.0f ? _runtimeCooldown : _config->gameplayCooldown;
}

bool SfxController::EffectiveBudgetEnabled() const {
  return _runtimeBudgetEnabled == -1 ? _config->enableVoiceBudget : _runtimeBudgetEnabled == 1;
}

bool SfxController::EffectiveCooldownEnabled() const {
  return _runtimeCooldownEnabled == -1 ? _config->enableSoftCooldown : _runtimeCooldownEnabled == 1;
}

// Only stores the level; it is read when a sound starts and when a loop fade finishes.
void SfxController::SetVolume(float volume) { _currentVolume = std::clamp(volume, 0.0f, 1.0f); }

// --- admission -------------------------------------------------------------------------------

bool SfxController::ShouldDropByCooldown(const engine::AudioClip& clip, bool isCritical, float requested) {
  // Critical plays skip the cooldown and do not start one for the clip either.
  if (!EffectiveCooldownEnabled() || isCritical) return false;
  float cooldown = _config->gameplayCooldown;
  // The caller's value wins over the runtime one, and that over the config. A requested 0 turns
  // the cooldown off for this play, while a negative value means no request.
  if (requested >= 0.0f) {
    cooldown = requested;
  } else if (_runtimeCooldown >= 0.0f) {
    cooldown = _runtimeCooldown;
  }
  if (cooldown <= 0.0f) return false;

  const float now = engine::Time::UnscaledNow();
  // Expired entries are swept at most once per interval, which keeps the table from growing with
  // every clip ever played.
  if (now - _lastCooldownCleanup > COOLDOWN_CLEANUP_INTERVAL) {
    std::erase_if(_clipNextAllowedTime, [now](const auto& entry) { return entry.second <= now; });
    _lastCooldownCleanup = now;
  }
  const auto it = _clipNextAllowedTime.find(clip.InstanceId());
  if (it != _clipNextAllowedTime.end() && now < it->second) return true;
  // Written only when the play passes, so refused plays do not lengthen the wait. With a cooldown
  // of 0.5, a clip admitted at 10.0 is refused at 10.2 and passes again at 10.5.
  _clipNextAllowedTime[clip.InstanceId()] = now + cooldown;
  return false;
}

bool SfxController::ShouldDropByBudget(bool isCritical) const {
  if (!EffectiveBudgetEnabled()) return false;
  if (isCritical && _config->criticalBypassBudget) return false;
  // Only pool voices count; the fallback, the loop and sources supplied by callers do not. With a
  // limit of 3, two busy voices let the play through and three refuse it.
  int busy = 0;
  for (const SourceRef& voice : _pool) {
    if (voice && voice->IsPlaying()) ++busy;
  }
  return busy >= EffectiveMaxVoices();
}

bool SfxController::Admit(const engine::AudioClip& clip, bool isCritical, float customCooldown) {
  const bool counting = _config->enableDiagnostics;
  // The cooldown is tested first, so a play that both limits would refuse is counted once, as a
  // cooldown drop.
  if (ShouldDropByCooldown(clip, isCritical, customCooldown)) {
    if (counting) ++_droppedByCooldown;
    return false;
  }
  if (ShouldDropByBudget(isCritical)) {
    if (counting) ++_droppedByBudget;
    return false;
  }
  return true;
}

// Searches in a ring from the slot after the last voice given out, which spreads plays over the
// pool. With 4 voices and the next index at 3, the order is 3, 0, 1, 2. If none is free, the
// fallback is returned even when it is already playing.
engine::AudioSource* SfxController::GetAvailableSource() {
  if (_pool.empty()) return _fallback.Get();
  const int count = static_cast<int>(_pool.size());
  for (int i = 0; i < count; ++i) {
    const int at = (_nextSourceIndex + i) % count;
    engine::AudioSource* voice = _pool[static_cast<std::size_t>(at)].Get();
    if (voice && !voice->IsPlaying()) {
      _nextSourceIndex = (at + 1) % count;
      return voice;
    }
  }
  return _fallback.Get();
}

void SfxController::StartOn(engine::AudioSource& voice, const ClipRef& clip, float pitch, float volume) {
  // Pitch is set on every play, so a reused voice does not keep the one from an earlier play. The
  // volumes multiply: 0.5 and 0.8 give 0.4.
  voice.SetPitch(pitch);
  voice.SetVolume(_currentVolume * volume);
  voice.PlayOneShot(clip);
  if (_config->enableDiagnostics) ++_playedCount;
}

// --- plays -----------------------------------------------------------------------------------

bool SfxController::PlayClip(const ClipRef& clip, bool isCritical, float customCooldown, float volume) {
  if (!clip || !Admit(*clip, isCritical, customCooldown)) return false;
  engine::AudioSource* voice = GetAvailableSource();
  if (!voice) return false;
  StartOn(*voice, clip, 1.0f, volume);
  return true;
}

bool SfxController::PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip, bool isCritical,
                                        float customCooldown, float volume) {
  if (!audioSource || !clip || !Admit(*clip, isCritical, customCooldown)) return false;
  StartOn(*audioSource, clip, 1.0f, volume);
  return true;
}

bool SfxController::PlayClipWithPitch(const ClipRef& clip, float pitchMin, float pitchMax, bool isCritical,
                                      float customCooldown, float volume) {
  if (!clip || !Admit(*clip, isCritical, customCooldown)) return false;
  engine::AudioSource* voice = GetAvailableSource();
  if (!voice) return false;
  StartOn(*voice, clip, engine::Random::Default().Range(pitchMin, pitchMax), volume);
  StartPitchReset(*voice, clip);
  return true;
}

void SfxController::StartPitchReset(engine::AudioSource& voice, const ClipRef& clip) {
  const std::int64_t key = voice.InstanceId();
  _sourcePlayingClip[key] = clip;
  // An earlier reset for this voice is cancelled, or it could pull the pitch back in the middle of
  // the new clip.
  if (const auto it = _resetPitchRoutines.find(key); it != _resetPitchRoutines.end()) {
    _host.StopRoutine(it->second);
    _resetPitchRoutines.erase(it);
  }
  // A higher pitch ends the clip sooner: 2 seconds at pitch 1.25 last 1.6 seconds. The floor of
  // 0.1 keeps a zero or negative pitch from giving an infinite or negative delay.
  const float delay = clip->Length() / std::max(voice.Pitch(), 0.1f);
  if (delay <= 0.0f) {
    voice.SetPitch(1.0f);
    return;
  }
  const engine::RoutineHandle h = _host.StartRoutine(PitchReset(engine::HandleOf(voice), clip, delay));
  if (h) _resetPitchRoutines[key] = h;
}

// Takes the handle and the clip by value, because the routine outlives the call that started it.
// The pitch goes back to 1 only if this clip is still the last pitched one on the voice.
engine::Routine SfxController::PitchReset(SourceRef voice, ClipRef clip, float delay) {
  // Read before the wait, so the entry can still be erased if the voice is destroyed meanwhile.
  const std::int64_t key = voice.RawUnchecked()->InstanceId();
  co_await engine::WaitSeconds(delay);
  if (engine::AudioSource* v = voice.Get()) {
    const auto it = _sourcePlayingClip.find(key);
    if (it != _sourcePlayingClip.end() && it->second == clip) v->SetPitch(1.0f);
  }
  _resetPitchRoutines.erase(key);
}

// Reserves nothing: cooldown, budget and a free voice are checked when the delay ends, and the
// play may be refused then. A negative delay is ignored, and 0 plays without waiting.
void SfxController::PlayClipDelayed(const ClipRef& clip, float delay) {
  if (!clip || delay < 0.0f) return;
  _host.StartRoutine(Delayed(clip, delay));
}

engine::Routine SfxController::Delayed(ClipRef clip, float delay) {
  if (delay > 0.0f) co_await engine::WaitSeconds(delay);
  PlayClip(clip);
}

bool SfxController::PlayRandom(std::span<const ClipRef> clips) {
  if (clips.empty()) return false;
  const int index = engine::Random::Default().Range(0, static_cast<int>(clips.size()));
  return PlayClip(clips[static_cast<std::size_t>(index)]);
}

// --- the loop --------------------------------------------------------------------------------

void SfxController::StartLoop(const ClipRef& clip) {
  engine::AudioSource* source = _loopSource.Get();
  if (!clip || !source) return;
  if (_currentLoopClip == clip && source->IsPlaying()) return;
  // A fade left from the previous loop would go on lowering the volume and, at its end, clear the
  // new clip.
  _host.StopRoutine(_loopFadeRoutine);
  _loopFadeRoutine = {};
  _currentLoopClip = clip;
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetVolume(_currentVolume);
  source->SetPitch(1.0f);
  source->Play();
}

void SfxController::StopLoop() {
  engine::AudioSource* source = _loopSource.Get();
  if (!source || (!source->IsPlaying() && !_currentLoopClip)) return;
  _host.StopRoutine(_loopFadeRoutine);
  _loopFadeRoutine = {};
  const float duration = _config->loopFadeOutDuration;
  if (duration <= 0.0f) {
    FinishLoopFade();
    return;
  }
  // Starts from the source's present level, so a second stop during a fade continues without a
  // jump, though over the full duration again.
  _loopFadeRoutine = _host.StartRoutine(LoopFadeOut(source->Volume(), duration));
}

engine::Routine SfxController::LoopFadeOut(float startVolume, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    engine::AudioSource* source = _loopSource.Get();
    if (!source) co_return;
    source->SetVolume(startVolume * (1.0f - std::min(elapsed / duration, 1.0f)));
  }
  FinishLoopFade();
}

// Common end of the timed fade and of a stop with no fade time. The volume is restored after the
// stop, so the source is not left at zero, and the cleared clip tells StopLoop that nothing
// remains to be stopped.
void SfxController::FinishLoopFade() {
  if (engine::AudioSource* source = _loopSource.Get()) {
    source->Stop();
    source->SetClip(nullptr);
    source->SetLoop(false);
    source->SetVolume(_currentVolume);
  }
  _currentLoopClip = nullptr;
  _loopFadeRoutine = {};
}

void SfxController::StopLoopImmediate() {
  engine::AudioSource* source = _loopSource.Get();
  if (!source) return;
  _host.StopRoutine(_loopFadeRoutine);
  _loopFadeRoutine = {};
  source->Stop();
  source->SetClip(nullptr);
  source->SetLoop(false);
  _currentLoopClip = nullptr;
}

bool SfxController::IsLoopPlaying() const {
  const engine::AudioSource* source = _loopSource.Get();
  return source && source->IsPlaying();
}

// Covers the pool and the fallback only; the loop, delayed plays still waiting and sources
// supplied by callers are not touched.
void SfxController::StopAll() {
  for (const SourceRef& voice : _pool) {
    if (engine::AudioSource* v = voice.Get()) v->Stop();
  }
  if (engine::AudioSource* f = _fallback.Get()) f->Stop();
}

// --- diagnostics -----------------------------------------------------------------------------

void SfxController::ResetDiagnostics() {
  _playedCount = 0;
  _droppedByCooldown = 0;
  _droppedByBudget = 0;
}

std::string SfxController::GetDiagnosticsReport() const {
  // Plays that found no clip or no voice are in none of the counters, and the counters move only
  // while diagnostics are enabled. With 10 attempts and a dropped total of 4 the rate is 40.0;
  // with no attempts it is 0, which avoids dividing by zero.
  const int attempts = _playedCount + _droppedByCooldown + _droppedByBudget;
  const float rate = attempts > 0 ? static_cast<float>(DroppedTotalCount()) / static_cast<float>(attempts) * 100.0f : 0.0f;
  return engine::Format("SFX | Attempts={0}, Played={1}, ", attempts, _playedCount) +
         engine::Format("DroppedCooldown={0}, DroppedBudget={1}, ", _droppedByCooldown, _droppedByBudget) +
         engine::Format("DropRate={0:0.0}%", rate);
}

}  // namespace AudioKit
