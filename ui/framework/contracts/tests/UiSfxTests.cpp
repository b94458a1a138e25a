#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kits/audio/AudioHelper.h"
#include "ui/framework/contracts/UiSfx.h"

namespace {

using AudioKit::AudioEventId;
using Quorvel::UI::UiSfx;
using Quorvel::UI::UiSound;

TEST(UiSfxTest, SoundsMapToTheirEventsAndVolumes) {
  struct Case {
    UiSound sound;
    AudioEventId event;
    float volume;
  } cases[] = {
      {UiSound::Tap, AudioEventId::SoundTap, 1.0f},
      {UiSound::Pop, AudioEventId::SoundTap, 0.6f},
      {UiSound::IntroCannonPuff, AudioEventId::BanThuong, 0.45f},
      {UiSound::LevelTitleLand, AudioEventId::SoundTap, 0.55f},
      {static_cast<UiSound>(23), AudioEventId::None, 1.0f},
      {static_cast<UiSound>(-1), AudioEventId::None, 1.0f},
  };
  for (const Case& c : cases) {
    float volume = -5.0f;
    EXPECT_EQ(UiSfx::EventFor(c.sound, volume), c.event) << static_cast<int>(c.sound);
    EXPECT_FLOAT_EQ(volume, c.volume) << static_cast<int>(c.sound);
  }
}

TEST(UiSfxTest, OnlyMappedSoundsReachTheAudioKit) {
  engine::Runtime rt;
  const int before = AudioKit::AudioHelper::RequestStamp();
  UiSfx::Play(static_cast<UiSound>(23));
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before);
  UiSfx::Play(UiSound::Pop);
  EXPECT_GT(AudioKit::AudioHelper::RequestStamp(), before);
}

}  // namespace
