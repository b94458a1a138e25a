// The save manager on the game's path (stored preferences under one backup copy,
// checksum, no encipherment) and around it: write counters, unchanged writes, healing
// from backups, the anti-rollback guard, events, and every failure as its status.

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/ResourcesStorage.h"
#include "kits/save/SaveHealth.h"
#include "kits/save/SaveManager.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using Prefs = engine::StoredPreferences;
using Json = nlohmann::ordered_json;

// Every event of the kit, in the order raised.
class EventJournal {
 public:
  // A journal records from its construction on, so a test that wants to leave its preparing saves
  // out of the expected lines creates it after them.
  EventJournal() {
    SaveEvents::BeforeSave().Add([this](const std::string& s) { lines.push_back("BeforeSave " + s); });
    SaveEvents::AfterSave().Add([this](const SaveResult& r) { lines.push_back("AfterSave " + ToString(r.Status())); });
    SaveEvents::BeforeLoad().Add([this](const std::string& s) { lines.push_back("BeforeLoad " + s); });
    SaveEvents::AfterLoad().Add([this](const SaveResult& r) { lines.push_back("AfterLoad " + ToString(r.Status())); });
    SaveEvents::Tampered().Add([this](const std::string& s) { lines.push_back("Tampered " + s); });
    SaveEvents::Deleted().Add([this](const std::string& s) { lines.push_back("Deleted " + s); });
    SaveEvents::Error().Add([this](const SaveResult& r) { lines.push_back("Error " + ToString(r.Status())); });
  }
  std::vector<std::string> lines;
};

// The slot "qv_daily_coins" gets the prefix "qv.", so the main copy is stored under
// "qv.qv_daily_coins" and its backup under "qv.qv_daily_coins.bak1". The tests read and edit these
// two preferences directly, below the manager.
class GamePath : public savetest::SaveTest {
 protected:
  // The game's composition for one coin-gift record.
  void SetUp() override {
    SaveTest::SetUp();
    prefs = std::make_shared<PlayerPrefsStorage>(std::string("qv."));
    storage = std::make_shared<BackupStorageDecorator>(prefs, 1);
    // Must come last: MakeManager hands over the storage built on the line above.
    manager = MakeManager();
  }
  // Called again in the middle of a test, this stands for a restart of the game. What the old
  // manager held in memory is gone, while the stored copies stay and still pass the checksum,
  // because storage and salt are the same.
  std::unique_ptr<SaveManager> MakeManager() {
    return std::make_unique<SaveManager>(storage, nullptr, nullptr, SaveProtection::Checksum,
                                         std::string("qv-starter-record-salt-25x"));
  }
  // The optional separates "no record" from a record with default fields; the status goes into the
  // result.
  std::optional<CoinRecord> LoadRecord(SaveResult& result) {
    return manager->Load<std::optional<CoinRecord>>(kSlot, result);
  }
  // Damages a stored blob the way an edit would: valid JSON, wrong checksum.
  static void Damage(const std::string& prefKey) {
    // The replacement has the same length and touches a field name within the encoded payload, so
    // both JSON layers still parse and it is the checksum that fails. A failed ASSERT_NE returns
    // from this helper alone, not from the test that called it.
    std::string blob = Prefs::GetString(prefKey);
    const std::size_t at = blob.find("coins");
    ASSERT_NE(at, std::string::npos);
    blob.replace(at, 5, "COINS");
    Prefs::SetString(prefKey, blob);
  }
  // A stored blob has layers: an outer object whose "data" is a string holding the container's
  // JSON, and in the container a "payload" string holding the record's JSON. Two parses reach the
  // container. This works because checksum protection leaves "data" readable.
  static Json Container(const std::string& prefKey) {
    return Json::parse(Json::parse(Prefs::GetString(prefKey))["data"].get<std::string>());
  }

  static constexpr const char* kSlot = "qv_daily_coins";
  std::shared_ptr<PlayerPrefsStorage> prefs;
  std::shared_ptr<BackupStorageDecorator> storage;
  std::unique_ptr<SaveManager> manager;
};

TEST_F(GamePath, RecordRoundTripsAsChecksummedJson) {
  const CoinRecord record{50, "2026-01-01", {1, 2}};
  ASSERT_TRUE(manager->Save(record, kSlot).Ok());
  SaveResult result;
  const auto loaded = LoadRecord(result);
  EXPECT_TRUE(result.Ok());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, record);

  const Json container = Container("qv.qv_daily_coins");
  // The payload is compared as text, so the order of the fields and the absence of spaces are part
  // of the stored format checked here.
  EXPECT_EQ(container["payload"], R"({"coins":50,"day":"2026-01-01","claimed":[1,2]})");
  EXPECT_EQ(container["format"], "json");
  // The clock is not moved in this test, so the save time must be exactly the manual clock's
  // default.
  EXPECT_EQ(container["savedAtUtcTicks"], engine::ManualClock::DefaultUtcTicks);
  // "alg" belongs to the outer object, hence one parse here instead of a call to Container.
  EXPECT_EQ(Json::parse(Prefs::GetString("qv.qv_daily_coins"))["alg"], "none");
}

TEST_F(GamePath, MissingRecordIsNotFoundWithoutAnError) {
  EventJournal events;
  SaveResult result;
  EXPECT_FALSE(LoadRecord(result).has_value());
  EXPECT_EQ(result, SaveResult::NotFound(kSlot));
  // A missing record is an ordinary outcome. AfterLoad reports it, but no Error event follows, as
  // the journal shows.
  EXPECT_FALSE(result.IsError());
  EXPECT_EQ(events.lines, (std::vector<std::string>{"BeforeLoad qv_daily_coins", "AfterLoad NotFound"}));
}

TEST_F(GamePath, WriteCountContinuesAcrossManagers) {
  ASSERT_TRUE(manager->Save(CoinRecord{1}, kSlot).Ok());
  // The count starts at 0, so it gives the number of earlier writes: the second save stores 1.
  EXPECT_EQ(Container("qv.qv_daily_coins")["writeCount"], 0);
  ASSERT_TRUE(manager->Save(CoinRecord{2}, kSlot).Ok());
  EXPECT_EQ(Container("qv.qv_daily_coins")["writeCount"], 1);
  // The new manager has no counter in memory. It must take the 1 from the stored container to
  // arrive at 2; starting afresh would give 0.
  manager = MakeManager();
  ASSERT_TRUE(manager->Save(CoinRecord{3}, kSlot).Ok());
  EXPECT_EQ(Container("qv.qv_daily_coins")["writeCount"], 2);
  // Deleting the slot ends its count, so the next save starts at 0 again, even with the same
  // manager.
  manager->Delete(kSlot);
  ASSERT_TRUE(manager->Save(CoinRecord{4}, kSlot).Ok());
  EXPECT_EQ(Container("qv.qv_daily_coins")["writeCount"], 0);
}

TEST_F(GamePath, UnchangedWritesAreSkipped) {
  EventJournal events;
  manager->SetSkipUnchanged(true);
  ASSERT_TRUE(manager->Save(CoinRecord{7}, kSlot).Ok());
  const std::string first = Prefs::GetString("qv.qv_daily_coins");
  // A second write would now carry a save time five seconds later and change the blob. Without
  // this step, an equal blob would not prove that the write was skipped.
  Clock().Advance(5.0);
  EXPECT_TRUE(manager->Save(CoinRecord{7}, kSlot).Ok());
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins"), first);
  // A real second write would have moved the first blob to the backup key, so the missing key is
  // further proof that storage was left alone.
  EXPECT_FALSE(Prefs::HasKey("qv.qv_daily_coins.bak1"));
  // A skipped save still counts as a success for listeners: AfterSave Ok comes twice for one
  // write.
  EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "AfterSave Ok"), 2);

  // Delete must also forget the remembered value. Otherwise this save of the same 7 would be taken
  // as unchanged and the slot would stay empty.
  manager->Delete(kSlot);
  ASSERT_TRUE(manager->Save(CoinRecord{7}, kSlot).Ok());
  EXPECT_TRUE(Prefs::HasKey("qv.qv_daily_coins"));
}

TEST_F(GamePath, DamagedMainHealsFromBackupWithoutLosingIt) {
  ASSERT_TRUE(manager->Save(CoinRecord{1}, kSlot).Ok());
  // The second save rotates the first blob, so main holds 2 and the backup holds 1. That is why
  // the healed load below returns 1.
  ASSERT_TRUE(manager->Save(CoinRecord{2}, kSlot).Ok());
  Damage("qv.qv_daily_coins");
  const std::string good = Prefs::GetString("qv.qv_daily_coins.bak1");

  EventJournal events;
  // A fresh manager has to find the damage by reading the storage, with nothing cached from the
  // two saves.
  manager = MakeManager();
  SaveResult result;
  const auto loaded = LoadRecord(result);
  EXPECT_TRUE(result.Ok());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->coins, 1);
  // When a backup heals the slot, listeners see a plain successful load: neither Tampered nor
  // Error is raised. The damage shows up just in the warning checked at the end.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"BeforeLoad qv_daily_coins", "AfterLoad Ok"}));
  // The good copy is back as the main one and is still the backup: the damage was not
  // rotated over the only good copy.
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins"), good);
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins.bak1"), good);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "the newest copy did not read (Tampered)"));
}

TEST_F(GamePath, SavingOverADamagedMainKeepsTheGoodBackup) {
  ASSERT_TRUE(manager->Save(CoinRecord{1}, kSlot).Ok());
  ASSERT_TRUE(manager->Save(CoinRecord{2}, kSlot).Ok());
  // This copy holds 1. A plain rotation on the next save would replace it with the damaged 2, and
  // no readable earlier copy would be left.
  const std::string good = Prefs::GetString("qv.qv_daily_coins.bak1");
  Damage("qv.qv_daily_coins");  // behind the manager's back, after it cached the slot
  ASSERT_TRUE(manager->Save(CoinRecord{3}, kSlot).Ok());
  EXPECT_EQ(Container("qv.qv_daily_coins")["payload"], R"({"coins":3,"day":"","claimed":[]})");
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins.bak1"), good);

  // A fresh manager takes the same care on its first write.
  Damage("qv.qv_daily_coins");
  // The backup still holds 1 at this point, since the previous save did not rotate the damaged
  // blob into it.
  const std::string previous = Prefs::GetString("qv.qv_daily_coins.bak1");
  // The manager that saved before knew the slot from its cache; this one must look at the stored
  // main copy before it decides whether to rotate.
  manager = MakeManager();
  ASSERT_TRUE(manager->Save(CoinRecord{4}, kSlot).Ok());
  EXPECT_EQ(Prefs::GetString("qv.qv_daily_coins.bak1"), previous);
}

TEST_F(GamePath, BackupOnlyAndDoubleDamage) {
  ASSERT_TRUE(manager->Save(CoinRecord{1}, kSlot).Ok());
  ASSERT_TRUE(manager->Save(CoinRecord{2}, kSlot).Ok());

  // No main copy but a good backup: its value, nothing written back.
  const std::string main = Prefs::GetString("qv.qv_daily_coins");
  // Removes the main copy below the decorator, so the backup with the value 1 stays in place.
  Prefs::DeleteKey("qv.qv_daily_coins");
  SaveResult result;
  EXPECT_EQ(LoadRecord(result)->coins, 1);
  EXPECT_TRUE(result.Ok());
  // Contrast with a damaged main copy, which is replaced by the good backup on load. A main copy
  // that is absent stays absent.
  EXPECT_FALSE(Prefs::HasKey("qv.qv_daily_coins"));

  // A damaged main and a backup damaged differently: the backup's status.
  Prefs::SetString("qv.qv_daily_coins", main);
  Damage("qv.qv_daily_coins");
  Prefs::SetString("qv.qv_daily_coins.bak1", "not json");
  EXPECT_FALSE(LoadRecord(result).has_value());
  EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
}

TEST_F(GamePath, TamperedWithoutBackupRaisesTamperedThenError) {
  // One save has no earlier main copy to rotate, so there is no backup to heal from and the damage
  // reaches the caller.
  ASSERT_TRUE(manager->Save(CoinRecord{9}, kSlot).Ok());
  Damage("qv.qv_daily_coins");
  EventJournal events;
  SaveResult result;
  EXPECT_FALSE(LoadRecord(result).has_value());
  EXPECT_EQ(result, SaveResult::Fail(SaveStatus::Tampered, kSlot, "Checksum mismatch."));
  // The order is fixed: Tampered is raised while the load is still running, then AfterLoad with
  // the final result, and Error last.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"BeforeLoad qv_daily_coins", "Tampered qv_daily_coins",
                                                    "AfterLoad Tampered", "Error Tampered"}));
}

TEST_F(GamePath, AnotherSaltIsTampered) {
  ASSERT_TRUE(manager->Save(CoinRecord{9}, kSlot).Ok());
  // Storage and protection are the same and the blob is intact; the salt alone differs. The
  // checksum therefore depends on the salt, and changing it makes existing saves unreadable.
  SaveManager other(storage, nullptr, nullptr, SaveProtection::Checksum, std::string("another-salt"));
  SaveResult result;
  other.Load<CoinRecord>(kSlot, result);
  EXPECT_EQ(result.Status(), SaveStatus::Tampered);
}

class UnreadablePayloads : public savetest::SaveTest {};

TEST_F(UnreadablePayloads, AreSerializeErrorsNeverOkDefaults) {
  auto storage = std::make_shared<InMemoryStorage>();
  SaveManager manager(storage);
  // Encoding with the manager's own codec gives the bad payloads a valid checksum. The load then
  // gets past the integrity check and fails in the deserializer, which is the part under test.
  const SaveCodec& codec = manager.Codec();
  struct Case {
    const char* payload;
    const char* logPart;
  };
  // Three ways to fail: text that is not JSON, a field of the wrong type, and valid JSON of the
  // wrong shape (an array where an object is needed).
  const Case cases[] = {
      {"{broken", "Deserialize failed: "},
      {R"({"coins":"many"})", "Deserialize failed: the JSON does not fit CoinRecord."},
      {"[1,2,3]", "Deserialize failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    log.Clear();
    SaveContainer container;
    container.payload = c.payload;
    // Written straight to "default", the slot that the empty name in the Load below stands for.
    ASSERT_TRUE(storage->Write("default", codec.Encode(container)));
    SaveResult result;
    const CoinRecord loaded = manager.Load<CoinRecord>({}, result);
    EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
    // A failed load hands back a default record, so a caller who ignores the status cannot tell it
    // from real data.
    EXPECT_EQ(loaded, CoinRecord{});
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, c.logPart));
  }
  // An empty payload is a stored null, read back as one.
  SaveContainer empty;
  ASSERT_TRUE(storage->Write("default", codec.Encode(empty)));
  SaveResult result;
  EXPECT_FALSE(manager.Load<std::shared_ptr<CoinRecord>>({}, result));
  EXPECT_TRUE(result.Ok());
}

class SaveFailures : public savetest::SaveTest {};

class ThrowingSerializer final : public iSaveSerializer {
 public:
  std::string Format() const override { return "json"; }
  // Throws in the middle of Save, to show that the exception is caught there and becomes a result
  // instead of reaching the caller.
  std::string SerializeValue(const SaveValueRef&) override { throw std::runtime_error("disk on fire"); }
  bool TryDeserializeValue(std::string_view, const SaveValueSlot&, std::string&) override { return true; }
};

TEST_F(SaveFailures, AFailedWriteIsAnIOErrorAndNotRemembered) {
  // This storage refuses writes, which gives a failed write without any damaged data.
  auto readOnly = std::make_shared<ResourcesStorage>();
  SaveManager manager(readOnly);
  manager.SetSkipUnchanged(true);
  EventJournal events;
  const SaveResult result = manager.Save(CoinRecord{1}, "slot");
  EXPECT_EQ(result, SaveResult::Fail(SaveStatus::IOError, "slot", "Storage write failed."));
  // A failed save has the same shape as a failed load: AfterSave carries the failure, then Error
  // repeats it.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"BeforeSave slot", "AfterSave IOError", "Error IOError"}));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Save failed: "));

  // Nothing was remembered: once the storage works, the same value is written, first.
  auto memory = std::make_shared<InMemoryStorage>();
  SaveManager retry(memory);
  retry.SetSkipUnchanged(true);
  ASSERT_TRUE(retry.Save(CoinRecord{1}, "slot").Ok());
  EXPECT_TRUE(memory->Exists("slot"));
}

TEST_F(SaveFailures, AnExceptionIsUnknownWithItsMessage) {
  SaveManager manager(std::make_shared<InMemoryStorage>(), std::make_shared<ThrowingSerializer>());
  EventJournal events;
  const SaveResult result = manager.Save(CoinRecord{1});
  // The exception's text is passed on unchanged as the result's message, and a save without a slot
  // name is reported under "default".
  EXPECT_EQ(result, SaveResult::Fail(SaveStatus::Unknown, "default", "disk on fire"));
  EXPECT_EQ(events.lines, (std::vector<std::string>{"BeforeSave default", "AfterSave Unknown", "Error Unknown"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoad] Save failed: disk on fire"));
  // A manager without storage cannot be built; the null is refused in the constructor instead of
  // at the first save.
  EXPECT_THROW(SaveManager(nullptr), std::invalid_argument);
}

class Rollback : public savetest::SaveTest {
 protected:
  // Kept apart from the decorator so that a test can replace the main copy without causing a
  // rotation. It must be declared before the decorator, whose initializer uses it.
  std::shared_ptr<InMemoryStorage> inner = std::make_shared<InMemoryStorage>();
  std::shared_ptr<BackupStorageDecorator> storage = std::make_shared<BackupStorageDecorator>(inner, 1);
};

TEST_F(Rollback, AnOlderCopyPutBackIsRefused) {
  SaveManager manager(storage);
  manager.EnableAntiRollback();
  ASSERT_TRUE(manager.Save(CoinRecord{1}, "s").Ok());
  // A complete blob with a valid checksum, saved at the clock's default time. Once put back, its
  // age is the one thing that gives it away.
  const std::string older = *inner->Read("s");
  Clock().Advance(10.0);
  ASSERT_TRUE(manager.Save(CoinRecord{2}, "s").Ok());
  // Ten seconds are added as ticks. The guard keeps the newest save time as decimal text in the
  // preferences, one key per slot, outside the storage that holds the saves.
  const std::int64_t newest = engine::ManualClock::DefaultUtcTicks + 10 * engine::TicksPerSecond;
  EXPECT_EQ(Prefs::GetString("sls.__rb.s"), std::to_string(newest));

  ASSERT_TRUE(inner->Write("s", older));
  EventJournal events;
  SaveResult result;
  EXPECT_EQ(manager.Load<CoinRecord>("s", result), CoinRecord{});
  EXPECT_EQ(result, SaveResult::Fail(SaveStatus::Rollback, "s", "Save cũ hơn lần ghi gần nhất (rollback)."));
  // A refused older copy raises the Tampered event too, although the status is Rollback. Listeners
  // that need to tell the two apart must look at the result.
  EXPECT_EQ(events.lines,
            (std::vector<std::string>{"BeforeLoad s", "Tampered s", "AfterLoad Rollback", "Error Rollback"}));

  // A value healed from a backup is older than the last save, so it is refused too.
  ASSERT_TRUE(inner->Write("s", "garbage"));
  manager.Load<CoinRecord>("s", result);
  EXPECT_EQ(result.Status(), SaveStatus::Rollback);
}

TEST_F(Rollback, TheGuardOnlyMovesForward) {
  SaveManager manager(storage);
  manager.EnableAntiRollback();
  Clock().SetUtcTicks(2000);
  ASSERT_TRUE(manager.Save(CoinRecord{1}, "s").Ok());
  // The device clock goes back: the save stores the earlier time and is refused until a
  // later save is made.
  Clock().SetUtcTicks(1000);
  // The guard stays at 2000 although this save carries 1000, so the load below compares 1000 with
  // 2000 and refuses it. The save itself still reports Ok.
  ASSERT_TRUE(manager.Save(CoinRecord{2}, "s").Ok());
  SaveResult result;
  manager.Load<CoinRecord>("s", result);
  EXPECT_EQ(result.Status(), SaveStatus::Rollback);
  Clock().SetUtcTicks(3000);
  ASSERT_TRUE(manager.Save(CoinRecord{3}, "s").Ok());
  // The container's time of 3000 equals the last seen time, and equal is accepted; otherwise a
  // fresh save could not be loaded.
  EXPECT_EQ(manager.Load<CoinRecord>("s", result).coins, 3);
  EXPECT_TRUE(result.Ok());

  // A container newer than the last seen time moves it forward on load.
  PlayerPrefsRollbackStore store;
  EXPECT_EQ(store.GetLastSeen("never"), 0);
  // The guard gets a store object of its own. Both stores work on the same preferences, so the
  // separate one shows what the guard has written.
  RollbackGuard guard(std::make_shared<PlayerPrefsRollbackStore>());
  EXPECT_TRUE(guard.Accept("s", 3000));
  EXPECT_TRUE(guard.Accept("s", 5000));
  EXPECT_EQ(store.GetLastSeen("s"), 5000);
  // A refused time leaves the mark untouched: it stays at 5000 and does not drop to 4000.
  EXPECT_FALSE(guard.Accept("s", 4000));
  EXPECT_EQ(store.GetLastSeen("s"), 5000);
  Prefs::SetString("sls.__rb.s", "junk");
  // Text that is not a number reads as 0, the same answer as for a slot that was not seen before.
  EXPECT_EQ(store.GetLastSeen("s"), 0);
}

class ManagerOps : public savetest::SaveTest {
 protected:
  // Built after the fixture installed the test's settings (the codec takes its salt then).
  void SetUp() override {
    SaveTest::SetUp();
    manager = std::make_unique<SaveManager>(storage);
  }
  std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
  std::unique_ptr<SaveManager> manager;
};

TEST_F(ManagerOps, EmptySlotIsDefault) {
  EventJournal events;
  // An empty name and a left-out name both mean "default", in Save, Load, Exists and Delete alike,
  // and the event reports the resolved name.
  ASSERT_TRUE(manager->Save(CoinRecord{3}, "").Ok());
  EXPECT_TRUE(storage->Exists("default"));
  EXPECT_TRUE(manager->Exists());
  EXPECT_EQ(manager->Load<CoinRecord>().coins, 3);
  manager->Delete("");
  EXPECT_FALSE(storage->Exists("default"));
  EXPECT_EQ(events.lines.back(), "Deleted default");
}

TEST_F(ManagerOps, LoadIntoFillsAnExistingObject) {
  ASSERT_TRUE(manager->Save(CoinRecord{5, "d"}).Ok());
  CoinRecord target{1, "x", {9}};
  EXPECT_TRUE(manager->LoadInto(target).Ok());
  // The 9 already in the target's list is gone, so loading replaces the list with the stored empty
  // one instead of adding to it.
  EXPECT_EQ(target, (CoinRecord{5, "d", {}}));

  // Implements just the basic interface and claims success on every read. LoadInto is still
  // refused, so filling an existing object is a separate ability that a serializer must offer.
  class PlainSerializer final : public iSaveSerializer {
   public:
    std::string Format() const override { return "plain"; }
    std::string SerializeValue(const SaveValueRef&) override { return "{}"; }
    bool TryDeserializeValue(std::string_view, const SaveValueSlot&, std::string&) override { return true; }
  };
  SaveManager plain(storage, std::make_shared<PlainSerializer>());
  EXPECT_EQ(plain.LoadInto(target), SaveResult::Fail(SaveStatus::SerializeError, "default",
                                                     "Serializer không hỗ trợ LoadInto."));
}

TEST_F(ManagerOps, ListSlotsAndHealth) {
  Clock().SetUtcTicks(engine::ManualClock::DefaultUtcTicks);
  ASSERT_TRUE(manager->Save(CoinRecord{1}, "a").Ok());
  ASSERT_TRUE(manager->Save(CoinRecord{2}, "b").Ok());
  ASSERT_TRUE(manager->Save(CoinRecord{3}, "b").Ok());
  ASSERT_TRUE(manager->Save(CoinRecord{4}, "c").Ok());
  // Same kind of damage as in the fixture above, made directly in the storage: the blob for "c"
  // still parses but fails its checksum.
  std::string c = *storage->Read("c");
  c.replace(c.find("coins"), 5, "COINS");
  ASSERT_TRUE(storage->Write("c", c));

  const auto slots = manager->ListSlots();
  // The damaged slot is left out of the list, while the health check below still counts it: two
  // listed, but "2/3 OK".
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1].Slot(), "b");
  // Saved twice, and counting starts at 0.
  EXPECT_EQ(slots[1].WriteCount(), 1);
  EXPECT_EQ(slots[1].Version(), 1);
  EXPECT_EQ(slots[1].SavedAtUtc().ToString("o"), "2026-01-01T00:00:00.0000000Z");
  EXPECT_EQ(SaveHealth::Summary(manager->CheckHealth()), "2/3 OK | bad: c: Tampered");
  EXPECT_EQ(SaveHealth::Summary({}), "no slots");
}

// A saveable whose state is a reflected record.
struct Progress {
  int level = 0;
};
QV_REFLECT(Progress, level)

class Saveable final : public iSaveable {
 public:
  Saveable(std::string key, int level, bool captures = true) : key_(std::move(key)), level_(level), captures_(captures) {}
  std::string SaveKey() const override { return key_; }
  // Returning null means "nothing to save": the key then gets no entry in the stored payload.
  std::unique_ptr<engine::RecordBox> CaptureState() override {
    ++captured;
    return captures_ ? MakeSaveState(Progress{level_}) : nullptr;
  }
  // Records -1 for a missing state or one of another type, so that it cannot be mistaken for a
  // stored level of 0.
  void RestoreState(const engine::RecordBox* state) override {
    restores.push_back(state && state->As<Progress>() ? state->As<Progress>()->level : -1);
  }
  int captured = 0;
  std::vector<int> restores;

 private:
  std::string key_;
  int level_;
  bool captures_;
};

TEST_F(ManagerOps, SaveAllAndLoadAll) {
  // The registered name is written as each entry's "type", so the type must be known under it
  // before saving.
  engine::TypeRegistry::Shared().Register<Progress>("Tests.Progress");
  Saveable a("a", 3), b("b", 0, false), c("c", 7);
  manager->Registry().Register(&a);
  manager->Registry().Register(&b);
  manager->Registry().Register(&c);

  // With nothing stored, LoadAll stops at NotFound and does not reset the registered objects.
  EXPECT_EQ(manager->LoadAll("all").Status(), SaveStatus::NotFound);
  EXPECT_TRUE(a.restores.empty());

  ASSERT_TRUE(manager->SaveAll("all").Ok());
  // Three parses go down through the outer object, the container and the payload. Every entry's
  // own state is one more JSON string within that.
  const Json payload = Json::parse(Json::parse(Json::parse(*storage->Read("all"))["data"].get<std::string>())["payload"].get<std::string>());
  // Entries follow the order of registration, and b is absent because it captured nothing.
  EXPECT_EQ(payload.dump(), R"({"entries":[{"key":"a","type":"Tests.Progress","json":"{\"level\":3}"},)"
                            R"({"key":"c","type":"Tests.Progress","json":"{\"level\":7}"}]})");

  // Registered after the save, so the stored payload has no entry for it. LoadAll still calls it,
  // with a null state, just as it does b.
  Saveable late("late", 1);
  manager->Registry().Register(&late);
  EXPECT_TRUE(manager->LoadAll("all").Ok());
  EXPECT_EQ(a.restores, std::vector<int>{3});
  EXPECT_EQ(b.restores, std::vector<int>{-1});  // no entry: restored with nothing
  EXPECT_EQ(c.restores, std::vector<int>{7});
  EXPECT_EQ(late.restores, std::vector<int>{-1});
}

TEST_F(ManagerOps, SaveableRegistryRules) {
  SaveableRegistry r;
  Saveable a("k", 1), b("k", 2), empty("", 0);
  r.Register(nullptr);
  r.Register(&empty);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoad] iSaveable có SaveKey rỗng — bỏ qua đăng ký."));
  r.Register(&a);
  r.Register(&b);  // same key: replaced
  // The null, the empty key and the replaced object are all absent: a key holds one object, the
  // one registered last.
  EXPECT_EQ(r.Items(), std::vector<iSaveable*>{&b});
  // Removal compares the object as well as the key, so a late goodbye from the replaced a does not
  // throw out b.
  r.Unregister(&a);  // not the one under the key
  EXPECT_EQ(r.Count(), 1);
  r.Unregister(&b);
  EXPECT_EQ(r.Count(), 0);
}

struct Host : engine::Component {};

TEST_F(ManagerOps, ChunkedSaveAllSpreadsCapturesOverFrames) {
  struct Case {
    int items, perFrame, stepsBeforeSave;
  };
  // The counts fit a pause after every full batch. 25 by 10 pauses after items 10 and 20, then
  // captures the last 5 and saves in the second step. 20 by 10 pauses at the same places, so it
  // needs two steps as well. A batch size of 0 behaves like 1: three items, three pauses.
  for (const Case c : {Case{25, 10, 2}, Case{20, 10, 2}, Case{3, 0, 3}}) {
    SCOPED_TRACE(std::to_string(c.items) + " by " + std::to_string(c.perFrame));
    SaveManager chunked(std::make_shared<InMemoryStorage>());
    std::vector<std::unique_ptr<Saveable>> items;
    for (int i = 0; i < c.items; ++i) {
      items.push_back(std::make_unique<Saveable>(std::string("k").append(std::to_string(i)), i));
      chunked.Registry().Register(items.back().get());
    }
    auto& host = engine::Object::Create("host").AddComponent<Host>();
    std::optional<SaveResult> done;
    host.StartRoutine(chunked.SaveAllChunked("chunks", c.perFrame, [&](const SaveResult& r) { done = r; }));
    for (int step = 0; step < c.stepsBeforeSave; ++step) {
      // Checked before each step, so a save that finishes a frame early fails as surely as one
      // that is late.
      EXPECT_FALSE(done.has_value()) << "step " << step;
      runtime.Step();
    }
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->Ok());
    EXPECT_TRUE(chunked.Storage().Exists("chunks"));
    // The routine refers to this round's manager, items and result, so its host is removed before
    // they go out of scope.
    engine::Object::Destroy(host.Owner());
    runtime.Step();
  }
}

TEST_F(ManagerOps, MetricsCountThroughTheEvents) {
  SaveMetrics::Enable();
  // Enabling twice must not subscribe twice; otherwise the summary below would show saves=2.
  SaveMetrics::Enable();
  ASSERT_TRUE(manager->Save(CoinRecord{1}, "m").Ok());
  manager->Load<CoinRecord>("m");
  // A load that finds nothing counts neither as a load nor as an error, hence loads=1 and errors=0
  // after two loads.
  manager->Load<CoinRecord>("missing");
  manager->Delete("m");
  EXPECT_EQ(SaveMetrics::Summary(), "saves=1 loads=1 errors=0 tamper=0 deletes=1");
  // Reset clears the numbers but keeps counting, so the next save brings the count to 1. Disable
  // does the reverse: the number stays at 1 and later saves are not counted.
  SaveMetrics::Reset();
  ASSERT_TRUE(manager->Save(CoinRecord{1}, "m").Ok());
  EXPECT_EQ(SaveMetrics::SaveCount(), 1);
  SaveMetrics::Disable();
  ASSERT_TRUE(manager->Save(CoinRecord{2}, "m").Ok());
  EXPECT_EQ(SaveMetrics::SaveCount(), 1);
}

}  // namespace
