#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/files/PersistentData.h"
#include "engine/files/tests/ChildProcess.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::StoredPreferences;
using Prefs = engine::StoredPreferences;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a fresh process would read from the file (the store itself is not consulted).
nlohmann::json OnDisk(const fs::path& file) { return nlohmann::json::parse(Slurp(file))["values"]; }

class PrefsMemory : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseMemoryBackend(); }
  void TearDown() override { Prefs::UseMemoryBackend(); }
};

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    file = tmp / "preferences.json";
    Prefs::UseFileBackend(file);
  }
  void TearDown() override {
    Prefs::UseMemoryBackend();
    engine::PersistentData::SetRoot({});
  }
  engine::testing::TempFolder tmp;
  fs::path file;
};

TEST_F(PrefsMemory, OneTypePerKey) {
  enum class Kind { Int, Float, String };
  struct Case {
    Kind kind;
    const char* key;
  } cases[] = {{Kind::Int, "CoinKey"}, {Kind::Float, "Volume"}, {Kind::String, "Name"}};
  for (const Case& c : cases) {
    switch (c.kind) {
      case Kind::Int: Prefs::SetInt(c.key, 42); break;
      case Kind::Float: Prefs::SetFloat(c.key, 0.5f); break;
      case Kind::String: Prefs::SetString(c.key, "Lê"); break;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Prefs::HasKey(c.key));
    EXPECT_EQ(Prefs::GetInt(c.key, -7), c.kind == Kind::Int ? 42 : -7);
    EXPECT_EQ(Prefs::GetFloat(c.key, 9.5f), c.kind == Kind::Float ? 0.5f : 9.5f);
    EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.kind == Kind::String ? "Lê" : "dflt");
  }
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(Prefs::GetString("missing"), "");

  // Setting another type replaces the value and its type.
  Prefs::SetString("CoinKey", "now text");
  EXPECT_EQ(Prefs::GetInt("CoinKey", -1), -1);
  EXPECT_EQ(Prefs::GetString("CoinKey"), "now text");
}

TEST_F(PrefsMemory, HasDeleteAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetInt("c", 3);
  Prefs::DeleteKey("b");
  Prefs::DeleteKey("never-set");
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetInt("c"), 3) << "deleting one key leaves the later ones reachable";
  Prefs::SetInt("b", 5);
  EXPECT_EQ(Prefs::GetInt("b"), 5);
  Prefs::DeleteAll();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(PrefsMemory, MemoryBackendTouchesNoDisk) {
  engine::testing::TempFolder root;
  engine::PersistentData::SetRoot(root.Path());
  Prefs::UseMemoryBackend();
  Prefs::SetInt("a", 1);
  EXPECT_TRUE(Prefs::Save());
  Prefs::NotifyQuit();
  EXPECT_TRUE(Prefs::FilePath().empty());
  EXPECT_TRUE(fs::is_empty(root.Path()));
  engine::PersistentData::SetRoot({});
}

TEST_F(PrefsMemory, TextThatIsNotUtf8IsRefused) {
  Prefs::SetString("k", "kept");
  LogCapture capture;
  Prefs::SetString("k", "bad \xff byte");
  Prefs::SetString("k", "\xed\xa0\x80");  // an encoded surrogate
  Prefs::SetInt("bad\xc0\xafkey", 1);      // an overlong '/'
  EXPECT_EQ(Prefs::GetString("k"), "kept");
  EXPECT_FALSE(Prefs::HasKey("bad\xc0\xafkey"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST_F(PrefsFile, RoundTripKeepsValuesExactlyAndKeysInOrder) {
  Prefs::SetInt("zeta", INT_MAX);
  Prefs::SetInt("alpha", INT_MIN);
  Prefs::SetFloat("tenth", 0.1f);
  Prefs::SetFloat("negZero", -0.0f);
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  Prefs::SetString("vi", "Dữ liệu \"quoted\"\n");
  Prefs::SetString("empty", "");
  Prefs::SetInt("zeta", 5);  // an update keeps the first position
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::HasUnsavedChanges());

  const std::string text = Slurp(file);
  std::size_t last = 0;
  for (const char* key : {"\"zeta\"", "\"alpha\"", "\"tenth\"", "\"negZero\"", "\"nan\"", "\"inf\"", "\"vi\""}) {
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }

  Prefs::UseFileBackend(file);  // drops the in-memory values, reads the file again
  EXPECT_EQ(Prefs::GetInt("zeta"), 5);
  EXPECT_EQ(Prefs::GetInt("alpha"), INT_MIN);
  EXPECT_TRUE(SameBits(Prefs::GetFloat("tenth"), 0.1f));
  EXPECT_TRUE(SameBits(Prefs::GetFloat("negZero"), -0.0f));
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("vi"), "Dữ liệu \"quoted\"\n");
  EXPECT_TRUE(Prefs::HasKey("empty"));

  // The same content always gives the same bytes.
  Prefs::SetInt("zeta", 6);
  Prefs::SetInt("zeta", 5);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Slurp(file), text);

  Prefs::DeleteKey("alpha");
  ASSERT_TRUE(Prefs::Save());
  Prefs::UseFileBackend(file);
  EXPECT_FALSE(Prefs::HasKey("alpha"));
  EXPECT_EQ(Prefs::GetInt("zeta"), 5);
}

TEST_F(PrefsFile, DefaultFileLivesUnderTheDataRootAndIsReadLazily) {
  engine::PersistentData::SetRoot(tmp / "root");
  Prefs::UseFileBackend();
  EXPECT_EQ(Prefs::FilePath(), tmp / "root" / "preferences.json");
  engine::PersistentData::SetRoot(tmp / "later");  // chosen before the first use: that wins
  Prefs::SetInt("CurrentLevelKey", 3);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(OnDisk(tmp / "later" / "preferences.json")["CurrentLevelKey"]["int"], 3);
}

TEST_F(PrefsFile, EveryNoticeSavesPendingChanges) {
  struct Case {
    const char* name;
    void (*notice)();
  } cases[] = {
      {"pause", &Prefs::NotifyPause},
      {"focus lost", &Prefs::NotifyFocusLost},
      {"quit", &Prefs::NotifyQuit},
      {"switching backend", [] { Prefs::UseFileBackend(Prefs::FilePath()); }},
  };
  int coins = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("CoinKey", ++coins);
    EXPECT_FALSE(fs::exists(file) && OnDisk(file)["CoinKey"]["int"] == coins);
    c.notice();
    EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], coins);
  }
}

TEST_F(PrefsFile, EndOfFrameSavesAtMostOncePerRealSecond) {
  struct Step {
    int setCoins;  // 0: no change this frame
    double realSeconds;
    int expectOnDisk;
  } steps[] = {
      {10, 5.00, 10},  // the first change is saved at once
      {11, 5.50, 10},  // within a second of the last save: waits
      {0, 5.99, 10},
      {0, 6.00, 11},  // a second later the pending change lands
      {12, 6.20, 11},
      {13, 7.10, 13},
      {14, 0.10, 14},  // a fresh clock (new runtime) counts as elapsed
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.realSeconds);
    if (s.setCoins) Prefs::SetInt("CoinKey", s.setCoins);
    Prefs::NotifyEndOfFrame(s.realSeconds);
    Prefs::WaitForBackgroundSave();
    EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], s.expectOnDisk);
  }
  // Nothing pending: frames write nothing.
  fs::remove(file);
  Prefs::NotifyEndOfFrame(100.0);
  Prefs::WaitForBackgroundSave();
  EXPECT_FALSE(fs::exists(file));
}

// The end-of-frame save is written in the background: a save asked for after it lands
// after it, and a background write that fails leaves its changes pending for the next.
TEST_F(PrefsFile, BackgroundSaveKeepsTheOrderAndRetriesAFailedWrite) {
  Prefs::SetInt("CoinKey", 10);
  Prefs::NotifyEndOfFrame(5.0);
  Prefs::SetInt("CoinKey", 11);
  ASSERT_TRUE(Prefs::Save());
  Prefs::WaitForBackgroundSave();
  EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], 11) << "the older text never lands over the newer";

  const fs::path blocker = file.string() + ".tmp";
  fs::create_directories(blocker / "inside");  // the temporary file cannot be opened
  LogCapture capture;
  Prefs::SetInt("CoinKey", 12);
  Prefs::NotifyEndOfFrame(10.0);
  EXPECT_TRUE(Prefs::HasUnsavedChanges());
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "Atomic write of"));
  EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], 11);
  fs::remove_all(blocker);
  Prefs::NotifyEndOfFrame(10.5);  // within the second: waits
  EXPECT_TRUE(Prefs::HasUnsavedChanges());
  Prefs::NotifyEndOfFrame(11.0);
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
  EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], 12);
}

// The frames alone notice a background write that failed: its changes land a second after
// it, with no other save and no further change asked for.
TEST_F(PrefsFile, FramesRetryAFailedBackgroundWriteByThemselves) {
  Prefs::SetInt("CoinKey", 11);
  ASSERT_TRUE(Prefs::Save());
  const fs::path blocker = file.string() + ".tmp";
  fs::create_directories(blocker / "inside");
  LogCapture capture;
  Prefs::SetInt("CoinKey", 12);
  Prefs::NotifyEndOfFrame(10.0);
  Prefs::WaitForBackgroundSave();
  ASSERT_TRUE(capture.ContainsSubstring(LogLevel::Error, "Atomic write of"));
  fs::remove_all(blocker);
  Prefs::NotifyEndOfFrame(10.5);
  Prefs::WaitForBackgroundSave();
  EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], 11) << "within the second: waits";
  Prefs::NotifyEndOfFrame(11.0);
  Prefs::WaitForBackgroundSave();
  EXPECT_EQ(OnDisk(file)["CoinKey"]["int"], 12);
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(PrefsFile, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string cases[] = {
      "{not json",
      "",
      "[1, 2]",
      R"({"values": {}})",
      R"({"version": 99, "values": {}})",
      R"({"version": 1, "values": {"a": {"int": "x"}}})",
      R"({"version": 1, "values": {"a": {"int": 4294967296}}})",
      R"({"version": 1, "values": {"a": {"int": 1, "float": 2}}})",
      R"({"version": 1, "values": {"a": {"float": 1e300}}})",
      R"({"version": 1, "values": {"a": 5}})",
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    engine::testing::TempFolder dir;
    const fs::path path = dir / "preferences.json";
    Spit(path, content);
    Prefs::UseFileBackend(path);

    LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("a", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Preferences] The preferences file"));
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "is corrupt"));
    EXPECT_EQ(Slurp(dir / "preferences.json.corrupt-1"), content);

    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(path)["a"]["int"], 1);
    EXPECT_EQ(Slurp(dir / "preferences.json.corrupt-1"), content);
    Prefs::UseMemoryBackend();
  }
}

// The file reads the same in any JSON form: the store's own (read without a tree), compact,
// other whitespace, escapes, numbers written otherwise, a key given twice (the last value,
// at its first place), members of the top level in another order.
TEST_F(PrefsFile, AnyJsonFormOfTheFileReadsAlike) {
  const std::string forms[] = {
      "{\n  \"version\": 1,\n  \"values\": {\n    \"b\": {\n      \"int\": -4\n    },\n    \"a\": {\n"
      "      \"float\": 0.5\n    },\n    \"s\": {\n      \"string\": \"L\u00ea\"\n    }\n  }\n}\n",
      R"({"version":1,"values":{"b":{"int":-4},"a":{"float":0.5},"s":{"string":"Lê"}}})",
      "\t{ \"version\" :1 ,\r\n\"values\":{ \"b\" : { \"int\" : -4 } , \"a\":{\"float\":5e-1},\"s\":{\"string\":\"Lê\"}}} ",
      R"({"values":{"b":{"int":-4},"a":{"float":0.50},"s":{"string":"Lê"}},"version":1})",
      R"({"version":1,"values":{"b":{"int":7},"a":{"float":0.5},"s":{"string":"Lê"},"b":{"int":-4}}})",
      R"({"version":1,"values":{"b":{"int":-4.0},"a":{"float":0.5},"s":{"string":"Lê"}},"extra":[1]})",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    Spit(file, form);
    Prefs::UseFileBackend(file);
    LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("b"), -4);
    EXPECT_EQ(Prefs::GetFloat("a"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "Lê");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    Prefs::SetInt("new", 1);
    ASSERT_TRUE(Prefs::Save());
    const std::string saved = Slurp(file);
    EXPECT_LT(saved.find("\"b\""), saved.find("\"a\""));
    EXPECT_LT(saved.find("\"a\""), saved.find("\"s\""));
    Prefs::UseMemoryBackend();
  }
}

// An edited or foreign file may hold a value in another kind than the one read: it reads
// by its value where that is exact; otherwise the file is kept aside (a copy, once) before
// any save can drop the value, and the default is read. Never a silent 0.
TEST_F(PrefsFile, AValueOfAnotherKindReadsExactlyOrKeepsTheFileAside) {
  enum class Read { Int, Float, String };
  struct Case {
    const char* stored;
    Read read;
    const char* expected;  // the value read, as text; null: the default, and a copy kept
  } cases[] = {
      {R"({"string": "5000"})", Read::Int, "5000"},
      {R"({"string": "-12"})", Read::Int, "-12"},
      {R"({"string": "5000.0"})", Read::Int, "5000"},
      {R"({"float": 5000})", Read::Int, "5000"},
      {R"({"float": 5000.0})", Read::Int, "5000"},
      {R"({"int": 5000.0})", Read::Int, "5000"},
      {R"({"int": 5e3})", Read::Int, "5000"},
      {R"({"int": 7})", Read::Float, "7"},
      {R"({"string": "0.5"})", Read::Float, "0.5"},
      {R"({"int": 120})", Read::String, "120"},
      {R"({"float": 0.25})", Read::String, "0.25"},
      {R"({"string": "abc"})", Read::Int, nullptr},
      {R"({"string": "5000 coins"})", Read::Int, nullptr},
      {R"({"string": "99999999999"})", Read::Int, nullptr},
      {R"({"float": 12.5})", Read::Int, nullptr},
      {R"({"float": 3e9})", Read::Int, nullptr},
      {R"({"float": "nan"})", Read::Int, nullptr},
      {R"({"int": 16777217})", Read::Float, nullptr},
      {R"({"string": "loud"})", Read::Float, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::testing::TempFolder dir;
    const fs::path path = dir / "preferences.json";
    const std::string content =
        std::string(R"({"version": 1, "values": {"Other": {"int": 3}, "CoinKey": )") + c.stored + "}}";
    Spit(path, content);
    Prefs::UseFileBackend(path);
    LogCapture capture;
    std::string got;
    for (int twice = 0; twice < 2; ++twice) {
      switch (c.read) {
        case Read::Int: got = std::to_string(Prefs::GetInt("CoinKey", -1)); break;
        case Read::Float: got = testing::PrintToString(Prefs::GetFloat("CoinKey", -1.0f)); break;
        case Read::String: got = Prefs::GetString("CoinKey", "-1"); break;
      }
    }
    EXPECT_EQ(Prefs::GetInt("Other"), 3);
    const fs::path aside = dir / "preferences.json.corrupt-1";
    if (c.expected) {
      EXPECT_EQ(got, c.expected);
      EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
      EXPECT_FALSE(fs::exists(aside));
    } else {
      EXPECT_EQ(got, "-1");
      EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "once, however often it is read";
      EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Preferences] \"CoinKey\" holds "));
      EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "preferences.json.corrupt-1\", reading the default"));
      EXPECT_EQ(Slurp(aside), content);
    }
    // The wallet's next write replaces it; a copy of what was there stays.
    Prefs::SetInt("CoinKey", 50);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk(path)["CoinKey"]["int"], 50);
    if (!c.expected) {
      EXPECT_EQ(Slurp(aside), content);
    }
    Prefs::UseMemoryBackend();
  }
}

// An edited file of deeply nested brackets is a corrupt file like any other: one clear
// line, the file kept aside untouched, the store empty, the process alive.
TEST_F(PrefsFile, DeeplyNestedFileIsKeptAsideNotACrash) {
  const std::string content = R"({"version": 1, "values": {"deep": )" + std::string(100000, '[') +
                              std::string(100000, ']') + R"(, "coins": {"int": 5}}})";
  Spit(file, content);
  LogCapture capture;
  EXPECT_EQ(Prefs::GetInt("coins", 7), 7);
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "is corrupt (JSON nests deeper than 256 levels)"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(Slurp(tmp / "preferences.json.corrupt-1"), content);
  Prefs::SetInt("coins", 9);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(OnDisk(file)["coins"]["int"], 9);
  EXPECT_EQ(Slurp(tmp / "preferences.json.corrupt-1"), content);
}

// A file far past the reader's cap (here 64 GiB, sparse, so it takes no disk) is set aside
// without being read: reading it first would take its size in memory, or end the process.
TEST_F(PrefsFile, AHugeFileIsKeptAsideUnread) {
  constexpr std::uintmax_t kSize = std::uintmax_t{64} << 30;
  Spit(file, "{\"version\": 1, \"values\": {}}");
  std::error_code ec;
  fs::resize_file(file, kSize, ec);
  if (ec) GTEST_SKIP() << "no sparse file here: " << ec.message();
  const int code = engine::testing::InChildProcess([&] {
    engine::Log::SetEchoToStderr(false);
    // Room for 1 GiB more than the child maps already, so a read of the file fails at once.
    std::ifstream statm("/proc/self/statm");
    std::uintmax_t pages = 0;
    if (!(statm >> pages)) return 13;
    const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
    const rlimit limit{room, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 14;
    LogCapture capture;
    if (Prefs::GetInt("a", 7) != 7) return 10;
    const char* said = "bytes is over the limit of 16777216 bytes); kept aside";
    if (!capture.ContainsSubstring(LogLevel::Warning, said)) return 11;
    Prefs::SetInt("a", 1);
    return Prefs::Save() ? 0 : 12;
  });
  EXPECT_EQ(code, 0) << "a negative code is the signal that ended the child";
  EXPECT_EQ(fs::file_size(tmp / "preferences.json.corrupt-1"), kSize);
  EXPECT_EQ(OnDisk(file)["a"]["int"], 1);
  fs::remove(tmp / "preferences.json.corrupt-1");
}

TEST_F(PrefsFile, EarlierCorruptCopiesAreNeverOverwritten) {
  Spit(tmp / "preferences.json.corrupt-1", "first casualty");
  Spit(file, "garbage");
  LogCapture capture;
  EXPECT_FALSE(Prefs::HasKey("x"));
  EXPECT_EQ(Slurp(tmp / "preferences.json.corrupt-1"), "first casualty");
  EXPECT_EQ(Slurp(tmp / "preferences.json.corrupt-2"), "garbage");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsFile, UnreadableFileIsNeverWrittenOver) {
  fs::create_directories(file / "inside");  // a folder where the file should be
  LogCapture capture;
  EXPECT_EQ(Prefs::GetInt("a", 3), 3);
  Prefs::SetInt("a", 1);
  EXPECT_FALSE(Prefs::Save());
  Prefs::NotifyEndOfFrame(10.0);
  Prefs::NotifyEndOfFrame(20.0);
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "[Preferences] Could not read"));
  EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 3u) << "read error, its file error, one refusal";
}

// A file-size limit (`ulimit -f`) under the file's size is a failed save, as a full disk
// is: the process lives, the old file stays whole, no temporary is left, the changes stay
// pending, and the save lands once the limit is gone. In a child process, which alone gets
// the limit.
TEST_F(PrefsFile, AFileSizeLimitIsAFailedSaveThatLandsLater) {
  Prefs::SetInt("round", 1);
  ASSERT_TRUE(Prefs::Save());
  const std::string before = Slurp(file);
  Prefs::WaitForBackgroundSave();
  const int code = engine::testing::InChildProcess([&] {
    engine::Log::SetEchoToStderr(false);
    rlimit limit{4096, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    Prefs::SetString("payload", std::string(64 * 1024, 'x'));
    if (Prefs::Save()) return 11;
    if (!Prefs::HasUnsavedChanges()) return 12;
    if (fs::exists(file.string() + ".tmp")) return 13;
    if (Slurp(file) != before) return 14;
    limit.rlim_cur = RLIM_INFINITY;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 15;
    return Prefs::Save() ? 0 : 16;
  });
  ASSERT_EQ(code, 0) << "a negative code is the signal that ended the child";
  EXPECT_EQ(OnDisk(file)["payload"]["string"].get<std::string>().size(), 64u * 1024u);
}

TEST_F(PrefsFile, KilledWriterNeverLeavesATornFile) {
  constexpr std::size_t kPayload = 256 * 1024;
  const fs::path temporary = file.string() + ".tmp";
  Prefs::SetInt("round", -1);
  Prefs::SetString("payload", "");
  Prefs::SetString("tail", "-1");
  ASSERT_TRUE(Prefs::Save());

  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    fs::remove(temporary);  // a stray from the last kill would fool the wait below
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves in a loop and reports the first finished save; the parent kills it mid-way.
      ::close(pipeFds[0]);
      for (int round = 0; round < 200; ++round) {
        Prefs::SetInt("round", round);
        Prefs::SetString("payload", std::string(kPayload, static_cast<char>('a' + round % 26)));
        Prefs::SetString("tail", std::to_string(round));
        if (!Prefs::Save()) ::_exit(2);
        const char done = 1;
        if (round == 0 && ::write(pipeFds[1], &done, 1) != 1) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    // Aim the kill at a save in progress: its temporary file exists. Bounded, so a
    // child that is never caught there is killed anyway.
    for (int poll = 0; poll < 200000 && !fs::exists(temporary); ++poll) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    nlohmann::json values;
    ASSERT_NO_THROW(values = OnDisk(file));
    const int round = values["round"]["int"].get<int>();
    EXPECT_GE(round, 0);
    EXPECT_EQ(values["payload"]["string"].get<std::string>(),
              std::string(kPayload, static_cast<char>('a' + round % 26)));
    EXPECT_EQ(values["tail"]["string"], std::to_string(round));

    LogCapture capture;
    Prefs::UseFileBackend(file);
    EXPECT_EQ(Prefs::GetInt("round", -2), round);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  }
}

}  // namespace
