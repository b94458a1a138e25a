// The touch-filter samples: the board test, the split at the middle, and presses that skip UI
// and move the player on the ground at its own height.
#include <gtest/gtest.h>

#include <vector>

#include "samples/input/regions/FilterSamples.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using regionstest::SampleScript;
using regionstest::Scene;
using regionstest::Vector2;

// The two points off the board each leave it along one axis only: (100, 360) shares its y with the
// centre point and (640, 600) its x. A new scene for each case keeps fingers from carrying over,
// and after the lift the count must be 0 for every case.
TEST(FilterTest, BoardKeepsOnlyFingersInsideIt) {
  struct Case {
    Vector2 at;
    int onBoard;
  };
  for (const Case& c : std::vector<Case>{{{640, 360}, 1}, {{341, 161}, 1}, {{100, 360}, 0}, {{640, 600}, 0}}) {
    SCOPED_TRACE(c.at.x);
    Scene scene("FilterRestrictedArea");
    scene.Play(SampleScript().Down(0, c.at).WaitFrames(2));
    EXPECT_EQ(scene.Find<RestrictedAreaInteraction>().FingersOnBoard(), c.onBoard);
    scene.Play(SampleScript().Up(0).WaitFrames(2));
    EXPECT_EQ(scene.Find<RestrictedAreaInteraction>().FingersOnBoard(), 0);
    scene.ExpectClean();
  }
}

// The middle itself belongs to the action side: 540 of 1080 in the direct calls, 640 of the
// 1280-wide screen in the scene. Exactly one of the two points may be set for a finger.
TEST(FilterTest, SplitAtHalfTheWidth) {
  EXPECT_TRUE(SplitScreenControl::IsMovementSide(539.9f, 1080));
  EXPECT_FALSE(SplitScreenControl::IsMovementSide(540.0f, 1080));
  struct Case {
    float x;
    bool movement;
  };
  for (const Case& c : std::vector<Case>{{639.5f, true}, {640, false}, {10, true}, {1270, false}}) {
    SCOPED_TRACE(c.x);
    Scene scene("FilterSplitScreen");
    scene.Play(SampleScript().Down(0, {c.x, 300}).WaitFrames(2));
    auto& s = scene.Find<SplitScreenControl>();
    EXPECT_EQ(s.MovementPoint().has_value(), c.movement);
    EXPECT_EQ(s.ActionPoint().has_value(), !c.movement);
    scene.ExpectClean();
  }
}

// The order matters: the first tap must leave the player at its starting (5, 5), which can only be
// seen before the second tap moves it to the origin. The height must stay 1 rather than drop to
// the ground.
TEST(FilterTest, PressOverUiIsIgnoredAndGroundPressMovesThePlayer) {
  Scene scene("FilterIgnoreUI");
  scene.Play(SampleScript().Tap({100, 50}).Wait(0.2f));
  EXPECT_NEAR(scene.Probes().Position("Player")->x, 5.0f, 1e-4f);
  EXPECT_NEAR(scene.Probes().Position("Player")->z, 5.0f, 1e-4f);
  scene.Play(SampleScript().Tap({640, 360}).Wait(0.2f));
  const auto p = *scene.Probes().Position("Player");
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(p.y, 1.0f);
  scene.ExpectClean();
}

}  // namespace
