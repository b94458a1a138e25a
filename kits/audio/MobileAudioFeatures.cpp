/*
 * Static reactions that drive the AudioManager and own no audio objects themselves. A scene change
 * stops the sounds and hands the music to one routine, which ducks, stops and then starts the new
 * playlist. The state shared between calls is that routine's handle, the runtime it belongs to and
 * the music setting remembered at an interruption. The manager is looked up anew in each
 * operation, since Instance() can answer null.
 */
#include "kits/audio/MobileAudioFeatures.h"

#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "kits/audio/AudioManager.h"

namespace AudioKit {

void MobileAudioFeatures::CrossfadeBgm(BgmPlaylistId newPlaylistId, float fadeDuration) {
  AudioManager* m = AudioManager::Instance();
  if (!m) return;
  const std::uint64_t runtime = engine::Runtime::Current().Id();
  // Only a handle started in this same runtime is passed to StopRoutine; one left from an earlier
  // runtime is simply dropped.
  if (_crossfadeRuntime == runtime) m->StopRoutine(_crossfadeRoutine);
  _crossfadeRoutine = {};
  _crossfadeRuntime = runtime;
  _crossfadeRoutine = m->StartRoutine(PlaylistChange(newPlaylistId, fadeDuration));
}

// Ducks for half the fade, stops the music, waits another 0.1 seconds and then asks for the new
// playlist. With a fade of 1 second the request comes about 0.6 seconds after the start. The
// manager is fetched again after each wait because it may have gone in between.
engine::Routine MobileAudioFeatures::PlaylistChange(BgmPlaylistId newPlaylistId, float fadeDuration) {
  const float half = fadeDuration * 0.5f;
  if (AudioManager* m = AudioManager::Instance()) m->DuckBGM(half);
  co_await engine::WaitSeconds(half);
  if (AudioManager* m = AudioManager::Instance()) {
    if (BgmController* bgm = m->Bgm()) bgm->Stop();
  }
  co_await engine::WaitSeconds(0.1f);
  if (AudioManager* m = AudioManager::Instance()) m->PlayBgm(newPlaylistId);
  _crossfadeRoutine = {};
}

void MobileAudioFeatures::TransitionToScene(BgmPlaylistId newScenePlaylist, float fadeDuration) {
  AudioManager* m = AudioManager::Instance();
  if (!m) return;
  m->StopAllSound();
  CrossfadeBgm(newScenePlaylist, fadeDuration);
}

void MobileAudioFeatures::EnterGameplay() {
  if (!AudioManager::Instance()) return;
  // Loading is requested before the change starts, which gives the clips the length of the
  // transition to get ready.
  PreloadPlaylist(BgmPlaylistId::Gameplay);
  TransitionToScene(BgmPlaylistId::Gameplay, 1.0f);
}

void MobileAudioFeatures::ReturnToMainMenu() {
  if (!AudioManager::Instance()) return;
  TransitionToScene(BgmPlaylistId::MainMenu, 1.5f);
  UnloadPlaylist(BgmPlaylistId::Gameplay);
}

void MobileAudioFeatures::PreloadPlaylist(BgmPlaylistId playlistId) {
  AudioManager* m = AudioManager::Instance();
  const BgmPlaylist* p = m && m->Registry() ? m->Registry()->GetPlaylist(playlistId) : nullptr;
  if (!p || !p->HasClips()) return;
  for (const auto& clip : p->clips) {
    if (clip) clip->LoadAudioData();
  }
}

void MobileAudioFeatures::UnloadPlaylist(BgmPlaylistId playlistId) {
  AudioManager* m = AudioManager::Instance();
  const BgmPlaylist* p = m && m->Registry() ? m->Registry()->GetPlaylist(playlistId) : nullptr;
  if (!p || !p->HasClips()) return;
  for (const auto& clip : p->clips) {
    if (clip) clip->UnloadAudioData();
  }
}

void MobileAudioFeatures::OnAudioInterrupt() {
  AudioManager* m = AudioManager::Instance();
  if (!m) return;
  // Read before anything is stopped. OnAudioResume starts music only if it was enabled at the
  // interruption and still is at the resume.
  _wasMusicEnabledBeforeInterrupt = m->MusicEnable();
  m->StopAllSound();
  if (BgmController* bgm = m->Bgm()) bgm->Stop();
}

void MobileAudioFeatures::OnAudioResume() {
  AudioManager* m = AudioManager::Instance();
  if (m && _wasMusicEnabledBeforeInterrupt && m->MusicEnable()) m->UpdateSoundBG(BgmPlaylistId::MainMenu);
}

void MobileAudioFeatures::OnAppPause() {
  AudioManager* m = AudioManager::Instance();
  if (!m) return;
  m->StopAllSound();
  m->PauseMusicSound();
}

void MobileAudioFeatures::OnAppResume() {
  AudioManager* m = AudioManager::Instance();
  if (m && m->MusicEnable()) m->UpdateSoundBG(BgmPlaylistId::MainMenu);
}

void MobileAudioFeatures::CheckBatteryAndAdjustQuality() {
  AudioManager* m = AudioManager::Instance();
  if (!m || !m->MobileOptimizer()) return;
  // A device that cannot tell its battery level answers -1: that is not a low battery.
  const float level = engine::DeviceInfo::BatteryLevel();
  // The level is a fraction and the limit is exclusive: 0.10 applies the budget, exactly 0.15 does
  // not.
  if (level >= 0.0f && level < LowBatteryLevel) m->MobileOptimizer()->ApplyBudget();
}

}  // namespace AudioKit
