// A body that leaves the world and comes back (a pooled object rented again) reuses its
// records and buffers: after the warm-up a whole rent, fall, landing and return allocates
// nothing (counted at operator new), and the body behaves as it did the first time. A body
// that shrinks step by step (a shard) keeps its shape object and its contacts.

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// Counts landings; optionally switches its object off from inside the notice, so the
// removal waits for the end of the dispatch.
class Landing : public Component, public ICollisionHandler {
 public:
  int enters = 0;
  bool leaveOnLanding = false;
  void OnCollisionEnter(const Collision&) override {
    ++enters;
    if (leaveOnLanding) Owner().SetActive(false);
  }
};

enum class Shape { Box, CompoundWithTrigger };

struct ReuseCase {
  const char* name;
  Shape shape;
  bool leaveOnLanding;  // removed during the dispatch
  bool rescale;         // a child is re-scaled while rented (the shape is rebuilt)
};

class BodyReuse : public PhysicsScene, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(BodyReuse, ARentedAgainBodyAllocatesNothingAndLandsAsBefore) {
  const ReuseCase& c = GetParam();
  Ground();
  Object& o = Object::Create("Shard");
  o.AddComponent<RigidBody>();
  Object* part = nullptr;
  if (c.shape == Shape::Box) {
    o.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
  } else {
    for (float x : {-0.3f, 0.3f}) {
      Object& child = Object::Create("Part", o.Transform());
      child.Transform().SetLocalPosition(Vector3(x, 0, 0));
      child.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
      part = &child;
    }
    Object& zone = Object::Create("Zone", o.Transform());
    zone.AddComponent<BoxCollider>().SetTrigger(true);
  }
  auto& landing = o.AddComponent<Landing>();
  landing.leaveOnLanding = c.leaveOnLanding;
  o.SetActive(false);

  // One rent: placed up high, dropped, left to land, returned.
  auto rent = [&](int cycle) {
    o.Transform().SetPosition(Vector3(0, 2, 0));
    o.Transform().SetRotation(Quaternion::identity());
    if (part) part->Transform().SetLocalScale(Vector3(1, 1, 1));
    o.SetActive(true);
    Steps(20);
    if (part && c.rescale) part->Transform().SetLocalScale(cycle % 2 ? Vector3(0.8f, 0.8f, 0.8f) : Vector3(1, 1, 1));
    Steps(20);
    const float y = o.Transform().position().y;
    o.SetActive(false);
    Steps(2);
    return y;
  };

  const float firstY = rent(0);
  for (int i = 1; i < 6; ++i) rent(i);  // warm-up: spares, pairs and buffers at their working size
  const int entersBefore = landing.enters;
  for (int i = 6; i < 26; ++i) {
    float y = 0;
    const std::uint64_t before = bench::AllocationCount();
    y = rent(i);
    ASSERT_EQ(bench::AllocationCount() - before, 0u) << c.name << ", rent " << i;
    if (!c.leaveOnLanding && !c.rescale) {
      EXPECT_NEAR(y, firstY, 1e-3f) << c.name << ", rent " << i;
    }
    if (!c.leaveOnLanding) {
      EXPECT_LT(y, 1.0f) << c.name << ": it landed, rent " << i;
    }
  }
  EXPECT_GE(landing.enters - entersBefore, 20) << c.name << ": every rent lands on the ground";
}

const ReuseCase kReuseCases[] = {
    {"a box", Shape::Box, false, false},
    {"a compound with a trigger", Shape::CompoundWithTrigger, false, false},
    {"a compound re-scaled while rented", Shape::CompoundWithTrigger, false, true},
    {"a box that leaves from its landing notice", Shape::Box, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, BodyReuse, ::testing::ValuesIn(kReuseCases),
                         [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::to_string(info.index); });

// Records of different bodies are never mixed up when one is reused: the new body is found
// by its own handle, and the one that left reads as out of the world.
TEST_F(PhysicsScene, AReusedRecordServesOnlyTheBodyThatTookIt) {
  Ground();
  Object& a = Box(Vector3(-2, 2, 0), Vector3(1, 1, 1), 1.0f, "A");
  Steps(5);
  a.SetActive(false);
  Object& b = Box(Vector3(2, 2, 0), Vector3(1, 1, 1), 1.0f, "B");
  Steps(30);
  Collider* hits[4] = {};
  const int n = world.OverlapSphere(Vector3(2, 0.5f, 0), 0.2f, hits);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(HandleOf(*hits[0]), HandleOf(*b.GetComponent<BoxCollider>()));
  EXPECT_EQ(world.OverlapSphere(Vector3(-2, 0.5f, 0), 0.2f, hits), 0) << "the body that left is not in the world";
  EXPECT_LT(b.Transform().position().y, 1.0f);
}

// Bullet's own blocks go through the world's allocator: a new one is taken from operator new
// (so the allocation counter sees it), one Bullet freed is handed out again.
TEST(BulletMemory, NewBlocksAreCountedAndFreedOnesComeBack) {
  ASSERT_TRUE(physics_detail::UseBulletMemory());
  constexpr std::size_t Size = std::size_t{40} << 20;  // a size class nothing else uses
  const physics_detail::BulletMemoryStats start = physics_detail::BulletMemoryState();
  const std::uint64_t before = bench::AllocationCount();
  void* block = btAlignedAlloc(Size, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(bench::AllocationCount() - before, 1u);
  EXPECT_EQ(physics_detail::BulletMemoryState().fresh - start.fresh, 1u);
  btAlignedFree(block);
  EXPECT_GE(physics_detail::BulletMemoryState().kept, Size);

  const std::uint64_t again = bench::AllocationCount();
  void* reused = btAlignedAlloc(Size - 1000, 16);
  ASSERT_NE(reused, nullptr);
  static_cast<unsigned char*>(reused)[Size - 1001] = 1;  // the whole size is there
  EXPECT_EQ(bench::AllocationCount(), again) << "the freed block is handed out again";
  EXPECT_EQ(physics_detail::BulletMemoryState().reused - start.reused, 1u);
  btAlignedFree(reused);
}

// Bullet's aligned blocks have the size its own aligned allocation would ask for (its pointer
// and the alignment's slack besides), so the heap is laid out as it would be without the
// placement below: the boundary between two size classes falls where it always did. Within
// its block an object starts on a cache line when there is room, else where Bullet would
// have it (16 bytes), and all its bytes are there.
TEST(BulletMemory, AlignedBlocksKeepBulletsSizesAndStartOnALineWhereThereIsRoom) {
  ASSERT_TRUE(physics_detail::UseBulletMemory());
  constexpr std::size_t Class = std::size_t{1} << 25;  // a size class nothing else uses
  constexpr std::size_t Largest = Class - 16 - sizeof(void*) - 15;  // header, Bullet's pointer, slack
  const struct {
    std::size_t size;
    std::uint64_t block;
  } sizes[] = {{Largest, Class}, {Largest + 1, 2 * Class}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size);
    void* p = btAlignedAlloc(c.size, 16);
    ASSERT_NE(p, nullptr);
    const std::uint64_t held = physics_detail::BulletMemoryState().kept;
    btAlignedFree(p);
    EXPECT_EQ(physics_detail::BulletMemoryState().kept - held, c.block);
  }
  for (const std::size_t size : {std::size_t{744}, std::size_t{376}, std::size_t{88}, std::size_t{56}}) {
    SCOPED_TRACE(size);
    const std::size_t block = std::bit_ceil(size + 16 + sizeof(void*) + 15);
    const bool room = block - 16 >= size + 48;
    unsigned char* held[8] = {};  // blocks at different places
    for (unsigned char*& p : held) {
      p = static_cast<unsigned char*>(btAlignedAlloc(size, 16));
      ASSERT_NE(p, nullptr);
      const auto at = reinterpret_cast<std::uintptr_t>(p);
      EXPECT_EQ(at % 16, 0u);
      if (room) {
        EXPECT_EQ(at % 64, 0u);
      }
      p[0] = 1;
      p[size - 1] = 1;
    }
    for (unsigned char* p : held) btAlignedFree(p);
  }
}

enum class Kind { Box, Sphere, Capsule, Hull };

struct ShrinkCase {
  const char* name;
  Kind kind;
  bool inPlace;  // resized where it stands; a hull gets a new shape
};

class ShrinkingBody : public PhysicsScene, public ::testing::WithParamInterface<ShrinkCase> {};

// Like a shard at the end of its life: resting on the ground and shrunk a little every step.
// It comes to rest on its new size (no contact point taken on an old size holds it up), and,
// when the shape is resized in place, no step allocates (Bullet's allocations counted too).
TEST_P(ShrinkingBody, RestsOnItsNewSize) {
  const ShrinkCase& c = GetParam();
  Ground();
  Object& o = Object::Create("Shard");
  o.SetActive(false);  // a hull joins the world with its points
  o.Transform().SetPosition(Vector3(0, 0.55f, 0));
  switch (c.kind) {
    case Kind::Box: o.AddComponent<BoxCollider>(); break;
    case Kind::Sphere: o.AddComponent<SphereCollider>(); break;
    case Kind::Capsule: o.AddComponent<CapsuleCollider>().SetDirection(0); break;  // lying on its side
    case Kind::Hull:
      o.AddComponent<ConvexHullCollider>().SetPoints({Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, -0.5f, -0.5f),
                                                       Vector3(-0.5f, -0.5f, 0.5f), Vector3(0.5f, -0.5f, 0.5f),
                                                       Vector3(-0.5f, 0.5f, -0.5f), Vector3(0.5f, 0.5f, -0.5f),
                                                       Vector3(-0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f)});
      break;
  }
  o.AddComponent<RigidBody>();
  auto& log = o.AddComponent<NoticeLog>();
  log.entries.reserve(1024);
  o.SetActive(true);
  Steps(40);
  ASSERT_EQ(log.Count("enter"), 1u) << c.name;

  float scale = 1.0f;
  std::uint64_t allocations = 0;
  for (int step = 0; step < 40; ++step) {
    scale *= 0.985f;
    o.Transform().SetLocalScale(Vector3(scale, scale, scale));
    const std::uint64_t before = bench::AllocationCount();
    Steps(1);
    if (step >= 2) allocations += bench::AllocationCount() - before;  // the first contact points take their slots
  }
  Steps(60);  // settles on the last size
  EXPECT_EQ(log.Count("enter"), log.Count("exit") + 1) << c.name << ": it ends on the ground";
  EXPECT_NEAR(o.Transform().position().y, 0.5f * scale, 0.03f) << c.name << ": it rests on its new size";
  if (c.inPlace) {
    EXPECT_EQ(allocations, 0u) << c.name;
  }
}

const ShrinkCase kShrinkCases[] = {
    {"a box", Kind::Box, true},
    {"a sphere", Kind::Sphere, true},
    {"a capsule", Kind::Capsule, true},
    {"a hull", Kind::Hull, false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShrinkingBody, ::testing::ValuesIn(kShrinkCases),
                         [](const ::testing::TestParamInfo<ShrinkCase>& info) { return std::to_string(info.index); });

// A box resized in place holds, bit for bit, what a box built afresh for its new half extents
// holds (the shape Bullet sees, its bounds and inertia), whatever size it had before: thin
// boxes take Bullet's safe margin first and then our own.
TEST(BoxResizeInPlace, HoldsWhatAFreshBoxHolds) {
  using engine::physics_detail::BoxMargin;
  using engine::physics_detail::ResizeBoxInPlace;
  const btVector3 sizes[] = {
      btVector3(0.5f, 0.5f, 0.5f),   btVector3(0.5f, 0.02f, 0.3f),    btVector3(2.0f, 0.35f, 0.08f),
      btVector3(1e-4f, 1e-4f, 1e-4f), btVector3(37.0f, 0.4f, 12.5f),  btVector3(0.123f, 0.456f, 0.789f),
      // Sizes where skipping the safe margin would round the box's core differently.
      btVector3(3.30493307f, 0.230628073f, 0.0232229661f), btVector3(0.192137763f, 0.558428168f, 0.0451155193f),
  };
  auto fresh = [](const btVector3& half) {
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(BoxMargin(half));
    return box;
  };
  auto bits = [](const btVector3& v) {
    return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x()), std::bit_cast<std::uint32_t>(v.y()),
                                        std::bit_cast<std::uint32_t>(v.z())};
  };
  auto expectSame = [&](const btBoxShape& got, const btBoxShape& want, const std::string& at) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.getMargin()), std::bit_cast<std::uint32_t>(want.getMargin())) << at;
    EXPECT_EQ(bits(got.getImplicitShapeDimensions()), bits(want.getImplicitShapeDimensions())) << at;
    EXPECT_EQ(bits(got.getHalfExtentsWithMargin()), bits(want.getHalfExtentsWithMargin())) << at;
    const btTransform pose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(4, -5, 6));
    btVector3 mn, mx, wantMn, wantMx, inertia, wantInertia;
    got.getAabb(pose, mn, mx);
    want.getAabb(pose, wantMn, wantMx);
    EXPECT_EQ(bits(mn), bits(wantMn)) << at;
    EXPECT_EQ(bits(mx), bits(wantMx)) << at;
    got.calculateLocalInertia(2.5f, inertia);
    want.calculateLocalInertia(2.5f, wantInertia);
    EXPECT_EQ(bits(inertia), bits(wantInertia)) << at;
  };
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    auto chain = fresh(sizes[i]);  // resized through every size in turn, from each start
    for (std::size_t j = 0; j < std::size(sizes); ++j) {
      auto once = fresh(sizes[i]);
      ResizeBoxInPlace(*once, sizes[j]);
      ResizeBoxInPlace(*chain, sizes[j]);
      const auto want = fresh(sizes[j]);
      expectSame(*once, *want, "size " + std::to_string(i) + " to " + std::to_string(j));
      expectSame(*chain, *want, "sizes up to " + std::to_string(j) + " from " + std::to_string(i));
    }
  }
}

// Resizing drops the contact points taken on the old size, of every resized object in one
// sync and of no other: three boxes sleeping on the ground, some of them or the ground resized
// before the next step.
struct ForgetCase {
  const char* name;
  bool resizeBox[3];
  bool resizeGround;
  int boxesKeepingPoints;
};

class ResizedContacts : public PhysicsScene, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(ResizedContacts, OnlyTheResizedForgetTheirPoints) {
  const ForgetCase& c = GetParam();
  Object& ground = Ground();
  Object* boxes[3];
  for (int i = 0; i < 3; ++i) boxes[i] = &Box(Vector3(-3.0f + 3.0f * static_cast<float>(i), 0.5f, 0.0f));
  Steps(80);
  const PhysicsWorld::Activity settled = world.CurrentActivity();
  ASSERT_EQ(settled.activeBodies, 0) << "the boxes sleep: their points stay as they are";
  ASSERT_EQ(settled.manifolds, 3);
  ASSERT_GT(settled.contacts, 0);
  ASSERT_EQ(settled.contacts % 3, 0) << "the same points under each box";
  const int perBox = settled.contacts / 3;

  for (int i = 0; i < 3; ++i)
    if (c.resizeBox[i]) boxes[i]->Transform().SetLocalScale(Vector3(0.9f, 0.9f, 0.9f));
  if (c.resizeGround) ground.Transform().SetLocalScale(Vector3(0.9f, 1.0f, 0.9f));
  world.SyncTransforms();
  const PhysicsWorld::Activity synced = world.CurrentActivity();
  EXPECT_EQ(synced.manifolds, 3) << c.name << ": the pairs stay";
  EXPECT_EQ(synced.contacts, perBox * c.boxesKeepingPoints) << c.name;
}

const ForgetCase kForgetCases[] = {
    {"nothing resized", {false, false, false}, false, 3},
    {"the middle box", {false, true, false}, false, 2},
    {"the outer boxes", {true, false, true}, false, 1},
    {"every box", {true, true, true}, false, 0},
    {"the ground", {false, false, false}, true, 0},
    {"the ground and a box", {true, false, false}, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Subsets, ResizedContacts, ::testing::ValuesIn(kForgetCases),
                         [](const ::testing::TestParamInfo<ForgetCase>& info) { return std::to_string(info.index); });

// Builds deferred while a shard is rented, switched on, unparked or parked again: the body
// ends as the same calls made one by one would leave it, and nothing it held on the way
// (a destroyed collider's shape) is used.
enum class DeferredStep { Unpark, UnparkAndParkAgain, UnparkAndDestroyCollider, UnparkAndQuery, UnparkAndDestroyBody };

struct DeferredCase {
  const char* name;
  DeferredStep step;
  bool meetsGround;  // the shard lands on the ground (else it holds still or falls through)
  bool moves;
};

class DeferredBuild : public PhysicsScene, public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredBuild, AShardBuiltOnceEndsAsTheCallsLeaveIt) {
  const DeferredCase& c = GetParam();
  Ground();
  Object& o = Object::Create("Shard");
  o.Transform().SetPosition(Vector3(0, 1, 0));
  auto& body = o.AddComponent<RigidBody>();
  body.SetKinematic(true);
  auto& box = o.AddComponent<BoxCollider>();
  box.SetSize(Vector3(0.5f, 0.5f, 0.5f));
  box.SetEnabled(false);
  o.SetActive(false);
  Steps(1);

  Handle<Object> handle = o.GetHandle();
  bool queried = false;
  {
    PhysicsWorld::DeferredBuilds builds(&world);
    o.SetActive(true);
    body.SetKinematic(false);
    box.SetEnabled(true);
    body.SetVelocity(Vector3(1, 0, 0));
    switch (c.step) {
      case DeferredStep::Unpark:
        break;
      case DeferredStep::UnparkAndParkAgain:
        box.SetEnabled(false);
        body.SetKinematic(true);
        break;
      case DeferredStep::UnparkAndDestroyCollider:
        Object::DestroyImmediate(box);
        break;
      case DeferredStep::UnparkAndQuery:
        queried = world.CheckSphere(Vector3(0, 1, 0), 0.1f);
        break;
      case DeferredStep::UnparkAndDestroyBody:
        Object::DestroyImmediate(body);
        break;
    }
  }
  Steps(60);
  ASSERT_TRUE(handle.Get());
  const Vector3 p = o.Transform().position();
  if (c.step == DeferredStep::UnparkAndQuery) {
    EXPECT_TRUE(queried);  // the query built it first
  }
  if (c.meetsGround) {
    EXPECT_NEAR(p.y, 0.25f, 0.03f);
  } else if (c.moves) {
    EXPECT_LT(p.y, -1.0f);  // no collider: it falls through
  } else {
    EXPECT_FLOAT_EQ(p.y, 1.0f);
  }
  if (c.moves) {
    EXPECT_GT(p.x, 0.3f);  // the velocity given before the build was kept
  } else {
    EXPECT_FLOAT_EQ(p.x, 0.0f);
  }
}

constexpr DeferredCase kDeferredCases[] = {
    {"Unpark", DeferredStep::Unpark, true, true},
    {"UnparkAndParkAgain", DeferredStep::UnparkAndParkAgain, false, false},
    {"UnparkAndDestroyCollider", DeferredStep::UnparkAndDestroyCollider, false, true},
    {"UnparkAndQuery", DeferredStep::UnparkAndQuery, true, true},
    // The collider stays as a static one where the body left it.
    {"UnparkAndDestroyBody", DeferredStep::UnparkAndDestroyBody, false, false},
};
INSTANTIATE_TEST_SUITE_P(Steps, DeferredBuild, ::testing::ValuesIn(kDeferredCases),
                         [](const ::testing::TestParamInfo<DeferredCase>& info) { return std::string(info.param.name); });

// Sits between a collider and the body on their object, so its notice of a deactivation
// comes after the collider left and before the body does; it may ask a query then.
class MidProbe : public Component {
 public:
  bool ask = false;
  Vector3 at;
  int found = -1;
  void OnDisable() override {
    if (!ask) return;
    std::array<Collider*, 4> hits{};
    found = PhysicsWorld::Current().OverlapSphere(at, 0.05f, hits);
  }
};

struct LeaveCase {
  const char* name;
  bool queryBetween;
  int proxiesMade;  // Bullet proxies made while the object is switched off
};

class DeactivatedBody : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DeactivatedBody, LeavesBulletOnceThoughItsColliderGoesFirstAndComesBackWhole) {
  const LeaveCase& c = GetParam();
  Ground();
  Object& o = Object::Create("Crate");
  o.Transform().SetPosition(Vector3(0, 1, 0));
  o.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
  auto& probe = o.AddComponent<MidProbe>();
  o.AddComponent<RigidBody>();
  Object& part = Object::Create("Part", o.Transform());
  part.Transform().SetLocalPosition(Vector3(0.6f, 0, 0));
  part.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
  Steps(1);
  probe.ask = c.queryBetween;
  probe.at = part.Transform().position();

  const int gidBefore = PhysicsWorld::Impl::active->broadphase->m_gid;
  o.SetActive(false);
  EXPECT_EQ(PhysicsWorld::Impl::active->broadphase->m_gid - gidBefore, c.proxiesMade) << c.name;
  // A query between finds the body as it then stands: with its child's collider only.
  if (c.queryBetween) {
    EXPECT_EQ(probe.found, 1) << c.name;
  }
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(world.OverlapBox(Vector3(0.3f, 1, 0), Vector3(0.6f, 0.3f, 0.3f), hits), 0) << c.name;

  probe.ask = false;
  o.SetActive(true);
  EXPECT_EQ(world.OverlapBox(Vector3(0.3f, 1, 0), Vector3(0.6f, 0.3f, 0.3f), hits), 2) << c.name;
  Steps(60);
  EXPECT_NEAR(o.Transform().position().y, 0.25f, 0.03f) << c.name << ": it lands on both colliders";
  EXPECT_NEAR(part.Transform().position().y, 0.25f, 0.03f) << c.name;
}

const LeaveCase kLeaveCases[] = {
    {"Plain", false, 0},
    {"QueryBetween", true, 1},  // the query builds it to answer, then it leaves
};
INSTANTIATE_TEST_SUITE_P(Cases, DeactivatedBody, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
