#pragma once
// A headless physics world holding a small stage for the projectile boosters: a ground on
// the ground layer, a static table slab, objects with bodies on the object layer, the
// stage tracker as the registry, the level pools, a bus, and the gameplay flow (no cannon
// unless one is set). Frames are 1/60 s; the physics steps at 0.02 s inside them.

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/loop/StageTracker.h"
#include "meta/boosters/tests/BoosterTestSupport.h"

namespace boosters_test {

class BoosterStage {
 public:
  static constexpr float Frame = 1.0f / 60.0f;

  BoosterStage() {
    Quorvel::Core::GameServices::Clear();
    poolRoot = &engine::Object::Create("Pools");
    pools = std::make_unique<Quorvel::Core::Pooling::PoolService>(&poolRoot->Transform());
    profiles = std::make_shared<Quorvel::Objects::ObjectProfileDatabase>();
    profiles->PopulateDefaults();
    flow.tracker = &tracker;
    using Quorvel::Core::GameServices;
    GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    GameServices::Register<Quorvel::Objects::IObjectRegistry>(&tracker);
    GameServices::Register<Quorvel::Core::Pooling::IPoolService>(pools.get());
    GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
    bus.Subscribe<Quorvel::Signals::ObjectBrokenSignal>(engine::Action<Quorvel::Signals::ObjectBrokenSignal>(
        [this](Quorvel::Signals::ObjectBrokenSignal s) { broken.push_back(s); }));
  }
  ~BoosterStage() {
    Quorvel::Core::GameServices::Clear();
    pools.reset();
  }

  // A static box on the ground layer with its top at y = 0.
  engine::Object& Ground() {
    engine::Object& o = engine::Object::Create("Ground");
    o.SetLayer(Quorvel::Core::GameLayers::Ground);
    o.Transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    o.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(80.0f, 1.0f, 80.0f));
    return o;
  }

  // A breakable object with a body, resting with its centre at `position`.
  Quorvel::Objects::BaseObject& Place(const engine::Vector3& position,
                                      Quorvel::Objects::ObjectType type = Quorvel::Objects::ObjectType::BoxSquare,
                                      float size = 0.6f) {
    engine::Object& o = engine::Object::Create("Object" + std::to_string(objects.size()));
    o.SetLayer(Quorvel::Core::GameLayers::ObjectCollider);
    o.Transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(size, size, size));
    engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
    auto& object = o.AddComponent<Quorvel::Objects::BaseObject>();
    object.objectType = type;
    object.rb = engine::HandleOf(body);
    object.Configure(profiles->Get(type), &tracker, &bus, Quorvel::Objects::StageBounds::Unbounded());
    tracker.Register(&object);
    objects.push_back(engine::HandleOf(object));
    return object;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(Frame);
  }

  engine::Runtime runtime;
  Quorvel::Core::EventBus bus;
  SignalTape tape{bus};
  Quorvel::Flow::StageTracker tracker;
  FakeFlow flow;
  engine::Object* poolRoot = nullptr;
  std::unique_ptr<Quorvel::Core::Pooling::PoolService> pools;
  std::shared_ptr<Quorvel::Objects::ObjectProfileDatabase> profiles;
  std::vector<engine::Handle<Quorvel::Objects::BaseObject>> objects;
  std::vector<Quorvel::Signals::ObjectBrokenSignal> broken;
};

}  // namespace boosters_test
