/*
 * Checks the timing arithmetic of the stories without a runtime: the timelines, the motion curves,
 * the choice of a story, config lookups and the launch cadence. Timeline tables list seconds at
 * tempo 1, and the helper divides them by the tempo under test. The cadence tests follow one
 * protocol: Reset with settings, tempo, first delay and first side, then Tick with small time
 * steps until it reports a launch and its side.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ui/screens/stories/LaunchCadence.h"
#include "ui/screens/stories/LoadingStoryFactory.h"
#include "ui/screens/stories/LoadingStoryTimelines.h"
#include "ui/screens/stories/StoryConfigs.h"

namespace {

constexpr float Eps = 1e-4f;
// First boot and the default repeat tempo.
constexpr float Tempos[] = {1.0f, 1.35f};

struct Beat {
  const char* name;
  float atTempo1;
  float actual;
};

// A tempo speeds time up, so each expected value is divided by it: BoardLand at 0.46 s becomes
// 0.46 / 1.35, about 0.341 s.
void ExpectScaled(const std::vector<Beat>& beats, float tempo) {
  for (const Beat& b : beats) EXPECT_NEAR(b.actual, b.atTempo1 / tempo, Eps) << b.name << " at tempo " << tempo;
}

TEST(StoryTimeline, CannonShotBeatsAtBothTempos) {
  const CannonShotStoryConfig c;
  for (float tempo : Tempos) {
    const LoadingStoryTimeline t(c, tempo);
    // Two clocks share the table. Entries up to IntroEnd count from the start of the show, those
    // from AmmoLand on count from the start of the climax, so AmmoLand at 0.42 does not come
    // before CannonStart at 0.52.
    ExpectScaled({{"BoardStart", 0.04f, t.BoardStart},
                  {"BoardLand", 0.46f, t.BoardLand},
                  {"VardleStart", 0.3f, t.VardleStart},
                  {"CannonStart", 0.52f, t.CannonStart},
                  {"IntroEnd", 1.16f, t.IntroEnd},
                  {"AmmoLand", 0.42f, t.AmmoLand},
                  {"FireAt", 0.58f, t.FireAt},
                  {"SlamStart", 0.63f, t.SlamStart},
                  {"SlamLand", 0.79f, t.SlamLand},
                  {"FadeDelay", 1.09f, t.FadeDelay}},
                 tempo);
  }
}

TEST(StoryTimeline, CannonShotWithoutSwingEndsItsIntroAtTheCannonAndClampsTheTempo) {
  CannonShotStoryConfig c;
  // Without the swing the cannon is the last thing to settle, and the intro ends at 0.9 s instead
  // of 1.16 s.
  c.boardSwingDegrees = 0;
  EXPECT_NEAR(LoadingStoryTimeline(c, 1).IntroEnd, 0.9f, Eps);
  // A tempo of 0.01 is raised to 0.1, which stretches the intro to 1.16 / 0.1 = 11.6 s. The
  // tolerance is wider because the division by 0.1 enlarges rounding errors too.
  const LoadingStoryTimeline slow(CannonShotStoryConfig{}, 0.01f);
  EXPECT_NEAR(slow.Tempo, 0.1f, Eps);
  EXPECT_NEAR(slow.IntroEnd, 11.6f, 1e-3f);
}

TEST(StoryTimeline, ShatterRewindBeatsAtBothTempos) {
  const ShatterRewindStoryConfig c;
  for (float tempo : Tempos) {
    const RewindStoryTimeline t(c, tempo);
    ExpectScaled({{"IntroEnd", 0.6f, t.IntroEnd},
                  {"AmmoLand", 0.45f, t.AmmoLand},
                  {"SnapLand", 0.54f, t.SnapLand},
                  {"FireAt", 0.66f, t.FireAt},
                  {"FadeDelay", 1.01f, t.FadeDelay}},
                 tempo);
  }
}

TEST(StoryTimeline, FireworksParadeBeatsAtBothTempos) {
  const FireworksParadeStoryConfig c;
  const LoadingStoryConfig shared;
  for (float tempo : Tempos) {
    const ParadeStoryTimeline t(c, &shared, tempo, 6, 5);
    // Letters come in clusters: 0.025 s between neighbours and 0.13 s from one cluster's first
    // letter to the next, 0.1 to 0.23. The second word is split into two and three letters, so its
    // second cluster starts at its third letter, at 0.54.
    const float vardle[] = {0.1f, 0.125f, 0.15f, 0.23f, 0.255f, 0.28f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(t.VardleLetterAt(i), vardle[i] / tempo, Eps) << "first word letter " << i;
    const float tovar[] = {0.4f, 0.425f, 0.54f, 0.565f, 0.59f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(t.TovarLetterAt(i), tovar[i] / tempo, Eps) << "second word letter " << i;
    ExpectScaled({{"TovarStart", 0.4f, t.TovarStart},
                  {"CannonStart", 0.8f, t.CannonStart},
                  {"CannonPeekAt", 0.95f, t.CannonPeekAt},
                  {"RocketStart", 0.9f, t.RocketStart},
                  {"ConfettiStart", 0.98f, t.ConfettiStart},
                  {"ShotsFrom", 1.25f, t.ShotsFrom},
                  {"RocketsFrom", 1.2f, t.RocketsFrom},
                  {"IntroEnd", 1.38f, t.IntroEnd},
                  {"AmmoLand", 0.42f, t.AmmoLand},
                  {"FireAt", 0.58f, t.FireAt},
                  {"FadeDelay", 1.13f, t.FadeDelay},
                  {"LaunchersUp", 0.42f, t.LaunchersUp}},
                 tempo);
  }
}

TEST(StoryTimeline, ParadeWithoutPeekShootsWhenTheCannonHasRisen) {
  FireworksParadeStoryConfig c;
  c.cannonPeekDegrees = 0;
  // A null shared config is accepted. With the peek at 0 degrees its time drops out, and shots may
  // start as soon as the rise ends.
  const ParadeStoryTimeline t(c, nullptr, 1, 1, 1);
  EXPECT_NEAR(t.ShotsFrom, t.CannonStart + t.CannonRise, Eps);
  EXPECT_EQ(t.VardleLetters, 1);
}

TEST(StoryTimeline, ClusterTimingTable) {
  // Five letters are covered by the list; letters past them each form a cluster of their own.
  // Index 4 is the third letter of the second cluster: 1.0 + 2 * 0.1 = 1.2. Index 7 is two
  // clusters past index 5: 2.0 + 2 * 1.0 = 4.0. A negative index counts as 0.
  const std::vector<int> clusters{2, 3};
  struct Case {
    int index;
    float offset;
    bool head, tail;
  } cases[] = {
      {-3, 0.0f, true, false}, {0, 0.0f, true, false},  {1, 0.1f, false, true}, {2, 1.0f, true, false},
      {4, 1.2f, false, true},  {5, 2.0f, true, true},   {7, 4.0f, true, true},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(ParadeStoryTimeline::ClusterOffset(k.index, clusters, 1.0f, 0.1f), k.offset, Eps) << k.index;
    EXPECT_EQ(ParadeStoryTimeline::IsClusterHead(k.index, clusters), k.head) << k.index;
    EXPECT_EQ(ParadeStoryTimeline::IsClusterTail(k.index, 9, clusters), k.tail) << k.index;
  }
  // With no clusters given, each letter stands alone: 3 * 0.5 = 1.5.
  EXPECT_NEAR(ParadeStoryTimeline::ClusterOffset(3, {}, 0.5f, 0.1f), 1.5f, Eps);
  EXPECT_TRUE(ParadeStoryTimeline::IsClusterTail(8, 9, clusters));
}

TEST(StoryCurves, AmmoPathTremblesAndScales) {
  const engine::Vector2 a{0, 0}, b{100, 0};
  EXPECT_NEAR(LoadingStoryTimeline::AmmoPath(a, b, 40, 0).x, 0, Eps);
  // Progress 2 is held at 1, so the ammo stays on its target instead of flying past it.
  EXPECT_NEAR(LoadingStoryTimeline::AmmoPath(a, b, 40, 2).x, 100, Eps);
  // Halfway along, the path rises to half of the given 40, not to all of it.
  EXPECT_NEAR(LoadingStoryTimeline::AmmoPath(a, b, 40, 0.5f).y, 20, Eps);
  // The scale starts at 1, peaks at 1.3 halfway and ends at 0.45.
  EXPECT_NEAR(LoadingStoryTimeline::AmmoScale(1.3f, 0.45f, 0), 1, Eps);
  EXPECT_NEAR(LoadingStoryTimeline::AmmoScale(1.3f, 0.45f, 0.5f), 1.3f, Eps);
  EXPECT_NEAR(LoadingStoryTimeline::AmmoScale(1.3f, 0.45f, 1), 0.45f, Eps);
  // A start of 1 leaves no span to ramp over; the result must be 0, not a division by zero.
  EXPECT_EQ(LoadingStoryTimeline::Tremble(1, 1), 0);
  EXPECT_EQ(LoadingStoryTimeline::Tremble(0.5f, 0.8f), 0);
  // Halfway through what remains after the start: (0.9 - 0.8) / (1 - 0.8) = 0.5.
  EXPECT_NEAR(LoadingStoryTimeline::Tremble(0.9f, 0.8f), 0.5f, Eps);
  EXPECT_NEAR(LoadingStoryTimeline::Tremble(1, 0.8f), 1, Eps);
}

TEST(StoryCurves, BarrageCurves) {
  float s = 0, a = 0;
  // The result tells whether the flame is visible at that time: false before 0 and again from 0.04
  // + 0.16 = 0.2 s on.
  EXPECT_FALSE(ParadeStoryTimeline::FlameEnvelope(-0.1f, 0.04f, 0.16f, 0.4f, 1.15f, s, a));
  EXPECT_TRUE(ParadeStoryTimeline::FlameEnvelope(0, 0.04f, 0.16f, 0.4f, 1.15f, s, a));
  EXPECT_NEAR(s, 0.4f, Eps);
  EXPECT_EQ(a, 1);
  // At the end of the growth phase the scale has gone from 0.4 to its peak of 1.15.
  EXPECT_TRUE(ParadeStoryTimeline::FlameEnvelope(0.04f, 0.04f, 0.16f, 0.4f, 1.15f, s, a));
  EXPECT_NEAR(s, 1.15f, Eps);
  // Halfway through the fade, (0.12 - 0.04) / 0.16 = 0.5, and the alpha is 0.5 to the power 1.5,
  // about 0.354.
  EXPECT_TRUE(ParadeStoryTimeline::FlameEnvelope(0.12f, 0.04f, 0.16f, 0.4f, 1.15f, s, a));
  EXPECT_NEAR(a, std::pow(0.5f, 1.5f), Eps);
  EXPECT_FALSE(ParadeStoryTimeline::FlameEnvelope(0.2f, 0.04f, 0.16f, 0.4f, 1.15f, s, a));

  EXPECT_EQ(ParadeStoryTimeline::SteerWeight(0.2f, 0.22f, 0.3f), 0);
  // A ramp of length 0 switches straight to full weight, without dividing by it.
  EXPECT_EQ(ParadeStoryTimeline::SteerWeight(0.3f, 0.22f, 0), 1);
  // Steering starts at 0.22 s and ramps up over 0.3 s: (0.37 - 0.22) / 0.3 = 0.5.
  EXPECT_NEAR(ParadeStoryTimeline::SteerWeight(0.37f, 0.22f, 0.3f), 0.5f, Eps);
  // Across the ±π seam the heading turns the short way.
  EXPECT_NEAR(ParadeStoryTimeline::SteerHeading(3.0f, -3.0f, 0.1f), 3.1f, Eps);
  // The remaining turn of 0.05 is smaller than the step limit of 0.1, so the heading lands on its
  // goal and does not overshoot.
  EXPECT_NEAR(ParadeStoryTimeline::SteerHeading(0.0f, 0.05f, 0.1f), 0.05f, Eps);

  // 90 degrees points up, and the hidden point lies 300 units behind the muzzle, so straight below
  // it.
  const engine::Vector2 hidden = ParadeStoryTimeline::HiddenLaunchPoint({0, 0}, 90, 300);
  EXPECT_NEAR(hidden.x, 0, 1e-3f);
  EXPECT_NEAR(hidden.y, -300, 1e-3f);
  const engine::Vector2 t = ParadeStoryTimeline::RocketTarget({0, 0}, 90, 5, 22, 1000, {-500, 120}, {500, 500});
  EXPECT_NEAR(t.y, 500, Eps);  // clamped into the box; cone position clamped to 1
  EXPECT_LT(t.x, 0);
  // Progress beyond 1 is held at 1, giving the end interval of 0.3.
  EXPECT_NEAR(ParadeStoryTimeline::Interval(0.8f, 0.3f, 2), 0.3f, Eps);
}

// ---- pick ----

TEST(StoryPick, PickTable) {
  using K = LoadingStoryKind;
  using P = LoadingStoryPick;
  auto all = [](K) { return true; };
  auto noParade = [](K k) { return k != K::FireworksParade; };
  auto none = [](K) { return false; };
  // Alternating walks the kinds that are in rotation, starting at the preferred one and wrapping:
  // with the parade left out, boot 2 is back at CannonShot. If nothing is in rotation, or the pick
  // value is not a known one, the preferred story plays.
  struct Case {
    K preferred;
    P pick;
    int boot;
    // Used by Random, and not at boot 0, where the preferred story plays. It is scaled over the
    // kinds in their fixed order, so with three of them 0.5 gives index 1, ShatterRewind. 1.0
    // would give index 3 and is held at the last kind; negative values are held at the first.
    float r;
    std::function<bool(K)> rotation;
    K expected;
  } cases[] = {
      {K::ShatterRewind, P::Fixed, 5, 0.9f, all, K::ShatterRewind},
      {K::ShatterRewind, P::AlternateEachBoot, 0, 0, all, K::ShatterRewind},
      {K::ShatterRewind, P::AlternateEachBoot, 1, 0, all, K::FireworksParade},
      {K::ShatterRewind, P::AlternateEachBoot, 2, 0, all, K::CannonShot},
      {K::ShatterRewind, P::AlternateEachBoot, 3, 0, all, K::ShatterRewind},
      {K::CannonShot, P::AlternateEachBoot, 1, 0, noParade, K::ShatterRewind},
      {K::CannonShot, P::AlternateEachBoot, 2, 0, noParade, K::CannonShot},
      {K::FireworksParade, P::AlternateEachBoot, 1, 0, noParade, K::CannonShot},
      {K::FireworksParade, P::AlternateEachBoot, 7, 0, none, K::FireworksParade},
      {K::CannonShot, P::AlternateEachBoot, -4, 0, nullptr, K::CannonShot},
      {K::ShatterRewind, P::AlternateEachBoot, INT_MAX, 0, all, K::FireworksParade},
      {K::FireworksParade, P::Random, 0, 0.0f, all, K::FireworksParade},
      {K::FireworksParade, P::Random, 1, 0.0f, all, K::CannonShot},
      {K::FireworksParade, P::Random, 1, 0.5f, all, K::ShatterRewind},
      {K::CannonShot, P::Random, 1, 1.0f, all, K::FireworksParade},
      {K::CannonShot, P::Random, 1, -2.0f, all, K::CannonShot},
      {K::CannonShot, P::Random, 3, 0.9f, none, K::CannonShot},
      {K::ShatterRewind, static_cast<P>(9), 3, 0.9f, all, K::ShatterRewind},
  };
  int row = 0;
  for (const Case& c : cases)
    EXPECT_EQ(LoadingStoryFactory::Pick(c.preferred, c.pick, c.boot, c.r, c.rotation), c.expected) << "row " << row++;
}

TEST(StoryPick, DefaultDefinitionsCarryTheirKindAndAreNeverSaved) {
  for (LoadingStoryKind k : LoadingStoryFactory::Kinds()) {
    auto d = LoadingStoryFactory::CreateDefaultDefinition(k);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kind(), k);
    EXPECT_TRUE(d->dontSave);
    // The suffix is Vietnamese for "default".
    EXPECT_EQ(d->name, std::string(KindName(k)) + " (mặc định)");
    ASSERT_TRUE(d->CreateStory());
    EXPECT_EQ(d->CreateStory()->Kind(), k);
    // Kinds and IndexOf must stay inverse to each other: a kind's index leads back to the same
    // kind.
    EXPECT_EQ(LoadingStoryFactory::Kinds()[static_cast<std::size_t>(LoadingStoryFactory::IndexOf(k))], k);
  }
}

TEST(StoryConfig, FindRotationAndTempo) {
  LoadingStoryConfig c;
  // A kind without a definition counts as in rotation; only a definition can take it out.
  EXPECT_TRUE(c.InRotation(LoadingStoryKind::ShatterRewind));
  auto rewind = std::make_shared<ShatterRewindStoryConfig>();
  rewind->includeInRotation = false;
  rewind->tempoScale = 2;
  // The null entry comes first to prove that the lookup skips it instead of dereferencing it.
  c.stories = {nullptr, rewind};
  EXPECT_EQ(c.Find(LoadingStoryKind::ShatterRewind), rewind.get());
  EXPECT_EQ(c.Find(LoadingStoryKind::CannonShot), nullptr);
  EXPECT_FALSE(c.InRotation(LoadingStoryKind::ShatterRewind));
  // Seen before, so the repeat tempo applies: 1.35 * 2 = 2.7. On a first boot with no definition
  // both factors are 1.
  EXPECT_NEAR(c.TempoFor(true, rewind.get()), 2.7f, Eps);
  EXPECT_NEAR(c.TempoFor(false, nullptr), 1.0f, Eps);
}

// ---- launch cadence ----

LaunchCadence::Settings Steady() {
  // Takes out the random part so that intervals can be compared with exact numbers.
  LaunchCadence::Settings s;
  s.jitter = 0;
  return s;
}

TEST(LaunchCadenceTest, FirstLaunchIsLeftThenSidesAlternateOnTheRhythm) {
  engine::Random rng(3);
  // The cadence gets a pointer to rng, which is declared first and therefore outlives it.
  LaunchCadence c(&rng);
  c.Reset(Steady(), 1, 0, -1);
  int side = 0;
  // Nothing is in flight and the last shot is 999 s ago, so neither blocking rule applies, and the
  // zero first delay makes the launch due on the first tick.
  ASSERT_TRUE(c.Tick(0.016f, 0, 0, 999, side));
  EXPECT_EQ(side, -1);
  EXPECT_NEAR(c.Timer(), 1.1f, Eps);
  std::vector<int> sides;
  std::vector<float> gaps;
  float sinceLast = 0;
  // 600 steps of 0.01 s are 6 s, enough for the four gaps' 5.17 s, and the bound keeps a cadence
  // that never launches from hanging the test.
  for (int i = 0; i < 600 && sides.size() < 4; ++i) {
    sinceLast += 0.01f;
    if (c.Tick(0.01f, 0, 0, 999, side)) {
      sides.push_back(side);
      gaps.push_back(sinceLast);
      sinceLast = 0;
    }
  }
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_EQ(sides, (std::vector<int>{1, -1, 1, -1}));
  // Every third interval is 1.7 times longer (rhythm 1, 1, 1.7).
  const float expected[] = {1.1f, 1.1f, 1.87f, 1.1f};
  // A launch can only show up on a 0.01 s tick, so a gap may be off by one step.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.011f) << i;
}

TEST(LaunchCadenceTest, BlockingRulesKeepTheLaunchDue) {
  struct Case {
    const char* name;
    int inFlight;
    float sinceShot;
    int maxInFlight;
    bool launches;
  } cases[] = {
      {"free", 0, 999, 3, true},
      {"in-flight limit", 3, 999, 3, false},
      {"no limit", 50, 999, 0, true},
      {"clearance after a shot", 0, 0.05f, 3, false},
      {"clearance passed", 0, 0.13f, 3, true},
  };
  for (const Case& k : cases) {
    LaunchCadence c;
    LaunchCadence::Settings s = Steady();
    s.maxInFlight = k.maxInFlight;
    c.Reset(s, 1, 0, 1);
    int side = 0;
    EXPECT_EQ(c.Tick(0.01f, 0, k.inFlight, k.sinceShot, side), k.launches) << k.name;
    // A refused launch must leave side as the caller set it.
    EXPECT_EQ(side, k.launches ? 1 : 0) << k.name;
    if (!k.launches) {
      EXPECT_TRUE(c.Tick(0.01f, 0, 0, 999, side)) << k.name << ": the blocked launch stays due";
    }
  }
}

TEST(LaunchCadenceTest, MinimumGapAndSideCooldownScaleWithTempo) {
  LaunchCadence::Settings s = Steady();
  s.intervalStart = s.intervalEnd = 0.1f;  // shorter than both the gap and the cooldown
  s.minGap = 0.5f;
  s.rhythm.clear();
  LaunchCadence c;
  c.Reset(s, 2, 0, -1);  // k = 0.5: gap 0.25, cooldown 0.55
  int side = 0;
  ASSERT_TRUE(c.Tick(0.01f, 0, 0, 999, side));
  // Counts the ticks without a launch; the checks add 0.01 for the tick that did launch.
  float t = 0;
  while (!c.Tick(0.01f, 0, 0, 999, side)) t += 0.01f;
  EXPECT_NEAR(t + 0.01f, 0.25f, 0.011f);
  EXPECT_EQ(side, 1);
  // Both sides now cool down: the next launch waits for the left side's 0.55 s.
  t = 0;
  while (!c.Tick(0.01f, 0, 0, 999, side)) t += 0.01f;
  EXPECT_EQ(side, -1);
  // The left side last launched 0.25 s before this wait began, so the wait is about 0.3 s to make
  // up 0.55 s. Two stepped waits are added up, hence a tolerance of two steps.
  EXPECT_NEAR(t + 0.01f + 0.25f, 0.55f, 0.021f);
}

TEST(LaunchCadenceTest, IntervalsShrinkWithProgressAndJitterStaysInBand) {
  LaunchCadence::Settings s;
  s.rhythm.clear();
  LaunchCadence c;
  c.Reset(s, 1, 0, -1);
  // Draws repeatedly because the jitter is random. At full progress the base is 0.7, and 15
  // percent either way gives 0.595 to 0.805.
  for (int i = 0; i < 200; ++i) {
    const float v = c.NextInterval(1.0f);
    EXPECT_GE(v, 0.7f * 0.85f - Eps);
    EXPECT_LE(v, 0.7f * 1.15f + Eps);
  }
  s.jitter = 0;
  c.Reset(s, 1, 0, -1);
  // Progress counts squared: at 0.5 a quarter of the way from 1.1 to 0.7 is covered, which gives
  // 1.0 and not the 0.9 of a straight line.
  EXPECT_NEAR(c.NextInterval(0.5f), 1.1f - 0.4f * 0.25f, Eps);
  s.intervalStart = s.intervalEnd = 0.1f;
  c.Reset(s, 1, 0, -1);
  EXPECT_NEAR(c.NextInterval(0), 0.55f, Eps) << "never below the minimum gap";
}

}  // namespace
