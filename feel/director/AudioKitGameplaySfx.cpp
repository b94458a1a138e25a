/*
 * Turns gameplay moments into sound requests in two steps: a static mapping picks an event id from
 * a shot kind, object family or booster, and a Play method sends that id to the output with a
 * volume. The mappings hold no state and can be called without an instance. Requests and snapshot
 * changes go through one output pointer, fixed at construction. A mapping may return None, which
 * is passed on to the output rather than filtered here.
 */
#include "feel/director/AudioKitGameplaySfx.h"

#include <algorithm>

#include "core/ObjectTaxonomy.h"
#include "kits/audio/AudioHelper.h"

namespace Quorvel::Feel {

namespace {

using AudioKit::AudioEventId;
using Objects::ObjectFamily;
using Objects::ObjectMaterial;

// Stateless forwarder to the static AudioHelper calls, so a single instance can serve every sound
// object built without an output of its own.
class AudioHelperOutput final : public ISfxOutput {
 public:
  static AudioHelperOutput& Instance() {
    // A function-local static is built on the first call and lives until program exit, so the raw
    // pointer kept by the constructor needs no owner.
    static AudioHelperOutput instance;
    return instance;
  }
  void Play(AudioEventId id, float volume) override { AudioKit::AudioHelper::Play(id, volume); }
  void PlayWithPitch(AudioEventId id, float volume) override { AudioKit::AudioHelper::PlayWithPitch(id, volume); }
  void PlayAtPitch(AudioEventId id, float pitch, float volume) override {
    AudioKit::AudioHelper::PlayAtPitch(id, pitch, volume);
  }
  void TransitionToSnapshot(std::string_view name, float seconds) override {
    AudioKit::AudioHelper::TransitionToSnapshot(name, seconds);
  }
};

}  // namespace

// Neither pointer is owned, so a supplied config or output must outlive this object. The config
// may be null, and BreakPitch then uses its own defaults.
AudioKitGameplaySfx::AudioKitGameplaySfx(const GameplayFeelConfig* config, ISfxOutput* output)
    : _config(config), _output(output ? output : &AudioHelperOutput::Instance()) {}

AudioEventId AudioKitGameplaySfx::ShotEvent(Gameplay::ShotKind kind) {
  switch (kind) {
    case Gameplay::ShotKind::Heavy: return AudioEventId::BanDanTo;
    case Gameplay::ShotKind::Volley: return AudioEventId::BanNhieuDan;
    default: return AudioEventId::BanThuong;
  }
}

// Fallback for families whose material has no case in HitEvent. Families other than Wormhole get
// None.
AudioEventId AudioKitGameplaySfx::ExoticHitEvent(ObjectFamily family) {
  return family == ObjectFamily::Wormhole ? AudioEventId::TovarHitWormhole : AudioEventId::None;
}

AudioEventId AudioKitGameplaySfx::ExoticBreakEvent(ObjectFamily family) {
  return family == ObjectFamily::Wormhole ? AudioEventId::TovarBreakWormhole : AudioEventId::None;
}

AudioEventId AudioKitGameplaySfx::HitEvent(ObjectFamily family) {
  switch (Objects::ObjectTaxonomy::GetMaterial(family)) {
    case ObjectMaterial::Metal: return AudioEventId::BanVaoHopSat;
    // These three share one hit id but part ways in BreakEvent, where Stone has its own id and
    // Glass and Ice share another.
    case ObjectMaterial::Glass:
    case ObjectMaterial::Stone:
    case ObjectMaterial::Ice: return AudioEventId::BanVaoHopDa;
    case ObjectMaterial::Wood: return AudioEventId::BanVaoHopGo;
    case ObjectMaterial::Paper:
    case ObjectMaterial::Plastic: return AudioEventId::HopGiayRoi;
    default: return ExoticHitEvent(family);
  }
}

AudioEventId AudioKitGameplaySfx::BreakEvent(ObjectFamily family) {
  // Must stay ahead of the material switch, or Tnt would take the break sound of whatever material
  // the taxonomy gives it.
  if (family == ObjectFamily::Tnt) return AudioEventId::BoomTNT;
  switch (Objects::ObjectTaxonomy::GetMaterial(family)) {
    case ObjectMaterial::Metal: return AudioEventId::HopSatRoi;
    case ObjectMaterial::Glass:
    case ObjectMaterial::Ice: return AudioEventId::BanVoChaiNuoc;
    case ObjectMaterial::Stone: return AudioEventId::DaRoiVo;
    case ObjectMaterial::Wood: return AudioEventId::HopGoRoiVo;
    case ObjectMaterial::Paper:
    case ObjectMaterial::Plastic: return AudioEventId::HopGiayRoi;
    default: return ExoticBreakEvent(family);
  }
}

AudioEventId AudioKitGameplaySfx::ActivateEvent(Boosters::BoosterId booster) {
  using Boosters::BoosterId;
  switch (booster) {
    case BoosterId::BigCannon: return AudioEventId::ClickSungTo;
    case BoosterId::TripleShot: return AudioEventId::ClickQuaBongNgoiSao;
    case BoosterId::RocketStrike: return AudioEventId::ClickTenLua;
    case BoosterId::Bomb: return AudioEventId::ClickBoom;
    // Boosters without a case still give feedback with the plain tap, unlike launch and
    // detonation, which return None for them.
    default: return AudioEventId::SoundTap;
  }
}

AudioEventId AudioKitGameplaySfx::LaunchEvent(Boosters::BoosterId booster) {
  if (booster == Boosters::BoosterId::RocketStrike) return AudioEventId::PhongTenLua;
  if (booster == Boosters::BoosterId::Bomb) return AudioEventId::BanBoomRa;
  return AudioEventId::None;
}

AudioEventId AudioKitGameplaySfx::DetonateEvent(Boosters::BoosterId booster) {
  if (booster == Boosters::BoosterId::RocketStrike) return AudioEventId::TenLuaBanTrung;
  if (booster == Boosters::BoosterId::Bomb) return AudioEventId::BoomTNT;
  return AudioEventId::None;
}

// The index counts from zero, so the first break plays at pitch 1. With a step of 0.05 and a
// ceiling of 1.35, index 4 gives 1.2, while index 10 would give 1.5 and is held at 1.35.
float AudioKitGameplaySfx::BreakPitch(int comboIndex) const {
  const float step = _config ? _config->comboPitchStep : 0.0f;
  const float ceiling = _config ? _config->comboPitchCeiling : 1.35f;
  return std::min(1.0f + step * static_cast<float>(comboIndex), ceiling);
}

void AudioKitGameplaySfx::PlayShot(Gameplay::ShotKind kind) { _output->PlayWithPitch(ShotEvent(kind), 1.0f); }

void AudioKitGameplaySfx::PlayHit(ObjectFamily family, bool firstHit) {
  _output->PlayWithPitch(HitEvent(family), firstHit ? 1.0f : LaterHitVolume);
}

// Sends an explicit pitch, unlike the hit and shot calls, so that the combo alone decides it.
void AudioKitGameplaySfx::PlayBreak(ObjectFamily family, int comboIndex) {
  _output->PlayAtPitch(BreakEvent(family), BreakPitch(comboIndex), 1.0f);
}

// Kinds other than Ground and Obstacle make no sound. Obstacles borrow the stone hit id at reduced
// volume.
void AudioKitGameplaySfx::PlaySurface(Signals::SurfaceKind kind) {
  if (kind == Signals::SurfaceKind::Ground) {
    _output->PlayWithPitch(AudioEventId::BanRaNgoaiChamVaoNen, 1.0f);
  } else if (kind == Signals::SurfaceKind::Obstacle) {
    _output->PlayWithPitch(AudioEventId::BanVaoHopDa, 0.7f);
  }
}

void AudioKitGameplaySfx::PlayLevelWon() { _output->Play(AudioEventId::Win, 1.0f); }
void AudioKitGameplaySfx::PlayLevelLost() { _output->Play(AudioEventId::TovarLevelFail, 1.0f); }
void AudioKitGameplaySfx::PlayLevelPresented() { _output->Play(AudioEventId::ClickXSwoosh, PresentedVolume); }

void AudioKitGameplaySfx::PlayBoosterActivated(Boosters::BoosterId booster) {
  _output->Play(ActivateEvent(booster), 1.0f);
}

void AudioKitGameplaySfx::PlayBoosterLaunched(Boosters::BoosterId booster, int salvoIndex) {
  // Index 0 or below counts as the first of the salvo and plays at full volume; index 1 onwards
  // plays at 0.55.
  _output->PlayWithPitch(LaunchEvent(booster), salvoIndex <= 0 ? 1.0f : LaterSalvoVolume);
}

void AudioKitGameplaySfx::PlayBoosterDetonated(Boosters::BoosterId booster) {
  _output->PlayWithPitch(DetonateEvent(booster), 1.0f);
}

void AudioKitGameplaySfx::SetMixState(SfxMixState state) {
  switch (state) {
    case SfxMixState::Win: _output->TransitionToSnapshot(WinSnapshot, 0.25f); break;
    case SfxMixState::Fail: _output->TransitionToSnapshot(FailSnapshot, 0.4f); break;
    // States other than Win and Fail return to the gameplay snapshot, which is how a new level
    // leaves the previous result's mix.
    default: _output->TransitionToSnapshot(GameplaySnapshot, 0.3f); break;
  }
}

}  // namespace Quorvel::Feel
