// The tutorial hand: the shipped "tutorial_swipe_right.json" (the recorder's recording of the
// tutorial swipe) installed when missing and replayed with the hand pressing, moving right and
// lifting; a file already in the data folder wins; unreadable files fail with a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/recording/RecordingScenes.h"
#include "samples/input/recording/ShippedRecordings.h"
#include "samples/input/recording/TouchVisualizer.h"
#include "samples/input/recording/TutorialHandController.h"
#include "samples/input/recording/tests/RecordingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples::Recording;
using namespace recordingtest;

// The hand's x and "IsPressed" after each played touch.
struct HandTrace {
  // One reading of the hand, taken while a touch is being replayed. The touch's own phase is
  // stored beside the animator's flag, so that the press can later be checked against the phase
  // that caused it.
  struct Point {
    float x;
    bool pressed;
    engine::TouchPhase phase;
  };
  // The handler captures this trace, the hand and the animator by reference and is not removed
  // again. A trace must therefore stay where it was built, uncopied and unmoved, until the
  // playback is over.
  HandTrace(TouchRecorderInput& recorder, engine::Object& hand, engine::Animator& animator) {
    recorder.OnTouchPlayback() += engine::Action<const TouchRecordData&>([&hand, &animator, this](const TouchRecordData& t) {
      // The checks on the first and last points need the hand to have been moved for this same
      // touch already, so this handler has to run after the one that moves it.
      points.push_back({hand.Transform().position().x, animator.GetBool("IsPressed"), t.Phase});
    });
  }
  std::vector<Point> points;
};

TEST(TutorialHandControllerTest, TheShippedSwipeIsInstalledAndTheHandPressesMovesRightAndLifts) {
  TempDataRoot root;
  Scene scene("TouchTutorialHand");
  auto& tutorial = scene.Find<TutorialHandController>();
  auto& recorder = scene.Find<TouchRecorderInput>();
  // A hidden hand is not found by name, so null stands for "inactive" here, and the lookup is
  // repeated once the tutorial plays.
  engine::Object* hand = scene.Run().Runtime().FindByName("Hand");
  EXPECT_EQ(hand, nullptr) << "hidden until the tutorial plays";
  const auto file = root.Path() / "tutorial_swipe_right.json";
  EXPECT_EQ(tutorial.TutorialPath(), file);
  // Without this the later comparison of the file's text would not show that pressing the button
  // put it there.
  ASSERT_FALSE(std::filesystem::exists(file));

  // The capture has to be open before the tap, because the installation is logged while the tap is
  // being played.
  engine::LogCapture log;
  scene.Play(SampleScript().Tap({120, 50}));  // the "PlayTutorial" button
  ASSERT_TRUE(recorder.IsPlaying());
  EXPECT_EQ(ReadFile(file), std::string(ShippedTutorialSwipeRight())) << "installed as shipped";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information,
                           "[TutorialHandController] Installed the shipped tutorial \"tutorial_swipe_right.json\"."));
  hand = scene.Named("Hand");
  ASSERT_NE(hand, nullptr);
  // The trace joins after the tap has started playback, yet its first point is expected at the
  // start of the swipe.
  HandTrace trace(recorder, *hand, *hand->GetComponent<engine::Animator>());
  // The hand is inactive once playback ends and can't be found by name then. The handle still
  // reaches it for the checks below.
  const engine::Handle<engine::Object> handHandle = engine::HandleOf(*hand);
  scene.Seconds(2.0f);
  EXPECT_FALSE(recorder.IsPlaying());
  // Stops the test on a short trace: the loop below would pass on an empty one, and front() and
  // back() need at least one point.
  ASSERT_GT(trace.points.size(), 20u);
  EXPECT_FALSE(handHandle.Get()->ActiveSelf()) << "hidden at the end";

  bool pressedSeen = false;
  // Lies far below any position expected here, so the first point passes the comparison.
  float lastX = -1e9f;
  for (const HandTrace::Point& p : trace.points) {
    // The expected state is updated before it is compared, so a touch's own phase already counts:
    // Began, Moved, Ended expects true, true, false.
    if (p.phase == engine::TouchPhase::Began) pressedSeen = true;
    if (p.phase == engine::TouchPhase::Ended) pressedSeen = false;
    EXPECT_EQ(p.pressed, pressedSeen) << "only Began and Ended change the press";
    EXPECT_GE(p.x, lastX) << "the hand only moves right";
    lastX = p.x;
  }
  const engine::Camera& camera = *engine::Camera::Main();
  // The swipe runs from screen x 400 to 880 at a constant y of 360. Both ends are converted by the
  // main camera, since the trace holds world positions.
  EXPECT_NEAR(trace.points.front().x, camera.ScreenToWorldPoint({400, 360, 10}).x, 1e-3f);
  EXPECT_NEAR(trace.points.back().x, camera.ScreenToWorldPoint({880, 360, 10}).x, 1e-3f);
  EXPECT_EQ(handHandle.Get()->Transform().position().z, 0.0f);
  scene.ExpectClean();
}

// The committed file is what the recorder makes of the tutorial swipe script.
TEST(TutorialHandControllerTest, TheShippedRecordingIsTheRecordedTutorialSwipe) {
  TempDataRoot root;
  // Records the swipe script anew, which gives the reference that the shipped text is compared
  // with.
  const std::shared_ptr<TouchRecording> fresh = RecordScript(TutorialSwipe(), root.Path().string(), "fresh.json");
  ASSERT_TRUE(fresh);
  // LoadRecording takes a file name within the recorder's folder, so the embedded text has to
  // become a file first.
  WriteFile(root.Path() / "shipped.json", std::string(ShippedTutorialSwipeRight()));
  // Loading needs no scene: a recorder standing alone will do once its folder is set.
  TouchRecorderInput reader;
  reader._recordingFolder = root.Path().string();
  const std::shared_ptr<TouchRecording> shipped = reader.LoadRecording("shipped.json");
  ASSERT_TRUE(shipped) << "the shipped text reads through the recorder";
  EXPECT_NEAR(shipped->Duration, fresh->Duration, 1e-5f);
  ExpectSameTouches(shipped->Touches, fresh->Touches);
  EXPECT_EQ(shipped->Touches.front().Phase, engine::TouchPhase::Began);
  EXPECT_EQ(shipped->Touches.back().Phase, engine::TouchPhase::Ended);
}

TEST(TutorialHandControllerTest, AFileAlreadyInTheDataFolderIsPlayedAndKept) {
  TempDataRoot root;
  // Two touches of finger 3 within 0.1 s. The shipped swipe replays more than 20 touches, so a
  // count of two shows which recording was played.
  const std::string own =
      R"({"Name":"own","Touches":[{"FingerID":3,"Position":{"x":100,"y":100},"Time":0,"Phase":0},)"
      R"({"FingerID":3,"Position":{"x":300,"y":100},"Time":0.1,"Phase":3}],"Duration":0.1})";
  // Written before the scene exists, so the tutorial finds a file in place when it looks for one.
  WriteFile(root.Path() / "tutorial_swipe_right.json", own);
  Scene scene("TouchTutorialHand");
  auto& recorder = scene.Find<TouchRecorderInput>();
  int played = 0;
  recorder.OnTouchPlayback() += engine::Action<const TouchRecordData&>([&played](const TouchRecordData& t) {
    EXPECT_EQ(t.FingerID, 3);
    ++played;
  });
  scene.Find<TutorialHandController>().PlayTutorial();
  // Half a second leaves ample room for the 0.1 s recording to finish before the touches are
  // counted.
  scene.Seconds(0.5f);
  EXPECT_EQ(played, 2);
  EXPECT_EQ(ReadFile(root.Path() / "tutorial_swipe_right.json"), own);
  scene.ExpectClean();
}

TEST(TutorialHandControllerTest, UnreadableTutorialsFailWithALineAndNothingPlays) {
  // One way for the tutorial to fail, with the status text it must show and the start of the
  // warning it must log. A null line means that no warning is checked.
  struct Case {
    const char* name;
    const char* text;  // null: no file
    bool shipped;      // the scene's shipped recording stays set
    const char* status;
    const char* line;
  };
  // Well-formed brackets nested 5000 deep, so it is the depth that gets refused and not a syntax
  // error. The string must outlive the cases, which keep a bare pointer into it.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::vector<Case> cases = {
      {"missing, nothing shipped", nullptr, false, "No tutorial recording to play.",
       "[TutorialHandController] No tutorial file \"tutorial_swipe_right.json\" to play."},
      {"corrupt", "{\"Touches\":[", true, "Could not load the tutorial recording (see the log).",
       "[TouchRecorderInput] Refused the recording \"tutorial_swipe_right.json\""},
      {"deep", deep.c_str(), true, "Could not load the tutorial recording (see the log).",
       "[TouchRecorderInput] Refused the recording \"tutorial_swipe_right.json\""},
      {"no touches", R"({"Name":"","Touches":[],"Duration":0})", true, "The tutorial recording holds no touches.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and scene for each case keep one case's file from being found by the next. The
    // folder comes first so that it is in place when the scene starts and outlives it.
    TempDataRoot root;
    if (c.text) WriteFile(root.Path() / "tutorial_swipe_right.json", c.text);
    Scene scene("TouchTutorialHand");
    auto& tutorial = scene.Find<TutorialHandController>();
    // With the shipped recording still set, the missing file would be installed and played, and
    // this case would not fail.
    if (!c.shipped) tutorial._shippedRecording.clear();
    engine::LogCapture log;
    tutorial.PlayTutorial();
    // Gives a playback started by mistake two frames in which to show itself.
    scene.Step(2);
    EXPECT_FALSE(scene.Find<TouchRecorderInput>().IsPlaying());
    EXPECT_EQ(scene.Named("Hand"), nullptr) << "the hand stays hidden";
    EXPECT_EQ(scene.Text("TutorialStatus"), c.status);
    if (c.line) {
      EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.line)) << c.line;
    }
    // The cases with a file keep the shipped recording set, so a replacement was possible and the
    // unchanged text proves that none took place.
    if (c.text) {
      EXPECT_EQ(ReadFile(root.Path() / "tutorial_swipe_right.json"), c.text) << "a bad file is not replaced";
    }
    scene.ExpectClean();
  }
}

// A recorder the samples find only when they start is listened to from their next enabling.
TEST(RecordingSamplesTest, ARecorderFoundAtStartIsHeardFromTheNextEnabling) {
  // Neither sample is given a recorder here. Only the status label and the hand are wired, so both
  // samples have to look for the recorder themselves.
  Samples::SampleEntry entry = Samples::SampleEntry::Of("recording", "Unwired", "", [](Samples::SampleContext& ctx) {
    ctx.WorldObject("Recorder").AddComponent<TouchRecorderInput>();
    engine::Object& o = ctx.WorldObject("Samples");
    auto& visualizer = o.AddComponent<TouchVisualizer>();
    visualizer._statusText = engine::HandleOf(ctx.Label("Status", 0, 0, 400, 40));
    engine::Object& hand = ctx.WorldObject("Hand");
    o.AddComponent<TutorialHandController>()._handTransform = engine::HandleOf(hand);
  });
  Samples::SampleRun run(entry);
  auto& recorder = *run.Runtime().FindFirst<TouchRecorderInput>();
  auto recording = std::make_shared<TouchRecording>();
  // A single touch at time 0 lets two frames play the recording and reach its end.
  recording->Touches = {{0, {500, 300}, 0.0f, engine::TouchPhase::Began}};
  engine::Object& samples = *run.Runtime().FindByName("Samples");
  // The first pass runs with the samples as they started, the second after they were switched off
  // and on. The same steps must go unheard in the first and be heard in the second.
  for (bool reenabled : {false, true}) {
    SCOPED_TRACE(reenabled);
    if (reenabled) {
      // Going inactive and active again triggers the enabling step, this time with the recorder
      // already found.
      samples.SetActive(false);
      samples.SetActive(true);
    }
    recorder.StartRecording();
    run.Step();
    recorder.StopRecording();
    // Comparing the match with the pass flag checks both directions: the text must differ in the
    // first pass and be equal in the second.
    EXPECT_EQ(run.Probes().Text("Status").value_or("") == "Recorded 0 touches. Press 'P' to Play.", reenabled);
    recorder.StartPlayback(recording);
    run.Step(2);
    EXPECT_EQ(run.Probes().Text("Status").value_or("") == "Playback Finished.", reenabled);
    EXPECT_EQ(run.Runtime().FindByName("Hand") == nullptr, reenabled) << "the hand hides only when heard";
  }
}

}  // namespace
