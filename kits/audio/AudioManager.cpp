/*
 * Turns play requests into controller calls once the gates allow it: a configuration with audio
 * enabled, the sound or music switch on, and a controller present. OnCreate builds the controllers
 * and then reads the stored switches, OnStart applies the music volume and device budget, and
 * OnDestroy halts background work. An event id is looked up in the registry, played through _sfx
 * and, if that succeeded, followed by a haptic request. The Stop methods skip the gates, so they
 * work with the switches off.
 */
#include "kits/audio/AudioManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/audio/AudioKitLog.h"
#include "kits/audio/AudioPreloadManager.h"

namespace AudioKit {
namespace {

// A subscriber that throws is logged; the kit's own work goes on.
void LogHandlerError(std::exception_ptr e) { engine::Log::Exception(e); }

}  // namespace

// The function-local static is built on first use and shared process-wide, so subscriptions do not
// depend on a manager existing and outlive any one of them.
engine::Event<HapticType>& AudioManager::OnHapticRequested() {
  static engine::Event<HapticType> event;
  return event;
}

// --- lifecycle -------------------------------------------------------------------------------

void AudioManager::OnCreate() {
  AudioSingleton::OnCreate();
  // A manager that is not the recorded instance stops here: it builds no controllers and both
  // switches stay false.
  if (!IsRecordedInstance()) return;
  InitializeControllers();
  LoadPersistedState();
}

void AudioManager::InitializeControllers() {
  // Returning here leaves all four controllers null, which is why the other methods test them
  // before use.
  if (!_config) {
    AudioKitLog::Error("[AudioKit] AudioConfig chưa gán! Tạo qua Create → AudioKit → Audio Config.");
    return;
  }
  ApplyMixerRouting();
  _sfx = std::make_unique<SfxController>(*this, _config, _sfxPool, _sfxFallback, _loopSfxSource);
  _bgm = std::make_unique<BgmController>(*this, _config, _bgmSource);
  _external = std::make_unique<ExternalAudioController>(*this);
  _mobileOptimizer = std::make_unique<MobileAudioOptimizer>(*this, _config);
  if (_registry) {
    if (AudioPreloadManager* preload = AudioPreloadManager::Instance()) preload->Initialize(_registry);
    if (_config->logValidationDetails) ValidateRegistryCoverage();
  }
}

// An unset group leaves its sources on whatever output they already have, and empty slots in the
// pool are skipped.
void AudioManager::ApplyMixerRouting() {
  if (_sfxMixerGroup) {
    for (const SourceRef& voice : _sfxPool) {
      if (voice) voice->SetOutputGroup(_sfxMixerGroup);
    }
    if (_sfxFallback) _sfxFallback->SetOutputGroup(_sfxMixerGroup);
    if (_loopSfxSource) _loopSfxSource->SetOutputGroup(_sfxMixerGroup);
  }
  if (_bgmMixerGroup && _bgmSource) _bgmSource->SetOutputGroup(_bgmMixerGroup);
}

void AudioManager::LoadPersistedState() {
  if (!_config) return;
  // A missing key reads as 1, so sound and music start switched on. Only an exact 1 means on; a
  // stored 0 or 2 reads as off.
  _soundEnable = engine::StoredPreferences::GetInt(_config->soundEnableKey, 1) == 1;
  _musicEnable = engine::StoredPreferences::GetInt(_config->musicEnableKey, 1) == 1;
}

void AudioManager::OnStart() {
  if (_bgm) _bgm->ApplyVolume();
  if (_mobileOptimizer) {
    // Must come before the budget is read below: isApplied tells whether limits were really
    // applied, and without it _sfx keeps the limits it was built with.
    _mobileOptimizer->ApplyBudgetIfEnabled();
    const auto& budget = _mobileOptimizer->Budget();
    if (budget.isApplied && _sfx) {
      _sfx->ApplyRuntimeBudget(budget.maxSimultaneousSfx, budget.gameplayCooldown, budget.enableVoiceBudget,
                               budget.enableSoftCooldown);
    }
    _mobileOptimizer->StartProfiling(_registry.get(), _sfx.get());
  }
}

void AudioManager::OnDestroy() {
  StopAllRoutines();
  // Profiling was handed raw pointers to _sfx and the registry in OnStart, so it is stopped before
  // those members are destroyed.
  if (_mobileOptimizer) _mobileOptimizer->StopProfiling();
  AudioSingleton::OnDestroy();
}

// --- state -----------------------------------------------------------------------------------

AudioDeviceTier AudioManager::DeviceTier() const {
  return _mobileOptimizer ? _mobileOptimizer->DetectedTier() : AudioDeviceTier::Mid;
}

bool AudioManager::IsLoopPlaying() const { return _sfx && _sfx->IsLoopPlaying(); }

void AudioManager::SetSoundEnable(bool value) {
  // Set before the handlers run, so they read the new value and a play they request during a
  // switch-off is refused. Voices already sounding are stopped after the handlers return.
  _soundEnable = value;
  if (_config) engine::StoredPreferences::SetInt(_config->soundEnableKey, value ? 1 : 0);
  _onSoundEnableChanged.InvokeCatching(LogHandlerError, value);
  if (!value) {
    if (_sfx) {
      _sfx->StopAll();
      _sfx->StopLoopImmediate();
    }
    if (_external) _external->StopAll();
  }
}

// Does not touch the music itself. It follows through a subscriber or a later ResumeBgm, which
// stops it when the switch is off.
void AudioManager::SetMusicEnable(bool value) {
  _musicEnable = value;
  if (_config) engine::StoredPreferences::SetInt(_config->musicEnableKey, value ? 1 : 0);
  _onMusicEnableChanged.InvokeCatching(LogHandlerError, value);
}

// --- sound events ----------------------------------------------------------------------------

const AudioEntry* AudioManager::GetEntry(AudioEventId eventId) const {
  return _registry ? _registry->GetEntry(eventId) : nullptr;
}

ClipRef AudioManager::GetClipByEventId(AudioEventId eventId) const {
  const AudioEntry* e = GetEntry(eventId);
  return e ? e->clip : nullptr;
}

// Passes the play result through and asks for vibration only on success, so a sound refused by the
// controller does not shake the device.
bool AudioManager::Raise(const AudioEntry& entry, bool played) {
  if (!played) return false;
  auto& haptic = OnHapticRequested();
  if (entry.haptic != HapticType::None && !haptic.Empty()) haptic.InvokeCatching(LogHandlerError, entry.haptic);
  return true;
}

namespace {
// Zero is a real custom cooldown and passes through, as does 0.3; any negative value, say -5, is
// folded to -1.
float CooldownOf(const AudioEntry& e) { return e.customCooldown >= 0.0f ? e.customCooldown : -1.0f; }
}  // namespace

bool AudioManager::PlayEvent(AudioEventId eventId, float volumeScale) {
  if (!CanPlayClips()) return false;
  const AudioEntry* e = GetEntry(eventId);
  if (!e || !e->clip) return false;
  // Copied: a handler may edit the registry.
  const AudioEntry entry = *e;
  // The entry's volume and the caller's scale multiply: 0.8 in the registry with a scale of 0.5
  // hands 0.4 to the controller.
  return Raise(entry, _sfx->PlayClip(entry.clip, entry.isCritical, CooldownOf(entry), entry.volume * volumeScale));
}

bool AudioManager::PlayEventWithPitch(AudioEventId eventId, float volumeScale) {
  if (!CanPlayClips()) return false;
  const AudioEntry* e = GetEntry(eventId);
  if (!e || !e->clip) return false;
  const AudioEntry entry = *e;
  return Raise(entry, _sfx->PlayClipWithPitch(entry.clip, entry.pitchMin, entry.pitchMax, entry.isCritical,
                                              CooldownOf(entry), entry.volume * volumeScale));
}

bool AudioManager::PlayEventAtPitch(AudioEventId eventId, float pitch, float volumeScale) {
  if (!CanPlayClips()) return false;
  const AudioEntry* e = GetEntry(eventId);
  if (!e || !e->clip) return false;
  const AudioEntry entry = *e;
  // Giving the same pitch as both ends collapses the range to one value, so the entry's pitchMin
  // and pitchMax play no part.
  return Raise(entry, _sfx->PlayClipWithPitch(entry.clip, pitch, pitch, entry.isCritical, CooldownOf(entry),
                                              entry.volume * volumeScale));
}

// --- clip-level plays ------------------------------------------------------------------------

void AudioManager::PlayAudioClip(const ClipRef& clip) {
  // Clip-level plays bypass the registry, so no entry volume, cooldown or haptic request applies
  // to them.
  if (CanPlayClips() && clip) _sfx->PlayClip(clip);
}

void AudioManager::PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip) {
  if (CanPlayClips() && clip && audioSource) _sfx->PlayWithAudioSource(audioSource, clip);
}

void AudioManager::PlaySfxWithPitchVariation(const ClipRef& clip) {
  if (CanPlayClips() && clip) _sfx->PlayClipWithPitch(clip, 0.95f, 1.05f);
}

void AudioManager::PlayRandomAudioClip(std::span<const ClipRef> clips) {
  if (CanPlayClips()) _sfx->PlayRandom(clips);
}

void AudioManager::PlaySfxDelayed(const ClipRef& clip, float delay) {
  if (CanPlayClips() && clip) _sfx->PlayClipDelayed(clip, delay);
}

void AudioManager::StartSfxLoop(const ClipRef& clip) {
  if (CanPlayClips()) _sfx->StartLoop(clip);
}

engine::AudioSource* AudioManager::GetAudioSource() { return _sfx ? _sfx->GetAvailableSource() : nullptr; }

void AudioManager::StopAllSound() {
  if (_sfx) _sfx->StopAll();
}

void AudioManager::StopSfxLoop() {
  if (_sfx) _sfx->StopLoop();
}

void AudioManager::StopSfxLoopImmediate() {
  if (_sfx) _sfx->StopLoopImmediate();
}

// --- music -----------------------------------------------------------------------------------

void AudioManager::PlayBgm(BgmPlaylistId playlistId) {
  // Remembered before the gates, so a request made while music is off is not lost:
  // PlayBgm(Gameplay) stays silent then, but a ResumeBgm after switching on starts Gameplay. None
  // never replaces the remembered id.
  if (playlistId != BgmPlaylistId::None) _currentPlaylistId = playlistId;
  if (!SystemEnabled() || !_musicEnable || !_bgm) return;
  _bgm->PlayPlaylist(_registry ? _registry->GetPlaylist(playlistId) : nullptr);
}

void AudioManager::PlayBgm(std::string_view playlistName) {
  // A playlist started by name is not remembered; ResumeBgm still goes back to the last one asked
  // for by id.
  if (!SystemEnabled() || !_musicEnable || !_bgm) return;
  _bgm->PlayPlaylist(_registry ? _registry->GetPlaylist(playlistName) : nullptr);
}

void AudioManager::ResumeBgm(BgmPlaylistId fallback) {
  if (!SystemEnabled()) return;
  if (_musicEnable) {
    // The fallback goes through PlayBgm and is recorded there, so the next resume finds it as the
    // current playlist.
    PlayBgm(_currentPlaylistId != BgmPlaylistId::None ? _currentPlaylistId : fallback);
  } else if (_bgm) {
    _bgm->Stop();
  }
}

void AudioManager::UpdateSoundBG(BgmPlaylistId mainMenuPlaylistId) {
  if (!SystemEnabled()) return;
  if (_musicEnable) {
    // Unlike ResumeBgm, this plays the given playlist even when another is remembered, and a given
    // id other than None replaces the remembered one.
    PlayBgm(mainMenuPlaylistId);
  } else if (_bgm) {
    _bgm->Stop();
  }
}

void AudioManager::UpdateSoundBG(std::string_view mainMenuPlaylistName) {
  if (!SystemEnabled()) return;
  if (_musicEnable) {
    PlayBgm(mainMenuPlaylistName);
  } else if (_bgm) {
    _bgm->Stop();
  }
}

void AudioManager::PlayBackgroundSound(std::span<const ClipRef> clips) {
  if (SystemEnabled() && _musicEnable && _bgm) _bgm->PlayFromClips(clips);
}

void AudioManager::StopBackgroundSound() {
  if (_bgm) _bgm->Stop();
}

void AudioManager::DuckBGM(float duration) {
  if (_bgm) _bgm->Duck(duration);
}

void AudioManager::PauseMusicSound() {
  if (_bgm) _bgm->PauseMusic();
}

void AudioManager::UpdateVolume() {
  if (!_bgm) return;
  _bgm->SetVolume(_config ? std::clamp(_config->defaultBgmVolume, 0.0f, 1.0f) : 1.0f);
}

// --- the rest --------------------------------------------------------------------------------

void AudioManager::PlayWin(bool /*isFinal*/) {
  // The music stops even if the win sound cannot play, and nothing in this method starts it again.
  if (_bgm) _bgm->Stop();
  PlayEvent(AudioEventId::WinPopup, 1.0f);
}

// Both gem stops act on the one shared effect loop, so either ends whichever loop is running.
void AudioManager::StopGemFlyLoop() { StopSfxLoop(); }
void AudioManager::StopGemDropLoop() { StopSfxLoop(); }
void AudioManager::PlayGemDrop(int /*gemCount*/) {}
void AudioManager::PlaySoundAll() { PlayEvent(AudioEventId::SoundAll, 1.0f); }

void AudioManager::PlayExternal(engine::AudioSource* source, bool loop) {
  if (SystemEnabled() && _soundEnable && _external) _external->Play(source, loop);
}

void AudioManager::StopExternal(engine::AudioSource* source, bool fade) {
  // Not tied to the sound switch, so a source started earlier can still be stopped after sound is
  // turned off.
  if (_external) _external->Stop(source, fade);
}

void AudioManager::MuteSoundWhenAdsOpen() {
  if (!_soundEnable) return;
  if (_sfxFallback && _sfxFallback->IsPlaying()) _sfxFallback->Stop();
  if (_sfx) _sfx->StopLoopImmediate();
  if (_external) _external->StopAll();
  // Written to the source directly rather than through _bgm, because PlaySoundWhenAdsClose
  // restores the level from _bgm->Volume(). With that at 0.6, the source goes to 0 and back to
  // 0.6.
  if (_bgmSource) _bgmSource->SetVolume(0.0f);
}

void AudioManager::PlaySoundWhenAdsClose() {
  if (!_soundEnable) return;
  if (_bgmSource) _bgmSource->SetVolume(_bgm ? _bgm->Volume() : 1.0f);
}

void AudioManager::ApplyDeviceTierBudget() {
  if (_mobileOptimizer) _mobileOptimizer->ApplyBudget();
}

bool AudioManager::ValidateRegistryCoverage() {
  if (!_registry) return false;
  std::vector<AudioEventId> missing;
  // The list of missing ids is local and dropped; the caller gets only the verdict, which is false
  // without a registry.
  return _registry->ValidateCoverage(missing);
}

void AudioManager::ResetSfxDiagnostics() {
  if (_sfx) _sfx->ResetDiagnostics();
}

void AudioManager::TransitionToSnapshot(std::string_view snapshotName, float transitionTime) {
  if (snapshotName.empty()) return;
  engine::AudioMixer* mixer = nullptr;
  // Only one mixer is searched. The effects group's mixer wins, and the music group's is used just
  // when no effects group is set.
  if (_sfxMixerGroup) {
    mixer = &_sfxMixerGroup->Mixer();
  } else if (_bgmMixerGroup) {
    mixer = &_bgmMixerGroup->Mixer();
  }
  if (!mixer) return;
  const auto snapshot = mixer->FindSnapshot(snapshotName);
  if (!snapshot) return;
  // A negative time is raised to 0, so -0.5 is passed on as 0.
  mixer->TransitionToSnapshot(*snapshot, std::max(transitionTime, 0.0f));
}

}  // namespace AudioKit
