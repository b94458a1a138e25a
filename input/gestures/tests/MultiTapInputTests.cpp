// The multi-finger tap over scripted touches: modes, timing, tolerance, cooldown, and one
// finger tapping twice.

#include "input/gestures/MultiTapInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

class MultiTapTest : public GestureTest {
 protected:
  MultiTapInput& AddTap(const std::function<void(MultiTapInput&)>& edit = {}, bool withManager = true) {
    if (withManager) AddManager();
    MultiTapInput& t = AddGesture<MultiTapInput>(edit);
    t.OnMultiTap() += [this](int n) { lines.push_back("MultiTap " + std::to_string(n)); };
    return t;
  }
  void Down(int id, Vector2 p = {500, 500}) { Script().BeginTouch(id, p); }
  void Up(int id) { Script().EndTouch(id); }
};

TEST_F(MultiTapTest, CountModesTable) {
  using M = MultiTapInput::TapMode;
  struct Case {
    M mode;
    int fingers;
    Lines expected;
  };
  const Case cases[] = {
      {M::Exact, 2, {"MultiTap 2"}},
      {M::Exact, 3, {"MultiTap 2"}},  // fires once two have lifted
      {M::Range, 3, {"MultiTap 2"}},
      {M::AtLeast, 3, {"MultiTap 2"}},
  };
  for (const Case& c : cases) {
    MultiTapInput& t = AddTap([&](MultiTapInput& m) { m._tapMode = c.mode; });
    for (int i = 0; i < c.fingers; ++i) Down(i, {100.0f * static_cast<float>(i + 1), 500});
    Step(3);
    for (int i = 0; i < c.fingers; ++i) {
      Up(i);
      Step();
    }
    EXPECT_EQ(Take(), c.expected) << static_cast<int>(c.mode) << " " << c.fingers;
    Step(30);
    Take();
    t.Owner().SetActive(false);
  }
}

TEST_F(MultiTapTest, TimingToleranceAndCooldown) {
  MultiTapInput& t = AddTap();
  // Touch-downs 0.25 s apart are not together.
  Down(0);
  Step();
  Up(0);
  Step(14);
  Down(1);
  Step();
  Up(1);
  Step();
  EXPECT_EQ(Take(), Lines{});
  Step(30);
  // A finger held 0.31 s, or one moved 51 px, does not count.
  Down(0);
  Down(1);
  Step(19);
  Up(0);
  Up(1);
  Step();
  EXPECT_EQ(Take(), Lines{});
  Down(0);
  Down(1);
  Step();
  Script().MoveTouch(1, {551, 500});
  Step();
  Up(0);
  Up(1);
  Step();
  EXPECT_EQ(Take(), Lines{});
  Step(30);
  // A good one, then nothing during the cooldown.
  Down(0);
  Down(1);
  Step();
  Up(0);
  Up(1);
  Step();
  EXPECT_EQ(Take(), (Lines{"MultiTap 2"}));
  EXPECT_TRUE(t.IsInCooldown());
  EXPECT_EQ(t.LastTapPositions().size(), 2u);
  Down(2);
  Down(3);
  Step();
  Up(2);
  Up(3);
  Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(MultiTapTest, OneFingerTappingTwiceIsNeverATwoFingerTap) {
  AddTap();
  Down(0);
  Step();
  Up(0);
  Step();
  Down(0);  // the same id while its completed tap is still tracked
  Step();
  Up(0);
  Step();
  EXPECT_EQ(Take(), Lines{});
  // With a second finger it is a two-finger tap.
  Step(30);
  Down(0);
  Step();
  Up(0);
  Step();
  Down(0);
  Down(1);
  Step();
  Up(0);
  Up(1);
  Step();
  EXPECT_EQ(Take(), (Lines{"MultiTap 2"}));
}

TEST_F(MultiTapTest, NoInputManagerNoEventAndTheSetters) {
  MultiTapInput& t = AddTap({}, false);
  Down(0);
  Down(1);
  Step();
  Up(0);
  Up(1);
  Step();
  EXPECT_EQ(Take(), Lines{});
  t.SetFingerCount(1, 0);
  EXPECT_EQ(t._minFingerCount, 2);
  EXPECT_EQ(t._maxFingerCount, 3);
  t.SetFingerCount(4, 2);
  EXPECT_EQ(t._minFingerCount, 4);
  EXPECT_EQ(t._maxFingerCount, 4);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
