#pragma once
// The static entry point every screen and service calls. Each operation (but the stamp)
// takes AudioManager::Instance() first, so the first call makes a manager when the scene
// holds none; such a manager has no configuration and stays silent.

#include <string_view>

#include "kits/audio/AudioManager.h"

namespace AudioKit {

class AudioHelper {
 public:
  // Counts Play, PlayWithPitch and PlayAtPitch requests (and what goes through them), so a
  // caller can tell whether a handler asked for a sound.
  static int RequestStamp();
  static void SetRequestStamp(int value);

  static bool Play(AudioEventId eventId, float volumeScale = 1.0f);
  static bool PlayWithPitch(AudioEventId eventId, float volumeScale = 1.0f);
  static bool PlayAtPitch(AudioEventId eventId, float pitch, float volumeScale = 1.0f);
  static void PlayClip(const ClipRef& clip);
  static void PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip);
  static void StopGemFlyLoop();
  static void StopGemDropLoop();
  static void StopSfxLoopImmediate();
  static void PlayBgm(BgmPlaylistId playlistId);
  static void PlayBgm(std::string_view playlistName);
  static void StopBgm();
  static void TransitionToSnapshot(std::string_view snapshotName, float time = 0.4f);
  // Resumes the current playlist (Gameplay when none was asked for), or stops the music
  // when it is switched off.
  static void UpdateSoundBG();
  static void PlayWin(bool isFinal = false);
  static void PlayGemDrop(int gemCount = 1);
  static void PlaySoundAll();
  static void PlayClickSetting();
  static void PlayExternal(engine::AudioSource* audioSource, bool loop);
  static void StopExternal(engine::AudioSource* audioSource, bool fade);
  static bool SoundEnabled();
  static void SetSoundEnabled(bool value);
  static bool MusicEnabled();
  static void SetMusicEnabled(bool value);
  static bool ToggleSound();
  static bool ToggleMusic();
};

}  // namespace AudioKit
