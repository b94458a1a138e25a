// Determinism: the same scene run twice ends alike, and so it does wherever Bullet's blocks
// lie (Bullet's allocator handing out blocks in another order of addresses: kept blocks oldest
// first, new ones shuffled), the broadphase alone included.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// A static ground whose top is at y = 0, in the runtime of the caller.
void Ground() {
  Object& ground = Object::Create("Ground");
  ground.Transform().SetPosition(Vector3(0, -0.5f, 0));
  ground.AddComponent<BoxCollider>().SetSize(Vector3(40, 1, 40));
}

std::vector<float> RunPile() {
  Runtime rt;
  PhysicsWorld::Current();
  Ground();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 12; ++i) {
    Object& o = Object::Create("Box");
    o.Transform().SetPosition(Vector3(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.1f * i));
    o.Transform().SetRotation(Quaternion::Euler(7.0f * i, 13.0f * i, 3.0f * i));
    o.AddComponent<BoxCollider>();
    bodies.push_back(&o.AddComponent<RigidBody>());
  }
  for (int i = 0; i < 200; ++i) rt.Step(0.02);
  std::vector<float> out;
  for (RigidBody* b : bodies) {
    const Vector3 p = b->Position();
    const Quaternion q = b->Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

// How a sleeping body with many solver iterations of its own joins the step just before the
// solver runs; the step takes the most iterations any body awake by then asks for.
enum class Wake { None, ByItsMove, BeforeTheStep, ByANewJoint, BeforeANewJoint };

// The poses of a tumbling pile a few steps after the far sleeper woke (or did not).
std::vector<float> RunPileBesideASleeper(Wake wake) {
  Runtime rt;
  PhysicsWorld::Current();
  Ground();
  std::vector<RigidBody*> pile;
  for (int i = 0; i < 4; ++i) {
    Object& o = Object::Create("Box");
    o.Transform().SetPosition(Vector3(0.2f * static_cast<float>(i), 0.6f + 1.05f * static_cast<float>(i), 0.0f));
    o.Transform().SetRotation(Quaternion::Euler(11.0f * i, 17.0f * i, 5.0f * i));
    o.AddComponent<BoxCollider>();
    pile.push_back(&o.AddComponent<RigidBody>());
  }
  Object& far = Object::Create("Sleeper");
  far.Transform().SetPosition(Vector3(12, 0.5f, 0));
  far.AddComponent<BoxCollider>();
  RigidBody& sleeper = far.AddComponent<RigidBody>();
  sleeper.SetSolverIterations(60);
  for (int i = 0; i < 3; ++i) rt.Step(0.02);
  sleeper.Sleep();
  rt.Step(0.02);
  EXPECT_TRUE(sleeper.IsSleeping());
  if (wake == Wake::BeforeTheStep || wake == Wake::BeforeANewJoint) sleeper.WakeUp();
  if (wake == Wake::ByItsMove || wake == Wake::BeforeTheStep) sleeper.MovePosition(sleeper.Position());
  if (wake == Wake::ByANewJoint || wake == Wake::BeforeANewJoint) far.AddComponent<FixedJoint>();
  for (int i = 0; i < 5; ++i) rt.Step(0.02);
  EXPECT_EQ(sleeper.IsSleeping(), wake == Wake::None);
  std::vector<float> out;
  for (RigidBody* b : pile) {
    const Vector3 p = b->Position();
    const Quaternion q = b->Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsIterations, ABodyWokenByItsMoveOrANewJointCountsInTheStepItWakesFor) {
  const std::vector<float> asleep = RunPileBesideASleeper(Wake::None);
  struct Case {
    const char* name;
    Wake wake;
    Wake reference;  // woken by the game before the step
  };
  for (const Case c : {Case{"move", Wake::ByItsMove, Wake::BeforeTheStep},
                       Case{"joint", Wake::ByANewJoint, Wake::BeforeANewJoint}}) {
    SCOPED_TRACE(c.name);
    const std::vector<float> woken = RunPileBesideASleeper(c.wake);
    const std::vector<float> reference = RunPileBesideASleeper(c.reference);
    EXPECT_EQ(woken, reference);
    // The sleeper's iterations reach the pile: the comparison above can tell them apart.
    EXPECT_NE(woken, asleep);
  }
}

TEST(PhysicsDeterminism, TwoIdenticalRunsEndIdentically) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}


// Scrambled order for as long as it lives.
class Scrambled {
 public:
  explicit Scrambled(bool on) : was_(physics_detail::BulletMemoryScrambled()) { physics_detail::ScrambleBulletMemory(on); }
  ~Scrambled() { physics_detail::ScrambleBulletMemory(was_); }
  Scrambled(const Scrambled&) = delete;
  Scrambled& operator=(const Scrambled&) = delete;

 private:
  bool was_;
};

std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> out(values.size());
  std::memcpy(out.data(), values.data(), values.size() * sizeof(float));
  return out;
}

// A pile of boxes and balls on the ground, a body switched off and another made every few
// steps (so Bullet frees blocks and takes them again): every body's pose after each step.
std::vector<float> PlayPile() {
  Runtime rt;
  PhysicsWorld::Current();
  Ground();
  std::vector<Object*> pile;
  const auto add = [&](int i) {
    Object& o = Object::Create("Piece");
    o.Transform().SetPosition(Vector3(0.35f * static_cast<float>(i % 4), 1.0f + 0.9f * static_cast<float>(i % 9),
                                      0.2f * static_cast<float>(i % 5)));
    o.Transform().SetRotation(Quaternion::Euler(7.0f * i, 13.0f * i, 3.0f * i));
    if (i % 3 == 0)
      o.AddComponent<SphereCollider>().SetRadius(0.4f);
    else
      o.AddComponent<BoxCollider>();
    o.AddComponent<RigidBody>();
    pile.push_back(&o);
  };
  for (int i = 0; i < 18; ++i) add(i);
  std::vector<float> out;
  for (int step = 0; step < 160; ++step) {
    if (step % 8 == 7) {
      pile[static_cast<std::size_t>(step % 18)]->SetActive(false);
      add(step);
    }
    if (step % 8 == 3) pile[static_cast<std::size_t>(step % 18)]->SetActive(true);
    rt.Step(0.02);
    for (Object* o : pile) {
      if (!o->ActiveInHierarchy()) continue;
      const Vector3 p = o->Transform().position();
      const Quaternion q = o->Transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
  }
  return out;
}

TEST(AddressOrder, APileEndsAlikeWhereverBulletsBlocksLie) {
  const std::vector<float> plain = PlayPile();
  std::vector<float> scrambled;
  {
    Scrambled on(true);
    scrambled = PlayPile();
  }
  ASSERT_EQ(plain.size(), scrambled.size());
  EXPECT_EQ(Bits(plain), Bits(scrambled));
}

// The broadphase's tree compares node addresses as it tidies itself (a node below one at a
// higher address swaps places with it), but the swap keeps the tree's shape: only which block
// holds which place changes. The same proxies moved the same way give the same tree (leaves by
// proxy id), the same pairs in the same order, while the nodes' addresses stood in another
// order.
struct BroadphaseRun {
  std::vector<int> shape;   // per step: the tree walked depth first, leaves by proxy id, -1 inner
  std::vector<int> pairs;   // per step: the pair array by proxy ids
  std::vector<bool> order;  // per step: for each inner node, its parent lies at a higher address
};

void Walk(const btDbvtNode* n, BroadphaseRun& run) {
  if (!n) return;
  if (n->isleaf()) {
    run.shape.push_back(static_cast<const btDbvtProxy*>(n->data)->m_uniqueId);
    return;
  }
  run.shape.push_back(-1);
  run.order.push_back(n->parent && n->parent > n);
  Walk(n->childs[0], run);
  Walk(n->childs[1], run);
}

BroadphaseRun DriveBroadphase() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  constexpr int kProxies = 48;
  std::vector<btBroadphaseProxy*> proxies(kProxies);
  std::vector<int> clients(kProxies);
  Random random(5);
  const auto place = [&](int i) {
    const btVector3 c(random.Range(0.0f, 16.0f), random.Range(0.0f, 16.0f), random.Range(0.0f, 16.0f));
    const btVector3 half(0.8f, 0.8f, 0.8f);
    if (proxies[static_cast<std::size_t>(i)])
      broadphase.setAabb(proxies[static_cast<std::size_t>(i)], c - half, c + half, &dispatcher);
    else
      proxies[static_cast<std::size_t>(i)] =
          broadphase.createProxy(c - half, c + half, 0, &clients[static_cast<std::size_t>(i)], 1, -1, &dispatcher);
  };
  for (int i = 0; i < kProxies; ++i) place(i);
  BroadphaseRun run;
  for (int step = 0; step < 200; ++step) {
    for (int i = 0; i < kProxies; ++i)
      if (random.Range(0, 3) == 0) place(i);
    if (step % 5 == 0) {  // one leaves and another comes: blocks are freed and taken again
      const int i = random.Range(0, kProxies - 1);
      broadphase.destroyProxy(proxies[static_cast<std::size_t>(i)], &dispatcher);
      proxies[static_cast<std::size_t>(i)] = nullptr;
      place(i);
    }
    broadphase.calculateOverlappingPairs(&dispatcher);
    for (const btDbvt& set : broadphase.m_sets) Walk(set.m_root, run);
    const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int k = 0; k < pairs.size(); ++k)
      run.pairs.insert(run.pairs.end(), {pairs[k].m_pProxy0->m_uniqueId, pairs[k].m_pProxy1->m_uniqueId});
  }
  for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  return run;
}

TEST(AddressOrder, TheBroadphaseTreeKeepsItsShapeWhereverItsNodesLie) {
  const BroadphaseRun plain = DriveBroadphase();
  BroadphaseRun scrambled;
  {
    Scrambled on(true);
    scrambled = DriveBroadphase();
  }
  EXPECT_EQ(plain.shape, scrambled.shape);
  EXPECT_EQ(plain.pairs, scrambled.pairs);
  EXPECT_GT(plain.pairs.size(), 1000u);
  EXPECT_NE(plain.order, scrambled.order) << "the nodes' addresses stood in the same order: nothing was scrambled";
}

}  // namespace
}  // namespace physics_test
