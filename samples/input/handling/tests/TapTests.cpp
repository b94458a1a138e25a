// The tap samples: the walker's walk and dash, the gun's magazine and reload, and the likes
// with their heart pop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/TapSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// Only the screen position is filled in, so the handlers under test are called directly with the
// one value these tests vary. Each call makes a fresh pair of objects.
std::shared_ptr<TapData> TapAt(Vector2 screen) {
  auto d = std::make_shared<TapData>();
  d->InputData = std::make_shared<InputData>();
  d->InputData->ScreenPosition = screen;
  return d;
}

// The second of waiting after the dash matters: a single tap reported late would walk the walker
// on toward z = 5.
TEST(TapMovementControllerTest, ADoubleTapDashesWithoutFirstWalkingTowardTheTap) {
  Scene scene("TapMovement");
  const Vector2 at = Scenes::ScreenOf({0, 0, 5});
  scene.Play(Samples::SampleScript().Tap(at).WaitFrames(3).Tap(at).WaitFrames(2));
  // The dash is 3 units along the normalised line to the tapped point, with the height kept
  // afterwards. From (0, 0.5, 0) to (0, 0, 5) the line is (0, -0.5, 5), of length sqrt(25.25), so
  // z ends at 15 / 5.025 = 2.985 and not at 3.
  EXPECT_NEAR(Vector3::Distance(*scene.Probes().Position("Walker"), {0, 0.5f, 3 * 5.0f / std::sqrt(25.25f)}), 0.0f, 1e-4f);
  scene.Seconds(1.0f);  // no single tap follows: it stands where the dash ended
  EXPECT_NEAR(scene.Probes().Position("Walker")->z, 3 * 5.0f / std::sqrt(25.25f), 1e-4f);
  EXPECT_EQ(scene.Probes().ParticleCalls(), std::vector<std::string>{"Play DashEffect"});
  scene.ExpectClean();
}

// Each case calls the handlers directly in a fresh scene, so no tap recognition takes part. In the
// second case the line (4, -3, 0) has length 5, so a dash of 3 covers 3 * 4 / 5 = 2.4 along x
// while the height stays 3.
TEST(TapMovementControllerTest, DashesWalksAndStillPointsFollowTheirRules) {
  struct Case {
    const char* name;
    Vector3 start, hit;
    bool dash;
    Vector3 after;  // after 2 s
  };
  const std::vector<Case> cases = {
      {"level dash of three", {0, 0, 0}, {5, 0, 0}, true, {3, 0, 0}},
      {"dash toward a point 4 away and 3 below", {0, 3, 0}, {4, 0, 0}, true, {2.4f, 3, 0}},
      {"walk to the tapped point at its own height", {0, 0.5f, 0}, {2, 0, 2}, false, {2, 0.5f, 2}},
      {"a point 0.05 away neither moves nor turns", {0, 0, 0}, {0.05f, 0, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene("TapMovement");
    engine::Object* walker = scene.Named("Walker");
    auto& w = *walker->GetComponent<TapMovementController>();
    walker->Transform().SetPosition(c.start);
    scene.Step();
    w.MoveToPosition(TapAt({0, 0}));  // a corner of the view: it hits the ground far away...
    walker->Transform().SetPosition(c.start);
    if (c.dash) {
      // The dash must also drop the walk begun above, or the two seconds below would carry the
      // walker away from the expected point.
      w.PerformDash(TapAt(Scenes::ScreenOf(c.hit)));
    } else {
      w.PerformDash(TapAt(Scenes::ScreenOf(c.start)));  // ...a dash on the spot ends that walk
      w.MoveToPosition(TapAt(Scenes::ScreenOf(c.hit)));
    }
    // Read after the calls and before time runs, so the comparison below covers turning during the
    // two seconds only.
    const engine::Quaternion turned = walker->Transform().rotation();
    scene.Seconds(2.0f);
    EXPECT_NEAR(Vector3::Distance(walker->Transform().position(), c.after), 0.0f, c.dash ? 1e-4f : 0.1f);  // a walk ends within 0.1
    // The distance ignores height, as the walk does. Only the last case, 0.05 away, is within 0.1
    // and gets the rotation check.
    if (Vector3::Distance(c.start, {c.hit.x, c.start.y, c.hit.z}) <= 0.1f) {
      EXPECT_EQ(walker->Transform().rotation(), turned);
    }
  }
}

TEST(TapShootingMechanicTest, AnEmptyMagazineWaitsForATripleTapAndTheReloadIgnoresTaps) {
  Scene scene("TapShooting");
  auto& gun = scene.Find<TapShootingMechanic>();
  const auto tap = TapAt({640, 360});
  gun.Reload(tap);  // full: nothing
  EXPECT_FALSE(gun.IsReloading());
  // Twelve pulls on ten rounds: the last two find the magazine empty, leave the count at 0 and
  // record no shot.
  for (int i = 0; i < 12; ++i) gun.Fire(tap);
  EXPECT_EQ(gun.CurrentAmmo(), 0);
  EXPECT_EQ(scene.Probes().Count("Shot"), 10);
  scene.Seconds(3.0f);
  EXPECT_EQ(gun.CurrentAmmo(), 0) << "an empty magazine does not reload by itself";
  gun.Reload(tap);
  EXPECT_TRUE(gun.IsReloading());
  scene.Seconds(1.0f);
  gun.Fire(tap);
  // A second reload must not restart the running one. If it did, the gun would still be reloading
  // 0.55 s later, at 1.55 s after the first.
  gun.Reload(tap);
  EXPECT_EQ(gun.CurrentAmmo(), 0);
  scene.Seconds(0.55f);
  EXPECT_FALSE(gun.IsReloading());
  EXPECT_EQ(gun.CurrentAmmo(), 10);
  EXPECT_EQ(scene.Probes().Count("Reloaded"), 1);
  gun._bulletPrefab = {};
  gun.Fire(tap);  // a shot is used up even without a bullet to make
  EXPECT_EQ(gun.CurrentAmmo(), 9);
}

TEST(TapSocialInteractionTest, TenLikesCountAndTheHeartPopsThenHides) {
  Scene scene("TapSocial");
  auto& like = scene.Find<TapSocialInteraction>();
  // The object is kept by pointer because the handle to its icon is cleared further down.
  engine::Object* heart = &like._heartIcon->Owner();
  EXPECT_FALSE(heart->ActiveSelf());
  EXPECT_EQ(scene.Probes().Text("LikeCounter"), "0 Likes");
  for (int i = 0; i < 10; ++i) like.OnLikePhoto(TapAt({300, 200}));
  EXPECT_EQ(like.LikeCount(), 10);
  EXPECT_EQ(scene.Probes().Text("LikeCounter"), "10 Likes");
  EXPECT_TRUE(heart->ActiveSelf());
  EXPECT_EQ(heart->Transform().position(), Vector3(300, 200, 0));
  scene.Seconds(0.4f);
  EXPECT_TRUE(heart->ActiveSelf());
  EXPECT_LT(heart->Transform().localScale().x, 1.5f);
  // 0.6 s after the likes the pop is over; at 0.4 s it was still showing.
  scene.Seconds(0.2f);
  EXPECT_FALSE(heart->ActiveSelf());
  like._heartIcon = {};
  like.OnLikePhoto(TapAt({300, 200}));  // no heart: the count still rises
  EXPECT_EQ(scene.Probes().Text("LikeCounter"), "11 Likes");
}

TEST(TapSocialInteractionTest, TheHeartGrowsToOneAndAHalfThenShrinksToNothing) {
  Scene scene("TapSocial");
  auto& like = scene.Find<TapSocialInteraction>();
  engine::Object* heart = &like._heartIcon->Owner();
  like.OnLikePhoto(TapAt({300, 200}));
  float peak = 0.0f;
  // The loop stops once the heart hides; the limit of 40 frames keeps it finite if that never
  // happens.
  for (int i = 0; i < 40 && heart->ActiveSelf(); ++i) {
    scene.Step();
    peak = std::max(peak, heart->Transform().localScale().x);
  }
  // The scale is sampled once per frame, so 1.5 itself has to be the value on some frame, not
  // merely be passed between two.
  EXPECT_FLOAT_EQ(peak, 1.5f);
  EXPECT_FALSE(heart->ActiveSelf());
  EXPECT_NEAR(heart->Transform().localScale().x, 0.0f, 1e-6f);
}

}  // namespace
