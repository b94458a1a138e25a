// Auto-save timing (scheduler, throttle, runner notices) and the components' capture and
// restore through a save manager's SaveAll / LoadAll.

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/autosave/AutoSaveComponents.h"
#include "kits/save/autosave/AutoSaveScheduler.h"
#include "kits/save/autosave/SaveSystemRunner.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using engine::LogLevel;

// Counts SaveAll calls; can be told to fail.
class CountingService final : public iSaveService {
 public:
  SaveResult SaveBoxed(const SaveValueRef&, std::string_view slot) override { return SaveResult::Success(slot); }
  SaveResult LoadBoxed(std::string_view slot, const SaveValueSlot&) override { return SaveResult::NotFound(slot); }
  bool Exists(std::string_view) override { return false; }
  void Delete(std::string_view) override {}
  // Counts the call before deciding its result, so failed saves count too.
  SaveResult SaveAll(std::string_view slot) override {
    ++saves;
    return fail ? SaveResult::Fail(SaveStatus::IOError, slot, "Storage write failed.") : SaveResult::Success(slot);
  }
  SaveResult LoadAll(std::string_view slot) override { return SaveResult::NotFound(slot); }
  std::vector<SaveSlotInfo> ListSlots() override { return {}; }
  int saves = 0;
  bool fail = false;
};

class AutoSaveTest : public savetest::SaveTest {};

TEST_F(AutoSaveTest, SchedulerSavesOnItsIntervalAndFlushesAlways) {
  CountingService service;
  // An interval of 0.2 s is below the minimum and is raised to 1 s.
  AutoSaveScheduler scheduler(&service, 0.2f);
  EXPECT_EQ(scheduler.Interval(), 1.0f);
  std::vector<int> savedAt;
  for (int tick = 1; tick <= 6; ++tick) {
    const int before = service.saves;
    scheduler.Tick(0.4f);
    if (service.saves > before) savedAt.push_back(tick);
  }
  // The timer reads 0.4, 0.8 and 1.2 s, so the third tick saves. The 0.2 s left over is dropped,
  // which puts the next save at tick 6 and not at tick 5.
  EXPECT_EQ(savedAt, (std::vector<int>{3, 6}));

  bool dirty = false;
  scheduler.DirtyCheck = [&] { return dirty; };
  // The third of these ticks is due, but the check reports nothing changed.
  for (int i = 0; i < 3; ++i) scheduler.Tick(0.4f);
  EXPECT_EQ(service.saves, 2) << "a clean check skips the save but resets the timer";
  dirty = true;
  // Two ticks reach only 0.8 s after the reset, so being dirty is not yet enough.
  scheduler.Tick(0.4f);
  scheduler.Tick(0.4f);
  EXPECT_EQ(service.saves, 2) << "the next chance is a full interval later";
  scheduler.Tick(0.4f);
  EXPECT_EQ(service.saves, 3);

  dirty = false;
  scheduler.Enabled = false;
  // Well past the interval, yet a disabled scheduler returns before it adds any time.
  scheduler.Tick(5.0f);
  EXPECT_EQ(service.saves, 3);
  scheduler.Flush();
  EXPECT_EQ(service.saves, 4) << "flush saves while disabled and clean";

  // A failed save shows up only in the log, since Flush returns nothing. The text checked joins
  // the reason given by Flush with the result's own description.
  service.fail = true;
  scheduler.Flush();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Auto-save flush failed: [SaveLoad] IOError"));
}

TEST_F(AutoSaveTest, ThrottleMergesRequestsIntoOneSave) {
  int runs = 0;
  SaveThrottle throttle([&] { ++runs; }, 1.0f);
  // Requested before the first tick, so the full second is counted from time 0. Steps of 0.25 s
  // are exact in binary, which makes the fourth tick land on 1.0 s without rounding.
  throttle.Request();
  for (int tick = 1; tick <= 8; ++tick) {
    // These requests only set a flag that is already set and do not restart the timer; otherwise
    // the save would come later than tick 4.
    if (tick == 2 || tick == 3) throttle.Request();  // at 0.5 s and 0.75 s
    throttle.Tick(0.25f);
    if (tick == 3) {
      EXPECT_EQ(runs, 0);
    }
    if (tick == 4) {
      EXPECT_EQ(runs, 1);
    }
  }
  // Ticks 5 to 8 add up to another second, but without a request the timer stays at zero.
  EXPECT_EQ(runs, 1);
  throttle.Flush();
  EXPECT_EQ(runs, 1) << "nothing pending, nothing to flush";
  SaveThrottle instant([&] { ++runs; }, -3.0f);
  EXPECT_EQ(instant.MinInterval(), 0.0f);
  instant.Request();
  // With a minimum of 0 even a tick of no length is enough: 0 is not less than 0, so the action
  // runs.
  instant.Tick(0.0f);
  EXPECT_EQ(runs, 2);
  // A null pointer makes an empty std::function, which the constructor refuses.
  EXPECT_THROW(SaveThrottle(nullptr), std::invalid_argument);
}

// Runs the real manager over in-memory storage and counts saves through the AfterSave event, which
// keeps the runner tests free of disk access.
class RunnerTest : public savetest::SaveTest {
 protected:
  std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
  std::shared_ptr<SaveManager> manager = std::make_shared<SaveManager>(storage);
  void SetUp() override {
    SaveTest::SetUp();
    SaveEvents::AfterSave().Add([this](const SaveResult&) { ++saves; });
  }
  // Saves asked of the manager (an unchanged one writes nothing but still counts).
  int Writes() const { return saves; }
  int saves = 0;
};

TEST_F(RunnerTest, NoticesFlushAndFramesTickOnUnscaledTime) {
  SaveSystemRunner::SetDirtyCheck([] { return false; });  // no runner yet: no effect
  SaveSystemRunner::Bootstrap(manager, true, 1.0f);
  ASSERT_TRUE(SaveSystemRunner::Exists());
  // Bootstrap switches this on because auto-save was asked for.
  EXPECT_TRUE(manager->SkipUnchanged());
  engine::Object& chest = engine::Object::Create("Chest");
  auto& tracker = chest.AddComponent<PlaytimeTracker>();
  EXPECT_EQ(tracker.SaveKey(), "Chest");

  // Scaled frame time is now zero, so only unscaled time can bring the timer to its 1 s interval.
  // Stepping 1.05 s passes it once.
  runtime.TimeData().timeScale = 0.0;
  runtime.StepSeconds(1.05);
  EXPECT_EQ(Writes(), 1) << "auto-save keeps its pace at time scale 0";

  const int before = Writes();
  // Only the notice that the application is pausing saves; resuming does not. Focus works the
  // other way round, with the save on the false value.
  runtime.SendApplicationPause(true);
  EXPECT_EQ(Writes(), before + 1);
  runtime.SendApplicationPause(false);
  runtime.SendApplicationFocus(false);
  EXPECT_EQ(Writes(), before + 2);
  runtime.SendApplicationFocus(true);
  EXPECT_EQ(Writes(), before + 2);
  // The quit adds one last flush, and the runner is gone after the next step.
  runtime.Quit();
  runtime.Step();
  EXPECT_EQ(Writes(), before + 3);
  EXPECT_FALSE(SaveSystemRunner::Exists());
}

TEST_F(RunnerTest, ASecondBootstrapDropsTheDirtyCheck) {
  SaveSystemRunner::Bootstrap(manager, true, 1.0f);
  SaveSystemRunner::SetDirtyCheck([] { return false; });
  runtime.StepSeconds(1.05);
  EXPECT_EQ(Writes(), 0);
  // The dirty check belongs to the scheduler, and this call replaces the scheduler. The same time
  // step that saved nothing before now saves once.
  SaveSystemRunner::Bootstrap(manager, true, 1.0f);
  runtime.StepSeconds(1.05);
  EXPECT_EQ(Writes(), 1);

  SaveSystemConfig config;
  config.storage = SaveSystemConfig::StorageBackend::InMemory;
  // Below the minimum, so the scheduler must end up at 1 s. Auto-save is left at the config's
  // default, and the scheduler is built all the same, only disabled.
  config.autoSaveInterval = 0.1f;
  auto built = SaveSystemRunner::Bootstrap(config);
  EXPECT_EQ(SaveSystemRunner::Service(), built);
  EXPECT_EQ(SaveSystemRunner::Instance()->Scheduler()->Interval(), 1.0f);
  EXPECT_FALSE(SaveSystemRunner::Instance()->Scheduler()->Enabled);
}

TEST_F(RunnerTest, ComponentsCaptureAndRestoreTheirParts) {
  // Auto-save is off by default in this overload, so the saves in this test are the ones it makes
  // itself.
  SaveSystemRunner::Bootstrap(manager);
  engine::Object& crate = engine::Object::Create("Crate");
  crate.SetActive(false);  // keys first: components register when enabled
  auto& transform = crate.AddComponent<TransformAutoSave>();
  transform.saveRotation = false;
  crate.Transform().SetLocalPosition({1, 2, 3});
  auto& source = crate.AddComponent<engine::AudioSource>();
  // 441000 samples at 44100 per second make a clip of 10 s.
  source.SetClip(engine::AudioClip::Create("ten", 441000, 1, 44100));
  auto& audio = crate.AddComponent<AudioSourceAutoSave>();
  audio.saveKey = "crate.audio";
  auto& tracker = crate.AddComponent<PlaytimeTracker>();
  tracker.saveKey = "crate.time";
  tracker.SetCounting(false);
  tracker.AddSeconds(30);
  EXPECT_EQ(manager->Registry().Count(), 0);
  crate.SetActive(true);
  // The transform component under the object's name "Crate", plus the two with keys of their own.
  // The audio source is an engine part and does not register.
  EXPECT_EQ(manager->Registry().Count(), 3);

  // A 10 s clip cannot be captured at 12 s: write that state into the slot.
  ASSERT_TRUE(manager->SaveAll().Ok());
  // SaveAll's slot can be read as an ordinary value: a list of entries, each with a saveable's key
  // and its state as JSON. Only the audio entry is edited.
  SaveManager::AggregateSave edited = manager->Load<SaveManager::AggregateSave>();
  for (auto& e : edited.entries) {
    if (e.key == "crate.audio") e.json = R"({"volume":0.5,"pitch":1,"time":12,"loop":true,"mute":false,"wasPlaying":true})";
  }
  ASSERT_TRUE(manager->Save(edited).Ok());

  // Everything is moved away from its saved value, so that a load which did nothing would be
  // noticed.
  crate.Transform().SetLocalPosition({9, 9, 9});
  crate.Transform().SetLocalEulerAngles({0, 90, 0});
  const engine::Quaternion turned = crate.Transform().localRotation();
  // 30 - 100 would be -70; the total stops at 0.
  tracker.AddSeconds(-100);
  EXPECT_EQ(tracker.TotalSeconds(), 0.0);
  runtime.Step();
  EXPECT_EQ(tracker.TotalSeconds(), 0.0) << "not counting";

  ASSERT_TRUE(manager->LoadAll().Ok());
  EXPECT_EQ(crate.Transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(crate.Transform().localRotation(), turned) << "rotation was not switched on";
  EXPECT_EQ(tracker.TotalSeconds(), 30.0);
  EXPECT_TRUE(source.IsPlaying());
  // The saved 12 s is cut to the clip's length less 0.01 s, which gives 9.99 s. The tolerance is
  // well below that margin.
  EXPECT_NEAR(source.PlaybackTime(), 9.99f, 0.001f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f);

  // A key taken by a later component: the earlier one is left out, and disabling it
  // leaves the later registered.
  engine::Object& other = engine::Object::Create("Other");
  auto& second = other.AddComponent<PlaytimeTracker>();
  second.saveKey = "crate.time";
  // Disabling runs OnDisable, which unregisters this very component and not whatever holds its
  // key.
  tracker.SetEnabled(false);
  const auto items = manager->Registry().Items();
  EXPECT_NE(std::find(items.begin(), items.end(), static_cast<iSaveable*>(&second)), items.end());
}

}  // namespace
