// Gesture combinations over real tap and swipe components, the bounded history with its JSON
// form, and the validator's rules.

#include "input/gestures/GestureCombinationDetector.h"
#include "input/gestures/GestureHistoryRecorder.h"
#include "input/gestures/GestureValidator.h"
#include "input/gestures/SwipeInput.h"
#include "input/gestures/TapInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Drives a tap and a swipe component by hand and checks which pairs the combination detector
// reports, then exercises the history recorder and the gesture validator by themselves. The
// detector tests turn each report into a text line, and Take() returns and empties that log, so
// each expectation covers what happened since the previous one. The recorder and validator are
// called directly with filled-in data records, with no input behind them. Frames last 1/60 s, so
// the step counts stand for the windows, cooldowns and timestamps under test.
class CombinationTest : public GestureTest {
 protected:
  GestureCombinationDetector& AddDetector(GestureCombinationDetector::CombinationType type) {
    tap = &AddGesture<TapInput>();
    swipe = &AddGesture<SwipeInput>();
    // The callback runs while the new object is still inactive, so the type and the component list
    // are in place before the detector is activated. The tap and swipe components must already
    // exist, because their handles are taken here.
    auto& d = AddGesture<GestureCombinationDetector>([&](GestureCombinationDetector& g) {
      g._combinationType = type;
      g._gestureComponents = {tap->HandleAs<engine::Component>(), swipe->HandleAs<engine::Component>()};
    });
    // The line follows the order of DetectedGestures, so the expected strings below also fix the
    // order in which the detector lists the gestures.
    d.OnCombinationDetected() += [this](const std::shared_ptr<GestureCombination>& c) {
      std::string line = "Combination";
      for (const auto& t : c->DetectedGestures) line += t == typeid(TapInput) ? " Tap" : t == typeid(SwipeInput) ? " Swipe" : " ?";
      lines.push_back(line);
    };
    return d;
  }
  // A one-frame press at a fixed point, well short of a hold. Callers can expect the tap to have
  // been reported by the time this returns, about a third of a second after the release.
  void Tap() {
    tap->StartTap(0, {100, 100});
    Step();
    tap->EndTap(0, {100, 100});
    Step(20);  // the single tap is told after the multi-tap interval
  }
  // Covers 400 px in 6 frames, which is 0.1 s or 4000 px/s. It uses finger 1, while Tap uses
  // finger 0.
  void Swipe() {
    swipe->StartSwipe(1, {100, 500});
    Step(6);
    swipe->EndSwipe(1, {500, 500});
    Step();
  }
  TapInput* tap = nullptr;
  SwipeInput* swipe = nullptr;
};

// The 600 frames are 10 s, so a time limit on the pair would have dropped the tap. The second
// swipe finds no remembered tap, because the report cleared both.
TEST_F(CombinationTest, SimultaneousWaitsForEveryClassWithoutAWindow) {
  AddDetector(GestureCombinationDetector::CombinationType::Simultaneous);
  Tap();
  Step(600);
  EXPECT_TRUE(Take().empty());
  Swipe();
  EXPECT_EQ(Take(), (Lines{"Combination Tap Swipe"}));
  Swipe();
  EXPECT_TRUE(Take().empty()) << "reset after the report";
}

// The late swipe reports nothing but is still remembered. The second tap replaces the first one's
// time, and now lies close enough to that swipe to complete the pair. The report still reads Tap
// before Swipe although the swipe fired first, so the list does not follow firing order.
TEST_F(CombinationTest, SequentialNeedsAllWithinTheWindowAndRefreshesTimes) {
  AddDetector(GestureCombinationDetector::CombinationType::Sequential);
  Tap();
  Step(28);  // the swipe comes about 0.8 s after the tap was told
  Swipe();
  EXPECT_TRUE(Take().empty());
  Tap();
  EXPECT_EQ(Take(), (Lines{"Combination Tap Swipe"}));
}

// Either needs no partner, so one tap and one swipe give two separate reports.
TEST_F(CombinationTest, EitherReportsEveryFiringAndDisableResets) {
  auto& d = AddDetector(GestureCombinationDetector::CombinationType::Either);
  Tap();
  Swipe();
  EXPECT_EQ(Take(), (Lines{"Combination Tap", "Combination Swipe"}));
  d.Disable();
  Tap();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(d.IsEnabled());
  d.Enable();
  // Removing the tap after Enable leaves its events connected until the detector goes away. Adding
  // null must be tolerated and must not disturb later reports.
  d.RemoveGesture(tap);
  d.AddGesture(nullptr);
  Tap();
  EXPECT_EQ(Take(), (Lines{"Combination Tap"})) << "the subscription stays after removal";
  // The detector going away unsubscribes it.
  engine::Object::Destroy(d.Owner());
  Step();
  Tap();
  EXPECT_TRUE(Take().empty());
}

class HistoryTest : public GestureTest {};

// The taps carry their loop index as TapCount, which makes it visible which record was dropped: 0
// to 100 go in, 0 falls out, and 1 becomes the front.
TEST_F(HistoryTest, TheHistoryIsBoundedQueriedAndRoundTripsThroughJson) {
  auto& h = AddGesture<GestureHistoryRecorder>();
  EXPECT_TRUE(h.IsRecording());
  TapData tap;
  tap.TapCount = 2;
  tap.TapDuration = 0.1f;
  for (int i = 0; i < 101; ++i) {
    tap.TapCount = i;
    h.RecordTap(tap);
    Step();
  }
  EXPECT_EQ(h.GetHistory().size(), 100u);
  EXPECT_EQ(h.GetTotalGesturesRecorded(), 101);
  EXPECT_EQ(h.GetHistory().front().TapCount, 1) << "the oldest went";
  RotateData rot;
  rot.CurrentAngle = 30.0f;
  rot.DeltaAngle = 2.0f;
  h.RecordRotate(rot);
  // The rotation pushed out another tap, so the history now holds taps 2 to 100 plus the rotation,
  // 100 records in all, while the running total is 102.
  EXPECT_EQ(h.GetGesturesByType(GestureType::Rotate).size(), 1u);
  EXPECT_EQ(h.GetLastNGestures(3).size(), 3u);
  EXPECT_TRUE(h.GetLastNGestures(0).empty());
  // Index 98 is the last tap and index 99 the rotation one frame later. A range running from one
  // timestamp to the other must hold both.
  const float t0 = h.GetHistory()[98].Timestamp;
  const float t1 = h.GetHistory().back().Timestamp;
  EXPECT_EQ(h.GetGesturesInTimeRange(t0, t1).size(), 2u) << "both ends inclusive";

  const std::string json = h.ExportToJSON();
  auto& other = AddGesture<GestureHistoryRecorder>();
  other.ImportFromJSON(json);
  EXPECT_EQ(other.GetHistory().size(), 100u);
  // The total travels in the JSON by itself and is not recounted from the 100 records.
  EXPECT_EQ(other.GetTotalGesturesRecorded(), 102);
  EXPECT_EQ(other.GetHistory().back().GestureType, GestureType::Rotate);
  EXPECT_FLOAT_EQ(other.GetHistory().back().Angle, 30.0f);
  h.StopRecording();
  h.RecordTap(tap);
  EXPECT_EQ(h.GetTotalGesturesRecorded(), 102);

  // 150 imported records stay 150; each later add drops one.
  GestureHistoryData big;
  // The 150 empty records go into the second recorder, since the first one has stopped recording
  // and would ignore the tap added below.
  big.Records.resize(150);
  big.TotalRecorded = 150;
  other.ImportFromJSON(engine::ToJsonText(big));
  EXPECT_EQ(other.GetHistory().size(), 150u);
  other.RecordTap(tap);
  EXPECT_EQ(other.GetHistory().size(), 150u);

  // The loop runs up to and including the limit, so the list has one record more than an import
  // accepts.
  std::string tooMany = "{\"Records\":[";
  for (std::size_t i = 0; i <= GestureHistoryRecorder::MaxImportRecords; ++i) tooMany += i ? ",{}" : "{}";
  tooMany += "]}";
  // Four ways to fail: broken syntax, an enum number outside the known types, too many records,
  // and arrays nested 40 deep.
  for (const std::string& bad : {std::string("{nope"), std::string("{\"Records\":[{\"GestureType\":42}]}"), tooMany,
                                 std::string(40, '[') + std::string(40, ']')}) {
    // Clearing the log per case makes each bad input produce its own error, so an earlier message
    // cannot satisfy the check.
    capture.Clear();
    other.ImportFromJSON(bad);
    EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "[GestureHistoryRecorder] Failed to import: ")) << bad.substr(0, 40);
    EXPECT_EQ(other.GetHistory().size(), 150u) << "a failed import keeps the history";
  }
}

class ValidatorTest : public GestureTest {};

// Each rule is probed with a refused and an accepted record that differ in one value, such as a
// swipe of 8 against 80 at the same duration.
TEST_F(ValidatorTest, RulesCooldownAndZone) {
  auto& v = AddGesture<GestureValidator>();
  TapData shortTap;
  shortTap.TapDuration = 0.03f;
  EXPECT_FALSE(v.ValidateTap(shortTap));
  SwipeData swipe;
  swipe.Distance = 8.0f;
  swipe.Duration = 0.2f;
  EXPECT_FALSE(v.ValidateSwipe(swipe));
  swipe.Distance = 80.0f;
  EXPECT_TRUE(v.ValidateSwipe(swipe));
  // Moves more than a second on, so the swipe just accepted cannot count against the tap once the
  // 1 s cooldown is set.
  Step(61);

  v.SetCooldown(1.0f);
  TapData tap;
  tap.TapDuration = 0.1f;
  EXPECT_TRUE(v.ValidateTap(tap));
  Step(30);
  EXPECT_FALSE(v.ValidateTap(tap)) << "0.5 s into the cooldown";
  DragData drag;
  drag.DragDistance = 50.0f;
  EXPECT_TRUE(v.ValidateDrag(drag)) << "drags ignore the cooldown";
  v.ResetCooldown();
  Step(61);

  // The zone is given in fractions of the 1000 px screen, so 0.5 means 500 px. The far edge is
  // outside: x = 500 is refused and 499 is accepted.
  v._validateScreenBounds = true;
  v.SetValidScreenZone({0.0f, 0.0f, 0.5f, 0.5f});
  struct Case {
    Vector2 p;
    bool inside;
  };
  for (const Case& c : {Case{{100, 100}, true}, Case{{500, 100}, false}, Case{{100, 500}, false}, Case{{499, 499}, true}}) {
    drag.CurrentScreenPosition = c.p;
    EXPECT_EQ(v.ValidateDrag(drag), c.inside) << c.p.x << "," << c.p.y;
  }
  PinchData pinch;
  EXPECT_FALSE(v.ValidatePinch(pinch));
  RotateData rot;
  // A rotation with one finger record is refused and passes once the second is set, although its
  // angles stay at their defaults.
  rot.Finger1 = std::make_shared<InputData>();
  EXPECT_FALSE(v.ValidateRotate(rot));
  rot.Finger2 = std::make_shared<InputData>();
  EXPECT_TRUE(v.ValidateRotate(rot));
  // A negative minimum is stored as 0.
  v.SetMinimumDistance(-5.0f);
  EXPECT_FLOAT_EQ(v._minimumDistance, 0.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
