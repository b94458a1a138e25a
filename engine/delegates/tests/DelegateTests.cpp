/*
 * Checks how delegates compare and how an event uses that comparison to remove handlers. Bound
 * methods match by target and method, while lambdas match only through copies of one construction.
 * The event tests then count calls to show the order, the snapshot taken for each raise and the
 * dropping of dead handlers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/delegates/Event.h"

namespace {

struct Counter {
  int hits = 0;
  void Hit(int n) { hits += n; }
  void Other(int n) { hits -= n; }
};

struct Tracked : engine::LivenessSource {
  int hits = 0;
  void Hit(int n) { hits += n; }
};

TEST(Delegate, IdentityIsTargetAndMethod) {
  Counter a, b;
  using A = engine::Action<int>;
  struct Case {
    A left, right;
    bool equal;
  } cases[] = {
      {A(&a, &Counter::Hit), A(&a, &Counter::Hit), true},
      {A(&a, &Counter::Hit), A(&b, &Counter::Hit), false},
      {A(&a, &Counter::Hit), A(&a, &Counter::Other), false},
      {A(), A(), true},
      {A(&a, &Counter::Hit), A(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
}

TEST(Delegate, LambdasEqualOnlyTheirCopies) {
  int x = 0;
  engine::Action<> first([&] { ++x; });
  engine::Action<> copy = first;
  engine::Action<> second([&] { ++x; });
  EXPECT_TRUE(first == copy);
  EXPECT_FALSE(first == second);
}

TEST(Event, CallsInSubscriptionOrderAndRemovesByIdentity) {
  std::vector<std::string> calls;
  struct Named {
    std::vector<std::string>* out;
    std::string name;
    void Call(int) { out->push_back(name); }
  } one{&calls, "one"}, two{&calls, "two"};
  engine::Event<int> ev;
  ev += engine::Action<int>(&one, &Named::Call);
  ev += engine::Action<int>(&two, &Named::Call);
  ev += engine::Action<int>(&one, &Named::Call);
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"one", "two", "one"}));
  // This freshly built delegate matches entries one and three. Remove searches from the back, so
  // the third goes and "one", "two" stay in order.
  ev -= engine::Action<int>(&one, &Named::Call);  // the latest subscription goes
  calls.clear();
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
}

TEST(Event, HandlerMayUnsubscribeDuringInvoke) {
  engine::Event<> ev;
  int calls = 0;
  engine::Action<> self;
  // The lambda captures self by reference, so it must be assigned before the raise. The copy in
  // the list shares its unique id, which lets Remove find it.
  self = engine::Action<>([&] {
    ++calls;
    ev -= self;
  });
  ev += self;
  ev += engine::Action<>([&] { ++calls; });
  ev.Invoke();
  ev.Invoke();
  // The first raise runs both handlers from its snapshot, giving 2, although self is already
  // unsubscribed. The second runs only the other, giving 3.
  EXPECT_EQ(calls, 3);
}

TEST(Event, SkipsAndDropsHandlersWhoseTargetIsGone) {
  engine::Event<int> ev;
  auto tracked = std::make_unique<Tracked>();
  engine::Action<int> handler(tracked.get(), &Tracked::Hit);
  ev += handler;
  ev.Invoke(2);
  EXPECT_EQ(tracked->hits, 2);
  tracked.reset();
  EXPECT_FALSE(handler.IsAlive());
  ev.Invoke(2);  // must not touch freed memory
  // The entry outlives its target until this raise skips it, then erases it after the loop.
  EXPECT_EQ(ev.Count(), 0u);
}

}  // namespace
