// The path-recorder samples: the controls and their list, the playback line, the tutorial
// hand's loop and stop, and the signature lock's aspect comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/strokes/PathSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::PathRecorder;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawPolyline;
using strokestest::Scene;
using strokestest::Vector2;

// Runs the path-recorder scenes with scripted drawings and checks the recordings list, the
// playback, the looping tutorial hand and the signature lock. Drawings go in as touches through
// scene.Play, and the effects are read back from status texts, components and probe counts. The
// lock is tested twice: its aspect comparison on two-point paths whose bounds are w by h, then its
// setup and judging on drawn strokes.
RecordedPath Box(float w, float h) {
  RecordedPath p;
  p.Points = {{100, 100}, {100 + w, 100 + h}};
  return p;
}

TEST(BasicRecorderExampleTest, DrawingsAreListedPlayedAndCleared) {
  Scene scene("PathRecorder");
  auto& list = scene.Find<RecordingsDropdown>();
  auto* play = scene.Named("Play")->GetComponent<engine::UiButton>();
  auto* clear = scene.Named("Clear")->GetComponent<engine::UiButton>();
  EXPECT_FALSE(play->interactable());
  // The middle point drops from 500 to 450 to 400, so the three recordings differ.
  for (int i = 0; i < 3; ++i) scene.Play(DrawPolyline({{300, 300}, {600, 500 - 50.0f * i}, {900, 300}}, 8));
  EXPECT_EQ(list.options, (std::vector<std::string>{"Recording #1", "Recording #2", "Recording #3"}));
  // The newest recording becomes the selected one, here index 2 of three.
  EXPECT_EQ(list.value, 2);
  EXPECT_TRUE(play->interactable());
  EXPECT_TRUE(clear->interactable());
  // rfind with position 0 can match just at the start, so this checks the prefix and leaves the
  // rest of the text free.
  EXPECT_EQ(scene.Text("Status").rfind("Đã ghi xong: ", 0), 0u) << scene.Text("Status");
  scene.Find<BasicRecorderExample>().PlaySelected();
  EXPECT_EQ(scene.Text("Status"), "Đang phát lại...");
  scene.Seconds(2.0f);
  EXPECT_EQ(scene.Text("Status"), "Đã phát xong.");
  auto& line = *scene.Named("Recorder")->GetComponent<engine::LineRenderer>();
  EXPECT_GT(line.PositionCount(), 1) << "the playback drew its line";
  scene.Find<BasicRecorderExample>().ClearAll();
  EXPECT_TRUE(list.options.empty());
  EXPECT_FALSE(play->interactable());
  EXPECT_FALSE(clear->interactable());
  EXPECT_EQ(scene.Text("Status"), "Đã xóa dữ liệu.");
  scene.Find<BasicRecorderExample>().PlaySelected();  // an empty list plays nothing
  EXPECT_EQ(scene.Text("Status"), "Đã xóa dữ liệu.");
  scene.ExpectClean();
}

TEST(TutorialHandGuideTest, TheImportedSwipeLoopsUntilStopped) {
  Scene scene("TutorialHand");
  auto& guide = scene.Find<Tutorial::TutorialHandGuide>();
  auto& recorder = scene.Find<PathRecorderInput>();
  auto* group = scene.Named("Hand")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(recorder.RecordingCount(), 1);
  // The scene starts the hand by itself; nothing in the test has called PlayTutorial yet.
  EXPECT_TRUE(recorder.IsPlaying());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  scene.Seconds(1.0f);  // past the 0.3 s path: it started over
  EXPECT_TRUE(recorder.IsPlaying());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  const engine::Vector3 at = scene.Named("Hand")->Transform().position();
  EXPECT_GE(at.x, 300.0f);
  EXPECT_LE(at.x, 900.0f);
  guide.StopTutorial();
  // A full second is over three times the 0.3 s path, so a loop that survived the stop would show
  // up here as playing again.
  scene.Seconds(1.0f);
  EXPECT_FALSE(recorder.IsPlaying());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  guide._loop = false;
  guide.PlayTutorial();
  scene.Seconds(1.0f);
  EXPECT_FALSE(recorder.IsPlaying());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "without the loop the hand hides at the end";
}

TEST(SignatureLockTest, AspectRatiosDecide) {
  struct Case {
    RecordedPath drawn, reference;
    float similarity;
    bool opens;
  };
  // The similarity is 1 minus the difference of the width-to-height ratios, never below 0. 200x100
  // against 190x100 gives 1 - |2.0 - 1.9| = 0.9, while 500x100 against 100x100 gives 1 - 4, held
  // at 0.
  const std::vector<Case> cases = {
      {Box(200, 100), Box(190, 100), 0.9f, true},
      {Box(200, 100), Box(150, 100), 0.5f, false},
      {Box(200, 0), Box(300, 0), 1.0f, true},  // flat strokes: aspect 0 on both
      {Box(500, 100), Box(100, 100), 0.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Security::SignatureLock::CalculateSimpleSimilarity(c.drawn, c.reference), c.similarity, 1e-4f);
    EXPECT_EQ(Security::SignatureLock::CalculateSimpleSimilarity(c.drawn, c.reference) >= 0.8f, c.opens);
  }
  // A path without points has aspect 0 as well, the same value as a flat stroke.
  EXPECT_FLOAT_EQ(Security::SignatureLock::GetAspectRatio(RecordedPath{}), 0.0f);
}

TEST(SignatureLockTest, TheSetupDrawingIsTheReferenceAndLaterDrawingsAreJudged) {
  Scene scene("SignatureLock");
  auto& lock = scene.Find<Security::SignatureLock>();
  scene.Play(DrawPolyline({{300, 300}, {500, 400}}, 8));  // no reference yet: ignored
  EXPECT_EQ(scene.Probes().Count("SignatureLock success") + scene.Probes().Count("SignatureLock failed"), 0);
  lock.StartSetupSignature();
  // Starting the setup empties the recorder, so the ignored drawing above cannot become the
  // reference.
  EXPECT_EQ(scene.Find<PathRecorderInput>().RecordingCount(), 0);
  // This drawing spans 400 by 100, so the reference aspect is about 4. Storing it ends the setup
  // and is not itself judged, hence the zero counts below.
  scene.Play(DrawPolyline({{300, 300}, {500, 400}, {700, 300}}, 8));
  EXPECT_FALSE(lock.IsSettingUp());
  EXPECT_EQ(scene.Probes().Count("SignatureLock success") + scene.Probes().Count("SignatureLock failed"), 0);
  // 100 by 300 is an aspect of about 0.33, more than 1 away from 4, so the similarity is 0.
  scene.Play(DrawPolyline({{300, 300}, {400, 600}}, 8));  // tall: fails, stays armed
  EXPECT_EQ(scene.Probes().Count("SignatureLock failed"), 1);
  // The same 400 by 100 extent in another place opens the lock, because position plays no part in
  // the comparison. It also shows that the failure before did not disarm it.
  scene.Play(DrawPolyline({{200, 200}, {400, 300}, {600, 200}}, 8));
  EXPECT_EQ(scene.Probes().Count("SignatureLock success"), 1);
}

}  // namespace
