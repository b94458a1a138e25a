/*
 * Compares the trees TryParse builds with those of the library's own parse, and its failures with
 * expected error texts. Two helpers generate nesting of an exact depth, so that tests can probe
 * both sides of the limit. Other cases cover ordered objects around the size where an index takes
 * over, outputs after a failure, and limits given per call.
 */
#include "engine/json/JsonReader.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::JsonLimits;
using engine::JsonReader;

// The innermost pair stays empty: Nested(3) is [[[]]], three containers.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

// NestedObjects(2) is {"a":{"a":1}}; the scalar in the middle adds no level, so `depth` is the
// exact container count.
std::string NestedObjects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(depth, '}');
  return text;
}

TEST(JsonReader, ReadsWhatTheLibraryReads) {
  // The second text holds the largest unsigned and smallest signed 64-bit integers, which stay
  // exact only if each number keeps the type the parser reports.
  const char* texts[] = {
      R"({"a":1,"b":[true,false,null],"c":{"d":"x\u00e9"},"e":-2.5e3})",
      R"([18446744073709551615,-9223372036854775808,0.1,""])",
      "42",
      "\"text\"",
      "null",
      "  {\"k\" : [ ] }  ",
      R"({"dup":1,"dup":2})",
  };
  for (const char* text : texts) {
    nlohmann::json j;
    std::string error;
    ASSERT_TRUE(JsonReader::TryParse(text, j, error)) << text << ": " << error;
    EXPECT_EQ(j, nlohmann::json::parse(text)) << text;
    EXPECT_TRUE(error.empty());
  }
}

TEST(JsonReader, OrderedTreesKeepTheFileOrder) {
  nlohmann::ordered_json j;
  std::string error;
  ASSERT_TRUE(JsonReader::TryParse(R"({"z":1,"a":{"y":2,"b":3},"m":[{"q":1,"c":2}]})", j, error));
  EXPECT_EQ(j.dump(), R"({"z":1,"a":{"y":2,"b":3},"m":[{"q":1,"c":2}]})");
}

// Objects of every size, with repeated keys before and after the member count where keys
// are found through an index: file order and values as the library reads them.
TEST(JsonReader, LargeOrderedObjectsReadAsTheLibraryReads) {
  // Indexing starts when a key arrives with 16 members already present: 15 never gets there, 40
  // fits the first 128 slots, and 5000 doubles them seven times, to 16384.
  for (const std::size_t members : {1u, 15u, 16u, 17u, 40u, 5000u}) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
      if (i) text += ',';
      // 7919 shares no factor with these counts, so this names each key once in scrambled order:
      // with 40 members, k0, k39, k38 and so on.
      text += "\"k" + std::to_string((i * 7919) % members) + "\":";
      // Every fifth value is an object with its own repeated key, so small inner objects open and
      // close while the outer one is being indexed.
      text += i % 5 == 0 ? "{\"in\":[" + std::to_string(i) + "],\"x\":1,\"x\":2}" : std::to_string(i);
      // A key seen before, again: the first place keeps it, with the newer value.
      if (i % 3 == 2) text += ",\"k" + std::to_string(i / 2) + "\":\"again " + std::to_string(i) + "\"";
    }
    text += "}";
    SCOPED_TRACE(members);
    nlohmann::ordered_json j;
    std::string error;
    ASSERT_TRUE(JsonReader::TryParse(text, j, error)) << error;
    EXPECT_EQ(j.dump(), nlohmann::ordered_json::parse(text).dump());
    nlohmann::json unordered;
    ASSERT_TRUE(JsonReader::TryParse(text, unordered, error)) << error;
    EXPECT_EQ(unordered, nlohmann::json::parse(text));
  }
}

TEST(JsonReader, BadTextIsAnErrorAndLeavesTheOutputAlone) {
  struct Case {
    std::string text;
    std::string errorHas;
  };
  const Case cases[] = {
      {"", "unexpected end of input"},
      {"{", "line 1"},
      {"[1,]", "line 1, column 4"},
      {"{\"a\":1} x", "expected end of input"},
      {"{\"a\":\n\"\xff\"}", "line 2"},
      {"[1e999]", "number overflow"},
      {"{'a':1}", "syntax error"},
      {"[1, 2] [3]", "expected end of input"},
  };
  for (const auto& c : cases) {
    nlohmann::json j = {{"kept", true}};
    std::string error;
    EXPECT_FALSE(JsonReader::TryParse(c.text, j, error)) << c.text;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    // For `[1, 2] [3]` a whole tree exists before the error is found; j keeps its value because
    // TryParse assigns it only once the entire text is accepted.
    EXPECT_EQ(j, (nlohmann::json{{"kept", true}}));
  }
}

TEST(JsonReader, NestingStopsAtTheLimit) {
  struct Case {
    std::string text;
    bool ok;
  };
  // An enclosing object is a level too: around 255 arrays it makes 256 and passes, around 256 it
  // makes 257 and fails.
  const Case cases[] = {
      {Nested(256), true},
      {Nested(257), false},
      {NestedObjects(256), true},
      {NestedObjects(257), false},
      {"{\"a\":" + Nested(255) + "}", true},
      {"{\"a\":" + Nested(256) + "}", false},
  };
  for (const auto& c : cases) {
    nlohmann::ordered_json j;
    std::string error;
    EXPECT_EQ(JsonReader::TryParse(c.text, j, error), c.ok) << c.text.substr(0, 12) << "... " << error;
    if (!c.ok) {
      EXPECT_EQ(error, "JSON nests deeper than 256 levels");
    }
  }
}

TEST(JsonReader, ANestingBombIsRefusedWithoutACrash) {
  // 100,000 brackets in one member followed by another: the library's own parse overflows
  // the stack on this.
  const std::string bomb = "{\"a\":" + Nested(100000) + ",\"b\":1}";
  nlohmann::json plain;
  nlohmann::ordered_json ordered;
  std::string error;
  // The outer object is level 1, so parsing stops at the 256th bracket and the partial tree stays
  // shallow enough to destroy.
  EXPECT_FALSE(JsonReader::TryParse(bomb, plain, error));
  EXPECT_EQ(error, "JSON nests deeper than 256 levels");
  EXPECT_FALSE(JsonReader::TryParse(NestedObjects(100000), ordered, error));
  EXPECT_EQ(error, "JSON nests deeper than 256 levels");
}

TEST(JsonReader, LimitsAreSetPerCall) {
  nlohmann::json j;
  std::string error;
  EXPECT_TRUE(JsonReader::TryParse("[[1]]", j, error, JsonLimits{.maxDepth = 2}));
  EXPECT_FALSE(JsonReader::TryParse("[[[1]]]", j, error, JsonLimits{.maxDepth = 2}));
  EXPECT_EQ(error, "JSON nests deeper than 2 levels");
  // Only containers count as depth, so a limit of 0 still admits a scalar but no empty array.
  EXPECT_TRUE(JsonReader::TryParse("7", j, error, JsonLimits{.maxDepth = 0}));
  EXPECT_FALSE(JsonReader::TryParse("[]", j, error, JsonLimits{.maxDepth = 0}));

  // The size limit is inclusive and counts whitespace: 5 bytes pass, a trailing space makes 6.
  EXPECT_TRUE(JsonReader::TryParse("[1,2]", j, error, JsonLimits{.maxBytes = 5}));
  EXPECT_FALSE(JsonReader::TryParse("[1,2] ", j, error, JsonLimits{.maxBytes = 5}));
  EXPECT_EQ(error, "JSON text of 6 bytes is over the limit of 5 bytes");
  EXPECT_EQ(JsonLimits{}.maxBytes, 16u * 1024 * 1024);
  EXPECT_EQ(JsonLimits{}.maxDepth, 256u);
}

}  // namespace
