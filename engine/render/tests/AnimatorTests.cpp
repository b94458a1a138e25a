/*
 * Builds a small cannon state machine in code and plays it through simulated frames, checking
 * which state is current, how far it has run and what happens to its parameters. The fixture makes
 * the runtime first and then one object carrying the animator. Most tests hand that animator a
 * newly built rig, set parameters or call Play, step 0.1 s frames and read the current state back.
 * Parameter changes reach the state machine only when a frame is stepped, while Play switches
 * state at once. The last test works on a controller by itself, with no runtime or animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

// Idle --Fire--> Shoot --(exit time 1)--> Idle; any state --Hit--> Flinch; Flinch --Recover (bool)--> Idle.
std::shared_ptr<AnimatorController> CannonRig() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "CannonRig";
  c->AddFloat("Speed", 1.5f);
  c->AddInt("Shots", 3);
  c->AddBool("Recover");
  c->AddTrigger("Fire");
  c->AddTrigger("Hit");
  // Idle is added first and no default is named, so it is the state the rig starts in. The third
  // argument is the length in seconds, which normalizedTime is measured against.
  c->AddState(0, "Idle", 1.0f, true);
  c->AddState(0, "CannonRigShoot", 0.5f);
  c->AddState(0, "Flinch", 0.25f);
  // Order matters among these: in Idle with both Fire and Hit set, this transition is taken
  // because it is added before the Hit one.
  c->AddTransition(0, {"Idle", "CannonRigShoot", {{AnimatorConditionMode::If, "Fire", 0}}, false, 1.0f});
  // No condition here, only the exit time: 1 is one full length of the state, so the way back
  // opens after 0.5 s.
  c->AddTransition(0, {"CannonRigShoot", "Idle", {}, true, 1.0f});
  c->AddTransition(0, {"", "Flinch", {{AnimatorConditionMode::If, "Hit", 0}}, false, 1.0f});
  // Recover is a bool, so taking this transition does not use it up as it would a trigger.
  c->AddTransition(0, {"Flinch", "Idle", {{AnimatorConditionMode::If, "Recover", 0}}, false, 1.0f});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Must stay above the animator: members are built in declaration order, and the object is
  // created inside this runtime.
  Runtime rt;
  Animator& animator = Object::Create("rig").AddComponent<Animator>();
  // Steps n frames of equal length; at the default 0.1 s, ten frames are one full Idle.
  void Frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) rt.Step(seconds);
  }
};

// An animator with no controller answers queries with empty results and ignores sets. Two sets of
// different parameters give one warning between them, and stepping a frame still works.
TEST_F(AnimatorTest, WithoutAControllerNothingPlays) {
  LogCapture log;
  EXPECT_FALSE(animator.HasController());
  EXPECT_FALSE(animator.HasState(0, Animator::Hash("Idle")));
  EXPECT_EQ(animator.ParameterCount(), 0);
  animator.SetFloat("Speed", 1.0f);
  animator.SetTrigger("Fire");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // said once
  EXPECT_EQ(animator.CurrentState().name, "");
  rt.Step();
}

TEST_F(AnimatorTest, ParametersListInOrderWithDefaults) {
  animator.SetController(CannonRig());
  const auto& ps = animator.Parameters();
  ASSERT_EQ(ps.size(), 5u);
  const std::vector<std::string> names = {ps[0].name, ps[1].name, ps[2].name, ps[3].name, ps[4].name};
  EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Shots", "Recover", "Fire", "Hit"}));
  EXPECT_EQ(ps[3].type, AnimatorParameterType::Trigger);
  EXPECT_EQ(ps[1].nameHash, Animator::Hash("Shots"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator.GetInteger("Shots"), 3);
  animator.SetFloat("Speed", -2.0f);
  // Setters take a name or its hash; both reach the same parameter, as the read by name below
  // shows.
  animator.SetInteger(Animator::Hash("Shots"), 9);
  animator.SetBool("Recover", true);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), -2.0f);
  EXPECT_EQ(animator.GetInteger("Shots"), 9);
  EXPECT_TRUE(animator.GetBool("Recover"));

  // Capture begins after the valid calls, so the count covers only the three bad ones below. Two
  // of them use the same name, which leaves two warnings.
  LogCapture log;
  animator.SetFloat("Shots", 1.0f);  // an int, not a float
  animator.SetFloat("Shots", 2.0f);
  animator.SetBool("Missing", true);
  EXPECT_EQ(animator.GetInteger("Shots"), 9);
  // Reading an unknown bool gives false, and the failed set before it did not create the
  // parameter.
  EXPECT_FALSE(animator.GetBool("Missing"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // once per name
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsStart) {
  animator.SetController(CannonRig());
  EXPECT_TRUE(animator.CurrentState().IsName("Idle"));
  EXPECT_TRUE(animator.HasState(0, Animator::Hash("CannonRigShoot")));
  // The rig puts its states on layer 0 only; asking about layer 1 answers false and does not
  // throw.
  EXPECT_FALSE(animator.HasState(1, Animator::Hash("CannonRigShoot")));
  EXPECT_FALSE(animator.HasState(0, Animator::Hash("Missing")));
  Frames(3);
  // Three frames of 0.1 s in a 1 s state give 0.3.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.3f, 1e-5f);
  animator.Play("CannonRigShoot", 0, 0.0f);
  // No frame has been stepped since Play, so the switch is immediate.
  EXPECT_TRUE(animator.CurrentState().IsName("CannonRigShoot"));
  EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.0f);
  Frames(2);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.4f, 1e-5f);  // 0.2 s of 0.5 s
  animator.Play(Animator::Hash("CannonRigShoot"));  // again: from the start
  EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.0f);

  LogCapture log;
  animator.Play("Missing");
  // Playing an unknown state warns and leaves the current one running.
  EXPECT_TRUE(animator.CurrentState().IsName("CannonRigShoot"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// One row of the trigger table: triggers set up front, frames stepped, then the state and the Fire
// trigger expected at the end.
struct TriggerCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  const char* name;
  std::vector<const char*> triggers;  // set before the frames
  int frames;                         // of 0.1 s
  const char* expected;
  // Tells a used trigger from a waiting one: a transition that takes Fire clears it.
  bool fireStillSet;
};

class AnimatorTriggers : public AnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorTriggers, DriveTransitions) {
  const TriggerCase& c = GetParam();
  animator.SetController(CannonRig());
  for (const char* t : c.triggers) animator.SetTrigger(t);
  // At most one transition is taken per frame. With Fire set, frame 1 enters the shoot state, the
  // next five play its 0.5 s, and by frame 7 Idle is back. With Fire and Hit both set, frame 1
  // takes Fire and frame 2 takes Hit.
  Frames(c.frames);
  EXPECT_EQ(animator.CurrentState().name, c.expected);
  EXPECT_EQ(animator.IsTriggerSet("Fire"), c.fireStillSet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorTriggers,
    ::testing::Values(TriggerCase{"nothing_set_stays_idle", {}, 5, "Idle", false},
                      TriggerCase{"fire_shoots_and_is_used", {"Fire"}, 1, "CannonRigShoot", false},
                      TriggerCase{"shoot_returns_after_its_length", {"Fire"}, 7, "Idle", false},
                      // Both set: the transition listed first wins, the other trigger waits.
                      TriggerCase{"first_listed_transition_wins", {"Hit", "Fire"}, 1, "CannonRigShoot", false},
                      TriggerCase{"hit_flinches_from_any_state", {"Fire", "Hit"}, 2, "Flinch", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, UnusedTriggersStayUntilReset) {
  animator.SetController(CannonRig());
  animator.SetTrigger("Hit");
  Frames(1);
  ASSERT_TRUE(animator.CurrentState().IsName("Flinch"));
  animator.SetTrigger("Fire");  // no transition from Flinch uses it
  animator.SetTrigger("Hit");   // any-state never re-enters the state playing
  Frames(3);
  EXPECT_TRUE(animator.CurrentState().IsName("Flinch"));
  EXPECT_TRUE(animator.IsTriggerSet("Fire"));
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  // Without the reset Hit would keep waiting and could pull a later state back into Flinch.
  animator.ResetTrigger("Hit");
  animator.SetBool("Recover", true);
  // This frame goes only as far as Idle; Fire has to wait for the next one, though it is already
  // set.
  Frames(1);
  EXPECT_TRUE(animator.CurrentState().IsName("Idle"));
  Frames(1);  // the waiting Fire now shoots
  EXPECT_TRUE(animator.CurrentState().IsName("CannonRigShoot"));
  EXPECT_FALSE(animator.IsTriggerSet("Fire"));
}

TEST_F(AnimatorTest, SpeedAndUnscaledTime) {
  animator.SetController(CannonRig());
  animator.speed = 2.0f;
  Time::SetTimeScale(0.0f);
  Frames(2);
  // A time scale of 0 stops scaled playback whatever the animator's own speed is.
  EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 0.0f);
  animator.updateMode = Animator::UpdateMode::UnscaledTime;
  Frames(2);
  // Unscaled time ignores the time scale but still applies speed: 2 frames x 0.1 s x 2 = 0.4 s of
  // the 1 s Idle.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.4f, 1e-5f);
  animator.SetEnabled(false);
  Frames(2);
  // While disabled the animator holds its place; time does not advance and the state is not reset.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, ClonesKeepTheControllerAndStartFromDefaults) {
  animator.SetController(CannonRig());
  animator.SetInteger("Shots", 42);
  animator.Play("Flinch");
  // The source has left its defaults in both parameter and state, so a clone that copied the
  // running values would show 42 and Flinch.
  Object& clone = Object::Instantiate(animator.Owner());
  auto* copy = clone.GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->HasController());
  EXPECT_EQ(copy->GetInteger("Shots"), 3);
  EXPECT_TRUE(copy->CurrentState().IsName("Idle"));
  EXPECT_EQ(animator.GetInteger("Shots"), 42);
}

TEST(AnimatorControllers, RefuseDuplicatesAndBadLayers) {
  LogCapture log;
  AnimatorController c;
  c.AddFloat("Speed");
  // A name can be taken once whatever the type, so this bool is refused and the float stays.
  c.AddBool("Speed");
  c.AddState(0, "A");
  c.AddState(0, "A");
  EXPECT_EQ(c.Parameters().size(), 1u);
  // Layer 0 is there from the start; only further layers need AddLayer.
  EXPECT_EQ(c.Layers()[0].states.size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  // A duplicate merely warns, but a layer index that does not exist throws.
  EXPECT_THROW(c.AddState(3, "B"), std::out_of_range);
  const int layer = c.AddLayer("Overlay");
  c.AddState(layer, "B");
  c.AddState(layer, "C");
  c.SetDefaultState(layer, "C");
  // The default is kept as an index within its own layer: B is 0 and C is 1.
  EXPECT_EQ(c.Layers()[static_cast<std::size_t>(layer)].defaultState, 1);
  EXPECT_EQ(Animator::Hash("A"), Animator::Hash("A"));
  EXPECT_NE(Animator::Hash("A"), Animator::Hash("B"));
}

}  // namespace
}  // namespace engine
