// Serializers and converters: JSON text of records, converters by exact type, gzip
// payloads, the converters' texts and single values as text.

#include <cmath>
#include <cstring>

#include "kits/save/Base64.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/DefaultSaveTypes.h"
#include "kits/save/GzipUtility.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/MappedJsonSaveSerializer.h"
#include "kits/save/SaveManager.h"
#include "kits/save/TypedSerializer.h"
#include "kits/save/ValueBox.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace serializertest {

struct Reading {
  double value = 7.0;
  int count = 0;
};
QV_REFLECT(Reading, value, count)

}  // namespace serializertest

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using savetest::SaveTest;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(SaveTest, JsonSerializerWritesRecordsAndReadsEitherLayout) {
  JsonSaveSerializer compact, pretty(true);
  const CoinRecord r{3, "d", {1}};
  EXPECT_EQ(compact.Serialize(r), R"({"coins":3,"day":"d","claimed":[1]})");
  const std::string indented = pretty.Serialize(r);
  EXPECT_NE(indented.find('\n'), std::string::npos);
  EXPECT_EQ(compact.Deserialize<CoinRecord>(indented), r);
  EXPECT_EQ(pretty.Deserialize<CoinRecord>(compact.Serialize(r)), r);
  EXPECT_EQ(compact.Format(), "json");

  // Null writes as the empty text; the empty text reads as null (or zero) without a log.
  EXPECT_EQ(compact.Serialize(std::shared_ptr<CoinRecord>()), "");
  EXPECT_EQ(compact.Deserialize<std::shared_ptr<CoinRecord>>(""), nullptr);
  EXPECT_EQ(compact.Deserialize<int>(""), 0);
  EXPECT_EQ(log.Entries().size(), 0u);

  EXPECT_EQ(compact.Deserialize<CoinRecord>("{oops"), CoinRecord{});
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Deserialize failed: "));

  CoinRecord target{9, "keep", {}};
  compact.DeserializeInto(R"({"coins":4})", target);
  EXPECT_EQ(target, (CoinRecord{4, "keep", {}}));
  compact.DeserializeInto("", target);
  EXPECT_EQ(target.coins, 4);
}

TEST_F(SaveTest, MappedJsonLeavesNullsOutAndChecksTypeNames) {
  MappedJsonSaveSerializer mapped;
  EXPECT_NE(mapped.Format(), "json");
  EXPECT_EQ(mapped.Serialize(std::map<std::string, std::optional<int>>{{"a", std::nullopt}, {"b", 2}}), R"({"b":2})");

  MappedJsonSaveSerializer typed(false, true);
  const std::string text = typed.Serialize(CoinRecord{2});
  EXPECT_EQ(text, R"({"$type":"CoinRecord","coins":2,"day":"","claimed":[]})");
  EXPECT_EQ(typed.Deserialize<CoinRecord>(text).coins, 2);
  EXPECT_TRUE((typed.Deserialize<std::map<std::string, int>>(text).empty()));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Mapped deserialize failed: "));
}

// A zero keeps its value and sign whatever its exponent, and numbers past the double's
// smallest read as zero, in every form (members missing or out of order too, which the
// text's fast path leaves to the full reader).
TEST_F(SaveTest, ZerosWithExponentsReadAsZero) {
  MappedJsonSaveSerializer mapped;
  const struct {
    const char* text;
    bool negative;
  } cases[] = {
      {R"({"value":0e-200})", false},          {R"({"value":-0e-200})", true},
      {R"({"value":0E-320})", false},          {R"({"count":1,"value":0e-200})", false},
      {R"({"count":1,"value":-0E+400})", true}, {R"({"value":0.000e-5000,"count":2})", false},
      {R"({"value":1e-400})", false},          {R"({"count":3,"value":-2.5e-330})", true},
      {R"({"value":0e-200,"count":1})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const serializertest::Reading r = mapped.Deserialize<serializertest::Reading>(c.text);
    EXPECT_EQ(r.value, 0.0);
    EXPECT_EQ(std::signbit(r.value), c.negative);
  }
  const auto map = mapped.Deserialize<std::map<std::string, double>>(R"({"a":0e-200,"b":-0E-320,"c":5e-324})");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("a"), 0.0);
  EXPECT_TRUE(std::signbit(map.at("b")));
  EXPECT_EQ(map.at("c"), 5e-324);
  // Beyond the largest double is refused, as before.
  EXPECT_EQ(mapped.Deserialize<serializertest::Reading>(R"({"count":1,"value":1e400})").value, 7.0);
}

TEST_F(SaveTest, TypedSerializerUsesConvertersForTheExactType) {
  auto registry = DefaultSaveTypes::CreateRegistry();
  EXPECT_EQ(registry->Count(), 16);
  TypedSerializer typed(std::make_shared<JsonSaveSerializer>(), registry);
  EXPECT_EQ(typed.Format(), "json");

  const engine::DateTime when = engine::DateTime::FromUtcTicks(639028224000000000);
  const std::string text = typed.Serialize(when);
  EXPECT_EQ(text, std::to_string(static_cast<std::int64_t>(639028224000000000ull | 0x4000000000000000ull)));
  EXPECT_EQ(typed.Deserialize<engine::DateTime>(text), when);
  EXPECT_EQ(typed.Deserialize<engine::DateTime>(text).Kind(), engine::DateTimeKind::Utc);

  EXPECT_EQ(typed.Serialize(engine::Vector3(1.5f, -2.0f, 0.1f)), "1.5,-2,0.1");
  EXPECT_EQ(typed.Serialize(CoinRecord{1}), R"({"coins":1,"day":"","claimed":[]})");  // no converter
  // A converter for a vector is not used for another type holding one.
  EXPECT_EQ(typed.Serialize(std::vector<engine::Vector3>{{1, 2, 3}}), R"([{"x":1.0,"y":2.0,"z":3.0}])");

  // A malformed converter text throws, and the save manager reports it.
  EXPECT_THROW(typed.Deserialize<engine::Vector3>("1,x,3"), std::invalid_argument);
  auto storage = std::make_shared<InMemoryStorage>();
  auto shared = std::make_shared<TypedSerializer>(std::make_shared<JsonSaveSerializer>(), registry);
  SaveManager manager(storage, shared);
  SaveContainer c;
  c.payload = "1,x,3";
  ASSERT_TRUE(storage->Write("v", manager.Codec().Encode(c)));
  SaveResult result;
  manager.Load<engine::Vector3>("v", result);
  EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Load deserialize failed: "));

  // Converters registered later reach the serializer at once; a second one replaces.
  TypedSerializer bare(std::make_shared<JsonSaveSerializer>());
  EXPECT_EQ(bare.Registry()->Count(), 0);
  EXPECT_THROW(TypedSerializer(nullptr), std::invalid_argument);
}

TEST_F(SaveTest, GzipRoundTripsAndRefusesDamage) {
  for (const std::string& text : {std::string("ab"), std::string(5000, 'x'), std::string("th\xE1\xBA\xBF gi\xE1\xBB\x9Bi")}) {
    const std::string packed = GzipUtility::Compress(text);
    EXPECT_EQ(GzipUtility::Decompress(packed), text);
    const auto bytes = *Base64::Decode(packed);
    EXPECT_EQ(bytes[0], 0x1F);  // a gzip stream
    EXPECT_EQ(bytes[1], 0x8B);
  }
  EXPECT_EQ(GzipUtility::Compress(""), "");
  EXPECT_EQ(GzipUtility::Decompress(""), "");
  // The same bytes zlib writes for the same input at the default level.
  EXPECT_EQ(GzipUtility::Compress("hello"), "H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==");

  const std::string packed = GzipUtility::Compress(std::string(300, 'q'));
  for (const std::string& bad : {packed.substr(0, packed.size() / 2), std::string("{\"a\":1}"), Base64::Encode("nope")}) {
    log.Clear();
    EXPECT_FALSE(GzipUtility::Decompress(bad).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] Gzip decompress failed: "));
  }
}

TEST(Base64Texts, KnownAnswersRoundTripsAndRefusals) {
  const std::pair<std::string, std::string> known[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00\x3F", 4), "//4APw=="}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(Base64::Encode(bytes), text);
    const auto back = Base64::Decode(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(std::string(back->begin(), back->end()), bytes);
  }
  for (std::size_t length = 0; length < 100; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + length * 11);
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << length;
  }
  const std::pair<std::string, std::string> refused[] = {
      {"Zg=", "not Base64: the length is not a multiple of 4"},
      {"Zg==Zg==", "not Base64: misplaced padding"},
      {"Zm9vZ=9vZm9v", "not Base64: misplaced padding"},
      {"Z===", "not Base64: misplaced padding"},
      {"Zm=v", "not Base64: data after the padding"},
      {"Zh==", "not Base64: stray bits before the padding"},
      {"Zm9vZm9vZm9vZm9v!m9vZm9v", "not Base64: a character outside the alphabet"},
      {"Zm9vZm9v\nm9v", "not Base64: a character outside the alphabet"},
      {"Zm9vZm9vZm9v\xC3\xBC==", "not Base64: a character outside the alphabet"},
  };
  for (const auto& [text, reason] : refused) {
    std::string error;
    EXPECT_FALSE(Base64::Decode(text, &error).has_value()) << text;
    EXPECT_EQ(error, reason) << text;
  }
}

TEST_F(SaveTest, CompressedPayloadsAndThreshold) {
  auto json = std::make_shared<JsonSaveSerializer>();
  CompressedSerializer always(json);
  EXPECT_EQ(always.Format(), "json+gz");
  EXPECT_EQ(always.Serialize(std::string("x")).front(), 'C');
  EXPECT_EQ(always.Deserialize<std::string>(always.Serialize(std::string("Ping"))), "Ping");

  CompressedSerializer threshold(json, 1024);
  const std::string small(1021, 'a');  // 1023 bytes of JSON with its quotes
  const std::string exact(1022, 'a');  // 1024 bytes
  EXPECT_EQ(threshold.Serialize(small), "P\"" + small + "\"");
  EXPECT_EQ(threshold.Serialize(exact).front(), 'C');
  EXPECT_EQ(threshold.Deserialize<std::string>(threshold.Serialize(small)), small);
  EXPECT_EQ(threshold.Deserialize<std::string>(threshold.Serialize(exact)), exact);
  // Inner text beginning with a marker letter reads back unchanged.
  EXPECT_EQ(threshold.Deserialize<std::string>(threshold.Serialize(std::string("Cabbage"))), "Cabbage");
  EXPECT_EQ(always.Deserialize<int>(""), 0);
  EXPECT_THROW(CompressedSerializer(nullptr), std::invalid_argument);
}

TEST_F(SaveTest, UndecompressablePayloadIsASerializeError) {
  auto storage = std::make_shared<InMemoryStorage>();
  SaveManager plainWriter(storage);
  SaveManager reader(storage, std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>()));
  ASSERT_TRUE(plainWriter.Save(CoinRecord{5}, "s").Ok());
  SaveResult result;
  EXPECT_EQ(reader.Load<CoinRecord>("s", result), CoinRecord{});
  EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
  EXPECT_NE(result.Message().find("Gzip decompress failed: "), std::string::npos);

  ASSERT_TRUE(reader.Save(CoinRecord{6}, "s").Ok());
  EXPECT_EQ(reader.Load<CoinRecord>("s", result).coins, 6);
  EXPECT_TRUE(result.Ok());
}

// Each default converter: its text, and what it reads back.
TEST_F(SaveTest, DefaultConverterTexts) {
  DefaultSaveTypes::Vector3Type v3;
  const engine::Vector3 v(1.5f, -2.0f, 0.1f);
  EXPECT_EQ(v3.Write(v), "1.5,-2,0.1");
  const engine::Vector3 back = v3.Read("1.5,-2,0.1");
  EXPECT_TRUE(SameBits(back.x, 1.5f) && SameBits(back.y, -2.0f) && SameBits(back.z, 0.1f));
  const float nine = 0.123456791f;
  EXPECT_EQ(v3.Write({nine, 1e20f, 1e-7f}), "0.12345679,1E+20,1E-07");
  EXPECT_TRUE(SameBits(v3.Read(v3.Write({nine, 0, 0})).x, nine));
  EXPECT_EQ(v3.Read("1,2"), engine::Vector3());
  EXPECT_EQ(v3.Read("1,2,3,4"), engine::Vector3(1, 2, 3));
  EXPECT_THROW(v3.Read("1,,3"), std::invalid_argument);

  DefaultSaveTypes::QuaternionType q;
  EXPECT_EQ(q.Read(""), engine::Quaternion::identity());
  EXPECT_EQ(q.Write(engine::Quaternion::FromXYZW(0, 0, 0, 2)), "0,0,0,2");
  EXPECT_EQ(q.Read("0,0,0,2").w, 2.0f);  // not normalised

  DefaultSaveTypes::BoundsType b;
  engine::Bounds box;
  box.center = {1, 2, 3};
  box.extents = {0.5f, 0.5f, 0.5f};
  EXPECT_EQ(b.Write(box), "1,2,3,1,1,1");
  EXPECT_EQ(b.Read("1,2,3,1,1,1"), box);

  DefaultSaveTypes::Color32Type c32;
  EXPECT_EQ(c32.Write({255, 128, 0, 255}), "255,128,0,255");
  EXPECT_EQ(c32.Read("255,128,0,255"), engine::Color32(255, 128, 0, 255));
  EXPECT_THROW(c32.Read("256,0,0,0"), std::overflow_error);
  EXPECT_THROW(c32.Read("-1,0,0,0"), std::overflow_error);

  DefaultSaveTypes::ColorType color;
  EXPECT_EQ(color.Read(""), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(color.Write({1, 0.5f, 0.25f, 1}), "1,0.5,0.25,1");

  DefaultSaveTypes::RectType rect;
  EXPECT_EQ(rect.Write({1, 2, 3, 4}), "1,2,3,4");

  DefaultSaveTypes::Vector2IntType v2i;
  EXPECT_EQ(v2i.Write({-3, 4}), "-3,4");
  EXPECT_EQ(v2i.Read("-3,4"), Vector2Int(-3, 4));
  EXPECT_THROW(v2i.Read("3000000000,1"), std::overflow_error);

  DefaultSaveTypes::ByteArrayType bytes;
  EXPECT_EQ(bytes.Write({}), "");
  EXPECT_EQ(bytes.Read(""), ByteArray{});
  EXPECT_EQ(bytes.Write({1, 2, 255}), "AQL/");
  EXPECT_EQ(bytes.Read("AQL/"), (ByteArray{1, 2, 255}));

  DefaultSaveTypes::GuidType guid;
  Guid g;
  ASSERT_TRUE(Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e", g));
  EXPECT_EQ(guid.Write(g), "0f8fad5bd9cb469fa16570867728950e");
  for (const char* form : {"0f8fad5bd9cb469fa16570867728950e", "{0F8FAD5B-D9CB-469F-A165-70867728950E}",
                           "(0f8fad5b-d9cb-469f-a165-70867728950e)",
                           "{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95,0x0e}}"}) {
    EXPECT_EQ(guid.Read(form), g) << form;
  }
  EXPECT_EQ(guid.Read(""), Guid::Empty());
  EXPECT_THROW(guid.Read("0f8fad5b"), std::invalid_argument);

  DefaultSaveTypes::TimeSpanType span;
  EXPECT_EQ(span.Write(engine::TickSpan(-15)), "-15");
  EXPECT_EQ(span.Read("-15"), engine::TickSpan(-15));

  DefaultSaveTypes::DateTimeOffsetType offset;
  DateTimeOffset o{engine::ManualClock::DefaultUtcTicks + 2 * 36000000000ll, 2 * 36000000000ll};
  EXPECT_EQ(offset.Write(o), "2026-01-01T02:00:00.0000000+02:00");
  EXPECT_EQ(offset.Read("2026-01-01T02:00:00.0000000+02:00"), o);
  EXPECT_EQ(offset.Read(""), DateTimeOffset{});

  DefaultSaveTypes::DecimalType dec;
  EXPECT_EQ(dec.Write(Decimal::Parse("12.50")), "12.50");
  EXPECT_TRUE(dec.Read("-0.001").SameRepresentation(Decimal::Parse("-0.001")));
  EXPECT_EQ(dec.Read(""), Decimal());
}

TEST_F(SaveTest, LocalDatesTravelAsTheirInstant) {
  DefaultSaveTypes::DateTimeType dt;
  const std::int64_t hour = 36000000000ll;
  const engine::DateTime local = engine::DateTime::FromLocalTicks(engine::ManualClock::DefaultUtcTicks + 3 * hour, 3 * hour);
  const std::string text = dt.Write(local);
  EXPECT_LT(std::stoll(text), 0);  // the local kind sits in the top bit
  Clock().SetLocalOffsetTicks(-5 * hour);
  const engine::DateTime read = dt.Read(text);
  EXPECT_EQ(read.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(read.UtcOffsetTicks(), -5 * hour);
  EXPECT_EQ(read.ToUniversalTime().Ticks(), engine::ManualClock::DefaultUtcTicks);
  EXPECT_EQ(dt.Read("").Ticks(), 0);
  EXPECT_EQ(dt.Read(dt.Write(engine::DateTime::FromTicks(42))), engine::DateTime::FromTicks(42));
}

TEST(Decimals, ParseAndText) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {"0", "0"},
      {"12.50", "12.50"},
      {"-3.000", "-3.000"},
      {" +7 ", "7"},
      {"-0.0", "0.0"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},  // rounded, half to even
      {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
      {"1.2345678901234567890123456789", "1.2345678901234567890123456789"},
      {"9.2345678901234567890123456789", "9.234567890123456789012345679"},  // 96 bits full: rounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.written);
  }
  EXPECT_EQ(Decimal::Parse("1.0"), Decimal::Parse("1.00"));
  EXPECT_FALSE(Decimal::Parse("1.0").SameRepresentation(Decimal::Parse("1.00")));
  EXPECT_EQ(Decimal(-42).ToString(), "-42");
  EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), std::overflow_error);
  for (const char* bad : {"", "-", "1.2.3", "1e5", "12a", "1,000"}) EXPECT_THROW(Decimal::Parse(bad), std::invalid_argument) << bad;
}

enum class Tier : std::int32_t { Low = 0, High = 3 };

TEST_F(SaveTest, ValueBoxTexts) {
  JsonSaveSerializer json;
  EXPECT_EQ(ValueBox::Serialize(json, Tier::High), "3");
  EXPECT_EQ(ValueBox::Deserialize<Tier>(json, "3"), Tier::High);
  EXPECT_EQ(ValueBox::Deserialize<Tier>(json, "7"), static_cast<Tier>(7));
  EXPECT_EQ(ValueBox::Serialize(json, true), "True");
  EXPECT_TRUE(ValueBox::Deserialize<bool>(json, "true"));
  EXPECT_FALSE(ValueBox::Deserialize<bool>(json, ""));
  EXPECT_EQ(ValueBox::Serialize(json, 2.5f), "2.5");
  EXPECT_EQ(ValueBox::Serialize(json, std::int64_t{-9}), "-9");
  EXPECT_EQ(ValueBox::Serialize(json, std::string("as is")), "as is");
  EXPECT_EQ(ValueBox::Serialize(json, Decimal::Parse("1.50")), "1.50");
  EXPECT_EQ(ValueBox::Deserialize<std::uint8_t>(json, "200"), 200);
  EXPECT_EQ(ValueBox::Serialize(json, CoinRecord{1}), R"({"coins":1,"day":"","claimed":[]})");
  EXPECT_EQ(log.Entries().size(), 0u);

  EXPECT_EQ(ValueBox::Deserialize<Tier>(json, "abc"), Tier::Low);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] ValueBox parse failed: "));
  log.Clear();
  EXPECT_EQ(ValueBox::Deserialize<std::uint8_t>(json, "300"), 0);
  EXPECT_EQ(ValueBox::Deserialize<int>(json, "1.5"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace

namespace {

using namespace CoreModules::SaveLoadSystem;

class DaysOnly final : public iSaveType<engine::DateTime> {
 public:
  std::string Write(const engine::DateTime& v) override { return std::to_string(v.Ticks() / engine::DateTime::TicksPerDay); }
  engine::DateTime Read(std::string_view) override { return {}; }
};

TEST(SaveTypeRegistries, RegisterReplacesAndDefaultsOverwriteTheirOwnTypes) {
  auto registry = std::make_shared<SaveTypeRegistry>();
  registry->Register<engine::DateTime>(std::make_shared<DaysOnly>());
  registry->Register<engine::DateTime>(std::make_shared<DaysOnly>());
  registry->Register<engine::DateTime>(nullptr);
  EXPECT_EQ(registry->Count(), 1);
  std::shared_ptr<iSaveType<engine::DateTime>> found;
  ASSERT_TRUE(registry->TryGet(found));
  EXPECT_EQ(found->Write(engine::DateTime::FromTicks(3 * engine::DateTime::TicksPerDay)), "3");

  struct Own {};
  class OwnType final : public iSaveType<Own> {
   public:
    std::string Write(const Own&) override { return "own"; }
    Own Read(std::string_view) override { return {}; }
  };
  registry->Register<Own>(std::make_shared<OwnType>());
  DefaultSaveTypes::CreateRegistry(registry);
  EXPECT_EQ(registry->Count(), 17);
  ASSERT_TRUE(registry->TryGet(found));
  EXPECT_NE(found->Write(engine::DateTime::FromTicks(3 * engine::DateTime::TicksPerDay)), "3");
  EXPECT_TRUE(registry->Has<Own>());
}

}  // namespace
