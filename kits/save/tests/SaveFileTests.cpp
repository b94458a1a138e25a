// The key-value save file, the static facade, the two declarative set-ups (options and
// the configuration asset), asynchronous saves and the service bases.

#include <functional>
#include <set>
#include <thread>

#include "engine/core/Object.h"
#include "engine/tasks/TaskPool.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/FileStorage.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/KeyProviders.h"
#include "kits/save/NullEncryptionProvider.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/ProfileStorageDecorator.h"
#include "kits/save/QuotaStorageDecorator.h"
#include "kits/save/SLS.h"
#include "kits/save/SaveFile.h"
#include "kits/save/SaveManager.h"
#include "kits/save/SaveManagerAsyncExtensions.h"
#include "kits/save/SaveSystemConfig.h"
#include "kits/save/ServiceBase.h"
#include "kits/save/SingletonBase.h"
#include "kits/save/TypedSerializer.h"
#include "kits/save/XorEncryptionProvider.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using engine::LogLevel;

// An in-memory storage that counts writes and can be told to refuse them.
class CountingStorage final : public iSaveStorage {
 public:
  bool Write(const std::string& key, std::string_view blob) override {
    if (refuse) return false;
    ++writes;
    return inner.Write(key, blob);
  }
  std::optional<std::string> Read(const std::string& key) override { return inner.Read(key); }
  bool Exists(const std::string& key) override { return inner.Exists(key); }
  void Delete(const std::string& key) override { inner.Delete(key); }
  std::vector<std::string> ListKeys() override { return inner.ListKeys(); }
  InMemoryStorage inner;
  int writes = 0;
  bool refuse = false;
};

class SaveFileTest : public savetest::SaveTest {
 protected:
  std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
  std::shared_ptr<XorEncryptionProvider> field = std::make_shared<XorEncryptionProvider>(std::string("field-key"));
  SaveFile Open(bool autoSave = false) { return SaveFile("doc", storage, nullptr, std::nullopt, autoSave); }
};

TEST_F(SaveFileTest, ValuesSurviveSaveAndReload) {
  SaveFile file = Open();
  file.Set("coins", 1250);
  file.Set("volume", 0.8f);
  file.Set("name", std::string("Alice"));
  file.Set("record", CoinRecord(7, "mon", {1, 2}));
  EXPECT_TRUE(file.Dirty());
  EXPECT_EQ(storage->writes, 0) << "without AutoSave only Save writes";
  ASSERT_TRUE(file.Save());
  EXPECT_FALSE(file.Dirty());
  EXPECT_EQ(storage->writes, 1);

  SaveFile again = Open();
  EXPECT_EQ(again.Count(), 4);
  EXPECT_EQ(again.Get<int>("coins"), 1250);
  EXPECT_FLOAT_EQ(again.Get<float>("volume"), 0.8f);
  EXPECT_EQ(again.Get<std::string>("name"), "Alice");
  EXPECT_EQ(again.Get<CoinRecord>("record"), CoinRecord(7, "mon", {1, 2}));
  EXPECT_EQ(again.Get<int>("missing", 5), 5);
  CoinRecord into(1, "old");
  EXPECT_TRUE(again.LoadInto("record", into));
  EXPECT_EQ(into, CoinRecord(7, "mon", {1, 2}));
  EXPECT_FALSE(again.LoadInto("missing", into));
  EXPECT_EQ(again.GetKeys(), (std::vector<std::string>{"coins", "name", "record", "volume"}));
}

TEST_F(SaveFileTest, ChangesThatChangeNothingWriteNothing) {
  SaveFile file = Open(true);
  file.DeleteKey("missing");
  file.Clear();
  file.SetRaw("", std::string("1"));
  EXPECT_EQ(storage->writes, 0);
  file.SetRaw("raw", std::nullopt);
  EXPECT_EQ(storage->writes, 1);
  EXPECT_EQ(file.GetRaw("raw"), std::string());
  file.DeleteKey("raw");
  EXPECT_EQ(storage->writes, 2);
  EXPECT_FALSE(file.GetRaw("raw").has_value());
}

TEST_F(SaveFileTest, SecureKeysNeedTheFieldProviderAndNeverGoInClear) {
  SaveFile file = Open();
  // Without a provider the value is refused, not stored plain.
  EXPECT_FALSE(file.SetSecure("pin", 4321));
  EXPECT_FALSE(file.KeyExists("pin"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "SetSecure 'pin' refused"));

  file.UseFieldEncryption(field);
  ASSERT_TRUE(file.SetSecure("pin", 4321));
  EXPECT_NE(file.GetRaw("pin"), "4321");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(storage->inner.Read("doc")->find("4321"), std::string::npos) << "the blob holds no clear value";

  SaveFile reader = Open();
  EXPECT_TRUE(reader.IsSecure("pin"));
  EXPECT_EQ(reader.Get<int>("pin", -1), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveLoad] Key mã hoá nhưng chưa UseFieldEncryption."));
  reader.UseFieldEncryption(field);
  EXPECT_EQ(reader.Get<int>("pin"), 4321);

  // A plain Set replaces the secure value and its mark.
  reader.Set("pin", 5);
  EXPECT_FALSE(reader.IsSecure("pin"));
  EXPECT_EQ(reader.GetRaw("pin"), "5");
}

TEST_F(SaveFileTest, AnUnreadableSlotIsKeptAsABackupBeforeTheFirstWrite) {
  storage->inner.Write("doc", "{\"alg\":\"none\",\"sum\":\"0000000000000000\",\"data\":\"x\"}");
  const std::string damaged = *storage->inner.Read("doc");
  SaveFile file = Open(true);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "SaveFile 'doc' does not read (Tampered"));
  file.Set("k", 1);
  EXPECT_EQ(storage->inner.Read("doc.bak1"), damaged);
  EXPECT_EQ(Open().Get<int>("k"), 1);

  // When the copy cannot be kept, the slot is not overwritten.
  auto refusing = std::make_shared<CountingStorage>();
  refusing->inner.Write("doc", damaged);
  refusing->refuse = true;
  SaveFile stuck("doc", refusing);
  stuck.Set("k", 2);
  EXPECT_FALSE(stuck.Save());
  EXPECT_TRUE(stuck.Dirty());
  EXPECT_EQ(refusing->inner.Read("doc"), damaged);
}

// Under a backup decorator, alone or below a profile or quota decorator: an unreadable slot
// is replaced by the next write (with auto-save, by every Set), its blob kept as copy 1; a
// damaged slot whose copy 1 reads is healed from it first, so the good document survives.
TEST_F(SaveFileTest, UnderABackupDecoratorTheUnreadableBlobIsKeptAndAGoodCopyHealsTheSlot) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<iSaveStorage>(std::shared_ptr<iSaveStorage>)> over;
    std::string innerKey;  // the slot's key in the storage below
  };
  const Case cases[] = {
      {"backup decorator", [](auto backup) { return backup; }, "doc"},
      {"profile over backup",
       [](auto backup) { return std::make_shared<ProfileStorageDecorator>(backup, [] { return std::string("p1"); }); },
       "p1::doc"},
      {"quota over backup", [](auto backup) { return std::make_shared<QuotaStorageDecorator>(backup, 4096); }, "doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto inner = std::make_shared<InMemoryStorage>();
    auto stack = c.over(std::make_shared<BackupStorageDecorator>(inner, 1));
    inner->Write(c.innerKey, "not a blob");
    {
      SaveFile file("doc", stack, nullptr, std::nullopt, /*autoSave=*/true);
      file.Set("a", 1);
      EXPECT_EQ(inner->Read(c.innerKey + ".bak1"), "not a blob");
      file.Set("a", 2);  // and every later write too
      EXPECT_EQ(SaveFile("doc", stack).Get<int>("a"), 2);
    }
    // Two more saves, so that copy 1 holds a=3; then the main copy is damaged.
    {
      SaveFile writer("doc", stack);
      writer.Set("a", 3);
      ASSERT_TRUE(writer.Save());
    }
    const std::string good = *inner->Read(c.innerKey);
    {
      SaveFile writer("doc", stack);
      writer.Set("a", 4);
      ASSERT_TRUE(writer.Save());
    }
    ASSERT_EQ(inner->Read(c.innerKey + ".bak1"), good);
    inner->Write(c.innerKey, "damaged");
    log.Clear();
    SaveFile file("doc", stack);
    EXPECT_EQ(file.Get<int>("a"), 3);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "SaveFile 'doc' does not read"));
    EXPECT_EQ(inner->Read(c.innerKey), good);
    file.Set("b", true);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(inner->Read(c.innerKey + ".bak1"), good);  // the damage never went over it
    SaveFile after("doc", stack);
    EXPECT_EQ(after.Get<int>("a"), 3);
    EXPECT_TRUE(after.Get<bool>("b"));
  }
}

// A stored text its converter cannot read (an edited save) answers the default with a
// warning; it never throws out of Get.
TEST_F(SaveFileTest, AValueThatDoesNotReadAnswersTheDefault) {
  SaveOptions options;
  options.Slot = "typed";
  options.Storage = storage;
  SaveFile file(options);
  file.SetRaw("when", "yesterday");
  file.SetRaw("where", "1,,3");
  file.SetRaw("tint", "256,0,0,0");
  file.SetRaw("count", "many");
  const engine::DateTime when = engine::DateTime::FromUtcTicks(5);
  EXPECT_EQ(file.Get<engine::DateTime>("when", when).Ticks(), 5);
  EXPECT_EQ(file.Get<engine::Vector3>("where", engine::Vector3(1, 1, 1)), engine::Vector3(1, 1, 1));
  EXPECT_EQ(file.Get<engine::Color32>("tint", engine::Color32(1, 2, 3, 4)), engine::Color32(1, 2, 3, 4));
  EXPECT_EQ(file.Get<int>("count", 7), 7);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "SaveFile 'typed': the stored value of 'where' does not read"));
  file.Set("where", engine::Vector3(4, 5, 6));
  EXPECT_EQ(file.Get<engine::Vector3>("where"), engine::Vector3(4, 5, 6));
}

TEST_F(SaveFileTest, DeleteFileEmptiesTheSlot) {
  SaveFile file = Open(true);
  file.Set("a", 1);
  file.DeleteFile();
  EXPECT_EQ(file.Count(), 0);
  EXPECT_FALSE(storage->inner.Exists("doc"));
}

TEST_F(SaveFileTest, FacadeUsesTheDefaultFileInStoredPreferences) {
  SLS::Reset();
  EXPECT_EQ(SLS::Load<int>("never", 9), 9);
  SLS::Save("coins", 30);
  SLS::Save("when", engine::DateTime::FromUtcTicks(638000000000000000));
  EXPECT_TRUE(engine::StoredPreferences::HasKey("sls.default"));
  SLS::Reset();
  EXPECT_EQ(SLS::Load<int>("coins"), 30);
  EXPECT_EQ(SLS::Load<engine::DateTime>("when").Ticks(), 638000000000000000);
  EXPECT_EQ(SLS::GetKeys().size(), 2u);
  SLS::DeleteKey("coins");
  EXPECT_FALSE(SLS::KeyExists("coins"));

  SaveOptions options;
  options.Slot = "";
  SLS::Configure(options);
  EXPECT_EQ(SLS::File().Slot(), "default");
  auto own = std::make_shared<SaveFile>("mine", storage);
  SLS::Configure(own);
  EXPECT_EQ(&SLS::File(), own.get());
  SLS::Reset();
}

TEST_F(SaveFileTest, DefaultOptionsBuildPreferencesTypedJsonAndAChecksum) {
  const SaveOptions options;
  EXPECT_EQ(dynamic_cast<PlayerPrefsStorage&>(*options.BuildStorage()).Prefix(), "sls.");
  EXPECT_NE(dynamic_cast<TypedSerializer*>(options.BuildSerializer().get()), nullptr);
  const SaveCodec codec = options.BuildCodec();
  EXPECT_EQ(codec.Protection(), SaveProtection::Checksum);
  EXPECT_EQ(codec.Encryption()->Algorithm(), "none");
  EXPECT_EQ(codec.Salt(), SaveConstants::DefaultHashSalt());
  SaveOptions given;
  given.Serializer = std::make_shared<JsonSaveSerializer>(true);
  EXPECT_EQ(given.BuildSerializer(), given.Serializer) << "a given serializer is never wrapped";
}

TEST_F(SaveFileTest, ConfigurationBuildsTheManagerItDescribes) {
  SaveSystemConfig config;
  const auto built = config.BuildStorage();
  auto* backup = dynamic_cast<BackupStorageDecorator*>(built.get());
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(backup->KeepCount(), 1);
  EXPECT_EQ(config.BuildSerializer()->Format(), "json");
  EXPECT_EQ(config.BuildEncryption()->Algorithm(), "none");
  EXPECT_EQ(config.BuildProtection(), SaveProtection::Checksum);

  config.backupCount = 0;
  config.storage = SaveSystemConfig::StorageBackend::InMemory;
  EXPECT_NE(dynamic_cast<InMemoryStorage*>(config.BuildStorage().get()), nullptr);
  config.backupCount = 3;
  EXPECT_EQ(dynamic_cast<BackupStorageDecorator&>(*config.BuildStorage()).KeepCount(), 3);
  config.enableCompression = true;
  EXPECT_EQ(config.BuildSerializer()->Format(), "json+gz");

  config.encryption = SaveSystemConfig::EncryptionMode::Xor;
  config.keySource = SaveSystemConfig::KeySource::Device;
  config.devicePepper = "pepper-for-test";
  EXPECT_EQ(config.BuildProtection(), SaveProtection::Checksum | SaveProtection::Encryption);
  EXPECT_EQ(*config.BuildKeyProvider()->GetKey(), *DeviceKeyProvider("pepper-for-test").GetKey());
  const std::string plain = "{\"a\":1}";
  EXPECT_EQ(XorEncryptionProvider(std::make_shared<DeviceKeyProvider>("pepper-for-test")).Decrypt(
                config.BuildEncryption()->Encrypt(plain)),
            plain);

  config.autoSaveInterval = 0.5f;
  config.hashSalt.clear();
  config.xorKey.clear();
  config.OnValidate();
  EXPECT_EQ(config.autoSaveInterval, 1.0f);
  EXPECT_EQ(config.hashSalt, SaveConstants::DefaultHashSalt());
  EXPECT_EQ(config.xorKey, SaveConstants::DefaultXorKey());

  config.storage = SaveSystemConfig::StorageBackend::File;
  auto manager = SaveManager::FromConfig(config);
  ASSERT_TRUE(manager->Save(CoinRecord(3)).Ok());
  EXPECT_EQ(manager->Load<CoinRecord>(), CoinRecord(3));
  EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "saves" / "default.sav"));
}

// ---- asynchronous saves ----------------------------------------------------------------

class AsyncSaveTest : public savetest::SaveTest {
 protected:
  void Settle() {
    ASSERT_TRUE(engine::TaskPool::WaitIdle());
    runtime.Step();
  }
  std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
};

TEST_F(AsyncSaveTest, WritesTheSameBlobAsSaveAndCompletesOnTheMainThread) {
  auto xor_ = std::make_shared<XorEncryptionProvider>(std::string("async-key"));
  SaveManager manager(storage, nullptr, xor_, SaveProtection::Checksum | SaveProtection::Encryption);
  std::vector<std::string> events;
  SaveEvents::AfterSave().Add([&](const SaveResult& r) { events.push_back("after " + ToString(r.Status())); });
  std::thread::id continuationThread;
  auto task = manager.SaveAsync(CoinRecord(11, "tue"), "slot");
  task.Then([&](const engine::Task<SaveResult>&) { continuationThread = std::this_thread::get_id(); });
  EXPECT_FALSE(task.IsDone());
  EXPECT_FALSE(storage->Exists("slot")) << "the write waits for the worker";
  Settle();
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result().Ok());
  EXPECT_EQ(continuationThread, std::this_thread::get_id());
  EXPECT_EQ(events, (std::vector<std::string>{"after Ok"}));

  // Same layout as a synchronous save: it decodes, is enciphered, and counts on.
  std::optional<SaveContainer> container;
  SaveResult result;
  ASSERT_TRUE(manager.TryInspect("slot", container, result));
  EXPECT_EQ(container->writeCount, 0);
  EXPECT_NE(storage->Read("slot")->find("\"alg\":\"xor\""), std::string::npos);
  EXPECT_EQ(manager.Load<CoinRecord>("slot"), CoinRecord(11, "tue"));
  ASSERT_TRUE(manager.Save(CoinRecord(12), "slot").Ok());
  ASSERT_TRUE(manager.TryInspect("slot", container, result));
  EXPECT_EQ(container->writeCount, 1);
}

TEST_F(AsyncSaveTest, OverlappingSavesAreWrittenAndCompleteInOrder) {
  SaveManager manager(storage);
  std::vector<int> completed;
  std::vector<engine::Task<SaveResult>> tasks;
  for (int i = 0; i < 6; ++i) {
    tasks.push_back(manager.SaveAsync(CoinRecord(i), "slot"));
    tasks.back().Then([&completed, i](const engine::Task<SaveResult>& t) {
      if (t.Result().Ok()) completed.push_back(i);
    });
  }
  EXPECT_EQ(manager.PendingAsyncSaves(), 6u);
  Settle();
  EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(manager.Load<CoinRecord>("slot"), CoinRecord(5)) << "the last started save wins";
  std::optional<SaveContainer> container;
  SaveResult result;
  ASSERT_TRUE(manager.TryInspect("slot", container, result));
  EXPECT_EQ(container->writeCount, 5) << "every save its own count";
}

TEST_F(AsyncSaveTest, UnchangedSaveCompletesAtOnceWithoutAWorker) {
  SaveManager manager(storage);
  manager.SetSkipUnchanged(true);
  ASSERT_TRUE(manager.Save(CoinRecord(4), "s").Ok());
  auto task = manager.SaveAsync(CoinRecord(4), "s");
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result().Ok());
  EXPECT_EQ(engine::TaskPool::Busy(), 0u);
}

TEST_F(AsyncSaveTest, FailuresAreResultsNeverSilentSuccess) {
  // A refused write is IOError; an encipher-nothing codec fails on the worker as Unknown.
  auto refusing = std::make_shared<CountingStorage>();
  refusing->refuse = true;
  SaveManager refused(refusing);
  auto io = refused.SaveAsync(CoinRecord(1), "s");
  SaveManager hollow(storage, nullptr, NullEncryptionProvider::Instance(),
                     SaveProtection::Checksum | SaveProtection::Encryption);
  auto unknown = hollow.SaveAsync(CoinRecord(1), "s");
  Settle();
  EXPECT_EQ(io.Result().Status(), SaveStatus::IOError);
  EXPECT_EQ(unknown.Result().Status(), SaveStatus::Unknown);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "SaveAsync failed: "));
  EXPECT_FALSE(storage->Exists("s"));

  // An unchanged save skipped in favour of a pending one reports that one's result.
  refusing->refuse = false;
  SaveManager skipping(refusing);
  skipping.SetSkipUnchanged(true);
  auto first = skipping.SaveAsync(CoinRecord(7), "s");
  auto same = skipping.SaveAsync(CoinRecord(7), "s");
  refusing->refuse = true;  // the disk fills before the pending save is written
  Settle();
  EXPECT_EQ(first.Result().Status(), SaveStatus::IOError);
  EXPECT_EQ(same.Result().Status(), SaveStatus::IOError);
}

TEST_F(AsyncSaveTest, ASynchronousSaveSupersedesPendingOnesAndADestroyedManagerReports) {
  SaveManager manager(storage);
  auto older = manager.SaveAsync(CoinRecord(1), "s");
  ASSERT_TRUE(manager.Save(CoinRecord(2), "s").Ok());
  Settle();
  EXPECT_TRUE(older.Result().Ok());
  EXPECT_EQ(manager.Load<CoinRecord>("s"), CoinRecord(2)) << "older data never overwrites newer";

  auto orphan = std::make_unique<SaveManager>(storage);
  auto task = orphan->SaveAsync(CoinRecord(3), "s");
  orphan.reset();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result().Status(), SaveStatus::Unknown);
  Settle();
  EXPECT_EQ(SaveManager(storage).Load<CoinRecord>("s"), CoinRecord(2));

  // A deleted slot stays deleted: the saves pending for it are not written.
  auto pending = manager.SaveAsync(CoinRecord(5), "s");
  manager.Delete("s");
  Settle();
  EXPECT_TRUE(pending.Result().Ok());
  EXPECT_FALSE(storage->Exists("s"));
}

// A slot service that is not a SaveManager.
class PlainService final : public iSaveService {
 public:
  SaveResult SaveBoxed(const SaveValueRef&, std::string_view slot) override {
    ++saves;
    return SaveResult::Success(slot);
  }
  SaveResult LoadBoxed(std::string_view slot, const SaveValueSlot&) override { return SaveResult::NotFound(slot); }
  bool Exists(std::string_view) override { return false; }
  void Delete(std::string_view) override {}
  SaveResult SaveAll(std::string_view slot) override { return SaveResult::Success(slot); }
  SaveResult LoadAll(std::string_view slot) override { return SaveResult::NotFound(slot); }
  std::vector<SaveSlotInfo> ListSlots() override { return {}; }
  int saves = 0;
};

TEST_F(AsyncSaveTest, ExtensionsOnOtherServicesCompleteSynchronously) {
  PlainService plain;
  auto task = SaveManagerAsyncExtensions::SaveAsync(&plain, 5);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(plain.saves, 1);
  EXPECT_EQ(SaveManagerAsyncExtensions::LoadAllAsync(&plain).Result().Status(), SaveStatus::NotFound);
  EXPECT_THROW(SaveManagerAsyncExtensions::SaveAllAsync(nullptr), std::invalid_argument);

  SaveManager manager(storage);
  auto viaExtension = SaveManagerAsyncExtensions::SaveAsync<CoinRecord>(&manager, CoinRecord(8));
  Settle();
  EXPECT_TRUE(viaExtension.Result().Ok());
  EXPECT_EQ(SaveManagerAsyncExtensions::LoadAsync<CoinRecord>(&manager).Result(), CoinRecord(8));
}

// ---- service bases ---------------------------------------------------------------------

class Keeper final : public SingletonBase<Keeper> {
 public:
  static constexpr std::string_view SingletonName() { return "Keeper"; }
};

TEST_F(AsyncSaveTest, SingletonKeepsOneInstanceUntilQuit) {
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Name(), "Keeper");
  EXPECT_TRUE(first->Owner().KeptAcrossLoads());
  EXPECT_EQ(Keeper::Instance(), first);

  engine::Object& second = engine::Object::Create("Another");
  second.AddComponent<Keeper>();
  EXPECT_TRUE(second.DestroyRequested());
  EXPECT_EQ(Keeper::Instance(), first);

  runtime.Quit();
  runtime.Step();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_FALSE(Keeper::Exists());
}

class CountingService final : public ServiceBase {
 public:
  int inits = 0, disposes = 0;

 protected:
  void OnInitialize() override { ++inits; }
  void OnDispose() override { ++disposes; }
};

TEST(ServiceBase, InitializesAndDisposesOncePerCycle) {
  CountingService s;
  s.Dispose();
  s.Initialize();
  s.Initialize();
  EXPECT_TRUE(s.IsInitialized());
  s.Dispose();
  s.Dispose();
  EXPECT_EQ(s.inits, 1);
  EXPECT_EQ(s.disposes, 1);
  EXPECT_FALSE(s.IsInitialized());
}

}  // namespace
