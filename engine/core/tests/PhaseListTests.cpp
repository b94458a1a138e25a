// The phases' own lists: who is listed, and calls while members join and leave mid-pass keep
// the order and the reach of a walk over every component.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/tests/Recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Runs an action from its update call, then records like any other.
class Actor : public Recorder {
 public:
  // An empty act is allowed: OnUpdate tests it before the call, so a test that only needs startAct
  // can pass nullptr.
  Actor(Journal& j, std::string id, int order, std::function<void()> act)
      : Recorder(j, std::move(id), order), act_(std::move(act)) {}
  Actor(const Actor&) = default;

 protected:
  void OnUpdate() override {
    // The action runs before the actor's own line is written, so anything it records directly
    // stands ahead of "actor.update" in the journal.
    if (act_) act_();
    Recorder::OnUpdate();
  }
  void OnStart() override {
    // Recorded before the action, the reverse of OnUpdate, so this start line precedes whatever
    // startAct sets off.
    Recorder::OnStart();
    if (startAct) startAct();
  }

 public:
  std::function<void()> startAct;

 private:
  std::function<void()> act_;
};

class LateOnly : public Component {
 protected:
  void OnLateUpdate() override {}
};
class Silent : public Component {};
// The override is private and InheritsHidden adds none of its own, so the type is listed for
// updates only if the lookup sees past both access and inheritance.
class HiddenUpdate : public Component {
 private:
  void OnUpdate() override {}
};
class InheritsHidden : public HiddenUpdate {};

// Types whose pass calls are found in other ways than a plain override: Component as a second
// base (its calls adjust the object's address), an override inherited from a listed base, and
// one that calls its base's override in turn.
struct Tagged {
  // The virtual destructor makes this base polymorphic. As the first base of SecondBase it takes
  // the front of the object, so the Component part sits at another address than the whole.
  virtual ~Tagged() = default;
  int tag = 41;
};
class SecondBase : public Tagged, public Recorder {
 public:
  SecondBase(Journal& j, std::string id) : Recorder(j, std::move(id)) {}
  SecondBase(const SecondBase&) = default;

 protected:
  void OnUpdate() override {
    // tag lies in the Tagged part, outside Recorder. The count comes out right only when the pass
    // hands over a correctly adjusted this pointer.
    ++tag;
    Recorder::OnUpdate();
  }
};
// Declares no override of its own; its update call must resolve to the one in SecondBase, which
// also counts tag.
class Inherited : public SecondBase {
 public:
  using SecondBase::SecondBase;
};
class Chained : public Recorder {
 public:
  using Recorder::Recorder;
  Chained(const Chained&) = default;
  int lateCalls = 0;

 protected:
  void OnLateUpdate() override {
    ++lateCalls;
    Recorder::OnLateUpdate();
  }
};

struct Rig {
  // Declared before rt and therefore destroyed after it, so a call recorded while the runtime is
  // torn down still finds a journal to write to.
  Journal journal;
  Runtime rt;
  Lines Updates() const {
    Lines out;
    for (const auto& l : journal.lines) {
      // The leading dot keeps the match to the call name, whatever the id is. Journal order is
      // kept, so the result shows the order of the update pass.
      if (l.ends_with(".update")) out.push_back(l);
    }
    return out;
  }
};

TEST(PhaseLists, ComponentsAreListedOnlyInThePassesTheirTypeOverrides) {
  Rig r;
  Object& o = Object::Create("o");
  o.AddComponent<Silent>();
  o.AddComponent<LateOnly>();
  o.AddComponent<InheritsHidden>();
  o.AddComponent<Recorder>(r.journal, "all");
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Update), 0u) << "nothing is listed before its start";
  r.rt.Step();
  // Update holds InheritsHidden and the Recorder; LateUpdate holds LateOnly and the Recorder.
  // Physics and Gui hold the Recorder alone, and Silent appears nowhere.
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Update), 2u);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::LateUpdate), 2u);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::PhysicsStep), 1u);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Gui), 1u);
  Object& copy = Object::Instantiate(o);
  // The clone's components are listed at their start, so a step must run before they count: two
  // late entries from o and two from the copy.
  r.rt.Step();
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::LateUpdate), 4u) << "a clone keeps its type's passes";
  // No step runs between these changes and the counts, so leaving and rejoining the lists must
  // take effect inside SetActive itself.
  copy.SetActive(false);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::LateUpdate), 2u);
  copy.SetActive(true);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::LateUpdate), 4u);
  Object::Destroy(copy);
  r.rt.Step();
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::LateUpdate), 2u);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Update), 2u);
}

TEST(PhaseLists, EachPassCallsTheOverrideOfTheComponentsOwnType) {
  Rig r;
  Object& o = Object::Create("o");
  SecondBase& second = o.AddComponent<SecondBase>(r.journal, "second");
  Inherited& inherited = o.AddComponent<Inherited>(r.journal, "inherited");
  Chained& chained = o.AddComponent<Chained>(r.journal, "chained");
  r.rt.Step(0.02);
  Object& copy = Object::Instantiate(o);
  // A clone copies its source's id. Without new ids the journal could not tell the copy's calls
  // from the original's.
  for (Recorder* c : copy.GetComponents<Recorder>()) c->SetId("copy-" + c->id());
  r.rt.Step(0.02);
  // Drops the create, enable and start lines and the earlier frames, leaving exactly one frame to
  // compare: pass by pass, and within a pass the original's components before the copy's.
  r.journal.Clear();
  r.rt.Step(0.02);
  EXPECT_EQ(r.journal.lines,
            (Lines{"second.physics", "inherited.physics", "chained.physics", "copy-second.physics",
                   "copy-inherited.physics", "copy-chained.physics", "second.update", "inherited.update",
                   "chained.update", "copy-second.update", "copy-inherited.update", "copy-chained.update",
                   "second.late", "inherited.late", "chained.late", "copy-second.late", "copy-inherited.late",
                   "copy-chained.late", "second.gui", "inherited.gui", "chained.gui", "copy-second.gui",
                   "copy-inherited.gui", "copy-chained.gui"}));
  // tag starts at 41 and gains one in each of the three steps.
  EXPECT_EQ(second.tag, 44) << "each call reached the whole object, not only its Component part";
  EXPECT_EQ(inherited.tag, 44);
  EXPECT_EQ(chained.lateCalls, 3);
  const SecondBase* cloned = copy.GetComponent<SecondBase>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->tag, 44) << "copied at 42, then two updates";
  // Cloned after one step with lateCalls at 1, then two more late passes make 3.
  EXPECT_EQ(copy.GetComponent<Chained>()->lateCalls, 3);
}

// One component acts on another during the update pass; the other comes before (order -1)
// or after (order 1) the actor in the pass.
struct MidPassCase {
  // More than a label: the test body compares it to decide whether the other component starts out
  // disabled, so renaming an enable case changes what it checks. Names must also stay distinct
  // once their hyphens are dropped.
  const char* name;
  int otherOrder;
  std::function<void(Component& other)> act;
  Lines updates;  // in the frame of the action
};

class MidPass : public ::testing::TestWithParam<MidPassCase> {};

// Three frames are run: the first starts everybody, the second lets the prepared state settle, and
// only the third has the action armed and its updates compared.
TEST_P(MidPass, ReachesWhatAWalkOverEveryComponentWouldReach) {
  const MidPassCase& c = GetParam();
  Rig r;
  Component* other = nullptr;
  // Holds the action back during the first two frames. The lambda captures other by reference, so
  // the pointer may be filled in after the actor is made, as long as that happens before arming.
  bool armed = false;
  Object& a = Object::Create("actor");
  a.AddComponent<Actor>(r.journal, "actor", 0, [&] {
    if (armed) c.act(*other);
  });
  Object& b = Object::Create("other");
  other = &b.AddComponent<Recorder>(r.journal, "other", c.otherOrder);
  // With order 5 it comes after both others, so its line proves that the pass runs on to its end
  // after the list changed under it.
  Object::Create("last").AddComponent<Recorder>(r.journal, "last", 5);
  r.rt.Step();
  // The enable cases need a component that has already started but is switched off. The
  // std::string conversion makes this a comparison of text; two const char pointers would compare
  // by address.
  if (c.name == std::string("enable-after") || c.name == std::string("enable-before")) other->SetEnabled(false);
  r.rt.Step();
  r.journal.Clear();
  armed = true;
  r.rt.Step();
  EXPECT_EQ(r.Updates(), c.updates);
}

// The expected lists follow from position. An other with order 1 is still ahead of the actor at 0,
// so enabling it gives it a call in this same pass; with order -1 its place has gone by and it
// waits for the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidPass,
    ::testing::Values(
        MidPassCase{"enable-after", 1, [](Component& o) { o.SetEnabled(true); },
                    {"actor.update", "other.update", "last.update"}},
        MidPassCase{"enable-before", -1, [](Component& o) { o.SetEnabled(true); }, {"actor.update", "last.update"}},
        MidPassCase{"disable-after", 1, [](Component& o) { o.SetEnabled(false); }, {"actor.update", "last.update"}},
        MidPassCase{"disable-and-enable-after", 1,
                    [](Component& o) {
                      // Leaving and rejoining ahead of the actor must cost nothing: other is still
                      // called, and only once.
                      o.SetEnabled(false);
                      o.SetEnabled(true);
                    },
                    {"actor.update", "other.update", "last.update"}},
        MidPassCase{"disable-and-enable-before", -1,
                    [](Component& o) {
                      // Here other has already been called when the actor acts. Rejoining must
                      // neither call it a second time nor make the pass skip "last".
                      o.SetEnabled(false);
                      o.SetEnabled(true);
                    },
                    {"other.update", "actor.update", "last.update"}},
        MidPassCase{"deactivate-after", 1, [](Component& o) { o.Owner().SetActive(false); },
                    {"actor.update", "last.update"}},
        MidPassCase{"destroy-after", 1, [](Component& o) { Object::Destroy(o.Owner()); },
                    {"actor.update", "last.update"}},
        MidPassCase{"destroy-now-after", 1, [](Component& o) { Object::DestroyImmediate(o.Owner()); },
                    {"actor.update", "last.update"}}),
    [](const ::testing::TestParamInfo<MidPassCase>& info) {
      // Test names may hold only letters, digits and underscores, so "enable-after" becomes
      // "enableafter".
      std::string n = info.param.name;
      std::erase(n, '-');
      return n;
    });

// Asked to be destroyed, a component (alone or with its object's subtree) leaves every pass at
// once, also the start queue: it gets no call but its disable and destroy calls.
TEST(PhaseLists, DestroyRequestsLeaveThePassesAtOnce) {
  Rig r;
  Object& parent = Object::Create("parent");
  parent.AddComponent<Recorder>(r.journal, "parent");
  Object& child = Object::Create("child", parent.Transform());
  child.AddComponent<Recorder>(r.journal, "child");
  Object& single = Object::Create("single");
  Recorder& alone = single.AddComponent<Recorder>(r.journal, "alone");
  single.AddComponent<Recorder>(r.journal, "stays");
  r.rt.Step();
  ASSERT_EQ(r.rt.ListedComponents(FramePhase::Update), 4u);
  // Takes the child along with the parent, while the next call removes one component and leaves
  // its sibling on the same object. Of four listed, one remains, and that before any step has run.
  Object::Destroy(parent);
  Object::Destroy(alone);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Update), 1u);
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::PhysicsStep), 1u);
  // Created and destroyed between two steps, so it is still waiting for its start. The expected
  // lines hold its disable and destroy but no start.
  Object& late = Object::Create("late", single.Transform());
  late.AddComponent<Recorder>(r.journal, "unstarted");
  Object::Destroy(late);
  r.journal.Clear();
  r.rt.Step(0.02);
  // The teardown lines come after the whole frame's passes, and not in the order of the requests:
  // "alone" goes before "parent". Within the subtree both disables precede both destroys.
  EXPECT_EQ(r.journal.lines,
            (Lines{"stays.physics", "stays.update", "stays.late", "stays.gui", "alone.disable", "alone.destroy",
                   "parent.disable", "child.disable", "parent.destroy", "child.destroy", "unstarted.disable",
                   "unstarted.destroy"}));
  EXPECT_EQ(r.rt.ListedComponents(FramePhase::Update), 1u);
}

TEST(PhaseLists, AStartMayEnableAnotherThatStartsInTheSamePassOnlyWhenItComesLater) {
  Rig r;
  Object& later = Object::Create("later");
  // Deactivated before the component is added, so the component does not queue for a start until
  // the starter activates its object.
  later.SetActive(false);
  later.AddComponent<Recorder>(r.journal, "later", 1);
  Object& earlier = Object::Create("earlier");
  earlier.SetActive(false);
  earlier.AddComponent<Recorder>(r.journal, "earlier", -1);
  Actor& starter = Object::Create("starter").AddComponent<Actor>(r.journal, "starter", 0, nullptr);
  // Set after construction, and run from within the first start pass, while that pass is standing
  // at order 0.
  starter.startAct = [&] {
    later.SetActive(true);
    earlier.SetActive(true);
    Object::Create("fresh").AddComponent<Recorder>(r.journal, "fresh", 2);  // made during the pass
  };
  // The physics step between the two start passes tells them apart: only what started in the first
  // pass, starter and later, gets a physics call.
  r.rt.Step(0.02);  // start pass, one physics step, start pass, update
  Lines calls;
  for (const auto& l : r.journal.lines) {
    if (l.ends_with(".start") || l.ends_with(".physics")) calls.push_back(l);
  }
  // earlier (before the starter) and fresh (made during the pass) wait for the second pass
  EXPECT_EQ(calls, (Lines{"starter.start", "later.start", "starter.physics", "later.physics", "earlier.start",
                          "fresh.start"}));
  // The second start pass precedes the update, so all four update in this frame, sorted by order:
  // -1, 0, 1, 2.
  EXPECT_EQ(r.Updates(), (Lines{"earlier.update", "starter.update", "later.update", "fresh.update"}));
}

}  // namespace
}  // namespace engine
