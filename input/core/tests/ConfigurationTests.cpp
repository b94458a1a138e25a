// The runtime configuration, the settings asset and the per-gesture configuration records.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "input/core/GestureConfigManager.h"
#include "input/core/GestureConstants.h"
#include "input/core/InputManagerConfig.h"
#include "input/core/InputManagerSettings.h"
#include "input/core/InputUtility.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Pairs one mutation with the exact text Validate must then produce. Each breakIt is applied to an
// otherwise default config, so no other broken rule can hide the one under test; name only labels
// a failing row.
struct ConfigRule {
  const char* name;
  std::function<void(InputManagerConfig&)> breakIt;
  const char* message;
};

// Checks each rule alone, then all of them broken together. Only the first row's place matters for
// the outcome: with everything broken, the message has to be the one for maxTapDuration.
TEST(InputManagerConfigTest, ValidateReportsTheFirstBrokenRuleInOrder) {
  const ConfigRule rules[] = {
      {"maxTapDuration", [](auto& c) { c.maxTapDuration = 0; }, "maxTapDuration phải > 0"},
      {"maxTapDistance", [](auto& c) { c.maxTapDistance = -1; }, "maxTapDistance phải > 0"},
      {"multiTapInterval", [](auto& c) { c.multiTapInterval = 0; }, "multiTapInterval phải > 0"},
      {"dragThreshold", [](auto& c) { c.dragThreshold = -0.5f; }, "dragThreshold phải >= 0"},
      {"swipeThreshold", [](auto& c) { c.swipeThreshold = 0; }, "swipeThreshold phải > 0"},
      {"swipeMinVelocity", [](auto& c) { c.swipeMinVelocity = 0; }, "swipeMinVelocity phải > 0"},
      {"holdThreshold", [](auto& c) { c.holdThreshold = 0; }, "holdThreshold phải > 0"},
      {"holdUpdateInterval", [](auto& c) { c.holdUpdateInterval = 0; }, "holdUpdateInterval phải > 0"},
      {"pinchThreshold", [](auto& c) { c.pinchThreshold = 0; }, "pinchThreshold phải > 0"},
      {"rotateThreshold", [](auto& c) { c.rotateThreshold = 0; }, "rotateThreshold phải > 0"},
      {"maxSimultaneousTouches", [](auto& c) { c.maxSimultaneousTouches = 0; }, "maxSimultaneousTouches phải >= 1"},
  };
  InputManagerConfig all;
  for (const ConfigRule& rule : rules) {
    InputManagerConfig c;
    rule.breakIt(c);
    // Seeded with junk, so that a Validate which returns false without writing the message cannot
    // pass by accident.
    std::string message = "stale";
    EXPECT_FALSE(c.Validate(message)) << rule.name;
    EXPECT_EQ(message, rule.message) << rule.name;
    // The breakage piles up in one config across the rows, so after the loop it violates every
    // rule of the table at once.
    rule.breakIt(all);
  }
  std::string message;
  EXPECT_FALSE(all.Validate(message));
  EXPECT_EQ(message, "maxTapDuration phải > 0") << "the first rule wins";

  InputManagerConfig fine;
  // Zero is the boundary that dragThreshold may take, since its rule is >= 0 while the other
  // thresholds must be strictly positive.
  fine.dragThreshold = 0;
  fine.swipeMaxDuration = -1;  // not validated
  EXPECT_TRUE(fine.Validate(message));
  // The string still held the maxTapDuration text from the check above, so this shows that a
  // successful Validate clears it.
  EXPECT_EQ(message, "");
}

TEST(InputManagerConfigTest, SanitizeClampsEveryRangedField) {
  // One field pushed out of its range and the value expected after clamping. The getter returns
  // float so that integer fields such as maxTapCount can share the table with the float ones.
  struct Case {
    const char* name;
    std::function<void(InputManagerConfig&)> set;
    std::function<float(const InputManagerConfig&)> get;
    float expected;
  };
  const Case cases[] = {
      {"maxTapCount low", [](auto& c) { c.maxTapCount = 0; }, [](auto& c) { return float(c.maxTapCount); }, 1},
      {"touches high", [](auto& c) { c.maxSimultaneousTouches = 50; }, [](auto& c) { return float(c.maxSimultaneousTouches); }, 20},
      {"drag low", [](auto& c) { c.dragThreshold = 2; }, [](auto& c) { return c.dragThreshold; }, 5},
      {"multi-tap high", [](auto& c) { c.multiTapInterval = 3; }, [](auto& c) { return c.multiTapInterval; }, 1},
      {"hold interval low", [](auto& c) { c.holdUpdateInterval = 0.01f; }, [](auto& c) { return c.holdUpdateInterval; }, 0.05f},
      {"swipe velocity high", [](auto& c) { c.swipeMinVelocity = 9000; }, [](auto& c) { return c.swipeMinVelocity; }, 5000},
      {"swipe duration low", [](auto& c) { c.swipeMaxDuration = 0; }, [](auto& c) { return c.swipeMaxDuration; }, 0.1f},
      {"rotate high", [](auto& c) { c.rotateThreshold = 90; }, [](auto& c) { return c.rotateThreshold; }, 45},
      {"pinch low", [](auto& c) { c.pinchThreshold = 1; }, [](auto& c) { return c.pinchThreshold; }, 10},
      {"in range", [](auto& c) { c.holdThreshold = 2; }, [](auto& c) { return c.holdThreshold; }, 2},
  };
  for (const Case& k : cases) {
    // A new config for each row keeps an earlier row's edit from reaching the next one.
    InputManagerConfig c;
    k.set(c);
    c.SanitizeValues();
    // Out-of-range values move to the nearest bound, not back to the default: 50 touches become 20
    // and a hold interval of 0.01 becomes 0.05. The last row, 2, lies inside its range and has to
    // come back unchanged.
    EXPECT_FLOAT_EQ(k.get(c), k.expected) << k.name;
  }
  // Clamping concerns numbers only. A switch the user turned off has to stay off, so sanitising
  // cannot be done by rebuilding the config from defaults.
  InputManagerConfig switches;
  switches.enableTapGestures = false;
  switches.SanitizeValues();
  EXPECT_FALSE(switches.enableTapGestures);
}

// Returns the whole file as bytes. Binary mode prevents newline translation, which would spoil a
// byte-for-byte comparison. A file that cannot be opened gives an empty string instead of an
// error, which is why the caller asserts that the text is not empty before comparing.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(QV_INPUT_CORE_TEST_DIR) + "/golden/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InputManagerConfigTest, JsonKeepsFieldOrderAndShortestNumbersByteForByte) {
  const std::string golden = ReadGolden("InputManagerConfig.default.json");
  ASSERT_FALSE(golden.empty());
  // ToJson ends at the closing brace, whereas the golden file ends with a newline, so one is added
  // here before comparing.
  EXPECT_EQ(InputManagerConfig().ToJson(true) + "\n", golden);
  const std::string compact = InputManagerConfig().ToJson();
  // rfind with position 0 can only match at the very start, which makes it a prefix test. It fixes
  // the order of the first four fields, and shows that a whole float keeps its decimal (30.0)
  // while an integer has none (3).
  EXPECT_EQ(compact.rfind("{\"maxTapDuration\":0.2,\"maxTapDistance\":30.0,\"multiTapInterval\":0.3,\"maxTapCount\":3,", 0), 0u)
      << compact;
  // 0.1 has no exact float representation. The text must be the shortest form that reads back to
  // the same value, not the longer digits of the stored number.
  EXPECT_NE(compact.find("\"holdUpdateInterval\":0.1,"), std::string::npos);
  // The expected tail is exactly 25 characters long, so this also proves that nothing, not even a
  // newline, follows the closing brace.
  EXPECT_EQ(compact.substr(compact.size() - 25), "\"logGestureEvents\":false}");
}

TEST(InputManagerConfigTest, FromJsonReadsValidRecordsAndSanitisesInvalidOnes) {
  // Has to exist before the first read, because the error count further down covers the valid
  // reads as well as the broken one.
  engine::LogCapture log;
  auto valid = InputManagerConfig::CreateStrategyPreset();
  valid->maxTapDistance = 42.5f;
  valid->enableMouseInput = false;
  // The indented and the compact form must both read back to an equal config, including the number
  // and the switch changed above.
  EXPECT_EQ(*InputManagerConfig::FromJson(valid->ToJson(true)), *valid);
  EXPECT_EQ(*InputManagerConfig::FromJson(valid->ToJson()), *valid);

  // Invalid after reading: sanitised as a whole, without a log line.
  auto broken = InputManagerConfig::CreateDefault();
  // Only this field makes the record invalid. A dragThreshold of 2 satisfies Validate, which asks
  // for >= 0, but once the record fails, every field is clamped: swipeThreshold goes from 0 to 50
  // and dragThreshold from 2 to 5.
  broken->swipeThreshold = 0;
  broken->dragThreshold = 2;
  const auto read = InputManagerConfig::FromJson(broken->ToJson());
  EXPECT_FLOAT_EQ(read->swipeThreshold, 50.0f);
  EXPECT_FLOAT_EQ(read->dragThreshold, 5.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // A missing field keeps its default.
  EXPECT_FLOAT_EQ(InputManagerConfig::FromJson("{\"maxTapDuration\":0.4}")->maxTapDuration, 0.4f);
  // Reading starts from a default config and overwrites only what the text names, so older or
  // partial records stay readable.
  EXPECT_FLOAT_EQ(InputManagerConfig::FromJson("{\"maxTapDuration\":0.4}")->holdThreshold, 0.5f);
}

TEST(InputManagerConfigTest, UnreadableJsonLogsAndGivesTheDefault) {
  // The last: 100,000 nested brackets in one member, then another member.
  const std::string bomb = "{\"maxTapDuration\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"dragThreshold\":5}";
  // Covers no text at all, malformed text, valid JSON whose root is an array instead of an object,
  // and nesting deep enough to exhaust the stack of a parser that recurses without a limit.
  for (const std::string& text : {std::string(), std::string("{not json"), std::string("[1, 2]"), bomb}) {
    // Created per text, so the single expected error belongs to this text alone.
    engine::LogCapture log;
    // Nothing is taken over from a text that fails, not even members that could be read. The
    // failure output is cut to 40 characters because the last text is over 200,000 long.
    EXPECT_EQ(*InputManagerConfig::FromJson(text), InputManagerConfig()) << text.substr(0, 40);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << text.substr(0, 40);
    // Only the fixed prefix is compared; the rest is the parser's own wording and may differ for
    // each text.
    EXPECT_EQ(errors[0].rfind("[InputManagerConfig] Failed to parse JSON: ", 0), 0u) << errors[0];
  }
}

TEST(InputManagerConfigTest, PresetsChangeOnlyTheirFields) {
  const auto pc = InputManagerConfig::CreatePCPreset();
  EXPECT_EQ(pc->maxSimultaneousTouches, 1);
  EXPECT_TRUE(pc->enableMouseInput);
  EXPECT_FALSE(pc->enableMultiTouch);
  EXPECT_FALSE(InputManagerConfig::CreateMobilePreset()->enableMouseInput);
  EXPECT_FLOAT_EQ(InputManagerConfig::CreateMobilePreset()->swipeThreshold, 150.0f);
  const auto drawing = InputManagerConfig::CreateDrawingPreset();
  std::string message;
  // Validate is looser than SanitizeValues: a drag threshold of 2 passes here, although sanitising
  // would raise it to 5. Presets are therefore not clamped on creation.
  EXPECT_TRUE(drawing->Validate(message));
  EXPECT_FLOAT_EQ(drawing->dragThreshold, 2.0f);  // below the sanitised minimum, kept as built
  EXPECT_FALSE(drawing->enableSwipeGestures);
  auto strategy = InputManagerConfig::CreateStrategyPreset();
  EXPECT_FLOAT_EQ(strategy->holdThreshold, 0.3f);
  // Putting the one changed field back to 0.5 must make the preset equal to a default config,
  // which proves that the strategy preset alters nothing else.
  strategy->holdThreshold = 0.5f;
  EXPECT_EQ(*strategy, InputManagerConfig());
  EXPECT_NE(InputManagerConfig().Clone().get(), nullptr);
}

// The settings asset has two separate checks: Validate reports a broken rule and changes nothing
// about how the value is used, while OnValidate pulls fields into their editor ranges.
TEST(InputManagerSettingsTest, ValidateRulesAndEditorClamps) {
  struct Rule {
    std::function<void(InputManagerSettings&)> breakIt;
    const char* message;
  };
  // Rules that demand a value above zero are broken with 0, their boundary; rules that only forbid
  // negative values need -1.
  const Rule rules[] = {
      {[](auto& s) { s._tapMaxDuration = 0; }, "Tap max duration phải lớn hơn 0"},
      {[](auto& s) { s._tapMaxDistance = -1; }, "Tap max distance không được âm"},
      {[](auto& s) { s._dragThreshold = -1; }, "Drag threshold không được âm"},
      {[](auto& s) { s._swipeMinDistance = 0; }, "Swipe min distance phải lớn hơn 0"},
      {[](auto& s) { s._swipeMinVelocity = -1; }, "Swipe min velocity không được âm"},
      {[](auto& s) { s._holdMinDuration = 0; }, "Hold min duration phải lớn hơn 0"},
  };
  for (const Rule& rule : rules) {
    InputManagerSettings s;
    rule.breakIt(s);
    std::string message;
    EXPECT_FALSE(s.Validate(message));
    EXPECT_EQ(message, rule.message);
  }
  std::string message = "x";
  EXPECT_TRUE(InputManagerSettings().Validate(message));
  EXPECT_EQ(message, "");

  // Each value lies outside its editor range by one side: 0.8 drops to 0.5, 10 rises to 15, 0.1
  // rises to 0.3 and 0 rises to 1. A hold duration of 0.1 breaks no Validate rule, so the two
  // checks do not replace each other.
  InputManagerSettings edited;
  edited._multiTapInterval = 0.8f;
  edited._swipeDirectionTolerance = 10;
  edited._holdMinDuration = 0.1f;
  edited._raycastDistance = 0;
  edited.OnValidate();
  EXPECT_FLOAT_EQ(edited.MultiTapInterval(), 0.5f);
  EXPECT_FLOAT_EQ(edited.SwipeDirectionTolerance(), 15.0f);
  EXPECT_FLOAT_EQ(edited.HoldMinDuration(), 0.3f);
  EXPECT_FLOAT_EQ(edited.RaycastDistance(), 1.0f);
  edited._swipeDirectionTolerance = 60;
  edited.OnValidate();
  // Read through the second accessor on purpose: SwipeDirectionalAngle has to report the same
  // clamped tolerance, here 60 cut to 45.
  EXPECT_FLOAT_EQ(edited.SwipeDirectionalAngle(), 45.0f);
  EXPECT_EQ(edited.DefaultFilteringPreset(), FilteringPreset::None);
  edited.ResetToDefault();
  // The interval had been clamped to 0.5 above, so 0.3 can only come from the reset.
  EXPECT_FLOAT_EQ(edited.MultiTapInterval(), 0.3f);
  EXPECT_EQ(edited.DebugGizmosColor(), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
}

// A factory instead of a ready object lets configs of different classes share one table behind the
// common interface.
struct GestureRule {
  std::function<std::shared_ptr<iGestureConfig>()> make;
  const char* message;
};

// Builds a factory that makes a default T, applies one edit and returns it as the base interface.
// T must be written out by the caller: it cannot be deduced from a lambda, and naming it also
// tells a generic lambda which type its auto& parameter is.
template <class T>
std::function<std::shared_ptr<iGestureConfig>()> Broken(std::function<void(T&)> edit) {
  // The edit is captured by copy because the returned factory outlives this call and its
  // parameter.
  return [edit] {
    auto c = std::make_shared<T>();
    edit(*c);
    return std::static_pointer_cast<iGestureConfig>(c);
  };
}

TEST(GestureConfigTest, EachRecordValidatesWithItsMessages) {
  // Where a record has several rules for one field, the value picks the rule. minScaleFactor = 0
  // breaks its own lower bound, while 3 is positive and breaks the relation to the default
  // maxScaleFactor instead. directionTolerance = 91 is just past the inclusive upper end of 90.
  const GestureRule rules[] = {
      {Broken<TapGestureConfig>([](auto& c) { c.maxTapDuration = 0; }), "maxTapDuration phải > 0"},
      {Broken<TapGestureConfig>([](auto& c) { c.maxTapDistance = 0; }), "maxTapDistance phải > 0"},
      {Broken<TapGestureConfig>([](auto& c) { c.multiTapInterval = 0; }), "multiTapInterval phải > 0"},
      {Broken<LongTapGestureConfig>([](auto& c) { c.minLongTapDuration = 0; }), "Long tap duration phải lớn hơn 0"},
      {Broken<LongTapGestureConfig>([](auto& c) { c.maxLongTapDistance = -1; }), "Long tap distance phải không âm"},
      {Broken<LongTapGestureConfig>([](auto& c) { c.feedbackUpdateInterval = -1; }), "Feedback update interval phải không âm"},
      {Broken<DragGestureConfig>([](auto& c) { c.dragThreshold = -1; }), "dragThreshold không được âm"},
      {Broken<DragGestureConfig>([](auto& c) { c.eventUpdateRate = -1; }), "eventUpdateRate không được âm"},
      {Broken<SwipeGestureConfig>([](auto& c) { c.swipeThreshold = 0; }), "swipeThreshold phải > 0"},
      {Broken<SwipeGestureConfig>([](auto& c) { c.swipeMinVelocity = 0; }), "swipeMinVelocity phải > 0"},
      {Broken<SwipeGestureConfig>([](auto& c) { c.swipeMaxDuration = 0; }), "swipeMaxDuration phải > 0"},
      {Broken<SwipeGestureConfig>([](auto& c) { c.directionTolerance = 91; }), "directionTolerance phải trong khoảng (0, 90]"},
      {Broken<FlickGestureConfig>([](auto& c) { c.minFlickVelocity = 0; }), "Flick velocity phải lớn hơn 0"},
      {Broken<FlickGestureConfig>([](auto& c) { c.maxFlickDuration = 0; }), "Flick duration phải lớn hơn 0"},
      {Broken<FlickGestureConfig>([](auto& c) { c.minFlickDistance = -1; }), "Flick distance phải không âm"},
      {Broken<FlickGestureConfig>([](auto& c) { c.velocitySampleCount = 0; }), "Velocity sample count phải ít nhất là 1"},
      {Broken<HoldGestureConfig>([](auto& c) { c.holdThreshold = 0; }), "holdThreshold phải > 0"},
      {Broken<HoldGestureConfig>([](auto& c) { c.holdMaxMovement = -1; }), "holdMaxMovement không được âm"},
      {Broken<HoldGestureConfig>([](auto& c) { c.eventUpdateRate = -1; }), "eventUpdateRate không được âm"},
      {Broken<PinchGestureConfig>([](auto& c) { c.pinchThreshold = 0; }), "pinchThreshold phải > 0"},
      {Broken<PinchGestureConfig>([](auto& c) { c.minScaleFactor = 0; }), "minScaleFactor phải > 0"},
      {Broken<PinchGestureConfig>([](auto& c) { c.minScaleFactor = 3; }), "maxScaleFactor phải > minScaleFactor"},
      {Broken<PinchGestureConfig>([](auto& c) { c.eventUpdateRate = -1; }), "eventUpdateRate không được âm"},
      {Broken<RotateGestureConfig>([](auto& c) { c.rotateThreshold = 0; }), "rotateThreshold phải > 0"},
      {Broken<RotateGestureConfig>([](auto& c) { c.snapAngle = 0; }), "snapAngle phải trong khoảng (0, 90]"},
      {Broken<RotateGestureConfig>([](auto& c) { c.eventUpdateRate = -1; }), "eventUpdateRate không được âm"},
      {Broken<MultiTouchGestureConfig>([](auto& c) { c.minFingerDistance = -1; }), "Min finger distance phải không âm"},
      {Broken<MultiTouchGestureConfig>([](auto& c) { c.pinchThreshold = 0; }), "Pinch threshold phải lớn hơn 0"},
      {Broken<MultiTouchGestureConfig>([](auto& c) { c.rotateThreshold = 0; }), "Rotate threshold phải lớn hơn 0"},
      {Broken<MultiTouchGestureConfig>([](auto& c) { c.maxScale = 0.5f; }), "Scale limits không hợp lệ (min < max và cả hai > 0)"},
      {Broken<MultiTouchGestureConfig>([](auto& c) {
         // The limit is off in a default record, so the entry turns it on to put the range into
         // use. Equal bounds already fail, because the minimum must be strictly below the maximum.
         c.enableRotationLimit = true;
         c.minRotation = 10;
         c.maxRotation = 10;
       }),
       "Rotation limits không hợp lệ (min < max)"},
      {Broken<MultiTouchGestureConfig>([](auto& c) { c.prioritizePinch = c.prioritizeRotate = true; }),
       "Không thể ưu tiên cả pinch và rotate cùng lúc"},
  };
  for (const GestureRule& rule : rules) {
    const auto config = rule.make();
    // Optional, because these records tell a missing message (nullopt) apart from an empty one.
    std::optional<std::string> message;
    EXPECT_FALSE(config->Validate(message)) << rule.message;
    EXPECT_EQ(message, std::optional<std::string>(rule.message));
    // The utility wraps the same judgement without the message, so both must reject the same
    // record.
    EXPECT_FALSE(InputUtility::IsValidGestureConfig(config.get()));
    // Resetting has to repair whichever field was broken, including switches such as the two
    // priorities, so the same object must validate afterwards.
    config->ResetToDefault();
    EXPECT_TRUE(config->Validate(message)) << rule.message;
  }
  // Success is reported in two ways: the tap record clears the message to nullopt, the flick
  // record sets an empty string. Callers must therefore go by the returned bool and not by whether
  // a message is present.
  std::optional<std::string> message = "stale";
  EXPECT_TRUE(TapGestureConfig().Validate(message));
  EXPECT_EQ(message, std::nullopt);
  EXPECT_TRUE(FlickGestureConfig().Validate(message));
  EXPECT_EQ(message, std::optional<std::string>(""));
  // A null pointer counts as an invalid config and must not be dereferenced.
  EXPECT_FALSE(InputUtility::IsValidGestureConfig(nullptr));
}

TEST(GestureConfigTest, CloneCopiesAndIsEnabledIsTheField) {
  SwipeGestureConfig swipe;
  swipe.directionTolerance = 20;
  swipe.SetIsEnabled(false);
  // Clone returns the base type. The cast succeeds only if the copy is a real SwipeGestureConfig,
  // so it would catch a clone that kept just the base part.
  const auto clone = std::dynamic_pointer_cast<SwipeGestureConfig>(swipe.Clone());
  ASSERT_TRUE(clone);
  EXPECT_FLOAT_EQ(clone->directionTolerance, 20.0f);
  EXPECT_FALSE(clone->IsEnabled());
  // Accessor and public field must stay one value, since code may read or write either.
  EXPECT_FALSE(clone->isEnabled);
}

TEST(GestureConfigTest, FlickDirectionsAndClearAxes) {
  const FlickGestureConfig flick;
  // The samples sit on the sector edges. An edge belongs to the sector that begins there: 45 is
  // already Up, 135 Left, 225 Down and 315 Right. Angles outside 0 to 360 are wrapped first, so
  // -45 acts as 315 and 720 as 0.
  const std::pair<float, SwipeDirection> angles[] = {{-45, SwipeDirection::Right}, {45, SwipeDirection::Up},
                                                     {135, SwipeDirection::Left},  {225, SwipeDirection::Down},
                                                     {315, SwipeDirection::Right}, {720, SwipeDirection::Right}};
  for (const auto& [angle, direction] : angles) EXPECT_EQ(flick.GetDirectionFromAngle(angle), direction) << angle;
  // Distance to an axis has to be measured around the circle: 355 is 5 degrees from the 0 axis and
  // -20 is 20 degrees from it. 45 lies as far from both neighbouring axes as possible and is
  // unclear.
  EXPECT_TRUE(flick.IsDirectionClear(355));
  EXPECT_TRUE(flick.IsDirectionClear(-20));
  EXPECT_FALSE(flick.IsDirectionClear(45));
  FlickGestureConfig off;
  off.enableDirectionDetection = false;
  // Even an angle exactly on an axis is not clear once direction detection is off.
  EXPECT_FALSE(off.IsDirectionClear(0));
}

TEST(GestureConfigTest, MultiTouchPrioritiesClampsAndSmoothing) {
  MultiTouchGestureConfig m;
  EXPECT_EQ(m.GetGesturePriority(false, false), MultiTouchPriority::None);
  EXPECT_EQ(m.GetGesturePriority(true, false), MultiTouchPriority::Pinch);
  EXPECT_EQ(m.GetGesturePriority(false, true), MultiTouchPriority::Rotate);
  EXPECT_EQ(m.GetGesturePriority(true, true), MultiTouchPriority::Both);
  m.allowSimultaneous = false;
  // Forbidding simultaneous gestures does not choose a winner by itself. With neither priority
  // flag set the answer remains Both; only the flag set next decides for Rotate.
  EXPECT_EQ(m.GetGesturePriority(true, true), MultiTouchPriority::Both);
  m.prioritizeRotate = true;
  EXPECT_EQ(m.GetGesturePriority(true, true), MultiTouchPriority::Rotate);
  EXPECT_FLOAT_EQ(m.ClampScale(0.1f), 0.5f);
  EXPECT_FLOAT_EQ(m.ClampScale(4), 3.0f);
  // Rotation passes through unchanged until the limit is enabled, whereas scale is clamped at once
  // to 0.5 and 3.
  EXPECT_FLOAT_EQ(m.ClampRotation(500), 500.0f);
  m.enableRotationLimit = true;
  EXPECT_FLOAT_EQ(m.ClampRotation(500), 180.0f);
  // Detection looks at the distance from a scale of 1, so 0.06 is enough and 0.04 is not.
  EXPECT_TRUE(m.IsPinchDetected(1.06f));
  EXPECT_FALSE(m.IsPinchDetected(1.04f));
  // Forward through 360: from 350 towards 10 is +20.
  const float turned = m.SmoothRotation(350, 10, 0.01f);
  EXPECT_GT(turned, 350.0f);
  // A step of 0.01 moves the value by a share of 0.505, here 10.1 of the 20 degrees, which gives
  // 360.1. The result is not wrapped back below 360, so it continues smoothly from 350.
  EXPECT_NEAR(turned, 350.0f + 20.0f * 0.505f, 1e-3f);
  // The same share applies to scale: 1 + (2 - 1) * 0.505 = 1.505.
  EXPECT_NEAR(m.SmoothScale(1, 2, 0.01f), 1.505f, 1e-4f);
  m.enableScaleSmoothing = false;
  EXPECT_FLOAT_EQ(m.SmoothScale(1, 2, 0.01f), 2.0f);
}

TEST(GestureConfigTest, LongTapFeedbackFollowsGameTime) {
  engine::Runtime rt;
  // Moves game time well away from zero, so that a last update at 0 lies further back than the
  // feedback interval.
  rt.StepFrames(30);
  LongTapGestureConfig c;
  EXPECT_TRUE(c.ShouldUpdateFeedback(0.0f));
  EXPECT_FALSE(c.ShouldUpdateFeedback(engine::Time::Now() - 0.05f));
  c.feedbackUpdateInterval = 0;
  // With an interval of 0 no time has to pass, so even an update made at this very moment allows
  // another.
  EXPECT_TRUE(c.ShouldUpdateFeedback(engine::Time::Now()));
  c.enableContinuousFeedback = false;
  // The switch wins over timing: zero interval and a long elapsed time would both allow an update
  // here.
  EXPECT_FALSE(c.ShouldUpdateFeedback(0.0f));
}

TEST(GestureConfigManagerTest, SlotsAreCreatedOnceAndKindsAreRemembered) {
  GestureConfigManager m;
  // The first call creates the record and the second must return the same pointer, so edits made
  // through one are seen through the other. The count of 1 confirms that only one slot was filled.
  EXPECT_EQ(m.GetTapConfig(), m.GetTapConfig());
  EXPECT_EQ(m.GetLoadedConfigCount(), 1);
  // Looking up by type never creates a record, unlike the typed getters.
  EXPECT_EQ(m.GetConfigByType(GestureType::Drag), nullptr);

  // A record of the wrong class is accepted and marks the kind as loaded, but the lookup finds no
  // matching record and returns null. The typed getter below still has to hand out a real drag
  // record with default values.
  m.SetConfig(GestureType::Drag, std::make_shared<SwipeGestureConfig>());
  EXPECT_TRUE(m.IsConfigLoaded(GestureType::Drag));
  EXPECT_EQ(m.GetConfigByType(GestureType::Drag), nullptr);
  const auto drag = m.GetDragConfig();
  EXPECT_FLOAT_EQ(drag->dragThreshold, 10.0f);

  engine::LogCapture log;
  // A null record is refused with a log line and leaves the kind unloaded, so a slot cannot be
  // loaded yet empty.
  m.SetConfig(GestureType::Hold, nullptr);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"[GestureConfigManager] Cannot set null config for Hold"}));
  EXPECT_FALSE(m.IsConfigLoaded(GestureType::Hold));

  // Marks this record, so that the default of 10 after the unload proves a new one was made,
  // although the test still holds the old pointer.
  drag->dragThreshold = 77;
  m.UnloadConfig(GestureType::Drag);
  EXPECT_FLOAT_EQ(m.GetDragConfig()->dragThreshold, 10.0f) << "a fresh default after an unload";
  m.UnloadAllConfigs();
  EXPECT_EQ(m.GetLoadedConfigCount(), 0);
}

TEST(GestureConfigManagerTest, ValidationWalksLoadedKindsInStorageOrder) {
  GestureConfigManager m;
  std::optional<std::string> message = "stale";
  // With nothing loaded there is nothing to reject: the result is success, and the stale message
  // is cleared.
  EXPECT_TRUE(m.ValidateAllLoadedConfigs(message));
  EXPECT_EQ(message, std::nullopt);

  // The getters return the stored record itself, so these edits break what the manager will
  // validate. Both kinds are broken so that the message reveals which one was visited first.
  m.GetTapConfig()->maxTapDistance = 0;
  m.GetSwipeConfig()->swipeThreshold = 0;
  EXPECT_FALSE(m.ValidateAllLoadedConfigs(message));
  EXPECT_EQ(message, std::optional<std::string>("Tap config validation failed: maxTapDistance phải > 0"));
  // Tap unloaded and re-added takes its freed slot back, so it is still visited first.
  m.UnloadConfig(GestureType::Tap);
  m.GetSwipeConfig();
  auto tap = std::make_shared<TapGestureConfig>();
  tap->multiTapInterval = 0;
  m.SetConfig(GestureType::Tap, tap);
  EXPECT_FALSE(m.ValidateAllLoadedConfigs(message));
  EXPECT_EQ(message, std::optional<std::string>("Tap config validation failed: multiTapInterval phải > 0"));
  // Two freed slots are taken back most recent first: Swipe now lands in Tap's old slot.
  m.UnloadConfig(GestureType::Swipe);
  m.UnloadConfig(GestureType::Tap);
  auto swipe = std::make_shared<SwipeGestureConfig>();
  swipe->swipeThreshold = 0;
  m.SetConfig(GestureType::Swipe, swipe);
  // Tap is still broken through multiTapInterval, so a Swipe message can only mean that Swipe is
  // now visited first. Adding the two in the other order would give the Tap message.
  m.SetConfig(GestureType::Tap, tap);
  EXPECT_FALSE(m.ValidateAllLoadedConfigs(message));
  EXPECT_EQ(message, std::optional<std::string>("Swipe config validation failed: swipeThreshold phải > 0"));
}

TEST(GestureConstantsTest, ThresholdTests) {
  // Zero lies below any maximum and is still refused, so a tap needs a duration above zero as well
  // as a short one.
  EXPECT_FALSE(GestureConstants::IsTapDuration(0));
  EXPECT_TRUE(GestureConstants::IsTapDuration(0.2f));
  EXPECT_TRUE(GestureConstants::IsSwipeDistance(50));
  EXPECT_FALSE(GestureConstants::IsFlickVelocity(499));
  EXPECT_TRUE(GestureConstants::IsLongPressDuration(0.8f));
  EXPECT_FLOAT_EQ(GestureConstants::ClampPinchScale(20), 10.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
