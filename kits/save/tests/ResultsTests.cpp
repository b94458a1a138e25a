// Results, events and the kit's log: texts callers print, and handlers added from several
// threads at once.

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/resources/Resources.h"

#include "kits/save/SaveHealth.h"
#include "kits/save/SaveResult.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::SaveTest;

TEST(SaveResults, TextsAndErrorness) {
  EXPECT_EQ(SaveResult::NotFound("slot").ToString(), "[SaveLoad] NotFound [slot] No save data.");
  // The message is appended after a space even when it is empty, which accounts for the trailing
  // space.
  EXPECT_EQ(SaveResult::Success("a").ToString(), "[SaveLoad] Ok [a] ");
  // A value outside the enumeration prints as its number instead of failing.
  EXPECT_EQ(ToString(static_cast<SaveStatus>(42)), "42");
  struct Case {
    SaveStatus status;
    int number;
    bool error;
  };
  // Pins the numbers, so reordering the enumeration shows up here. Whether a result is an error
  // follows from its status, not from the factory used: even Fail with Ok or NotFound is no error.
  for (const Case c : {Case{SaveStatus::Ok, 0, false}, Case{SaveStatus::NotFound, 1, false},
                       Case{SaveStatus::Tampered, 2, true}, Case{SaveStatus::DecryptError, 3, true},
                       Case{SaveStatus::SerializeError, 4, true}, Case{SaveStatus::MigrationError, 5, true},
                       Case{SaveStatus::IOError, 6, true}, Case{SaveStatus::Rollback, 7, true},
                       Case{SaveStatus::Unknown, 99, true}}) {
    EXPECT_EQ(static_cast<int>(c.status), c.number);
    EXPECT_EQ(SaveResult::Fail(c.status, "s", "m").IsError(), c.error) << ToString(c.status);
  }
  EXPECT_EQ(SlotHealth("b", SaveStatus::Tampered).ToString(), "b: Tampered");
  EXPECT_EQ(SaveHealth::Summary({{"a", SaveStatus::Ok}, {"b", SaveStatus::Tampered}, {"c", SaveStatus::Ok}}),
            "2/3 OK | bad: b: Tampered");
  // The "bad" part is left out when no slot failed.
  EXPECT_EQ(SaveHealth::Summary({{"a", SaveStatus::Ok}}), "1/1 OK");
}

TEST_F(SaveTest, LoggerSilencesOnlyInformationAndWarnings) {
  DebugLogger::SetEnabled(false);
  DebugLogger::Log("quiet");
  DebugLogger::Warn("quiet");
  DebugLogger::Error("loud");
  // The switch is shared by the whole kit, so it is turned on again, both for the next warning and
  // for later tests.
  DebugLogger::SetEnabled(true);
  DebugLogger::Warn("heard");
  // Two entries for four calls before and after the switch: the information and the first warning
  // were dropped.
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoad] loud"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveLoad] heard"));
}

TEST_F(SaveTest, ErrorFollowsOnlyRealFailures) {
  std::vector<std::string> seen;
  SaveEvents::AfterLoad().Add([&](const SaveResult& r) { seen.push_back("after " + ToString(r.Status())); });
  SaveEvents::Error().Add([&](const SaveResult& r) { seen.push_back("error " + ToString(r.Status())); });
  // Raised directly, without a manager, which shows that the step from AfterLoad to Error is made
  // by the events class itself.
  SaveEvents::RaiseAfterLoad(SaveResult::NotFound("s"));
  SaveEvents::RaiseAfterLoad(SaveResult::Fail(SaveStatus::DecryptError, "s", "x"));
  EXPECT_EQ(seen, (std::vector<std::string>{"after NotFound", "after DecryptError", "error DecryptError"}));
}

void Counted(const std::string&) {}

TEST_F(SaveTest, HandlersCanBeAddedAndRemovedFromManyThreads) {
  auto& event = SaveEvents::Deleted();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&event] {
      for (int i = 0; i < 25; ++i) {
        // A new handler object for each round. The same object is passed to Remove, which must
        // take out this one and leave the others' alone.
        engine::Action<const std::string&> h = [](const std::string&) {};
        event.Add(h);
        event.Add(&Counted);
        event.Remove(h);
      }
    });
  }
  // The count is checked after all threads have ended, so no add or remove is still under way.
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.Count(), 4u * 25u);  // only the free-function handlers stay
  // One call removes one registration, and the same function was added 100 times, so it takes 100
  // calls to empty the event.
  for (int i = 0; i < 4 * 25; ++i) event.Remove(&Counted);
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace

namespace {

// Creates missing folders first. The temporary stream closes at the end of its statement, so the
// file is complete when the function returns.
void Spit(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The integrity texts come from the configuration asset; what is wrong with them is
// logged, never their values.
TEST_F(SaveTest, SettingsComeFromTheAssetAndStaySecret) {
  engine::Resources::SetAssetsRoot(tmp / "assets");
  Spit(tmp / "assets" / "config" / "SaveKitSettings.json",
       R"({"defaultHashSalt":"AssetSaltAssetSalt20","defaultXorKey":"short","checksumSeparator":"|",)"
       R"("deviceKeySeparator":":","substituteDeviceId":"nodevice9","deviceKeySuffix":"sfx05"})");
  // Settings are kept once read, so they must be reset before the asset just written is used.
  SaveConstants::ResetSettings();
  // One unusable entry does not spoil the rest: the salt is taken from the asset although another
  // text has the wrong length. The log gives that length and leaves out the text.
  EXPECT_EQ(SaveConstants::DefaultHashSalt(), "AssetSaltAssetSalt20");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[SaveLoad] SaveKitSettings: 'defaultXorKey' must be 12 ASCII characters (it has 5)."));

  std::filesystem::remove(tmp / "assets" / "config" / "SaveKitSettings.json");
  // Drops the loaded assets as well; otherwise the removed file could still be answered from
  // memory.
  engine::Resources::UnloadAll();
  SaveConstants::ResetSettings();
  log.Clear();
  EXPECT_EQ(SaveConstants::DefaultHashSalt(), "");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "configuration asset 'config/SaveKitSettings' is missing"));
  for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("AssetSalt"), std::string::npos);
  // The assets root is shared, so it is put back for the tests that follow.
  engine::Resources::SetAssetsRoot({});
}

}  // namespace
