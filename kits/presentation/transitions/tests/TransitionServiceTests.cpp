/*
 * Steps a transition service frame by frame against recording fakes and checks its phases,
 * progress values, queueing, holds, callbacks and scene changes. The fake driver reports a fixed
 * frame time, 0.125 s unless a test changes it, so durations turn into exact step counts. Play
 * runs the first part of a transition itself, and with zero durations the whole of it, which is
 * why some tests check results without stepping. A few tests turn to the shared default service
 * instead, which the fixture drops after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "kits/presentation/transitions/Transitions.h"
#include "kits/presentation/transitions/tests/TransitionTestSupport.h"

namespace CoreModules::TransitionSystem {
namespace {

using Testing::LinearFade;

// The members depend on their order: the rig creates engine objects, so the runtime must exist
// before it and outlive it.
class TransitionServiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Transitions::SetDefault(nullptr);
    engine::Screen::Reset();
  }
  engine::Runtime runtime;
  engine::LogCapture log;
  Testing::ServiceRig rig;
};

// At 0.125 s a frame a 0.5 s leg moves by 0.25 a step: steps 1 to 3 are still Out, step 4 closes
// and enters In, step 8 ends in Done.
TEST_F(TransitionServiceTest, PhasesAndProgressPerFrame) {
  auto handle = rig.service->Play(LinearFade(0.5f));
  // The first segment runs inside Play.
  EXPECT_EQ(handle->Phase(), TransitionPhase::Out);
  EXPECT_TRUE(rig.service->IsPlaying());
  EXPECT_TRUE(rig.overlay->Owner().ActiveSelf());
  std::vector<TransitionPhase> phases;
  for (int i = 0; i < 10; ++i) {
    runtime.Step();
    phases.push_back(handle->Phase());
  }
  // Twelve values from eight working steps, because 1 comes three times at the turn and 0 twice at
  // the end; one Apply call more or fewer fails the test. Plain float comparison works since these
  // fractions are exact in binary.
  const std::vector<float> expected = {0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
  EXPECT_EQ(rig.effect->progresses, expected);
  EXPECT_EQ(rig.effect->calls, (std::vector<std::string>{"Prepare", "Cleanup"}));
  const std::vector<TransitionPhase> p = {TransitionPhase::Out, TransitionPhase::Out, TransitionPhase::Out, TransitionPhase::In,
                                          TransitionPhase::In, TransitionPhase::In, TransitionPhase::In, TransitionPhase::Done,
                                          TransitionPhase::Done, TransitionPhase::Done};
  EXPECT_EQ(phases, p);
  EXPECT_FALSE(rig.service->IsPlaying());
  EXPECT_FALSE(rig.overlay->Owner().ActiveSelf());
}

TEST_F(TransitionServiceTest, QueuePoliciesKeepOnlyTheNewestWaiting) {
  for (QueuePolicy policy : {QueuePolicy::Queue, QueuePolicy::ReplacePending}) {
    std::vector<std::string> events;
    auto x = rig.service->Play(LinearFade(0.25f));
    auto make = [&](const char* name) {
      auto r = LinearFade(0.25f).WithQueue(policy).WithCallbacks([&events, name] { events.push_back(std::string(name) + " covered"); },
                                                                  nullptr);
      auto h = rig.service->Play(r);
      // Added after Play has returned, yet it still fires for A and B, because a waiting request
      // completes when a later one displaces it.
      h->Completed().Add([&events, name] { events.push_back(std::string(name) + " completed"); });
      return h;
    };
    auto a = make("A");
    auto b = make("B");
    EXPECT_EQ(a->Phase(), TransitionPhase::Done);
    EXPECT_EQ(b->Phase(), TransitionPhase::Idle);
    auto c = make("C");
    EXPECT_EQ(b->Phase(), TransitionPhase::Done);
    // No "covered" entry: a displaced request completes without its covered callback having run.
    EXPECT_EQ(events, (std::vector<std::string>{"A completed", "B completed"}));
    while (x->Phase() != TransitionPhase::Done) runtime.Step();
    // C starts in the frame X finished.
    EXPECT_EQ(c->Phase(), TransitionPhase::Out);
    while (c->Phase() != TransitionPhase::Done) runtime.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"A completed", "B completed", "C covered", "C completed"}));
    EXPECT_FALSE(rig.service->IsPlaying());
  }
}

TEST_F(TransitionServiceTest, DropCompletesTheNewRequestBeforePlayReturns) {
  rig.service->Play(LinearFade(0.25f));
  bool covered = false;
  auto dropped = rig.service->Play(LinearFade(0.25f).WithQueue(QueuePolicy::Drop).WithCallbacks([&] { covered = true; }, nullptr));
  EXPECT_EQ(dropped->Phase(), TransitionPhase::Done);
  EXPECT_TRUE(dropped->Ready());
  EXPECT_FALSE(rig.service->HasPending());
  // Twenty frames are 2.5 s, well past the 0.5 s the running fade needs, so a covered callback
  // that was merely late would show up here.
  runtime.StepFrames(20);
  EXPECT_FALSE(covered);
}

TEST_F(TransitionServiceTest, ZeroDurationsCoverAndRevealWithoutAnAnimatedFrame) {
  std::vector<std::string> order;
  auto h = rig.service->Play(TransitionRequest::Of(TransitionType::Fade)
                                 .WithDurations(0, 0)
                                 .WithCallbacks([&] { order.push_back("covered"); }, [&] { order.push_back("completed"); }));
  EXPECT_EQ(h->Phase(), TransitionPhase::Done);
  EXPECT_EQ(order, (std::vector<std::string>{"covered", "completed"}));
  // Each leg applies its start and its end even at zero length: 0 and 1 to close, 1 and 0 to open.
  EXPECT_EQ(rig.effect->progresses, (std::vector<float>{0, 1, 1, 0}));
}

TEST_F(TransitionServiceTest, HeldTransitionStaysClosedForTheMinimumCountedFromTheClose) {
  rig.driver->delta = 1.0f / 16.0f;
  // Declared before Play because the callback captures it by reference. The callback must not run
  // inside Play, where the handle is still null; the 0.125 s close puts it two frames later.
  std::shared_ptr<TransitionHandle> handle;
  handle = rig.service->Play(TransitionRequest::Of(TransitionType::Fade).WithDurations(0.125f, 0.25f).WithHold(0.5f, 10).WithCallbacks(
      [&] { handle->HoldCovered(); }, nullptr));
  while (handle->Phase() == TransitionPhase::Out) runtime.Step();
  ASSERT_EQ(handle->Phase(), TransitionPhase::Covered);
  int frames = 0;
  while (handle->Phase() == TransitionPhase::Covered) {
    runtime.Step();
    ++frames;
    // Three frames are 0.1875 s, so the minimum still has five frames to run; a minimum counted
    // from this call would give 11 frames instead of 8.
    if (frames == 3) handle->MarkReady();  // ready after about 0.2 s
  }
  EXPECT_EQ(frames, 8);  // 0.5 s at 1/16 s a frame
}

TEST_F(TransitionServiceTest, HoldRulesTable) {
  struct Case {
    const char* name;
    float minHold, maxHold;
    bool holdInCovered, holdLate, skipAt2;
    int expectedFrames;
  };
  const Case cases[] = {
      // Never ready: the limit is the larger of the two, 0.5 s.
      {"max below min waits up to min", 0.5f, 0.25f, true, false, false, 4},
      // A hold asked for after the covered step has no effect.
      {"late hold is ignored", 0, 10, false, true, false, 0},
      // Skip ends the wait for ready but not the 0.5 s minimum.
      {"skip ends the wait, not the minimum", 0.5f, 10, true, false, true, 4},
      {"skip ends a long wait", 0, 10, true, false, true, 3},
  };
  for (const Case& c : cases) {
    std::shared_ptr<TransitionHandle> handle;
    handle = rig.service->Play(TransitionRequest::Of(TransitionType::Fade).WithDurations(0.125f, 0.25f).WithHold(c.minHold, c.maxHold).WithCallbacks(
        [&] {
          if (c.holdInCovered) handle->HoldCovered();
        },
        nullptr));
    while (handle->Phase() == TransitionPhase::Out) runtime.Step();
    if (c.holdLate) handle->HoldCovered();
    int frames = 0;
    // The longest hold here, 10 s, is 80 frames, so a Skip without effect shows as 80; the bound
    // of 200 ends a wait that would never finish.
    while (handle->Phase() == TransitionPhase::Covered && frames < 200) {
      runtime.Step();
      ++frames;
      // Skip is asked for after the second step and takes effect in the third, hence 3 frames
      // where there is no minimum.
      if (frames == 2 && c.skipAt2) handle->Skip();
    }
    EXPECT_EQ(frames, c.expectedFrames) << c.name;
    while (handle->Phase() != TransitionPhase::Done) runtime.Step();
  }
}

TEST_F(TransitionServiceTest, StartCueGoesToTheAudioAndNoneAudioIsSilent) {
  rig.service->Play(LinearFade(0).WithStartCue("BanThuong"));
  EXPECT_EQ(rig.audio->cues, (std::vector<std::string>{"BanThuong"}));
  rig.service->SetAudio(nullptr);
  EXPECT_EQ(rig.service->Audio(), NullTransitionAudio::Instance());
  rig.service->Play(LinearFade(0).WithStartCue("BanThuong"));
  EXPECT_EQ(rig.audio->cues.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(TransitionServiceTest, ThrowingCallbacksAreLoggedAndTheTransitionGoesOn) {
  auto h = rig.service->Play(LinearFade(0).WithCallbacks([] { throw std::runtime_error("covered broke"); },
                                                          [] { throw std::runtime_error("completed broke"); }));
  EXPECT_EQ(h->Phase(), TransitionPhase::Done);
  // Two entries: the completed callback still ran after the covered one threw, so they are caught
  // one by one.
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
  EXPECT_FALSE(rig.service->IsPlaying());
}

TEST_F(TransitionServiceTest, AThrowingCompletedHandlerNeitherStallsTheServiceNorTheQueue) {
  auto first = rig.service->Play(LinearFade(0.25f));
  first->Completed().Add([] { throw std::runtime_error("handler broke"); });
  auto displaced = rig.service->Play(LinearFade(0.25f));
  // This handler throws inside the third Play, which displaces the request; the first handler
  // throws later, when its fade ends during a step.
  displaced->Completed().Add([] { throw std::runtime_error("handler broke"); });
  auto last = rig.service->Play(LinearFade(0.25f));
  EXPECT_EQ(displaced->Phase(), TransitionPhase::Done);
  for (int i = 0; i < 60 && last->Phase() != TransitionPhase::Done; ++i) runtime.Step();
  EXPECT_EQ(last->Phase(), TransitionPhase::Done);
  EXPECT_FALSE(rig.service->IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
}

TEST_F(TransitionServiceTest, TransitionSceneOfAnUnknownSceneRevealsOverTheUnchangedScreen) {
  auto h = rig.service->TransitionScene("NoSuchScene", nullptr);
  for (int i = 0; i < 30 && h->Phase() != TransitionPhase::Done; ++i) runtime.Step();
  EXPECT_EQ(h->Phase(), TransitionPhase::Done);
  EXPECT_TRUE(h->IsHeld());
  // Ready even though no scene was loaded; otherwise the cover would stay until the hold's limit
  // ran out.
  EXPECT_TRUE(h->Ready());
}

TEST_F(TransitionServiceTest, TransitionSceneLoadsTheSceneUnderTheCover) {
  bool built = false;
  runtime.RegisterScene("Next", [&] { built = true; });
  // Loading a scene clears the objects that are not kept. The service works through these two, so
  // both have to survive the load it starts.
  rig.driver->Owner().KeepAcrossLoads();
  rig.overlay->Owner().KeepAcrossLoads();
  auto h = rig.service->TransitionScene("Next", nullptr);
  for (int i = 0; i < 40 && h->Phase() != TransitionPhase::Done; ++i) {
    // Checked inside the loop, since at the end built would also be true for a scene loaded too
    // late, after the opening began.
    if (h->Phase() == TransitionPhase::In) {
      EXPECT_TRUE(built);
    }
    runtime.Step();
  }
  EXPECT_TRUE(built);
  EXPECT_EQ(h->Phase(), TransitionPhase::Done);
}

TEST_F(TransitionServiceTest, TransitionCoveredSwapsAtTheCoverAndPresetCallbacksFillGaps) {
  int swaps = 0;
  auto h = rig.service->TransitionCovered([&] { ++swaps; }, nullptr);
  while (h->Phase() != TransitionPhase::Done) runtime.Step();
  EXPECT_EQ(swaps, 1);
  TransitionPreset preset;
  preset.DurationOut = preset.DurationIn = 0;
  int done = 0;
  rig.service->PlayPreset(&preset, nullptr, [&] { ++done; });
  EXPECT_EQ(done, 1);
}

TEST_F(TransitionServiceTest, MissingDriverOrOverlayIsAnArgumentError) {
  // Written with try and catch because EXPECT_THROW does not look at the message, which names the
  // missing argument.
  try {
    TransitionService s(nullptr, rig.overlay);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "driver");
  }
  try {
    TransitionService s(rig.driver, nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "overlay");
  }
}

TEST_F(TransitionServiceTest, DefaultServiceIsMadeOnceAndAgainAfterReset) {
  TransitionService& first = Transitions::Default();
  EXPECT_EQ(&first, &Transitions::Default());
  EXPECT_TRUE(runtime.FindByName("[TransitionSystem]"));
  EXPECT_EQ(first.Overlay()->Canvas()->sortingOrder, 32760);
  EXPECT_TRUE(first.Overlay()->Owner().KeptAcrossLoads());
  // Drops the service but not its root object, so the next Default() adds a second root and the
  // count is 2. The reference first must not be used from here on.
  Transitions::SetDefault(nullptr);
  Transitions::Default();
  int systems = 0;
  for (engine::Object* o : runtime.RootObjects()) systems += o->Name() == "[TransitionSystem]" ? 1 : 0;
  EXPECT_EQ(systems, 2);
}

TEST_F(TransitionServiceTest, EachRuntimeHasItsOwnDefaultService) {
  TransitionService& outer = Transitions::Default();
  {
    // Becomes the current runtime for this block; its end brings the outer runtime back, and inner
    // must not be used after it.
    engine::Runtime second;
    EXPECT_FALSE(Transitions::HasDefault()) << "a new runtime starts without one";
    TransitionService& inner = Transitions::Default();
    EXPECT_NE(&inner, &outer);
    EXPECT_TRUE(second.FindByName("[TransitionSystem]"));
    EXPECT_NE(inner.Overlay(), outer.Overlay());
  }
  ASSERT_TRUE(Transitions::HasDefault());
  EXPECT_EQ(&Transitions::Default(), &outer);
  int systems = 0;
  for (engine::Object* o : runtime.RootObjects()) systems += o->Name() == "[TransitionSystem]" ? 1 : 0;
  EXPECT_EQ(systems, 1) << "the second runtime made nothing here";
}

TEST_F(TransitionServiceTest, WhileATransitionPlaysTheOverlayCatchesTouches) {
  auto h = rig.service->Play(LinearFade(0.25f));
  // Already set when Play returns, before the first step.
  EXPECT_TRUE(rig.overlay->Graphic()->raycastTarget);
  while (h->Phase() != TransitionPhase::Done) runtime.Step();
  EXPECT_FALSE(rig.overlay->Graphic()->raycastTarget);
}

}  // namespace
}  // namespace CoreModules::TransitionSystem
