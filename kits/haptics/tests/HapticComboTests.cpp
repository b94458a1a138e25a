/*
 * Plays runs of combo successes through HapticHelper, then checks the streak the manager holds,
 * how many vibrations reached the provider and what the newest one was. The clock moves only when
 * a test steps it, so the gap between vibrations and the expiry of a streak are hit on purpose.
 * The Control group is forced because the other groups can change the intensities compared here.
 */
#include <gtest/gtest.h>

#include "kits/haptics/tests/HapticFixture.h"

namespace HapticKit {
namespace {

class HapticComboTest : public test::HapticTest {
 protected:
  HapticComboTest() { Manager().ForceABGroup(ABTest::HapticABGroup::Control); }
  // What the last combo call played: a type with its intensity, or "pattern".
  std::string Played() const {
    const auto& p = Last();
    if (p.pattern) return "pattern";
    return std::string(*engine::EnumName(p.type)) + "@" + std::to_string(static_cast<int>(p.intensity));
  }
};

TEST_F(HapticComboTest, StreaksEscalateToThePattern) {
  std::vector<std::string> played;
  std::vector<std::string> lines;
  Manager().OnHapticPlayed() += [&](HapticType, HapticIntensity, const std::string& l) { lines.push_back(l); };
  for (int i = 0; i < 7; ++i) {
    HapticHelper::ComboGemCorrect();
    played.push_back(Played());
    // One second is past the gap between vibrations and short of the streak's expiry, so all seven
    // calls count and vibrate: 1 and 2 are medium, 3 to 5 heavy, 6 and 7 the pattern.
    Ms(1000);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Medium@128", "Medium@128", "Heavy@255", "Heavy@255", "Heavy@255",
                                              "pattern", "pattern"}));
  EXPECT_EQ(*Last().pattern, HapticPattern::Combo());
  EXPECT_EQ(lines.front(), "Combo(Medium, Medium) Streak=1");
  EXPECT_EQ(lines[5], "Combo Pattern! Streak=6 Level=3");
  EXPECT_EQ(Manager().ComboStreak(), 7);
}

struct GapCase {
  double gapSeconds;
  int streakAfter;
};

TEST_F(HapticComboTest, TheStreakExpiresAfterAQuietSpell) {
  // Binary-exact steps: "exactly five seconds" is exact.
  for (const GapCase c : {GapCase{5.0, 2}, GapCase{5.25, 1}}) {
    SCOPED_TRACE(c.gapSeconds);
    Manager().ResetCombo();
    rt.Step(0.25);
    HapticHelper::ComboGemCorrect();
    rt.Step(c.gapSeconds);
    HapticHelper::ComboGemCorrect();
    EXPECT_EQ(Manager().ComboStreak(), c.streakAfter);
  }
}

TEST_F(HapticComboTest, NoExpiryWithoutAResetTime) {
  for (float seconds : {0.0f, -1.0f}) {
    auto profile = std::make_shared<HapticProfile>();
    profile->comboResetSeconds = seconds;
    Manager().SetProfile(profile);
    Manager().ResetCombo();
    HapticHelper::ComboGemCorrect();
    rt.Step(60.0);
    HapticHelper::ComboGemCorrect();
    EXPECT_EQ(Manager().ComboStreak(), 2);
  }
}

TEST_F(HapticComboTest, FastSuccessesCountButVibrateOnlyPastTheGap) {
  HapticHelper::ComboGemCorrect();
  Ms(10);
  HapticHelper::ComboGemCorrect();
  Ms(10);
  HapticHelper::ComboGemCorrect();
  EXPECT_EQ(Manager().ComboStreak(), 3);
  EXPECT_EQ(Count(), 1u);
  // The successes at 0, 10 and 20 ms made the streak 3, but only the first vibrated. At 60 ms the
  // fourth is past the gap and plays the level its full streak has earned.
  Ms(40);
  HapticHelper::ComboGemCorrect();
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(Played(), "Heavy@255");
}

TEST_F(HapticComboTest, ProfileThresholdsAndAnEmptyList) {
  auto profile = std::make_shared<HapticProfile>();
  profile->comboThresholds = {2, 4};
  Manager().SetProfile(profile);
  std::vector<std::string> played;
  for (int i = 0; i < 4; ++i) {
    HapticHelper::ComboGemCorrect();
    played.push_back(Played());
    Ms(100);
  }
  // With {2, 4}, streak 1 is below both thresholds, 2 and 3 have reached the first, and 4 reaches
  // the last and gets the pattern.
  EXPECT_EQ(played, (std::vector<std::string>{"Light@64", "Medium@128", "Medium@128", "pattern"}));

  profile->comboThresholds.clear();
  Manager().SetProfile(profile);
  Manager().ResetCombo();
  // With no thresholds the first success already counts as the top level.
  HapticHelper::ComboGemCorrect();
  EXPECT_EQ(Played(), "pattern");
}

TEST_F(HapticComboTest, DisabledCombosPlayMediumUnderTheNormalCooldowns) {
  auto profile = std::make_shared<HapticProfile>();
  profile->enableCombo = false;
  Manager().SetProfile(profile);
  HapticHelper::ComboGemCorrect();
  HapticHelper::ComboGemCorrect();  // inside the gap
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Played(), "Medium@-1");
  EXPECT_EQ(Manager().ComboStreak(), 0);
}

TEST_F(HapticComboTest, CancelAndResetClearTheStreak) {
  HapticHelper::ComboGemCorrect();
  Ms(100);
  HapticHelper::ComboGemCorrect();
  HapticHelper::Cancel();
  EXPECT_EQ(Manager().ComboStreak(), 0);
  // Gives ResetCombo a streak to clear; a success counts even inside the gap.
  HapticHelper::ComboGemCorrect();
  HapticHelper::ResetCombo();
  EXPECT_EQ(Manager().ComboStreak(), 0);
}

}  // namespace
}  // namespace HapticKit
