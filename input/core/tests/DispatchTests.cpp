// The event hub: fan-out by count, direction and angle, and shielding from handlers that throw.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "input/core/InputEventDispatcher.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lines = std::vector<std::string>;

// Subscribes recording handlers to a dispatcher, raises events through it and compares the names
// that come back with an expected order. RecordAll wires the tap, swipe and flick events, while
// tests that need a throwing, null-counting or self-subscribing handler add their own lambdas. The
// handlers append to one shared list, and Take empties it, so a loop can check one payload per
// turn without remains of the last. Error log text is captured beside it to show where an
// exception went.
class DispatchTest : public ::testing::Test {
 protected:
  template <class T>
  void Record(PayloadEvent<T>& event, std::string name) {
    // The name is copied into the handler because the parameter is gone by the time the event is
    // raised.
    event += [this, name](const std::shared_ptr<T>&) { raised.push_back(name); };
  }
  void RecordAll() {
    Record(d.OnTap, "Tap");
    Record(d.OnDoubleTap, "DoubleTap");
    Record(d.OnTripleTap, "TripleTap");
    Record(d.OnSwipe, "Swipe");
    Record(d.OnSwipeUp, "Up");
    Record(d.OnSwipeDown, "Down");
    Record(d.OnSwipeLeft, "Left");
    Record(d.OnSwipeRight, "Right");
    Record(d.OnFlick, "Flick");
    Record(d.OnFlickUp, "FlickUp");
    Record(d.OnFlickDown, "FlickDown");
    Record(d.OnFlickLeft, "FlickLeft");
    Record(d.OnFlickRight, "FlickRight");
  }
  Lines Take() {
    Lines out;
    out.swap(raised);
    return out;
  }

  engine::LogCapture log;
  InputEventDispatcher d;
  Lines raised;
};

TEST_F(DispatchTest, TapsFanOutByCount) {
  RecordAll();
  // The general Tap comes first and a count-specific event follows for 2 and 3; counts 4 and 0
  // have none of their own.
  const std::pair<int, Lines> cases[] = {
      {1, {"Tap"}}, {2, {"Tap", "DoubleTap"}}, {3, {"Tap", "TripleTap"}}, {4, {"Tap"}}, {0, {"Tap"}}};
  for (const auto& [count, expected] : cases) {
    auto tap = std::make_shared<TapData>();
    tap->TapCount = count;
    d.DispatchTapEvents(tap);
    EXPECT_EQ(Take(), expected) << count;
  }
}

TEST_F(DispatchTest, SwipesFanOutByCardinalDirectionOnly) {
  RecordAll();
  // UpRight is a diagonal and so raises the general Swipe alone, not Up and Right as well.
  const std::pair<SwipeDirection, Lines> cases[] = {{SwipeDirection::Down, {"Swipe", "Down"}},
                                                     {SwipeDirection::Left, {"Swipe", "Left"}},
                                                     {SwipeDirection::UpRight, {"Swipe"}},
                                                     {SwipeDirection::None, {"Swipe"}}};
  for (const auto& [direction, expected] : cases) {
    auto swipe = std::make_shared<SwipeData>();
    swipe->SwipeDirection = direction;
    d.DispatchSwipeEvents(swipe);
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(DispatchTest, FlicksFanOutByQuadrant) {
  RecordAll();
  // Quadrants take in their lower edge and leave out the upper: 44.9 is still right, 45 is already
  // up. Angles wrap, so 405 counts as 45, and 225 as -135, which lands in down.
  const std::pair<float, const char*> cases[] = {{-45, "FlickRight"}, {44.9f, "FlickRight"}, {45, "FlickUp"}, {-90, "FlickDown"},
                                                  {135, "FlickLeft"},  {-180, "FlickLeft"},   {225, "FlickDown"}, {405, "FlickUp"}};
  for (const auto& [angle, name] : cases) {
    auto flick = std::make_shared<FlickData>();
    flick->Angle = angle;
    d.DispatchFlickEvents(flick);
    EXPECT_EQ(Take(), (Lines{"Flick", name})) << angle;
  }
  EXPECT_EQ(InputEventDispatcher::GetSwipeDirectionFromAngle(-45), SwipeDirection::Right);
}

TEST_F(DispatchTest, NullPayloadsRaiseNoFanOutButPassThroughSingleEvents) {
  RecordAll();
  d.DispatchTapEvents(nullptr);
  d.DispatchSwipeEvents(nullptr);
  d.DispatchFlickEvents(nullptr);
  EXPECT_TRUE(Take().empty());
  int nulls = 0;
  d.OnInputBegan += [&](const std::shared_ptr<InputData>& data) { nulls += data ? 0 : 1; };
  // A single event hands the null on to its handlers, so they have to check the pointer
  // themselves.
  d.DispatchInputBegan(nullptr);
  EXPECT_EQ(nulls, 1);
}

TEST_F(DispatchTest, AThrowingHandlerStopsItsRaiseOnly) {
  d.OnDragging += [&](const std::shared_ptr<DragData>&) { raised.push_back("first"); };
  d.OnDragging += [&](const std::shared_ptr<DragData>&) { throw std::runtime_error("bad drag"); };
  // Registered after the throwing handler, so it is not reached in that raise; OnDragEnded is a
  // separate raise and still runs.
  d.OnDragging += [&](const std::shared_ptr<DragData>&) { raised.push_back("third"); };
  d.OnDragEnded += [&](const std::shared_ptr<DragData>&) { raised.push_back("ended"); };
  d.DispatchDragging(std::make_shared<DragData>());
  d.DispatchDragEnded(std::make_shared<DragData>());
  EXPECT_EQ(Take(), (Lines{"first", "ended"}));
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"[InputEventDispatcher] Exception in OnDragging handler: bad drag"}));
}

TEST_F(DispatchTest, AThrowingTapHandlerDoesNotStopTheDoubleTap) {
  RecordAll();
  // Added after the recorder, so "Tap" is already in the list when this throws.
  d.OnTap += [](const std::shared_ptr<TapData>&) { throw std::logic_error("x"); };
  auto tap = std::make_shared<TapData>();
  tap->TapCount = 2;
  d.DispatchTapEvents(tap);
  EXPECT_EQ(Take(), (Lines{"Tap", "DoubleTap"}));
}

TEST_F(DispatchTest, SubscriptionsDuringARaiseCountFromTheNextOne) {
  PayloadHandler<HoldData> late = [&](const std::shared_ptr<HoldData>&) { raised.push_back("late"); };
  d.OnHolding += [&](const std::shared_ptr<HoldData>&) {
    raised.push_back("early");
    // A raise works from the handlers present at its start. The second raise adds late again,
    // leaving two copies; the removal takes one, so the third raise lists late once rather than
    // twice.
    d.OnHolding += late;
  };
  d.DispatchHolding(nullptr);
  EXPECT_EQ(Take(), (Lines{"early"}));
  d.DispatchHolding(nullptr);
  EXPECT_EQ(Take(), (Lines{"early", "late"}));
  d.OnHolding -= late;
  d.DispatchHolding(nullptr);
  EXPECT_EQ(Take(), (Lines{"early", "late"})) << "only the latest of two equal subscriptions goes";
}

TEST_F(DispatchTest, ResultsRaiseTheirKindsAndClearingDropsEverything) {
  Record(d.OnHoldCanceled, "HoldCanceled");
  Record(d.OnDragEnded, "DragEnded");
  InputEventDispatcherExtensions::DispatchHoldGestureResult(d, HoldGestureResult{HoldGestureType::Canceled, std::make_shared<HoldData>()});
  InputEventDispatcherExtensions::DispatchDragGestureResult(d, DragGestureResult{DragGestureType::Ended, std::make_shared<DragData>()});
  // A result without data, like the absent result below, raises nothing, so DragEnded appears
  // once.
  InputEventDispatcherExtensions::DispatchDragGestureResult(d, DragGestureResult{DragGestureType::Ended, nullptr});
  InputEventDispatcherExtensions::DispatchDragGestureResult(d, std::nullopt);
  EXPECT_EQ(Take(), (Lines{"HoldCanceled", "DragEnded"}));
  RecordAll();
  // Two subscriptions from the top of the test plus the thirteen of RecordAll.
  EXPECT_EQ(d.GetTotalSubscriberCount(), 15);
  d.ClearAllEvents();
  EXPECT_EQ(d.GetTotalSubscriberCount(), 0);
  d.DispatchTapEvents(std::make_shared<TapData>());
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
