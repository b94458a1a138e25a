/*
 * Pins the table from UI sounds to audio events and volumes, then checks through the audio kit's
 * request stamp that Play passes on mapped sounds alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kits/audio/AudioHelper.h"
#include "ui/framework/contracts/UiSfx.h"

namespace {

using AudioKit::AudioEventId;
using Quorvel::UI::UiSfx;
using Quorvel::UI::UiSound;

// Has a row for each of the 23 sounds and two for numbers outside the enum. The value 23 is one
// past LevelTitleLand, so the next sound added will take it, and this row and the Play test below
// must then move to another number.
TEST(UiSfxTest, SoundsMapToTheirEventsAndVolumes) {
  struct Case {
    UiSound sound;
    AudioEventId event;
    float volume;
  } cases[] = {
      {UiSound::Tap, AudioEventId::SoundTap, 1.0f},
      {UiSound::Close, AudioEventId::ClickXSwoosh, 1.0f},
      {UiSound::OpenSettings, AudioEventId::ClickMoCaiDat, 1.0f},
      {UiSound::OpenShop, AudioEventId::MoShop, 1.0f},
      {UiSound::ExitShop, AudioEventId::ThoatKhoiShopGiaoDien, 1.0f},
      {UiSound::PurchaseClick, AudioEventId::ClickMuaHang, 1.0f},
      {UiSound::CoinFly, AudioEventId::XuBay, 1.0f},
      {UiSound::Play, AudioEventId::Play, 1.0f},
      {UiSound::BoosterOffer, AudioEventId::HienBangMuaTroGiup, 1.0f},
      {UiSound::Reward, AudioEventId::TovarUnlockReveal, 1.0f},
      {UiSound::Pop, AudioEventId::SoundTap, 0.6f},
      {UiSound::IntroAmmoLoad, AudioEventId::ClickQuaBongNgoiSao, 1.0f},
      {UiSound::IntroCannonFire, AudioEventId::BanDanTo, 1.0f},
      {UiSound::IntroTitleSlam, AudioEventId::TenLuaBanTrung, 1.0f},
      {UiSound::IntroFireworks, AudioEventId::PhongTenLua, 0.7f},
      {UiSound::IntroRewindSurge, AudioEventId::ClickXSwoosh, 0.8f},
      {UiSound::IntroReassembled, AudioEventId::TovarUnlockReveal, 1.0f},
      {UiSound::IntroLetterSlam, AudioEventId::BanVaoHopGo, 0.7f},
      {UiSound::IntroCannonPuff, AudioEventId::BanThuong, 0.45f},
      {UiSound::IntroRocketLoop, AudioEventId::PhongTenLua, 0.35f},
      {UiSound::IntroLauncherPop, AudioEventId::ClickTenLua, 0.8f},
      {UiSound::LevelTitleSlam, AudioEventId::BanVaoHopGo, 0.75f},
      {UiSound::LevelTitleLand, AudioEventId::SoundTap, 0.55f},
      {static_cast<UiSound>(23), AudioEventId::None, 1.0f},
      {static_cast<UiSound>(-1), AudioEventId::None, 1.0f},
  };
  for (const Case& c : cases) {
    // Starts at a value no row expects, so a match proves that EventFor wrote the volume, for None
    // as well.
    float volume = -5.0f;
    EXPECT_EQ(UiSfx::EventFor(c.sound, volume), c.event) << static_cast<int>(c.sound);
    EXPECT_FLOAT_EQ(volume, c.volume) << static_cast<int>(c.sound);
  }
}

TEST(UiSfxTest, OnlyMappedSoundsReachTheAudioKit) {
  engine::Runtime rt;
  // The stamp is compared with its value at the start, not with a fixed number, so earlier
  // requests don't matter.
  const int before = AudioKit::AudioHelper::RequestStamp();
  UiSfx::Play(static_cast<UiSound>(23));
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before);
  UiSfx::Play(UiSound::Pop);
  // Checked as greater, not as one more, so the test doesn't depend on how far a request moves the
  // stamp.
  EXPECT_GT(AudioKit::AudioHelper::RequestStamp(), before);
}

}  // namespace
