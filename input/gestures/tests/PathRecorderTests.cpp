// The path recorder: recordings made from drawings, the bounded slots, timed and untimed
// playback, and the JSON round trip with hostile text.

#include "input/gestures/PathRecorderInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Draws with scripted fingers, then checks what the recorder stores, plays back, exports and
// imports. The fixture keeps one recorder and writes its start and completion events to lines,
// while playback positions go to updates with their progress. A recording begins and ends with
// touches, whereas playback advances as frames are stepped. Updates are not cleared between
// playbacks, so a test reads the last entry or the count of a single playback.
class PathRecorderTest : public GestureTest {
 protected:
  PathRecorderTest() {
    AddManager();
    rec = &AddGesture<PathRecorderInput>();
    rec->OnRecordingStarted() += [this] { lines.push_back("RecordingStarted"); };
    rec->OnRecordingCompleted() += [this](const RecordedPath& p) { lines.push_back("RecordingCompleted " + std::to_string(p.Points.size())); };
    rec->OnPlaybackStarted() += [this] { lines.push_back("PlaybackStarted"); };
    rec->OnPlaybackCompleted() += [this] { lines.push_back("PlaybackCompleted"); };
    rec->OnPlaybackUpdate() += [this](Vector2 p, float progress) { updates.emplace_back(p, progress); };
  }
  // The first touch is a point of its own, so points - 1 moves follow, 10 px apart: Draw(5) covers
  // x from 100 to 140.
  void Draw(int points, int finger = 0) {
    Begin(finger, {100, 100});
    for (int i = 1; i < points; ++i) Move(finger, {100.0f + 10.0f * static_cast<float>(i), 100.0f});
    End(finger);
  }
  PathRecorderInput* rec = nullptr;
  std::vector<std::pair<Vector2, float>> updates;
};

TEST_F(PathRecorderTest, ADrawingIsRecordedWithItsTimingAndTheSlotsDropTheOldest) {
  Draw(5);
  EXPECT_EQ(Take(), (Lines{"RecordingStarted", "RecordingCompleted 5"}));
  const RecordedPath r = rec->LastRecording();
  // Searching back from position 0 can match only there, so this tests the prefix; six more
  // characters make up the 16.
  EXPECT_EQ(r.Name.rfind("Recording_", 0), 0u);
  EXPECT_EQ(r.Name.size(), 16u);
  EXPECT_EQ(r.Metadata, "Points: 5");
  ASSERT_TRUE(r.Timestamps);
  EXPECT_EQ(r.Timestamps->size(), 5u);
  EXPECT_FLOAT_EQ(r.Timestamps->front(), 0.0f);
  EXPECT_NEAR(r.TotalTime, 5.0f / 60.0f, 1e-3f);
  // Eleven drawings are made for ten slots, so the one with five points falls out and a
  // three-point one is in front.
  for (int i = 0; i < 10; ++i) Draw(3);
  EXPECT_EQ(rec->RecordingCount(), 10);
  EXPECT_EQ(rec->Recordings().front().Points.size(), 3u) << "the first recording went";
  rec->RemoveRecording(10);
  rec->RemoveRecording(-1);
  EXPECT_EQ(rec->RecordingCount(), 10);
  rec->RemoveRecording(0);
  EXPECT_EQ(rec->RecordingCount(), 9);
}

TEST_F(PathRecorderTest, ASecondFingersLiftStoresThePointsSoFar) {
  Begin(0, {100, 100});
  Move(0, {150, 100});
  Move(0, {200, 100});
  Begin(1, {500, 500});
  End(1);
  // The first finger goes on as if nothing had happened: the recording stored at three points is
  // stored again with four.
  Move(0, {250, 100});
  End(0);
  EXPECT_EQ(Take(), (Lines{"RecordingStarted", "RecordingCompleted 3", "RecordingCompleted 4"}));
  ASSERT_TRUE(rec->LastRecording().Timestamps);
  EXPECT_EQ(rec->LastRecording().Timestamps->size(), 4u) << "the second finger did not restart the recording";
}

TEST_F(PathRecorderTest, TimedPlaybackAtDoubleSpeedFinishesInHalfTheTime) {
  RecordedPath p;
  p.Points = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  p.Timestamps = std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f};
  p.TotalTime = 0.6f;
  rec->SetPlaybackSpeed(10.0f);
  EXPECT_FLOAT_EQ(rec->PlaybackSpeed(), 5.0f);
  rec->SetPlaybackSpeed(0.0f);
  EXPECT_FLOAT_EQ(rec->PlaybackSpeed(), 0.1f);
  rec->SetPlaybackSpeed(2.0f);
  rec->PlayRecording(p);
  int frames = 0;
  while (rec->IsPlaying() && frames < 100) {
    Step();
    ++frames;
  }
  // TotalTime decides the end, not the last timestamp: 0.6 s at speed 2 takes 18 frames, while the
  // timestamp 0.3 would be reached after 9.
  EXPECT_EQ(frames, 18) << "0.3 s at 60 frames per second";
  ASSERT_EQ(updates.size(), 3u) << "the last point is never reported";
  EXPECT_EQ(updates[2].first, Vector2(20, 0));
  EXPECT_EQ(Take(), (Lines{"PlaybackStarted", "PlaybackCompleted"}));
}

TEST_F(PathRecorderTest, UntimedPlaybackInterpolatesAndAZeroTimeStopsAtOnce) {
  RecordedPath p;
  p.Points = {{0, 0}, {60, 0}};
  p.TotalTime = 1.0f;
  rec->PlayRecording(p);
  Step(30);
  ASSERT_FALSE(updates.empty());
  // Half of the one second has passed, so the point is halfway from 0 to 60; a frame moves it 1
  // px, and the tolerance allows for one and a half.
  EXPECT_NEAR(updates.back().first.x, 30.0f, 1.5f);
  EXPECT_NEAR(updates.back().second, 0.5f, 0.02f);
  p.TotalTime = 0.0f;
  rec->PlayRecording(p);  // replaces the running one without a completion
  Step();
  EXPECT_FALSE(rec->IsPlaying());
  EXPECT_EQ(Take(), (Lines{"PlaybackStarted", "PlaybackStarted", "PlaybackCompleted"}));
  rec->PlayRecording(RecordedPath{});  // no points: ignored
  rec->PlayRecording(7);
  EXPECT_FALSE(rec->IsPlaying());
}

TEST_F(PathRecorderTest, ExportImportRoundTripAndRefusedText) {
  Draw(4);
  const auto json = rec->ExportRecording(0);
  ASSERT_TRUE(json);
  EXPECT_NE(json->find("\"Points\""), std::string::npos);
  EXPECT_FALSE(rec->ExportRecording(3));
  rec->ImportRecording(*json);
  ASSERT_EQ(rec->RecordingCount(), 2);
  EXPECT_EQ(rec->Recordings()[1].Points, rec->Recordings()[0].Points);
  EXPECT_EQ(rec->Recordings()[1].Timestamps, rec->Recordings()[0].Timestamps);
  struct Bad {
    const char* name;
    std::string text;
  };
  std::string many = "{\"Points\":[";
  // Runs to MaxImportPoints inclusive, which makes one point too many; every point but the first
  // gets a comma in front.
  for (std::size_t i = 0; i <= PathRecorderInput::MaxImportPoints; ++i) many += i ? ",{\"x\":1,\"y\":1}" : "{\"x\":1,\"y\":1}";
  many += "]}";
  const Bad bad[] = {{"not JSON", "{oops"},
                     {"not an object", "[1,2]"},
                     {"wrong kind", "{\"Points\":\"many\"}"},
                     {"nested too deep", std::string(64, '[') + std::string(64, ']')},
                     {"too many points", many}};
  for (const Bad& b : bad) {
    // Old messages are cleared so that each bad text must log its own error, and the count shows
    // that nothing of it was stored.
    capture.Clear();
    rec->ImportRecording(b.text);
    EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "[PathRecorder] Import failed: ")) << b.name;
    EXPECT_EQ(rec->RecordingCount(), 2) << b.name;
  }
  rec->ImportRecording("{\"Name\":\"empty\"}");
  EXPECT_EQ(rec->RecordingCount(), 3) << "a record without points is stored";
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
