// The chord detector: holds, report-once and continuous modes, order-free pairing of fingers
// with a pattern's points, the normalisation modes, the library and the mouse simulation.

#include "input/gestures/ChordDetectorInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

class ChordDetectorTest : public GestureTest {
 protected:
  ChordDetectorInput& AddChords(const std::function<void(ChordDetectorInput&)>& edit = {}) {
    ChordDetectorInput& c = AddGesture<ChordDetectorInput>(edit);
    c.OnChordStart() += [this](int n) { lines.push_back("Start " + std::to_string(n)); };
    c.OnChordEnd() += [this] { lines.push_back("End"); };
    c.OnChordDetected() += [this](const std::string& name) { lines.push_back("Chord " + name); };
    c.OnChordDetectedWithPositions() += [this](const std::string&, const std::vector<Vector2>& p) { positions = p; };
    return c;
  }
  std::vector<Vector2> positions;
};

TEST_F(ChordDetectorTest, AHoldWaitsItsTimeReportsOnceAndEndsAtOneFinger) {
  auto& c = AddChords();
  // The right finger first: pairing does not depend on the order fingers are read.
  Script().BeginTouch(4, {1000, 500});
  Script().BeginTouch(7, {0, 500});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 2"}));
  EXPECT_TRUE(c.IsHoldingChord());
  Step(11);  // 0.18 s of the 0.2 s hold
  EXPECT_TRUE(Take().empty());
  Step(2);
  EXPECT_EQ(Take(), (Lines{"Chord TwoFingerHorizontal"}));
  EXPECT_EQ(positions, (std::vector<Vector2>{{1000, 500}, {0, 500}})) << "screen positions in the order read";
  EXPECT_EQ(c.CurrentChordName(), "TwoFingerHorizontal");
  // A third finger: no second start, and once reported no three-finger chord this hold.
  Script().BeginTouch(9, {500, 500});
  Step(30);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(c.ActiveFingerCount(), 3);
  End(9);
  EXPECT_TRUE(c.IsHoldingChord());
  End(4);
  EXPECT_EQ(Take(), (Lines{"End"}));
  EXPECT_EQ(c.CurrentChordName(), "");
}

TEST_F(ChordDetectorTest, ThreeFingersTogetherStartOnceAndMatchInAnyOrder) {
  AddChords([](ChordDetectorInput& c) { c._chordHoldTime = 0.0f; });
  // Read middle, right, left; reported in the frame the hold starts.
  Script().BeginTouch(1, {500, 500});
  Script().BeginTouch(2, {995, 505});
  Script().BeginTouch(3, {5, 498});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 3", "Chord ThreeFingerSpread"}));
}

TEST_F(ChordDetectorTest, ContinuousModeReportsEveryFrameAndNoMatchRetriesEachFrame) {
  auto& c = AddChords([](ChordDetectorInput& d) {
    d._continuousDetection = true;
    d._chordHoldTime = 0.0f;
  });
  Script().BeginTouch(0, {500, 100});
  Script().BeginTouch(1, {300, 300});  // nothing yet
  Step(3);
  EXPECT_EQ(Take(), (Lines{"Start 2"}));
  Move(1, {500, 900});  // now a vertical pair (y 0.1 and 0.9 of the screen)
  Step(2);
  EXPECT_EQ(Take(), (Lines{"Chord TwoFingerVertical", "Chord TwoFingerVertical", "Chord TwoFingerVertical"}));
  c.SetEnabled(false);
  EXPECT_FALSE(c.IsHoldingChord());
  Step();
  EXPECT_TRUE(Take().empty()) << "disabling ends the hold without OnChordEnd";
}

TEST_F(ChordDetectorTest, BoundingBoxModeKeepsARowOfFingersARow) {
  auto& c = AddChords([](ChordDetectorInput& d) {
    d._chordHoldTime = 0.0f;
    d.SetNormalizationMode(true, true);
  });
  // A short row in the middle of the screen matches the horizontal pair; a small triangle
  // matches the built-in one only pointing down, as its points say.
  Script().BeginTouch(0, {560, 400});
  Script().BeginTouch(1, {440, 402});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 2", "Chord TwoFingerHorizontal"}));
  EXPECT_NEAR(c.NormalizedPositions()[0].y, 0.5f, 0.05f);
  Script().EndTouch(0);
  Script().EndTouch(1);
  Step();
  Take();
  Script().BeginTouch(0, {300, 300});
  Script().BeginTouch(1, {200, 100});
  Script().BeginTouch(2, {100, 300});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 3", "Chord Triangle"})) << "apex down on a y-up screen";
  Script().EndTouch(0);
  Script().EndTouch(1);
  Script().EndTouch(2);
  Step();
  Take();
  Script().BeginTouch(0, {300, 100});
  Script().BeginTouch(1, {200, 300});
  Script().BeginTouch(2, {100, 100});
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 3"})) << "an upright triangle is not the pattern";
}

TEST_F(ChordDetectorTest, TheLibraryValidatesRegistrationsAndTheBuiltInsReplaceConfiguredOnes) {
  auto& c = AddChords([](ChordDetectorInput& d) {
    ChordDetectorInput::ChordPattern mine;
    mine.Name = "Triangle";
    mine.FingerCount = 2;
    mine.RelativePositions = {{0, 0}, {1, 1}};
    mine.Tolerance = 0.9f;
    d._chordPatterns = {mine, ChordDetectorInput::ChordPattern{}};
  });
  EXPECT_EQ(c.GetAllChordNames(), (std::vector<std::string>{"Triangle", "TwoFingerHorizontal", "TwoFingerVertical", "ThreeFingerSpread"}));
  ASSERT_NE(c.GetChord("Triangle"), nullptr);
  EXPECT_EQ(c.GetChord("Triangle")->FingerCount, 3) << "the built-in one replaced it in place";
  const std::vector<Vector2> one{{0, 0}};
  c.RegisterChord("One", one, 0.1f);
  c.RegisterChord("", std::vector<Vector2>{{0, 0}, {1, 1}}, 0.1f);
  c.RegisterChord("Null", nullptr, 0.1f, "");
  EXPECT_EQ(c.GetAllChordNames().size(), 4u);
  c.RegisterChord("Wide", std::vector<Vector2>{{0, 0}, {1, 1}}, 2.0f, "data");
  c.RegisterChord("Tight", std::vector<Vector2>{{0, 0}, {1, 1}}, -1.0f);
  EXPECT_FLOAT_EQ(c.GetChord("Wide")->Tolerance, 1.0f);
  EXPECT_FLOAT_EQ(c.GetChord("Tight")->Tolerance, 0.0f);
  EXPECT_EQ(c.GetChord("Wide")->CustomData, "data");
  c.UnregisterChord("Wide");
  c.UnregisterChord("Nothing");
  EXPECT_EQ(c.GetChord("Wide"), nullptr);
  c.SetPositionTolerance(5.0f);
  EXPECT_FLOAT_EQ(c._positionTolerance, 10.0f);
  c.SetChordHoldTime(-1.0f);
  EXPECT_FLOAT_EQ(c._chordHoldTime, 0.0f);
  c.ClearAllChords();
  EXPECT_TRUE(c.GetAllChordNames().empty());
}

TEST_F(ChordDetectorTest, TheMouseSimulatesFingersOnlyWithoutTouchesAndEndedTouchesNeverCount) {
  auto& c = AddChords([](ChordDetectorInput& d) {
    d._chordHoldTime = 0.0f;
    d.SetNormalizationMode(false, true);
  });
  Script().KeyDown(engine::Key::LeftShift);
  Script().KeyDown(engine::Key::LeftControl);
  Script().MouseMove({500, 500});
  Script().MouseDown(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"Start 3", "Chord ThreeFingerSpread"}));
  EXPECT_EQ(positions, (std::vector<Vector2>{{500, 500}, {600, 500}, {400, 500}}));
  Script().MouseUp(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"End"}));
  // One finger down and one lifting in the same frame: one counted finger, no hold.
  Script().BeginTouch(0, {100, 100});
  Step();
  Script().BeginTouch(1, {900, 100});
  Script().EndTouch(0);
  Step();
  EXPECT_EQ(c.ActiveFingerCount(), 1);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
