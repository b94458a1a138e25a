/*
 * Runs the SDL audio backend against SDL's dummy driver and checks which device a runtime picks.
 * The fixture sets the driver variable before each test body, because SDL reads it when its audio
 * starts, and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// SDL's "dummy" driver plays into nothing, so the real backend can run on any machine.
class AudioSdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioSdlDeviceTest, OpensAndTakesBlocks) {
  auto device = OpenSdlAudioDevice(AudioSystem::SampleRate);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name(), "sdl:dummy");
  EXPECT_TRUE(device->IsAudible());
  const std::vector<float> block(2 * 800, 0.25f);
  device->Submit(block);
  // An empty block must be accepted as well.
  device->Submit({});
}

TEST_F(AudioSdlDeviceTest, WindowedRuntimesUseTheSoundCardAndHeadlessOnesTheNullDevice) {
  {
    // The enclosing braces end this runtime before the headless one is created.
    Runtime::Options options;
    options.headless = false;
    options.clock = std::make_unique<ManualClock>();
    Runtime rt(std::move(options));
    EXPECT_EQ(AudioSystem::Current().Device().Name(), "sdl:dummy");
    rt.StepFrames(3);
    // Three steps of 1/60 s at 48000 Hz mix 800 frames each.
    EXPECT_EQ(AudioSystem::Current().MixedFrames(), 2400u);
  }
  Runtime headless;
  EXPECT_EQ(AudioSystem::Current().Device().Name(), "null");
  EXPECT_FALSE(AudioSystem::Current().Device().IsAudible());
}

}  // namespace
}  // namespace engine
