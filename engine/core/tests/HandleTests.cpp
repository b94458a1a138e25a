/*
 * Checks when a handle reads present and when it reads missing, through destruction, slot reuse
 * and a change of runtime. Each test makes its own Runtime before creating objects, since creation
 * works on the current one. Deferred destruction shows only after a step, while DestroyImmediate
 * shows at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Marker : Component {
  int value = 0;
};

TEST(Handles, PresentUntilEndOfFrameThenMissingForObjectsAndComponents) {
  Runtime rt;
  Object& o = Object::Create("a");
  auto& m = o.AddComponent<Marker>();
  Handle<Object> ho = o.GetHandle();
  Handle<Marker> hm = HandleOf(m);
  Object::Destroy(o);
  EXPECT_TRUE(ho);
  EXPECT_TRUE(hm);
  EXPECT_TRUE(o.DestroyRequested());
  rt.Step();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hm);
  EXPECT_EQ(hm.Get(), nullptr);
  EXPECT_TRUE(hm == nullptr);
}

TEST(Handles, ReusedSlotNeverRevivesAnOldHandle) {
  Runtime rt;
  std::vector<Handle<Object>> dead;
  // Each object goes before the next is made, so its slot is free again for later ones.
  for (int i = 0; i < 8; ++i) {
    Object& o = Object::Create("old");
    dead.push_back(o.GetHandle());
    Object::DestroyImmediate(o);
  }
  std::vector<Handle<Object>> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(Object::Create("new").GetHandle());
  for (const auto& h : dead) EXPECT_FALSE(h);
  for (const auto& h : fresh) EXPECT_TRUE(h);
  // The old handle reads missing and the new one present at the same index, so the index alone
  // cannot decide presence.
  EXPECT_EQ(dead[0].Ref().index, fresh.front().Ref().index);  // the storage really was reused
}

TEST(Handles, DestroyedComponentAloneLeavesObjectPresent) {
  Runtime rt;
  Object& o = Object::Create("a");
  auto& m = o.AddComponent<Marker>();
  auto hm = HandleOf(m);
  Object::Destroy(m);
  // Lookup stops finding the component at the request, before the step that ends its handle.
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
  rt.Step();
  EXPECT_FALSE(hm);
  EXPECT_TRUE(o.GetHandle());
}

TEST(Handles, DelayedDestroyWaitsScaledTime) {
  Runtime rt;
  auto h = Object::Create("a").GetHandle();
  Object::Destroy(*h, 0.1f);
  // 0.05 s is short of the 0.1 s delay; the next step brings the total to 0.11 s and passes it.
  rt.StepSeconds(0.05);
  EXPECT_TRUE(h);
  rt.StepSeconds(0.06);
  EXPECT_FALSE(h);
}

TEST(Handles, HandlesFromAnotherRuntimeReadMissing) {
  Handle<Object> h;
  {
    Runtime first;
    h = Object::Create("a").GetHandle();
    EXPECT_TRUE(h);
  }
  Runtime second;
  // Gives the second runtime an object of its own, so the old handle is not merely tested against
  // an empty one.
  Object::Create("b");
  EXPECT_FALSE(h);
}

// A runtime made while another lives takes over the handles' table and hands it back when it
// goes; the table moving as it grows keeps every handle it issued.
TEST(Handles, NestedRuntimeHidesTheOuterOnesHandlesUntilItGoes) {
  Runtime outer;
  Handle<Object> kept = Object::Create("outer").GetHandle();
  {
    Runtime inner;
    std::vector<Handle<Object>> many;
    for (int i = 0; i < 2000; ++i) many.push_back(Object::Create("inner").GetHandle());
    EXPECT_FALSE(kept) << "an outer handle reads missing while the inner runtime is current";
    for (const auto& h : many) ASSERT_TRUE(h);
    Object::DestroyImmediate(*many.front());
    EXPECT_FALSE(many.front());
    EXPECT_TRUE(many.back());
  }
  EXPECT_TRUE(kept);
  Object& more = Object::Create("after");  // the outer table grows on
  EXPECT_TRUE(more.GetHandle());
  EXPECT_TRUE(kept);
  // The handle must still work for access, not just read present, once the outer runtime is back.
  Object::DestroyImmediate(*kept);
  EXPECT_FALSE(kept);
}

TEST(Handles, DelegateFromComponentDiesWithIt) {
  Runtime rt;
  auto& m = Object::Create("a").AddComponent<Marker>();
  struct Listener : Component {
    void Hit(int v) { got += v; }
    int got = 0;
  };
  auto& l = Object::Create("l").AddComponent<Listener>();
  Event<int> ev;
  ev += Action<int>(&l, &Listener::Hit);
  ev.Invoke(2);
  EXPECT_EQ(l.got, 2);
  Object::DestroyImmediate(l.Owner());
  ev.Invoke(3);  // skipped, not called into a destroyed component
  EXPECT_EQ(ev.Count(), 0u);
  (void)m;
}

}  // namespace
}  // namespace engine
