/*
 * Checks the order and timing of component calls, destruction, cloning, scene loading and lookups.
 * Most tests attach Recorder components that write lines such as "a.update" into the fixture's
 * journal, drive the runtime with Step, and compare the lines with an expected list. Clearing the
 * journal midway drops the set-up lines, so the place of a Clear is part of what a test checks.
 * The lookup tests at the end use no journal: they compare returned pointers with addresses known
 * from the concrete types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/tests/Recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // Keeps the lines that end in the suffix, in journal order: ".start" keeps "a.start" and drops
  // "a.update". The size test comes first because the unsigned subtraction would wrap for a
  // shorter line.
  Lines Only(const std::string& suffix) const {
    Lines out;
    for (const auto& l : journal.lines) {
      if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(l);
    }
    return out;
  }
  Journal journal;  // outlives the runtime, whose tear-down still reports
  Runtime rt;
};

TEST_F(Lifecycle, CreationAndEnableRunInsideAddComponentThenStartBeforeFirstUpdate) {
  Object& o = Object::Create("a");
  o.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal.lines, (Lines{"a.create", "a.enable"}));
  // 0.02 s equals the default fixed step, so a.physics appears exactly once; another length could
  // give none or several.
  rt.Step(0.02);  // exactly one fixed step
  EXPECT_EQ(journal.lines, (Lines{"a.create", "a.enable", "a.start", "a.physics", "a.update", "a.late", "a.gui"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  Object& o = Object::Create("a");
  o.SetActive(false);
  o.AddComponent<Recorder>(journal, "a");
  rt.Step();
  // Even a whole step brings no call while the object has never been active.
  EXPECT_TRUE(journal.lines.empty());
  o.SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"a.create", "a.enable"}));
  // Switching off and on again repeats only disable and enable; creation happens once.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"a.create", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  Object& o = Object::Create("a");
  // The object is inactive while the component is added, so its enabled flag can be cleared before
  // creation. On an active object AddComponent would already have run enable.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>(journal, "a");
  r.SetEnabled(false);
  o.SetActive(true);
  rt.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.create"}));
  r.SetEnabled(true);
  rt.Step();
  // Start waited for the component to be enabled, although an earlier step had passed.
  EXPECT_EQ(Only(".start"), (Lines{"a.start"}));
  EXPECT_EQ(Only(".update"), (Lines{"a.update"}));
}

TEST_F(Lifecycle, ExecutionOrderHoldsInEveryPhaseTiesInCreationOrder) {
  // Objects are made in a different sequence from their order values, so creation order alone
  // cannot pass: -10000 runs first, then -50, then the two zeros as they were made.
  Object::Create("late").AddComponent<Recorder>(journal, "zero1", 0);
  Object::Create("early").AddComponent<Recorder>(journal, "first", -10000);
  Object::Create("mid").AddComponent<Recorder>(journal, "mid", -50);
  Object::Create("late2").AddComponent<Recorder>(journal, "zero2", 0);
  journal.Clear();
  rt.Step(0.02);
  for (const char* phase : {".start", ".physics", ".update", ".late", ".gui"}) {
    const std::string p = phase;
    EXPECT_EQ(Only(p), (Lines{"first" + p, "mid" + p, "zero1" + p, "zero2" + p})) << phase;
  }
}

TEST_F(Lifecycle, DestroyIsDeferredAndDisablesBeforeDestroying) {
  Object& parent = Object::Create("p");
  parent.AddComponent<Recorder>(journal, "p");
  Object& child = Object::Create("c", parent.Transform());
  child.AddComponent<Recorder>(journal, "c");
  rt.Step();
  journal.Clear();
  const auto handle = parent.GetHandle();
  Object::Destroy(parent);
  EXPECT_TRUE(handle);  // present until the end of the frame
  rt.Step();
  EXPECT_FALSE(handle);
  // The whole tree is disabled before any of it is destroyed, parent before child in both rounds.
  // No update line appears, although the request came before this step.
  EXPECT_EQ(journal.lines, (Lines{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST_F(Lifecycle, DestroyedObjectGetsNoFurtherCalls) {
  Object& o = Object::Create("a");
  o.AddComponent<Recorder>(journal, "a");
  rt.Step();
  journal.Clear();
  Object::Destroy(o);
  rt.Step();
  EXPECT_EQ(journal.lines, (Lines{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, EveryDestroyRequestMovesTheDestroyEpochAndNothingElseDoes) {
  Object& a = Object::Create("a");
  auto& ra = a.AddComponent<Recorder>(journal, "a");
  Object& b = Object::Create("b");
  Object& c = Object::Create("c");
  auto& rc = c.AddComponent<Recorder>(journal, "c");
  rt.Step();
  // The cases run in this order on shared objects: each component is destroyed before its object,
  // and no step follows the deferred requests, so later cases still find their targets alive.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"step, re-parent, switch off and on", [&] {
         rt.Step();
         b.Transform().SetParent(&a.Transform());
         b.SetActive(false);
         b.SetActive(true);
       }},
      {"component", [&] { Object::Destroy(ra); }},
      {"object", [&] { Object::Destroy(a); }},
      {"component at once", [&] { Object::DestroyImmediate(rc); }},
      {"object at once", [&] { Object::DestroyImmediate(c); }},
  };
  for (const auto& [name, act] : cases) {
    const std::uint64_t before = Runtime::DestroyRequestEpoch();
    act();
    // The name decides the expectation: a case that must leave the epoch alone has to begin with
    // "step".
    if (std::string(name).starts_with("step"))
      EXPECT_EQ(Runtime::DestroyRequestEpoch(), before) << name;
    else
      EXPECT_NE(Runtime::DestroyRequestEpoch(), before) << name;
  }
}

// Asks for its owner's destruction from within creation and counts enables, so a test can see
// whether enabling still followed.
class SelfDestroying : public Component {
 protected:
  void OnCreate() override { Object::Destroy(Owner()); }
  void OnEnable() override { enabledCalls++; }

 public:
  int enabledCalls = 0;
};

TEST_F(Lifecycle, ObjectMayDestroyItselfDuringCreation) {
  Object& o = Object::Create("a");
  auto h = o.GetHandle();
  auto& c = o.AddComponent<SelfDestroying>();
  // The destruction is deferred, so the reference is still good here; it must not be used after
  // the step below.
  EXPECT_EQ(c.enabledCalls, 0);
  rt.Step();
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, ThrowingComponentIsLoggedOnceAndOthersStillRun) {
  LogCapture log;
  auto& bad = Object::Create("bad").AddComponent<Recorder>(journal, "bad");
  bad.throwOnUpdate = true;
  Object::Create("good").AddComponent<Recorder>(journal, "good");
  rt.Step();
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  ASSERT_FALSE(log.Entries().empty());
  const auto& e = log.Entries().back();
  EXPECT_EQ(e.message, "boom from bad");
  EXPECT_EQ(e.contextName, "bad");
  // The throwing component still has its update line and later its late line, so the exception
  // ends only that one call and does not switch the component off.
  EXPECT_EQ(Only(".update"), (Lines{"bad.update", "good.update"}));
  EXPECT_EQ(Only(".late"), (Lines{"bad.late", "good.late"}));
}

TEST_F(Lifecycle, InstantiateClonesTreeFieldsAndActiveState) {
  Object& tpl = Object::CreateTemplate("Crate");
  tpl.SetLayer(6);
  tpl.AddComponent<Recorder>(journal, "tpl");
  Object& part = Object::Create("Lid", tpl.Transform());
  part.Transform().SetLocalPosition({0, 1, 0});
  part.SetActive(false);
  part.AddComponent<Recorder>(journal, "lid");
  EXPECT_TRUE(journal.lines.empty());  // templates get no calls
  // Passing true includes inactive objects, yet the template's components are still not found.
  EXPECT_EQ(rt.FindFirst<Recorder>(true), nullptr);

  Object& clone = Object::Instantiate(tpl, Vector3(5, 0, 0), Quaternion());
  EXPECT_EQ(clone.Name(), "Crate");
  EXPECT_EQ(clone.Layer(), 6);
  EXPECT_EQ(journal.lines, (Lines{"tpl.create", "tpl.enable"}));  // the inactive child waits
  Transform* lid = clone.Transform().Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_FALSE(lid->Owner().ActiveSelf());
  // The clone's root stands at (5, 0, 0) and the lid's local position is (0, 1, 0), so the lid is
  // at (5, 1, 0), readable though it is inactive.
  EXPECT_TRUE(Approximately(lid->position().x, 5.0f));
  EXPECT_TRUE(Approximately(lid->position().y, 1.0f));
  // The id is copied with the component even though its creation call has not run yet.
  EXPECT_EQ(lid->Owner().GetComponent<Recorder>()->id(), "lid");
}

// A copy of a nested live object made without a parent stands where the original stands.
TEST_F(Lifecycle, InstantiateOfANestedObjectWithoutAParentKeepsItsWorldPose) {
  // The table's scale turns the can's (1, 0.5, 0) into (2, 1, 0), and a turn about y leaves height
  // alone, so the can stands at height 2 + 1 = 3. A copy keeping only the local pose would stand
  // at 0.5.
  Object& table = Object::Create("Table");
  table.Transform().SetPosition({10, 2, 0});
  table.Transform().SetRotation(Quaternion::Euler(0, 90, 0));
  table.Transform().SetLocalScale({2, 2, 2});
  Object& can = Object::Create("Can", table.Transform());
  can.Transform().SetLocalPosition({1, 0.5f, 0});
  can.Transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
  Object& child = Object::Create("Label", can.Transform());
  child.Transform().SetLocalPosition({0, 1, 0});

  Object& copy = Object::Instantiate(can);
  EXPECT_EQ(copy.Transform().parent(), nullptr);
  const auto near = [](const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude() < 1e-4f; };
  EXPECT_TRUE(near(copy.Transform().position(), can.Transform().position()))
      << copy.Transform().position().x << "," << copy.Transform().position().y << "," << copy.Transform().position().z;
  // A quaternion and its negation are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_GT(std::fabs(glm::dot(static_cast<const glm::quat&>(copy.Transform().rotation()),
                               static_cast<const glm::quat&>(can.Transform().rotation()))),
            0.9999f);
  EXPECT_TRUE(near(copy.Transform().lossyScale(), can.Transform().lossyScale()));
  Transform* label = copy.Transform().Find("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(near(label->position(), child.Transform().position()));

  // With a parent the local pose is kept; a root original is copied as it stands.
  Object& other = Object::Create("Other");
  other.Transform().SetPosition({-5, 0, 0});
  // The local (1, 0.5, 0) is kept, so under a parent at (-5, 0, 0) this copy stands at (-4, 0.5,
  // 0) and not where the original is.
  Object& underOther = Object::Instantiate(can, &other.Transform());
  EXPECT_TRUE(near(underOther.Transform().localPosition(), can.Transform().localPosition()));
  Object& rootCopy = Object::Instantiate(table);
  EXPECT_TRUE(near(rootCopy.Transform().position(), table.Transform().position()));
}

TEST_F(Lifecycle, SceneLoadDestroysOldCreatesNewThenNoticeThenStart) {
  rt.RegisterScene("one", [&] { Object::Create("x").AddComponent<Recorder>(journal, "x"); });
  rt.RegisterScene("two", [&] { Object::Create("y").AddComponent<Recorder>(journal, "y"); });
  Object& keep = Object::Create("keep");
  keep.AddComponent<Recorder>(journal, "keep");
  keep.KeepAcrossLoads();
  rt.SceneLoaded() += [&](const SceneInfo& s, SceneLoadMode) { journal.Add("loaded." + s.name); };
  rt.LoadScene("one");
  rt.Step();
  // Drops the lines of the first load, leaving x's end as the first thing recorded.
  journal.Clear();
  rt.LoadScene("two");
  rt.Step();
  const Lines expected{"x.disable", "x.destroy", "y.create", "y.enable", "loaded.two", "keep.physics"};
  // Also guards the iterators below, which reach five lines in. The sixth line has to exist, but
  // its text is not compared.
  ASSERT_GE(journal.lines.size(), 6u);
  EXPECT_EQ(Lines(journal.lines.begin(), journal.lines.begin() + 5), Lines(expected.begin(), expected.begin() + 5));
  EXPECT_EQ(Only(".start"), (Lines{"y.start"}));
  EXPECT_EQ(rt.ActiveScene().name, "two");
  EXPECT_NE(rt.FindByName("keep"), nullptr);
}

TEST_F(Lifecycle, SceneLoadRequestedDuringFrameHappensAtItsEnd) {
  rt.RegisterScene("s", [&] { Object::Create("y").AddComponent<Recorder>(journal, "y"); });
  struct Loader : Component {
    // The request is made from inside an update, and the component switches itself off so that it
    // asks only once.
    void OnUpdate() override { Runtime::Current().LoadScene("s"); SetEnabled(false); }
  };
  Object::Create("loader").AddComponent<Loader>();
  rt.Step();
  // No start or update line for y: its creation falls after those phases of the frame, so they
  // wait for the next step.
  EXPECT_EQ(journal.lines, (Lines{"y.create", "y.enable"}));
}

TEST_F(Lifecycle, AsyncLoadReportsProgressThenCompletes) {
  rt.RegisterScene("s", [] { Object::Create("y"); });
  auto load = rt.LoadSceneAsync("s");
  bool completed = false;
  // Subscribed before any step, so the completion cannot be missed. The load takes two steps: the
  // first only moves the progress above zero.
  load->Completed() += [&] { completed = true; };
  rt.Step();
  EXPECT_FALSE(load->IsDone());
  EXPECT_GT(load->Progress(), 0.0f);
  rt.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_NE(rt.FindByName("y"), nullptr);
}

TEST_F(Lifecycle, LoadHooksRunStaticResetsThenInstallsBeforeFirstScene) {
  Lines order;
  // Install is added before the reset, so the expected order can come only from the stages and not
  // from the order of adding.
  LoadHooks::Add(LoadHooks::Stage::Install, "test.install", [&] { order.push_back("install"); });
  LoadHooks::Add(LoadHooks::Stage::StaticReset, "test.reset", [&] { order.push_back("reset"); });
  // The fixture's runtime existed before the hooks were added, so a new one is made to run them.
  Runtime inner;
  inner.RegisterScene("s", [&] { order.push_back("scene"); });
  // No step follows, yet the scene is expected in the list: outside a frame the load builds it
  // within this call.
  inner.LoadScene("s");
  // The hooks hold the local list by reference, so they must be removed before the test returns; a
  // later runtime would otherwise call into a dead variable.
  LoadHooks::Remove("test.install");
  LoadHooks::Remove("test.reset");
  EXPECT_EQ(order, (Lines{"reset", "install", "scene"}));
}

TEST_F(Lifecycle, ApplicationNoticesReachEnabledComponents) {
  Object::Create("a").AddComponent<Recorder>(journal, "a");
  auto& off = Object::Create("b").AddComponent<Recorder>(journal, "b");
  off.SetEnabled(false);
  journal.Clear();
  bool evented = false;
  rt.ApplicationPaused() += [&](bool p) { evented = p; };
  rt.SendApplicationPause(true);
  // Only the enabled component hears of the pause, while the runtime's own event fires as well.
  EXPECT_EQ(journal.lines, (Lines{"a.pause"}));
  EXPECT_TRUE(evented);
}

TEST_F(Lifecycle, FindingHonoursActivityTagsAndCreationOrder) {
  Object& a = Object::Create("a");
  a.AddComponent<Recorder>(journal, "a");
  Object& b = Object::Create("b");
  b.AddComponent<Recorder>(journal, "b");
  b.SetTag("MainCamera");
  a.SetActive(false);
  EXPECT_EQ(rt.FindFirst<Recorder>()->id(), "b");
  // With inactive objects included, a comes first because it was created first.
  EXPECT_EQ(rt.FindFirst<Recorder>(true)->id(), "a");
  EXPECT_EQ(rt.FindAll<Recorder>(true).size(), 2u);
  EXPECT_EQ(rt.FindWithTag("MainCamera"), &b);
  EXPECT_EQ(rt.FindByName("a"), nullptr);  // inactive
}

TEST_F(Lifecycle, GetComponentInChildrenFollowsHierarchyOrderAndActivity) {
  Object& root = Object::Create("root");
  Object& c1 = Object::Create("c1", root.Transform());
  Object& c2 = Object::Create("c2", root.Transform());
  c1.AddComponent<Recorder>(journal, "c1");
  c2.AddComponent<Recorder>(journal, "c2");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->id(), "c1");
  c1.SetActive(false);
  // An inactive child is passed over and the search goes on to the next sibling.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->id(), "c2");
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search upwards starts at the object itself.
  EXPECT_EQ(c2.GetComponentInParent<Recorder>()->id(), "c2");
  c2.Transform().SetSiblingIndex(0);
  EXPECT_EQ(root.Transform().GetChild(0), &c2.Transform());
}

// Lookups by type answer along the class tree, also for an interface that sits at a different
// place in each concrete type, and the same answers come back on every repeat (with more
// concrete types met than the lookups remember).
struct Probe {
  // Not a Component: the types below inherit it as a second base, so a pointer to it differs from
  // the component's own address and a lookup has to adjust it.
  virtual ~Probe() = default;
  int probe = 7;
};
struct Base : Component {};
struct Derived : Base, Probe {};
struct Other : Component {};
struct Wide : Component {
  // Pushes Probe further from the start of WideProbe than it lies in Derived.
  char pad[40] = {};
};
struct WideProbe : Wide, Probe {};
template <int N>
struct Many : Component {};

// The fold over the comma operator adds one component for each number, in ascending order.
template <int... N>
void AddMany(Object& o, std::integer_sequence<int, N...>) {
  (o.AddComponent<Many<N>>(), ...);
}

TEST_F(Lifecycle, LookupsByTypeAnswerAlongTheClassTreeOnEveryRepeat) {
  Object& one = Object::Create("one");
  AddMany(one, std::make_integer_sequence<int, 12>());
  Other& other = one.AddComponent<Other>();
  Derived& derived = one.AddComponent<Derived>();
  Object& two = Object::Create("two");
  WideProbe& wide = two.AddComponent<WideProbe>();
  Base& base = two.AddComponent<Base>();
  for (int repeat = 0; repeat < 3; ++repeat) {
    SCOPED_TRACE(repeat);
    EXPECT_EQ(one.GetComponent<Probe>(), static_cast<Probe*>(&derived));
    EXPECT_EQ(two.GetComponent<Probe>(), static_cast<Probe*>(&wide));
    EXPECT_EQ(two.GetComponent<Probe>()->probe, 7);
    // Derived is also a Base, so asking for the base type finds it.
    EXPECT_EQ(one.GetComponent<Base>(), &derived);
    EXPECT_EQ(two.GetComponent<Base>(), &base);
    EXPECT_EQ(one.GetComponent<Other>(), &other);
    EXPECT_EQ(two.GetComponent<Other>(), nullptr);
    EXPECT_NE(one.GetComponent<Many<11>>(), nullptr);
    EXPECT_EQ(two.GetComponent<Many<0>>(), nullptr);
    EXPECT_EQ(one.GetComponents<Probe>().size(), 1u);
    // Twelve Many types, Other and Derived make 14.
    EXPECT_EQ(one.GetComponents<Component>().size(), 14u);
    EXPECT_EQ(rt.FindAll<Probe>().size(), 2u);
    EXPECT_EQ(rt.FindFirst<Wide>(), &wide);
    EXPECT_EQ(derived.HandleAs<Probe>().Get(), static_cast<Probe*>(&derived));
    // A handle asked for as a type the component does not have reads null instead of a wrongly
    // cast pointer.
    EXPECT_EQ(other.HandleAs<Probe>().Get(), nullptr);
    EXPECT_EQ(base.HandleAs<Derived>().Get(), nullptr);
  }
}

// More concrete types than the lookups remember, each holding the interface at its own place,
// asked for in orders that make types meet in the memo, evict each other and come back.
template <int N>
struct Padded : Component {
  // The size runs through 1, 9, 17, 25 and 33 bytes as N grows, so Probe lies at five different
  // distances; N = 7 gives 17.
  char pad[8 * (N % 5) + 1] = {};
};
template <int N>
struct PlacedProbe : Padded<N>, Probe {};

template <int... N>
std::vector<std::pair<Object*, Probe*>> AddPlaced(std::integer_sequence<int, N...>) {
  std::vector<std::pair<Object*, Probe*>> out;
  // The expected pointer is cast from the concrete type at compile time, so it does not depend on
  // the lookup being tested.
  auto add = [&](auto& c) { out.emplace_back(&c.Owner(), static_cast<Probe*>(&c)); };
  (add(Object::Create("placed").AddComponent<PlacedProbe<N>>()), ...);
  return out;
}

TEST_F(Lifecycle, LookupsOfManyConcreteTypesAnswerWhereEachHoldsTheInterface) {
  const auto placed = AddPlaced(std::make_integer_sequence<int, 80>());
  const int n = static_cast<int>(placed.size());
  std::vector<int> order;
  // Each round asks upwards, downwards, in alternating pairs 32 apart, and in short returns such
  // as 7, 11, 7, since 7 * 13 % 80 is 11. With 80 types that is 80 + 80 + 192 + 36 = 388 entries a
  // round.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < n; ++i) order.push_back(i);
    for (int i = n; i-- > 0;) order.push_back(i);
    for (int i = 0; i + 32 < n; ++i) order.insert(order.end(), {i, i + 32, i, i + 32});
    for (int i = 0; i < n; i += 7) order.insert(order.end(), {i, (i * 13) % n, i});
  }
  for (int i : order) {
    SCOPED_TRACE(i);
    EXPECT_EQ(placed[i].first->GetComponent<Probe>(), placed[i].second);
    // A miss is asked after every hit, so absent types go through the same changing sequence as
    // present ones.
    EXPECT_EQ(placed[i].first->GetComponent<Other>(), nullptr);
  }
}

}  // namespace
}  // namespace engine
