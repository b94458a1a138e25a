// The multi-stroke recogniser: free of place, size, stroke order and direction, yet telling a
// cross from a plus; collection, timeouts, replacement and the switches.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "input/gestures/MultiStrokeGestureRecognizer.h"
#include "input/gestures/tests/StrokeSynth.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Checks that a recogniser of gestures made of several strokes tells a cross from a plus, whatever
// the place, size, order and direction of the strokes. The tests feed whole strokes, or one touch
// frame by frame, and compare the lines that the event handlers write. Time is moved on with
// StepFrames, at 60 frames a second, so a test decides how long the pause between strokes is. A
// match ends the collection, and the next stroke begins a new gesture.
const MultiStrokePattern kCross{"X", {{{0, 0}, {100, 100}}, {{0, 100}, {100, 0}}}, 1.5f, 0.0f, false};
// The plus is the cross turned by 45 degrees, so the comparison must keep the drawn angle or the
// two could not be told apart.
const MultiStrokePattern kPlus{"Plus", {{{0, 50}, {100, 50}}, {{50, 100}, {50, 0}}}, 1.5f, 0.0f, false};

class MultiStrokeTest : public ::testing::Test {
 protected:
  MultiStrokeTest() {
    engine::Object& o = engine::Object::Create("Strokes");
    r = &o.AddComponent<MultiStrokeGestureRecognizer>();
    r->OnMultiStrokeRecognized() += [this](const MultiStrokeData& d) {
      lines.push_back("Recognized " + d.PatternName);
      last = d;
    };
    r->OnMultiStrokeStarted() += [this](const StrokeData& s) { lines.push_back("Started " + std::to_string(s.StrokeIndex)); };
    r->OnStrokeAdded() += [this](const StrokeData& s) { lines.push_back("Added " + std::to_string(s.StrokeIndex)); };
    r->OnMultiStrokeTimeout() += [this] { lines.push_back("Timeout"); };
    r->AddMultiStrokePattern(kCross);
    r->AddMultiStrokePattern(kPlus);
    rt.StepFrames(1);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
  // No frame runs between the strokes, so the delay between them cannot expire here.
  void Add(const std::vector<Stroke>& strokes) {
    for (const auto& s : strokes) r->AddStroke(s, 0);
  }

  // As a member, the runtime exists before the constructor body creates the object, and r only
  // points at the component added to that object.
  engine::Runtime rt;
  MultiStrokeGestureRecognizer* r = nullptr;
  std::vector<std::string> lines;
  MultiStrokeData last;
};

TEST_F(MultiStrokeTest, CrossesAndPlusesAnywhereAnySizeAnyOrderAreToldApart) {
  struct Case {
    const char* name;
    bool cross;
    Vector2 center;
    float size;
    bool firstVariant, reverseSecond;
    float jitter;
  };
  const Case cases[] = {
      {"cross where defined", true, {50, 50}, 100, true, false, 0},
      {"cross 150 px aside", true, {200, 50}, 100, true, false, 1},
      {"cross, large, other order, reversed", true, {600, 400}, 400, false, true, 3},
      {"plus", false, {500, 500}, 300, true, false, 2},
      {"plus, vertical first, reversed", false, {300, 700}, 120, false, true, 1},
  };
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    SynthStyle s;
    s.center = c.center;
    s.size = c.size;
    s.seconds = 0.4f;
    s.jitter = c.jitter;
    // Each case gets its own seed, counted up from 1, so the jitter differs between cases but
    // repeats from run to run.
    s.seed = seed++;
    Add(c.cross ? StrokeSynth::Cross(s, c.firstVariant, c.reverseSecond) : StrokeSynth::Plus(s, c.firstVariant, c.reverseSecond));
    // No frame has run since the second stroke, so the match was made inside that AddStroke call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1", std::string("Recognized ") + (c.cross ? "X" : "Plus")})) << c.name;
    EXPECT_GT(last.Confidence, 0.85f) << c.name;
    EXPECT_EQ(r->GetCurrentStrokeCount(), 0);
  }
  // The same strokes twice give the same confidence.
  SynthStyle s;
  const auto cross = StrokeSynth::Cross(s, true, false);
  std::vector<StrokeData> data(2);
  data[0].PathPoints = cross[0];
  data[1].PathPoints = cross[1];
  const float a = r->ComputeConfidence(kCross, data);
  // Exact equality is meant: the same input must give the very same float, with no state left over
  // from the call before.
  EXPECT_EQ(a, r->ComputeConfidence(kCross, data));
  EXPECT_LT(r->ComputeConfidence(kPlus, data), 0.5f) << "a cross is far from a plus";
}

TEST_F(MultiStrokeTest, TwoStrokePatternsAreComparedOnlyOnceTwoStrokesAreIn) {
  // The first two strokes are those of the cross, so when two are in, X matches and the collection
  // ends before a third can join.
  MultiStrokePattern three{"Three", {{{0, 0}, {100, 100}}, {{0, 100}, {100, 0}}, {{0, 50}, {100, 50}}}, 1.5f, 0.0f, false};
  r->AddMultiStrokePattern(three);
  SynthStyle s;
  const auto cross = StrokeSynth::Cross(s, true, false);
  r->AddStroke(cross[0], 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0"}));
  EXPECT_TRUE(r->IsRecordingMultiStroke());
  r->AddStroke(cross[1], 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Added 1", "Recognized X"})) << "the three-stroke pattern is never reached";
}

// The delay is the pause between strokes: a slow hand drawing the second stroke for longer
// than the delay still makes one gesture, and once no finger is down the pause counts again.
TEST_F(MultiStrokeTest, ASecondStrokeDrawnSlowerThanTheDelayStillJoinsTheGesture) {
  SynthStyle s;
  const auto cross = StrokeSynth::Cross(s, true, false);
  r->AddStroke(cross[0], 0);
  rt.StepFrames(30);  // 0.5 s between the strokes
  const Stroke& second = cross[1];
  r->FeedTouchBegan(1, second.front());
  constexpr int kFrames = 120;  // 2 s, past the 1.5 s delay
  for (int i = 1; i <= kFrames; ++i) {
    rt.StepFrames(1);
    // Spreads the points evenly over 120 frames. With 40 points, frame 60 gives index 20; frame
    // 120 gives 40, one past the end, so the index is capped at 39.
    const std::size_t at = std::min(second.size() - 1, second.size() * static_cast<std::size_t>(i) / kFrames);
    r->FeedTouchMoved(1, second[at]);
  }
  // The stroke ends 2.5 s after the first one, yet joins it, since only the 0.5 s without a finger
  // counts as pause.
  r->FeedTouchEnded(1, second.back());
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1", "Recognized X"}));
  r->AddStroke(cross[0], 0);
  rt.StepFrames(96);  // 1.6 s with no finger down
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Timeout"}));
}

TEST_F(MultiStrokeTest, ALateStrokeEndsTheCollectionAndTheFrameStepTimesOut) {
  SynthStyle s;
  const auto cross = StrokeSynth::Cross(s, true, false);
  r->AddStroke(cross[0], 0);
  rt.StepFrames(96);  // 1.6 s
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Timeout"}));
  r->AddStroke(cross[1], 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0"})) << "a new gesture";
  // The longer delay applies to the gesture already waiting: 1.6 s no longer ends it, and the
  // strokes match in reverse order.
  r->SetMaxInterStrokeDelay(5.0f);
  rt.StepFrames(96);
  r->AddStroke(cross[0], 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Added 1", "Recognized X"}));
}

TEST_F(MultiStrokeTest, PatternsReplaceByNameAndBadInputIsIgnored) {
  MultiStrokePattern cross2 = kCross;
  cross2.MatchTolerance = 3.0f;
  // The order was X, Plus; replacing removes the old X and puts the new one behind Plus.
  r->AddMultiStrokePattern(cross2);
  ASSERT_EQ(r->GetAllPatterns().size(), 2u);
  EXPECT_EQ(r->GetAllPatterns().back().Name, "X") << "moved to the end";
  r->AddMultiStrokePattern({"", {{{0, 0}, {1, 1}}}, 0, 0, false});
  EXPECT_EQ(r->GetAllPatterns().size(), 2u);
  r->SetMaxInterStrokeDelay(0.0f);
  EXPECT_FLOAT_EQ(r->GetMaxInterStrokeDelay(), 0.1f);
  r->SetConfidenceThreshold(1.5f);
  EXPECT_FLOAT_EQ(r->GetConfidenceThreshold(), 1.0f);
  r->SetConfidenceThreshold(0.75f);
  // From here to the empty check, each stroke is refused for one reason: too few points,
  // recognition off, or the gesture disabled.
  r->AddStroke({{1, 1}}, 0);  // one point
  r->SetRecognitionEnabled(false);
  r->AddStroke({{1, 1}, {50, 50}}, 0);
  r->SetRecognitionEnabled(true);
  r->DisableGesture();
  r->AddStroke({{1, 1}, {50, 50}}, 0);
  EXPECT_TRUE(Take().empty());
  r->EnableGesture();
  // A stroke whose points all coincide never matches.
  r->AddStroke({{5, 5}, {5, 5}, {5, 5}}, 0);
  // This is one arm of the cross, so the missing match is owed to the other stroke, which has no
  // extent.
  r->AddStroke({{0, 100}, {100, 0}}, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1"}));
  r->DisableGesture();
  EXPECT_FALSE(r->IsRecordingMultiStroke());
  r->RemoveMultiStrokePattern("X");
  r->RemoveMultiStrokePattern("Plus");
  EXPECT_TRUE(r->GetAllPatterns().empty());
}

TEST_F(MultiStrokeTest, CollectOnlyTakesAndReportsStrokesWithRecognitionOffAndNeverMatches) {
  SynthStyle s;
  const auto cross = StrokeSynth::Cross(s, true, false);
  r->SetRecognitionEnabled(false);
  r->SetCollectOnly(true);
  Add(cross);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1"})) << "collected, not matched";
  EXPECT_EQ(r->GetCurrentStrokeCount(), 2);
  r->SetRecognitionEnabled(true);
  // The two collected strokes are still held, so they must go before the next pair can begin with
  // Started 0.
  r->ResetCurrentGesture();
  Add(cross);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1"})) << "collect-only wins over recognition";
  // A late stroke ends the collection without a comparison, as the frame step does.
  rt.StepFrames(96);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Timeout"}));
  r->SetCollectOnly(false);
  Add(cross);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Started 0", "Added 1", "Recognized X"}));
  // Without collect-only, recognition off still takes nothing.
  r->SetRecognitionEnabled(false);
  Add(cross);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
