/*
 * Covers typed accessors over a key-value preference store: their defaults, flags kept as
 * integers, and one value that ignores the store. Tests write through one layer and read through
 * the other, which pins both the key names and the stored form. The store is process-wide, so the
 * fixture selects the memory backend and empties it before each test. A single test switches to a
 * file and has to switch back itself.
 */
#include "core/LocalStorage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/PlayerPrefsX.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace {

using engine::StoredPreferences;

class LocalStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend is chosen before deleting, so that DeleteAll empties the memory store and not a
    // file that was still selected.
    StoredPreferences::UseMemoryBackend();
    StoredPreferences::DeleteAll();
  }
  void TearDown() override { StoredPreferences::DeleteAll(); }
};

TEST_F(LocalStorageTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(LocalStorage::Coin(), 0);
  EXPECT_EQ(LocalStorage::CurrentLevel(), 1);
  EXPECT_TRUE(LocalStorage::VibrationEnable());
  EXPECT_EQ(LocalStorage::Energy(), 0);
  EXPECT_TRUE(LocalStorage::SoundEnable());
  EXPECT_TRUE(LocalStorage::MusicEnable());
  EXPECT_TRUE(LocalStorage::FirstOpen());
  EXPECT_FALSE(LocalStorage::BoosterTutorialMagicWandShown());
  EXPECT_FALSE(LocalStorage::ZoomCameraTutorialShown());
  EXPECT_EQ(LocalStorage::BoosterRocket(), 0);
}

TEST_F(LocalStorageTest, FlagsReadTrueOnlyForAStoredOne) {
  struct Case {
    int stored;
    bool reads;
  };
  // Vibration reads true when its key is absent, yet a stored 2 or -1 reads false. The default
  // therefore stands in for a missing key, not for an unexpected number.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    StoredPreferences::SetInt("VibrationKey", c.stored);
    EXPECT_EQ(LocalStorage::VibrationEnable(), c.reads) << c.stored;
    StoredPreferences::SetInt("BoosterTutorial_Duster", c.stored);
    EXPECT_EQ(LocalStorage::BoosterTutorialDusterShown(), c.reads) << c.stored;
  }
}

TEST_F(LocalStorageTest, ValuesAreStoredUnderTheirKeysUnclamped) {
  LocalStorage::SetCoin(-5);
  LocalStorage::SetCurrentLevel(0);
  LocalStorage::SetVibrationEnable(false);
  LocalStorage::SetButtonExtraShelfTutorialShown(true);
  // The fallback 99 equals none of the values written, so a wrong key name would show up as 99
  // instead of passing by chance.
  EXPECT_EQ(StoredPreferences::GetInt("CoinKey", 99), -5);
  EXPECT_EQ(LocalStorage::CurrentLevel(), 0) << "only the progress wrapper keeps it at 1 or more";
  EXPECT_EQ(StoredPreferences::GetInt("VibrationKey", 99), 0);
  EXPECT_EQ(StoredPreferences::GetInt("ButtonTutorial_ExtraShelf", 99), 1);
  EXPECT_TRUE(LocalStorage::ButtonExtraShelfTutorialShown());

  // The settings popups toggle by read, negate, write.
  LocalStorage::SetVibrationEnable(!LocalStorage::VibrationEnable());
  EXPECT_TRUE(LocalStorage::VibrationEnable());
}

// An edited or foreign file with the balance and the level in another kind: read by value,
// and the wallet's next write stores it as an int again.
TEST_F(LocalStorageTest, ABalanceStoredInAnotherKindReadsByItsValue) {
  const engine::testing::TempFolder dir;
  const auto file = dir / "preferences.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the backend is pointed at it.
  std::ofstream(file) << R"({"version": 1, "values": {"CoinKey": {"string": "5000"}, "CurrentLevelKey": {"float": 7.0}}})";
  StoredPreferences::UseFileBackend(file);
  EXPECT_EQ(LocalStorage::Coin(), 5000);
  EXPECT_EQ(LocalStorage::CurrentLevel(), 7);
  // The string "5000" reads as 5000, so 5020 is written back, now as an integer.
  LocalStorage::SetCoin(LocalStorage::Coin() + 20);
  EXPECT_TRUE(StoredPreferences::Save());
  EXPECT_EQ(StoredPreferences::GetInt(LocalStorage::CoinKey), 5020);
  // Must come before the folder goes out of scope, or TearDown would delete from a backend whose
  // file is gone. The checks above are EXPECT, which continue after a failure, so this line is
  // still reached.
  StoredPreferences::UseMemoryBackend();
}

TEST_F(LocalStorageTest, LastEnergyUpdateLogsBeforeStoring) {
  // The capture has to exist before the call whose message it collects.
  engine::LogCapture log;
  LocalStorage::SetLastEnergyUpdate(1234);
  EXPECT_EQ(log.Messages(engine::LogLevel::Information), std::vector<std::string>{"set time"});
  EXPECT_EQ(LocalStorage::LastEnergyUpdate(), 1234);
}

TEST_F(LocalStorageTest, TotalLevelIsThirtyWhateverIsStored) {
  StoredPreferences::SetInt("TotalLevel", 5);
  EXPECT_EQ(LocalStorage::TotalLevel(), 30);
}

TEST_F(LocalStorageTest, PlayerPrefsXStoresFlagsAsIntegers) {
  EXPECT_TRUE(PlayerPrefsX::SetBool("rated", true));
  EXPECT_EQ(StoredPreferences::GetInt("rated", 7), 1);
  // The fallback is the opposite of the stored flag here and in the next read, so the right answer
  // can only come from the store. The missing key below returns whichever fallback is passed.
  EXPECT_TRUE(PlayerPrefsX::GetBool("rated", false));
  EXPECT_TRUE(PlayerPrefsX::SetBool("rated", false));
  EXPECT_FALSE(PlayerPrefsX::GetBool("rated", true));
  EXPECT_TRUE(PlayerPrefsX::GetBool("missing", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("missing", false));
}

}  // namespace
