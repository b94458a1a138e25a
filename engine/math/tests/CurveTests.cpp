/*
 * Checks curve evaluation for ready-made, hand-built and incrementally built curves, including
 * times outside the keys and curves without any.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Curve.h"

namespace {

using engine::Curve;
using engine::CurveKey;

TEST(Curve, ReadyMadeCurves) {
  const Curve linear = Curve::Linear(0, 0, 2, 10);
  // Flat tangents at both ends give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Times
  // before the first or after the last key hold the end value.
  const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  struct Case {
    const Curve* curve;
    float time, value;
  } cases[] = {
      {&linear, -1, 0}, {&linear, 0.5f, 2.5f}, {&linear, 1, 5}, {&linear, 3, 10},
      {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 0.75f, 0.84375f}, {&ease, 2, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
  EXPECT_FLOAT_EQ(Curve::Constant(0, 1, 4).Evaluate(0.3f), 4);
  EXPECT_EQ(Curve().Evaluate(1), 0.0f);
}

TEST(Curve, HermiteTangentsShapeTheSegment) {
  // Slope 2 leaving 0 and arriving at 1: a straight line y = 2t between (0,0) and (1,2).
  const Curve straight({CurveKey(1, 2, 2, 0), CurveKey(0, 0, 0, 2)});  // given out of order
  EXPECT_FLOAT_EQ(straight.keys().front().time, 0);
  EXPECT_NEAR(straight.Evaluate(0.3f), 0.6f, 1e-5f);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite outgoing tangent holds the value 1 until the next key's time, where 5 takes over
  // at once.
  const Curve step({CurveKey(0, 1, 0, inf), CurveKey(1, 5)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(Curve, AddKeyKeepsTimeOrder) {
  Curve c;
  EXPECT_EQ(c.AddKey({1, 1}), 0);
  // AddKey returns the index where the key landed; time 0 goes in front of time 1, so it is 0
  // again.
  EXPECT_EQ(c.AddKey({0, 0}), 0);
  EXPECT_EQ(c.AddKey({0.5f, 3}), 1);
  EXPECT_EQ(c.AddKey({0.5f, 4}), 1);  // same time replaces
  EXPECT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 4);
}

}  // namespace
