#pragma once
// A headless stage for balls: a runtime with a 3D world, the bus, the level pool service,
// object profiles, database and factory, ground (layer 8, tag "Ground"), tabletops (7),
// obstacles (14) and a ball template (layer 12, sphere radius 0.26, a tinted mesh child).
// Frames are 0.02 s, the fixed step, so Steps(n) runs exactly n physics steps. Shared by
// the tests and the shot benchmark, so it uses no test framework; its signal log keeps its
// capacity, so recording allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventBus.h"
#include "core/GameLayers.h"
#include "core/ShotSpec.h"
#include "core/Signals.h"
#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallConfig.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectFactory.h"
#include "gameplay/levels/ObjectProfileDatabase.h"

namespace ball_test {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Quorvel::Core::GameLayers;
using Quorvel::Gameplay::Ball;
using Quorvel::Gameplay::BallConfig;
using Quorvel::Gameplay::BallState;
using Quorvel::Objects::BaseObject;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::ObjectType;
using Quorvel::Util::FloatTriplet;

// The stage tracker as the objects see it, without allocating once warmed up.
class StageRegistry : public Quorvel::Objects::IObjectRegistry {
 public:
  StageRegistry() { live.reserve(32); }
  std::vector<BaseObject*> live;
  int breaks = 0;

  int RemainingCount() const override { return static_cast<int>(live.size()); }
  void Register(BaseObject* o) override;
  int NotifyBroken(BaseObject* o, BreakCause) override;
  void Unregister(BaseObject* o) override { Remove(o); }
  void NotifyLeftPlay(BaseObject* o) override { Remove(o); }
  void QueryRadius(const Vector3&, float, std::vector<BaseObject*>&) override {}

 private:
  void Remove(BaseObject* o);
};

// One entry per signal, in publication order.
struct Heard {
  enum class Kind { ObjectHit, ObjectBroken, SurfaceHit, BallLanded, Spent };
  Kind kind;
  Vector3 point;
  float impulse = 0.0f;
  bool flag = false;  // ObjectHit: IsFirstHit; BallLanded: HitAnythingFirst
  BreakCause cause = BreakCause::Ball;
  Quorvel::Signals::SurfaceKind surface = Quorvel::Signals::SurfaceKind::Ground;
  ObjectType type{};
};

class BallShotRig {
 public:
  BallShotRig();
  ~BallShotRig();
  BallShotRig(const BallShotRig&) = delete;
  BallShotRig& operator=(const BallShotRig&) = delete;

  void Steps(int n);
  // Steps until the ball is spent (true) or maxSteps have run (false).
  bool StepUntilSpent(const Ball& ball, int maxSteps);

  Object& Ground(float top = 0.0f);
  // A static box on the table layer whose top face is at `top`, centred on (x, z).
  Object& Tabletop(float top, const Vector3& size, float x = 0.0f, float z = 0.0f);
  Object& Obstacle(const Vector3& centre, const Vector3& size);

  // A breakable object from the factory (its template made on first use).
  BaseObject* SpawnObject(ObjectType type, const Vector3& position, const FloatTriplet& size = FloatTriplet(1, 1, 1));

  Object& BallTemplate();
  // Rents a ball, initialises it with `config` and the bus, applies the shot's record and shoots.
  Ball* Fire(const Vector3& origin, const Vector3& direction, float speed = -1.0f,
             const Quorvel::Gameplay::ShotSpec& shotSpec = Quorvel::Gameplay::ShotSpec::Normal);

  // A ball aimed along +z at a box standing on a short table: flight, sweep, impact
  // solving and signals, then the landing, the fade and the ball's return to its pool.
  // Builds the stage on the first call.
  struct ShotResult {
    int hits = 0;
    int breaks = 0;
    int landings = 0;
    bool spent = false;
    // Counted at operator new: the whole shot from the rent to the return, and its hot
    // path, the flight from the end of the launch step up to the landing step (sweep,
    // braking, impact solving, the break and the signals).
    std::uint64_t allocations = 0;
    std::uint64_t hotPathAllocations = 0;
  };
  void PrepareShotStage();
  BaseObject* PlaceShotBox();
  ShotResult FireShot();

  int Count(Heard::Kind kind) const;
  const Heard* First(Heard::Kind kind) const;
  int IndexOf(Heard::Kind kind) const;

  static std::shared_ptr<engine::Material> TintedMaterial();

  engine::Runtime rt;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  Quorvel::Core::EventBus bus;
  StageRegistry registry;
  Object* poolRoot = nullptr;
  std::unique_ptr<Quorvel::Core::Pooling::PoolService> pools;
  std::shared_ptr<Quorvel::Objects::ObjectProfileDatabase> profiles;
  std::shared_ptr<Quorvel::Objects::ObjectDatabase> database;
  std::unique_ptr<Quorvel::Objects::ObjectFactory> factory;
  std::shared_ptr<BallConfig> config = std::make_shared<BallConfig>();
  Object* ballPrefab = nullptr;
  std::vector<Heard> heard;

 private:
  void OnObjectHit(Quorvel::Signals::ObjectHitSignal s);
  void OnObjectBroken(Quorvel::Signals::ObjectBrokenSignal s);
  void OnSurfaceHit(Quorvel::Signals::SurfaceHitSignal s);
  void OnBallLanded(Quorvel::Signals::BallLandedSignal s);
  void OnSpent(Ball& ball);

  bool shotStage_ = false;
  Ball::SpentCallback spent_;
};

}  // namespace ball_test
