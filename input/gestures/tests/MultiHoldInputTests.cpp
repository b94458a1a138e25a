// The multi-finger hold over scripted touches: count modes, drift, clusters, regions.

#include "input/gestures/MultiHoldInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Exercises the hold of several fingers by scripting touches, stepping frames and comparing the
// events written to lines. AddHold creates a component with its handlers attached, and Down puts
// all given fingers down in the same frame. Progress events are only counted, since their number
// depends on the frame rate, while start, completion and cancel are compared in order. Tests that
// use several components switch each one off before the next is added.
class MultiHoldTest : public GestureTest {
 protected:
  MultiHoldInput& AddHold(const std::function<void(MultiHoldInput&)>& edit = {}) {
    MultiHoldInput& h = AddGesture<MultiHoldInput>(edit);
    h.OnMultiHoldStart() += [this](int n) { lines.push_back("Start " + std::to_string(n)); };
    h.OnMultiHolding() += [this](int, float p) {
      ++progressEvents;
      lastProgress = p;
    };
    h.OnMultiHoldComplete() += [this](int n, float held) {
      lines.push_back("Complete " + std::to_string(n));
      completeHeld = held;
    };
    h.OnMultiHoldCanceled() += [this](int n) { lines.push_back("Canceled " + std::to_string(n)); };
    return h;
  }
  void Down(std::initializer_list<std::pair<int, Vector2>> fingers) {
    for (const auto& [id, p] : fingers) Script().BeginTouch(id, p);
    Step();
  }
  int progressEvents = 0;
  float lastProgress = -1.0f;
  float completeHeld = 0.0f;
};

TEST_F(MultiHoldTest, TwoStillFingersCompleteAfterOneSecondWithProgressAtThirtyPerSecond) {
  AddHold();
  Down({{0, {100, 100}}, {1, {200, 100}}});
  EXPECT_EQ(Take(), (Lines{"Start 2"}));
  // The 61st frame takes the hold past one second, to about 1.017 s.
  Step(61);
  EXPECT_EQ(Take(), (Lines{"Complete 2"}));
  EXPECT_GE(completeHeld, 1.0f);
  // At most 30 a second; at 60 frames a second every second or third frame.
  EXPECT_GE(progressEvents, 20);
  EXPECT_LE(progressEvents, 31);
  EXPECT_GT(lastProgress, 0.95f);
}

TEST_F(MultiHoldTest, CountModesTable) {
  struct Case {
    MultiHoldInput::HoldMode mode;
    int fingers;
    Lines expected;
  };
  using M = MultiHoldInput::HoldMode;
  const Case cases[] = {
      {M::Exact, 3, {"Start 2"}},  // starts at the second touch; the third is tracked only
      {M::AtLeast, 1, {}},
      {M::AtLeast, 4, {"Start 2"}},
      {M::Range, 6, {"Start 2"}},
  };
  for (const Case& c : cases) {
    MultiHoldInput& h = AddHold([&](MultiHoldInput& m) { m._holdMode = c.mode; });
    for (int i = 0; i < c.fingers; ++i) Script().BeginTouch(i, {100.0f + 50.0f * static_cast<float>(i), 100.0f});
    Step();
    EXPECT_EQ(Take(), c.expected) << static_cast<int>(c.mode) << " " << c.fingers;
    EXPECT_EQ(h.CurrentFingerCount(), c.fingers);
    for (int i = 0; i < c.fingers; ++i) Script().EndTouch(i);
    Step();
    // Throws away any cancel that the lift raised, so that the next case starts with no lines.
    Take();
    // The handlers of every case write to the same lines, so the old component must go quiet
    // before the next case puts fingers down.
    h.Owner().SetActive(false);
  }
}

TEST_F(MultiHoldTest, DriftBeyondTheToleranceCancelsAndTheFingerStaysTrackedButInvalid) {
  MultiHoldInput& h = AddHold();
  Down({{0, {100, 100}}, {1, {300, 100}}});
  Script().MoveTouch(0, {200, 100});  // exactly 100
  Step();
  EXPECT_TRUE(h.IsHolding());
  // One pixel more makes the drift 101, past the limit that exactly 100 still meets.
  Script().MoveTouch(0, {201, 100});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 2", "Canceled 2"}));
  EXPECT_EQ(h.CurrentFingerCount(), 2);
  ASSERT_TRUE(h.TrackedFinger(0));
  EXPECT_FALSE(h.TrackedFinger(0)->IsValid);
  // Fingers already down start nothing; a new finger down makes two valid ones again.
  Step(70);
  EXPECT_EQ(Take(), Lines{});
  // Three fingers are now tracked, but finger 0 is invalid, so 1 and 2 make the count.
  Down({{2, {400, 100}}});
  EXPECT_EQ(Take(), (Lines{"Start 2"}));
  // A lift that breaks the count cancels; a cancelled touch counts as a lift.
  Script().CancelTouch(2);
  Step();
  EXPECT_EQ(Take(), (Lines{"Canceled 2"}));
}

TEST_F(MultiHoldTest, ClustersRegionsAndSetters) {
  struct Case {
    float apart;
    bool starts;
  };
  for (const Case c : {Case{600.0f, true}, Case{602.0f, false}}) {
    MultiHoldInput& h = AddHold([](MultiHoldInput& m) { m._requireClusteredHold = true; });
    Down({{0, {100, 500}}, {1, {100.0f + c.apart, 500}}});
    EXPECT_EQ(h.IsHolding(), c.starts) << c.apart;
    Script().EndTouch(0);
    Script().EndTouch(1);
    Step();
    Take();
    h.Owner().SetActive(false);
  }
  MultiHoldInput& h = AddHold([](MultiHoldInput& m) { m._allowedRegions = {engine::Rect(0, 0, 500, 500)}; });
  // Finger 1 lies at x 600, beyond the region that ends at 500, so it is not even tracked.
  Down({{0, {100, 100}}, {1, {600, 100}}});
  EXPECT_FALSE(h.IsHolding()) << "a touch-down outside every region is ignored";
  EXPECT_EQ(h.CurrentFingerCount(), 1);
  // The count is kept within 2 to 10 and, below, the frequency within 10 to 60.
  h.SetRequiredFingerCount(12);
  EXPECT_EQ(h.minFingerCount(), 10);
  h.SetRequiredFingerCount(1);
  EXPECT_EQ(h.minFingerCount(), 2);
  h.SetUpdateFrequency(100);
  EXPECT_EQ(h.updateFrequency(), 60);
  h.SetUpdateFrequency(5);
  EXPECT_EQ(h.updateFrequency(), 10);
}

TEST_F(MultiHoldTest, TheMouseIsOneFingerAndDisablingCancels) {
  MultiHoldInput& h = AddHold();
  Script().MouseDown(0);
  Step(5);
  EXPECT_FALSE(h.IsHolding());
  EXPECT_EQ(h.CurrentFingerCount(), 1);
  Script().MouseUp(0);
  Step();
  Down({{0, {100, 100}}, {1, {200, 100}}});
  h.SetEnabled(false);
  // No step runs between switching off and this check, so the cancel is raised inside SetEnabled;
  // the fingers stay tracked.
  EXPECT_EQ(Take(), (Lines{"Start 2", "Canceled 2"}));
  EXPECT_EQ(h.CurrentFingerCount(), 2);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
