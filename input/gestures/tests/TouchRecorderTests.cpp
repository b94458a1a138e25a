// Recording scripted touches and the mouse, the recording file round trip in a temporary
// folder, playback timing, and hostile files.

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/files/DataFolder.h"
#include "input/gestures/TouchRecorderInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Runs the recorder through recording, saving, loading and playback, with its files in a temporary
// folder that belongs to one test. Scripted input goes in frame by frame, and the samples are read
// back from CurrentRecording(), which stays available after recording stops. During playback the
// handlers fill `played` and `playedAt` side by side, so equal indexes describe the same sample. A
// test that checks times must set `playbackStart` just before it starts playback.
class TouchRecorderTest : public GestureTest {
 protected:
  TouchRecorderTest() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running at the same time apart, and the counter does so
    // for the tests within one program.
    folder = std::filesystem::temp_directory_path() /
             ("qv_touch_recorder_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    recorder = &AddGesture<TouchRecorderInput>([this](TouchRecorderInput& r) { r._recordingFolder = folder.string(); });
    recorder->OnTouchPlayback() += [this](const TouchRecordData& d) {
      played.push_back(d);
      playedAt.push_back(engine::Time::Now() - playbackStart);
    };
    recorder->OnPlaybackCompleted() += [this] { lines.push_back("PlaybackCompleted"); };
  }
  // This takes the saved and hand-written files along, so a test that writes to the folder needs
  // no tidying of its own.
  ~TouchRecorderTest() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a test loads it.
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  std::filesystem::path folder;
  TouchRecorderInput* recorder = nullptr;
  std::vector<TouchRecordData> played;
  std::vector<float> playedAt;
  float playbackStart = 0.0f;
};

TEST_F(TouchRecorderTest, TheRecordKeyRecordsTouchesAndTheMouseFrameByFrame) {
  Script().KeyDown(engine::Key::R);
  // The finger lands in the same frame as the key press, and its Began still becomes the first
  // sample, at time 0.
  Script().BeginTouch(3, {100, 100});
  Step();
  Script().KeyUp(engine::Key::R);
  ASSERT_TRUE(recorder->IsRecording());
  Script().MoveTouch(3, {110, 100});
  Step();
  Step();  // resting: stored too
  Script().EndTouch(3);
  Step();
  // The mouse alone (emulation follows no finger now).
  Script().MouseMove({500, 500});
  Script().MouseDown(0);
  Step();
  Step();
  Script().MouseUp(0);
  Step();
  // The same key stops the recording, but the press must be a new one, which is why the key was
  // let go earlier.
  Script().KeyDown(engine::Key::R);
  Step();
  EXPECT_FALSE(recorder->IsRecording());
  const auto& r = *recorder->CurrentRecording();
  std::vector<std::pair<int, int>> samples;  // finger, phase
  for (const auto& s : r.Touches) samples.emplace_back(s.FingerID, static_cast<int>(s.Phase));
  // The finger's own frames (the mouse its press emulates is not stored again), then the
  // real mouse: Began, Moved (held), Ended.
  ASSERT_EQ(samples.size(), 7u);
  EXPECT_EQ(samples.front(), (std::pair<int, int>{3, 0}));
  EXPECT_NEAR(r.Touches.front().Time, 0.0f, 1e-6f);
  // Phases are compared as numbers: 0 began, 1 moved, 3 ended. The mouse is stored as finger 0,
  // and a button held without movement counts as moved, where a resting finger is stationary.
  const std::vector<std::pair<int, int>> mouseTail{{0, 0}, {0, 1}, {0, 3}};
  ASSERT_GE(samples.size(), 3u);
  const std::vector<std::pair<int, int>> tail(samples.end() - 3, samples.end());
  EXPECT_EQ(tail, mouseTail);
  int fingerSamples = 0;
  for (const auto& [f, p] : samples) fingerSamples += f == 3 ? 1 : 0;
  EXPECT_EQ(fingerSamples, 4) << "began, moved, stationary, ended";
  EXPECT_GT(r.Duration, 0.0f);
  EXPECT_TRUE(r.Name.empty());
}

TEST_F(TouchRecorderTest, TwoFingersHeldWithTheMouseEmulatedGiveOneSamplePerFingerPerFrame) {
  ASSERT_TRUE(engine::Input::SimulateMouseWithTouches());
  recorder->StartRecording();
  Script().BeginTouch(0, {100, 100});
  Script().BeginTouch(1, {300, 100});
  Step();
  ASSERT_TRUE(engine::Input::MouseHeld(0)) << "the emulation presses the mouse with the first finger";
  // The count starts at 1 because the frame in which the fingers landed has already been stepped.
  // That makes 60 frames of two fingers, 120 samples; storing the emulated mouse as well would add
  // one more in each frame.
  for (int frame = 1; frame < 60; ++frame) Step();  // one second at 60 frames a second
  recorder->StopRecording();
  const auto& touches = recorder->CurrentRecording()->Touches;
  ASSERT_EQ(touches.size(), 120u);
  // Within a frame the fingers keep their order, so even samples belong to finger 0 and odd ones
  // to finger 1.
  for (std::size_t i = 0; i < touches.size(); ++i) EXPECT_EQ(touches[i].FingerID, static_cast<int>(i % 2)) << "sample " << i;
}

TEST_F(TouchRecorderTest, SaveLoadAndPlayBackAtDoubleSpeed) {
  auto made = std::make_shared<TouchRecording>();
  made->Touches = {{1, {10, 20}, 0.0f, engine::TouchPhase::Began}, {1, {30, 40}, 1.0f, engine::TouchPhase::Ended}};
  made->Duration = 1.0f;
  // SaveRecording takes no recording, it writes the current one. Starting playback makes `made`
  // current, and stopping at once leaves it so. The events this raises are thrown away below.
  recorder->StartPlayback(made);
  recorder->StopPlayback();
  ASSERT_TRUE(recorder->SaveRecording("demo.json"));
  played.clear();
  Take();

  const std::shared_ptr<TouchRecording> loaded = recorder->LoadRecording("demo.json");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Touches.size(), 2u);
  EXPECT_EQ(loaded->Touches[1].Position, Vector2(30, 40));
  EXPECT_EQ(loaded->Touches[1].Phase, engine::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(loaded->Duration, 1.0f);
  const std::string text = *engine::DataFolder(folder).ReadText("demo.json");
  EXPECT_LT(text.find("\"Name\""), text.find("\"Touches\""));
  EXPECT_LT(text.find("\"Touches\""), text.find("\"Duration\""));

  // The speed divides the sample times: the one at 1.0 s is due after 0.5 s. A sample goes out in
  // a frame, so it may come up to one frame late, which the tolerance allows.
  recorder->_playbackSpeed = 2.0f;
  playbackStart = engine::Time::Now();
  recorder->StartPlayback(loaded);
  EXPECT_EQ(recorder->CurrentRecording(), loaded);
  // 40 frames are 0.67 s, enough for the 0.5 s that playback takes at this speed.
  Step(40);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_NEAR(playedAt[1], 0.5f, 1.0f / 60.0f + 1e-4f) << "1.0 s at speed 2";
  EXPECT_EQ(Take(), (Lines{"PlaybackCompleted"}));
  // Stopping while idle still reports completion.
  recorder->StopPlayback();
  EXPECT_EQ(Take(), (Lines{"PlaybackCompleted"}));
}

TEST_F(TouchRecorderTest, LoopingRestartsAndAnEmptyRecordingLoadsButDoesNotPlay) {
  auto made = std::make_shared<TouchRecording>();
  made->Touches = {{0, {1, 1}, 0.1f, engine::TouchPhase::Began}};
  recorder->_loopPlayback = true;
  recorder->StartPlayback(made);
  // 20 frames are 0.33 s, which leaves room for the sample at 0.1 s to come round again.
  Step(20);
  EXPECT_GE(played.size(), 2u) << "the first sample again once its time passed anew";
  EXPECT_TRUE(recorder->IsPlaying());
  recorder->StopPlayback();

  // No frame passes between start and stop, so the recording has no samples, yet it can be saved
  // and loaded.
  recorder->StartRecording();
  recorder->StopRecording();
  ASSERT_TRUE(recorder->SaveRecording("empty.json"));
  const auto empty = recorder->LoadRecording("empty.json");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Touches.empty());
  // Looping is still on here, so playback that did start would go round with nothing to play.
  recorder->StartPlayback(empty);
  EXPECT_FALSE(recorder->IsPlaying());
}

TEST_F(TouchRecorderTest, HostileNamesAndFilesAreRefusedWithALogLine) {
  EXPECT_EQ(recorder->LoadRecording("missing.json"), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "a missing file is silent";
  // This gives the recorder something to save; the refusals below are then due to the names alone.
  recorder->StartRecording();
  recorder->StopRecording();
  // The last name begins inside the folder but resolves to "../b.json", so looking at the start of
  // a name is not enough.
  for (const char* name : {"../escape.json", "/tmp/absolute.json", "a/../../b.json"}) {
    capture.Clear();
    EXPECT_FALSE(recorder->SaveRecording(name)) << name;
    EXPECT_EQ(recorder->LoadRecording(name), nullptr) << name;
    EXPECT_GE(capture.Count(engine::LogLevel::Warning), 1u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.json"));

  std::string many = "{\"Name\":\"\",\"Touches\":[";
  // The loop runs up to and including MaxSamples, which makes one entry more than the limit.
  for (std::size_t i = 0; i <= TouchRecorderInput::MaxSamples; ++i) many += i ? ",0" : "0";
  many += "],\"Duration\":1}";
  // The files fail for different reasons: nesting 100000 deep, text that breaks off, a root that
  // is no object, a phase number out of range, too many samples, and one byte more than the size
  // limit.
  const std::pair<const char*, std::string> files[] = {
      {"bomb.json", "{\"Touches\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"broken.json", "{\"Touches\":[{\"FingerID\":1"},
      {"array.json", "[1,2,3]"},
      {"phase.json", "{\"Touches\":[{\"FingerID\":1,\"Position\":{\"x\":1,\"y\":2},\"Time\":0,\"Phase\":9}]}"},
      {"many.json", many},
      {"huge.json", std::string(TouchRecorderInput::MaxFileBytes + 1, ' ')},
  };
  for (const auto& [name, text] : files) {
    WriteFile(name, text);
    // The log is emptied for each file, so a warning about an earlier one cannot satisfy the
    // check.
    capture.Clear();
    EXPECT_EQ(recorder->LoadRecording(name), nullptr) << name;
    EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, std::string("[TouchRecorderInput] Refused the recording \"") + name))
        << name;
  }
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
