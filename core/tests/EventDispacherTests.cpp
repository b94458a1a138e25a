/*
 * Tests the static dispatcher, which keeps handlers under event names with a separate table for
 * each list of argument types. Registrations outlive the test that made them, so each test removes
 * its handlers, or lets a dispatch drop a dead one, before its local targets go out of scope.
 * Several tests end by checking that the name is gone, which shows that nothing was left behind.
 * An exception thrown by a handler passes through Dispatch to the caller.
 */
#include "core/EventDispacher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The methods match three argument lists: none, float and int. The base class lets a handler
// notice that its Counter has been destroyed.
struct Counter : engine::LivenessSource {
  void Refresh() { ++calls; }
  void Timer(float seconds) { values.push_back(seconds); }
  void Count(int n) { ints.push_back(n); }
  int calls = 0;
  std::vector<float> values;
  std::vector<int> ints;
};

// Each test uses its own event names, since the tables are process-wide.
TEST(EventDispacherTest, DispatchingAnUnknownNameDoesNothing) {
  EXPECT_NO_THROW(EventDispacher<>::Dispatch("Nobody_Listens"));
  EXPECT_FALSE(EventDispacher<>::Contains("Nobody_Listens"));
}

TEST(EventDispacherTest, AddedTwiceRunsTwiceAndEachRemoveTakesOne) {
  Counter c;
  const Callback<> refresh(&c, &Counter::Refresh);
  EventDispacher<>::AddListener("Twice", refresh);
  // Built separately but equal to the first, since both name the same object and method; equal
  // handlers are kept as two entries.
  EventDispacher<>::AddListener("Twice", Callback<>(&c, &Counter::Refresh));
  EventDispacher<>::Dispatch("Twice");
  EXPECT_EQ(c.calls, 2);

  EventDispacher<>::RemoveListener("Twice", Callback<>(&c, &Counter::Refresh));
  EventDispacher<>::Dispatch("Twice");
  EXPECT_EQ(c.calls, 3);

  EventDispacher<>::RemoveListener("Twice", refresh);
  EXPECT_FALSE(EventDispacher<>::Contains("Twice")) << "the name goes with its last handler";
  EventDispacher<>::Dispatch("Twice");
  EXPECT_EQ(c.calls, 3);
  // Removing a handler under a name that no longer exists is allowed and does nothing.
  EXPECT_NO_THROW(EventDispacher<>::RemoveListener("Twice", refresh));
}

TEST(EventDispacherTest, EachArgumentListHasItsOwnTable) {
  Counter c;
  EventDispacher<float>::AddListener(EventName::On_Energy_Time_Changed, Callback<float>(&c, &Counter::Timer));
  // The same name in the int table has no listeners yet, so the float listener must stay silent.
  EventDispacher<int>::Dispatch(EventName::On_Energy_Time_Changed, 3);
  EXPECT_TRUE(c.values.empty());
  EventDispacher<int>::AddListener(EventName::On_Energy_Time_Changed, Callback<int>(&c, &Counter::Count));
  EventDispacher<float>::Dispatch(EventName::On_Energy_Time_Changed, 2.5f);
  EXPECT_EQ(c.values, std::vector<float>{2.5f});
  EXPECT_TRUE(c.ints.empty());
  EventDispacher<float>::RemoveListener(EventName::On_Energy_Time_Changed, Callback<float>(&c, &Counter::Timer));
  EventDispacher<int>::RemoveListener(EventName::On_Energy_Time_Changed, Callback<int>(&c, &Counter::Count));
}

TEST(EventDispacherTest, TwoArgumentFormPassesBoth) {
  std::string seen;
  // A lambda offers no object and method to build an equal handler from, so the Callback itself is
  // kept for the removal.
  const Callback<std::string, int> h([&](std::string a, int b) { seen = a + std::to_string(b); });
  EventDispacher<std::string, int>::AddListener("Pair", h);
  EventDispacher<std::string, int>::Dispatch("Pair", "x", 7);
  EXPECT_EQ(seen, "x7");
  EventDispacher<std::string, int>::RemoveListener("Pair", h);
}

TEST(EventDispacherTest, AThrowingHandlerStopsTheRestAndReachesTheCaller) {
  int after = 0;
  const Callback<> thrower([] { throw std::runtime_error("boom"); });
  const Callback<> later([&] { ++after; });
  EventDispacher<>::AddListener("Throws", thrower);
  EventDispacher<>::AddListener("Throws", later);
  EXPECT_THROW(EventDispacher<>::Dispatch("Throws"), std::runtime_error);
  EXPECT_EQ(after, 0);
  EventDispacher<>::RemoveListener("Throws", thrower);
  // With the thrower removed, the second handler runs once, so the failed dispatch left its
  // registration in place.
  EventDispacher<>::Dispatch("Throws");
  EXPECT_EQ(after, 1);
  EventDispacher<>::RemoveListener("Throws", later);
}

TEST(EventDispacherTest, AHandlerWhoseTargetIsGoneIsSkippedAndDropped) {
  auto c = std::make_unique<Counter>();
  Counter kept;
  EventDispacher<>::AddListener("Gone", Callback<>(c.get(), &Counter::Refresh));
  EventDispacher<>::AddListener("Gone", Callback<>(&kept, &Counter::Refresh));
  c.reset();
  EventDispacher<>::Dispatch("Gone");
  EXPECT_EQ(kept.calls, 1);
  EventDispacher<>::RemoveListener("Gone", Callback<>(&kept, &Counter::Refresh));
  // Only the living handler was removed by hand; the name can be gone only if the dispatch dropped
  // the dead one.
  EXPECT_FALSE(EventDispacher<>::Contains("Gone"));
}

TEST(EventDispacherTest, HandlersMayChangeRegistrationsWhileDispatching) {
  Counter c;
  const Callback<> refresh(&c, &Counter::Refresh);
  const Callback<> adder([&] { EventDispacher<>::AddListener("Reentrant", refresh); });
  EventDispacher<>::AddListener("Reentrant", adder);
  EventDispacher<>::Dispatch("Reentrant");
  EXPECT_EQ(c.calls, 0) << "added during the dispatch: runs from the next one";
  // Must go before the second dispatch, or it would add refresh again and leave a registration
  // that the single removal below does not cover.
  EventDispacher<>::RemoveListener("Reentrant", adder);
  EventDispacher<>::Dispatch("Reentrant");
  EXPECT_EQ(c.calls, 1);
  EventDispacher<>::RemoveListener("Reentrant", refresh);
}

TEST(EventDispacherTest, DispatchStaysSafeWhileOtherThreadsRegister) {
  Counter c;
  // Stays registered for the whole run, so every dispatch has a listener to reach. Its vector is
  // filled only from the dispatching thread and needs no lock.
  EventDispacher<int>::AddListener("Threads", Callback<int>(&c, &Counter::Count));
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([] {
      for (int i = 0; i < 200; ++i) {
        const Callback<int> h([](int) {});
        EventDispacher<int>::AddListener("Threads", h);
        // Each thread pairs every add with a remove, so the writers leave nothing behind under
        // this name.
        EventDispacher<int>::RemoveListener("Threads", h);
      }
    });
  }
  for (int i = 0; i < 200; ++i) EventDispacher<int>::Dispatch("Threads", i);
  // All writers must be finished before the name is checked, since one of them could still hold a
  // registration.
  for (auto& w : writers) w.join();
  // One entry per dispatch means the changes made by the other threads neither lost nor repeated
  // this handler.
  EXPECT_EQ(c.ints.size(), 200u);
  EventDispacher<int>::RemoveListener("Threads", Callback<int>(&c, &Counter::Count));
  EXPECT_FALSE(EventDispacher<int>::Contains("Threads"));
}

}  // namespace
