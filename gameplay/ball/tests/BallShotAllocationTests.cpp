// After the first shot has warmed every buffer, a shot's hot path (flight, sweep,
// braking, impact solving, the break and the signals) allocates nothing. The rent, the
// arming of the collider and new contact pairs are the physics world's own (reported).

#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/ball/tests/BallShotRig.h"

namespace ball_test {
namespace {

TEST(BallShotAllocations, ShotsAfterTheFirstAllocateNothingOnTheirHotPath) {
  BallShotRig rig;
  for (int shot = 0; shot < 4; ++shot) {
    ASSERT_NE(rig.PlaceShotBox(), nullptr);
    rig.Steps(2);  // the box settles onto the table before the shot
    const BallShotRig::ShotResult result = rig.FireShot();
    ASSERT_TRUE(result.spent) << "shot " << shot;
    ASSERT_EQ(result.hits, 1) << "shot " << shot;
    ASSERT_EQ(result.breaks, 1) << "shot " << shot;
    ASSERT_EQ(result.landings, 1) << "shot " << shot;
    if (shot >= 1) {
      EXPECT_EQ(result.hotPathAllocations, 0u) << "shot " << shot;
    }
  }
}

}  // namespace
}  // namespace ball_test
