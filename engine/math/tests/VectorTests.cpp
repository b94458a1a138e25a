/*
 * Checks the rotation convention, the Euler angle round trip, normalising of tiny vectors and the
 * tolerance of Approximately. Rotations are compared by dot product, since several angle triples
 * can describe one turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace {
using engine::Quaternion;
using engine::Vector3;

TEST(Quaternion, PositiveTurnAboutUpTakesForwardToRight) {
  const Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST(Quaternion, EulerRoundTrips) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 300}};
  for (const Vector3& e : cases) {
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
    // The absolute value accepts q and -q, which are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(static_cast<const glm::quat&>(a), static_cast<const glm::quat&>(b))), 1.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Vector3, TinyVectorsNormaliseToZero) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_NEAR(Vector3(3, 4, 0).normalized().magnitude(), 1.0f, 1e-6f);
}

TEST(Approximately, Edges) {
  EXPECT_TRUE(engine::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(engine::Approximately(1.0f, 1.0f + 2e-6f));
  EXPECT_TRUE(engine::Approximately(0.0f, 0.0f));
  // The tolerance shrinks with the values, so even 1e-30 is distinct from zero.
  EXPECT_FALSE(engine::Approximately(0.0f, 1e-30f));
}
}  // namespace
