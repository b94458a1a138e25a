/*
 * Plays the loading stories frame by frame and checks which story is chosen, how long it lasts,
 * which beats it raises and what it stores in the preferences. The first group drives the logo's
 * motion directly: PlayShow, step past MinShowDuration, PlayHide, step past HideDuration. The
 * second group attaches the logo to a whole overlay and lets a loading task drive it instead.
 * Expected durations are computed from the same timeline classes with default definitions, so they
 * hold only while a test leaves those definitions at their defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/UiImage.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/screens/stories/LoadingStoryLogo.h"
#include "ui/screens/stories/LoadingStoryFactory.h"
#include "ui/screens/stories/tests/StoryTestSupport.h"

namespace {

using engine::StoredPreferences;
using K = LoadingStoryKind;
using B = LoadingStoryBeat;

// Base of the other keys: a suffix names the boot counter or a story, while CannonShot uses the
// bare key.
const std::string Root = "Quorvel.LoadingStory.Seen";

// Gives the expected intro length in seconds at the final tempo, that is, after the repeat factor
// and the definition's tempoScale have been multiplied in.
float IntroEndAt(K kind, float tempo) {
  switch (kind) {
    case K::CannonShot: return LoadingStoryTimeline(CannonShotStoryConfig{}, tempo).IntroEnd;
    case K::ShatterRewind: return RewindStoryTimeline(ShatterRewindStoryConfig{}, tempo).IntroEnd;
    case K::FireworksParade:  // the logo's plates carry one letter piece per letter of the name
      return ParadeStoryTimeline(FireworksParadeStoryConfig{}, nullptr, tempo,
                                 static_cast<int>(LoadingStoryLogo::FirstWord.size()),
                                 static_cast<int>(LoadingStoryLogo::SecondWord.size()))
          .IntroEnd;
  }
  return 0;
}

using StoryMotion = StoryFixture;

TEST_F(StoryMotion, SeenKeysAndTheRepeatTempo) {
  struct Case {
    K kind;
    const char* key;
    // False for the parade: its key is still absent after a full show, so its second show runs at
    // the first-boot tempo again.
    bool marksSeen;
  } cases[] = {
      {K::CannonShot, "Quorvel.LoadingStory.Seen", true},
      {K::ShatterRewind, "Quorvel.LoadingStory.Seen.ShatterRewind", true},
      {K::FireworksParade, "Quorvel.LoadingStory.Seen.FireworksParade", false},
  };
  int boots = 0;
  for (const Case& c : cases) {
    Use(c.kind);
    motion->PlayShow();
    ++boots;
    EXPECT_EQ(motion->CurrentStory(), c.kind);
    EXPECT_NEAR(motion->MinShowDuration(), IntroEndAt(c.kind, 1.0f), 1e-4f) << "first show at the first-boot tempo";
    // Starting a show leaves no mark yet; for the stories that store one, it is there once the
    // hide has run to its end.
    EXPECT_FALSE(StoredPreferences::HasKey(c.key));
    StepSeconds(motion->MinShowDuration() + 0.1f);
    motion->PlayHide();
    StepSeconds(motion->HideDuration() + 0.1f);
    EXPECT_EQ(StoredPreferences::HasKey(c.key), c.marksSeen) << c.key;
    if (c.marksSeen) {
      EXPECT_EQ(StoredPreferences::GetInt(c.key), 1);
    }
    motion->PlayShow();
    ++boots;
    // 1.35 is the default repeatBootTempo. For CannonShot the intro shrinks from 1.16 s to 1.16 /
    // 1.35, about 0.86 s.
    EXPECT_NEAR(motion->MinShowDuration(), IntroEndAt(c.kind, c.marksSeen ? 1.35f : 1.0f), 1e-4f) << c.key;
    // The counter is shared by the stories and goes up at PlayShow, so it reads 2, 4 and 6 at the
    // end of the three rounds.
    EXPECT_EQ(StoredPreferences::GetInt(Root + ".Boot"), boots) << "a fixed pick still counts boots";
    // The second show is never hidden, so it has to be stopped before the next round switches the
    // story.
    motion->CancelAndRest();
  }
}

TEST_F(StoryMotion, TheDefinitionsTempoScaleMultipliesTheTempo) {
  auto def = std::make_shared<CannonShotStoryConfig>();
  def->tempoScale = 2;
  config->stories = {def};
  // Marks CannonShot as seen, which brings in the repeat tempo: 1.35 * 2 = 2.7, and the intro
  // drops to 1.16 / 2.7, about 0.43 s.
  StoredPreferences::SetInt(Root, 1);
  motion->PlayShow();
  EXPECT_NEAR(motion->MinShowDuration(), IntroEndAt(K::CannonShot, 2.7f), 1e-4f);
  EXPECT_EQ(motion->ActiveDefinition(), def.get());
}

TEST_F(StoryMotion, PlayHideDuringTheIntroFiresEveryIntroBeatInOrderThenTheClimax) {
  Use(K::FireworksParade);
  motion->PlayShow();
  // One frame is far too short for any letter to land, so the intro beats checked below come from
  // PlayHide catching up and not from time passing.
  Steps(1);
  motion->PlayHide();
  // Cluster heads of the first word pop, cluster tails of the second word slam.
  const std::vector<B> intro{B::LetterPopped, B::LetterPopped, B::LetterSlammed, B::LetterSlammed};
  // Guards the begin() + 4 range below, which would run past the end of a shorter list.
  ASSERT_GE(beats.size(), intro.size());
  EXPECT_EQ(std::vector<B>(beats.begin(), beats.begin() + 4), intro);
  StepSeconds(motion->HideDuration() + 0.1f);
  std::vector<B> climax;
  // Puffs and rocket launches belong to the barrage and may fall between the other beats, so they
  // are filtered out and only the order of the rest is compared.
  for (std::size_t i = 4; i < beats.size(); ++i)
    if (beats[i] != B::CannonPuff && beats[i] != B::RocketLaunched) climax.push_back(beats[i]);
  EXPECT_EQ(climax, (std::vector<B>{B::LauncherRaised, B::LauncherRaised, B::AmmoLoaded, B::CannonFired,
                                    B::FireworksVolley}));
}

TEST_F(StoryMotion, ClimaxBeatsOfTheOtherStories) {
  struct Case {
    K kind;
    std::vector<B> expected;
  } cases[] = {
      {K::CannonShot, {B::AmmoLoaded, B::CannonFired, B::TitleSlammed}},
      {K::ShatterRewind, {B::RewindSurge, B::AmmoLoaded, B::LogoReassembled, B::CannonFired}},
  };
  for (const Case& c : cases) {
    Use(c.kind);
    motion->PlayShow();
    StepSeconds(motion->MinShowDuration() + 0.1f);
    // The intros of these two stories raise no beats, so whatever is recorded later comes from the
    // climax.
    EXPECT_TRUE(beats.empty());
    motion->PlayHide();
    StepSeconds(motion->HideDuration() + 0.1f);
    EXPECT_EQ(beats, c.expected) << KindName(c.kind);
    // The recorder keeps adding across rounds; without this the next round's emptiness check would
    // fail.
    beats.clear();
  }
}

TEST_F(StoryMotion, AlternatingBootsWalkTheRotationFromThePreferredStory) {
  Use(K::ShatterRewind, LoadingStoryPick::AlternateEachBoot);
  std::vector<K> played;
  // A show may start while the previous one is still up, and each start counts as a boot. Boots 0
  // to 3 step on from ShatterRewind and wrap after the third story.
  for (int i = 0; i < 4; ++i) {
    motion->PlayShow();
    played.push_back(*motion->CurrentStory());
  }
  EXPECT_EQ(played, (std::vector<K>{K::ShatterRewind, K::FireworksParade, K::CannonShot, K::ShatterRewind}));
  EXPECT_EQ(StoredPreferences::GetInt(Root + ".Boot"), 4);
  // A preview plays once and leaves the counter alone.
  motion->PreviewFireworksParade();
  EXPECT_EQ(motion->CurrentStory(), K::FireworksParade);
  EXPECT_EQ(StoredPreferences::GetInt(Root + ".Boot"), 4);
  motion->PreviewResetSeen();
  EXPECT_FALSE(StoredPreferences::HasKey(Root + ".Boot"));
}

// The show count comes from the stored preferences, which an edited file may set to the
// largest int: it stays there and the pick still walks the rotation.
TEST_F(StoryMotion, ABootCountAtTheLargestIntStaysThere) {
  Use(K::ShatterRewind, LoadingStoryPick::AlternateEachBoot);
  // 2147483647 leaves 1 when divided by the three stories, so the pick is one step past
  // ShatterRewind, which is FireworksParade. Adding one to this count would overflow a signed int,
  // hence the check that it stays put.
  StoredPreferences::SetInt(Root + ".Boot", INT_MAX);
  motion->PlayShow();
  EXPECT_EQ(motion->CurrentStory(), K::FireworksParade);
  EXPECT_EQ(StoredPreferences::GetInt(Root + ".Boot"), INT_MAX);
}

TEST_F(StoryMotion, AnEmptyRootKeyStoresNothing) {
  motion->seenPrefsKey.clear();
  Use(K::CannonShot, LoadingStoryPick::AlternateEachBoot);
  // Two rounds are needed: with a stored count the second would move on to ShatterRewind, and with
  // a stored mark it would run at 1.35.
  for (int i = 0; i < 2; ++i) {
    PlayThrough();
    EXPECT_EQ(motion->CurrentStory(), K::CannonShot) << "every show has boot index 0";
    EXPECT_NEAR(motion->MinShowDuration(), IntroEndAt(K::CannonShot, 1.0f), 1e-4f) << "never seen";
  }
  EXPECT_FALSE(StoredPreferences::HasKey(Root));
  EXPECT_FALSE(StoredPreferences::HasKey(Root + ".Boot"));
  // The name that would result from adding the suffix to a cleared root.
  EXPECT_FALSE(StoredPreferences::HasKey(".Boot"));
}

TEST_F(StoryMotion, MissingDefinitionsWarnOncePerKind) {
  engine::LogCapture log;
  Use(K::ShatterRewind);
  motion->PlayShow();
  motion->PlayShow();
  Use(K::CannonShot);
  motion->PlayShow();
  int rewind = 0, cannon = 0;
  for (const auto& e : log.Entries()) {
    // The searched text is Vietnamese for "no config yet for ...", and it must match the logged
    // message exactly, as does the CannonShot one.
    if (e.message.find("Chưa có config cho ShatterRewind trong LoadingStoryConfig.stories") != std::string::npos) ++rewind;
    if (e.message.find("Chưa có config cho CannonShot") != std::string::npos) ++cannon;
  }
  EXPECT_EQ(rewind, 1);
  EXPECT_EQ(cannon, 1);
  // The show goes on with a default definition made for the missing kind, which dontSave marks as
  // not belonging to the saved config.
  ASSERT_TRUE(motion->ActiveDefinition());
  EXPECT_TRUE(motion->ActiveDefinition()->dontSave);
}

TEST_F(StoryMotion, WithoutRequiredLayersOrConfigNothingPlays) {
  config->storyEnabled = false;
  motion->PlayShow();
  EXPECT_FALSE(motion->CurrentStory());
  // Both times are exactly zero, so a cover that waits for them is not held up by a story that
  // does not run.
  EXPECT_EQ(motion->MinShowDuration(), 0);
  EXPECT_EQ(motion->HideFadeDelay(), 0);
  motion->PlayHide();  // nothing to play
  EXPECT_TRUE(beats.empty());

  engine::Object& o = engine::Object::Create("Bare");
  LoadingLogoStoryMotion& bare = o.AddComponent<LoadingLogoStoryMotion>();
  bare.config = config;
  // Only the board is assigned, so the second word and the cannon are missing and PlayShow must
  // refuse. The capture opens after this setup, which lets the test demand exactly one log entry.
  bare.board = parts.board;
  engine::LogCapture log;
  bare.PlayShow();
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message,
            "[LoadingStory] Thiếu Board/Tovar/Cannon — chạy Quorvel ▸ Setup ▸ Setup Loading Story.");
  EXPECT_FALSE(bare.CurrentStory());
}

TEST_F(StoryMotion, CancelAndRestPutsTheLogoBackAtRest) {
  Use(K::CannonShot);
  // The rest position has to be read before the show, because the intro moves the board.
  const engine::Vector2 boardRest = parts.board->Owner().GetComponent<engine::UiRect>()->anchoredPosition();
  motion->PlayShow();
  // Five frames are about 0.083 s, past the board's start at 0.04 s and well before it lands at
  // 0.46 s, so it is caught in mid-move.
  Steps(5);
  EXPECT_NE(parts.board->Owner().GetComponent<engine::UiRect>()->anchoredPosition(), boardRest);
  EXPECT_FALSE(parts.tovar->Enabled()) << "the second word waits for the climax";
  motion->CancelAndRest();
  // Stepping on after the cancel shows that no leftover animation pulls the board away again.
  Steps(2);
  EXPECT_EQ(parts.board->Owner().GetComponent<engine::UiRect>()->anchoredPosition(), boardRest);
  EXPECT_TRUE(parts.tovar->Enabled());
  EXPECT_EQ(motion->CurrentStory(), K::CannonShot) << "the presentation keeps answering for the last story";
}

}  // namespace

namespace {

// Tests the logo inside a complete overlay, where the cover decides when to show and hide.
// Preferences are emptied for each test, so a story plays as on a first boot, at tempo 1.
class StoryOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    config->playSfx = false;
    config->playHaptics = false;
    overlay = LoadingOverlay::Build();
  }
  // Returns the number of the frame after which the cover was gone, counted from 1, or -1 if it
  // was still up after limit frames.
  int StepsUntilHidden(int limit) {
    for (int i = 1; i <= limit; ++i) {
      rt.Step(1.0 / 60);
      if (!overlay.loading->IsShown()) return i;
    }
    return -1;
  }
  // Declared before overlay, so it is destroyed after the handles that overlay holds.
  engine::Runtime rt;
  std::shared_ptr<LoadingStoryConfig> config = std::make_shared<LoadingStoryConfig>();
  LoadingOverlayParts overlay;
};

TEST_F(StoryOverlay, TheCoverWaitsForTheIntroAndHoldsForTheClimax) {
  LoadingStoryLogoParts logo = LoadingStoryLogo::Attach(overlay, config);
  std::vector<LoadingStoryBeat> beats;
  // Subscribed before the task begins, so no beat of the show can be missed.
  logo.motion->Beat().Add(engine::Action<LoadingStoryBeat>([&](LoadingStoryBeat b) { beats.push_back(b); }));
  // The task completes at once, which leaves the story as the thing that keeps the cover up.
  overlay.loading->BeginTask("boot", 1.0f)->Complete();
  EXPECT_EQ(logo.motion->CurrentStory(), LoadingStoryKind::CannonShot);
  const int frames = StepsUntilHidden(60 * 10);
  const float intro = LoadingStoryTimeline(CannonShotStoryConfig{}, 1).IntroEnd;
  const float fade = LoadingStoryTimeline(CannonShotStoryConfig{}, 1).FadeDelay;
  ASSERT_GT(frames, 0);
  // At least 1.16 + 1.09 = 2.25 s, or 135 frames; the slack of 0.02 s is a little over one frame.
  EXPECT_GE(frames / 60.0f, intro + fade - 0.02f) << "the intro plays out, then the climax holds the cover";
  EXPECT_EQ(beats, (std::vector<LoadingStoryBeat>{LoadingStoryBeat::AmmoLoaded, LoadingStoryBeat::CannonFired,
                                                  LoadingStoryBeat::TitleSlammed}));
}

TEST_F(StoryOverlay, AttachingToACoverThatIsUpStartsTheStoryAtOnce) {
  // The task is left unfinished so that the cover is still up when the logo is attached.
  auto task = overlay.loading->BeginTask("boot", 1.0f);
  rt.Step(1.0 / 60);
  LoadingStoryLogoParts logo = LoadingStoryLogo::Attach(overlay, config);
  EXPECT_EQ(logo.motion->CurrentStory(), LoadingStoryKind::CannonShot);
  EXPECT_EQ(overlay.loading->motion, logo.motion);
  EXPECT_FALSE(LoadingStoryLogo::Attach(LoadingOverlayParts{}, config).motion) << "no overlay, no logo";
}

}  // namespace
