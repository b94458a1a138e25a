// Tap, long-tap and hold components fed directly, frame by frame (1/60 s each).

#include "input/gestures/HoldInput.h"
#include "input/gestures/LongTapInput.h"
#include "input/gestures/TapInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Drives tap, long-tap and hold recognition by hand and compares the events raised with an
// expected list. Handlers append a name to the inherited `lines`, and Take() hands over what has
// gathered since the last call, so a test calls it between phases to keep their events apart. Time
// moves through Step(), which turns durations into frame counts: 18 frames are 0.3 s.
class TapInputTest : public GestureTest {
 protected:
  TapInputTest() : tap(AddGesture<TapInput>()) {
    tap.OnTap() += [this](const std::shared_ptr<TapData>& d) { Log("Tap", d); };
    tap.OnDoubleTap() += [this](const std::shared_ptr<TapData>& d) { Log("Double", d); };
    tap.OnTripleTap() += [this](const std::shared_ptr<TapData>& d) { Log("Triple", d); };
  }
  void Log(const char* name, const std::shared_ptr<TapData>& d) {
    // Frames are counted from `origin`, so an entry such as "Tap x1 @24" does not depend on how
    // many frames earlier cases used up.
    lines.push_back(std::string(name) + " x" + std::to_string(d->TapCount) + " @" + std::to_string(engine::Time::FrameCount() - origin));
  }
  // Down, `frames` frames held, up; then `gap` frames.
  void TapFor(int frames, int gap = 0) {
    tap.StartTap(0, {100, 100});
    Step(frames);
    tap.EndTap(0, {102, 100});
    Step(gap);
  }
  TapInput& tap;
  std::uint64_t origin = engine::Time::FrameCount();
};

TEST_F(TapInputTest, SingleDoubleAndTripleTapTimeline) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> taps;  // frames held, frames after the release
    Lines expected;                          // frames counted from the first press
  };
  // In the 0.35 s case the releases fall on frames 6 and 27. The first single is due 18 frames
  // after its release, at 24, while the second press is still down, and the second at 27 + 18 =
  // 45. A double or triple needs no such wait and carries the frame of its own release: 6 + 6 + 6
  // = 18, then 30.
  const Case cases[] = {
      {"one tap is reported 0.3 s after its release", {{6, 30}}, {"Tap x1 @24"}},
      {"a press of 0.25 s is none", {{15, 30}}, {}},
      {"two taps 0.25 s apart: a double, no single", {{6, 9}, {6, 40}}, {"Double x2 @21"}},
      {"two taps 0.35 s apart: two singles", {{6, 15}, {6, 30}}, {"Tap x1 @24", "Tap x1 @45"}},
      {"three quick taps: double then triple", {{6, 6}, {6, 6}, {6, 40}}, {"Double x2 @18", "Triple x3 @30"}},
      {"a fourth tap starts anew", {{6, 6}, {6, 6}, {6, 6}, {6, 30}}, {"Double x2 @18", "Triple x3 @30", "Tap x1 @60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    origin = engine::Time::FrameCount();
    for (const auto& [held, gap] : c.taps) TapFor(held, gap);
    EXPECT_EQ(Take(), c.expected);
    // Half a second outlasts the 0.3 s wait for a further tap, so nothing pending runs into the
    // next case; the Take() after it drops whatever was raised.
    Step(30);
    Take();
  }
}

TEST_F(TapInputTest, SlidingTooFarClearsTheTapAndOtherFingersAreIgnored) {
  tap.StartTap(0, {100, 100});
  // 16 px is too far, and coming back to the start before the release does not revive the tap.
  tap.UpdateTap(0, {116, 100});
  tap.UpdateTap(0, {100, 100});
  tap.EndTap(0, {100, 100});
  Step(30);
  EXPECT_EQ(Take(), Lines{});
  tap.StartTap(0, {100, 100});
  tap.StartTap(1, {300, 300});  // replaces the followed finger
  tap.EndTap(0, {100, 100});
  tap.EndTap(1, {300, 300});
  Step(30);
  EXPECT_EQ(Take().size(), 1u) << "only the second finger's release counted";
  // A pending single tap of a component switched off raises nothing.
  TapFor(3);
  // TapFor(3) left no gap after the release, so the single tap is still waiting at this point.
  tap.SetEnabled(false);
  Step(30);
  EXPECT_EQ(Take(), Lines{});
}

class LongTapAndHoldTest : public GestureTest {};

TEST_F(LongTapAndHoldTest, ALongTapFiresOnceOnAMoveAfterItsDuration) {
  LongTapInput& longTap = AddGesture<LongTapInput>();
  std::shared_ptr<LongTapData> last;
  longTap.OnLongTap() += [&](const std::shared_ptr<LongTapData>& d) {
    lines.push_back("LongTap");
    last = d;
  };
  // The trailing underscore matters: a local type called Step would hide the fixture's Step() used
  // in the loop.
  struct Step_ {
    int frames;
    Vector2 at;
    Lines expected;
  };
  const Step_ steps[] = {
      {35, {103, 100}, {}},            // 0.58 s
      {2, {104, 100}, {"LongTap"}},    // 0.62 s
      {5, {105, 100}, {}},             // once per press
  };
  longTap.StartLongTap(0, {100, 100});
  for (const Step_& s : steps) {
    Step(s.frames);
    // The event comes out of this call and not out of the passing frames, so the steps must run
    // first.
    longTap.UpdateLongTap(0, s.at);
    EXPECT_EQ(Take(), s.expected) << s.frames;
  }
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->HoldDuration, 37.0f / 60.0f, 1e-3f);
  // The payload keeps the values of the update that fired, 104 - 100 = 4, although the finger went
  // on to 105 afterwards.
  EXPECT_FLOAT_EQ(last->MaxMovementDistance, 4.0f);
  EXPECT_TRUE(last->HasMoved);
  EXPECT_EQ(last->InputData->ScreenPosition, Vector2(104, 100));
  // Moving beyond the limit before the duration abandons it; a still finger never fires.
  longTap.EndLongTap(0);
  longTap.StartLongTap(0, {100, 100});
  longTap.UpdateLongTap(0, {116, 100});
  Step(60);
  longTap.UpdateLongTap(0, {100, 100});
  EXPECT_FALSE(longTap.IsTracking());
  longTap.StartLongTap(0, {100, 100});
  Step(60);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(LongTapAndHoldTest, HoldTimelineWithCancelBeganHoldingEndedAndProgress) {
  HoldInput& hold = AddGesture<HoldInput>();
  std::vector<std::shared_ptr<HoldData>> payloads;
  const auto add = [&](PayloadEvent<HoldData>& e, const char* name) {
    e += [&, name](const std::shared_ptr<HoldData>& d) {
      lines.push_back(name);
      payloads.push_back(d);
    };
  };
  add(hold.OnHoldBegan(), "Began");
  add(hold.OnHolding(), "Holding");
  add(hold.OnHoldEnded(), "Ended");
  add(hold.OnHoldCanceled(), "Canceled");

  hold.StartHold(0, {100, 100});
  Step(6);
  hold.UpdateHold(0, {120, 100});  // 20 px: still within
  hold.UpdateHold(0, {121, 100});  // 21 px at 0.1 s
  EXPECT_EQ(Take(), (Lines{"Canceled"}));
  // Sliding away reports Canceled although Began was not raised, so a listener cannot count on the
  // two coming in pairs. A cancelled touch differs: before Began it stays silent, as the end of
  // this test shows.
  EXPECT_FALSE(payloads.back()->IsHolding);

  hold.StartHold(0, {100, 100});
  Step(18);  // 0.3 s
  hold.UpdateHold(0, {110, 100});
  EXPECT_EQ(Take(), (Lines{"Began", "Holding"}));
  EXPECT_TRUE(payloads.back()->IsHolding);
  Step(6);  // 0.4 s
  hold.EndHold(0);
  EXPECT_EQ(Take(), (Lines{"Ended"}));
  EXPECT_NEAR(payloads.back()->Progress, 0.2f, 1e-3f);
  // EndHold takes no position, so the payload carries that of the last update.
  EXPECT_EQ(payloads.back()->InputData->ScreenPosition, Vector2(110, 100));

  // A cancelled touch ends a hold with OnHoldCanceled; one not holding yet raises nothing.
  hold.StartHold(0, {100, 100});
  Step(18);
  hold.UpdateHold(0, {100, 100});
  Take();
  hold.FeedTouchCanceled(0, {100, 100});
  EXPECT_EQ(Take(), (Lines{"Canceled"}));
  hold.StartHold(0, {100, 100});
  hold.FeedTouchCanceled(0, {100, 100});
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(hold.IsTracking());
}

TEST_F(LongTapAndHoldTest, AZeroTargetDurationGivesFullProgressNotNaN) {
  HoldInput& hold = AddGesture<HoldInput>([](HoldInput& h) { h._targetHoldDuration = 0.0f; });
  // -1 is no progress value, so the check also fails if Holding is never raised.
  float progress = -1.0f;
  hold.OnHolding() += [&](const std::shared_ptr<HoldData>& d) { progress = d->Progress; };
  hold.StartHold(0, {0, 0});
  Step(20);
  hold.UpdateHold(0, {0, 0});
  EXPECT_EQ(progress, 1.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
