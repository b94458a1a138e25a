/*
 * Tests the typed event bus: subscribing, publishing, unsubscribing and the tokens that Listen
 * returns. The listeners write into one journal owned by the fixture, so comparing it checks both
 * who was called and in what order. A listener can also run a hook during its call, which lets a
 * test subscribe, unsubscribe, publish again or throw in the middle of a publish. The fixture
 * captures the log as well, because handler exceptions and dropped handlers show up there and not
 * at the publisher.
 */
#include "core/EventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

using Quorvel::Core::EventBus;
using Quorvel::Signals::LevelWonSignal;
using Quorvel::Signals::ObjectClearedSignal;

// A subscriber that records its calls in a shared journal and may act during the call.
struct Listener : engine::LivenessSource {
  // The journal is kept by address, so it must outlive the listener.
  Listener(std::string name_, std::vector<std::string>& journal_) : name(std::move(name_)), journal(&journal_) {}

  // Takes the signal by value while OnCleared takes it by const reference; the bus accepts both
  // forms.
  void OnWon(LevelWonSignal s) {
    journal->push_back(name + ":" + std::to_string(s.LevelIndex) + "/" + std::to_string(s.BallsLeft));
    s.BallsLeft = -99;  // changes only this handler's copy
    // The hook runs after the entry is written, so a handler that throws still shows in the
    // journal as called.
    if (during) during();
  }
  void OnCleared(const ObjectClearedSignal& s) {
    journal->push_back(name + ":cleared " + std::to_string(s.RemainingObjects));
    if (during) during();
  }
  // Builds a new Action on each call. Equality rests on the object and the method, so a later
  // result can unsubscribe an earlier one.
  engine::Action<LevelWonSignal> Won() { return {this, &Listener::OnWon}; }

  std::string name;
  std::vector<std::string>* journal;
  std::function<void()> during;
};

class EventBusTest : public ::testing::Test {
 protected:
  // Each listener has its own allocation, so the returned reference and the handlers bound to it
  // stay valid when the vector grows.
  Listener& Make(const std::string& name) {
    return *listeners_.emplace_back(std::make_unique<Listener>(name, journal));
  }
  // Clears the journal first, so the result holds the calls of this publish alone. Handlers that
  // publish go straight to the bus, and their nested calls land in the same result.
  std::vector<std::string> Publish(int level = 1, int balls = 3) {
    journal.clear();
    bus.Publish(LevelWonSignal(level, balls));
    return journal;
  }

  EventBus bus;
  std::vector<std::string> journal;
  engine::LogCapture log;
  // Declared last and so destroyed first: the listeners go while the bus and the journal they
  // point to still exist.
  std::vector<std::unique_ptr<Listener>> listeners_;
};

using Calls = std::vector<std::string>;

TEST_F(EventBusTest, PublishingAnUnsubscribedTypeDoesNothingAndLogsNothing) {
  Make("a");
  bus.Subscribe(listeners_[0]->Won());
  bus.Publish(ObjectClearedSignal({}, {}, 4));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventBusTest, TwiceSubscribedIsCalledTwiceAndEachUnsubscribeRemovesOne) {
  Listener& a = Make("a");
  bus.Subscribe(a.Won());
  bus.Subscribe(this->listeners_[0].get(), &Listener::OnWon);  // the shorthand builds an equal handler
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "a:1/3"}));

  bus.Unsubscribe(a.Won());  // built afresh: equal to the subscribed ones
  EXPECT_EQ(Publish(), (Calls{"a:1/3"}));
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 1u);

  bus.Unsubscribe(&a, &Listener::OnWon);
  EXPECT_TRUE(Publish().empty());
  EXPECT_EQ(bus.TypeCount(), 0u) << "an empty chain is never stored";
}

TEST_F(EventBusTest, UnsubscribeRemovesTheLastEqualSubscription) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  a.during = [&] { journal.push_back("a-done"); };
  bus.Subscribe(a.Won());
  bus.Subscribe(b.Won());
  bus.Subscribe(a.Won());
  bus.Unsubscribe(a.Won());
  // Taking the last a from a, b, a leaves a, b; taking the first would leave b, a. The "a-done"
  // entry shows that the hook finishes before b is called.
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "a-done", "b:1/3"}));
}

TEST_F(EventBusTest, NullHandlersAndUnknownHandlersChangeNothing) {
  Listener& a = Make("a");
  Listener& stranger = Make("x");
  bus.Subscribe(engine::Action<LevelWonSignal>());
  // A null handler must not create a chain, or the type would be counted with nothing to call.
  EXPECT_EQ(bus.TypeCount(), 0u);
  bus.Unsubscribe(engine::Action<LevelWonSignal>());
  bus.Unsubscribe(stranger.Won());  // no chain at all
  bus.Subscribe(a.Won());
  bus.Unsubscribe(engine::Action<LevelWonSignal>());
  bus.Unsubscribe(stranger.Won());  // a chain without it
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 1u);
  EXPECT_EQ(Publish(), (Calls{"a:1/3"}));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventBusTest, AThrowingHandlerEndsThatPublishOnlyAndIsLogged) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  b.during = [] { throw std::runtime_error("b failed"); };
  bus.Subscribe(a.Won());
  bus.Subscribe(b.Won());
  bus.Subscribe(c.Won());

  // The throw in b stops the chain before c, yet the publisher sees no exception and the call to a
  // stands.
  EXPECT_NO_THROW(EXPECT_EQ(Publish(), (Calls{"a:1/3", "b:1/3"})));
  ASSERT_EQ(log.Count(engine::LogLevel::Exception), 1u);
  EXPECT_EQ(log.Messages(engine::LogLevel::Exception)[0], "b failed") << "the bus adds no text";
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 3u) << "the chain stays as it was";

  // Nothing was unsubscribed by the failure, so b is reached and fails again, which brings the
  // logged exceptions to two.
  EXPECT_EQ(Publish(2, 0), (Calls{"a:2/0", "b:2/0"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
}

TEST_F(EventBusTest, EveryHandlerGetsTheRecordAsThePublisherBuiltIt) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  bus.Subscribe(a.Won());  // sets BallsLeft of its copy to -99
  bus.Subscribe(b.Won());
  const LevelWonSignal sent(5, 2);
  journal.clear();
  bus.Publish(sent);
  EXPECT_EQ(journal, (Calls{"a:5/2", "b:5/2"}));
  EXPECT_EQ(sent.BallsLeft, 2);
}

// Re-entrant use: what a handler does to the bus during a publish holds from the next
// publish on; the running publish keeps the chain it took.
TEST_F(EventBusTest, SubscribingDuringAPublishTakesEffectFromTheNextOne) {
  Listener& a = Make("a");
  Listener& d = Make("d");
  a.during = [&] { bus.Subscribe(d.Won()); };
  bus.Subscribe(a.Won());
  EXPECT_EQ(Publish(), (Calls{"a:1/3"}));
  // Left in place, the hook would subscribe d once more during the second publish.
  a.during = nullptr;
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "d:1/3"}));
}

TEST_F(EventBusTest, UnsubscribingALaterHandlerDuringAPublishStillCallsItThisTime) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  a.during = [&] { bus.Unsubscribe(b.Won()); };
  bus.Subscribe(a.Won());
  bus.Subscribe(b.Won());
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "b:1/3"}));
  // The hook of a runs again here and unsubscribes a handler that has already left, which changes
  // nothing.
  EXPECT_EQ(Publish(), (Calls{"a:1/3"}));
}

TEST_F(EventBusTest, AHandlerThatUnsubscribesItselfRunsToTheEndOfThisPublish) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  a.during = [&] { bus.Unsubscribe(a.Won()); };
  bus.Subscribe(a.Won());
  bus.Subscribe(b.Won());
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "b:1/3"}));
  EXPECT_EQ(Publish(), (Calls{"b:1/3"}));
}

TEST_F(EventBusTest, AnInnerPublishRunsToCompletionAndKeepsItsExceptionsToItself) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& inner1 = Make("i1");
  Listener& inner2 = Make("i2");
  a.during = [&] { bus.Publish(ObjectClearedSignal({}, {}, 7)); };
  inner1.during = [] { throw std::logic_error("inner failed"); };
  bus.Subscribe(a.Won());
  bus.Subscribe(b.Won());
  bus.Subscribe(&inner2, &Listener::OnCleared);
  // The throwing listener sits between two subscriptions of inner2. A single "i2" entry in the
  // journal therefore proves that the inner publish stopped at the throw, while b still being
  // called proves that the outer one went on.
  bus.Subscribe(&inner1, &Listener::OnCleared);
  bus.Subscribe(&inner2, &Listener::OnCleared);
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "i2:cleared 7", "i1:cleared 7", "b:1/3"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(EventBusTest, AHandlerOfAPlainObjectThatIsGoneIsSkippedDroppedAndWarnedAbout) {
  Listener& a = Make("a");
  auto gone = std::make_unique<Listener>("gone", journal);
  Listener& c = Make("c");
  bus.Subscribe(a.Won());
  bus.Subscribe(gone->Won());
  bus.Subscribe(c.Won());
  gone.reset();  // destroyed without unsubscribing

  EXPECT_EQ(Publish(), (Calls{"a:1/3", "c:1/3"}));
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (Calls{"[EventBus] Dropped a handler whose target is gone: LevelWonSignal"}));
  // The publish that finds the dead handler also removes it, so three handlers become two without
  // an unsubscribe.
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 2u);
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "c:1/3"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "warned once, when dropped";
}

TEST_F(EventBusTest, ADeadHandlerSeenByNestedPublishesIsDroppedOnce) {
  Listener& a = Make("a");
  auto gone = std::make_unique<Listener>("gone", journal);
  int depth = 0;
  a.during = [&] {
    // The depth check allows one nested publish; without it the handler would call itself without
    // end.
    if (depth++ == 0) bus.Publish(LevelWonSignal(9, 9));
  };
  bus.Subscribe(a.Won());
  bus.Subscribe(gone->Won());
  gone.reset();
  // The nested publish meets the dead handler first and drops it. The outer one still walks the
  // chain it took earlier, with that entry in it, and must not drop or warn a second time.
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "a:9/9"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 1u);
}

// Holds no subscription token, so destroying it leaves its handler behind in the bus.
class WonCounter : public engine::Component {
 public:
  void OnWon(LevelWonSignal) { ++calls; }
  int calls = 0;
};

TEST_F(EventBusTest, AComponentDestroyedWithoutUnsubscribingIsNeverCalledAgain) {
  engine::Runtime rt;
  engine::Object& holder = engine::Object::Create("holder");
  WonCounter& counter = holder.AddComponent<WonCounter>();
  // The reference to the component must not be used once its storage is released; the handle can
  // still be asked whether it is alive.
  const engine::Handle<WonCounter> handle = engine::HandleOf(counter);
  bus.Subscribe(&counter, &WonCounter::OnWon);
  Publish();
  EXPECT_EQ(handle->calls, 1);

  engine::Object::Destroy(holder);
  rt.StepFrames(2);  // the destroy runs and the storage is released
  ASSERT_FALSE(handle.IsAlive());

  Publish();  // under ASan, a call into the freed component would be reported here
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (Calls{"[EventBus] Dropped a handler whose target is gone: LevelWonSignal"}));
  // The dead handler was the only one of its type, so dropping it takes the whole chain away.
  EXPECT_EQ(bus.TypeCount(), 0u);
}

TEST_F(EventBusTest, ClearRemovesEveryChain) {
  Listener& a = Make("a");
  bus.Subscribe(a.Won());
  bus.Subscribe(&a, &Listener::OnCleared);
  bus.Clear();
  EXPECT_EQ(bus.TypeCount(), 0u);
  EXPECT_TRUE(Publish().empty());
}

// Chains are found by a number each signal type takes on its first use anywhere, so a bus may
// meet a type whose number lies past what it has stored, and two buses meet types in any order.
TEST_F(EventBusTest, EachTypeKeepsItsOwnChainOnEveryBusWhateverOrderTheyMetTypesIn) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  EventBus other;
  other.Subscribe(&b, &Listener::OnCleared);  // this bus meets the types the other way round
  other.Subscribe(b.Won());
  bus.Subscribe(a.Won());
  EXPECT_EQ(bus.TypeCount(), 1u);
  EXPECT_EQ(bus.HandlerCount<ObjectClearedSignal>(), 0u);
  bus.Publish(ObjectClearedSignal({}, {}, 1));  // a type this bus never stored
  EXPECT_EQ(Publish(2, 1), (Calls{"a:2/1"}));

  bus.Subscribe(&a, &Listener::OnCleared);
  bus.Subscribe(&b, &Listener::OnCleared);
  EXPECT_EQ(bus.TypeCount(), 2u);
  bus.Unsubscribe(a.Won());
  EXPECT_EQ(bus.TypeCount(), 1u) << "a type whose last handler left is no longer counted";
  EXPECT_TRUE(Publish().empty());
  journal.clear();
  bus.Publish(ObjectClearedSignal({}, {}, 5));
  EXPECT_EQ(journal, (Calls{"a:cleared 5", "b:cleared 5"}));

  journal.clear();
  other.Publish(LevelWonSignal(4, 2));
  other.Publish(ObjectClearedSignal({}, {}, 6));
  // The subscribing and unsubscribing done on the first bus must not show here: chains belong to
  // one bus, even though the type numbers are shared.
  EXPECT_EQ(journal, (Calls{"b:4/2", "b:cleared 6"}));
  EXPECT_EQ(other.TypeCount(), 2u);

  bus.Clear();
  // Subscribing after Clear must find the right place again, since the signal type keeps its
  // number.
  bus.Subscribe(b.Won());
  EXPECT_EQ(bus.TypeCount(), 1u);
  EXPECT_EQ(Publish(3, 3), (Calls{"b:3/3"}));
}

// A listener that keeps its subscription as a member: destroying it unsubscribes, so the
// bus never meets a dead handler (no warning, no dropped entry).
class WonListener final : public engine::Component {
 public:
  explicit WonListener(Quorvel::Core::IEventBus& bus) : bus_(&bus) {}
  int calls = 0;
  void OnWon(LevelWonSignal) { ++calls; }

 protected:
  // The subscription starts in OnStart, so the component hears nothing until the runtime has
  // stepped. The returned token has to be stored, because destroying it unsubscribes.
  void OnStart() override { won_ = bus_->Listen(this, &WonListener::OnWon); }

 private:
  Quorvel::Core::IEventBus* bus_;
  engine::Subscription won_;
};

TEST_F(EventBusTest, ASubscriptionMemberUnsubscribesWhenItsComponentGoes) {
  engine::Runtime rt;
  engine::Object& holder = engine::Object::Create("holder");
  const auto handle = engine::HandleOf(holder.AddComponent<WonListener>(bus));
  // Runs OnStart; a publish before this step would find no handler.
  rt.Step();
  Publish();
  EXPECT_EQ(handle->calls, 1);
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 1u);
  engine::Object::Destroy(holder);
  rt.StepFrames(2);
  // Checked before any further publish, so the drop to zero comes from the token and not from the
  // bus clearing out a dead handler.
  EXPECT_EQ(bus.HandlerCount<LevelWonSignal>(), 0u);
  EXPECT_TRUE(Publish().empty());
  EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
}

TEST_F(EventBusTest, ListenTokensRemoveOnlyTheirOwnSubscriptionAndOutliveTheBus) {
  Listener& a = Make("a");
  bus.Subscribe(a.Won());
  // This handler equals the one subscribed above. Resetting the token must remove one subscription
  // and leave the other.
  engine::Subscription token = bus.Listen(a.Won());
  EXPECT_EQ(Publish(), (Calls{"a:1/3", "a:1/3"}));
  token.Reset();
  EXPECT_EQ(Publish(), (Calls{"a:1/3"}));
  // Listening with a null handler subscribes nothing, so the token starts out inactive.
  EXPECT_FALSE(bus.Listen(engine::Action<LevelWonSignal>()).Active());

  // Declared outside the block so that it outlives the bus it came from.
  engine::Subscription late;
  {
    EventBus shortLived;
    late = shortLived.Listen(a.Won());
    EXPECT_TRUE(late.Active());
  }
  EXPECT_FALSE(late.Active());
  late.Reset();  // the bus is gone: nothing is touched (ASan would see it)
}

TEST_F(EventBusTest, PublishingAllocatesNothing) {
  int heard = 0;
  bus.Subscribe<ObjectClearedSignal>([&](ObjectClearedSignal) { ++heard; });
  bus.Subscribe<ObjectClearedSignal>([&](ObjectClearedSignal s) { heard += s.RemainingObjects; });
  const ObjectClearedSignal signal(engine::Vector3(1, 2, 3), {}, 2);
  // Read after the handlers are stored and the signal is built, so the difference covers the ten
  // publishes alone.
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < 10; ++i) bus.Publish(signal);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  // Each publish adds 1 from the first handler and 2, the RemainingObjects value, from the second:
  // 10 * 3 = 30. This shows that both really ran while nothing was allocated.
  EXPECT_EQ(heard, 30);
}

TEST_F(EventBusTest, WorksThroughTheInterface) {
  Listener& a = Make("a");
  Quorvel::Core::IEventBus& view = bus;
  // The signal type is named because it cannot be deduced from a braced list.
  view.Subscribe<LevelWonSignal>({&a, &Listener::OnWon});
  view.Publish(LevelWonSignal(4, 1));
  EXPECT_EQ(journal, (Calls{"a:4/1"}));
}

}  // namespace
