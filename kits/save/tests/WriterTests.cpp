// The tree-free JSON writer must give exactly the bytes the tree gives, for every kind of
// value a record can hold, so stored slots stay byte for byte as they were.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "kits/save/SaveCodec.h"
#include "kits/save/SaveContainer.h"
#include "kits/save/SaveJsonDirect.h"
#include "kits/save/SaveJsonNode.h"
#include "kits/save/SaveJsonScan.h"
#include "kits/save/SaveJsonWriter.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Utf16.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace writertest {

enum class Mood : std::int16_t { Calm = -2, Wild = 7 };

struct Inner {
  std::string text;
  float f = 0.0f;
  std::optional<std::vector<int>> maybeList;
  std::optional<int> maybe;
};
QV_REFLECT(Inner, text, f, maybeList, maybe)

struct Outer {
  bool flag = true;
  std::int64_t big = std::numeric_limits<std::int64_t>::min();
  std::uint64_t ubig = std::numeric_limits<std::uint64_t>::max();
  double d = 0.1;
  Mood mood = Mood::Calm;
  engine::Vector2 v2{1.5f, -0.0f};
  engine::Vector3 v3{0.2f, 1e20f, 3.0f};
  engine::Vector4 v4{1, 2, 3, 4};
  engine::Quaternion q;
  engine::Color c{0.1f, 0.2f, 0.3f, 1.0f};
  std::vector<Inner> inners;
  std::map<std::string, double> map;
  std::vector<std::string> texts;
};
QV_REFLECT(Outer, flag, big, ubig, d, mood, v2, v3, v4, q, c, inners, map, texts)

}  // namespace writertest

namespace {

using namespace CoreModules::SaveLoadSystem;
using writertest::Inner;
using writertest::Outer;

template <class T>
std::string Streamed(const T& v) {
  std::string out;
  jsonwriter::Write(out, v);
  return out;
}

TEST(JsonWriter, MatchesTheTreeByteForByte) {
  Outer o;
  o.inners = {{"plain", 0.2f, std::nullopt, std::nullopt},
              {"quote\" back\\ ctl\x01\x1f tab\t nl\n cr\r bs\b ff\f del\x7f", 1e-7f, std::vector<int>{1, -2}, 5},
              {"ünïcödé 漢字 😀", std::numeric_limits<float>::max(), std::vector<int>{}, 0},
              {"bad \xC3\x28 utf8 \xFF", std::nanf(""), std::nullopt, std::nullopt},
              {"", -std::numeric_limits<float>::infinity(), std::nullopt, -1}};
  o.map = {{"b", 1.0}, {"a", -2.5e-300}, {"\"k\"", std::numeric_limits<double>::quiet_NaN()}};
  o.texts = {"x", "", "\xE2\x82"};
  EXPECT_EQ(Streamed(o), engine::Dump(engine::ToJson(o)));
  for (const double d : {0.0, -0.0, 1.0, 123456789.0, 1e21, 1.0 / 3.0, 5e-324}) {
    EXPECT_EQ(Streamed(d), engine::Dump(engine::ToJson(d))) << d;
  }
  for (const float f : {0.0f, -0.0f, 0.1f, -0.3f, 16777217.0f, 3.4e38f, 1.17549435e-38f, 1e-45f, 2.5f, 1e20f,
                        123456.789f, 7e-10f}) {
    EXPECT_EQ(Streamed(f), engine::Dump(engine::ToJson(f))) << f;
  }
}

// Long texts are scanned a word at a time: a byte to escape, or one outside ASCII (valid
// or not), at every place around the words' edges still gives the tree's bytes.
TEST(JsonWriter, LongTextsEscapeAndCheckAtEveryPlace) {
  const std::string specials[] = {"\"", "\\", std::string(1, '\0'), "\x01", "\x1f", "\n", "\x7f", "\xC3\xBC",
                                  "\xF0\x9F\x98\x80", "\xFF", "\xC3", "\xE2\x82", "\xED\xA0\x80"};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text = std::string(at, 'a') + special + std::string(19 - at, 'b');
      text += text + std::string(at, 'c');  // a second one, at another offset
      SCOPED_TRACE(testing::PrintToString(text));
      EXPECT_EQ(jsonwriter::IsValidUtf8(text), engine::IsValidUtf8(text));
      EXPECT_EQ(Streamed(text), engine::Dump(engine::ToJson(text)));
    }
  }
}

// Floats are read back as doubles without a full decimal reader where one rounding is
// exact: seeded values of every magnitude write as the tree writes them.
TEST(JsonWriter, FloatsOfEveryMagnitudeMatchTheTree) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t r = next();
    float f = 0.0f;
    switch (i % 4) {
      case 0: f = static_cast<float>(r % 100000) / 8.0f; break;
      case 1: f = static_cast<float>(r % 1000000) / 1000.0f - 500.0f; break;
      case 2: f = std::ldexp(static_cast<float>(r % 4096), static_cast<int>(next() % 60) - 30); break;
      default: f = std::bit_cast<float>(r); break;  // any bits: huge, tiny, subnormal
    }
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(Streamed(f), engine::Dump(engine::ToJson(f))) << std::bit_cast<std::uint32_t>(f);
  }
}

TEST(JsonWriter, ContainerAndEnvelopeKeepTheirStoredForm) {
  SaveContainer c;
  c.savedAtUtcTicks = 639028224000000000;
  c.writeCount = 3;
  c.payload = "{\"a\":\"\\u0001 ü\"}";
  const std::string direct = c.ToJson();
  engine::Json tree = engine::Json::object();
  tree["magic"] = c.magic;
  tree["version"] = c.version;
  tree["format"] = c.format;
  tree["savedAtUtcTicks"] = c.savedAtUtcTicks;
  tree["writeCount"] = c.writeCount;
  tree["label"] = c.label;
  tree["payload"] = c.payload;
  EXPECT_EQ(direct, tree.dump());
  engine::Json env = engine::Json::object();
  env["alg"] = "none";
  env["sum"] = "0123456789abcdef";
  env["data"] = direct;
  EXPECT_EQ(SaveCodec::BuildEnvelopeJson("none", "0123456789abcdef", direct), env.dump());
  // Text that is not UTF-8 is refused as before (the save reports it), never stored.
  c.payload = "\xFF";
  EXPECT_THROW(c.ToJson(), std::exception);
}

// Reading from the fast parser gives what the engine's tree gives: the same values, the
// same rejections and the same log lines.
TEST(JsonNodeReader, ReadsAsTheTreeReads) {
  engine::Log::SetEchoToStderr(false);
  const char* texts[] = {
      R"({"flag":false,"big":-5,"ubig":18446744073709551615,"d":1e300,"mood":7,"v2":{"x":1,"y":2},
          "v3":{"x":0.5},"v4":{"w":4},"q":{"x":0,"y":0,"z":0,"w":1},"c":{"r":1,"g":0.5},
          "inners":[{"text":"a","f":1.5,"maybeList":null,"maybe":3},{"text":"b"}],
          "map":{"k":1,"k":2,"j":-1.5},"texts":["x","ü"]})",
      R"({"flag":1,"big":1.5,"ubig":-1,"d":"no","mood":99999,"v2":[1,2],"inners":[{"text":5}],"map":{"k":"s"}})",
      R"({"big":3.0,"inners":[],"map":{},"texts":"no","c":{"r":"red"}})",
      R"({"big":9223372036854775808,"d":1e308,"inners":[{"f":1e39}],"unknown":{"deep":[1,2,3]}})",
      R"({"flag":true,"flag":false,"texts":[],"texts":["last"]})",
      R"([1,2,3])",
      R"(null)",
      R"("text")",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Outer viaTree, viaNode;
    engine::LogCapture treeLog;
    engine::Json tree;
    std::string error;
    ASSERT_TRUE(engine::JsonReader::TryParse(text, tree, error)) << error;
    const bool treeOk = engine::FromJson(tree, viaTree);
    const std::vector<std::string> treeLines = treeLog.Messages(engine::LogLevel::Warning);
    engine::LogCapture nodeLog;
    jsonnode::Document document;
    ASSERT_TRUE(document.Parse(text, 1 << 20));
    const bool nodeOk = jsonnode::FromNode(document.Root(), viaNode);
    EXPECT_EQ(nodeOk, treeOk);
    EXPECT_EQ(engine::Dump(engine::ToJson(viaNode)), engine::Dump(engine::ToJson(viaTree)));
    EXPECT_EQ(nodeLog.Messages(engine::LogLevel::Warning), treeLines);
  }
  // A tree made from the fast parser's document is the engine's tree: order, repeated keys.
  std::string big = "{\"k\":1,\"a\":{\"x\":1,\"x\":[2]}";
  for (int i = 0; i < 300; ++i) big += ",\"m" + std::to_string(i % 200) + "\":" + std::to_string(i);
  big += ",\"k\":3}";
  for (const std::string& text : {std::string(R"({"k":1,"a":2,"k":3})"), big}) {
    jsonnode::Document document;
    ASSERT_TRUE(document.Parse(text, 1 << 20));
    engine::Json tree;
    std::string error;
    ASSERT_TRUE(engine::JsonReader::TryParse(text, tree, error)) << error;
    EXPECT_EQ(document.Root().ToJson().dump(), tree.dump());
  }

  // What the fast parser does not accept is left to the engine's reader.
  jsonnode::Document refused;
  EXPECT_FALSE(refused.Parse("{\"a\":", 1 << 20));
  EXPECT_FALSE(refused.Parse("\"\xFF\"", 1 << 20));
  EXPECT_FALSE(refused.Parse(std::string(300, '[') + std::string(300, ']'), 1 << 20));
  EXPECT_FALSE(refused.Parse("[1]", 2));
  EXPECT_FALSE(refused.Parse("[1] [2]", 1 << 20));
}

Outer PlainOuter() {
  Outer o;
  o.flag = true;
  o.big = -5;
  o.ubig = 7;
  o.d = 0.25;
  o.mood = writertest::Mood::Wild;
  o.v2 = {1.5f, 2.0f};
  o.inners = {{"plain", 0.2f, std::nullopt, std::nullopt},
              {"ünïcödé 漢字", 1e-7f, std::vector<int>{1, -2}, 5},
              {"", 1e20f, std::vector<int>{}, 0},
              {"big", 16777217.0f, std::nullopt, -1}};
  o.map = {{"b", 1.0}, {"a", -2.5}};
  o.texts = {"x", "", "ü"};
  return o;
}

Outer ViaTree(std::string_view text) {
  engine::Json tree;
  std::string error;
  EXPECT_TRUE(engine::JsonReader::TryParse(text, tree, error)) << error;
  Outer o;
  EXPECT_TRUE(engine::FromJson(tree, o));
  return o;
}

// The kit's own compact text is read straight from the text, to the same value the tree
// reads, float bits included.
TEST(JsonDirectReader, ReadsTheKitsOwnTextAsTheTreeReads) {
  engine::Log::SetEchoToStderr(false);
  const std::string text = Streamed(PlainOuter());
  Outer direct;
  ASSERT_TRUE(jsondirect::FromText(text, 1 << 20, direct)) << text;
  EXPECT_EQ(engine::Dump(engine::ToJson(direct)), engine::Dump(engine::ToJson(ViaTree(text))));

  // Floats of every magnitude: read straight, or left to the tree, never read otherwise.
  std::uint32_t seed = 777;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int straight = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::uint32_t r = next();
    Inner in{"f", 0.0f, std::nullopt, std::nullopt};
    switch (i % 3) {
      case 0: in.f = static_cast<float>(r % 100000) / 8.0f; break;
      case 1: in.f = static_cast<float>(r % 1000000) / 1000.0f - 500.0f; break;
      default: in.f = std::bit_cast<float>(r); break;
    }
    if (!std::isfinite(in.f)) continue;
    const std::string one = Streamed(in);
    engine::Json tree;
    std::string error;
    ASSERT_TRUE(engine::JsonReader::TryParse(one, tree, error));
    Inner viaTree;
    ASSERT_TRUE(engine::FromJson(tree, viaTree));
    Inner read;
    if (!jsondirect::FromText(one, 1 << 20, read)) continue;
    ++straight;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(read.f), std::bit_cast<std::uint32_t>(viaTree.f)) << one;
  }
  EXPECT_GT(straight, 2000);
}

// Any other form (whitespace, other member order or set, escapes, numbers that need a
// full reader, repeated keys, bad UTF-8, trailing bytes, over the cap) is given up on:
// false, the value untouched, for the long way to decide.
TEST(JsonDirectReader, GivesUpOnAnyOtherForm) {
  const std::string text = Streamed(PlainOuter());
  const auto with = [&](std::string_view from, std::string_view to) {
    std::string changed = text;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    return changed;
  };
  const std::string forms[] = {
      " " + text,
      text + " ",
      text + "x",
      text.substr(0, text.size() - 1),
      with("\"flag\":true", "\"flag\" :true"),
      with("\"flag\":true,", ""),
      with("{\"flag\"", "{\"extra\":1,\"flag\""),
      with("\"big\":-5,\"ubig\":7", "\"ubig\":7,\"big\":-5"),
      with("\"big\":-5", "\"big\":-5.0"),
      with("\"big\":-5", "\"big\":-05"),
      with("\"big\":-5", "\"big\":-0"),
      with("\"ubig\":7", "\"ubig\":18446744073709551615"),
      with("\"mood\":7", "\"mood\":70000"),
      with("\"d\":0.25", "\"d\":0.25000000000000000"),
      with("\"d\":0.25", "\"d\":-0.0"),
      with("\"d\":0.25", "\"d\":1e300"),
      with("\"d\":0.25", "\"d\":.25"),
      with("\"text\":\"plain\"", "\"text\":\"pl\\u0061in\""),
      with("\"text\":\"plain\"", std::string("\"text\":\"pl\0ain\"", 15)),
      with("\"texts\":[\"x\"", "\"texts\":[\"\xFF\""),
      with("{\"a\":-2.5,", "{\"a\":1.0,\"a\":-2.5,"),
      with("\"v2\":{\"x\":1.5,\"y\":2.0}", "\"v2\":{\"y\":2.0,\"x\":1.5}"),
      with("\"maybe\":5", "\"maybe\":5.0"),
  };
  Outer untouched;
  untouched.big = 12345;
  const std::string before = engine::Dump(engine::ToJson(untouched));
  for (const std::string& form : forms) {
    SCOPED_TRACE(testing::PrintToString(form));
    Outer read = untouched;
    EXPECT_FALSE(jsondirect::FromText(form, 1 << 20, read));
    EXPECT_EQ(engine::Dump(engine::ToJson(read)), before);
  }
  Outer read;
  EXPECT_FALSE(jsondirect::FromText(text, text.size() - 1, read));
  EXPECT_TRUE(jsondirect::FromText(text, text.size(), read));
}

// A list is sized as the last one of its type was: a long one read before a short one
// does not leave the short one holding the long one's room.
TEST(JsonDirectReader, ListsAreSizedOnceAndGiveSpareRoomBack) {
  const std::vector<int> many(5000, 7), few{1, 2, 3};
  std::vector<int> read;
  ASSERT_TRUE(jsondirect::FromText(Streamed(many), 1 << 20, read));
  ASSERT_TRUE(jsondirect::FromText(Streamed(many), 1 << 20, read));
  EXPECT_EQ(read, many);
  EXPECT_EQ(read.capacity(), many.size());
  // The short list first, with the long one's text still ahead of it.
  const std::map<std::string, std::vector<int>> both{{"a", few}, {"b", many}};
  std::map<std::string, std::vector<int>> readBoth;
  ASSERT_TRUE(jsondirect::FromText(Streamed(both), 1 << 20, readBoth));
  EXPECT_EQ(readBoth, both);
  EXPECT_LE(readBoth["a"].capacity(), 2 * few.size() + 16);
}

std::string Inventory(int count, const char* prefix) {
  std::string text = "{\"items\":[";
  for (int i = 0; i < count; ++i) {
    text += (i ? ",{\"id\":\"" : "{\"id\":\"") + std::string(prefix) + std::to_string(i) + "\",\"n\":" + std::to_string(i) + "}";
  }
  return text + "]}";
}

bool HoldsInventory(const jsonnode::Document& d, int count, const char* prefix) {
  const auto items = d.Root().Find("items");
  if (!items || items->Size() != static_cast<std::size_t>(count)) return false;
  for (int i = 0; i < count; ++i) {
    const jsonnode::Node item = items->Element(static_cast<std::size_t>(i));
    if (item.Find("id")->String() != std::string(prefix) + std::to_string(i)) return false;
    if (item.Find("n")->Integer() != i) return false;
  }
  return true;
}

// A thread keeps its largest parse's arena for the next parse; documents alive together
// never share it, and a kept arena too small for the next text is outgrown safely.
TEST(JsonNodeReader, DocumentsAliveTogetherKeepTheirOwnValues) {
  auto first = std::make_unique<jsonnode::Document>();
  ASSERT_TRUE(first->Parse(Inventory(3000, "first_"), 1 << 24));
  {
    jsonnode::Document second;
    ASSERT_TRUE(second.Parse(Inventory(5000, "second_"), 1 << 24));
    EXPECT_TRUE(HoldsInventory(second, 5000, "second_"));
    EXPECT_TRUE(HoldsInventory(*first, 3000, "first_"));
  }
  EXPECT_TRUE(HoldsInventory(*first, 3000, "first_"));
  first.reset();
  for (const int count : {40, 9000, 200}) {
    jsonnode::Document again;
    ASSERT_TRUE(again.Parse(Inventory(count, "again_"), 1 << 24));
    jsonnode::Document inner;
    ASSERT_TRUE(inner.Parse(Inventory(10, "inner_"), 1 << 24));
    EXPECT_TRUE(HoldsInventory(again, count, "again_"));
    EXPECT_TRUE(HoldsInventory(inner, 10, "inner_"));
  }
}

// The envelope and the container, written by the kit in their compact form, are read
// without the parser; every text reads exactly as the parser reads it (a leading space
// sends it there): the same outcome, message and members.
TEST(FlatReader, CompactFormReadsAsTheParserReads) {
  struct Fields {
    std::string text = "unset";
    std::int64_t number = -1;
    std::vector<jsonscan::Member> Members() { return {{"s", &text}, {"n", nullptr, &number, -50, 50}}; }
  };
  const char* texts[] = {
      R"({"s":"abc","n":-12})", R"({})", R"({"n":0})", R"({"n":-0})", R"({"n":50,"s":""})",
      R"({"n":01})", R"({"n":1.5})", R"({"n":1e3})", R"({"n":51})", R"({"n":-51})", R"({"n":"7"})",
      R"({"s":5})", R"({"s":null})", R"({"s":["x"]})", R"({"s":"a"b"})", R"({"s":"aA"})",
      "{\"s\":\"tab\there\"}", "{\"s\":\"\xC3\xBC \xE6\xBC\xA2\"}", R"({"s":"x","s":"y","n":1,"n":2})",
      R"({"u":"skip","v":123456789012345678901,"w":-3,"n":3})", R"({"u":{"deep":[1,{"s":"no"}]},"n":4})",
      R"({"u":null,"v":true,"w":1.5e9,"n":5})", R"({"n":12345678901234567890})", R"({"n":-9223372036854775808})",
      R"({"n":999999999999999999})", R"({"s":"a"} )", R"({"s":"a"}x)", R"({"s":"a",})", R"({"s" :"a"})",
      R"({"s":"unterminated})", R"({"s"})", R"({"n":-})", R"({"n":})", R"({"s":"a""n":1})", R"({)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Fields compact, parsed;
    std::string compactError, parsedError;
    auto compactMembers = compact.Members();
    auto parsedMembers = parsed.Members();
    const auto a = jsonscan::ReadFlatObject(text, 1 << 20, compactMembers, compactError);
    const auto b = jsonscan::ReadFlatObject(std::string(" ") + text, 1 << 20, parsedMembers, parsedError);
    EXPECT_EQ(static_cast<int>(a), static_cast<int>(b));
    EXPECT_EQ(compactError, parsedError);
    if (a == jsonscan::Outcome::Read) {
      EXPECT_EQ(compact.text, parsed.text);
      EXPECT_EQ(compact.number, parsed.number);
    }
  }
  Fields f;
  std::string error;
  auto members = f.Members();
  ASSERT_EQ(jsonscan::ReadFlatObject(R"({"s":"abc","x":"skipped","n":-12})", 1 << 20, members, error),
            jsonscan::Outcome::Read);
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(f.number, -12);
}

}  // namespace
