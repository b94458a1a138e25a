/*
 * Checks how a shot description is built: a constructor brings each number into range, builders
 * return a new spec and leave their source as it was, and the kind follows from size, penetration,
 * ball template and count. The tests chain builders on the normal shot or on a base spec and read
 * the fields back. Penetration and the spread numbers keep the larger of the old and new value,
 * except the falloff, which keeps the smaller. A weaker upgrade applied later therefore does not
 * undo an earlier one.
 */
#include "core/ShotSpec.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"

namespace {

using Quorvel::Gameplay::ShotKind;
using Quorvel::Gameplay::ShotSpec;
using Quorvel::Gameplay::SpreadFormation;

// Exposes the four numbers the tests vary. The rest is neutral: impulse and push ceiling of 1, no
// spread angle or spacing, and an empty handle for no ball template.
ShotSpec Make(float size, int count, float falloff, float penetration) {
  return ShotSpec(size, 1, count, 0, 0, SpreadFormation::Line, falloff, {}, 1, penetration);
}

TEST(ShotSpecTest, TheNormalShotIsNormal) {
  EXPECT_EQ(ShotSpec::Normal.Kind(), ShotKind::Normal);
  EXPECT_TRUE(ShotSpec::Normal.IsNormal());
  EXPECT_EQ(ShotSpec::Normal.SpreadCount(), 1);
  EXPECT_FLOAT_EQ(ShotSpec::Normal.SpreadPowerFalloff(), 1.0f);
}

TEST(ShotSpecTest, TheConstructorClampsEveryField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Every number lies below its range or on the excluded edge. Size and push ceiling stop at 0.01
  // and the falloff at 0.05, so these three cannot become zero, while impulse, angle, spacing and
  // penetration can.
  const ShotSpec low(0, -1, 0, -5, -2, SpreadFormation::Ring, 0, {}, 0, -1);
  EXPECT_FLOAT_EQ(low.SizeScale(), 0.01f);
  EXPECT_FLOAT_EQ(low.ImpulseScale(), 0.0f);
  EXPECT_EQ(low.SpreadCount(), 1);
  EXPECT_FLOAT_EQ(low.SpreadDegrees(), 0.0f);
  EXPECT_FLOAT_EQ(low.SpreadTargetSpacing(), 0.0f);
  EXPECT_EQ(low.Formation(), SpreadFormation::Ring);
  EXPECT_FLOAT_EQ(low.SpreadPowerFalloff(), 0.05f);
  EXPECT_FLOAT_EQ(low.PushCeilingScale(), 0.01f);
  EXPECT_FLOAT_EQ(low.Penetration(), 0.0f);

  EXPECT_FLOAT_EQ(Make(1, 1, 2, 1.5f).SpreadPowerFalloff(), 1.0f);
  EXPECT_FLOAT_EQ(Make(1, 1, 2, 1.5f).Penetration(), 1.0f);
  // Comparisons with NaN are false, so the result depends on how the clamp orders them. Swapping
  // its operands could let NaN through, which these checks would catch.
  const ShotSpec junk(nan, nan, 1, nan, nan, SpreadFormation::Line, nan, {}, nan, nan);
  EXPECT_FLOAT_EQ(junk.SizeScale(), 0.01f) << "NaN falls to the lower bound";
  EXPECT_FLOAT_EQ(junk.SpreadPowerFalloff(), 0.05f);
  EXPECT_FLOAT_EQ(junk.Penetration(), 0.0f);
}

TEST(ShotSpecTest, KindFollowsSizePenetrationTemplateThenCount) {
  struct Case {
    ShotSpec shot;
    ShotKind kind;
    bool isNormal;
  };
  // Size above 1.05 or any penetration gives Heavy before the count is looked at, so 1.06 with
  // three balls is Heavy, not Volley. IsNormal is stricter than the kind: a size of 1.05 has the
  // Normal kind but is not the normal shot.
  const Case cases[] = {
      {Make(1.05f, 1, 1, 0), ShotKind::Normal, false},
      {Make(1.05f, 2, 1, 0), ShotKind::Volley, false},
      {Make(1.06f, 1, 1, 0), ShotKind::Heavy, false},
      {Make(1.06f, 3, 1, 0), ShotKind::Heavy, false},
      {Make(1, 1, 1, 0.01f), ShotKind::Heavy, false},
      {Make(1, 3, 0.5f, 0), ShotKind::Volley, false},
      {Make(1.0000001f, 1, 1, 0), ShotKind::Normal, true},  // within the relative tolerance
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.shot.Kind(), c.kind) << c.shot.SizeScale() << " x" << c.shot.SpreadCount();
    EXPECT_EQ(c.shot.IsNormal(), c.isNormal) << c.shot.SizeScale() << " x" << c.shot.SpreadCount();
  }
}

TEST(ShotSpecTest, WithSpreadNeverLowersCountDegreesOrSpacingNorRaisesFalloff) {
  const ShotSpec base(1, 1, 3, 10, 2, SpreadFormation::Ring, 0.5f, {}, 1, 0);
  // Each argument is weaker than the base: the larger of 3 and 2 balls is 3, of 10 and 5 degrees
  // 10, of 2 and 1 spacing 2, and the smaller of 0.5 and 0.9 falloff is 0.5.
  const ShotSpec smaller = base.WithSpread(2, 5, 1, SpreadFormation::Line, 0.9f);
  EXPECT_EQ(smaller.SpreadCount(), 3);
  EXPECT_FLOAT_EQ(smaller.SpreadDegrees(), 10);
  EXPECT_FLOAT_EQ(smaller.SpreadTargetSpacing(), 2);
  EXPECT_FLOAT_EQ(smaller.SpreadPowerFalloff(), 0.5f);
  EXPECT_EQ(smaller.Formation(), SpreadFormation::Ring) << "a smaller count keeps the formation";

  const ShotSpec larger = base.WithSpread(5, 20, 3, SpreadFormation::Line, 0.25f);
  EXPECT_EQ(larger.SpreadCount(), 5);
  EXPECT_FLOAT_EQ(larger.SpreadDegrees(), 20);
  EXPECT_FLOAT_EQ(larger.SpreadTargetSpacing(), 3);
  EXPECT_FLOAT_EQ(larger.SpreadPowerFalloff(), 0.25f);
  EXPECT_EQ(larger.Formation(), SpreadFormation::Line);
  // Only the count decides the formation: the zero angle and spacing lose to the base, yet Line is
  // still taken because 3 is not below 3.
  EXPECT_EQ(base.WithSpread(3, 0, 0, SpreadFormation::Line, 1).Formation(), SpreadFormation::Line)
      << "an equal count takes the given formation";
  // The smaller of 0.5 and 0.01 is 0.01, which the constructor then raises to 0.05.
  EXPECT_FLOAT_EQ(base.WithSpread(3, 0, 0, SpreadFormation::Line, 0.01f).SpreadPowerFalloff(), 0.05f)
      << "the constructor clamps again";
}

TEST(ShotSpecTest, ScaledAndPenetrationBuildersGoThroughTheClamps) {
  const ShotSpec heavy = ShotSpec::Normal.Scaled(1.5f, 2, 3).WithPenetration(0.3f);
  EXPECT_FLOAT_EQ(heavy.SizeScale(), 1.5f);
  EXPECT_FLOAT_EQ(heavy.ImpulseScale(), 2);
  EXPECT_FLOAT_EQ(heavy.PushCeilingScale(), 3);
  EXPECT_FLOAT_EQ(heavy.Penetration(), 0.3f);
  EXPECT_FLOAT_EQ(heavy.WithPenetration(0.1f).Penetration(), 0.3f) << "never lowered";
  // 4 wins over 0.3 and is then cut to the upper bound of 1.
  EXPECT_FLOAT_EQ(heavy.WithPenetration(4).Penetration(), 1.0f);
  EXPECT_FLOAT_EQ(ShotSpec::Normal.Scaled(0, 1, 1).SizeScale(), 0.01f);
}

TEST(ShotSpecTest, ABallTemplateMakesTheShotHeavyAndNoneLeavesItUnchanged) {
  // The runtime has to exist before the template object is created.
  engine::Runtime rt;
  engine::Object& heavyBall = engine::Object::CreateTemplate("HeavyBall");
  const ShotSpec volley = ShotSpec::Normal.WithSpread(3, 0, 0, SpreadFormation::Line, 1);
  const ShotSpec same = volley.WithBallPrefab({});
  EXPECT_EQ(same.BallPrefab(), ShotSpec::Template());
  EXPECT_EQ(same.SpreadCount(), 3);
  EXPECT_EQ(same.Kind(), ShotKind::Volley);

  const ShotSpec heavy = volley.WithBallPrefab(heavyBall.GetHandle());
  EXPECT_EQ(heavy.BallPrefab().Get(), &heavyBall);
  // The volley still has three balls, but the template is considered before the count.
  EXPECT_EQ(heavy.Kind(), ShotKind::Heavy);
  EXPECT_FALSE(heavy.IsNormal());
  // An empty handle means "no change", so it cannot be used to take a template away again.
  EXPECT_EQ(heavy.WithBallPrefab({}).BallPrefab().Get(), &heavyBall);
}

}  // namespace
