/*
 * Checks the three accessibility helpers through the running manager: the screen flash, the audio
 * thud and the link from sound to vibration. The fixtures build objects with the components under
 * test, and the tests then switch vibration off or on, play a type and step time by hand. Results
 * are read where they appear: in the image's colour, the source's output samples or the count of
 * recorded plays. Component order matters in the fixtures, since a helper looks for its image or
 * source on its own object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiImage.h"
#include "kits/haptics/AudioHapticLinker.h"
#include "kits/haptics/AudioSourceHapticFallback.h"
#include "kits/haptics/ScreenFlashFeedback.h"
#include "kits/haptics/tests/HapticFixture.h"

namespace HapticKit {
namespace {

using Accessibility::AudioSourceHapticFallback;
using Accessibility::ScreenFlashFeedback;
using AudioSync::AudioHapticLinker;

// Every sample has the same value, so the clip's RMS equals its level and an output sample can be
// predicted. A clip of 0.1 s has 800 mono frames.
std::shared_ptr<engine::AudioClip> Level(float seconds, float level) {
  const int frames = static_cast<int>(seconds * 8000.0f);
  auto clip = engine::AudioClip::Create("level", frames, 1, 8000);
  const std::vector<float> data(static_cast<std::size_t>(frames), level);
  clip->SetData(data, 0);
  return clip;
}

class HapticFlashTest : public test::HapticTest {
 protected:
  // The image is added before the flash so that creation can find it. Its opaque grey lets a test
  // see the alpha cleared while the other channels stay.
  HapticFlashTest() {
    engine::Object& o = engine::Object::Create("flash");
    image = &o.AddComponent<engine::UiImage>();
    image->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    flash = &o.AddComponent<ScreenFlashFeedback>();
  }
  float Alpha() const { return image->color.a; }
  engine::UiImage* image = nullptr;
  ScreenFlashFeedback* flash = nullptr;
};

// The flash's own flag starts as true, so finding it inactive shows that the manager switched it
// while vibration is available.
TEST_F(HapticFlashTest, CreationClearsTheImageAndRegisters) {
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  EXPECT_EQ(&Manager().AccessibilityFeedback(), flash);
  EXPECT_FALSE(flash->IsActive()) << "vibration is on";
}

// The bounds the alpha must keep at a given time after the trigger; equal bounds demand an exact
// value.
struct AlphaSample {
  double atMs;
  float low;
  float high;
};

// The rise gives 0.4 × 10/50 = 0.08 at 10 ms and 0.24 at 30 ms. The fall starts at 110 ms, so 170
// ms is halfway, at 0.2; the wider bounds there allow for a frame of drift, about 0.033.
TEST_F(HapticFlashTest, VibrationOffFlashesTheTypesColour) {
  // A default profile has a white flash colour, so the green of 0.2 checked below shows that the
  // component's colour for the type was used.
  auto profile = std::make_shared<HapticProfile>();
  Manager().SetProfile(profile);
  HapticHelper::SetEnabled(false);
  ASSERT_TRUE(flash->IsActive());
  HapticHelper::Play(HapticType::Error);
  // Up to 0.4 over 50 ms, held 60 ms, down over 120 ms; a frame is 10 ms.
  double now = 0.0;
  for (const AlphaSample s : {AlphaSample{10, 0.079f, 0.081f}, AlphaSample{30, 0.23f, 0.25f},
                              AlphaSample{60, 0.399f, 0.401f}, AlphaSample{100, 0.399f, 0.401f},
                              AlphaSample{170, 0.16f, 0.24f}, AlphaSample{250, 0.0f, 0.0f}}) {
    SCOPED_TRACE(s.atMs);
    // The samples share one flash, so time only moves on from the previous sample.
    while (now < s.atMs - 1e-9) {
      rt.Step(0.01);
      now += 10.0;
    }
    EXPECT_GE(Alpha(), s.low);
    EXPECT_LE(Alpha(), s.high);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.2f);
  }
}

// At 100 ms the red flash is in its hold at 0.4. One 10 ms frame into the new one, the alpha must
// be a fifth of 0.35, or 0.07, which proves the restart from zero.
TEST_F(HapticFlashTest, ANewFlashRestartsFromZeroInItsOwnColour) {
  HapticHelper::SetEnabled(false);
  Manager().SetAccessibilityMode(true);
  HapticHelper::Play(HapticType::Error);
  rt.StepSeconds(0.1);
  HapticHelper::Play(HapticType::Success);
  rt.Step(0.01);
  EXPECT_FLOAT_EQ(image->color.g, 1.0f);
  EXPECT_NEAR(Alpha(), 0.35f * 0.2f, 0.002f);
}

TEST_F(HapticFlashTest, WithoutAnImageEveryTriggerIsIgnored) {
  engine::Object& bare = engine::Object::Create("bare");
  auto& noImage = bare.AddComponent<ScreenFlashFeedback>();
  // Switched on explicitly, so that the missing image and not the switch is what stops the
  // trigger.
  noImage.SetIsActive(true);
  noImage.TriggerFeedback(HapticType::Error);
  rt.StepFrames(3);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

// The lookup reads only the colour fields, so a bare component without an object is enough.
// CustomLong and the unlisted 77 both take the fallback colour.
TEST(HapticFlashColours, ByType) {
  ScreenFlashFeedback f;
  EXPECT_EQ(f.GetColorForType(HapticType::Peek), f._colorLight);
  EXPECT_EQ(f.GetColorForType(HapticType::Rigid), f._colorHeavy);
  EXPECT_EQ(f.GetColorForType(HapticType::Nope), f._colorError);
  EXPECT_EQ(f.GetColorForType(HapticType::Selection), f._colorSelect);
  EXPECT_EQ(f.GetColorForType(HapticType::CustomLong), f._colorMedium);
  EXPECT_EQ(f.GetColorForType(static_cast<HapticType>(77)), f._colorMedium);
}

// Sets up a thud fallback with a light and a heavy clip and no medium one. The clips are member
// initialisers, so they exist before the constructor's body assigns them.
class HapticThudTest : public test::HapticTest {
 protected:
  HapticThudTest() {
    engine::Object& o = engine::Object::Create("thud");
    source = &o.AddComponent<engine::AudioSource>();
    fallback = &o.AddComponent<AudioSourceHapticFallback>();
    fallback->_lightThudClip = light;
    fallback->_heavyThudClip = heavy;
  }
  engine::AudioSource* source = nullptr;
  AudioSourceHapticFallback* fallback = nullptr;
  std::shared_ptr<engine::AudioClip> light = Level(0.1f, 0.1f);
  std::shared_ptr<engine::AudioClip> heavy = Level(0.1f, 0.9f);
};

TEST_F(HapticThudTest, ThudsByTypeAtHalfVolume) {
  EXPECT_FALSE(source->PlayOnAwake());
  EXPECT_EQ(&Manager().AudioFallback(), fallback);
  EXPECT_FALSE(fallback->IsActive());
  EXPECT_EQ(fallback->ClipFor(HapticType::Nope), light);
  EXPECT_EQ(fallback->ClipFor(HapticType::Warning), heavy);
  EXPECT_EQ(fallback->ClipFor(HapticType::Success), nullptr) << "no medium clip assigned";

  HapticHelper::SetEnabled(false);
  EXPECT_TRUE(fallback->IsActive());
  HapticHelper::Play(HapticType::Success);
  EXPECT_FALSE(source->IsPlaying()) << "a missing clip plays nothing";
  HapticHelper::Play(HapticType::Warning);
  EXPECT_TRUE(source->IsPlaying());
  rt.Step();
  std::array<float, 8> out{};
  source->GetOutputData(out, 0);
  // The constant clip makes the expected sample simple: level 0.9 at half volume is 0.45.
  EXPECT_NEAR(out.back(), 0.9f * 0.5f, 1e-4f);
}

// The later fallback replaces the earlier one in the manager. Destroying the earlier must not
// unseat it, while destroying the later must leave the manager with another, inactive fallback.
// Each destruction is given a step before its check.
TEST_F(HapticThudTest, DestroyedFallbackWithdrawsOnlyItself) {
  engine::Object& other = engine::Object::Create("other");
  other.AddComponent<engine::AudioSource>();
  auto& second = other.AddComponent<AudioSourceHapticFallback>();
  EXPECT_EQ(&Manager().AudioFallback(), &second);
  engine::Object::Destroy(fallback->Owner());  // not the registered one
  rt.Step();
  EXPECT_EQ(&Manager().AudioFallback(), &second);
  engine::Object::Destroy(other);
  rt.Step();
  // Only the address of the destroyed component is compared; the object itself is not read.
  EXPECT_NE(&Manager().AudioFallback(), &second);
  EXPECT_FALSE(Manager().AudioFallback().IsActive());
}

// --- the audio link --------------------------------------------------------------------------

class HapticLinkTest : public test::HapticTest {
 protected:
  // The source is already playing when the linker joins it, and looping keeps a one-second clip
  // sounding through longer runs.
  AudioHapticLinker& Linker(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::Object& o = engine::Object::Create("speaker");
    auto& s = o.AddComponent<engine::AudioSource>();
    s.SetPlayOnAwake(false);
    s.SetClip(clip);
    s.SetLoop(true);
    s.Play();
    return o.AddComponent<AudioHapticLinker>();
  }
};

TEST_F(HapticLinkTest, ALoudClipVibratesAndSilenceDoesNot) {
  Manager().ForceABGroup(ABTest::HapticABGroup::Control);
  Linker(Level(1.0f, 0.0f));
  rt.StepSeconds(1.0);
  EXPECT_EQ(Count(), 0u) << "a playing but silent source";

  auto& loud = Linker(Level(1.0f, 0.5f));
  rt.StepSeconds(1.0);
  EXPECT_NEAR(loud.LastRms(), 0.5f, 1e-4f);
  // At most every 50 ms, and the manager's 30 ms gap lets those through.
  EXPECT_GE(Count(), 14u);
  // One vibration per 50 ms makes 20 in a second, and one more at the start gives 21; the lower
  // bound leaves room for waits that stretch to whole frames.
  EXPECT_LE(Count(), 21u);
  EXPECT_EQ(Last().type, HapticType::Light);
  EXPECT_EQ(Last().intensity, HapticIntensity::Default);

  HapticHelper::SetEnabled(false);
  // The loud source goes on looping, so a count that stands still shows the switch at work.
  const std::size_t before = Count();
  rt.StepSeconds(0.5);
  EXPECT_EQ(Count(), before);
}

TEST_F(HapticLinkTest, QuietAudioUnderTheThresholdAndAnInactiveLink) {
  auto& quiet = Linker(Level(1.0f, 0.08f));
  rt.StepSeconds(0.5);
  EXPECT_EQ(Count(), 0u);
  // With the threshold at 0.05 the level of 0.08 would be loud enough, so the next zero count is
  // owed to the inactive link alone; switching it on again must then produce vibrations.
  quiet._rmsThreshold = 0.05f;
  quiet.SetActive(false);
  rt.StepSeconds(0.5);
  EXPECT_EQ(Count(), 0u);
  quiet.SetActive(true);
  rt.StepSeconds(0.5);
  EXPECT_GT(Count(), 0u);
}

}  // namespace
}  // namespace HapticKit
