/*
 * Checks the order of state calls and change events by comparing one shared journal of strings
 * with the exact list expected. The recording states write their enter, tick and exit calls to it,
 * and the fixture's StateChanged handler adds a line per event, so a single comparison covers how
 * the two interleave. The log test at the end reads captured log messages instead of the journal.
 */
#include "core/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

using Quorvel::Core::IState;
using Quorvel::Core::StateBase;
using Quorvel::Core::StateMachine;
using Journal = std::vector<std::string>;

// Records every call it gets; onEnter lets a state change state from its own Enter.
class Recording : public StateBase {
 public:
  Recording(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void Enter() override {
    journal_.push_back("enter " + name_);
    // Runs after the journal line, so a change made from here is recorded after this state's own
    // "enter".
    if (onEnter) onEnter();
  }
  // The cast drops the fraction, so 2.0f is written as "2"; the tests pass whole numbers.
  void Tick(float dt) override { journal_.push_back("tick " + name_ + " " + std::to_string(static_cast<int>(dt))); }
  void FixedTick(float dt) override {
    journal_.push_back("fixed " + name_ + " " + std::to_string(static_cast<int>(dt)));
  }
  void Exit() override { journal_.push_back("exit " + name_); }
  const std::string& Name() const { return name_; }

  std::function<void()> onEnter;

 private:
  std::string name_;
  Journal& journal_;
};

// Adds nothing to Recording; it is a type of its own so that IsIn can tell it from SettlingState.
class FiringState : public Recording {
 public:
  using Recording::Recording;
};
class SettlingState : public Recording {
 public:
  using Recording::Recording;
};
class IdleState : public StateBase {};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.StateChanged().Add(
        [this](IState* from, IState* to) { journal.push_back("changed " + Name(from) + ">" + Name(to)); });
  }
  // A null side of a change reads "none"; "?" marks a state that is not a Recording.
  static std::string Name(IState* s) {
    if (!s) return "none";
    auto* r = dynamic_cast<Recording*>(s);
    return r ? r->Name() : "?";
  }

  // Declared before the states, which keep a reference to it: members are destroyed in reverse
  // order, so the journal outlives them.
  Journal journal;
  StateMachine machine;
  FiringState firing{"firing", journal};
  SettlingState settling{"settling", journal};
};

TEST_F(StateMachineTest, ChangesExitThenEnterThenRaise) {
  machine.ChangeState(&firing);
  machine.ChangeState(&settling);
  machine.ChangeState(nullptr);
  EXPECT_EQ(journal, (Journal{"enter firing", "changed none>firing", "exit firing", "enter settling",
                              "changed firing>settling", "exit settling", "changed settling>none"}));
  EXPECT_EQ(machine.Current(), nullptr);
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
  machine.ChangeState(&firing);
  journal.clear();
  machine.ChangeState(&firing);
  machine.ChangeState(nullptr);
  journal.clear();
  machine.ChangeState(nullptr);
  EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineTest, AChangeFromEnterNestsAndTheOuterEventComesLast) {
  firing.onEnter = [&] {
    EXPECT_EQ(machine.Current(), &firing) << "Current already points at the state being entered";
    machine.ChangeState(&settling);
  };
  // The nested change runs to its end inside firing's Enter, so "firing>settling" is raised before
  // the outer call reaches its own event, "none>firing".
  machine.ChangeState(&firing);
  EXPECT_EQ(journal, (Journal{"enter firing", "exit firing", "enter settling", "changed firing>settling",
                              "changed none>firing"}));
  EXPECT_EQ(machine.Current(), &settling);
}

TEST_F(StateMachineTest, TicksGoToTheCurrentStateOnly) {
  // No state is set yet, so these two calls must leave no line.
  machine.Tick(1.0f);
  machine.FixedTick(1.0f);
  machine.ChangeState(&firing);
  machine.Tick(2.0f);
  machine.FixedTick(3.0f);
  EXPECT_EQ(journal, (Journal{"enter firing", "changed none>firing", "tick firing 2", "fixed firing 3"}));
}

TEST_F(StateMachineTest, StopExitsWithoutAnEventAndLaterTicksDoNothing) {
  machine.ChangeState(&firing);
  EXPECT_TRUE(machine.IsIn<FiringState>());
  EXPECT_FALSE(machine.IsIn<SettlingState>());
  journal.clear();
  // Unlike ChangeState(nullptr), which also raises "firing>none", this leaves only the exit line.
  machine.Stop();
  machine.Tick(1.0f);
  EXPECT_EQ(journal, (Journal{"exit firing"}));
  EXPECT_EQ(machine.Current(), nullptr);
  EXPECT_FALSE(machine.IsIn<FiringState>());
}

TEST(StateMachineLogTest, LogTransitionsLogsShortNamesOncePerCall) {
  engine::LogCapture log;
  StateMachine machine;
  IdleState idle;
  machine.LogTransitions();
  machine.ChangeState(&idle);
  // A second call adds a second log line per change, so the first change is logged once and the
  // next one twice.
  machine.LogTransitions();
  machine.ChangeState(nullptr);
  EXPECT_EQ(log.Messages(engine::LogLevel::Information),
            (Journal{"[Flow] none -> IdleState", "[Flow] IdleState -> none", "[Flow] IdleState -> none"}));
}

}  // namespace
