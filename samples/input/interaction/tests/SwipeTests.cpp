// The swipe samples: lanes and pages clamped to their ranges, the attack names, which
// events reach which sample, and the late subscription of a recogniser found at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "samples/input/interaction/SwipeSamples.h"
#include "samples/input/interaction/tests/InteractionTestScene.h"

namespace {

using namespace Samples::Interaction;
using interactiontest::SampleScript;
using interactiontest::Scene;
using interactiontest::Vector2;

TEST(SwipeCharacterControllerTest, LanesStayWithinMinusOneAndOne) {
  struct Case {
    const char* moves;  // L, R, U (jump), D (slide)
    int lane;
  };
  // In LLL the first move reaches -1 and the others change nothing. LLLR ends at 0 because refused
  // moves aren't stored up; otherwise it would end at -2. RLUL passes through 1, 0, 0 and -1.
  for (const Case& c : {Case{"LLL", -1}, Case{"LLLR", 0}, Case{"RRRR", 1}, Case{"UD", 0}, Case{"RLUL", -1}}) {
    SCOPED_TRACE(c.moves);
    Scene scene("SwipeLanes");
    auto& runner = scene.Find<SwipeCharacterController>();
    for (const char* m = c.moves; *m; ++m) {
      switch (*m) {
        // The handlers are called directly with an empty event, which tests the lane rules apart
        // from the recogniser.
        case 'L': runner.MoveLeft({}); break;
        case 'R': runner.MoveRight({}); break;
        case 'U': runner.Jump({}); break;
        default: runner.Slide({}); break;
      }
    }
    EXPECT_EQ(runner.CurrentLane(), c.lane);
    // Lanes are 2 units apart with lane 0 in the middle, so lane -1 lies at x -2.
    EXPECT_FLOAT_EQ(runner.TargetPosition().x, 2.0f * static_cast<float>(c.lane));
    // Each frame leaves five sixths of the way, so after 60 frames less than 0.0001 of 2 units
    // remains, well inside the tolerance.
    scene.Seconds(1.0f);
    const auto p = scene.Named("Runner")->Transform().position();
    EXPECT_NEAR(p.x, 2.0f * static_cast<float>(c.lane), 1e-3f);
    // Jumping and sliding must leave the runner's height as it was.
    EXPECT_FLOAT_EQ(p.y, -1.0f);
  }
}

TEST(SwipeCharacterControllerTest, TheCharacterCoversItsShareOfTheWayEachFrame) {
  Scene scene("SwipeLanes");
  auto& runner = scene.Find<SwipeCharacterController>();
  runner.MoveRight({});
  scene.Step();  // min(1, 1/60 × 10) of 2 units
  EXPECT_NEAR(scene.Named("Runner")->Transform().position().x, 2.0f / 6.0f, 1e-4f);
  runner._moveSpeed = 1000.0f;  // a share above 1 is capped: it lands, never overshoots
  // The share would be 1000 / 60, about 16.7. Capped at 1, it covers exactly the remaining 1.67
  // units.
  scene.Step();
  EXPECT_FLOAT_EQ(scene.Named("Runner")->Transform().position().x, 2.0f);
}

TEST(SwipeMenuNavigationTest, PagesStayWithinTheStrip) {
  struct Case {
    const char* swipes;  // L next, R previous
    int page;
  };
  // The pages run from 0 to 2: the third L is refused at the end, and R does nothing on page 0.
  // LLLR gives 1, so a refused swipe isn't remembered.
  for (const Case& c : {Case{"LLL", 2}, Case{"R", 0}, Case{"LLLR", 1}, Case{"LRR", 0}}) {
    SCOPED_TRACE(c.swipes);
    Scene scene("SwipePages");
    auto& menu = scene.Find<SwipeMenuNavigation>();
    for (const char* s = c.swipes; *s; ++s) (*s == 'L') ? menu.NextPage({}) : menu.PreviousPage({});
    EXPECT_EQ(menu.CurrentPage(), c.page);
    // A page is 1080 wide and the strip moves left as the number grows, so page 2 puts it at
    // -2160.
    EXPECT_FLOAT_EQ(menu.TargetX(), -1080.0f * static_cast<float>(c.page));
    scene.Seconds(1.5f);
    const Vector2 at = scene.Named("Pages")->GetComponent<engine::UiRect>()->anchoredPosition();
    // The strip approaches its target gradually, hence the half pixel of tolerance.
    EXPECT_NEAR(at.x, -1080.0f * static_cast<float>(c.page), 0.5f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
  }
}

TEST(SwipeCombatSystemTest, EveryDirectionHasItsNameAndAnythingElseIsUnknown) {
  using D = SwipeDirection;
  struct Case {
    D d;
    const char* name;
  };
  // None and the value 42, which matches no direction, must both fall through to the same fallback
  // name.
  for (const Case& c : {Case{D::Up, "Vertical Slash Up"}, Case{D::Down, "Vertical Slash Down"},
                        Case{D::Left, "Horizontal Slash Left"}, Case{D::Right, "Horizontal Slash Right"},
                        Case{D::UpLeft, "Diagonal Slash (Up-Left)"}, Case{D::UpRight, "Diagonal Slash (Up-Right)"},
                        Case{D::DownLeft, "Diagonal Slash (Down-Left)"}, Case{D::DownRight, "Diagonal Slash (Down-Right)"},
                        Case{D::None, "Unknown Attack"}, Case{static_cast<D>(42), "Unknown Attack"}}) {
    EXPECT_EQ(SwipeCombatSystem::GetAttackName(c.d), c.name);
  }
}

TEST(SwipeCombatSystemTest, EachSwipeDrawsItsStrokeInRedForASecond) {
  Scene scene("SwipeCombat");
  const Vector2 from(400, 300), to(700, 300);
  scene.Play(SampleScript().Call("Reenable").Flick(from, to, 0.1f).WaitFrames(2));  // listens from its next enabling
  const auto lines = engine::DebugLines::Current().Lines();
  // The assertion guards the lines[0] accesses that follow.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // Over the stroke: its ends project back to the stroke's start and end on the screen.
  const engine::Vector3 a = engine::Camera::Main()->WorldToScreenPoint(lines[0].from);
  const engine::Vector3 b = engine::Camera::Main()->WorldToScreenPoint(lines[0].to);
  // The ends may be 30 px off along the stroke, but only 1 px across it.
  EXPECT_NEAR(a.x, from.x, 30.0f);
  EXPECT_NEAR(b.x, to.x, 30.0f);
  EXPECT_NEAR(a.y, 300.0f, 1.0f);
  EXPECT_GT(b.x - a.x, 200.0f);
  // The extra 0.2 s puts the check clearly past the one-second lifetime.
  scene.Seconds(1.2f);
  EXPECT_TRUE(engine::DebugLines::Current().Lines().empty()) << "the stroke is gone after a second";
}

TEST(SwipeSamplesTest, ADiagonalSwipeReachesOnlyTheCombatSampleAndUpOrDownOnlyTheCombatToo) {
  struct Case {
    const char* what;
    Vector2 to;
    int lanes, pages, attacks;
  };
  const Vector2 c(640, 360);
  // Only the leftward swipe is of use to all three samples: it moves the runner one lane, turns
  // one page and makes one attack.
  const std::vector<Case> cases = {{"diagonal", c + Vector2(150, 150), 0, 0, 1},
                                   {"up", c + Vector2(0, 200), 0, 0, 1},
                                   {"left", c - Vector2(200, 0), 1, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // One scene with all three samples on one recogniser.
    Scene scene("SwipeLanes");
    SwipeInput& swipe = scene.Find<SwipeInput>();
    engine::Object& more = engine::Object::Create("More");
    // The object stays inactive until both recogniser handles are set. Added to an active object,
    // the components would be enabled with empty handles and would miss the swipe.
    more.SetActive(false);
    more.AddComponent<SwipeCombatSystem>()._swipeInput = engine::HandleOf(swipe);
    more.AddComponent<SwipeMenuNavigation>()._swipeInput = engine::HandleOf(swipe);
    more.SetActive(true);
    scene.Play(SampleScript().Swipe(c, k.to, 0.2f).WaitFrames(2));
    EXPECT_EQ(scene.Probes().Count("Lane"), k.lanes);
    EXPECT_EQ(scene.Probes().Count("Page"), k.pages);
    EXPECT_EQ(scene.Probes().Count("Attack"), k.attacks);
    scene.ExpectClean();
  }
}

TEST(SwipeSamplesTest, ARecogniserFoundAtStartIsHeardFromTheNextEnabling) {
  Scene scene("SwipeCombat");
  const Vector2 c(640, 360);
  scene.Play(SampleScript().Swipe(c, c + Vector2(200, 0), 0.2f).WaitFrames(2));
  // The recogniser was found only after the sample had been enabled, so the first swipe reaches no
  // handler.
  EXPECT_EQ(scene.Probes().Count("Attack"), 0);
  scene.Play(SampleScript().Call("Reenable").Swipe(c, c + Vector2(200, 0), 0.2f).WaitFrames(2));
  EXPECT_EQ(scene.Probes().Count("Attack"), 1);
  // Disabled, it hears nothing; enabling adds the handler once, not twice.
  scene.Play(SampleScript().Call("Reenable").Call("Reenable").Swipe(c, c - Vector2(200, 0), 0.2f).WaitFrames(2));
  // One attack came before and one now. A handler added again by each re-enabling, without being
  // removed, would push the count above 2.
  EXPECT_EQ(scene.Probes().Count("Attack"), 2);
  scene.ExpectClean();
}

}  // namespace
