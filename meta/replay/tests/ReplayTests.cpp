/*
 * Checks the replay feature from configuration to sharing without a device. The director tests
 * publish gameplay signals on the fixture's bus and compare what comes out: calls made on a fake
 * capture service, counts on a fake thumbnail provider, and state and share signals gathered by
 * the fixture. The factory and thumbnail tests use the real classes with a simulated screen,
 * device profile and runtime. Since the fake answers inside each call, a whole start or stop is
 * over when Publish returns, and the tests can assert straight away.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/devices/Screen.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/replay/ReplayCaptureConfig.h"
#include "meta/replay/ReplayCaptureDirector.h"
#include "meta/replay/ReplayServices.h"
#include "meta/replay/ScreenshotThumbnailProvider.h"

namespace {

using namespace Quorvel::Replay;
using namespace Quorvel::Signals;

// Gives each test an empty in-memory preference store, a bus and a log capture. The device
// profile, screen and preferences are process-wide, so the destructor puts them back before the
// next test runs.
class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() {
    engine::Log::SetEchoToStderr(false);
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    bus.Subscribe<ReplayRecordingStateChangedSignal>(engine::Action<ReplayRecordingStateChangedSignal>(
        [this](ReplayRecordingStateChangedSignal s) { states.push_back(s.IsRecording); }));
    bus.Subscribe<ReplayShareFinishedSignal>(engine::Action<ReplayShareFinishedSignal>(
        [this](ReplayShareFinishedSignal s) { shares.push_back(s.Success); }));
  }
  ~ReplayTest() override {
    engine::DeviceInfo::Reset();
    engine::Screen::Reset();
    engine::StoredPreferences::DeleteAll();
    engine::Log::SetEchoToStderr(true);
  }

  Quorvel::Core::EventBus bus;
  // One entry for each state signal in the order published, so a test can compare the whole
  // history and also notice a signal too many.
  std::vector<bool> states;
  std::vector<bool> shares;
  engine::LogCapture log;
};

// Counts requests and makes no picture, which lets the director tests run without a screen or a
// runtime.
class CountingThumbnails final : public IReplayThumbnailProvider {
 public:
  engine::Texture2D* Thumbnail() const override { return nullptr; }
  void CaptureNow() override { ++captures; }
  void Clear() override { ++clears; }
  int captures = 0;
  int clears = 0;
};

// A capture service that records and answers at once, as a device's would.
class FakeCapture final : public IReplayCaptureService {
 public:
  bool IsSupported() const override { return true; }
  bool IsRecording() const override { return recording; }
  bool HasRecording() const override { return saved; }
  bool UsesRollingBuffer() const override { return false; }
  engine::Event<>& RecordingBecameAvailable() override { return available; }
  // The recording flag changes before the answer is given, so the director's callback already sees
  // the new state. An outcome other than Started leaves the flag as it was.
  void StartCapture(engine::Action<ReplayCaptureStartOutcome> answer) override {
    calls.push_back("start");
    if (startAnswer == ReplayCaptureStartOutcome::Started) recording = true;
    answer(startAnswer);
  }
  void PauseCapture() override {
    calls.push_back("pause");
    recording = false;
  }
  void ResumeCapture() override {
    calls.push_back("resume");
    recording = true;
  }
  // The recording counts as saved before the answer, but the availability event is not raised
  // here; a test raises it by hand when it wants that step.
  void StopCapture(engine::Action<bool> answer) override {
    calls.push_back("stop");
    recording = false;
    saved = true;
    answer(true);
  }
  void DiscardCapture() override {
    calls.push_back("discard");
    recording = saved = false;
  }
  void Shutdown() override { calls.push_back("shutdown"); }
  // The text goes into the call list, so comparing the list also checks the wording of the share
  // message.
  void Share(const std::string& text, const std::string&, engine::Action<bool> answer) override {
    calls.push_back("share " + text);
    answer(true);
  }
  bool recording = false;
  bool saved = false;
  ReplayCaptureStartOutcome startAnswer = ReplayCaptureStartOutcome::Started;
  engine::Event<> available;
  std::vector<std::string> calls;
};

// The asset's numbers at hostile values come out in range, each with a warning.
TEST_F(ReplayTest, TheAssetsNumbersAreHeldToTheirRanges) {
  // The asset is read from a real file in a temporary folder mounted as a resource root, so the
  // test covers parsing as well as the clamping.
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  std::ofstream(folder / "ReplayCaptureConfig.json")
      << R"({"minLevelIndex": -1, "maxRecordSeconds": -1, "maxRecordingsPerSession": -1,
            "minSystemMemoryMB": 2147483647, "minWaitPopupSeconds": 1e30, "previewThumbnailWidth": 2147483647})";
  const auto config = ReplayCaptureConfig::Load();
  // Mounts are shared by the whole process; undoing them here, before the first fatal assertion,
  // keeps the folder out of later tests.
  engine::Resources::UnmountAll();
  ASSERT_NE(config, nullptr);
  struct Case {
    double got, used;
    const char* warning;
  };
  // Values below a range come out at its lower end and values above it at its upper end, so -1
  // becomes 0 and 2147483647 MB becomes 1048576. The popup wait's warning is matched by its field
  // name alone, which leaves the printed form of 1e30 open.
  const Case cases[] = {
      {double(config->minLevelIndex), 0, "field 'minLevelIndex' -1 is outside 0..100000; using 0"},
      {config->maxRecordSeconds, 0, "field 'maxRecordSeconds' -1 is outside 0..3600; using 0"},
      {double(config->maxRecordingsPerSession), 0, "field 'maxRecordingsPerSession' -1 is outside 0..100000; using 0"},
      {double(config->minSystemMemoryMB), 1048576,
       "field 'minSystemMemoryMB' 2147483647 is outside 0..1048576; using 1048576"},
      {config->minWaitPopupSeconds, 10, "field 'minWaitPopupSeconds'"},
      {double(config->previewThumbnailWidth), 1440,
       "field 'previewThumbnailWidth' 2147483647 is outside 120..1440; using 1440"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.got, c.used) << c.warning;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning,
                                      std::string("[Resources] Config 'ReplayCaptureConfig': ") + c.warning))
        << c.warning;
  }
}

TEST_F(ReplayTest, ThumbnailSizeFollowsTheScreensAspect) {
  struct Case {
    int target, screenW, screenH, width, height;
  };
  // The exact heights are 1040, 853.33, 28.44, 0.6, 100.5 and 101.5. The third case first has its
  // width raised from 10 to 16, the fourth has its height raised to 16, and the last two are ties
  // that go to the even neighbour, 100 and 102.
  for (const Case c : {Case{480, 1080, 2340, 480, 1040}, Case{480, 1080, 1920, 480, 853}, Case{10, 1080, 1920, 16, 28},
                       Case{120, 2000, 10, 120, 16}, Case{100, 200, 201, 100, 100}, Case{100, 200, 203, 100, 102}}) {
    int width = 0, height = 0;
    ScreenshotThumbnailProvider::ThumbnailSize(c.target, c.screenW, c.screenH, width, height);
    EXPECT_EQ(width, c.width) << c.target << " " << c.screenW << "x" << c.screenH;
    EXPECT_EQ(height, c.height) << c.target << " " << c.screenW << "x" << c.screenH;
  }
  for (const auto& [given, kept] : {std::pair{60, 120}, std::pair{4000, 1440}, std::pair{480, 480}}) {
    EXPECT_EQ(ReplayCaptureConfig::ClampThumbnailWidth(given), kept);
  }
}

TEST_F(ReplayTest, AClearedStageGivesOneThumbnailPerLevel) {
  auto thumbnails = std::make_shared<CountingThumbnails>();
  // With no configuration and no capture service the director falls back to defaults and the null
  // service, so the thumbnail is the part under test.
  ReplayCaptureDirector director(nullptr, nullptr, &bus, thumbnails);
  bus.Publish(LevelLoadedSignal(3, 5, 4));
  bus.Publish(StageSettledSignal(2, 1));  // objects remain
  EXPECT_EQ(thumbnails->captures, 0);
  // Two settled signals with nothing left and then the win are three chances for a capture, yet
  // the level gets one.
  bus.Publish(StageSettledSignal(0, 2));
  bus.Publish(StageSettledSignal(0, 0));
  bus.Publish(LevelWonSignal(3, 1));
  EXPECT_EQ(thumbnails->captures, 1);
  // A lost level takes none, and the next load (with nothing recorded) publishes nothing.
  bus.Publish(LevelLoadedSignal(4, 5, 4));
  bus.Publish(StageSettledSignal(1, 0));
  bus.Publish(LevelLostSignal(4, 1));
  EXPECT_EQ(thumbnails->captures, 1);
  bus.Publish(LevelLoadedSignal(4, 5, 4));
  EXPECT_TRUE(states.empty());
  // Matches the three loads published above; clearing on a load keeps the previous level's picture
  // from being shown for the new one.
  EXPECT_EQ(thumbnails->clears, 3);
  director.Dispose();
  // Would bring a second capture if the disposed director were still subscribed.
  bus.Publish(StageSettledSignal(0, 0));
  EXPECT_EQ(thumbnails->captures, 1);
}

TEST_F(ReplayTest, TheThumbnailIsReadBackFromTheRenderersTargetsAtTheEndOfTheFrame) {
  // The capture is a routine, so it moves on only when this runtime steps frames.
  engine::Runtime runtime;
  // With the default target of 480 this screen gives 480 by 1040, the size expected below.
  engine::Screen::SetSize(1080, 2340);
  ReplayCaptureConfig config;
  engine::Object& host = engine::Object::Create("Gameplay");
  auto provider = ReplayCaptureServiceFactory::CreateThumbnailProvider(&config, &host);
  auto* link = dynamic_cast<ThumbnailProviderLink*>(provider.get());
  ASSERT_NE(link, nullptr);
  provider->CaptureNow();
  provider->CaptureNow();  // one capture at a time
  EXPECT_TRUE(link->Provider()->Capturing());
  // Two frames are needed: the routine waits for the end of the first and reads the pixels in the
  // second.
  runtime.StepFrames(2);
  EXPECT_FALSE(link->Provider()->Capturing());
  engine::Texture2D* picture = provider->Thumbnail();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 480);
  EXPECT_EQ(picture->Height(), 1040);
  EXPECT_EQ(picture->Format(), engine::TextureFormat::RGB24);
  const auto png = link->Provider()->EncodePng();
  // A PNG opens with an eight-byte signature whose second byte is the letter P, so a longer result
  // with that letter has a header and some content.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  provider->CaptureNow();
  runtime.StepFrames(2);
  EXPECT_EQ(provider->Thumbnail(), picture);  // the same size reuses the texture
  provider->Clear();
  EXPECT_EQ(provider->Thumbnail(), nullptr);
  engine::Object::Destroy(host);
  // The step lets the destruction finish before the link is asked again.
  runtime.StepFrames(1);
  EXPECT_EQ(provider->Thumbnail(), nullptr);  // the link reads the gone component as none
}

TEST_F(ReplayTest, TheFactoryLogsWhyRecordingIsOffAndAlwaysMakesTheNullService) {
  struct Case {
    const char* name;
    bool disabled, denied;
    int memory;
    const char* line;  // null: nothing logged
  };
  // The first case has all three reasons at once and the second has two, so they pin the order of
  // the checks and not just the messages. In the last, 4096 MB is above the default gate of 2500
  // and nothing is logged.
  const Case cases[] = {
      {"player disabled it", true, true, 1000, "[Replay] Disabled by the player; recording off."},
      {"permission declined", false, true, 1000,
       "[Replay] Screen-recording permission was declined earlier; not asking again."},
      {"little memory", false, false, 2000, "[Replay] Device has 2000MB RAM (< 2500MB gate). Recording disabled."},
      {"nothing against it", false, false, 4096, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    ReplayPreferences::SetDisabledByPlayer(c.disabled);
    ReplayPreferences::SetPermissionDenied(c.denied);
    // Shows that the setters save at once, so a choice does not depend on a later save call.
    EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges());
    // Changes the memory alone in a copy of the current profile; the fixture's destructor restores
    // the original.
    engine::DeviceProfile profile = engine::DeviceInfo::Current();
    profile.systemMemoryMB = c.memory;
    engine::DeviceInfo::Set(profile);
    ReplayCaptureConfig config;
    auto service = ReplayCaptureServiceFactory::Create(&config);
    ASSERT_NE(dynamic_cast<NullReplayCaptureService*>(service.get()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Information), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Information, c.line));
    }
  }
  ReplayPreferences::Clear();
  EXPECT_FALSE(engine::StoredPreferences::HasKey(ReplayPreferences::DisabledKey));
  ReplayCaptureConfig noPreview;
  noPreview.showSharePreview = false;
  engine::Runtime runtime;
  engine::Object& host = engine::Object::Create("Host");
  // A missing configuration and one without the share preview must each give the null provider,
  // even though the host is there.
  const ReplayCaptureConfig* configs[] = {nullptr, &noPreview};
  for (const ReplayCaptureConfig* config : configs) {
    auto provider = ReplayCaptureServiceFactory::CreateThumbnailProvider(config, &host);
    EXPECT_NE(dynamic_cast<NullReplayThumbnailProvider*>(provider.get()), nullptr);
    EXPECT_EQ(provider->Thumbnail(), nullptr);
  }
}

// Level 1 is refused by the minimum of 2, then level 5 runs through start, loss, revive, win and
// share. The state signals follow the capture calls: start gives true, pause false, resume true
// and stop false.
TEST_F(ReplayTest, ARecordingFollowsTheLevelThroughLossReviveWinAndShare) {
  auto capture = std::make_shared<FakeCapture>();
  auto config = std::make_shared<ReplayCaptureConfig>();
  ReplayCaptureDirector director(config, capture, &bus, std::make_shared<CountingThumbnails>());
  std::vector<int> ready;
  bus.Subscribe<ReplayReadySignal>(engine::Action<ReplayReadySignal>([&](ReplayReadySignal s) { ready.push_back(s.LevelIndex); }));
  bus.Publish(LevelStartedSignal(1));
  EXPECT_TRUE(capture->calls.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[Replay] Level 1 is below minLevelIndex (2); not recording."));
  bus.Publish(LevelStartedSignal(5));
  bus.Publish(LevelLostSignal(5, 2));
  EXPECT_TRUE(director.PausedForRevive());
  bus.Publish(ReviveGrantedSignal(3));
  bus.Publish(LevelWonSignal(5, 0));
  // Stands in for the device reporting the finished file; the ready signal for level 5 is expected
  // once this has been raised.
  capture->available.Invoke();
  bus.Publish(ReplayShareRequestedSignal());
  EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "pause", "resume", "stop",
                                                      "share I smashed Level 5! Can you beat it? #Quorvel"}));
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(ready, std::vector<int>{5});
  EXPECT_EQ(shares, std::vector<bool>{true});
  // A recording longer than the limit is discarded.
  bus.Publish(LevelStartedSignal(6));
  // At 89 seconds the capture still runs; one more second brings the total to 90, the default
  // limit, and the recording is thrown away.
  director.Tick(89.0f);
  EXPECT_TRUE(capture->recording);
  director.Tick(1.0f);
  EXPECT_FALSE(capture->recording);
  EXPECT_EQ(capture->calls.back(), "discard");
}

// Covers the two ways to shut down: a declined permission does it on the first answer, other
// failures only after MaxTransientFailures of them.
TEST_F(ReplayTest, ADeclinedPermissionShutsTheFeatureDownAndIsRemembered) {
  auto capture = std::make_shared<FakeCapture>();
  capture->startAnswer = ReplayCaptureStartOutcome::PermissionDenied;
  ReplayCaptureDirector director(nullptr, capture, &bus, nullptr);
  bus.Publish(LevelStartedSignal(3));
  EXPECT_TRUE(director.ShutDown());
  EXPECT_TRUE(ReplayPreferences::PermissionDenied());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[Replay] Shutting down replay capture: player declined the permission"));
  EXPECT_EQ(capture->calls, (std::vector<std::string>{"start", "shutdown"}));
  // The refused start publishes a single false, so listeners are told that nothing is being
  // recorded.
  EXPECT_EQ(states, std::vector<bool>{false});
  bus.Publish(LevelStartedSignal(4));
  // Still the start and the shutdown: level 4 reached the director without causing another call.
  EXPECT_EQ(capture->calls.size(), 2u);

  auto failing = std::make_shared<FakeCapture>();
  failing->startAnswer = ReplayCaptureStartOutcome::Unavailable;
  // The denial stored above does not hold this director back, because its service is passed in
  // directly and the factory that reads the preference is not involved.
  ReplayCaptureDirector second(nullptr, failing, &bus, nullptr);
  // Five levels are started though three failures are enough, so the last two arrive after the
  // shutdown.
  for (int level = 3; level < 8; ++level) bus.Publish(LevelStartedSignal(level));
  EXPECT_TRUE(second.ShutDown());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[Replay] Shutting down replay capture: recording failed 3 times"));
}

}  // namespace
