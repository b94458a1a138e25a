/*
 * Checks EvaluateEase from several sides: exact end values, sampled continuity, a table of known
 * points, the default ease and the overshoot of the back curves. The first two tests walk the enum
 * by index, and the loop index is traced so that a failure tells which curve broke. The others
 * name their curves. No runtime is needed, since the function depends on its arguments alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tweens/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Relies on InOutBounce being the last enumerator and on the values running from 0 without gaps; a
// curve added after it would go untested.
constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < EaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 7.0f), 1.0f);
    // NaN fails ordinary comparisons, so a plain range clamp could pass it on into a tweened
    // value; the expected answer is the start.
    EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.0f);
  }
}

TEST(Ease, EveryCurveIsContinuous) {
  // A wrong branch of an in-out curve shows as a jump at 0.5, a wrong constant as a jump
  // at the ends. (The circular curves are steep near one end: about 0.032 per sample.)
  constexpr int Samples = 2000;
  for (int i = 0; i < EaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    float previous = EvaluateEase(e, 0.0f);
    float largest = 0.0f;
    for (int k = 1; k <= Samples; ++k) {
      const float v = EvaluateEase(e, static_cast<float>(k) / Samples);
      largest = std::max(largest, std::abs(v - previous));
      previous = v;
    }
    EXPECT_LT(largest, 0.05f);
  }
}

struct Midpoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // Worked points: InOutCubic at 0.75 is 1 - (2 * 0.25)^3 / 2 = 0.9375, and OutBounce at 0.5 is
  // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  const Midpoint cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},     {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuart, 0.5f, 0.9375f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(engine::DefaultEase, Ease::OutQuad); }

TEST(Ease, BackOvershootFollowsItsParameter) {
  auto peak = [](Ease e, float s) {
    float best = 0.0f;
    for (int k = 0; k <= 1000; ++k) best = std::max(best, EvaluateEase(e, k / 1000.0f, s));
    return best;
  };
  EXPECT_GT(peak(Ease::OutBack, engine::DefaultOvershoot), 1.09f);  // about 10 % past the end
  EXPECT_GT(peak(Ease::OutBack, 2.2f), peak(Ease::OutBack, engine::DefaultOvershoot));
  EXPECT_NEAR(peak(Ease::OutBack, 0.0f), 1.0f, 1e-6f);  // no overshoot: a cubic out
  // The closed form the game's code also uses: (t - 1)^2 ((s + 1)(t - 1) + s) + 1.
  const float t = 0.4f, s = 1.5f;
  // With these numbers 2.5 * -0.6 + 1.5 is 0, so both sides come to 1: the point where the curve
  // first crosses its end value.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, t, s), (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1, 1e-6f);
  float low = 1.0f;
  for (int k = 0; k <= 1000; ++k) low = std::min(low, EvaluateEase(Ease::InBack, k / 1000.0f));
  EXPECT_LT(low, -0.09f);
}

}  // namespace
