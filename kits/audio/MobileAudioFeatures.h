#pragma once
// Reactions to interruptions, pauses, low battery and scene changes, for an integrator to
// wire to the platform's notices. Every operation does nothing without an audio manager.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "kits/audio/AudioTypes.h"

namespace AudioKit {

class MobileAudioFeatures {
 public:
  static constexpr float LowBatteryLevel = 0.15f;

  static void CrossfadeBgm(BgmPlaylistId newPlaylistId, float fadeDuration = 1.0f);
  static void TransitionToScene(BgmPlaylistId newScenePlaylist, float fadeDuration = 1.5f);
  static void EnterGameplay();
  static void ReturnToMainMenu();
  static void PreloadPlaylist(BgmPlaylistId playlistId);
  static void UnloadPlaylist(BgmPlaylistId playlistId);
  static void OnAudioInterrupt();
  static void OnAudioResume();
  static void OnAppPause();
  static void OnAppResume();
  // Applies the device-tier budget again when the battery is known to be below 15 %.
  static void CheckBatteryAndAdjustQuality();
  static void PrintFullAudioState() {}

 private:
  static engine::Routine PlaylistChange(BgmPlaylistId newPlaylistId, float fadeDuration);

  static inline engine::RoutineHandle _crossfadeRoutine;
  static inline std::uint64_t _crossfadeRuntime = 0;  // a handle means nothing in another runtime
  static inline bool _wasMusicEnabledBeforeInterrupt = false;
};

}  // namespace AudioKit
