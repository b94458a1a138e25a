/*
 * Follows instances through a pool: spawned from a template, handed back, held idle and counted
 * under the template's name, then handed out again in the order they came back. The fixture sets
 * up a manager and a template inside a running engine, and a component on the template counts the
 * notices each copy receives. Tests that destroy objects through the pool or through Destroy step
 * the runtime before looking at the result. They hold handles, which can still be asked whether
 * their object is alive.
 */
#include "core/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

using ObjectPooling::ObjectPoolManager;

// Counts the pool's notices; the retrieval notice can be told to throw.
class Poolable : public engine::Component, public ObjectPooling::IRetrievedPoolObject,
                 public ObjectPooling::IDespawnedPoolObject {
 public:
  void RetrievedFromPool(engine::Object& prefab) override {
    retrievedFor = prefab.Name();
    ++retrieved;
    // Throws after both records are updated, so a failed notice still counts as received.
    if (throwOnRetrieve) throw std::runtime_error("retrieve failed");
  }
  void ReturnedToPool() override { ++returned; }

  std::string retrievedFor;
  int retrieved = 0;
  int returned = 0;
  bool throwOnRetrieve = false;
};

class ObjectPoolManagerTest : public ::testing::Test {
 protected:
  ObjectPoolManagerTest() {
    manager = &engine::Object::Create("pools").AddComponent<ObjectPoolManager>();
    prefab = &engine::Object::CreateTemplate("Crate");
    // Added to the template, so each copy carries its own counters.
    prefab->AddComponent<Poolable>();
  }

  // Declaration order matters. The log and the runtime are built before the constructor body
  // creates objects, and the log is destroyed after the runtime, so it also covers the shutdown.
  engine::LogCapture log;
  engine::Runtime rt;
  ObjectPoolManager* manager = nullptr;
  engine::Object* prefab = nullptr;
};

TEST_F(ObjectPoolManagerTest, NewInstancesAreNamedAfterTheTemplateAndSurviveLoads) {
  const auto a = manager->SpawnGameObject(*prefab, {1, 2, 3}, engine::Quaternion::identity(), true);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Name(), "Crate");
  EXPECT_TRUE(a->KeptAcrossLoads());
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->Transform().position(), engine::Vector3(1, 2, 3));
  // A newly made instance gets no retrieval notice; that is kept for one taken out of the queue.
  EXPECT_EQ(a->GetComponent<Poolable>()->retrieved, 0);

  const auto hidden = manager->SpawnGameObject(*prefab, false);
  EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(ObjectPoolManagerTest, DespawnedInstancesComeBackOldestFirstWithTheirNotices) {
  const auto a = manager->SpawnGameObject(*prefab, true);
  const auto b = manager->SpawnGameObject(*prefab, true);
  manager->DespawnGameObject(a.Get());
  manager->DespawnGameObject(b.Get());
  manager->DespawnGameObject(a.Get());  // already queued: not queued twice
  EXPECT_FALSE(a->ActiveSelf());
  // Still 1 after two despawns of the same instance, so the repeated call skips the notice as well
  // as the queue.
  EXPECT_EQ(a->GetComponent<Poolable>()->returned, 1);
  EXPECT_EQ(manager->IdleCount("Crate"), 2);

  const auto first = manager->SpawnGameObject(*prefab, {0, 5, 0}, engine::Quaternion::identity(), true);
  // The queue holds a, then b. This spawn takes a, the next takes b, and the third finds the queue
  // empty and has to create an instance.
  EXPECT_EQ(first, a);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->Transform().position(), engine::Vector3(0, 5, 0));
  EXPECT_EQ(a->GetComponent<Poolable>()->retrievedFor, "Crate");
  EXPECT_EQ(manager->SpawnGameObject(*prefab, true), b);
  EXPECT_NE(manager->SpawnGameObject(*prefab, true), a) << "both were handed out; a new one is made";
  // Null has to be accepted quietly; the test passes as long as this call returns.
  manager->DespawnGameObject(nullptr);
}

TEST_F(ObjectPoolManagerTest, ADestroyedQueuedInstanceIsReportedAndReplaced) {
  const auto a = manager->SpawnGameObject(*prefab, true);
  manager->DespawnGameObject(a.Get());
  // Destroyed without telling the pool, so its entry stays in the queue. The next spawn finds the
  // dead entry, warns, and still delivers a live instance.
  engine::Object::Destroy(*a);
  rt.Step();
  const auto next = manager->SpawnGameObject(*prefab, true);
  ASSERT_TRUE(next);
  EXPECT_NE(next, a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dequeued null gameObject (Crate) from pool."));
}

TEST_F(ObjectPoolManagerTest, AThrowingRetrievalNoticeIsLoggedAndTheInstanceStillHandedOut) {
  const auto a = manager->SpawnGameObject(*prefab, true);
  manager->DespawnGameObject(a.Get());
  // Set while the instance lies idle, so the next spawn triggers the throw. The pool has to catch
  // it, log it as an exception and return the same instance.
  a->GetComponent<Poolable>()->throwOnRetrieve = true;
  EXPECT_EQ(manager->SpawnGameObject(*prefab, true), a);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(ObjectPoolManagerTest, EmptyingDestroysIdleInstancesOnly) {
  engine::Object& otherPrefab = engine::Object::CreateTemplate("Jar");
  const auto idleCrate = manager->SpawnGameObject(*prefab, true);
  const auto liveCrate = manager->SpawnGameObject(*prefab, true);
  const auto idleJar = manager->SpawnGameObject(otherPrefab, true);
  manager->DespawnGameObject(idleCrate.Get());
  manager->DespawnGameObject(idleJar.Get());

  // Given a template, this touches only that template's idle instances: the crate in use and the
  // idle jar both survive.
  manager->EmptyPool(prefab);
  rt.Step();
  EXPECT_FALSE(idleCrate.IsAlive());
  EXPECT_TRUE(liveCrate.IsAlive());
  EXPECT_TRUE(idleJar.IsAlive());
  EXPECT_EQ(manager->IdleCount("Crate"), 0);

  // Null stands for every pool, so the jar goes too. The live crate stays because it is not in a
  // queue.
  manager->EmptyPool(nullptr);
  rt.Step();
  EXPECT_FALSE(idleJar.IsAlive());
  EXPECT_TRUE(liveCrate.IsAlive());
  EXPECT_EQ(manager->IdleCount("Jar"), 0);
}

TEST_F(ObjectPoolManagerTest, PermanentlyDestroyingATypeEmptiesItsPool) {
  const auto a = manager->SpawnGameObject(*prefab, true);
  manager->DespawnGameObject(a.Get());
  manager->PermanentlyDestroyGameObjectsOfType(*prefab);
  rt.Step();
  EXPECT_FALSE(a.IsAlive());
  // The type is not barred by the call: a later spawn simply makes a new instance.
  EXPECT_NE(manager->SpawnGameObject(*prefab, true), a);
}

TEST_F(ObjectPoolManagerTest, ADestroyedManagerSpawnsNothing) {
  // During a tear-down other components may still reach the manager after its destroy call.
  engine::Object::DestroyImmediate(*manager);
  // Both spawn overloads must answer with a handle that tests false, so a late caller has to check
  // the result before using it.
  EXPECT_FALSE(manager->SpawnGameObject(*prefab, true));
  EXPECT_FALSE(manager->SpawnGameObject(*prefab, {}, engine::Quaternion::identity(), true));
}

}  // namespace
