#pragma once
// Music on one source: playlists drawn at random, crossfades, the stop fade, ducks and the
// pause dip. Every music fade runs on unscaled time, so slow motion and pauses of the game
// never stretch them. Two fade slots: crossfades, and the stop, duck and pause fades.

#include <functional>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "kits/audio/AudioConfig.h"
#include "kits/audio/BgmPlaylist.h"

namespace AudioKit {

class BgmController {
 public:
  BgmController(engine::Component& host, std::shared_ptr<const AudioConfig> config,
                engine::Handle<engine::AudioSource> bgmSource);
  BgmController(const BgmController&) = delete;
  BgmController& operator=(const BgmController&) = delete;

  float Volume() const { return _currentVolume; }
  void SetVolume(float volume);  // clamped to 0..1 and applied
  void ApplyVolume();

  void PlayPlaylist(const BgmPlaylist* playlist);
  void PlayFromClips(std::span<const std::shared_ptr<engine::AudioClip>> clips);
  void Stop();
  void StopImmediate();
  void Duck(float duckDuration);
  void PauseMusic();
  void Mute();
  void Unmute();

  engine::AudioSource* Source() const { return _bgmSource.Get(); }

 private:
  void StartClip(const std::shared_ptr<engine::AudioClip>& clip);
  void CrossfadeTo(const std::shared_ptr<engine::AudioClip>& clip);
  void StartDip(float down, float hold, float up);
  engine::Routine Fade(float fromVol, float toVol, float duration, std::function<void()> onMidpoint,
                       bool fadeInAfter);
  engine::Routine Dip(float down, float hold, float up);

  engine::Component& _host;
  std::shared_ptr<const AudioConfig> _config;
  engine::Handle<engine::AudioSource> _bgmSource;
  float _currentVolume;
  engine::RoutineHandle _fadeRoutine;
  engine::RoutineHandle _crossfadeRoutine;
  float _waitPause;  // read once, when the controller is built
};

}  // namespace AudioKit
