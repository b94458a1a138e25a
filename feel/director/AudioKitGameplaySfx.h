#pragma once
// Gameplay sounds through the audio kit: gameplay events become sound event ids (hits and
// breaks by the object family's material, Tnt always breaking with its blast), later hits
// and salvos play quieter, break pitch climbs with the combo, and the mixer moves between
// the "Gameplay", "Win" and "NoMoves" snapshots. An id the kit has no entry for plays
// nothing there.

#include <string_view>

#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/IGameplaySfx.h"
#include "kits/audio/AudioEventId.h"

namespace Quorvel::Feel {

// Where the calls go: AudioHelper by default; tests record them.
class ISfxOutput {
 public:
  virtual ~ISfxOutput() = default;
  virtual void Play(AudioKit::AudioEventId id, float volumeScale) = 0;
  virtual void PlayWithPitch(AudioKit::AudioEventId id, float volumeScale) = 0;
  virtual void PlayAtPitch(AudioKit::AudioEventId id, float pitch, float volumeScale) = 0;
  virtual void TransitionToSnapshot(std::string_view name, float seconds) = 0;
};

class AudioKitGameplaySfx final : public IGameplaySfx {
 public:
  static constexpr float LaterHitVolume = 0.7f;
  static constexpr float LaterSalvoVolume = 0.55f;
  static constexpr float PresentedVolume = 0.45f;
  static constexpr const char* GameplaySnapshot = "Gameplay";
  static constexpr const char* WinSnapshot = "Win";
  static constexpr const char* FailSnapshot = "NoMoves";

  // Null output: the audio kit's entry point.
  explicit AudioKitGameplaySfx(const GameplayFeelConfig* config, ISfxOutput* output = nullptr);

  void PlayShot(Gameplay::ShotKind kind) override;
  void PlayHit(Objects::ObjectFamily family, bool firstHit) override;
  void PlayBreak(Objects::ObjectFamily family, int comboIndex) override;
  void PlaySurface(Signals::SurfaceKind kind) override;
  void PlayLevelWon() override;
  void PlayLevelLost() override;
  void PlayLevelPresented() override;
  void PlayBoosterActivated(Boosters::BoosterId booster) override;
  void PlayBoosterLaunched(Boosters::BoosterId booster, int salvoIndex) override;
  void PlayBoosterDetonated(Boosters::BoosterId booster) override;
  void SetMixState(SfxMixState state) override;

  // min(1 + step × combo, ceiling); step 0 without a configuration.
  float BreakPitch(int comboIndex) const;

  static AudioKit::AudioEventId ShotEvent(Gameplay::ShotKind kind);
  static AudioKit::AudioEventId HitEvent(Objects::ObjectFamily family);
  static AudioKit::AudioEventId BreakEvent(Objects::ObjectFamily family);
  static AudioKit::AudioEventId ActivateEvent(Boosters::BoosterId booster);
  static AudioKit::AudioEventId LaunchEvent(Boosters::BoosterId booster);
  static AudioKit::AudioEventId DetonateEvent(Boosters::BoosterId booster);
  static AudioKit::AudioEventId ExoticHitEvent(Objects::ObjectFamily family);
  static AudioKit::AudioEventId ExoticBreakEvent(Objects::ObjectFamily family);

 private:
  const GameplayFeelConfig* _config;
  ISfxOutput* _output;
};

}  // namespace Quorvel::Feel
