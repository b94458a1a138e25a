#pragma once
// The audio kit's centre: one per process, surviving scene loads. It holds the configuration
// and the registry, builds the controllers (sound effects, music, external sources, device
// tier), keeps the sound and music switches in stored preferences, routes its sources to the
// mixer groups, moves the mixer to named snapshots, and after each sound event that plays
// raises a haptic request for the entry's vibration class. Game code goes through AudioHelper.
//
// Scene composition sets the public fields before the object becomes active (create the
// object inactive, add the manager, fill the fields, then activate it): creation reads them.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/delegates/Event.h"
#include "kits/audio/AudioConfig.h"
#include "kits/audio/AudioRegistry.h"
#include "kits/audio/AudioSingleton.h"
#include "kits/audio/BgmController.h"
#include "kits/audio/ExternalAudioController.h"
#include "kits/audio/MobileAudioOptimizer.h"
#include "kits/audio/SfxController.h"

namespace AudioKit {

class AudioManager final : public AudioSingleton<AudioManager> {
 public:
  static constexpr const char* TypeName = "AudioManager";

  // Set by the scene.
  std::shared_ptr<AudioRegistry> _registry;
  std::shared_ptr<AudioConfig> _config;
  std::vector<SourceRef> _sfxPool;
  SourceRef _sfxFallback;
  SourceRef _bgmSource;
  SourceRef _loopSfxSource;
  std::shared_ptr<engine::AudioMixerGroup> _sfxMixerGroup;
  std::shared_ptr<engine::AudioMixerGroup> _bgmMixerGroup;

  AudioManager() = default;

  // Raised after a sound event that names a vibration class started.
  static engine::Event<HapticType>& OnHapticRequested();
  engine::Event<bool>& OnSoundEnableChanged() { return _onSoundEnableChanged; }
  engine::Event<bool>& OnMusicEnableChanged() { return _onMusicEnableChanged; }

  bool SoundEnable() const { return _soundEnable; }
  void SetSoundEnable(bool value);
  bool MusicEnable() const { return _musicEnable; }
  void SetMusicEnable(bool value);
  AudioRegistry* Registry() const { return _registry.get(); }
  const AudioConfig* Config() const { return _config.get(); }
  AudioDeviceTier DeviceTier() const;
  bool IsLoopPlaying() const;
  BgmPlaylistId CurrentPlaylistId() const { return _currentPlaylistId; }

  // The controllers; null without a configuration.
  SfxController* Sfx() const { return _sfx.get(); }
  BgmController* Bgm() const { return _bgm.get(); }
  ExternalAudioController* External() const { return _external.get(); }
  MobileAudioOptimizer* MobileOptimizer() const { return _mobileOptimizer.get(); }

  bool PlayEvent(AudioEventId eventId, float volumeScale = 1.0f);
  bool PlayEventWithPitch(AudioEventId eventId, float volumeScale = 1.0f);
  bool PlayEventAtPitch(AudioEventId eventId, float pitch, float volumeScale = 1.0f);
  const AudioEntry* GetEntry(AudioEventId eventId) const;
  ClipRef GetClipByEventId(AudioEventId eventId) const;

  void PlayAudioClip(const ClipRef& clip);
  void PlayWithAudioSource(engine::AudioSource* audioSource, const ClipRef& clip);
  void PlaySfxWithPitchVariation(const ClipRef& clip);
  void PlayRandomAudioClip(std::span<const ClipRef> clips);
  void PlaySfxDelayed(const ClipRef& clip, float delay);
  void StartSfxLoop(const ClipRef& clip);
  engine::AudioSource* GetAudioSource();
  void StopAllSound();
  void StopSfxLoop();
  void StopSfxLoopImmediate();

  void PlayBgm(BgmPlaylistId playlistId);
  void PlayBgm(std::string_view playlistName);
  void ResumeBgm(BgmPlaylistId fallback = BgmPlaylistId::MainMenu);
  void UpdateSoundBG(BgmPlaylistId mainMenuPlaylistId = BgmPlaylistId::MainMenu);
  void UpdateSoundBG(std::string_view mainMenuPlaylistName);
  void PlayBackgroundSound(std::span<const ClipRef> clips);
  void StopBackgroundSound();
  void DuckBGM(float duration);
  void PauseMusicSound();
  void UpdateVolume();

  void PlayWin(bool isFinal);
  void StopGemFlyLoop();
  void StopGemDropLoop();
  void PlayGemDrop(int gemCount = 1);
  void PlaySoundAll();
  void PlayExternal(engine::AudioSource* source, bool loop = false);
  void StopExternal(engine::AudioSource* source, bool fade = false);
  void MuteSoundWhenAdsOpen();
  void PlaySoundWhenAdsClose();
  void ApplyDeviceTierBudget();
  bool ValidateRegistryCoverage();
  void ResetSfxDiagnostics();
  void PrintSfxDiagnostics() const {}
  void PrintMobileAudioSnapshot() const {}
  void TransitionToSnapshot(std::string_view snapshotName, float transitionTime = 0.4f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool SystemEnabled() const { return _config && _config->enableAudio; }
  bool CanPlayClips() const { return SystemEnabled() && _soundEnable && _sfx; }
  void InitializeControllers();
  void LoadPersistedState();
  void ApplyMixerRouting();
  bool Raise(const AudioEntry& entry, bool played);

  std::unique_ptr<SfxController> _sfx;
  std::unique_ptr<BgmController> _bgm;
  std::unique_ptr<ExternalAudioController> _external;
  std::unique_ptr<MobileAudioOptimizer> _mobileOptimizer;
  bool _soundEnable = false;
  bool _musicEnable = false;
  BgmPlaylistId _currentPlaylistId = BgmPlaylistId::None;
  engine::Event<bool> _onSoundEnableChanged;
  engine::Event<bool> _onMusicEnableChanged;
};

}  // namespace AudioKit
