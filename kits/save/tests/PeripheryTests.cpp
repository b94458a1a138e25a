// Quota and profile decorators, the spreadsheet, defaults and references.

#include "engine/core/Object.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/ProfileStorageDecorator.h"
#include "kits/save/QuotaStorageDecorator.h"
#include "kits/save/References.h"
#include "kits/save/SaveDefaults.h"
#include "kits/save/SaveManager.h"
#include "kits/save/SaveSpreadsheet.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using engine::LogLevel;
using Prefs = engine::StoredPreferences;

class Periphery : public savetest::SaveTest {};

TEST_F(Periphery, QuotaAcceptsTheLimitAndRefusesOneByteMore) {
  auto inner = std::make_shared<InMemoryStorage>();
  // Built with defaults: a limit of 900,000 bytes, and writes above it are refused.
  QuotaStorageDecorator quota(inner);
  std::vector<std::tuple<std::string, int, int>> exceeded;
  // The handler receives the key, the size of the refused blob and the limit, in that order.
  quota.Exceeded().Add([&](const std::string& k, std::int32_t b, std::int32_t m) { exceeded.emplace_back(k, b, m); });
  EXPECT_TRUE(quota.Write("k", std::string(900000, 'a')));
  EXPECT_FALSE(quota.Write("k", std::string(900001, 'b')));
  EXPECT_EQ(inner->Read("k")->front(), 'a') << "the slot keeps its previous blob";
  EXPECT_EQ(exceeded, (std::vector<std::tuple<std::string, int, int>>{{"k", 900001, 900000}}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveLoad] Quota vượt ở 'k': 900001B > 900000B. BỎ ghi."));

  // UTF-8 bytes, not characters: 300,000 three-byte characters are the limit.
  std::string wide;
  // Three bytes each, so 300,000 of them make exactly 900,000 bytes, which is accepted. One more
  // ASCII character gives 900,001 and is refused.
  for (int i = 0; i < 300000; ++i) wide += "\xE1\xBA\xA1";
  EXPECT_TRUE(quota.Write("w", wide));
  EXPECT_FALSE(quota.Write("w", wide + "x"));

  // The last argument turns refusal off: 5 bytes against a limit of 4 are still logged as an
  // error, but the write goes through.
  QuotaStorageDecorator lenient(inner, 4, false);
  EXPECT_TRUE(lenient.Write("l", "12345"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveLoad] Quota vượt ở 'l': 5B > 4B. Vẫn ghi (rủi ro)."));
  EXPECT_THROW(QuotaStorageDecorator(nullptr), std::invalid_argument);
}

TEST_F(Periphery, ARefusedWriteIsIOErrorAndLosesNoBackupCopy) {
  auto inner = std::make_shared<InMemoryStorage>();
  // The quota sits below the backup decorator, so the refusal comes from the inner write. The
  // limit of 400 leaves room for the small records, while the 500 characters below exceed it by
  // themselves.
  auto chain = std::make_shared<BackupStorageDecorator>(std::make_shared<QuotaStorageDecorator>(inner, 400), 1);
  SaveManager manager(chain);
  ASSERT_TRUE(manager.Save(CoinRecord(1), "s").Ok());
  ASSERT_TRUE(manager.Save(CoinRecord(2), "s").Ok());
  // After two saves main holds 2 and the backup holds 1. Both must survive the refused third save
  // byte for byte.
  const auto main = inner->Read("s"), copy1 = inner->Read("s.bak1");
  const SaveResult big = manager.Save(CoinRecord(3, std::string(500, 'x')), "s");
  EXPECT_EQ(big.Status(), SaveStatus::IOError);
  EXPECT_EQ(inner->Read("s"), main);
  EXPECT_EQ(inner->Read("s.bak1"), copy1) << "no rotation for a refused write";
  EXPECT_EQ(manager.Load<CoinRecord>("s"), CoinRecord(2));
}

TEST_F(Periphery, ProfilesSeparateKeysAndFollowTheActiveProfile) {
  auto inner = std::make_shared<InMemoryStorage>();
  // A key without a profile prefix, written below the decorator.
  inner->Write("bare", "x");
  ProfileStorageDecorator profiles(inner);
  EXPECT_EQ(SaveProfiles::Active(), "default");
  EXPECT_EQ(SaveProfiles::All(), (std::vector<std::string>{"default"}));
  profiles.Write("slot", "d");
  EXPECT_EQ(inner->Read("default::slot"), "d");
  // Listed keys come back without their prefix, so callers can pass them straight to Read or
  // Write.
  EXPECT_EQ(profiles.ListKeys(), (std::vector<std::string>{"slot"})) << "bare keys are invisible";

  std::vector<std::string> changes;
  SaveProfiles::Changed().Add([&](const std::string& n) { changes.push_back(n); });
  SaveProfiles::Create("bob");
  EXPECT_EQ(SaveProfiles::All(), (std::vector<std::string>{"default", "bob"}));
  // The list is kept in the preferences as one text, with a line break between names.
  EXPECT_EQ(Prefs::GetString("sls.__profiles"), "default\nbob");
  SaveProfiles::Switch("bob");
  // The prefix is worked out at each call, not fixed at construction, so a switch takes effect
  // without building new storage.
  EXPECT_FALSE(profiles.Exists("slot")) << "the same decorator now reads bob's keys";
  profiles.Write("slot", "b");
  EXPECT_EQ(inner->Read("bob::slot"), "b");

  // The default profile cannot be deleted; its data stays and no change is raised.
  SaveProfiles::Delete("default", inner.get());
  EXPECT_TRUE(inner->Exists("default::slot"));
  // Deleting the active profile removes its stored keys and falls back to "default". That is the
  // second change in the list; creating a profile raises none.
  SaveProfiles::Delete("bob", inner.get());
  EXPECT_FALSE(inner->Exists("bob::slot"));
  EXPECT_EQ(SaveProfiles::Active(), "default");
  EXPECT_EQ(changes, (std::vector<std::string>{"bob", "default"}));
  EXPECT_EQ(SaveProfiles::All(), (std::vector<std::string>{"default"}));
  // A source that yields an empty name falls back to the default profile instead of producing the
  // bare prefix "::".
  ProfileStorageDecorator empty(inner, [] { return std::string(); });
  EXPECT_EQ(empty.Prefix(), "default::");
}

TEST_F(Periphery, SpreadsheetCsvRoundTrips) {
  SaveSpreadsheet sheet;
  // Column first, then row, both counted from 0. The cell (2, 3) therefore grows the sheet to 3
  // columns and 4 rows, and the rows above are written out as empty cells.
  sheet.SetCell(2, 3, std::string("x"));
  EXPECT_EQ(sheet.ColumnCount(), 3);
  EXPECT_EQ(sheet.RowCount(), 4);
  EXPECT_EQ(sheet.ToCsv(), ",,\n,,\n,,\n,,x\n");

  SaveSpreadsheet tricky;
  // Comma, quote, line feed and carriage return in one cell, each of which would break the table
  // if written bare. The cell is put in quotes and its own quotes are doubled.
  const std::string hard = "a,\"b\"\nc\r";
  tricky.SetCell(0, 0, hard);
  tricky.SetCell(1, 0, 88.1f);
  tricky.SetCell(0, 1, std::string(" pad "));
  // The spaces around "pad" are kept without quoting, and the cell (1, 1), which was not set,
  // becomes the empty field after the last comma.
  EXPECT_EQ(tricky.ToCsv(), "\"a,\"\"b\"\"\nc\r\",88.1\n pad ,\n");
  const SaveSpreadsheet back = SaveSpreadsheet::FromCsv(tricky.ToCsv());
  EXPECT_EQ(back.GetCell(0, 0), hard);
  EXPECT_FLOAT_EQ(back.GetCell<float>(1, 0), 88.1f);
  EXPECT_EQ(back.GetCell(0, 1), " pad ");
  EXPECT_EQ(back.GetCell<int>(0, 1), 0) << "letters read as a number give the default";

  struct Case {
    const char* csv;
    int cols, rows;
  };
  // In turn: CRLF line ends, a last line without a line end, a blank line that counts as a row, a
  // trailing comma that opens a second empty column, and empty text, which gives no rows at all.
  for (const Case& c : {Case{"a,b\r\nc,d\r\n", 2, 2}, Case{"a,b\nc", 2, 2}, Case{"a\n\nb\n", 1, 3}, Case{"a,\n", 2, 1},
                        Case{"", 0, 0}}) {
    const SaveSpreadsheet s = SaveSpreadsheet::FromCsv(c.csv);
    EXPECT_EQ(s.ColumnCount(), c.cols) << c.csv;
    EXPECT_EQ(s.RowCount(), c.rows) << c.csv;
  }
  InMemoryStorage storage;
  EXPECT_EQ(SaveSpreadsheet::Load(storage, "none").RowCount(), 0);
  ASSERT_TRUE(tricky.Save(storage, "board"));
  EXPECT_EQ(SaveSpreadsheet::Load(storage, "board").GetCell(0, 0), hard);
}

TEST_F(Periphery, DefaultsAreCopiedUnlessARecordLoads) {
  auto defaults = std::make_shared<CoinRecord>(5, "def");
  // Without a manager there is nothing to load, so the result is a copy of the defaults. It must
  // be a copy, or the change to 99 below would alter the shared defaults for later callers.
  auto fresh = SaveDefaults::LoadOrDefault<CoinRecord>(nullptr, defaults);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh.get(), defaults.get());
  fresh->coins = 99;
  EXPECT_EQ(defaults->coins, 5);

  auto storage = std::make_shared<InMemoryStorage>();
  SaveManager manager(storage);
  EXPECT_EQ(*SaveDefaults::LoadOrDefault(&manager, defaults, "none"), *defaults);
  ASSERT_TRUE(manager.Save(CoinRecord(7), "s").Ok());
  EXPECT_EQ(SaveDefaults::LoadOrDefault(&manager, defaults, "s")->coins, 7);
  std::string blob = *storage->Read("s");
  // Flips one bit in the middle of the blob, which is enough to make the load fail.
  blob[blob.size() / 2] ^= 1;
  storage->Write("s", blob);
  EXPECT_EQ(*SaveDefaults::LoadOrDefault(&manager, defaults, "s"), *defaults) << "a tampered slot gives the defaults";
  // With neither a record nor defaults the result is null, so callers who pass no defaults must
  // check for it.
  EXPECT_EQ(SaveDefaults::LoadOrDefault<CoinRecord>(&manager, nullptr, "none"), nullptr);
}

TEST_F(Periphery, ReferencesResolveByTableAndRegistry) {
  engine::Object& x = engine::Object::Create("X");
  engine::Object& y = engine::Object::Create("Y");
  engine::Object& gone = engine::Object::Create("Gone");
  const ObjectRef rx = ObjectRef::Of(x.GetHandle()), ry = ObjectRef::Of(y.GetHandle());
  const ObjectRef rgone = ObjectRef::Of(gone.GetHandle());
  auto asset = std::make_shared<int>(3);

  auto table = std::make_shared<ReferenceTable>();
  // Holds a repeated identifier, an empty one, and an object that is destroyed before the first
  // lookup. The table builds its maps at that lookup, not when the entries are assigned.
  table->entries = {{"a", rx}, {"a", ry}, {"", rx}, {"g", rgone}, {"asset", ObjectRef::Of(asset)}};
  engine::Object::Destroy(gone);
  runtime.Step();
  EXPECT_EQ(table->GetObject("a"), ry) << "the later entry wins";
  EXPECT_FALSE(table->GetObject("g").Alive()) << "destroyed before the build";
  EXPECT_EQ(table->GetId(ObjectRef::Of(asset)), "asset");
  table->entries.push_back({"late", rx});
  // The two directions are separate maps: "a" now leads to ry, yet rx is still known as "a" from
  // its earlier entry.
  EXPECT_EQ(table->GetId(rx), "a") << "old maps until Invalidate";
  table->Invalidate();
  // After the rebuild rx has the entries "a" and "late", and the later one wins in this direction
  // as well.
  EXPECT_EQ(table->GetId(rx), "late");

  ReferenceRegistry registry;
  // Adding the same table twice or a null one does no harm.
  registry.Add(table).Add(table).Add(nullptr);
  registry.Register("runtime", rx);
  EXPECT_EQ(registry.GetId(rx), "runtime") << "run-time bindings first";
  EXPECT_EQ(registry.GetObject("a"), ry);
  // A newer binding gives rx the name "id" in place of "runtime". The next line then points that
  // identifier at ry.
  registry.Register("id", rx);
  registry.Register("id", ry);
  EXPECT_EQ(registry.GetObject("id"), ry);
  EXPECT_EQ(registry.GetId(rx), "id");
  EXPECT_EQ(registry.GetId(ry), "id");
  registry.Unregister("id");
  EXPECT_EQ(registry.GetId(ry), "a") << "falls back to the table";
  EXPECT_EQ(registry.GetId(rx), "id");
  EXPECT_FALSE(registry.GetObject("").Alive());
}

// A new asset where a dead one lived (here the same address under another owner, as an
// allocator may hand out) is never named by the dead one's identifier.
TEST_F(Periphery, ANewAssetAtADeadAssetsAddressHasNoIdentifier) {
  static int cell = 0;
  // The shared pointer owns the character but points at the static cell. Two such pointers with
  // different owners give the same address with separate lifetimes, without relying on the
  // allocator.
  auto old = std::shared_ptr<int>(std::make_shared<char>('o'), &cell);
  auto table = std::make_shared<ReferenceTable>();
  table->entries = {{"old", ObjectRef::Of(old)}};
  ReferenceRegistry registry;
  registry.Register("old-runtime", ObjectRef::Of(old));
  // Also makes the table build its maps while the old asset is alive, so the stale entry is really
  // there when the new asset is looked up.
  EXPECT_EQ(table->GetId(ObjectRef::Of(old)), "old");
  old.reset();
  auto fresh = std::shared_ptr<int>(std::make_shared<char>('n'), &cell);
  // Checks the premise: the address must be the same, or the lookups below would prove nothing.
  ASSERT_EQ(ObjectRef::Of(fresh).Get(), &cell);
  EXPECT_EQ(table->GetId(ObjectRef::Of(fresh)), std::nullopt);
  EXPECT_EQ(registry.GetId(ObjectRef::Of(fresh)), std::nullopt);
  EXPECT_FALSE(registry.GetObject("old-runtime").Alive());
  // The dead entries must not block the address for good: a new registration for the living asset
  // works in both directions, even with the stale table added.
  registry.Add(table);
  registry.Register("fresh", ObjectRef::Of(fresh));
  EXPECT_EQ(registry.GetId(ObjectRef::Of(fresh)), "fresh");
  EXPECT_EQ(registry.GetObject("fresh"), ObjectRef::Of(fresh));
}

}  // namespace
