#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GameServices.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/cannon/ArcLaunch.h"
#include "gameplay/cannon/Cannon.h"
#include "meta/boosters/BombBooster.h"
#include "meta/boosters/BoosterService.h"
#include "meta/boosters/RocketStrikeBooster.h"
#include "meta/boosters/tests/BoosterStage.h"

namespace {

using namespace Quorvel::Boosters;
using boosters_test::BoosterStage;
using boosters_test::FixedAimResolver;
using boosters_test::TestGate;
using engine::Vector3;
using Quorvel::Core::GameServices;
using Quorvel::Objects::BaseObject;

// The stage with the ground's top at y = -1, so salvos leaving the world origin start in the air.
class BoosterPhysicsTest : public ::testing::Test {
 protected:
  static constexpr float Floor = -1.0f;

  BoosterPhysicsTest() {
    ground = &stage.Ground();
    ground->Transform().SetPosition(Vector3(0.0f, Floor - 0.5f, 0.0f));
    GameServices::Register<Quorvel::Fx::IFxService>(&fx);
  }

  BaseObject& OnFloor(float x, Quorvel::Objects::ObjectType type = Quorvel::Objects::ObjectType::BoxSquare) {
    return stage.Place(Vector3(x, Floor + 0.3f, 0.0f), type);
  }

  BoosterService& Hub(std::shared_ptr<BoosterConfig> config) {
    config_ = std::move(config);
    hub = std::make_unique<BoosterService>(config_, std::make_unique<MemoryBoosterInventory>(), &stage.bus, &gate);
    hub->ResetForLevel();
    return *hub;
  }

  RocketStrikeBooster& Rockets() { return *static_cast<RocketStrikeBooster*>(hub->Find(BoosterId::RocketStrike)); }
  BombBooster& Bomb() { return *static_cast<BombBooster*>(hub->Find(BoosterId::Bomb)); }

  // One frame: the world, then the hub on the frame's time.
  void Frame() {
    stage.Step();
    hub->Tick(BoosterStage::Frame);
    ++frame;
  }

  // Frames until `done` or the limit; false at the limit.
  template <class Done>
  bool RunUntil(Done done, int limit = 60 * 10) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
      record();
    }
    return done();
  }

  // The frame of each launch and detonation, in order.
  void record() {
    while (launchFrames.size() < stage.tape.launched.size()) launchFrames.push_back(frame);
    while (detonationFrames.size() < stage.tape.detonated.size()) detonationFrames.push_back(frame);
  }

  boosters_test::LogCapture log;
  BoosterStage stage;
  engine::Object* ground = nullptr;
  boosters_test::RecordingFx fx;
  TestGate gate;
  std::shared_ptr<BoosterConfig> config_;
  std::unique_ptr<BoosterService> hub;
  int frame = 0;
  std::vector<int> launchFrames;
  std::vector<int> detonationFrames;
};

TEST_F(BoosterPhysicsTest, ASalvoLaunchesStaggeredBreaksItsTargetAndTheOthersDrift) {
  BaseObject& target = OnFloor(4.0f);
  stage.Step(10);
  BoosterService& h = Hub(BoosterConfig::WithDefaults());
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  RocketStrikeBooster& r = Rockets();
  EXPECT_EQ(r.CurrentPhase(), RocketStrikeBooster::Phase::Aiming);
  EXPECT_TRUE(h.VerdictOnHold());
  ASSERT_EQ(r.Rockets().size(), 3u);
  for (const auto& rocket : r.Rockets()) EXPECT_EQ(rocket.Target(), &target);  // one object: every rocket on it
  EXPECT_EQ(h.RemainingLabel(BoosterId::RocketStrike), "3");

  // Without a cannon the aim settles after 0.25 s; the first rocket leaves in the first firing tick.
  ASSERT_TRUE(RunUntil([&] { return r.CurrentPhase() != RocketStrikeBooster::Phase::Aiming; }));
  EXPECT_NEAR(frame * BoosterStage::Frame, 0.25f, 1.5f * BoosterStage::Frame);
  const int firing = frame;
  ASSERT_TRUE(RunUntil([&] { return launchFrames.size() == 3; }));
  EXPECT_EQ(launchFrames[0], firing + 1);
  // 0.12 s apart at 60 frames a second: the launch comes in the frame that reaches the delay.
  EXPECT_EQ(launchFrames[1] - launchFrames[0], 7);
  EXPECT_EQ(launchFrames[2] - launchFrames[0], 14);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stage.tape.launched[static_cast<std::size_t>(i)].SalvoIndex, i);
    EXPECT_EQ(stage.tape.launched[static_cast<std::size_t>(i)].BoosterId, static_cast<int>(BoosterId::RocketStrike));
    EXPECT_FLOAT_EQ(stage.tape.launched[static_cast<std::size_t>(i)].Position.y, 0.0f);
  }

  // The first detonation breaks the object; the rockets still flying then drift and burst.
  ASSERT_TRUE(RunUntil([&] { return !stage.tape.detonated.empty(); }));
  EXPECT_TRUE(target.IsBroken());
  for (const auto& rocket : r.Rockets()) {
    if (!rocket.Launched()) continue;
    Frame();
    EXPECT_TRUE(rocket.Drifting());
    EXPECT_EQ(rocket.Target(), nullptr);
  }
  // Reused far away, the object is still never homed on again.
  target.Owner().SetActive(true);
  target.Owner().Transform().SetPosition(Vector3(-30.0f, Floor + 0.3f, 0.0f));
  target.Configure(stage.profiles->Get(target.Type()), &stage.tracker, &stage.bus,
                   Quorvel::Objects::StageBounds::Unbounded());
  stage.tracker.Register(&target);
  ASSERT_TRUE(RunUntil([&] { return !h.VerdictOnHold(); }));
  EXPECT_EQ(stage.tape.detonated.size(), 3u);
  EXPECT_EQ(r.Detonations(), 3);
  EXPECT_EQ(stage.broken.size(), 1u);
  EXPECT_EQ(stage.broken[0].Cause, Quorvel::Objects::BreakCause::Explosion);
  // Drifting rockets fall, so they burst on the ground well within their two seconds.
  for (const auto& d : stage.tape.detonated) EXPECT_LT(d.Position.y, Floor + 1.0f);
  EXPECT_FALSE(target.IsBroken());
  EXPECT_LT(detonationFrames.back() - launchFrames.back(), 120);
  // No template: every explosion falls back to the effect service's particle.
  EXPECT_EQ(fx.played.size(), 3u);
  EXPECT_EQ(h.RemainingLabel(BoosterId::RocketStrike), "");
  // The booster ends once its swing back is done.
  ASSERT_TRUE(RunUntil([&] { return !h.IsActive(BoosterId::RocketStrike); }));
  EXPECT_FALSE(stage.tape.states.back().IsActive);
  EXPECT_EQ(stage.tape.states.back().BoosterId, static_cast<int>(BoosterId::RocketStrike));
}

TEST_F(BoosterPhysicsTest, RocketsWithoutATargetLeftBurstInTheAirWhenTheirDriftRunsOut) {
  BaseObject& target = OnFloor(4.0f);
  auto config = BoosterConfig::WithDefaults();
  config->rocketStrike->driftGravityScale = 0.0f;
  BoosterService& h = Hub(config);
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  target.Break(Quorvel::Objects::BreakCause::Ball);  // gone before the salvo leaves
  ASSERT_TRUE(RunUntil([&] { return !h.VerdictOnHold(); }));
  ASSERT_EQ(detonationFrames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Straight up without gravity: two seconds after its launch, high in the air.
    EXPECT_NEAR(detonationFrames[static_cast<std::size_t>(i)] - launchFrames[static_cast<std::size_t>(i)], 120, 1);
    EXPECT_GT(stage.tape.detonated[static_cast<std::size_t>(i)].Position.y, 25.0f);
  }
  EXPECT_EQ(stage.broken.size(), 1u);
}

TEST_F(BoosterPhysicsTest, ASalvoNeedsSomethingOnTheStageAndKeepsTheVerdictWhileItFlies) {
  BoosterService& h = Hub(BoosterConfig::WithDefaults());
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  EXPECT_FALSE(h.IsActive(BoosterId::RocketStrike));
  EXPECT_EQ(h.Charges(BoosterId::RocketStrike), 0);
  OnFloor(4.0f);
  h.GrantCharges(BoosterId::RocketStrike, 1);
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  // A decided level neither stops the rockets nor refunds them: only an armed bomb comes back.
  gate.allowed = false;
  Frame();
  EXPECT_TRUE(h.VerdictOnHold());
  EXPECT_EQ(h.Charges(BoosterId::RocketStrike), 0);
  ASSERT_TRUE(RunUntil([&] { return !h.VerdictOnHold(); }));
  EXPECT_EQ(stage.tape.detonated.size(), 3u);
  // Deactivating drops every rocket and its visual at once.
  h.GrantCharges(BoosterId::RocketStrike, 1);
  gate.allowed = true;
  OnFloor(6.0f);
  ASSERT_TRUE(RunUntil([&] { return !h.IsActive(BoosterId::RocketStrike); }));
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  ASSERT_TRUE(RunUntil([&] { return launchFrames.size() == 5; }));
  h.ResetForLevel();
  EXPECT_FALSE(h.IsActive(BoosterId::RocketStrike));
  EXPECT_FALSE(h.VerdictOnHold());
  EXPECT_TRUE(Rockets().Rockets().empty());
}

TEST_F(BoosterPhysicsTest, TheBombBreaksItsSplashPushesFartherAndLeavesTheRest) {
  BaseObject& aimed = OnFloor(4.0f);
  BaseObject& near = OnFloor(5.2f);
  BaseObject& pushed = OnFloor(6.5f);
  BaseObject& beyond = OnFloor(9.0f);
  stage.Step(10);
  FixedAimResolver resolver;
  resolver.point = Vector3(4.0f, Floor + 0.8f, 0.0f);
  GameServices::Register<Quorvel::Gameplay::IAimResolver>(&resolver);
  BoosterService& h = Hub(BoosterConfig::WithDefaults());
  stage.tape.order.clear();
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  // Armed: the verdict does not wait, nothing is launched yet.
  Frame();
  EXPECT_TRUE(h.AwaitingTargetTap());
  EXPECT_FALSE(h.VerdictOnHold());
  EXPECT_TRUE(stage.tape.launched.empty());
  ASSERT_TRUE(h.TryHandleAimedTap(engine::Vector2(500, 500)));
  EXPECT_TRUE(h.VerdictOnHold());
  ASSERT_NE(Bomb().Visual().Get(), nullptr);
  EXPECT_EQ(Bomb().Visual().Get()->Name(), "[Bomb]");
  ASSERT_TRUE(RunUntil([&] { return !h.VerdictOnHold(); }, 60 * 5));
  ASSERT_EQ(stage.tape.detonated.size(), 1u);
  EXPECT_NEAR(stage.tape.detonated[0].Position.x, 4.0f, 0.6f);
  EXPECT_TRUE(aimed.IsBroken());
  EXPECT_TRUE(near.IsBroken());
  EXPECT_FALSE(pushed.IsBroken());
  EXPECT_FALSE(beyond.IsBroken());
  EXPECT_GT(pushed.Body()->Velocity().x, 0.5f);
  EXPECT_NEAR(beyond.Body()->Velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_EQ(stage.broken.size(), 2u);
  EXPECT_EQ(fx.played.size(), 1u);
  EXPECT_EQ(Bomb().Visual().Get(), nullptr);
  // Without an explosion template nothing of it stays live, so the bomb ends with its blast.
  EXPECT_EQ(stage.tape.order, (std::vector<std::string>{"state 4 0 on", "activated 4", "launched 4 0", "state 4 0 on",
                                                        "detonated 4", "state 4 0 off"}));
  EXPECT_FALSE(h.IsActive(BoosterId::Bomb));
}

TEST_F(BoosterPhysicsTest, ABombThatMeetsNothingBurstsWhenItsFuseRunsOut) {
  // No ground under this throw: the stage's ground goes away.
  ground->SetActive(false);
  FixedAimResolver resolver;
  resolver.point = Vector3(3.0f, Floor, 0.0f);
  GameServices::Register<Quorvel::Gameplay::IAimResolver>(&resolver);
  auto config = BoosterConfig::WithDefaults();
  engine::Object& blast = engine::Object::CreateTemplate("Blast");
  config->bomb->explosionPrefab = blast.GetHandle();
  BoosterService& h = Hub(config);
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  ASSERT_TRUE(h.TryHandleAimedTap(engine::Vector2(1, 1)));
  Vector3 velocity;
  float flight = 0.0f;
  const float g = -engine::PhysicsWorld::Current().Gravity().y * 3.0f;
  ASSERT_TRUE(Quorvel::Gameplay::ArcLaunch::TrySolve(Vector3::zero(), resolver.point, 2.2f, g, velocity, flight));
  EXPECT_NEAR(Bomb().FuseTotal(), flight + 1.5f, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return !stage.tape.detonated.empty(); }, 60 * 10));
  EXPECT_NEAR(frame * BoosterStage::Frame, flight + 1.5f, 1.5f * BoosterStage::Frame);
  EXPECT_LT(stage.tape.detonated[0].Position.y, Floor - 5.0f);  // far below where it aimed
  EXPECT_FALSE(h.VerdictOnHold());
  // Its explosion came from the pools and keeps the bomb active for its 3.5 s.
  EXPECT_TRUE(fx.played.empty());
  const int blown = frame;
  ASSERT_TRUE(RunUntil([&] { return !h.IsActive(BoosterId::Bomb); }));
  EXPECT_NEAR((frame - blown) * BoosterStage::Frame, 3.5f, 1.5f * BoosterStage::Frame);
}

TEST_F(BoosterPhysicsTest, TheCannonIsScriptedForTheSalvoAndGivenBackAfterIt) {
  OnFloor(4.0f);
  // A cannon without a barrel to turn is settled at once.
  engine::Object& holder = engine::Object::Create("Cannon");
  holder.Transform().SetPosition(Vector3(0.0f, 1.0f, -3.0f));
  auto& cannon = holder.AddComponent<Quorvel::Gameplay::Cannon>();
  stage.flow.cannon = &cannon;
  BoosterService& h = Hub(BoosterConfig::WithDefaults());
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  EXPECT_TRUE(cannon.HasScriptedAim());
  ASSERT_TRUE(RunUntil([&] { return launchFrames.size() == 1; }));
  EXPECT_NEAR(frame * BoosterStage::Frame, 0.25f, 2.5f * BoosterStage::Frame);  // the aim's settle time
  EXPECT_EQ(stage.tape.launched[0].Position, cannon.MuzzlePosition());
  ASSERT_TRUE(RunUntil([&] { return !h.IsActive(BoosterId::RocketStrike); }));
  EXPECT_FALSE(cannon.HasScriptedAim());
  EXPECT_EQ(Rockets().CurrentPhase(), RocketStrikeBooster::Phase::Idle);

  // Deactivated while aiming, the barrel is given back at once.
  OnFloor(6.0f);
  h.GrantCharges(BoosterId::RocketStrike, 1);
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  Frame();
  ASSERT_TRUE(cannon.HasScriptedAim());
  h.ResetForLevel();
  EXPECT_FALSE(cannon.HasScriptedAim());
  EXPECT_FALSE(h.IsActive(BoosterId::RocketStrike));
}

TEST_F(BoosterPhysicsTest, AnArmedBombIsRefundedWhenTheLevelIsDecided) {
  OnFloor(4.0f);
  BoosterService& h = Hub(BoosterConfig::WithDefaults());
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 0);
  Frame();
  gate.allowed = false;
  Frame();
  EXPECT_FALSE(h.AwaitingTargetTap());
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 1);
  EXPECT_TRUE(stage.tape.launched.empty());
  EXPECT_FALSE(stage.tape.states.back().IsActive);
  EXPECT_EQ(stage.tape.states.back().ChargesLeft, 1);
}

}  // namespace
