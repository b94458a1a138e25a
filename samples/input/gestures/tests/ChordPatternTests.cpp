// Chord layouts: the builders' points, validation messages, measures, ratings and the
// comparison of two layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "samples/input/gestures/ChordPatterns.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using engine::Vector2;
using G = ChordPatternGenerator;
using V = ChordValidator;

// Checks the pure geometry of chord layouts, with no scene or touches. The generator builds or
// transforms lists of finger points, and the validator judges, measures, rates and compares them;
// many cases feed one into the other, so a change to a generator's spacing can also fail a
// validator test. Expected values are exact for messages and counts and carry a small tolerance
// where trigonometry or square roots are involved.
TEST(ChordValidatorTest, ValidationNamesTheFirstFailureInPairOrder) {
  struct Case {
    const char* what;
    ChordLayout layout;
    bool valid;
    std::string message;
  };
  // The count is checked with limits of 2 and 10 inclusive, and a distance of exactly 10 px
  // passes. Pairs are taken by their lower index first: in the last row 0-3 (1 px) comes before
  // 1-2 (2 px), so it is the one named.
  const std::vector<Case> cases = {
      {"one point", {{0, 0}}, false, "Pattern must have at least 2 fingers (has 1)"},
      {"empty", {}, false, "Pattern must have at least 2 fingers (has 0)"},
      {"ten points", G::CircularPattern(10, 200), true, ""},
      {"eleven points", G::GridPattern(1, 11, 20), false, "Pattern cannot have more than 10 fingers (has 11)"},
      {"exactly 10 px", {{0, 0}, {10, 0}}, true, ""},
      {"5 px", {{0, 0}, {5, 0}}, false, "Fingers 0 and 1 are too close (5.0px). Minimum distance: 10px"},
      {"second pair", {{0, 0}, {100, 0}, {103, 4}}, false, "Fingers 1 and 2 are too close (5.0px). Minimum distance: 10px"},
      {"first of several", {{0, 0}, {100, 0}, {100, 2}, {1, 0}}, false,
       "Fingers 0 and 3 are too close (1.0px). Minimum distance: 10px"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts non-empty so that a valid layout has to clear the message and not merely leave it
    // alone.
    std::string message = "stale";
    EXPECT_EQ(V::IsValidPattern(c.layout, message), c.valid);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(V::IsValidPattern(c.layout), c.valid);
  }
  std::string message;
  // The typed null selects the pointer overload, which reports the missing layout through the
  // message.
  EXPECT_FALSE(V::IsValidPattern(static_cast<const ChordLayout*>(nullptr), message));
  EXPECT_EQ(message, "Pattern is null");
}

TEST(ChordPatternGeneratorTest, CirclesClampTheirCountAndStartAtTheBottom) {
  // Counts outside 2 to 10 are pulled to the nearer limit instead of being rejected: 0 and 1 give
  // two points, 12 and 40 give ten.
  EXPECT_EQ(G::CircularPattern(1, 50).size(), 2u);
  EXPECT_EQ(G::CustomAngularPattern(0, 30, 50).size(), 2u);
  EXPECT_EQ(G::CircularPattern(12, 50).size(), 10u);
  EXPECT_EQ(G::RandomPattern(40, 100).size(), 10u);
  const ChordLayout four = G::CircularPattern(4, 80);
  // Four points lie 90 degrees apart, beginning at (0, -radius) and going on through positive x.
  const std::vector<Vector2> expected = {{0, -80}, {80, 0}, {0, 80}, {-80, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(four[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(four[i].y, expected[i].y, 1e-3f) << i;
  }
  // Random points keep away from the centre: for a radius of 100 their distance lies between 30
  // and 100. The margin only absorbs float rounding.
  for (const Vector2& p : G::RandomPattern(6, 100)) {
    const float r = std::hypot(p.x, p.y);
    EXPECT_GE(r, 30.0f - 1e-3f);
    EXPECT_LE(r, 100.0f + 1e-3f);
  }
  // Unlike the circles, a grid with no rows is not clamped but comes back empty.
  EXPECT_TRUE(G::GridPattern(0, 3, 10).empty());
  // Two rows of three at spacing 10 are centred on the origin: the width of 20 runs from -10 to 10
  // and the height of 10 from -5 to 5.
  const ChordLayout grid = G::GridPattern(2, 3, 10);
  ASSERT_EQ(grid.size(), 6u);
  EXPECT_FLOAT_EQ(grid[0].x, -10);
  EXPECT_FLOAT_EQ(grid[0].y, -5);
  EXPECT_FLOAT_EQ(grid[5].x, 10);
  EXPECT_FLOAT_EQ(grid[5].y, 5);
  // The argument is the distance between the two fingers, not their offset along each axis.
  EXPECT_NEAR(V::GetMaximumDistance(G::TwoFingerDiagonal(100)), 100.0f, 1e-3f);
}

TEST(ChordPatternGeneratorTest, TransformsLeaveTheInputAlone) {
  const ChordLayout in = {{10, 0}, {0, 20}};
  // The angle is in degrees about the origin, and a positive one turns the x axis towards the y
  // axis: (10, 0) becomes (0, 10) and (0, 20) becomes (-20, 0).
  const ChordLayout turned = G::RotatePattern(in, 90);
  EXPECT_NEAR(turned[0].x, 0, 1e-4f);
  EXPECT_NEAR(turned[0].y, 10, 1e-4f);
  EXPECT_NEAR(turned[1].x, -20, 1e-4f);
  const ChordLayout scaled = G::ScalePattern(in, 2);
  EXPECT_FLOAT_EQ(scaled[1].y, 40);
  const ChordLayout moved = G::OffsetPattern(in, {5, 5});
  EXPECT_FLOAT_EQ(moved[0].x, 15);
  EXPECT_FLOAT_EQ(in[0].x, 10);
}

TEST(ChordValidatorTest, MeasuresTolerancesAndDifficulty) {
  struct Case {
    const char* what;
    ChordLayout layout;
    float tolerance;
    int difficulty;
  };
  // The tolerances agree with 0.3 of the spacing held between 30 and 150: 250 px gives 75, 800 px
  // would give 240 but stops at 150, and the small square is lifted to 30. A single point has no
  // spacing and gets 50. A value of -1 skips that check for the row.
  const std::vector<Case> cases = {
      {"two 100 px apart", G::TwoFingerHorizontal(100), 30.0f, 1},
      {"square of 40", G::FourFingerSquare(40), 30.0f, 5},
      {"far apart", {{0, 0}, {800, 0}}, 150.0f, 3},
      {"single", {{0, 0}}, 50.0f, 1},
      {"mid spread", {{0, 0}, {250, 0}}, 75.0f, 2},
      {"hand", G::FiveFingerHand(300, 100), -1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tolerance >= 0) {
      EXPECT_FLOAT_EQ(V::RecommendTolerance(c.layout), c.tolerance);
    }
    if (c.difficulty >= 0) {
      EXPECT_EQ(V::CalculateDifficulty(c.layout), c.difficulty);
    }
  }
  // A count below two, even a negative one, gets the two-finger time.
  for (auto [count, seconds] : std::vector<std::pair<int, float>>{{-1, 0.2f}, {2, 0.2f}, {3, 0.3f}, {5, 0.4f}, {6, 0.5f}})
    EXPECT_FLOAT_EQ(V::RecommendHoldTime(count), seconds) << count;
  // The two legs are 100 long, so the third distance is the diagonal, 141.42, and the average is
  // about 113.81.
  const ChordLayout tri = G::ThreeFingerLShape(100);
  EXPECT_NEAR(V::GetAverageDistance(tri), (100 + 100 + 141.42136f) / 3, 1e-3f);
  EXPECT_FLOAT_EQ(V::GetMinimumDistance(tri), 100);
  const engine::Rect box = V::GetBoundingBox(G::CMajorChord());
  EXPECT_FLOAT_EQ(box.x, -150);
  EXPECT_FLOAT_EQ(box.width, 300);
  EXPECT_FLOAT_EQ(box.height, 20);
  EXPECT_FLOAT_EQ(V::GetCenterPoint(tri).x, 100.0f / 3);
}

TEST(ChordValidatorTest, AnalysisIsAllZeroForAnInvalidLayoutAndLogsIt) {
  const V::PatternAnalysis bad = V::AnalyzePattern(ChordLayout{{0, 0}, {3, 4}});
  EXPECT_FALSE(bad.IsValid);
  // The figures stay at zero for a rejected layout, so FingerCount reads 0 although two points
  // were passed in. Callers must look at IsValid first.
  EXPECT_EQ(bad.RecommendedHoldTime, 0.0f);
  EXPECT_EQ(bad.DifficultyRating, 0);
  EXPECT_EQ(bad.FingerCount, 0);
  const V::PatternAnalysis none = V::AnalyzePattern(static_cast<const ChordLayout*>(nullptr));
  EXPECT_EQ(none.ErrorMessage, "Pattern is null");
  const V::PatternAnalysis good = V::AnalyzePattern(G::G7Chord());
  EXPECT_TRUE(good.IsValid);
  EXPECT_EQ(good.FingerCount, 4);
  EXPECT_FLOAT_EQ(good.RecommendedHoldTime, 0.4f);
  EXPECT_EQ(good.DifficultyRating, V::CalculateDifficulty(G::G7Chord()));

  // Created after the analyses, so it holds only what the two LogInfo calls write; the valid one
  // must add no error.
  engine::LogCapture capture;
  good.LogInfo();
  bad.LogInfo();
  const std::vector<std::string> errors = capture.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "[PatternAnalysis] Invalid: Fingers 0 and 1 are too close (5.0px). Minimum distance: 10px");
}

TEST(ChordValidatorTest, ComparisonIgnoresPositionButNotShape) {
  const ChordLayout tri = G::ThreeFingerTriangle(100);
  struct Case {
    const char* what;
    ChordLayout other;
    float similarity;
  };
  // Position is cancelled out, a different number of fingers gives 0, and a size difference as
  // large as tenfold bottoms out at 0 instead of going negative.
  const std::vector<Case> cases = {
      {"moved copy", G::OffsetPattern(tri, {500, -300}), 1.0f},
      {"other count", G::FourFingerSquare(100), 0.0f},
      {"far bigger", G::ScalePattern(tri, 10), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(V::ComparePatterns(tri, c.other), c.similarity, 1e-5f);
  }
  // A half turn keeps every distance between the fingers, yet the score drops below 1, so
  // orientation counts as part of the shape.
  const float rotated = V::ComparePatterns(tri, G::RotatePattern(tri, 180));
  EXPECT_GT(rotated, 0.0f);
  EXPECT_LT(rotated, 1.0f);
  // Two empty layouts are alike rather than 0/0.
  EXPECT_EQ(V::ComparePatterns(ChordLayout{}, ChordLayout{}), 1.0f);
  EXPECT_EQ(V::ComparePatterns(&tri, nullptr), 0.0f);
}

}  // namespace
