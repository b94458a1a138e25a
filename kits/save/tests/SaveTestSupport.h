#pragma once
// What every save-kit test shares: its own temporary folder as the persistent data
// folder, stored preferences in memory, settings of the test's own, no event handlers
// left from another test, a headless runtime (manual clock) and a log capture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/files/PersistentData.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/SaveEvents.h"
#include "kits/save/SaveMetrics.h"
#include "kits/save/SaveResult.h"

namespace CoreModules::SaveLoadSystem {
inline void PrintTo(const SaveResult& r, std::ostream* os) { *os << r.ToString(); }
}  // namespace CoreModules::SaveLoadSystem

namespace savetest {

namespace sls = CoreModules::SaveLoadSystem;

inline sls::SaveKitSettings TestSettings() {
  sls::SaveKitSettings s{
      .defaultHashSalt = "TestSaltTestSalt0020",
      .defaultXorKey = "TestXorKey12",
      .checksumSeparator = "|",
      .deviceKeySeparator = ":",
      .substituteDeviceId = "nodevice9",
      .deviceKeySuffix = "sfx05",
  };
  return s;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    sls::SaveConstants::UseSettings(TestSettings());
    engine::StoredPreferences::UseMemoryBackend();
    engine::PersistentData::SetRoot(tmp.Path());
    sls::SaveEvents::ClearAll();
    sls::SaveMetrics::Disable();
    sls::SaveMetrics::Reset();
    sls::DebugLogger::SetEnabled(true);
  }
  void TearDown() override {
    sls::SaveEvents::ClearAll();
    sls::SaveMetrics::Disable();
    sls::SaveConstants::ResetSettings();
    engine::StoredPreferences::UseMemoryBackend();
    engine::PersistentData::SetRoot({});
  }

  engine::ManualClock& Clock() { return *runtime.ManualClockOrNull(); }

  engine::testing::TempFolder tmp;
  engine::Runtime runtime;
  engine::LogCapture log;
};

// A record of the shape the game's coin gifts store.
struct CoinRecord {
  CoinRecord() = default;
  explicit CoinRecord(int c, std::string d = {}, std::vector<int> cl = {})
      : coins(c), day(std::move(d)), claimed(std::move(cl)) {}
  int coins = 0;
  std::string day;
  std::vector<int> claimed;
  bool operator==(const CoinRecord&) const = default;
};
QV_REFLECT(CoinRecord, coins, day, claimed)

}  // namespace savetest
