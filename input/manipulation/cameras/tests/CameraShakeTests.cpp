// Trauma shake and spatial impulses: clamping, decay, the shake routine's taper, stopping,
// falloff by range, listener registration and the offset that fades back out.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collision.h"
#include "input/manipulation/cameras/CameraImpulses.h"
#include "input/manipulation/cameras/CameraShake.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

class CameraShakeTest : public CameraTest {
 protected:
  CameraShakeTest() {
    engine::Object& rig = engine::Object::Create("Rig");
    engine::Object& child = engine::Object::Create("Shaker", rig.Transform());
    child.Transform().SetLocalPosition({1, 2, 3});
    shake = &child.AddComponent<CameraShake>();
    rest = child.Transform().localPosition();
  }
  engine::Vector3 Local() const { return shake->Transform().localPosition(); }

  CameraShake* shake = nullptr;
  engine::Vector3 rest;
};

TEST_F(CameraShakeTest, TraumaIsClampedAndDecaysAwayInTwoThirdsOfASecond) {
  shake->AddTrauma(0.5f);
  shake->AddTrauma(0.5f);
  EXPECT_FLOAT_EQ(shake->CurrentTrauma(), 1.0f);
  shake->SetTrauma(-3.0f);
  EXPECT_FLOAT_EQ(shake->CurrentTrauma(), 0.0f);
  shake->SetTrauma(1.0f);
  frame = 1.0 / 30.0;
  Tick(19);
  EXPECT_TRUE(shake->IsShaking());
  Tick(2);
  EXPECT_FLOAT_EQ(shake->CurrentTrauma(), 0.0f);
  EXPECT_EQ(Local(), rest);  // back at rest once the trauma is gone
}

TEST_F(CameraShakeTest, HalfTraumaMovesAQuarterOfTheMaximumAtMost) {
  shake->_traumaDecay = 0.0f;  // hold the trauma to sample the noise's whole range
  shake->SetTrauma(0.5f);
  float largest = 0.0f;
  for (int i = 0; i < 600; ++i) {
    Step();
    const engine::Vector3 d = Local() - rest;
    largest = std::max({largest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, 0.075f + 1e-4f);
}

TEST_F(CameraShakeTest, AShakeAddsTraumaInItsFirstFrameAndNothingAfterItsDuration) {
  Step();  // a frame of 1/60 s behind the call
  shake->Shake(1.0f, 0.5f);
  EXPECT_NEAR(shake->CurrentTrauma(), 10.0f / 60.0f, 1e-4f);
  rt.StepSeconds(0.6);
  Step();
  const float after = shake->CurrentTrauma();
  Step();
  EXPECT_LT(shake->CurrentTrauma(), after + 1e-6f);  // only the decay works now
}

TEST_F(CameraShakeTest, StopShakeRestoresTheRestPoseAtOnceAndEndsTheRoutines) {
  Step();
  shake->Shake(1.0f, 5.0f);
  Step(10);
  EXPECT_NE(Local(), rest);
  shake->StopShake();
  EXPECT_EQ(Local(), rest);
  Step(5);
  EXPECT_FLOAT_EQ(shake->CurrentTrauma(), 0.0f);
}

class CameraImpulseTest : public CameraTest {
 protected:
  CameraImpulseTest() { manager = &engine::Object::Create("Impulses").AddComponent<CameraImpulseManager>(); }
  CameraImpulseListener& Listener(engine::Vector3 at) {
    engine::Object& o = CameraObject("Listener", at);
    return o.AddComponent<CameraImpulseListener>();
  }
  // What a listener got from one emit: its velocity shows in the offset of the next frame.
  static float Received(CameraImpulseListener& l) { return l.ImpulseOffset().y; }

  CameraImpulseManager* manager = nullptr;
};

TEST_F(CameraImpulseTest, StrengthFollowsTheFalloffWithinRangeAndNothingBeyond) {
  auto& near = Listener({5, 0, 0});
  auto& edge = Listener({10, 0, 0});
  auto& far = Listener({11, 0, 0});
  EXPECT_EQ(manager->ListenerCount(), 3);
  manager->EmitImpulse({0, 0, 0}, {0, 60, 0}, 10.0f);
  Step();
  const float dt = 1.0f / 60.0f;
  const float keep = 1.0f - dt * 5.0f;
  EXPECT_NEAR(Received(near), 60.0f * 0.5f * dt * keep, 1e-4f);  // the curve at half the range
  EXPECT_NEAR(Received(edge), 0.0f, 1e-6f);                     // the curve's value at 1
  EXPECT_FLOAT_EQ(Received(far), 0.0f);
}

TEST_F(CameraImpulseTest, DisabledAndUnregisteredListenersHearNothingAndDuplicatesAreKeptOnce) {
  auto& a = Listener({1, 0, 0});
  auto& b = Listener({1, 0, 0});
  manager->RegisterListener(&a);
  EXPECT_EQ(manager->ListenerCount(), 2);
  b.SetEnabled(false);
  EXPECT_EQ(manager->ListenerCount(), 1);
  manager->UnregisterListener(&a);
  manager->RegisterListener(&b);  // registered but disabled
  manager->EmitImpulse({0, 0, 0}, {0, 10, 0}, 10.0f);
  Step();
  EXPECT_FLOAT_EQ(Received(a), 0.0f);
  EXPECT_FLOAT_EQ(Received(b), 0.0f);
}

TEST_F(CameraImpulseTest, AnImpulseNudgesTheTransformAndItReturnsToItsPlace) {
  auto& l = Listener({3, 0, 0});
  manager->EmitImpulse({0, 0, 0}, {0, 30, 0}, 10.0f);
  Step(5);
  EXPECT_GT(l.Transform().position().y, 0.05f);
  Step(240);
  EXPECT_FLOAT_EQ(l.Transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(l.Transform().position().x, 3.0f);
}

TEST_F(CameraImpulseTest, AnotherWriterKeepsItsPlacementUnderTheNudge) {
  auto& l = Listener({0, 0, 0});
  manager->EmitImpulse({0, 0, 0}, {0, 30, 0}, 10.0f);
  for (int i = 0; i < 240; ++i) {
    l.Transform().SetPosition({5, 0, 0});  // a controller placing the camera each frame
    Step();
  }
  EXPECT_FLOAT_EQ(l.Transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(l.Transform().position().y, 0.0f);
}

TEST_F(CameraImpulseTest, SourcesUseTheirCurveOrTheManagersAndScaleContacts) {
  auto& l = Listener({5, 0, 0});
  engine::Object& so = engine::Object::Create("Source");
  auto& source = so.AddComponent<CameraImpulseSource>();
  source._falloffCurve = engine::Curve::Constant(0, 1, 0.25f);
  source._range = 10.0f;
  source.GenerateImpulse({0, 60, 0});
  Step();
  const float dt = 1.0f / 60.0f;
  const float keep = 1.0f - dt * 5.0f;
  EXPECT_NEAR(Received(l), 60.0f * 0.25f * dt * keep, 1e-4f);

  engine::Collision hit;
  hit.relativeVelocity = {3, 0, 0};
  source._falloffCurve = engine::Curve::Constant(0, 1, 1.0f);
  auto& far = Listener({0, 0, 0});
  const float before = Received(far);
  source.OnCollisionEnter(hit);  // (0, 2, 0) x 3 at full strength
  Step();
  EXPECT_NEAR(Received(far) - before * keep, 6.0f * dt * keep, 1e-4f);
}

TEST_F(CameraImpulseTest, AZeroRangeReachesOnlyAListenerOnTheSource) {
  auto& on = Listener({0, 0, 0});
  auto& off = Listener({0.5f, 0, 0});
  manager->EmitImpulse({0, 0, 0}, {0, 60, 0}, 0.0f);
  Step();
  EXPECT_TRUE(std::isfinite(Received(on)));
  EXPECT_GT(Received(on), 0.0f);
  EXPECT_FLOAT_EQ(Received(off), 0.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
