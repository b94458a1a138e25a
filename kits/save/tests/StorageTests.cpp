// Storages: the stored-preference layout the game's records rely on, files written
// atomically and confined to their folder, backups rotated, and keys refused where they
// could escape or collide.

#include <fstream>
#include <map>

#include "engine/files/PathText.h"
#include "engine/resources/Resources.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/FileStorage.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/ResourcesStorage.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::SaveTest;
using Prefs = engine::StoredPreferences;
namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Every back-end that stores answers the same way to the basic operations.
TEST_F(SaveTest, StoragesShareTheBasicContract) {
  std::map<std::string, std::shared_ptr<iSaveStorage>> storages{
      {"prefs", std::make_shared<PlayerPrefsStorage>()},
      {"file", std::make_shared<FileStorage>()},
      {"memory", std::make_shared<InMemoryStorage>()},
      {"backup over memory", std::make_shared<BackupStorageDecorator>(std::make_shared<InMemoryStorage>(), 2)},
  };
  for (auto& [name, s] : storages) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(s->Read("a").has_value());
    EXPECT_FALSE(s->Exists("a"));
    EXPECT_TRUE(s->Write("a", "first"));
    EXPECT_TRUE(s->Write("b", ""));
    EXPECT_TRUE(s->Write("a", "second"));
    EXPECT_EQ(s->Read("a"), "second");
    EXPECT_EQ(s->Read("b"), "");  // stored empty, not missing
    EXPECT_TRUE(s->Exists("b"));
    auto keys = s->ListKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    s->Delete("a");
    s->Delete("never-written");
    EXPECT_FALSE(s->Exists("a"));
    EXPECT_EQ(s->ListKeys(), std::vector<std::string>{"b"});
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SaveTest, PrefsLayoutOfTheGamesRecords) {
  // The game's records: prefix "qv." under one backup copy.
  auto prefs = std::make_shared<PlayerPrefsStorage>(std::string("qv."));
  BackupStorageDecorator storage(prefs, 1);
  ASSERT_TRUE(storage.Write("qv_daily_coins", "one"));
  ASSERT_TRUE(storage.Write("qv_daily_coins", "two"));
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins"), "two");
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins.bak1"), "one");
  EXPECT_EQ(Prefs::GetString("qv.__index"), "qv_daily_coins\nqv_daily_coins.bak1");
  EXPECT_EQ(storage.ListKeys(), std::vector<std::string>{"qv_daily_coins"});

  PlayerPrefsStorage defaults;
  EXPECT_EQ(defaults.Prefix(), "sls.");
  EXPECT_EQ(defaults.IndexKey(), "sls.__index");
  PlayerPrefsStorage bare{std::string()};
  ASSERT_TRUE(bare.Write("k", "v"));
  EXPECT_EQ(Prefs::GetString("k"), "v");
  EXPECT_EQ(Prefs::GetString("__index"), "k");
}

TEST_F(SaveTest, PrefsIndexFollowsWritesAndDeletes) {
  PlayerPrefsStorage s;
  ASSERT_TRUE(s.Write("x", "1"));
  ASSERT_TRUE(s.Write("y", "1"));
  ASSERT_TRUE(s.Write("x", "2"));
  EXPECT_EQ(Prefs::GetString("sls.__index"), "x\ny");
  s.Delete("x");
  EXPECT_EQ(Prefs::GetString("sls.__index"), "y");
  // The index says what it says, even about a key deleted behind the storage's back.
  Prefs::DeleteKey("sls.y");
  EXPECT_EQ(s.ListKeys(), std::vector<std::string>{"y"});
  EXPECT_FALSE(s.Read("y").has_value());
}

TEST_F(SaveTest, PrefsCommitUnlessDeferred) {
  Prefs::UseFileBackend(tmp / "preferences.json");
  PlayerPrefsStorage s;
  ASSERT_TRUE(s.Write("a", "1"));
  EXPECT_FALSE(Prefs::HasUnsavedChanges());

  Prefs::SetString("other", "pending");
  s.Delete("never-written");  // deletes nothing, still commits
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
  EXPECT_EQ(Prefs::GetString("sls.__index"), "a");

  s.SetDeferFlush(true);
  ASSERT_TRUE(s.Write("b", "1"));
  EXPECT_TRUE(Prefs::HasUnsavedChanges());
  EXPECT_TRUE(s.Flush());
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// Keys that could leave a storage's place or collide with its bookkeeping.
TEST_F(SaveTest, UnsafeKeysAreRefusedEverywhere) {
  const std::string bad[] = {"",     "a\nb", "a\rb", "a/b",   "a\\b", "..", "../x", "a..b",
                             "..\\x", std::string("a\0b", 3), "/etc/passwd"};
  std::map<std::string, std::shared_ptr<iSaveStorage>> storages{
      {"prefs", std::make_shared<PlayerPrefsStorage>()},
      {"file", std::make_shared<FileStorage>()},
      {"memory", std::make_shared<InMemoryStorage>()},
      {"backup", std::make_shared<BackupStorageDecorator>(std::make_shared<InMemoryStorage>())},
  };
  for (auto& [name, s] : storages) {
    for (const std::string& key : bad) {
      SCOPED_TRACE(name + " key " + engine::PrintableName(key));
      EXPECT_FALSE(s->Write(key, "blob"));
      EXPECT_FALSE(s->Read(key).has_value());
      EXPECT_FALSE(s->Exists(key));
    }
    EXPECT_TRUE(s->ListKeys().empty());
  }
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] FileStorage: refused key \"a/b\""));

  // Reserved names: the prefs' own bookkeeping and the decorator's copies.
  PlayerPrefsStorage prefs;
  EXPECT_FALSE(prefs.Write("__index", "x"));
  EXPECT_FALSE(prefs.Write("__rb.default", "x"));
  EXPECT_EQ(Prefs::GetString("sls.__index"), "");
  BackupStorageDecorator backup(std::make_shared<InMemoryStorage>());
  EXPECT_FALSE(backup.Write("slot.bak1", "x"));
  EXPECT_TRUE(backup.Write("my.bakery", "x"));  // not a copy name
  EXPECT_TRUE(fs::is_empty(tmp / "saves"));
}

TEST_F(SaveTest, FileStorageWritesAtomicallyInItsFolder) {
  FileStorage s;
  EXPECT_EQ(s.Root(), tmp / "saves");
  ASSERT_TRUE(s.Write("slot", "v1"));
  EXPECT_EQ(Slurp(tmp / "saves" / "slot.sav"), "v1");
  // A crash between the temporary write and the rename leaves a stray ".tmp": it is not a
  // key, and the next write of the key replaces it.
  Spit(tmp / "saves" / "slot.sav.tmp", "torn");
  EXPECT_EQ(s.ListKeys(), std::vector<std::string>{"slot"});
  ASSERT_TRUE(s.Write("slot", "v2"));
  EXPECT_EQ(Slurp(tmp / "saves" / "slot.sav"), "v2");
  EXPECT_FALSE(fs::exists(tmp / "saves" / "slot.sav.tmp"));

  Spit(tmp / "saves" / "bom.sav", "\xEF\xBB\xBFtext");
  EXPECT_EQ(s.Read("bom"), "text");
  EXPECT_EQ(s.ListKeys(), (std::vector<std::string>{"bom", "slot"}));
}

TEST_F(SaveTest, FileStorageFailuresKeepTheOldFile) {
  FileStorage s;
  ASSERT_TRUE(s.Write("slot", "old"));
  // A folder where the temporary file must go makes the write fail.
  fs::create_directory(tmp / "saves" / "slot.sav.tmp");
  EXPECT_FALSE(s.Write("slot", "new"));
  EXPECT_EQ(s.Read("slot"), "old");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] FileStorage.Write: "));

  log.Clear();
  FileStorage missing("never-made/../x");  // refused: leaves the persistent folder's rules
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] FileStorage init failed: "));
  EXPECT_FALSE(missing.Write("k", "v"));
  EXPECT_TRUE(missing.ListKeys().empty());

  log.Clear();
  FileStorage absolute((tmp / "elsewhere").string(), true);
  fs::remove_all(tmp / "elsewhere");
  EXPECT_TRUE(absolute.ListKeys().empty());  // a missing folder lists nothing, quietly
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Paths built from folder names and slot names stay under the persistent folder.
TEST_F(SaveTest, FilePathsAreConfined) {
  fs::create_directories(tmp / "outside");
  Spit(tmp / "outside" / "victim.sav", "keep");
  fs::create_directories(tmp / "data");
  engine::PersistentData::SetRoot(tmp / "data");
  fs::create_directory_symlink(tmp / "outside", tmp / "data" / "linked");
  fs::create_directories(tmp / "data" / "saves");
  fs::create_symlink(tmp / "outside" / "victim.sav", tmp / "data" / "saves" / "evil.sav");

  struct Case {
    std::string folder;
    bool usable;
  };
  const Case folders[] = {
      {"saves", true}, {"saves/sub", true},  {"../outside", false}, {"/tmp", false},
      {"linked", false}, {"", false},        {"saves/../../outside", false},
  };
  for (const Case& c : folders) {
    SCOPED_TRACE(c.folder);
    FileStorage s(c.folder);
    EXPECT_EQ(s.Write("k", "v"), c.usable);
    if (c.usable) {
      fs::path p;
      ASSERT_TRUE(s.TryPathFor("k", p));
      EXPECT_EQ(p.parent_path(), fs::weakly_canonical(tmp / "data" / c.folder));
    }
  }
  FileStorage saves;
  EXPECT_FALSE(saves.Write("evil", "overwrite"));  // a link leading out is not followed
  EXPECT_FALSE(saves.Read("evil").has_value());
  EXPECT_EQ(Slurp(tmp / "outside" / "victim.sav"), "keep");
  EXPECT_FALSE(fs::exists(tmp / "outside" / "k.sav"));
}

TEST_F(SaveTest, ResourcesStorageIsReadOnly) {
  fs::create_directories(tmp / "assets" / "Saves");
  Spit(tmp / "assets" / "Saves" / "shipped.json", "blob");
  engine::Resources::SetAssetsRoot(tmp / "assets");
  ResourcesStorage s("/Saves/");
  EXPECT_EQ(s.SubFolder(), "Saves");
  EXPECT_EQ(s.Read("shipped"), "blob");
  EXPECT_TRUE(s.Exists("shipped"));
  EXPECT_FALSE(s.Exists("missing"));
  EXPECT_FALSE(s.Write("shipped", "changed"));
  s.Delete("shipped");
  EXPECT_EQ(s.Read("shipped"), "blob");
  EXPECT_EQ(s.ListKeys(), std::vector<std::string>{"shipped"});
  EXPECT_FALSE(s.Read("../x").has_value());
  engine::Resources::SetAssetsRoot({});
}

TEST_F(SaveTest, BackupsRotate) {
  auto inner = std::make_shared<InMemoryStorage>();
  BackupStorageDecorator one(inner, 0);  // below 2 means one copy
  EXPECT_EQ(one.KeepCount(), 1);
  ASSERT_TRUE(one.Write("k", "A"));
  EXPECT_EQ(one.ReadCandidates("k"), std::vector<std::string>{"A"});  // the first write makes no copy
  ASSERT_TRUE(one.Write("k", "B"));
  ASSERT_TRUE(one.Write("k", "C"));
  EXPECT_EQ(one.ReadCandidates("k"), (std::vector<std::string>{"C", "B"}));

  BackupStorageDecorator three(std::make_shared<InMemoryStorage>(), 3);
  for (const char* blob : {"A", "B", "C", "D"}) ASSERT_TRUE(three.Write("k", blob));
  EXPECT_EQ(three.ReadCandidates("k"), (std::vector<std::string>{"D", "C", "B", "A"}));
  three.Delete("k");
  EXPECT_TRUE(three.ReadCandidates("k").empty());

  // A missing copy 1 with copy 2 present: copy 2 stays, the old main becomes copy 1.
  auto gaps = std::make_shared<InMemoryStorage>();
  BackupStorageDecorator two(gaps, 2);
  ASSERT_TRUE(gaps->Write("k", "main"));
  ASSERT_TRUE(gaps->Write("k.bak2", "older"));
  ASSERT_TRUE(two.Write("k", "new"));
  EXPECT_EQ(gaps->Read("k.bak1"), "main");
  EXPECT_EQ(gaps->Read("k.bak2"), "older");

  // Restore puts a blob back without moving the current main into the copies.
  ASSERT_TRUE(two.Restore("k", "healed"));
  EXPECT_EQ(two.ReadCandidates("k"), (std::vector<std::string>{"healed", "main", "older"}));

  ASSERT_TRUE(two.Write("my.bakery", "x"));
  EXPECT_EQ(two.ListKeys(), std::vector<std::string>{"k"});  // anything holding ".bak" is hidden
  EXPECT_THROW(BackupStorageDecorator(nullptr), std::invalid_argument);
}

TEST_F(SaveTest, BackupRotationIsOneCommit) {
  Prefs::UseFileBackend(tmp / "preferences.json");
  auto prefs = std::make_shared<PlayerPrefsStorage>();
  BackupStorageDecorator s(prefs, 2);
  s.SetDeferFlush(true);
  EXPECT_TRUE(prefs->DeferFlush());
  ASSERT_TRUE(s.Write("k", "1"));
  ASSERT_TRUE(s.Write("k", "2"));
  // Deferring callers still get one commit per decorated write, and keep their setting.
  EXPECT_FALSE(Prefs::HasUnsavedChanges());
  EXPECT_TRUE(s.DeferFlush());

  BackupStorageDecorator overMemory(std::make_shared<InMemoryStorage>());
  overMemory.SetDeferFlush(true);
  EXPECT_FALSE(overMemory.DeferFlush());
}

// A storage whose writes of one key fail.
class FlakyStorage final : public iSaveStorage {
 public:
  explicit FlakyStorage(std::string failing) : failing_(std::move(failing)) {}
  bool Write(const std::string& key, std::string_view blob) override {
    return key != failing_ && inner_.Write(key, blob);
  }
  std::optional<std::string> Read(const std::string& key) override { return inner_.Read(key); }
  bool Exists(const std::string& key) override { return inner_.Exists(key); }
  void Delete(const std::string& key) override { inner_.Delete(key); }
  std::vector<std::string> ListKeys() override { return inner_.ListKeys(); }
  InMemoryStorage inner_;

 private:
  std::string failing_;
};

TEST_F(SaveTest, BackupNeverReplacesAMainItCouldNotKeep) {
  auto flaky = std::make_shared<FlakyStorage>("k.bak1");
  BackupStorageDecorator s(flaky, 1);
  ASSERT_TRUE(s.Write("k", "old"));
  EXPECT_FALSE(s.Write("k", "new"));
  EXPECT_EQ(s.Read("k"), "old");
}

}  // namespace
