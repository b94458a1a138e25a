/*
 * Builds live level objects and tables for tests and records what they report. Spawn shows the
 * main path: it looks up a template for a type and size, makes and registers one if there is none,
 * and has the factory create the object from it. TestRegistry and the bus subscriptions then
 * collect registrations, breaks, clears and hits for the test to read. The database, profiles,
 * pools, registry and bus belong to the fixture and are shared with the factory, which is built on
 * first use.
 */
#pragma once
// A headless runtime with a 3D world, a bus, the level pool service and a stand-in stage
// tracker, with builders for the templates the levels use. Frames are 0.02 s, the fixed
// step's length, so Steps(n) runs exactly n physics steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "feel/contracts/PhysicsQuality.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/ContactNode.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectFactory.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/levels/Table.h"
#include "core/pooling/PoolService.h"

namespace levels_test {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Quorvel::Core::GameLayers;
using Quorvel::Objects::BaseObject;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::ObjectType;
using Quorvel::Util::FloatTriplet;

// The stage tracker as the objects see it: registration, breaks in combo order, and a
// radius query in registration order.
class TestRegistry : public Quorvel::Objects::IObjectRegistry {
 public:
  std::vector<BaseObject*> live;
  // Kept apart from live so a test can tell an object that left play from one that broke or was
  // unregistered; objects appear in the order they reported.
  std::vector<BaseObject*> leftPlay;
  int breaks = 0;
  int unregisters = 0;

  int RemainingCount() const override { return static_cast<int>(live.size()); }
  // Registering twice keeps one entry at its first position, so RemainingCount stays right and
  // queries keep their order.
  void Register(BaseObject* o) override {
    if (std::find(live.begin(), live.end(), o) == live.end()) live.push_back(o);
  }
  // Returns the number of breaks before this one: the first break gets 0, the second 1. The cause
  // is ignored, and the count rises even if the object is no longer live.
  int NotifyBroken(BaseObject* o, BreakCause) override {
    Remove(o);
    return breaks++;
  }
  // Counts the calls, not the objects removed, so a repeated unregister shows up in the total.
  void Unregister(BaseObject* o) override {
    ++unregisters;
    Remove(o);
  }
  void NotifyLeftPlay(BaseObject* o) override {
    leftPlay.push_back(o);
    Remove(o);
  }
  // Appends to results without clearing it. It measures to object centres, with half a unit to
  // spare: a radius of 2 accepts a centre 2.5 away.
  void QueryRadius(const Vector3& center, float radius, std::vector<BaseObject*>& results) override {
    for (BaseObject* o : live) {
      if (Vector3(o->Position() - center).magnitude() <= radius + 0.5f) results.push_back(o);  // a loose query
    }
  }

 private:
  void Remove(BaseObject* o) { live.erase(std::remove(live.begin(), live.end(), o), live.end()); }
};

class LevelsScene : public ::testing::Test {
 protected:
  // The physics quality and the contact registry are static state that would carry over from an
  // earlier scene, so they are reset before any object exists.
  LevelsScene() {
    engine::Log::SetEchoToStderr(false);
    Quorvel::Performance::PhysicsQuality::Reset();
    Quorvel::Contacts::ContactNode::ResetRegistry();
    poolRoot = &Object::Create("Pools");
    pools = std::make_unique<Quorvel::Core::Pooling::PoolService>(&poolRoot->Transform());
    // The three handlers copy signals into broken, cleared and hits in the order they arrive, so a
    // test can check order and content after the steps have run.
    bus.Subscribe<Quorvel::Signals::ObjectBrokenSignal>(
        engine::Action<Quorvel::Signals::ObjectBrokenSignal>([this](Quorvel::Signals::ObjectBrokenSignal s) {
          broken.push_back(s);
        }));
    bus.Subscribe<Quorvel::Signals::ObjectClearedSignal>(
        engine::Action<Quorvel::Signals::ObjectClearedSignal>([this](Quorvel::Signals::ObjectClearedSignal s) {
          cleared.push_back(s);
        }));
    bus.Subscribe<Quorvel::Signals::ObjectHitSignal>(engine::Action<Quorvel::Signals::ObjectHitSignal>(
        [this](Quorvel::Signals::ObjectHitSignal s) { hits.push_back(s); }));
    profiles = std::make_shared<Quorvel::Objects::ObjectProfileDatabase>();
    profiles->PopulateDefaults();
    // Starts empty, unlike the profiles: Spawn and Register add the templates a test needs.
    database = std::make_shared<Quorvel::Objects::ObjectDatabase>();
  }
  // This body runs before any member is destroyed, so the pools go while the runtime and the pool
  // root they were given still exist.
  ~LevelsScene() override {
    Quorvel::Core::GameServices::Clear();
    pools.reset();
    engine::Log::SetEchoToStderr(true);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }

  // A static box on the ground layer whose top face is at y = top.
  Object& Ground(float top = 0.0f) {
    Object& o = Object::Create("Ground");
    o.SetLayer(GameLayers::Ground);
    // The box is 1 high and centred on its position, so it sits half a unit below the requested
    // top.
    o.Transform().SetPosition(Vector3(0.0f, top - 0.5f, 0.0f));
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(60.0f, 1.0f, 60.0f));
    return o;
  }

  // A static slab on the table layer whose top face is at y = top.
  Object& Slab(float top, const Vector3& size = Vector3(12.0f, 0.5f, 6.0f), float x = 0.0f) {
    Object& o = Object::Create("Slab");
    o.SetLayer(GameLayers::Table);
    // Lowered by half the slab's height: with the default 0.5, a top at y = 1 puts the centre at
    // 0.75.
    o.Transform().SetPosition(Vector3(x, top - size.y / 2.0f, 0.0f));
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }

  // An object template: a body with a box of the size on the template's root and a visual.
  template <class T = BaseObject>
  Object& ObjectTemplate(ObjectType type, const FloatTriplet& size = FloatTriplet(1, 1, 1),
                         const std::string& name = std::string()) {
    Object& t = Object::CreateTemplate(name.empty() ? "Object" + std::to_string(static_cast<int>(type)) : name);
    t.AddComponent<engine::BoxCollider>().SetSize(size.ToVector3());
    t.AddComponent<engine::RigidBody>();
    T& object = t.AddComponent<T>();
    object.objectType = type;
    object.size = size;
    return t;
  }

  // Registers a template for (type, size) with the object database.
  void Register(ObjectType type, const FloatTriplet& size, Object& prefab) {
    // SetItems takes the whole list, so the existing entries are copied and handed back with the
    // new one. Nothing here checks for duplicates; Spawn looks a pair up before it registers.
    std::vector<Quorvel::Objects::ObjectDatabase::Entry> items = database->Items();
    items.push_back({type, size, prefab.Name(), prefab.GetHandle()});
    database->SetItems(items);
  }

  // The game's default stage bounds (1, -20, 4) until a test sets others.
  Quorvel::Objects::ObjectFactory& Factory() {
    // Built once, on the first call, so a test that wants other bounds has to fill factory before
    // its first Spawn. The factory shares the database object, which is how templates registered
    // later can still reach it.
    if (!factory) {
      factory = std::make_unique<Quorvel::Objects::ObjectFactory>(database, profiles, pools.get(), &registry, &bus,
                                                                  Quorvel::Objects::StageBounds(1.0f, -20.0f, 4.0f));
    }
    return *factory;
  }

  // T takes effect only when the pair of type and size has no template yet. A later call with
  // another T reuses the first template, and the cast then gives null if the object is not a T, as
  // it does when the factory returns null.
  template <class T = BaseObject>
  T* Spawn(ObjectType type, const Vector3& position, const FloatTriplet& size = FloatTriplet(1, 1, 1)) {
    engine::Object* prefab = nullptr;
    if (!database->TryGetPrefab(type, size, prefab)) {
      Object& made = ObjectTemplate<T>(type, size);
      Register(type, size, made);
    }
    return dynamic_cast<T*>(Factory().Create(type, size, position, Quaternion::identity(), nullptr));
  }

  // A table template: kinematic body and collider on the table layer, nine top parts.
  Object& TableTemplate(const std::string& name = "Table") {
    Object& t = Object::CreateTemplate(name);
    t.SetLayer(GameLayers::Table);
    auto& body = t.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    auto& collider = t.AddComponent<engine::BoxCollider>();
    auto& table = t.AddComponent<Quorvel::Gameplay::Table>();
    // The table's references are filled by hand here, as are the parts below; partTransforms
    // follows the order Part0 to Part8.
    table.rb = engine::HandleOf(body);
    table.boxCollider = engine::HandleOf(collider);
    for (int i = 0; i < 9; ++i) {
      Object& part = Object::Create("Part" + std::to_string(i), t.Transform());
      part.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
      part.AddComponent<engine::MeshRenderer>();
      table.partTransforms.push_back(part.GetHandle());
    }
    return t;
  }

  // The row is loaded into the instance, not the template, so one prefab can serve several
  // different tables. Without a prefab each call makes a fresh template.
  Quorvel::Gameplay::Table& MakeTable(const Quorvel::Level::LevelTableData& row, Object* prefab = nullptr) {
    Object& source = prefab ? *prefab : TableTemplate();
    Object& instance = Object::Instantiate(source);
    auto* table = instance.GetComponent<Quorvel::Gameplay::Table>();
    table->LoadDataFromLevel(&row);
    return *table;
  }

  // The scale is set to 1 because a row's own default is 0. Travel and rotation stay at their
  // defaults; a test that needs them sets them on the returned row before MakeTable.
  static Quorvel::Level::LevelTableData Row(int id, const Vector3& pos, float width = 4.0f, float depth = 2.0f,
                                            float zOffset = 0.0f) {
    Quorvel::Level::LevelTableData row;
    row.id = id;
    row.pos = FloatTriplet(pos);
    row.scl = FloatTriplet(1, 1, 1);
    row.dim = FloatTriplet(width, depth, zOffset);
    return row;
  }

  // Declared first, so it is built before the other members and destroyed after them. The world
  // reference on the next line is taken during construction and needs the runtime's world to be
  // current by then.
  engine::Runtime rt;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  Quorvel::Core::EventBus bus;
  TestRegistry registry;
  Object* poolRoot = nullptr;
  std::unique_ptr<Quorvel::Core::Pooling::PoolService> pools;
  std::shared_ptr<Quorvel::Objects::ObjectProfileDatabase> profiles;
  std::shared_ptr<Quorvel::Objects::ObjectDatabase> database;
  std::unique_ptr<Quorvel::Objects::ObjectFactory> factory;
  std::vector<Quorvel::Signals::ObjectBrokenSignal> broken;
  std::vector<Quorvel::Signals::ObjectClearedSignal> cleared;
  std::vector<Quorvel::Signals::ObjectHitSignal> hits;
};

}  // namespace levels_test
