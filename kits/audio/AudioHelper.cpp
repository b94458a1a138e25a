/*
 * Forwards calls to the manager that AudioManager::Instance() returns, testing the pointer on the
 * spot so callers need no null check: without a manager a void call does nothing and a bool call
 * gives false. The one piece of state kept here is the request counter, which the three event
 * plays raise. Whether a sound may start is decided in the manager, not here.
 */
#include "kits/audio/AudioHelper.h"

namespace AudioKit {
namespace {

int g_requestStamp = 0;

}  // namespace

int AudioHelper::RequestStamp() { return g_requestStamp; }
void AudioHelper::SetRequestStamp(int value) { g_requestStamp = value; }

bool AudioHelper::Play(AudioEventId eventId, float volumeScale) {
  AudioManager* m = AudioManager::Instance();
  // Raised before the manager is tested and whatever the outcome, because it counts requests, not
  // sounds. With the stamp at 4 and sound switched off, Play returns false and the stamp still
  // becomes 5.
  ++g_requestStamp;
  return m && m->PlayEvent(eventId, volumeScale);
}

bool AudioHelper::PlayWithPitch(AudioEventId eventId, float volumeScale) {
  AudioManager* m = AudioManager::Instance();
  ++g_requestStamp;
  return m && m->PlayEventWithPitch(eventId, volumeScale);
}

bool AudioHelper::PlayAtPitch(AudioEventId eventId, float pitch, float volumeScale) {
  AudioManager* m = AudioManager::Instance();
  ++g_requestStamp;
  return m && m->PlayEventAtPitch(eventId, pitch, volumeScale);
}

void AudioHelper::PlayClip(const ClipRef& clip) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayAudioClip(clip);
}

void AudioHelper::PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayWithAudioSource(audioSource, clip);
}

void AudioHelper::StopGemFlyLoop() {
  if (AudioManager* m = AudioManager::Instance()) m->StopGemFlyLoop();
}

void AudioHelper::StopGemDropLoop() {
  if (AudioManager* m = AudioManager::Instance()) m->StopGemDropLoop();
}

void AudioHelper::StopSfxLoopImmediate() {
  if (AudioManager* m = AudioManager::Instance()) m->StopSfxLoopImmediate();
}

void AudioHelper::PlayBgm(BgmPlaylistId playlistId) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayBgm(playlistId);
}

void AudioHelper::PlayBgm(std::string_view playlistName) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayBgm(playlistName);
}

void AudioHelper::StopBgm() {
  if (AudioManager* m = AudioManager::Instance()) m->StopBackgroundSound();
}

void AudioHelper::TransitionToSnapshot(std::string_view snapshotName, float time) {
  if (AudioManager* m = AudioManager::Instance()) m->TransitionToSnapshot(snapshotName, time);
}

void AudioHelper::UpdateSoundBG() {
  // Gameplay is passed explicitly because ResumeBgm would otherwise fall back to MainMenu.
  if (AudioManager* m = AudioManager::Instance()) m->ResumeBgm(BgmPlaylistId::Gameplay);
}

void AudioHelper::PlayWin(bool isFinal) {
  // Reaches the manager's own PlayEvent without passing through Play above, so the win sound
  // leaves the stamp unchanged.
  if (AudioManager* m = AudioManager::Instance()) m->PlayWin(isFinal);
}

void AudioHelper::PlayGemDrop(int gemCount) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayGemDrop(gemCount);
}

// Goes through Play rather than the manager's PlaySoundAll, which keeps the request counted in the
// stamp.
void AudioHelper::PlaySoundAll() { Play(AudioEventId::SoundAll, 1.0f); }

void AudioHelper::PlayClickSetting() { Play(AudioEventId::ClickSetting, 1.0f); }

void AudioHelper::PlayExternal(engine::AudioSource* audioSource, bool loop) {
  if (AudioManager* m = AudioManager::Instance()) m->PlayExternal(audioSource, loop);
}

void AudioHelper::StopExternal(engine::AudioSource* audioSource, bool fade) {
  if (AudioManager* m = AudioManager::Instance()) m->StopExternal(audioSource, fade);
}

bool AudioHelper::SoundEnabled() {
  AudioManager* m = AudioManager::Instance();
  return m && m->SoundEnable();
}

void AudioHelper::SetSoundEnabled(bool value) {
  if (AudioManager* m = AudioManager::Instance()) m->SetSoundEnable(value);
}

bool AudioHelper::MusicEnabled() {
  AudioManager* m = AudioManager::Instance();
  return m && m->MusicEnable();
}

void AudioHelper::SetMusicEnabled(bool value) {
  if (AudioManager* m = AudioManager::Instance()) m->SetMusicEnable(value);
}

bool AudioHelper::ToggleSound() {
  SetSoundEnabled(!SoundEnabled());
  // The state is read again instead of returning the negated value: without a manager the set has
  // no effect, and the answer must stay false.
  return SoundEnabled();
}

bool AudioHelper::ToggleMusic() {
  SetMusicEnabled(!MusicEnabled());
  return MusicEnabled();
}

}  // namespace AudioKit
