// The gesture macro: the star saved as "star_gesture.json", read back and replayed to the same
// touches (also by a later run), the recorder's status with the recording time, the cursor,
// and saves and loads that fail with a line and leave the sample usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/recording/GestureMacroSystem.h"
#include "samples/input/recording/RecordingScenes.h"
#include "samples/input/recording/TouchVisualizer.h"
#include "samples/input/recording/tests/RecordingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples::Recording;
using namespace recordingtest;

// Every touch the recorder plays in this scene, in order.
struct PlayedTouches {
  // The callback captures this object's address and is not removed, so the object must stay where
  // it is, uncopied, for as long as the recorder plays.
  explicit PlayedTouches(TouchRecorderInput& recorder) {
    recorder.OnTouchPlayback() += engine::Action<const TouchRecordData&>([this](const TouchRecordData& t) { touches.push_back(t); });
  }
  std::vector<TouchRecordData> touches;
};

// Record (through the buttons), a star, save: what the tests start from.
void RecordStar(Scene& scene) {
  // The save tap also ends the recording, so no separate stop is needed.
  scene.Play(SampleScript().Tap(RecordButton()).Then(DrawStar({640, 380}, 200)).Tap(SaveButton()));
}

// Follows one star through the whole chain and compares it twice: the file against memory, then
// the played touches against memory. A loss in saving thus shows up apart from a loss in playback.
TEST(GestureMacroSystemTest, TheStarIsSavedReadBackAndReplayedToTheSameTouches) {
  TempDataRoot root;
  Scene scene("GestureMacro");
  auto& macro = scene.Find<GestureMacroSystem>();
  auto& recorder = scene.Find<TouchRecorderInput>();
  // Listens before anything plays, so that the first touch is not missed.
  PlayedTouches played(recorder);
  EXPECT_EQ(macro.FilePath(), root.Path() / "star_gesture.json");

  RecordStar(scene);
  ASSERT_FALSE(recorder.IsRecording());
  const std::shared_ptr<TouchRecording> recorded = recorder.CurrentRecording();
  ASSERT_TRUE(recorded);
  // The star alone is one press, 5 x 8 = 40 moves and one lift, so 40 samples or fewer would mean
  // that part of it was lost.
  ASSERT_GT(recorded->Touches.size(), 40u);
  EXPECT_GT(recorded->Duration, 0.5f);
  ASSERT_TRUE(std::filesystem::is_regular_file(root.Path() / "star_gesture.json"));
  const std::string count = std::to_string(recorded->Touches.size());
  EXPECT_EQ(scene.Text("MacroStatus"), "Saved " + count + " touches to star_gesture.json.");
  EXPECT_EQ(scene.Text("Status"), "Recorded " + count + " touches. Press 'P' to Play.");

  // Read back by the recorder: the file holds the same recording.
  const std::shared_ptr<TouchRecording> read = recorder.LoadRecording("star_gesture.json");
  ASSERT_TRUE(read);
  // A small tolerance, since the duration went through text and back.
  EXPECT_NEAR(read->Duration, recorded->Duration, 1e-5f);
  ExpectSameTouches(read->Touches, recorded->Touches);

  // Played from the file: every recorded touch once, in order.
  scene.Play(SampleScript().Tap(PlayButton()));
  EXPECT_TRUE(recorder.IsPlaying());
  EXPECT_EQ(scene.Text("MacroStatus"), "Playing the macro (" + count + " touches).");
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(scene.Text("Status").rfind("Playing...", 0), 0u) << scene.Text("Status");
  // The extra half second lets the playback run past its last sample and complete.
  scene.Seconds(recorded->Duration + 0.5f);
  EXPECT_FALSE(recorder.IsPlaying());
  EXPECT_EQ(scene.Text("Status"), "Playback Finished.");
  ExpectSameTouches(played.touches, recorded->Touches);
  scene.ExpectClean();
}

// The inner block ends the first scene before the second begins, while the data folder outlives
// both. The file is then all that links the two runs.
TEST(GestureMacroSystemTest, ALaterRunPlaysTheFileTheEarlierRunSaved) {
  TempDataRoot root;
  std::vector<TouchRecordData> saved;
  {
    Scene first("GestureMacro");
    RecordStar(first);
    // Copies the samples, since they are compared after the first scene and its recorder are gone.
    saved = first.Find<TouchRecorderInput>().CurrentRecording()->Touches;
  }
  Scene second("GestureMacro");
  auto& recorder = second.Find<TouchRecorderInput>();
  PlayedTouches played(recorder);
  // Shows that the second run starts with nothing in memory, so whatever plays must come from the
  // file.
  EXPECT_FALSE(recorder.CurrentRecording());
  second.Find<GestureMacroSystem>().LoadAndPlayMacro();
  // Has to be longer than the recorded star; a playback cut short would fail the comparison below.
  second.Seconds(3.0f);
  ExpectSameTouches(played.touches, saved);
  second.ExpectClean();
}

TEST(GestureMacroSystemTest, SavingWithoutARecordingWritesNothingAndAgainAfterOneRewrites) {
  TempDataRoot root;
  Scene scene("GestureMacro");
  auto& macro = scene.Find<GestureMacroSystem>();
  const auto file = root.Path() / "star_gesture.json";
  // Taps save before anything was recorded, which must give a message and no file.
  scene.Play(SampleScript().Tap(SaveButton()));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(scene.Text("MacroStatus"), "Nothing recorded to save.");

  RecordStar(scene);
  ASSERT_TRUE(std::filesystem::exists(file));
  // With the first file gone, its presence after the next call proves that it was written a second
  // time.
  std::filesystem::remove(file);
  macro.StopAndSaveMacro();  // nothing records now: the finished recording is written again
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(scene.Find<TouchRecorderInput>().LoadRecording("star_gesture.json")->Touches.size(),
            scene.Find<TouchRecorderInput>().CurrentRecording()->Touches.size());
}

// While recording the status shows the time recorded so far; the visualizer also knows it
// for a recording it did not see start (from the newest sample).
TEST(TouchVisualizerTest, TheStatusShowsTheRecordingTimeWhileRecording) {
  TempDataRoot root;
  Scene scene("GestureMacro");
  auto& recorder = scene.Find<TouchRecorderInput>();
  scene.Play(SampleScript().Tap(RecordButton()));
  ASSERT_TRUE(recorder.IsRecording());
  struct Case {
    float seconds;  // waited since the last case
    const char* shown;
  };
  // The waits add up, so the expected times are 0.5, 0.5 + 0.5 = 1.0 and 1.0 + 1.5 = 2.5 seconds
  // since the start.
  for (const Case& c : {Case{0.5f, "Recording... (Time: 0.5s)"}, Case{0.5f, "Recording... (Time: 1.0s)"},
                        Case{1.5f, "Recording... (Time: 2.5s)"}}) {
    scene.Seconds(c.seconds);
    EXPECT_EQ(scene.Text("Status"), c.shown);
  }
  // Stopping also makes the visualizer forget the start it saw, which the second half of the test
  // relies on.
  recorder.StopRecording();
  EXPECT_EQ(scene.Text("Status"), "Recorded 0 touches. Press 'P' to Play.") << "the click that started it was over";

  // Started while the visualizer was off: the newest sample's time.
  engine::Object& macroObject = *scene.Named("Macro");
  // Takes the visualizer's handlers off the recorder, so it does not hear the StartRecording that
  // follows.
  macroObject.SetActive(false);
  recorder.StartRecording();
  // The finger goes down and the script never lifts it. The 1.0 expected below therefore has to
  // come from a sample taken while it was held, not from the press at the beginning.
  scene.Play(SampleScript().Down(0, {640, 360}).Wait(1.0f));
  macroObject.SetActive(true);
  // Enabling only binds the handlers; it takes a frame's update to write the time.
  scene.Step();
  EXPECT_EQ(scene.Text("Status"), "Recording... (Time: 1.0s)");
}

// Plays three hand-made samples twice and checks place and colour after each. One handle is
// followed through every playback of a round, and starting again must give the same cursor.
TEST(TouchVisualizerTest, TheCursorFollowsThePlaybackRedWhilePressedAndIsMadeOnce) {
  TempDataRoot root;
  Scene scene("GestureMacro");
  auto& visualizer = scene.Find<TouchVisualizer>();
  auto& recorder = scene.Find<TouchRecorderInput>();
  EXPECT_EQ(scene.Named("Cursor"), nullptr) << "the template is hidden at start";
  auto recording = std::make_shared<TouchRecording>();
  // One finger going right in steps of 50 pixels and 0.1 seconds, with one sample for each phase
  // the cursor has to tell apart.
  recording->Touches = {{1, {100, 200}, 0.0f, engine::TouchPhase::Began},
                        {1, {150, 200}, 0.1f, engine::TouchPhase::Moved},
                        {1, {200, 200}, 0.2f, engine::TouchPhase::Ended}};
  struct Step {
    float seconds;
    engine::Vector3 at;
    engine::Color colour;
  };
  const engine::Color white = engine::Color::white(), red = engine::Color::red();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    recorder.StartPlayback(recording);
    // The cursor is made inside StartPlayback by the started event, so it must exist before any
    // frame has run.
    ASSERT_NE(visualizer.ActiveCursor(), nullptr);
    const engine::Handle<engine::UiImage> cursor = engine::HandleOf(*visualizer.ActiveCursor());
    // The waits of 0, 0.1 and 0.1 seconds lead to the samples at 0.0, 0.1 and 0.2. The middle one
    // must still be red, because a move does not change the colour.
    for (const Step& s : {Step{0.0f, {100, 200, 0}, red}, Step{0.1f, {150, 200, 0}, red}, Step{0.1f, {200, 200, 0}, white}}) {
      scene.Seconds(s.seconds);
      scene.Step();
      // The last sample may also end the playback, which hides the cursor. The checks for a
      // visible cursor no longer apply then, and the ones after the loop take over.
      if (!recorder.IsPlaying()) break;
      ASSERT_TRUE(cursor.Get()->Owner().ActiveSelf());
      const engine::Vector3 at = cursor.Get()->Owner().Transform().position();
      EXPECT_NEAR(at.x, s.at.x, 1e-3f);
      EXPECT_NEAR(at.y, s.at.y, 1e-3f);
      EXPECT_EQ(cursor.Get()->color, s.colour) << "Moved keeps the colour";
    }
    scene.Seconds(0.2f);
    ASSERT_TRUE(cursor.Get());
    EXPECT_FALSE(cursor.Get()->Owner().ActiveSelf()) << "hidden when the playback ends";
    // The lift made it white and hiding leaves the colour alone.
    EXPECT_EQ(cursor.Get()->color, white);
    EXPECT_EQ(scene.Text("Status"), "Playback Finished.");
    if (round == 1) continue;
    // Started only to compare the handles, then stopped so that the next round begins with a
    // playback of its own.
    recorder.StartPlayback(recording);
    EXPECT_TRUE(engine::HandleOf(*visualizer.ActiveCursor()) == cursor) << "the second playback reuses the cursor";
    recorder.StopPlayback();
  }
}

// Gives balanced brackets: a depth of 3 is "[[[]]]". The text is well formed, so its depth is the
// only thing unusual about it.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// Loads that fail report a line and a status, play nothing, and leave the sample usable.
TEST(GestureMacroSystemTest, MissingCorruptAndHostileFilesFailWithALineAndTheSampleStaysUsable) {
  struct Case {
    const char* name;
    // False leaves the folder empty, which is the case of a missing file.
    bool write;
    std::string text;
    const char* status;
    // Null where no warning is expected, as for a file that loads but has no touches.
    const char* line;  // a warning that says why
  };
  // Well-formed JSON of a little over 9 MiB with an empty touch list. If it were read after all,
  // the status would be the one for no touches, so the expected status shows that it was refused.
  const std::string huge = R"({"Name":")" + std::string(9u * 1024 * 1024, 'x') + R"(","Touches":[],"Duration":0})";
  // The texts go wrong at different stages: JSON cut off in the middle, a string where the list
  // belongs, a phase of 9, 100000 nested brackets, an oversized name, and finally a sound file
  // with nothing to play.
  const std::vector<Case> cases = {
      {"missing", false, "", "No saved macro to play.", "[GestureMacroSystem] No macro file \"star_gesture.json\" to play."},
      {"corrupt", true, "{\"Name\":\"star\",\"Touches\":[{\"FingerID\":0,", "Could not load the macro file (see the log).",
       "[TouchRecorderInput] Refused the recording \"star_gesture.json\""},
      {"wrong kind", true, R"({"Name":"star","Touches":"many","Duration":1})", "Could not load the macro file (see the log).",
       "[TouchRecorderInput] Refused the recording \"star_gesture.json\": a field has the wrong kind of value"},
      {"unknown phase", true, R"({"Name":"","Touches":[{"FingerID":0,"Position":{"x":1,"y":2},"Time":0,"Phase":9}],"Duration":0})",
       "Could not load the macro file (see the log).", "a sample has an unknown touch phase"},
      {"deep", true, Nested(100000), "Could not load the macro file (see the log).",
       "[TouchRecorderInput] Refused the recording \"star_gesture.json\""},
      {"huge", true, huge, "Could not load the macro file (see the log).",
       "[TouchRecorderInput] Refused the recording \"star_gesture.json\""},
      {"no touches", true, R"({"Name":"","Touches":[],"Duration":0})", "The saved macro holds no touches.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that the star saved at the end of one cannot hide the missing
    // or bad file of the next.
    TempDataRoot root;
    if (c.write) WriteFile(root.Path() / "star_gesture.json", c.text);
    Scene scene("GestureMacro");
    auto& macro = scene.Find<GestureMacroSystem>();
    auto& recorder = scene.Find<TouchRecorderInput>();
    // Created after the scene, so lines logged while it was being set up are not counted.
    engine::LogCapture log;
    scene.Play(SampleScript().Tap(PlayButton()).WaitFrames(2));
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_EQ(scene.Text("MacroStatus"), c.status);
    if (c.line) {
      EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.line)) << c.line;
    }
    // A bad file counts as an expected event: it may warn, but must not log an error or an
    // exception.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
    if (c.write) {
      // Compares sizes to show that a failed load neither deletes nor shortens the file.
      EXPECT_EQ(std::filesystem::file_size(root.Path() / "star_gesture.json"), c.text.size()) << "the file is kept";
    }

    RecordStar(scene);  // still usable: the new macro replaces the bad file and plays
    macro.LoadAndPlayMacro();
    EXPECT_TRUE(recorder.IsPlaying());
    scene.ExpectClean();
  }
}

// Makes the save fail in two ways, once on disk and once because of the name, then saves the same
// recording under another name to prove that it was not lost.
TEST(GestureMacroSystemTest, AFailedSaveIsReportedAndTheRecordingIsKept) {
  struct Case {
    const char* name;
    std::string fileName;
    bool folderInTheWay;  // a folder stands where the file would go
    // Part of the expected line; the two cases are reported by different sources, as the tags
    // show.
    const char* line;
  };
  const std::vector<Case> cases = {
      {"folder in the way", "star_gesture.json", true, "[GestureMacroSystem] Could not save the macro to \"star_gesture.json\""},
      {"name leaving the folder", "../star_gesture.json", false, "[Files] Refused path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataRoot root;
    // The inner folder keeps the blocking one from being empty, so a simple remove could not clear
    // it out of the way.
    if (c.folderInTheWay) std::filesystem::create_directories(root.Path() / c.fileName / "inside");
    Scene scene("GestureMacro");
    auto& macro = scene.Find<GestureMacroSystem>();
    // Set before recording, because RecordStar ends with the tap that saves.
    macro._macroFileName = c.fileName;
    engine::LogCapture log;
    RecordStar(scene);
    EXPECT_EQ(scene.Text("MacroStatus"), "Could not save the macro.");
    // Accepts either level, since this test is about the reason being logged and not about how
    // severe it is.
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.line) ||
                log.ContainsSubstring(engine::LogLevel::Error, c.line))
        << c.line;
    // Stops here if the recording is gone, as the next line reads through the pointer.
    ASSERT_TRUE(scene.Find<TouchRecorderInput>().CurrentRecording());
    EXPECT_GT(scene.Find<TouchRecorderInput>().CurrentRecording()->Touches.size(), 40u) << "the recording stays in memory";
    macro._macroFileName = "star_gesture_2.json";  // and can still be saved elsewhere
    // Nothing is being recorded any more, so this writes the finished recording kept in memory.
    macro.StopAndSaveMacro();
    EXPECT_TRUE(std::filesystem::is_regular_file(root.Path() / "star_gesture_2.json"));
  }
}

}  // namespace
