/*
 * Pins the exact JSON text, the overwrite rules and the warning wording of the reflection codecs,
 * then the lookup of record types by name. Record gathers fields of many kinds and nests Inner,
 * both directly and in a list. A default-constructed Record is the yardstick in several tests, so
 * changing a default or the field order also changes the text expected by the first test. Log
 * checks open a LogCapture before the call that should warn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

// The values skip 1, so writing Heavy as 2 shows that the enum's number is used, not its position.
enum class Shot : int { Light = 0, Heavy = 2 };

struct Inner {
  int hits = 3;
  engine::Vector3 at{1, 2, 3};
  bool operator==(const Inner&) const = default;
};
QV_REFLECT(Inner, hits, at)

struct Record {
  int level = 1;
  float volume = 0.2f;
  double ratio = 0.1;
  bool sound = true;
  std::string name = "Alice";
  std::int64_t big = 9007199254740993;  // 2^53 + 1: not representable as a double
  // Above the int64 maximum, so it only survives through the unsigned branch of the integer codec.
  std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
  Shot shot = Shot::Heavy;
  engine::Vector2 aim{0.5f, -1};
  engine::Quaternion rotation;
  engine::Color tint{1, 0.5f, 0, 1};
  std::vector<int> counts{1, 2};
  std::optional<int> bonus;
  // When absent this is written as [], which reads back as a present but empty list; the
  // round-trip test therefore gives it a value before comparing.
  std::optional<std::vector<std::string>> tags;
  // Listed b before a on purpose of order: std::map sorts its keys, so the text has "a" first.
  std::map<std::string, float> weights{{"b", 0.1f}, {"a", 2}};
  Inner inner;
  std::vector<Inner> history;
  bool operator==(const Record&) const = default;
};
QV_REFLECT(Record, level, volume, ratio, sound, name, big, huge, shot, aim, rotation, tint, counts, bonus, tags,
           weights, inner, history)

}  // namespace game

namespace {

using engine::Dump;
using engine::Json;
using engine::LogLevel;

TEST(Reflect, WritesFieldsInDeclarationOrder) {
  // Floats holding whole numbers keep their point ("2.0") while integers have none, which is how
  // the two differ in the text.
  EXPECT_EQ(engine::ToJsonText(game::Record{}),
            R"({"level":1,"volume":0.2,"ratio":0.1,"sound":true,"name":"Alice","big":9007199254740993,)"
            R"("huge":18446744073709551615,"shot":2,"aim":{"x":0.5,"y":-1.0},)"
            R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},)"
            R"("counts":[1,2],"bonus":null,"tags":[],"weights":{"a":2.0,"b":0.1},)"
            R"("inner":{"hits":3,"at":{"x":1.0,"y":2.0,"z":3.0}},"history":[]})");
}

TEST(Reflect, PrettyOutputIndentsTwoSpaces) {
  EXPECT_EQ(engine::ToJsonText(game::Inner{}, true),
            "{\n  \"hits\": 3,\n  \"at\": {\n    \"x\": 1.0,\n    \"y\": 2.0,\n    \"z\": 3.0\n  }\n}");
}

TEST(Reflect, FloatsUseTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.2f, "0.2"},       {1.0f / 3.0f, "0.33333334"}, {0.1f, "0.1"},  {100.0f, "100.0"},
               {1e-10f, "1e-10"},    {-2.5f, "-2.5"},              {3e38f, "3e+38"},
               // The extremes print a little beyond themselves and still read back.
               {std::numeric_limits<float>::max(), "3.4028235e+38"},   {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
               {std::numeric_limits<float>::denorm_min(), "1e-45"},
               {std::numeric_limits<float>::quiet_NaN(), "null"},  {std::numeric_limits<float>::infinity(), "null"}};
  for (const Case& c : cases) {
    const Json j = engine::ToJson(c.value);
    EXPECT_EQ(Dump(j), c.text);
    // NaN and the infinities became null, which the float codec rejects as not a number, so only
    // finite values are read back.
    if (std::isfinite(c.value)) {
      float back = 0;
      ASSERT_TRUE(engine::FromJson(j, back));
      EXPECT_EQ(back, c.value) << c.text;  // exact round trip
    }
  }
}

TEST(Reflect, RoundTripsEveryFieldKind) {
  game::Record r;
  r.level = -7;
  r.volume = 0.3f;
  r.ratio = 1e-300;
  r.sound = false;
  r.name = "Tiếng Việt \"quoted\"";
  r.big = std::numeric_limits<std::int64_t>::min();
  // Doubles of this size lie 2048 apart, so a detour through double would change the number.
  r.huge = 18446744073709551557ull;
  r.shot = static_cast<game::Shot>(7);  // no member has it: kept as its number
  r.aim = {1e20f, 0.1f};
  r.rotation = engine::Quaternion::Euler(10, 20, 30);
  r.tint = engine::Color::yellow();
  // The target starts with {1, 2}, so an empty array has to replace the list, not be skipped as if
  // missing.
  r.counts = {};
  r.bonus = 5;
  r.tags = std::vector<std::string>{"x", ""};
  r.weights = {{"z", -0.0f}};
  r.inner.at = {0, 0, 0};
  r.history = {game::Inner{}, game::Inner{9, {4, 5, 6}}};
  game::Record back;
  // The target holds the defaults beforehand: a level that was not read would still be 1 instead
  // of -7. The indented form is used, so whitespace is parsed too.
  ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(r, true), back));
  EXPECT_EQ(back, r);
  EXPECT_EQ(back.big, std::numeric_limits<std::int64_t>::min());
}

TEST(Reflect, OverwriteKeepsWhatTheJsonLeavesOut) {
  game::Record r;
  r.name = "kept";
  // The reader looks up its own fields by name, so "unknown" is never visited and does not make
  // the result false.
  ASSERT_TRUE(engine::FromJsonText(R"({"level":7,"inner":{"at":{"y":9}},"unknown":1,"bonus":3})", r));
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.name, "kept");
  EXPECT_EQ(r.inner.hits, 3);
  EXPECT_EQ(r.inner.at, engine::Vector3(1, 9, 3));  // only y was present
  EXPECT_EQ(r.bonus, 3);
  // A null clears the 3 set above, whereas a missing key would have kept it. The new big is 2^53 +
  // 3, again not representable as a double.
  ASSERT_TRUE(engine::FromJsonText(R"({"bonus":null,"tags":["t"],"big":9007199254740995})", r));
  EXPECT_FALSE(r.bonus.has_value());
  EXPECT_EQ(r.tags, std::vector<std::string>{"t"});
  EXPECT_EQ(r.big, 9007199254740995);
  ASSERT_TRUE(engine::FromJsonText(R"({"level":3.0})", r));  // a whole number with a point
  EXPECT_EQ(r.level, 3);
}

TEST(Reflect, WrongTypesAreLoggedAndTheFieldKept) {
  // The warning is matched as a substring and need not be the only one logged: [1,"x"] first
  // reports the element counts[1], then that the list is not applied. 4294967296 is 2^32, which
  // fits the int64 it is parsed into but not the int field.
  struct Case {
    const char* json;
    const char* warning;
  } cases[] = {
      {R"({"level":"x"})", "[Reflect] Record.level: expected an integer, got a string; value kept"},
      {R"({"level":3.5})", "[Reflect] Record.level: 3.5 is out of range; value kept"},
      {R"({"level":4294967296})", "[Reflect] Record.level: 4294967296 is out of range; value kept"},
      {R"({"huge":-1})", "[Reflect] Record.huge: -1 is out of range; value kept"},
      {R"({"volume":null})", "[Reflect] Record.volume: expected a number, got null; value kept"},
      {R"({"volume":1e300})", "[Reflect] Record.volume: 1e+300 is out of range; value kept"},
      {R"({"volume":-3.4028236e38})", "[Reflect] Record.volume: -3.4028236e+38 is out of range; value kept"},
      {R"({"sound":1})", "[Reflect] Record.sound: expected a boolean, got an integer; value kept"},
      {R"({"shot":"Heavy"})", "[Reflect] Record.shot: expected an integer, got a string; value kept"},
      {R"({"aim":[1,2]})", "[Reflect] Record.aim: expected an object {x, y}, got an array; value kept"},
      {R"({"counts":[1,"x"]})", "[Reflect] Record.counts: list not applied"},
      {R"({"history":[{},{"at":{"z":"deep"}}]})", "[Reflect] Record.history[1].at.z: expected a number, got a string"},
      {R"({"weights":{"a":"b"}})", "[Reflect] Record.weights: map not applied"},
      {R"({"inner":5})", "[Reflect] Record.inner: expected an object, got an integer; value kept"},
      {R"([1,2])", "[Reflect] Record: expected an object, got an array; value kept"},
  };
  for (const Case& c : cases) {
    // Opened inside the loop, so a case is judged by its own capture and not by a warning from an
    // earlier one.
    engine::LogCapture capture;
    game::Record r;
    EXPECT_FALSE(engine::FromJsonText(c.json, r)) << c.json;
    // This holds for history too: its elements are read into a temporary vector, which is dropped
    // when the second one fails.
    EXPECT_EQ(r, game::Record{}) << c.json;
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, c.warning)) << c.json;
  }
  // The good fields beside a bad one still apply.
  game::Record r;
  // The record codec reads a field before combining the result with ok, so the failure on level
  // does not short-circuit the read of name. Swapping the operands of that && would leave name at
  // "Alice".
  EXPECT_FALSE(engine::FromJsonText(R"({"level":"x","name":"Bob"})", r));
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.name, "Bob");
}

TEST(Reflect, BadTextLeavesTheRecordUntouched) {
  engine::LogCapture capture;
  game::Record r;
  // Parsing fails before a codec runs, so even the complete "level": 5 is not applied.
  EXPECT_FALSE(engine::FromJsonText("{\"level\": 5,", r));
  EXPECT_EQ(r, game::Record{});
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Reflect] Invalid JSON text"));
  // The byte 0xFF cannot occur in UTF-8, and EF BF BD below is U+FFFD in that encoding. The space
  // after each escape matters: a hex escape takes in all hex digits that follow, and the b of
  // "byte" is one.
  r.name = "bad \xFF byte";  // never throws on output
  EXPECT_NE(engine::ToJsonText(r).find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

TEST(Reflect, TypeRegistryByName) {
  // A local registry keeps the exact list of names below independent of what Shared() holds.
  engine::TypeRegistry registry;
  registry.Register<game::Record>();
  // The explicit name replaces the one from QV_REFLECT, so this type is found as "InnerRecord" and
  // not as "Inner".
  registry.Register<game::Inner>("InnerRecord");
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Record", "InnerRecord"}));
  EXPECT_TRUE(registry.Contains("Record"));
  EXPECT_EQ(registry.NameOf<game::Inner>(), "InnerRecord");
  EXPECT_FALSE(registry.NameOf<int>().has_value());

  const auto box = registry.Create("InnerRecord");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TypeName(), "InnerRecord");
  ASSERT_NE(box->As<game::Inner>(), nullptr);
  EXPECT_EQ(box->As<game::Inner>()->hits, 3);
  // As compares typeid exactly, so asking for another record type gives null instead of a wrongly
  // cast pointer.
  EXPECT_EQ(box->As<game::Record>(), nullptr);

  const auto read = registry.FromJson("Record", Json::parse(R"({"level":12})"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->As<game::Record>()->level, 12);
  // The JSON held only level, so name still has the default from the box's value.
  EXPECT_EQ(read->ToJson()["name"], "Alice");
  EXPECT_EQ(registry.DefaultJson("InnerRecord"), engine::ToJson(game::Inner{}));

  engine::LogCapture capture;
  // Create is the call that logs here; DefaultJson answers nullopt silently.
  EXPECT_EQ(registry.Create("Missing"), nullptr);
  EXPECT_FALSE(registry.DefaultJson("Missing").has_value());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Reflect] Unknown type name 'Missing'"));

  // Shared() lives as long as the process, so Inner stays registered for later tests. Running this
  // test again replaces the entry instead of adding a second.
  engine::TypeRegistry::Shared().Register<game::Inner>();
  EXPECT_TRUE(engine::TypeRegistry::Shared().Contains("Inner"));
}

}  // namespace
