/*
 * Turns a UI sound into an audio event and a volume, and passes the pair to the audio kit. The
 * mapping is a plain switch without state, so it can be queried without playing anything.
 */
#include "ui/framework/contracts/UiSfx.h"

#include "kits/audio/AudioHelper.h"

namespace Quorvel::UI {

using AudioKit::AudioEventId;

// The volume is written first, so it is 1 even when None is returned, whatever the caller had in
// it. Sounds may share an event and differ in volume alone: Tap, Pop and LevelTitleLand all give
// SoundTap, at 1, 0.6 and 0.55.
AudioEventId UiSfx::EventFor(UiSound sound, float& volume) {
  volume = 1.0f;
  switch (sound) {
    case UiSound::Tap: return AudioEventId::SoundTap;
    case UiSound::Close: return AudioEventId::ClickXSwoosh;
    case UiSound::OpenSettings: return AudioEventId::ClickMoCaiDat;
    case UiSound::OpenShop: return AudioEventId::MoShop;
    case UiSound::ExitShop: return AudioEventId::ThoatKhoiShopGiaoDien;
    case UiSound::PurchaseClick: return AudioEventId::ClickMuaHang;
    case UiSound::CoinFly: return AudioEventId::XuBay;
    case UiSound::Play: return AudioEventId::Play;
    case UiSound::BoosterOffer: return AudioEventId::HienBangMuaTroGiup;
    case UiSound::Reward: return AudioEventId::TovarUnlockReveal;
    case UiSound::Pop: volume = 0.6f; return AudioEventId::SoundTap;
    case UiSound::IntroAmmoLoad: return AudioEventId::ClickQuaBongNgoiSao;
    case UiSound::IntroCannonFire: return AudioEventId::BanDanTo;
    case UiSound::IntroTitleSlam: return AudioEventId::TenLuaBanTrung;
    case UiSound::IntroFireworks: volume = 0.7f; return AudioEventId::PhongTenLua;
    case UiSound::IntroRewindSurge: volume = 0.8f; return AudioEventId::ClickXSwoosh;
    case UiSound::IntroReassembled: return AudioEventId::TovarUnlockReveal;
    case UiSound::IntroLetterSlam: volume = 0.7f; return AudioEventId::BanVaoHopGo;
    case UiSound::IntroCannonPuff: volume = 0.45f; return AudioEventId::BanThuong;
    case UiSound::IntroRocketLoop: volume = 0.35f; return AudioEventId::PhongTenLua;
    case UiSound::IntroLauncherPop: volume = 0.8f; return AudioEventId::ClickTenLua;
    case UiSound::LevelTitleSlam: volume = 0.75f; return AudioEventId::BanVaoHopGo;
    case UiSound::LevelTitleLand: volume = 0.55f; return AudioEventId::SoundTap;
  }
  // Reached by numbers outside the enum, such as 23 or -1, and by an enumerator that has no case
  // above.
  return AudioEventId::None;
}

void UiSfx::Play(UiSound sound) {
  float volume = 1.0f;
  const AudioEventId id = EventFor(sound, volume);
  // Leaving here keeps an unmapped sound from counting as a request in the audio kit.
  if (id == AudioEventId::None) return;
  AudioKit::AudioHelper::Play(id, volume);
}

}  // namespace Quorvel::UI
