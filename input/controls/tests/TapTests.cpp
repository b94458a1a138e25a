/*
 * Drives two tap handlers with scripted touches and compares the events they raise with an
 * expected order. The fixtures' callbacks write event names into a log or keep payloads, and the
 * tests advance time themselves with Step and Run. UITapHandler holds its report until the wait
 * after the last tap has ended, while UIDoubleTapHandler reports as the taps arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/controls/UIDoubleTapHandler.h"
#include "input/controls/UITapHandler.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;

class TapTest : public controlstest::ControlScene {
 protected:
  TapTest() {
    tap = &Box("Button", 100, 100, 200, 200).Owner().AddComponent<UITapHandler>();
    tap->Events.OnTapEvent += [this] { log.push_back("OnTapEvent"); };
    tap->Events.OnDoubleTapEvent += [this] { log.push_back("OnDoubleTapEvent"); };
    tap->Events.OnTripleTapEvent += [this] { log.push_back("OnTripleTapEvent"); };
    tap->Events.OnPressedEvent += [this] { log.push_back("pressed"); };
    tap->OnTap() += [this](const std::shared_ptr<TapData>& d) { Keep("OnTap", d); };
    tap->OnDoubleTap() += [this](const std::shared_ptr<TapData>& d) { Keep("OnDoubleTap", d); };
    tap->OnTripleTap() += [this](const std::shared_ptr<TapData>& d) { Keep("OnTripleTap", d); };
    Step();
  }
  void Keep(const char* name, const std::shared_ptr<TapData>& d) {
    log.push_back(name);
    last = d;
    reportedAt = Now();
  }
  // Press, hold `hold` seconds (moving by `slide` on the way), release.
  void Click(float hold, float slide = 0.0f, Vector2 at = {150, 150}) {
    script.BeginTouch(0, at);
    Step();
    if (slide != 0.0f) {
      script.MoveTouch(0, at + Vector2(slide, 0));
      // A slid click is one frame shorter than a still one with the same hold, so hold must be
      // longer than a frame here.
      Step(hold - kFrame);
    } else {
      Step(hold);
    }
    script.EndTouch(0);
    clickedAt = Now();
    Step(kFrame);
    // Taken after the frame that delivers the release, so the wait for a report is measured from
    // there.
    clickedAt = Now();
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> r;
    for (const std::string& s : log)
      if (s != "pressed") r.push_back(s);
    return r;
  }

  UITapHandler* tap = nullptr;
  std::shared_ptr<TapData> last;
  float clickedAt = 0, reportedAt = -1;
};

struct TapCase {
  const char* name;
  int taps;
  float hold;   // press to release
  float slide;  // pixels moved before the release
  std::vector<std::string> expected;
  int count;
};

TEST_F(TapTest, TimingWindowDistanceAndCountDecideTheReport) {
  // A still click adds one frame to its hold, so 0.3 - kFrame comes out at the 0.3 s limit and
  // still counts, while 0.3125 does not. A fourth tap is reported as a triple, with 4 in the
  // payload.
  const std::vector<TapCase> cases = {
      {"one quick tap", 1, 0.1f, 0, {"OnTapEvent", "OnTap"}, 1},
      {"held exactly the limit", 1, 0.3f - kFrame, 0, {"OnTapEvent", "OnTap"}, 1},
      {"held past the limit", 1, 0.3125f, 0, {}, 0},
      {"slid 20 px", 1, 0.1f, 20, {"OnTapEvent", "OnTap"}, 1},
      {"slid 25 px", 1, 0.1f, 25, {}, 0},
      {"two taps", 2, 0.1f, 0, {"OnDoubleTapEvent", "OnDoubleTap"}, 2},
      {"three taps", 3, 0.1f, 0, {"OnTripleTapEvent", "OnTripleTap"}, 3},
      {"four taps", 4, 0.1f, 0, {"OnTripleTapEvent", "OnTripleTap"}, 4},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    last.reset();
    for (int i = 0; i < c.taps; ++i) {
      Click(c.hold, c.slide);
      Step(0.1f);  // 0.1 s + one frame between a click and the next press: inside 0.3 s
    }
    EXPECT_TRUE(Reports().empty()) << "reported before the wait ended";
    // 0.1 s has passed since the last click, so 0.25 s more reaches 0.35 s, beyond the 0.3 s wait.
    Run(0.25f);
    EXPECT_EQ(Reports(), c.expected);
    if (c.count > 0) {
      ASSERT_TRUE(last);
      EXPECT_EQ(last->TapCount, c.count);
      EXPECT_NEAR(reportedAt - clickedAt, 0.3f, 2 * kFrame);
      EXPECT_EQ(last->InputData->FingerID, 0);
      EXPECT_EQ(last->InputData->ScreenPosition, Vector2(150 + c.slide, 150));
      // The duration runs from the press to the report, wait included: a 0.1 s tap gives roughly
      // 0.4 s.
      EXPECT_NEAR(last->TapDuration, reportedAt - last->InputData->StartTime, 1e-5f);
    }
    // The cases share one handler, so this pause keeps the taps of one case from joining the next.
    Run(0.5f);
  }
}

TEST_F(TapTest, AnInvalidClickBreaksAnOpenSequenceSilently) {
  Click(0.1f);
  Step(0.05f);
  Click(0.1f, 25.0f);  // slid too far: the sequence opened by the first tap is dropped
  // 0.5 s is longer than the 0.3 s wait, so a sequence still open would have reported by now.
  Run(0.5f);
  EXPECT_TRUE(Reports().empty());
  // Presses and releases of a long press still notify.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pressed"), 2);
}

// The cooldown's 0.5 s counts from the tap, not from the report about 0.3 s later, so presses stay
// blocked for only about 0.2 s after the report.
TEST_F(TapTest, CooldownBlocksPressesForItsLengthLessTheInterval) {
  tap->_enableCooldown = true;
  Click(0.1f);
  Run(0.3125f);  // the report lands, the cooldown starts
  ASSERT_EQ(Reports(), (std::vector<std::string>{"OnTapEvent", "OnTap"}));
  EXPECT_TRUE(tap->IsInCooldown());
  log.clear();
  Run(0.125f);  // 0.44 s after the tap: still blocked
  Click(0.05f);
  // The log also takes presses, so a blocked press does not even raise OnPressedEvent.
  EXPECT_TRUE(log.empty());
  Run(0.0625f);  // past 0.5 s after the tap
  EXPECT_FALSE(tap->IsInCooldown());
  Click(0.05f);
  EXPECT_EQ(log.front(), "pressed");
}

TEST_F(TapTest, SettersFloorTheirArguments) {
  tap->SetMultiTapInterval(0.02f);
  tap->SetTapThreshold(0.0f);
  tap->SetTapMaxDistance(-5.0f);
  EXPECT_FLOAT_EQ(tap->_multiTapInterval, 0.1f);
  EXPECT_FLOAT_EQ(tap->_maxTapDuration, 0.05f);
  EXPECT_FLOAT_EQ(tap->_maxTapDistance, 0.0f);
}

// The lookup matches both the name and the argument types, and answers null when either differs.
TEST_F(TapTest, InspectorEventsBindByName) {
  int taps = 0;
  engine::Subscription s = tap->Bind<>("OnTapEvent", [&] { ++taps; });
  Click(0.1f);
  Run(0.4f);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tap->InspectorEvents().Names(),
            (std::vector<std::string>{"OnTapEvent", "OnDoubleTapEvent", "OnTripleTapEvent", "OnPressedEvent",
                                      "OnReleasedEvent"}));
  EXPECT_EQ(tap->InspectorEvents().Find<int>("OnTapEvent"), nullptr);  // other arguments
  EXPECT_EQ(tap->InspectorEvents().Find<>("OnNothing"), nullptr);
}

// ---- double tap ----

class DoubleTapTest : public controlstest::ControlScene {
 protected:
  DoubleTapTest() {
    node = &Box("Target", 100, 100, 300, 300);
    dbl = &node->Owner().AddComponent<UIDoubleTapHandler>();
    dbl->Events.OnFirstTap += [this] { log.push_back("first"); };
    dbl->Events.OnDoubleTap += [this] { log.push_back("double"); };
    dbl->Events.OnTripleTap += [this] { log.push_back("triple"); };
    dbl->Events.OnMultiTap += [this](int n) { log.push_back("multi" + std::to_string(n)); };
    // Keeps the number and not the pointer, because the handler refills one record and a stored
    // pointer would show the latest count.
    dbl->OnTap() += [this](const std::shared_ptr<TapData>& d) { counts.push_back(d->TapCount); };
    Step();
  }
  void Click(Vector2 at) {
    script.BeginTouch(0, at);
    Step();
    script.EndTouch(0);
    Step();
  }
  engine::UiRect* node = nullptr;
  UIDoubleTapHandler* dbl = nullptr;
  std::vector<int> counts;
};

TEST_F(DoubleTapTest, CountsUpToTheMaximumAndReportsAsTheyComplete) {
  struct Case {
    int maxCount;
    int clicks;
    std::vector<std::string> expected;
  };
  // The multi event comes at two taps, at three and at the maximum. With a maximum of 5 the fourth
  // tap therefore logs nothing and the fifth logs multi5, while with a maximum of 4 the fourth
  // logs multi4.
  const std::vector<Case> cases = {
      {2, 2, {"first", "double", "multi2"}},
      {3, 2, {"first", "double", "multi2"}},
      {3, 3, {"first", "double", "multi2", "triple", "multi3"}},
      {4, 4, {"first", "double", "multi2", "triple", "multi3", "multi4"}},
      {5, 4, {"first", "double", "multi2", "triple", "multi3"}},
      {5, 5, {"first", "double", "multi2", "triple", "multi3", "multi5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxCount * 10 + c.clicks);
    dbl->_maxTapCount = c.maxCount;
    log.clear();
    for (int i = 0; i < c.clicks; ++i) Click({200 + 5.0f * i, 200});
    EXPECT_EQ(log, c.expected);
    // Reaching the maximum closes the sequence at once; below it the handler waits, until the 0.5
    // s run lets it time out before the next case.
    EXPECT_EQ(dbl->IsWaitingForNextTap(), c.clicks < c.maxCount);
    Run(0.5f);
    EXPECT_FALSE(dbl->IsWaitingForNextTap());
  }
}

TEST_F(DoubleTapTest, FirstTapPulsesAndAFarSecondTapRestarts) {
  const Vector3 rest = node->localScale();
  Click({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(dbl->IsPulsing());
  Step();
  EXPECT_GT(node->localScale().x, rest.x);
  Click({260, 200});  // 60 px from the first (limit 50): a new first tap
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(counts, (std::vector<int>{1, 1}));
  // Only 5 px from the restarted first tap but 65 px from the original one, so this passes only if
  // the restart moved the reference point.
  Click({265, 200});
  EXPECT_EQ(log.back(), "multi2");
  EXPECT_FALSE(dbl->IsPulsing());
  EXPECT_EQ(node->localScale(), rest);
  // The shared payload is one record, refilled.
  EXPECT_EQ(dbl->GetCurrentTapData()->TapCount, 2);
}

TEST_F(DoubleTapTest, ALoneTapTimesOutSilently) {
  Click({200, 200});
  log.clear();
  // The time-out ends the wait and the pulse without raising an event.
  Run(0.3125f + kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(dbl->IsWaitingForNextTap());
  EXPECT_FALSE(dbl->IsPulsing());
  dbl->SetTapMaxDistance(0.2f);
  EXPECT_FLOAT_EQ(dbl->_maxDistanceBetweenTaps, 1.0f);
  dbl->SetMultiTapInterval(0.05f);
  EXPECT_FLOAT_EQ(dbl->_maxTimeBetweenTaps, 0.1f);
}

}  // namespace
