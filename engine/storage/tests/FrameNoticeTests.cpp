#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"

namespace engine {
namespace {

// Every runtime saves stored preferences that changed without anyone calling Save: the
// store joins it through its end-of-frame and notice hooks.
class StorageNotices : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv-core-prefs-XXXXXX";
    dir_ = mkdtemp(tmpl);
    file_ = dir_ / "preferences.json";
    StoredPreferences::UseFileBackend(file_);
  }
  void TearDown() override {
    StoredPreferences::UseMemoryBackend();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, file_;
};

TEST_F(StorageNotices, EndOfFrameSavesAtMostOncePerSecond) {
  Runtime rt;
  rt.Step();
  StoredPreferences::SetInt("coins", 5);
  rt.Step();
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());  // a first change is written at once
  StoredPreferences::SetInt("coins", 6);
  rt.Step();
  EXPECT_TRUE(StoredPreferences::HasUnsavedChanges());
  rt.StepSeconds(1.0);
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
}

TEST_F(StorageNotices, PauseFocusLossAndQuitSave) {
  Runtime rt;
  rt.Step();
  const std::vector<std::pair<const char*, std::function<void()>>> notices{
      {"pause", [&] { rt.SendApplicationPause(true); }},
      {"focus loss", [&] { rt.SendApplicationFocus(false); }},
      {"quit", [&] { rt.Quit(); }}};
  int level = 0;
  for (const auto& [name, notice] : notices) {
    StoredPreferences::SetInt("level", ++level);
    ASSERT_TRUE(StoredPreferences::HasUnsavedChanges()) << name;
    notice();
    EXPECT_FALSE(StoredPreferences::HasUnsavedChanges()) << name;
  }
  EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(StorageNotices, SavesComeAfterEveryOtherCallOfTheNoticeAndOfTheRuntimesEnd) {
  {
    Runtime rt;
    rt.Step();
    // Values written by the notice's own handlers are part of what the notice saves.
    rt.ApplicationPaused() += [](bool) { StoredPreferences::SetInt("paused", 1); };
    rt.AddHook(FramePhase::EndOfFrame, 1000, [] { StoredPreferences::SetInt("frame", 1); });
    rt.SendApplicationPause(true);
    EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
    StoredPreferences::SetInt("late", 1);
    EXPECT_TRUE(StoredPreferences::HasUnsavedChanges());
  }
  // A runtime that goes saves what is pending.
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
  Runtime again;
  again.StepSeconds(1.5);
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges()) << "the end-of-frame hook runs after the other hooks";
}

}  // namespace
}  // namespace engine
