// Crafted stored data: a nesting bomb at every JSON reader of the kit, a payload that
// inflates far past its size, and a protection that cannot be honoured on write.

#include <nlohmann/json.hpp>

#include "kits/save/CompressedSerializer.h"
#include "kits/save/GzipUtility.h"
#include "kits/save/HashUtility.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/MappedJsonSaveSerializer.h"
#include "kits/save/NullEncryptionProvider.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/SaveManager.h"
#include "kits/save/XorEncryptionProvider.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using savetest::SaveTest;

// The checksums built here and the managers that verify them must use the same salt. Otherwise a
// crafted blob would be turned away at the checksum and never reach the reader under test.
constexpr const char* kSalt = "TestSaltTestSalt0020";
constexpr const char* kTooDeep = "JSON nests deeper than 256 levels";

// About 200 KB: 100,000 brackets in one member, then another member. Parsed with the
// library's own reader this overflows the stack and kills the process.
std::string Bomb() { return "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}"; }

// The payload travels as a string inside the container, so brackets in it add no nesting there;
// only the reader that later parses the payload meets them.
std::string ContainerWith(const std::string& payload) {
  SaveContainer c;
  c.payload = payload;
  return c.ToJson();
}

// Wraps data in an envelope with a correct checksum and no encipherment, so that the envelope is
// accepted and data itself goes on to the next reader.
std::string Checksummed(const std::string& data) {
  return SaveCodec::BuildEnvelopeJson("none", HashUtility::Checksum(data, std::string_view(kSalt)), data);
}

class HostileData : public SaveTest {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with an empty storage; the
  // managers within one test share it.
  std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
  SaveCodec codec{nullptr, SaveProtection::Checksum, std::string(kSalt)};
};

// Each case buries the bomb behind one more layer that reads correctly, so a different parser is
// the first to meet it. All of them must fail in the same way and leave the process running.
TEST_F(HostileData, ANestingBombIsASerializeErrorAtEveryReader) {
  const std::string bomb = Bomb();
  struct Case {
    const char* name;
    std::shared_ptr<iSaveSerializer> serializer;
    std::string blob;
  };
  // A null serializer leaves the manager with its default one. In the compressed case the bomb
  // inflates to about 200 KB, under the 1 MiB floor of the inflate cap, so it is the depth check
  // that refuses it and not the size check.
  const Case cases[] = {
      {"the envelope", nullptr, bomb},
      {"the container", nullptr, Checksummed(bomb)},
      {"a JSON payload", nullptr, Checksummed(ContainerWith(bomb))},
      {"a mapped payload", std::make_shared<MappedJsonSaveSerializer>(), Checksummed(ContainerWith(bomb))},
      {"a mapped payload with type names", std::make_shared<MappedJsonSaveSerializer>(false, true),
       Checksummed(ContainerWith(bomb))},
      {"a compressed payload", std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>()),
       Checksummed(ContainerWith("C" + GzipUtility::Compress(bomb)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loads below name no slot, and an empty key reads the slot "default", so the blob has to
    // be stored under that name.
    ASSERT_TRUE(storage->Write("default", c.blob));
    SaveManager manager(storage, c.serializer, nullptr, SaveProtection::Checksum, std::string(kSalt));
    SaveResult result;
    // Loading an optional keeps a failed load apart from a record with default values: failure
    // gives no value at all.
    EXPECT_FALSE(manager.Load<std::optional<CoinRecord>>({}, result).has_value());
    EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
    // The status alone would also fit an ordinary syntax error; the message proves that the depth
    // limit stopped the parse.
    EXPECT_NE(result.Message().find(kTooDeep), std::string::npos) << result.Message();
    CoinRecord target{7};
    manager.LoadInto(target);
    // A failed LoadInto must leave the caller's object as it was, here still with 7 coins.
    EXPECT_EQ(target, CoinRecord{7});
  }
}

TEST_F(HostileData, TheMappedSerializerReadsWhatItParsedOnce) {
  // Nesting within the limit still reads, with the type check, from the parsed tree.
  MappedJsonSaveSerializer typed(false, true);
  // 250 arrays inside the outer object make 251 levels, just under the limit of 256, so the limit
  // must not refuse this text.
  const std::string text =
      R"({"$type":"CoinRecord","coins":4,"deep":)" + std::string(250, '[') + std::string(250, ']') + "}";
  EXPECT_EQ(typed.Deserialize<CoinRecord>(text).coins, 4);
  std::string error;
  CoinRecord into{1, "keep"};
  EXPECT_FALSE(typed.TryDeserializeIntoValue(R"({"$type":"Other","coins":4})", SaveValueSlot::Of(into), error));
  // The type name is checked before any member is written: with the wrong "$type" the coins stay 1
  // although the text offers 4.
  EXPECT_EQ(into, (CoinRecord{1, "keep"}));
  EXPECT_TRUE(typed.TryDeserializeIntoValue(R"({"$type":"CoinRecord","coins":4})", SaveValueSlot::Of(into), error));
  // Reading into an existing value changes only the members the text names, so "keep" survives
  // while coins goes from 1 to 4.
  EXPECT_EQ(into, (CoinRecord{4, "keep"}));
}

// The default level is 0, so a state wrongly restored as a default object would show as 0 and not
// be mistaken for the -1 that stands for no state.
struct HostileProgress {
  int level = 0;
};
QV_REFLECT(HostileProgress, level)

class ProgressSaveable final : public iSaveable {
 public:
  explicit ProgressSaveable(std::string key) : key_(std::move(key)) {}
  std::string SaveKey() const override { return key_; }
  std::unique_ptr<engine::RecordBox> CaptureState() override { return MakeSaveState(HostileProgress{3}); }
  void RestoreState(const engine::RecordBox* state) override {
    // Records -1 when the state is null or holds another type, and the level otherwise.
    restored.push_back(state && state->As<HostileProgress>() ? state->As<HostileProgress>()->level : -1);
  }
  // One element per call, so comparing the whole vector also catches a restore that was skipped or
  // made twice.
  std::vector<int> restored;

 private:
  std::string key_;
};

TEST_F(HostileData, ANestingBombInOneSavedStateRestoresThatOneAsNothing) {
  // The saved entries name their type by this string, so it has to be registered before LoadAll
  // can turn their text back into objects.
  engine::TypeRegistry::Shared().Register<HostileProgress>("Hostile.Progress");
  SaveManager manager(storage, nullptr, nullptr, SaveProtection::Checksum, std::string(kSalt));
  // The aggregate is put together by hand, since capturing a HostileProgress could never yield
  // such text. Each entry holds the key, the type name and the state's JSON, and its key must
  // equal a saveable's SaveKey.
  SaveManager::AggregateSave aggregate;
  aggregate.entries.push_back({"bomb", "Hostile.Progress", Bomb()});
  aggregate.entries.push_back({"good", "Hostile.Progress", R"({"level":9})"});
  ASSERT_TRUE(manager.Save(aggregate, "all").Ok());
  ProgressSaveable bomb("bomb"), good("good");
  manager.Registry().Register(&bomb);
  manager.Registry().Register(&good);
  // One entry that cannot be parsed does not fail the load as a whole. Its owner is still called,
  // with a null state, and the entry after it is restored normally.
  EXPECT_TRUE(manager.LoadAll("all").Ok());
  EXPECT_EQ(bomb.restored, std::vector<int>{-1});
  EXPECT_EQ(good.restored, std::vector<int>{9});
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, std::string("does not parse: ") + kTooDeep));
}

// Algorithm "" is as good as none: nothing would be enciphered.
class BlankProvider final : public iEncryptionProvider {
 public:
  std::string Encrypt(std::string_view plain) override { return std::string(plain); }
  std::optional<std::string> Decrypt(std::string_view cipher) override { return std::string(cipher); }
  std::string Algorithm() const override { return ""; }
};

TEST_F(HostileData, EncipheringWithAProviderThatDoesNotIsRefusedOnWrite) {
  const std::shared_ptr<iEncryptionProvider> providers[] = {NullEncryptionProvider::Instance(),
                                                            std::make_shared<BlankProvider>()};
  for (const auto& provider : providers) {
    SCOPED_TRACE(provider->Algorithm());
    // Both providers use the same slot, so the storage is emptied to start each round from the
    // same state.
    storage->Clear();
    // A good blob written before stays as it was.
    SaveManager plain(storage, nullptr, nullptr, SaveProtection::Checksum, std::string(kSalt));
    ASSERT_TRUE(plain.Save(CoinRecord{5}, "slot").Ok());
    const std::string before = *storage->Read("slot");

    SaveManager manager(storage, nullptr, provider, SaveProtection::Checksum | SaveProtection::Encryption,
                        std::string(kSalt));
    // Drops what the first save logged, so the error looked for below can only come from the
    // refused one.
    log.Clear();
    const SaveResult result = manager.Save(CoinRecord{6}, "slot");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Status(), SaveStatus::Unknown);
    EXPECT_EQ(result.Message(), "Encryption is on but the provider does not encipher (algorithm \"" +
                                    provider->Algorithm() + "\"); nothing was stored.");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Save failed: Encryption is on"));
    // The refusal comes before the storage is touched, so the earlier save is still there
    // unchanged.
    EXPECT_EQ(*storage->Read("slot"), before);
    // Used directly, the codec throws for this setup, where Save reports a failed result to its
    // caller.
    EXPECT_THROW(manager.Codec().Encode(SaveContainer{}), std::logic_error);
  }
  // A provider that enciphers still writes.
  SaveManager xored(storage, nullptr, std::make_shared<XorEncryptionProvider>(std::string("key")),
                    SaveProtection::Checksum | SaveProtection::Encryption, std::string(kSalt));
  // The protection flags are the same as in the refused saves, so it is the provider that decides
  // whether the write goes through.
  ASSERT_TRUE(xored.Save(CoinRecord{6}, "slot").Ok());
  SaveResult result;
  EXPECT_EQ(xored.Load<CoinRecord>("slot", result), CoinRecord{6});
}

TEST(InflateLimits, TheCapFollowsTheStoredSize) {
  constexpr std::size_t MiB = 1024 * 1024;
  const InflateLimits defaults;
  EXPECT_EQ(defaults.maxBytes, 16 * MiB);
  struct Case {
    InflateLimits limits;
    std::size_t stored;
    std::size_t cap;
  };
  // The cap is the stored size times maxRatio, raised to ratioFloor and then cut to maxBytes; a
  // ratio of 0 leaves maxBytes alone. With a ratio of 10, 5 stored bytes give 50, which the floor
  // lifts to 100, while a floor of 8192 is cut to 4096.
  const Case cases[] = {
      {defaults, 10, MiB},                  // small payloads: the floor
      {defaults, 20 * 1024, 2000 * 1024},   // 100 times the stored bytes
      {defaults, MiB, 16 * MiB},            // a 1 MB payload: the absolute cap, not 256 MiB
      {defaults, 500 * MiB, 16 * MiB},
      {{.maxBytes = 4096, .maxRatio = 0, .ratioFloor = 0}, 1, 4096},
      {{.maxBytes = 4096, .maxRatio = 10, .ratioFloor = 100}, 5, 100},
      {{.maxBytes = 4096, .maxRatio = 10, .ratioFloor = 8192}, 5, 4096},  // never past maxBytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.limits.CapFor(c.stored), c.cap) << c.stored;
  }
}

TEST_F(HostileData, APayloadThatInflatesPastItsCapIsRefused) {
  constexpr std::size_t MiB = 1024 * 1024;
  // 2 MiB of one letter packs into about 2 KB: a thousand times its stored size.
  const std::string big(2 * MiB, 'a');
  // About 2 KB times the default ratio of 100 is some 200 KB, which the floor raises to 1 MiB.
  // That is why the message below names 1048576 bytes, and the 2 MiB text is twice that.
  const std::string packed = GzipUtility::Compress(big);
  std::string error;
  EXPECT_FALSE(GzipUtility::TryDecompress(packed, error).has_value());
  EXPECT_NE(error.find("the inflated text is over its cap of 1048576 bytes"), std::string::npos) << error;
  // Within the floor it reads; an absolute cap of its own is honoured to the byte.
  EXPECT_EQ(GzipUtility::TryDecompress(GzipUtility::Compress(big.substr(0, MiB)), error)->size(), MiB);
  // With ratio and floor both 0 only maxBytes counts. The cap is inclusive: 1000 bytes pass and
  // 1001 are refused.
  const InflateLimits exact{.maxBytes = 1000, .maxRatio = 0, .ratioFloor = 0};
  EXPECT_TRUE(GzipUtility::TryDecompress(GzipUtility::Compress(big.substr(0, 1000)), error, exact).has_value());
  EXPECT_FALSE(GzipUtility::TryDecompress(GzipUtility::Compress(big.substr(0, 1001)), error, exact).has_value());

  // Through the save manager: a SerializeError, never an Ok default.
  auto compressed = std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>());
  SaveManager manager(storage, compressed, nullptr, SaveProtection::Checksum, std::string(kSalt));
  // The cap applies to reading only, so a save can succeed that the same manager then refuses to
  // load.
  ASSERT_TRUE(manager.Save(big, "big").Ok());
  SaveResult result;
  // The empty string is also what a saved empty text would give, so only the status tells the
  // caller that the load failed.
  EXPECT_EQ(manager.Load<std::string>("big", result), "");
  EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
  EXPECT_NE(result.Message().find("over its cap"), std::string::npos) << result.Message();

  // A serializer given a larger cap reads it.
  auto generous = std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>(), 0,
                                                         InflateLimits{.maxRatio = 0});
  // Reads the blob the first manager stored. Without a ratio the default cap of 16 MiB applies,
  // and the 2 MiB text fits; the reused result must go from the error back to Ok.
  SaveManager roomy(storage, generous, nullptr, SaveProtection::Checksum, std::string(kSalt));
  EXPECT_EQ(roomy.Load<std::string>("big", result), big);
  EXPECT_TRUE(result.Ok());
}

}  // namespace
