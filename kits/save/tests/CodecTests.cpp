// The stored format byte by byte: checksum known answers, a whole envelope, and every
// way a blob can fail to read, including the refusals that stop protection from being
// stripped by editing the envelope.

#include <nlohmann/json.hpp>

#include "engine/text/Utf16.h"
#include "kits/save/HashUtility.h"
#include "kits/save/MigrationRunner.h"
#include "kits/save/NullEncryptionProvider.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/XorEncryptionProvider.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::SaveTest;
using Json = nlohmann::ordered_json;

// The sums written out in these tests hold for this salt only; changing it means computing them
// all again.
constexpr const char* kSalt = "TestSaltTestSalt0020";

// Pins the hash to UTF-16 code units. For ASCII text both folds agree, since each character is one
// byte and one unit; beyond ASCII they part, which is why the table carries both values.
TEST(HashUtility, Fnv1aFoldsUtf16CodeUnits) {
  struct Case {
    const char* text;
    // For é this folds the single unit 00E9, while the byte-wise column folds C3 and then A9. The
    // emoji gives two units, a surrogate pair, against four bytes.
    const char* units;     // the fold over UTF-16 code units
    const char* byteWise;  // the published byte-wise FNV-1a of the UTF-8
  };
  const Case cases[] = {
      {"", "cbf29ce484222325", "cbf29ce484222325"},
      {"a", "af63dc4c8601ec8c", "af63dc4c8601ec8c"},
      {"foobar", "85944171f73967e8", "85944171f73967e8"},
      {"\xC3\xA9", "af64644c8602d3a4", "0ac21707b7181e01"},                        // é
      {"h\xC3\xA9llo w\xC3\xB6rld", "c8328d628c3e3c06", "11824ab841812022"},       // héllo wörld
      {"\xF0\x9F\x98\x80", "e5e45a0a241b88d8", "feff073875020288"},                // a surrogate pair
      {"Xin ch\xC3\xA0o", "4bc6c94f7d28a56e", "bd0a981101045201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HashUtility::ToHex(HashUtility::Fnv1a(c.text)), c.units);
    // The byte-wise fold is worked out here from the class's own offset and prime, so a wrong
    // constant shows up against the published values.
    std::uint64_t bytes = HashUtility::FnvOffset;
    // The cast matters where char is signed: C3 would otherwise widen to a negative number and
    // flip the upper bits of the hash as well.
    for (const char ch : std::string_view(c.text)) bytes = (bytes ^ static_cast<unsigned char>(ch)) * HashUtility::FnvPrime;
    EXPECT_EQ(HashUtility::ToHex(bytes), c.byteWise);
  }
}

// Long ASCII runs fold a word at a time: a character outside ASCII (or a bad byte) at
// every place around the words' edges folds as its UTF-16 units one by one.
TEST(HashUtility, LongTextsFoldTheirUnitsAtEveryPlace) {
  // Two, four and three byte characters, then a byte that is never valid in UTF-8, then 7F, the
  // highest ASCII value, which has to fold like any other ASCII character.
  const std::string specials[] = {"\xC3\xA9", "\xF0\x9F\x98\x80", "\xE6\xBC\xA2", "\xFF", "\x7F"};
  for (const std::string& special : specials) {
    // Moves the first special over the eight-byte boundaries at 8 and 16: with é at 7, its two
    // bytes land on positions 7 and 8. The b's shrink as the a's grow, so the second special keeps
    // its place, byte 29 for é.
    for (std::size_t at = 0; at < 20; ++at) {
      const std::string text = std::string(at, 'a') + special + std::string(27 - at, 'b') + special + "tail";
      SCOPED_TRACE(testing::PrintToString(text));
      std::uint64_t units = HashUtility::FnvOffset;
      // The slow reference: bad bytes are repaired first, then every unit is folded singly. The
      // quick path must give the same result for unrepaired input.
      for (const char16_t unit : engine::Utf8ToUtf16(engine::ToValidUtf8(text))) {
        units = (units ^ unit) * HashUtility::FnvPrime;
      }
      EXPECT_EQ(HashUtility::Fnv1a(text), units);
    }
  }
}

// A nullopt salt and an empty one are different requests: the first takes the configured default,
// the second really hashes without salt and gives another sum. Verify compares the hex text
// exactly, so upper-case digits fail, and so does an empty sum.
TEST_F(SaveTest, ChecksumKnownAnswersAndVerify) {
  EXPECT_EQ(HashUtility::Checksum("payload", std::string_view(kSalt)), "9001d5af48d71825");
  EXPECT_EQ(HashUtility::Checksum("payload", std::nullopt), "9001d5af48d71825");  // the configured default salt
  EXPECT_EQ(HashUtility::Checksum("payload", std::string_view()), "823634ee2595b6d5");
  EXPECT_EQ(HashUtility::Checksum("", std::string_view(kSalt)), "173bc97d0c260035");

  EXPECT_TRUE(HashUtility::Verify("payload", "9001d5af48d71825", std::string_view(kSalt)));
  EXPECT_FALSE(HashUtility::Verify("payload", "9001D5AF48D71825", std::string_view(kSalt)));
  EXPECT_FALSE(HashUtility::Verify("payload", "", std::string_view(kSalt)));
  EXPECT_FALSE(HashUtility::Verify("payload!", "9001d5af48d71825", std::string_view(kSalt)));
}

// The time is a constant, midnight on 1 January 2026 UTC, and the remaining members keep their
// defaults, so encoding it gives the same bytes on every run.
SaveContainer FixedContainer() {
  SaveContainer c;
  c.savedAtUtcTicks = 639028224000000000;
  c.payload = "{\"coins\":5}";
  return c;
}

// JSON inside JSON inside JSON: data is a string holding the container, whose payload is again a
// string, so the quotes around coins are escaped twice. The sum is taken over the data text before
// the envelope escapes it.
constexpr const char* kFixedBlob =
    R"({"alg":"none","sum":"cc1a62ba803946fe","data":"{\"magic\":\"SLS1\",\"version\":1,\"format\":\"json\",)"
    R"(\"savedAtUtcTicks\":639028224000000000,\"writeCount\":0,\"label\":\"\",\"payload\":\"{\\\"coins\\\":5}\"}"})";

// Compares whole strings, so a change in member order, spacing or escaping fails here even if the
// blob would still read back.
TEST_F(SaveTest, EnvelopeIsWrittenByteForByteAndReadBack) {
  const SaveCodec codec(nullptr, SaveProtection::Checksum, std::string(kSalt));
  const std::string blob = codec.Encode(FixedContainer());
  EXPECT_EQ(blob, kFixedBlob);

  std::optional<SaveContainer> read;
  SaveResult result;
  ASSERT_TRUE(codec.TryDecode(blob, read, result, "slot"));
  EXPECT_EQ(result, SaveResult::Success("slot"));
  EXPECT_EQ(*read, FixedContainer());
  EXPECT_EQ(read->SavedAtUtc().ToString("o"), "2026-01-01T00:00:00.0000000Z");
}

TEST_F(SaveTest, WithoutChecksumTheSumIsAnEmptyMember) {
  const SaveCodec codec(nullptr, SaveProtection::None, std::string(kSalt));
  const Json envelope = Json::parse(codec.Encode(FixedContainer()));
  ASSERT_TRUE(envelope.contains("sum"));
  EXPECT_EQ(envelope["sum"], "");
  // ordered_json keeps members in the order they were read, so this checks what was written first.
  // The plain json type sorts its keys and would put alg first whatever the codec did.
  EXPECT_EQ(envelope.begin().key(), "alg");
}

TEST_F(SaveTest, EncipheredEnvelopeSumsTheStoredData) {
  auto xorProvider = std::make_shared<XorEncryptionProvider>(std::string("k"));
  const SaveCodec codec(xorProvider, SaveProtection::Checksum | SaveProtection::Encryption, std::string(kSalt));
  const Json envelope = Json::parse(codec.Encode(FixedContainer()));
  EXPECT_EQ(envelope["alg"], "xor");
  const std::string data = envelope["data"];
  // The sum covers the enciphered text as stored, not the container beneath it, so it can be
  // checked without the key.
  EXPECT_EQ(envelope["sum"], HashUtility::Checksum(data, std::string_view(kSalt)));
  EXPECT_EQ(xorProvider->Decrypt(data).value(), FixedContainer().ToJson());
}

// A blob in the stored format, with its checksum computed as a writer would.
std::string Blob(const std::string& alg, const std::string& data, bool withSum = true) {
  // Because the sum matches whatever data is passed in, a bad container or a wrong alg gets past
  // the checksum and reaches the check a case is about. Without it the member is still written,
  // but empty.
  return SaveCodec::BuildEnvelopeJson(alg, withSum ? HashUtility::Checksum(data, std::string_view(kSalt)) : "", data);
}

// Upgrades 0 to 1 and does not itself fail; the failing case starts from version -1, where no step
// begins. The appended text is no longer JSON, which does not matter, since the payload is plain
// text to the codec.
class FailingStep final : public SaveMigrationBase {
 public:
  int FromVersion() const override { return 0; }
  std::string Upgrade(const std::string& payload) override { return payload + "+1"; }
};

// Each blob is built to be right up to the one point it tests, so the status shows which check
// refused it.
TEST_F(SaveTest, EveryFailureHasItsStatus) {
  const std::string container = FixedContainer().ToJson();
  SaveContainer old = FixedContainer();
  old.version = -1;  // two steps short, only one registered
  auto xorProvider = std::make_shared<XorEncryptionProvider>(std::string("key"));
  const std::string xored = xorProvider->Encrypt(container);
  auto migrations = std::make_shared<MigrationRunner>();
  migrations->Register(std::make_shared<FailingStep>());

  const SaveCodec checksum(nullptr, SaveProtection::Checksum, std::string(kSalt));
  const SaveCodec plain(nullptr, SaveProtection::None, std::string(kSalt));
  const SaveCodec enciphering(xorProvider, SaveProtection::Checksum | SaveProtection::Encryption, std::string(kSalt));
  const SaveCodec migrating(nullptr, SaveProtection::Checksum, std::string(kSalt), migrations);

  std::string tamperedData = Blob("none", container);
  // Done after the sum was computed. The blob stays valid JSON of the same length, so only the
  // checksum can notice the edit.
  tamperedData.replace(tamperedData.find("coins"), 5, "COINS");

  struct Case {
    const char* name;
    const SaveCodec& codec;
    std::string blob;
    SaveStatus status;
    std::string message;  // exact, or a part when `partial`
    // For parser errors, whose full wording and position come from the JSON library.
    bool partial = false;
  };
  // An emptied sum and a removed one both count as missing when a checksum is asked for. When
  // encipherment is asked for, alg "none" is refused despite a valid sum, and relabelling plain
  // data as xor only moves the failure to decryption. An XOR blob read without its provider passes
  // the checksum, then fails to parse as a container. The huge number is 2^64 - 1: ignored under
  // an unknown member, out of range as a version.
  const Case cases[] = {
      {"empty blob", checksum, "", SaveStatus::NotFound, "No save data."},
      {"not JSON", checksum, "not json", SaveStatus::SerializeError, "parse error", true},
      {"not an object", checksum, "[1,2]", SaveStatus::SerializeError, "Envelope null."},
      {"member of the wrong type", checksum, R"({"alg":1,"sum":"","data":""})", SaveStatus::SerializeError,
       "Envelope member 'alg' is not a string."},
      {"a huge number under unknown members is skipped", checksum,
       R"({"zz":18446744073709551615,"n":{"m":18446744073709551615},"alg":1})", SaveStatus::SerializeError,
       "Envelope member 'alg' is not a string."},
      {"data edited", checksum, tamperedData, SaveStatus::Tampered, "Checksum mismatch."},
      {"sum emptied", checksum, Blob("none", container, false), SaveStatus::Tampered, "Checksum missing."},
      {"sum removed", checksum, Json{{"alg", "none"}, {"data", container}}.dump(), SaveStatus::Tampered,
       "Checksum missing."},
      {"sum upper-cased", checksum,
       SaveCodec::BuildEnvelopeJson("none", "CC1A62BA803946FE", container), SaveStatus::Tampered, "Checksum mismatch."},
      {"plain blob under encipherment", enciphering, Blob("none", container), SaveStatus::Tampered,
       "Blob is not enciphered."},
      {"empty alg under encipherment", enciphering, Blob("", container), SaveStatus::Tampered,
       "Blob is not enciphered."},
      {"alg switched to xor on a plain blob", enciphering, Blob("xor", container), SaveStatus::DecryptError,
       "Decrypt failed (sai khóa?)."},
      {"enciphered data not Base64", enciphering, Blob("xor", "%%%%"), SaveStatus::DecryptError,
       "Decrypt failed (sai khóa?)."},
      {"XOR blob read without its provider", checksum, Blob("xor", xored), SaveStatus::SerializeError, "parse error",
       true},
      {"container magic in another case", checksum,
       Blob("none", R"({"magic":"sls1","version":1,"payload":""})"), SaveStatus::SerializeError,
       "Không phải blob SaveLoadSystem."},
      {"container without magic", checksum, Blob("none", R"({"version":1,"payload":""})"),
       SaveStatus::SerializeError, "Không phải blob SaveLoadSystem."},
      {"container not an object", checksum, Blob("none", "5"), SaveStatus::SerializeError,
       "Không phải blob SaveLoadSystem."},
      {"container member of the wrong type", checksum,
       Blob("none", R"({"magic":"SLS1","version":"1"})"), SaveStatus::SerializeError,
       "Container member 'version' is not an integer in range."},
      {"container member past the integer range", checksum,
       Blob("none", R"({"magic":"SLS1","version":18446744073709551615})"), SaveStatus::SerializeError,
       "Container member 'version' is not an integer in range."},
      {"container broken", checksum, Blob("none", "{\"magic\":"), SaveStatus::SerializeError, "parse error", true},
      {"migration step missing", migrating, Blob("none", old.ToJson()), SaveStatus::MigrationError,
       "Migration thất bại."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<SaveContainer> read;
    SaveResult result;
    EXPECT_FALSE(c.codec.TryDecode(c.blob, read, result, "s1"));
    EXPECT_EQ(result.Status(), c.status);
    EXPECT_EQ(result.Slot(), "s1");
    if (c.partial) {
      EXPECT_NE(result.Message().find(c.message), std::string::npos) << result.Message();
    } else {
      EXPECT_EQ(result.Message(), c.message);
    }
  }
  // The XOR provider says why it failed; the codec itself logs nothing.
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] XOR decrypt failed: "));
  // The run starts from the container's own version, so the step named is -1 to 0, although 0 to 1
  // is registered.
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Thiếu migration cho version -1 → 0. Dừng nâng cấp."));
}

// The counterpart to the refusals: differences that must not stop a load, with the version and
// payload the caller then gets.
TEST_F(SaveTest, BlobsThatStillRead) {
  const std::string container = FixedContainer().ToJson();
  auto migrations = std::make_shared<MigrationRunner>();
  migrations->Register(std::make_shared<FailingStep>());
  const SaveCodec checksum(nullptr, SaveProtection::Checksum, std::string(kSalt));
  const SaveCodec plain(nullptr, SaveProtection::None, std::string(kSalt));
  const SaveCodec migrating(nullptr, SaveProtection::Checksum, std::string(kSalt), migrations);
  SaveContainer v0 = FixedContainer();
  v0.version = 0;
  SaveContainer v5 = FixedContainer();
  v5.version = 5;

  struct Case {
    const char* name;
    const SaveCodec& codec;
    std::string blob;
    int version;
    std::string payload;
  };
  // With no encipherment asked, the alg label is not enforced, so plain data marked xor still
  // reads. An old version is left at 0 when the codec has no migrations and becomes 1 when it has
  // them. Version 5 is newer than the current 1 and comes back unchanged, not refused or
  // downgraded.
  const Case cases[] = {
      {"a blob written before (fixed bytes)", checksum, kFixedBlob, 1, "{\"coins\":5}"},
      {"members in another order, unknown ones", checksum,
       Json{{"data", container}, {"extra", 1}, {"sum", HashUtility::Checksum(container, std::string_view(kSalt))},
            {"alg", "none"}}.dump(),
       1, "{\"coins\":5}"},
      {"no checksum asked: any sum", plain, SaveCodec::BuildEnvelopeJson("none", "0000", container), 1,
       "{\"coins\":5}"},
      {"alg xor through the do-nothing provider", checksum, Blob("xor", container), 1, "{\"coins\":5}"},
      {"version 0 without migrations", checksum, Blob("none", v0.ToJson()), 0, "{\"coins\":5}"},
      {"version 0 migrated", migrating, Blob("none", v0.ToJson()), 1, "{\"coins\":5}+1"},
      {"a newer version", migrating, Blob("none", v5.ToJson()), 5, "{\"coins\":5}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<SaveContainer> read;
    SaveResult result;
    // An assertion, not an expectation, because the optional is dereferenced next and would be
    // empty after a failed decode.
    ASSERT_TRUE(c.codec.TryDecode(c.blob, read, result, "s")) << result.ToString();
    EXPECT_EQ(read->version, c.version);
    EXPECT_EQ(read->payload, c.payload);
  }
}

// A stored time may be any 64-bit number, so reading it must not fail. Below zero and past the
// last calendar day the answer is tick 0; a stored 0 is that minimum already.
TEST(SaveContainerTimes, SavedAtOutsideTheCalendarIsTheMinimum) {
  SaveContainer c;
  for (const std::int64_t ticks : {std::int64_t{0}, std::int64_t{-5}, std::numeric_limits<std::int64_t>::max()}) {
    c.savedAtUtcTicks = ticks;
    EXPECT_EQ(c.SavedAtUtc().Ticks(), 0);
  }
}

}  // namespace

namespace {

using namespace CoreModules::SaveLoadSystem;

// Appends its mark, so the final payload shows which steps ran and in what order.
class AddStep final : public SaveMigrationBase {
 public:
  AddStep(int from, std::string mark) : from_(from), mark_(std::move(mark)) {}
  int FromVersion() const override { return from_; }
  std::string Upgrade(const std::string& payload) override { return payload + mark_; }

 private:
  int from_;
  std::string mark_;
};

TEST_F(SaveTest, MigrationRunnerSteps) {
  MigrationRunner runner;
  EXPECT_FALSE(runner.HasAny());
  // Register returns the runner, so calls chain, and a null step is ignored without breaking the
  // chain. Both real steps start from version 0, and only "b" is left to run.
  runner.Register(nullptr).Register(std::make_shared<AddStep>(0, "a")).Register(std::make_shared<AddStep>(0, "b"));
  bool ok = false;
  EXPECT_EQ(runner.Run("p", 0, 1, ok), "pb");  // the later step for a version wins
  EXPECT_TRUE(ok);
  // Already past the target: nothing runs, the payload is untouched and this counts as success.
  EXPECT_EQ(runner.Run("p", 3, 1, ok), "p");
  EXPECT_TRUE(ok);
  // Step 0 runs, then nothing starts from 1. The half-upgraded "pb" is still returned, so a caller
  // has to look at ok before using the text.
  EXPECT_EQ(runner.Run("p", 0, 3, ok), "pb");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoad] Thiếu migration cho version 1 → 2. Dừng nâng cấp."));

  // A chain longer than 1000 steps stops after its 1001st upgrade.
  MigrationRunner endless;
  // Every version has its step, so only the length limit can stop this run. Each step adds one
  // dot, which makes the length of the output the number of upgrades made.
  for (int v = 0; v < 1500; ++v) endless.Register(std::make_shared<AddStep>(v, "."));
  const std::string out = endless.Run("", 0, 1500, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out.size(), 1001u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoad] MigrationRunner: vượt 1000 bước — nghi ngờ vòng lặp. Dừng."));
}

}  // namespace
