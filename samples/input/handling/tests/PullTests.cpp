// The pull samples: the slingshot's meter and texts, the birds level's count, clean-up, flown
// birds and drawn band and aim line, and the pull debug report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/PullSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// The screen point from which the drags below start; the pulled objects are picked up here.
const Vector2 kCentre(640, 360);

// The first half calls the handlers directly, to control the pull exactly; the second half plays a
// real drag, because the cancellation has to come from the pull component itself.
TEST(BasicSlingshotExampleTest, HalfAPullShowsAHalfMeterAndATooShortPullIsCancelled) {
  Scene scene("BasicSlingshot");
  auto& s = scene.Find<BasicSlingshotExample>();
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready to pull!");
  s.OnPullStarted();
  EXPECT_EQ(scene.Probes().Text("Status"), "Pulling...");
  s.OnPulling(1.5f, {0, 1, 0});
  // A pull of 1.5 out of a maximum of 3 fills half the meter.
  EXPECT_FLOAT_EQ(s._powerMeter->fillAmount, 0.5f);
  const engine::Color c = s._powerMeter->color;
  EXPECT_NEAR(c.r, 1.0f, 1e-5f);
  // The expected colour is the midpoint between (1, 0.92, 0.016) and (1, 0, 0), which gives 0.46
  // for green and 0.008 for blue.
  EXPECT_NEAR(c.g, 0.46f, 0.002f);
  EXPECT_NEAR(c.b, 0.008f, 0.0005f);
  EXPECT_FLOAT_EQ(s._audioSource->Pitch(), 1.25f);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. It checks the label and leaves the number open.
  EXPECT_EQ(scene.Probes().Text("ForceText").value_or("").rfind("Force: ", 0), 0u);
  // Two pixels are too little to count as a pull, so letting go cancels it instead of launching.
  scene.Play(Samples::SampleScript().Drag(kCentre, kCentre + Vector2(2, 0), 0.2f));
  EXPECT_EQ(scene.Probes().Text("Status"), "Pull cancelled (too short)");
  // The cancel message stays for a second, and the extra 0.05 s takes the clock past the moment
  // when both texts are reset.
  scene.Seconds(1.05f);
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready to pull!");
  EXPECT_EQ(scene.Probes().Text("ForceText"), "Force: 0");
}

TEST(PullSceneTest, TheBandAndAimLineShowWhileABirdIsPulledAndHideOnRelease) {
  // Each bird pulls through a pull of its own, which borrows the level's band and aim line.
  Scene scene("AngryBirds");
  // The drag goes left and down and is left held, because both lines exist only during the pull
  // and have to be read before the release.
  scene.Play(Samples::SampleScript().Drag(kCentre, kCentre + Vector2(-70, -50), 0.3f, 0, false));
  const auto* band = scene.Named("LevelBand")->GetComponent<engine::LineRenderer>();
  const auto* aim = scene.Named("LevelAim")->GetComponent<engine::LineRenderer>();
  // Assertions rather than expectations, since the pointers are used right below and the test
  // can't go on without them.
  ASSERT_NE(band, nullptr);
  ASSERT_NE(aim, nullptr);
  EXPECT_TRUE(band->Enabled());
  EXPECT_TRUE(aim->Enabled());
  ASSERT_EQ(band->PositionCount(), 2);
  // The band runs from the sling's anchor back to the finger; the aim line flies the other way.
  EXPECT_LT(band->GetPosition(1).x, band->GetPosition(0).x);
  // More than two points are required, as the aim line traces a flight path and not a single
  // straight segment. This also makes it valid to read the last point.
  ASSERT_GT(aim->PositionCount(), 2);
  EXPECT_GT(aim->GetPosition(aim->PositionCount() - 1).x, aim->GetPosition(0).x);
  scene.Play(Samples::SampleScript().Up(0).WaitFrames(2));
  EXPECT_FALSE(band->Enabled());
  EXPECT_FALSE(aim->Enabled());
}

// The launches happen at 0, 0.55 and 1.1 s, and the later waits are counted from there. The last
// bird disappears at 6.1 s and the level resets at 7.1 s.
TEST(AngryBirdsCloneTest, ThreeLaunchesEmptyTheCountAndTheLevelResetsSixSecondsAfterTheLast) {
  Scene scene("AngryBirds");
  auto& game = scene.Find<AngryBirdsClone>();
  EXPECT_EQ(scene.Probes().Text("BirdsText"), "Birds: 3/3");
  for (int i = 0; i < 3; ++i) {
    game.OnBirdLaunched(10, {1, 0, 0});
    // The next bird is ready about half a second after a launch, so each wait has to be slightly
    // longer than that.
    scene.Seconds(0.55f);
  }
  EXPECT_EQ(scene.Probes().Text("BirdsText"), "Birds: 0/3");
  EXPECT_EQ(game.ActiveBirds().size(), 3u);
  // This extra call comes at 1.65 s and must not restart the countdown either: the reset is still
  // expected 6 s after the third launch, not after this one.
  game.OnBirdLaunched(10, {1, 0, 0});  // nothing left to launch: never below zero
  EXPECT_EQ(game.BirdsRemaining(), 0);
  // The clock now stands at 7.05 s, after all three removals but just before the reset.
  scene.Seconds(5.4f);  // each launched bird is gone 5 s after its launch; the last flew at 1.1 s
  EXPECT_EQ(scene.Probes().Count("BirdRemoved"), 3);
  EXPECT_EQ(scene.Probes().Count("LevelReset"), 0);
  scene.Seconds(0.1f);  // 6 s after the last launch
  EXPECT_EQ(scene.Probes().Count("LevelReset"), 1);
  EXPECT_EQ(scene.Probes().Text("BirdsText"), "Birds: 3/3");
  // The flown birds are gone from the list, so the only entry is the bird set up by the reset.
  EXPECT_EQ(game.ActiveBirds().size(), 1u);
  EXPECT_NE(game.CurrentBird(), nullptr);
}

// The pull pointer is taken before the launch and used after it. That works because a launched
// bird stays in the scene for 5 s, far longer than this test runs.
TEST(AngryBirdsCloneTest, AFlownBirdLosesItsPullAndTemplatesKeepTheirOwnSettings) {
  Scene scene("AngryBirds");
  auto& game = scene.Find<AngryBirdsClone>();
  engine::Object* first = game.CurrentBird();
  auto* pull = first->GetComponent<PullInput>();
  EXPECT_FLOAT_EQ(pull->MaxPullDistance(), 2.0f) << "a template without a pull gets the level's settings";
  game.OnBirdLaunched(10, {1, 0, 0});
  EXPECT_FALSE(pull->IsGestureEnabled());
  // A bird pulled and released again after its launch no longer counts.
  pull->OnRelease().Invoke(10, {1, 0, 0});
  EXPECT_EQ(game.BirdsRemaining(), 2);
  engine::Object& own = engine::Object::CreateTemplate("OwnBird");
  own.AddComponent<PullInput>().SetMaxPullDistance(7.0f);
  // The template is swapped before the next bird is created, so that bird is the first to come
  // from it. Its own limit of 7 must survive instead of being replaced by the level's 2.
  game._birdPrefab = own.GetHandle();
  scene.Seconds(0.6f);
  // Checks that the replacement has really arrived; the first bird would still report a limit of
  // 2.
  ASSERT_NE(game.CurrentBird(), first);
  EXPECT_FLOAT_EQ(game.CurrentBird()->GetComponent<PullInput>()->MaxPullDistance(), 7.0f);
}

TEST(TrajectoryVisualizerTest, TheReportFollowsThePullAndReadsIdleAfterwards) {
  Scene scene("PullDebug");
  auto& v = scene.Find<TrajectoryVisualizer>();
  const std::string idle = scene.Probes().Text("DebugText").value_or("");
  EXPECT_EQ(idle.rfind("<b>PULL INPUT DEBUG</b>\n\nStatus: <color=white>IDLE</color>\nDistance: 0.00 / 3.00\n", 0), 0u) << idle;
  EXPECT_NE(idle.find("Pull Mode: FixedAnchor\nMax Angle: 22.5°"), std::string::npos) << idle;
  // In this view one world unit covers about 62.35 px, so the drag is a pull of 1.5 units, half of
  // the maximum of 3.
  scene.Play(Samples::SampleScript().Drag(kCentre, kCentre + Vector2(0, -1.5f * 62.35f), 0.3f, 0, false));
  const std::string pulling = scene.Probes().Text("DebugText").value_or("");
  EXPECT_EQ(pulling.rfind("<b>PULL INPUT DEBUG</b>\n\nStatus: <color=yellow>PULLING</color>\nDistance: 1.50 / 3.00\n", 0), 0u) << pulling;
  EXPECT_NEAR(v._forceBar->fillAmount, 0.5f, 0.005f);
  // Equal red and green of 0.5 is the midpoint between green and red, matching the half-filled
  // bar. The tolerances absorb the conversion from pixels to world units.
  EXPECT_NEAR(v._forceBar->color.r, 0.5f, 0.005f);
  EXPECT_NEAR(v._forceBar->color.g, 0.5f, 0.005f);
  scene.Play(Samples::SampleScript().Up(0).WaitFrames(1));
  EXPECT_EQ(scene.Probes().Text("DebugText").value_or("").rfind("<b>PULL INPUT DEBUG</b>\n\nStatus: <color=white>IDLE</color>", 0), 0u);
  v._pullInput->SetMaxPullAngle(0.0f);
  // The report is refreshed directly, so the new angle appears without stepping a frame.
  v.UpdateUI();
  const std::string none = scene.Probes().Text("DebugText").value_or("");
  // Compares the end of the text, so nothing may follow the angle, and zero is written without
  // decimals. The length is taken from the string itself because the degree sign can occupy more
  // than one byte.
  EXPECT_EQ(none.substr(none.size() - std::string("Max Angle: 0°").size()), "Max Angle: 0°");
}

}  // namespace

namespace {

// The nocked arrow is kinematic so that physics doesn't move it before the shot. The draw begins
// with the start call, and the cancel then has to undo everything the draw changed: limbs, string
// and arrow position.
TEST(BowAndArrowSystemTest, FullDrawBendsTheLimbsAndTurnsTheStringYellowACancelStraightensThem) {
  Scene scene("BowAndArrow");
  auto& bow = scene.Find<BowAndArrowSystem>();
  engine::Object* arrow = bow.CurrentArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_EQ(bow._pullInput->CurrentPullMode(), PullInput::PullMode::DirectionalPull);
  EXPECT_FLOAT_EQ(bow._pullInput->MaxPullAngle(), 30.0f);
  bow.OnDrawStart();
  bow.OnDrawing(3.0f, {1, 0, 0});  // the full 3-unit draw
  // Angles are reported from 0 to 360, so 345 is a bend of -15 degrees, the mirror image of the
  // right limb's 15.
  EXPECT_NEAR(bow._leftBowArm->Transform().localEulerAngles().z, 345.0f, 1e-3f);
  EXPECT_NEAR(bow._rightBowArm->Transform().localEulerAngles().z, 15.0f, 1e-3f);
  const engine::Color string = bow._bowString->style.startColor;
  EXPECT_NEAR(string.g, kYellow.g, 1e-6f);
  EXPECT_NEAR(string.b, kYellow.b, 1e-6f);
  EXPECT_EQ(bow._bowString->GetPosition(0), Vector3(0.5f, 1.5f, 0));
  bow.OnDrawCancelled();
  EXPECT_FALSE(bow.IsDrawn());
  EXPECT_FALSE(bow._bowString->Enabled());
  EXPECT_NEAR(bow._leftBowArm->Transform().localEulerAngles().z, 0.0f, 1e-3f);
  // The arrow is back at its nocked position and is still the same object, ready for the next
  // draw.
  EXPECT_EQ(arrow->Transform().position(), Vector3(0.3f, 0, 0));
}

// The nock count tells the story: 1 when the scene starts, 2 when the second shot finds no arrow
// and nocks one at once, and 3 when the nock scheduled by the first shot arrives after 0.5 s. The
// immediate nock does not cancel the scheduled one.
TEST(BowAndArrowSystemTest, AReleaseWithoutANockedArrowOnlyNocksOneAndTheScheduledNockStillFollows) {
  Scene scene("BowAndArrow");
  auto& bow = scene.Find<BowAndArrowSystem>();
  bow.OnShoot(20, {1, 0, 0});
  EXPECT_EQ(bow.CurrentArrow(), nullptr);
  EXPECT_EQ(scene.Probes().Count("ArrowShot"), 1);
  bow.OnShoot(20, {1, 0, 0});  // within 0.5 s: launches nothing, nocks at once
  EXPECT_EQ(scene.Probes().Count("ArrowShot"), 1);
  EXPECT_NE(bow.CurrentArrow(), nullptr);
  EXPECT_EQ(scene.Probes().Count("ArrowNocked"), 2);
  scene.Seconds(0.55f);
  EXPECT_EQ(scene.Probes().Count("ArrowNocked"), 3);
}

}  // namespace
