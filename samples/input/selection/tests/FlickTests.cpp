// The flick samples: the card's accept and reject thresholds, tilt and labels, and the ball's
// launch speed, spin, preview and meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/selection/FlickSamples.h"
#include "samples/input/selection/tests/SelectionTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using selectiontest::Scene;
using selectiontest::SampleScript;
using selectiontest::Vector2;
using selectiontest::Vector3;

// Feeds hand-made flicks to the swipe card and the ball shooter, so that speeds can sit exactly on
// a threshold without replaying touches. A flick's speed and direction are derived from its
// velocity: (360, 480) gives 600 and (0.6, 0.8), and a zero velocity keeps a zero direction
// instead of dividing by zero. The tests call the drag and flick handlers directly, in the order
// of a real gesture where the glide matters. They then let time pass for the animations and read
// sounds, labels, colours and the ball's body.
std::shared_ptr<FlickData> Flick(Vector2 velocity) {
  auto d = std::make_shared<FlickData>();
  d->Velocity = velocity;
  const float speed = velocity.magnitude();
  d->Speed = speed;
  d->Direction = speed > 0.0f ? Vector2(velocity.x / speed, velocity.y / speed) : Vector2();
  return d;
}

// The object must carry a CanvasGroup, since the result is used without a null check.
float GroupAlpha(engine::Object* o) { return o->GetComponent<engine::CanvasGroup>()->alpha; }

TEST(FlickableSwipeCardTest, OnlyAFlickBeyondTheSideThresholdsDecides) {
  struct Case {
    Vector2 velocity;
    const char* sound;
  };
  // The limit of 400 is exclusive and looks only at the sideways part. (300, 2000) is fast but
  // returns, and (2000, -2000) is accepted in spite of its equal downward speed.
  const std::vector<Case> cases = {{{401, 0}, "accept"},  {{400, 0}, "return"},    {{-401, 0}, "reject"},
                                   {{-400, 0}, "return"}, {{300, 2000}, "return"}, {{2000, -2000}, "accept"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity.x);
    Scene scene("FlickSwipeCard");
    engine::Object* top = scene.Named("CardA");
    auto& card = *top->GetComponent<FlickableSwipeCard>();
    card.HandleFlick(Flick(c.velocity));
    card.HandleFlick(Flick({-3000, 0}));  // ignored once decided; a spring-back leaves it open
    // Long enough for the card to fly off, whether the first or the second flick decided it.
    scene.Seconds(0.7f);
    const std::string sound = c.sound;
    EXPECT_EQ(scene.Probes().SoundCount(c.sound), 1);
    // An accepted card ignores the second flick; after a spring-back it rejects the card.
    EXPECT_EQ(scene.Probes().SoundCount("reject"), sound == "accept" ? 0 : 1);
    EXPECT_EQ(scene.Named("CardA") == nullptr, true) << "a decided card flies off; an open one takes the second flick";
    scene.ExpectClean();
  }
}

TEST(FlickableSwipeCardTest, TheGlideTiltsTheCardAndFadesInTheLabelOfItsSide) {
  Scene scene("FlickSwipeCard");
  engine::Object* top = scene.Named("CardA");
  auto& card = *top->GetComponent<FlickableSwipeCard>();
  auto* rect = top->GetComponent<engine::UiRect>();
  // The resting position is read before the drag begins. It is the origin for the offsets below
  // and the place the card must spring back to.
  const Vector2 home = rect->anchoredPosition();
  card.OnDragStart();
  engine::Object* accept = card._acceptIndicator.Get();
  engine::Object* reject = card._rejectIndicator.Get();
  EXPECT_TRUE(accept->ActiveSelf());
  EXPECT_TRUE(reject->ActiveSelf());
  struct Case {
    float offset, tilt, acceptAlpha, rejectAlpha;
  };
  // The tilt is a tenth of the offset, against its sign and limited to 30 degrees, so 500 still
  // gives -30. The label reaches full alpha at 200 units: 100 / 200 = 0.5, and 300 is held at 1.
  // Only the label on the side of the offset shows.
  for (const Case& c : {Case{100, -10, 0.5f, 0}, Case{300, -30, 1, 0}, Case{500, -30, 1, 0}, Case{-100, 10, 0, 0.5f},
                        Case{-250, 25, 0, 1}}) {
    SCOPED_TRACE(c.offset);
    rect->SetAnchoredPosition(home + Vector2(c.offset, 0));
    // The velocity passed is zero, so tilt and alpha can come only from where the card is.
    card.OnDragging({0, 0});
    float z = top->Transform().eulerAngles().z;
    // Angles may be reported from 0 to 360, so 350 is turned back into -10 before the comparison.
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(z, c.tilt, 1e-3f);
    EXPECT_FLOAT_EQ(GroupAlpha(accept), c.acceptAlpha);
    EXPECT_FLOAT_EQ(GroupAlpha(reject), c.rejectAlpha);
  }
  card.HandleFlick(Flick({0, 900}));  // springs back and hides the labels after their fade
  scene.Seconds(0.4f);
  EXPECT_EQ(rect->anchoredPosition(), home);
  EXPECT_FALSE(accept->ActiveSelf());
  EXPECT_FALSE(reject->ActiveSelf());
  EXPECT_FALSE(card.IsDecided());
}

TEST(FlickShootBallTest, TheLaunchSpeedIsFlooredCappedAndAWeakShotLaunchesNothing) {
  struct Case {
    Vector2 velocity;
    bool shot;
    float speed;
  };
  // Speed is the length of the flick times 0.008. 600 gives 4.8, and (360, 480) gives the same
  // because its length is also 600. 5000 would give 40 and is capped at 25. 550 would give 4.4,
  // which is too weak to launch.
  const std::vector<Case> cases = {{{0, 500}, false, 0}, {{0, 550}, false, 0}, {{0, 600}, true, 4.8f},
                                   {{360, 480}, true, 4.8f}, {{0, 5000}, true, 25}, {{0, 0}, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity.y);
    Scene scene("FlickShootBall");
    auto& shooter = scene.Find<FlickShootBall>();
    // Without the curve the velocity is purely that of the flick and the ball does not spin, which
    // the checks below rely on.
    shooter._allowCurve = false;
    shooter.ShootBall(Flick(c.velocity));
    EXPECT_EQ(scene.Probes().SoundCount("shoot"), c.shot ? 1 : 0);
    EXPECT_EQ(scene.Probes().SoundCount("weakShot"), c.shot ? 0 : 1);
    engine::Object* ball = shooter.LastBall().Get();
    ASSERT_EQ(ball != nullptr, c.shot);
    // A weak shot leaves no ball, so there is no body to inspect.
    if (!ball) continue;
    auto* body = ball->GetComponent<engine::RigidBody>();
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(v.magnitude(), c.speed, 1e-4f);
    // Two parallel vectors have a zero cross product, so the direction is compared without a
    // division.
    EXPECT_NEAR(v.x * c.velocity.y, v.y * c.velocity.x, 1e-3f);  // along the flick
    EXPECT_EQ(body->AngularVelocity(), Vector3());
    EXPECT_EQ(ball->Transform().position(), Vector3(0, -2, 0));
  }
}

TEST(FlickShootBallTest, SideSpinPushesTheBallAcrossItsFlightAndSpinsIt) {
  Scene scene("FlickShootBall");
  auto& shooter = scene.Find<FlickShootBall>();
  shooter.ShootBall(Flick({0, 600}));  // up at 4.8: the push is (1, 0, 0) × 0.5 × 4.8 × 0.1
  auto* body = shooter.LastBall()->GetComponent<engine::RigidBody>();
  // The push acts as an impulse, so its effect on the velocity is divided by the ball's mass: 0.24
  // over the mass.
  EXPECT_NEAR(body->Velocity().x, 0.24f / body->Mass(), 1e-4f);
  EXPECT_NEAR(body->Velocity().y, 4.8f, 1e-4f);
  const Vector3 spin = body->AngularVelocity();
  EXPECT_NEAR(spin.x, 0.5f, 1e-4f);
  EXPECT_NEAR(spin.y, 0.0f, 1e-4f);
  // The push points to the right of the flight. For a flight to the right that is down: 0.5 × 10 ×
  // 0.1 = 0.5.
  EXPECT_EQ(shooter.CalculateCurveForce({1, 0}, 10), Vector3(0, -0.5f, 0));
}

TEST(FlickShootBallTest, ThePreviewAndTheMeterFollowTheGlide) {
  Scene scene("FlickShootBall");
  auto& shooter = scene.Find<FlickShootBall>();
  auto* line = shooter._trajectoryLine.Get();
  auto* meter = shooter._powerMeter.Get();
  EXPECT_FALSE(line->Enabled());
  EXPECT_FALSE(meter->Owner().ActiveSelf());
  shooter.OnDragStart();
  EXPECT_TRUE(line->Enabled());
  EXPECT_TRUE(meter->Owner().ActiveSelf());
  struct Case {
    Vector2 velocity;
    float meterValue;
    engine::Color fill;
  };
  const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  // The meter runs from 375 to 3125: 1000 gives 625 / 2750, and 1750 gives 1375 / 2750 = 0.5.
  // Outside that range it stays at 0 or 1. Its fill is yellow when low, green at the middle and
  // red when full.
  for (const Case& c : {Case{{0, 1000}, 625.0f / 2750.0f, yellow}, Case{{0, 1750}, 0.5f, {0, 1, 0, 1}},
                        Case{{0, 4000}, 1.0f, {1, 0, 0, 1}}, Case{{0, 100}, 0.0f, yellow}}) {
    SCOPED_TRACE(c.velocity.y);
    shooter.OnDragging(c.velocity);
    ASSERT_EQ(line->PositionCount(), 30);
    const float v = c.velocity.y * 0.008f;
    // Points are 0.1 seconds apart, so index 2 is at 0.2 seconds. For 1000 the speed is 8 and the
    // height is -2 + 1.6 - 0.1962 = -0.5962.
    EXPECT_NEAR(line->GetPosition(2).y, -2.0f + v * 0.2f - 0.5f * 9.81f * 0.04f, 1e-4f);
    EXPECT_NEAR(meter->value(), c.meterValue, 1e-4f);
    EXPECT_EQ(meter->fillRect->Owner().GetComponent<engine::UiImage>()->color, c.fill);
  }
  shooter.ShootBall(Flick({0, 600}));
  EXPECT_FALSE(line->Enabled());
  EXPECT_FALSE(meter->Owner().ActiveSelf());
}

TEST(FlickShootBallTest, AMissingTemplateOrShootPointIsReportedOnceAndNeverUsed) {
  Scene scene("FlickShootBall");
  engine::Object& o = scene.Run().Context().Box("BrokenArea", 0, 0, 50, 50, nullptr, false).Owner();
  // The object stays inactive until both components are attached. The shooter's references are
  // left unset on purpose.
  o.SetActive(false);
  o.AddComponent<UI::UIFlickHandler>();
  auto& shooter = o.AddComponent<FlickShootBall>();
  o.SetActive(true);
  shooter.ShootBall(Flick({0, 600}));
  shooter.ShootBall(Flick({0, 900}));
  const auto errors = scene.Probes().Errors();
  // The whole list is compared, so two shots must still leave one message for each reference, in
  // this order.
  EXPECT_EQ(errors, (std::vector<std::string>{"[FlickShootBall] Ball template reference missing!",
                                              "[FlickShootBall] Shoot point reference missing!"}));
  EXPECT_FALSE(shooter.LastBall());
  EXPECT_EQ(scene.Probes().SoundCount("shoot"), 0);
}

}  // namespace
