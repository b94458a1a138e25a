// The tree-free JSON writer must give exactly the bytes the tree gives, for every kind of
// value a record can hold, so stored slots stay byte for byte as they were.

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "kits/save/SaveCodec.h"
#include "kits/save/SaveContainer.h"
#include "kits/save/SaveJsonNode.h"
#include "kits/save/SaveJsonWriter.h"
#include "engine/json/JsonReader.h"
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
  // What the fast parser does not accept is left to the engine's reader.
  jsonnode::Document refused;
  EXPECT_FALSE(refused.Parse("{\"a\":", 1 << 20));
  EXPECT_FALSE(refused.Parse("\"\xFF\"", 1 << 20));
  EXPECT_FALSE(refused.Parse(std::string(300, '[') + std::string(300, ']'), 1 << 20));
  EXPECT_FALSE(refused.Parse("[1]", 2));
  EXPECT_FALSE(refused.Parse("[1] [2]", 1 << 20));
}

}  // namespace
