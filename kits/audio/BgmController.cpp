/*
 * Plays music on a single source and shapes its volume with routines run by the host component.
 * _currentVolume is the target level that fades start from or return to; the fades write to the
 * source and leave the target alone. A new clip starts directly on an idle source and through a
 * crossfade on a playing one. The timed loops wait a frame, add unscaled time and look the source
 * up again, ending early if it is gone.
 */
#include "kits/audio/BgmController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace AudioKit {

// _currentVolume and _waitPause read the member _config, not the moved-from parameter; this works
// because _config is declared before them.
BgmController::BgmController(engine::Component& host, std::shared_ptr<const AudioConfig> config,
                             engine::Handle<engine::AudioSource> bgmSource)
    : _host(host),
      _config(std::move(config)),
      _bgmSource(bgmSource),
      _currentVolume(_config ? _config->defaultBgmVolume : 1.0f),
      _waitPause(_config ? _config->pauseWait : 4.0f) {}

void BgmController::SetVolume(float volume) {
  _currentVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void BgmController::ApplyVolume() {
  if (engine::AudioSource* s = _bgmSource.Get()) s->SetVolume(_currentVolume);
}

// --- starting music --------------------------------------------------------------------------

void BgmController::StartClip(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = _bgmSource.Get();
  if (!clip || !source) return;
  // The same clip already playing goes on undisturbed.
  if (source->IsPlaying() && source->Clip() == clip) return;
  if (source->IsPlaying()) {
    CrossfadeTo(clip);
    return;
  }
  source->SetClip(clip);
  source->SetVolume(_currentVolume);
  source->Play();
}

void BgmController::PlayPlaylist(const BgmPlaylist* playlist) {
  if (!_config || !_config->enableAudio || !_bgmSource || !playlist || !playlist->HasClips()) return;
  // HasClips() only tells that the list is not empty; if the drawn entry is null, StartClip
  // ignores it.
  StartClip(playlist->GetRandom());
}

void BgmController::PlayFromClips(std::span<const std::shared_ptr<engine::AudioClip>> clips) {
  if (!_config || !_config->enableAudio || !_bgmSource || clips.empty()) return;
  StartClip(clips[static_cast<std::size_t>(engine::Random::Default().Range(0, static_cast<int>(clips.size())))]);
}

void BgmController::CrossfadeTo(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!_bgmSource || !clip) return;
  // Stopping a crossfade that has not reached its midpoint also drops its clip change, so of two
  // quick requests only the later clip is played.
  _host.StopRoutine(_crossfadeRoutine);
  // Fade runs this time twice, once down and once up: a configured 2 seconds gives 1 second each
  // way.
  const float half = (_config ? _config->bgmFadeDuration : 2.0f) * 0.5f;
  // The callback keeps its own copies of the handle and the clip, because it runs frames later,
  // when this call's arguments may be gone.
  auto source = _bgmSource;
  _crossfadeRoutine = _host.StartRoutine(Fade(
      _currentVolume, 0.0f, half,
      [source, clip] {
        if (engine::AudioSource* s = source.Get()) {
          s->SetClip(clip);
          s->Play();
        }
      },
      true));
}

// --- stopping --------------------------------------------------------------------------------

void BgmController::Stop() {
  engine::AudioSource* source = _bgmSource.Get();
  if (!source || !source->IsPlaying()) return;
  // Both slots are cleared so that no older routine keeps writing the volume, or changes the clip,
  // while the stop fade runs.
  _host.StopRoutine(_fadeRoutine);
  _host.StopRoutine(_crossfadeRoutine);
  _crossfadeRoutine = {};
  auto handle = _bgmSource;
  _fadeRoutine = _host.StartRoutine(Fade(
      _currentVolume, 0.0f, _config ? _config->bgmFadeDuration : 2.0f,
      [handle] {
        if (engine::AudioSource* s = handle.Get()) {
          s->Stop();
          s->SetClip(nullptr);
        }
      },
      false));
}

// Cuts the music without a fade. The routines go first so that no pending callback can start a
// clip afterwards. The source keeps whatever volume it had; StartClip sets it again on the next
// start.
void BgmController::StopImmediate() {
  _host.StopRoutine(_fadeRoutine);
  _host.StopRoutine(_crossfadeRoutine);
  _fadeRoutine = {};
  _crossfadeRoutine = {};
  if (engine::AudioSource* s = _bgmSource.Get()) {
    s->Stop();
    s->SetClip(nullptr);
  }
}

// --- ducks and dips --------------------------------------------------------------------------

void BgmController::StartDip(float down, float hold, float up) {
  engine::AudioSource* source = _bgmSource.Get();
  if (!source || !source->IsPlaying()) return;
  _host.StopRoutine(_fadeRoutine);
  _fadeRoutine = _host.StartRoutine(Dip(down, hold, up));
}

void BgmController::Duck(float duckDuration) {
  const float fade = _config ? _config->bgmDuckFadeDuration : 1.0f;
  StartDip(fade, duckDuration, fade);
}

void BgmController::PauseMusic() {
  StartDip(_config ? _config->pauseFadeOut : 2.0f, _waitPause, _config ? _config->pauseFadeIn : 1.0f);
}

// Fades to silence, holds, then fades back. _currentVolume is read anew on every frame, so a
// SetVolume call during the dip is followed. With a volume of 0.8 and down at 2, the level after
// 0.5 seconds is 0.8 * (1 - 0.25) = 0.6.
engine::Routine BgmController::Dip(float down, float hold, float up) {
  float elapsed = 0.0f;
  while (elapsed < down) {
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
    engine::AudioSource* s = _bgmSource.Get();
    if (!s) co_return;
    s->SetVolume(_currentVolume * (1.0f - std::min(elapsed / down, 1.0f)));
  }
  // With down at 0 the loop above is skipped, so nothing is divided by zero and the silence is set
  // here.
  if (engine::AudioSource* s = _bgmSource.Get()) s->SetVolume(0.0f);
  if (hold > 0.0f) co_await engine::WaitRealSeconds(hold);
  elapsed = 0.0f;
  while (elapsed < up) {
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
    engine::AudioSource* s = _bgmSource.Get();
    if (!s) co_return;
    s->SetVolume(_currentVolume * std::min(elapsed / up, 1.0f));
  }
  if (engine::AudioSource* s = _bgmSource.Get()) s->SetVolume(_currentVolume);
  _fadeRoutine = {};
}

// Leaves _currentVolume untouched, which is what lets Unmute restore the level.
void BgmController::Mute() {
  if (engine::AudioSource* s = _bgmSource.Get()) s->SetVolume(0.0f);
}

void BgmController::Unmute() {
  if (engine::AudioSource* s = _bgmSource.Get()) s->SetVolume(_currentVolume);
}

// --- the fade --------------------------------------------------------------------------------

engine::Routine BgmController::Fade(float fromVol, float toVol, float duration, std::function<void()> onMidpoint,
                                    bool fadeInAfter) {
  // The callback runs even without a source; those passed by CrossfadeTo and Stop check their own
  // handle.
  if (!_bgmSource) {
    if (onMidpoint) onMidpoint();
    co_return;
  }
  // A zero or negative duration jumps straight to the end state and keeps the divisions below away
  // from zero.
  if (duration <= 0.0f) {
    _bgmSource->SetVolume(toVol);
    if (onMidpoint) onMidpoint();
    if (fadeInAfter && _bgmSource) _bgmSource->SetVolume(_currentVolume);
    co_return;
  }
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
    if (!_bgmSource) co_return;
    _bgmSource->SetVolume(fromVol + (toVol - fromVol) * std::min(elapsed / duration, 1.0f));
  }
  _bgmSource->SetVolume(toVol);
  if (onMidpoint) onMidpoint();
  if (!fadeInAfter) co_return;
  elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
    if (!_bgmSource) co_return;
    // The way up aims at the volume as it is now, not at fromVol, so a level changed during the
    // crossfade is honoured.
    _bgmSource->SetVolume(_currentVolume * std::min(elapsed / duration, 1.0f));
  }
  _bgmSource->SetVolume(_currentVolume);
}

}  // namespace AudioKit
