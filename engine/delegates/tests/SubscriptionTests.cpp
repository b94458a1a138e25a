#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/delegates/Event.h"

namespace engine {
namespace {

struct Listener {
  std::vector<int> heard;
  void On(int v) { heard.push_back(v); }
};

TEST(Subscription, RemovesItsHandlerWhenDestroyedOrReset) {
  Event<int> e;
  Listener a, b;
  {
    Subscription sa = e.Listen(Action<int>(&a, &Listener::On));
    Subscription sb = e.Listen(Action<int>(&b, &Listener::On));
    EXPECT_TRUE(sa.Active());
    e.Invoke(1);
    sb.Reset();
    EXPECT_FALSE(sb.Active());
    e.Invoke(2);
  }
  e.Invoke(3);
  EXPECT_EQ(a.heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(b.heard, (std::vector<int>{1}));
  EXPECT_TRUE(e.Empty());
}

TEST(Subscription, LeavesOtherSubscriptionsOfTheSameHandlerAlone) {
  Event<int> e;
  Listener a;
  e += Action<int>(&a, &Listener::On);  // subscribed by hand: not the token's business
  int lambdaCalls = 0;
  Subscription lambda = e.Listen([&](int) { ++lambdaCalls; });
  {
    Subscription again = e.Listen(Action<int>(&a, &Listener::On));
    e.Invoke(1);
  }
  lambda.Reset();
  e.Invoke(2);
  EXPECT_EQ(a.heard, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(lambdaCalls, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Subscription, OutlivingItsEventIsSafeAndMovingKeepsOneOwner) {
  Subscription kept;
  Listener a;
  {
    auto e = std::make_unique<Event<int>>();
    Subscription first = e->Listen(Action<int>(&a, &Listener::On));
    kept = std::move(first);
    EXPECT_FALSE(first.Active());
    EXPECT_TRUE(kept.Active());
    first.Reset();  // the moved-from token owns nothing
    e->Invoke(7);
    // A copy of the event has the handlers but no tie to the token.
    Event<int> copy = *e;
    e.reset();
    EXPECT_FALSE(kept.Active());
    kept.Reset();  // the event is gone: nothing to do, nothing touched
    copy.Invoke(8);
  }
  EXPECT_EQ(a.heard, (std::vector<int>{7, 8}));
  Event<int> e;
  EXPECT_FALSE(e.Listen(Action<int>()).Active());  // a null handler
}

}  // namespace
}  // namespace engine
