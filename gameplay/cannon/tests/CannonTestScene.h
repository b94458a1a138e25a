#pragma once
// A headless runtime with a 3D world, an event bus and the level pool service, with a ball
// template (sphere radius 0.26 on the ball layer) and a cannon rig: a mount with a barrel
// pivot and a muzzle one unit ahead of it. Frames are 0.02 s, one physics step each.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/EventBus.h"
#include "core/GameLayers.h"
#include "core/Signals.h"
#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallConfig.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/cannon/CannonMath.h"

namespace cannon_test {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Quorvel::Core::GameLayers;
using Quorvel::Gameplay::Ball;
using Quorvel::Gameplay::BallConfig;
using Quorvel::Gameplay::Cannon;
using Quorvel::Gameplay::CannonConfig;
using Quorvel::Gameplay::ShotSpec;
namespace CannonMath = Quorvel::Gameplay::CannonMath;

// Degrees between two directions.
inline float DegreesBetween(const Vector3& a, const Vector3& b) {
  const float c = std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f);
  return std::acos(c) * engine::Rad2Deg;
}

class CannonScene : public ::testing::Test {
 protected:
  CannonScene() {
    engine::Log::SetEchoToStderr(false);
    poolRoot = &Object::Create("Pools");
    pools = std::make_unique<Quorvel::Core::Pooling::PoolService>(&poolRoot->Transform());
    bus.Subscribe<Quorvel::Signals::ShotFiredSignal>(engine::Action<Quorvel::Signals::ShotFiredSignal>(
        [this](Quorvel::Signals::ShotFiredSignal s) { shots.push_back(s); }));
    ballConfig = std::make_shared<BallConfig>();
  }
  ~CannonScene() override {
    pools.reset();
    engine::Log::SetEchoToStderr(true);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }

  Object& BallTemplate(const char* name = "Ball") {
    Object& t = Object::CreateTemplate(name);
    t.SetLayer(GameLayers::Ball);
    t.SetTag(GameLayers::Tags::Ball);
    auto& collider = t.AddComponent<engine::SphereCollider>();
    collider.SetRadius(0.26f);
    auto& body = t.AddComponent<engine::RigidBody>();
    auto& ball = t.AddComponent<Ball>();
    ball.rb = engine::HandleOf(body);
    ball.ballCollider = engine::HandleOf<engine::Collider>(collider);
    return t;
  }

  // A mount at the origin facing +z, a barrel pivot 1 unit up and a muzzle 1 unit ahead.
  Cannon& MakeCannon(bool bind = true, std::shared_ptr<CannonConfig> config = nullptr) {
    Object& mount = Object::Create("Cannon");
    Object& pivot = Object::Create("Pivot", mount.Transform());
    pivot.Transform().SetLocalPosition(Vector3(0, 1, 0));
    Object& muzzle = Object::Create("Muzzle", pivot.Transform());
    muzzle.Transform().SetLocalPosition(Vector3(0, 0, 1));
    Cannon& cannon = mount.AddComponent<Cannon>();
    cannon.rootTransform = CannonMath::TransformHandle(&pivot.Transform());
    cannon.spawnTransform = CannonMath::TransformHandle(&muzzle.Transform());
    cannon.ballPrefab = BallTemplate().GetHandle();
    cannon.ballConfig = ballConfig;
    cannon.cannonConfig = std::move(config);
    if (bind) cannon.Bind(pools.get(), &bus, nullptr);
    return cannon;
  }

  engine::Runtime rt;
  Object* poolRoot = nullptr;
  std::unique_ptr<Quorvel::Core::Pooling::PoolService> pools;
  Quorvel::Core::EventBus bus;
  std::shared_ptr<BallConfig> ballConfig;
  std::vector<Quorvel::Signals::ShotFiredSignal> shots;
};

}  // namespace cannon_test
