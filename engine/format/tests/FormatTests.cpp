/*
 * Checks the text that Format, ToString and FormatTo produce for numbers, enums, vectors, dates
 * and strings, and what happens when a format string is malformed. Nearly all tests build a table
 * of finished strings beside the expected ones and hand it to one comparing helper. The
 * malformed-string test works differently: it captures the log and counts warnings, so it depends
 * on which strings the process has already reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace game {
// The jump to 5 makes value and position differ (Low 0, Medium 5, High 6), so a name lookup by
// position would fail the tests below.
enum class Tier { Low, Medium = 5, High };
QV_ENUM_NAMES(Tier, Low, Medium, High)
enum Plain { Alpha, Beta };
// Covers an unscoped enum as well. The enum after it gets no names, so it prints as its number.
QV_ENUM_NAMES(Plain, Alpha, Beta)
enum class Unnamed { A = 3 };
}  // namespace game

namespace {

using engine::Format;
using engine::ToString;
using engine::Vector2;
using engine::Vector3;

// Both strings are owned, so a row stays valid after the temporaries it was formatted from are
// gone. Every Format call in a table has run before the first comparison.
struct Case {
  std::string actual;
  std::string expected;
};

// A failure is reported from this loop, not from the row, so the zero-based index is what locates
// the case within the named test.
void ExpectAll(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

// Width decides the padding: 3.142 has five characters, so width 10 adds five spaces. The accented
// letter is one UTF-16 unit and the emoji two, so width 5 adds two spaces, although the text is
// six bytes long. In "{{{0}}}" the first two braces become one, then the item is read, then the
// last two become one. A null character pointer prints as nothing.
TEST(Format, CompositeItems) {
  const std::string text = "text";
  ExpectAll({
      {Format("{0}", 42), "42"},
      {Format("{1} before {0}", "b", "a"), "a before b"},
      {Format("{0} {0}", 7), "7 7"},
      {Format("[{0,10:F3}]", 3.14159f), "[     3.142]"},
      {Format("[{0,-6}]", "ab"), "[ab    ]"},
      {Format("[{0,-44}]", "x"), "[x" + std::string(43, ' ') + "]"},
      {Format("[{0,5}]", "\xC3\xA9\xF0\x9F\x98\x80"), "[  \xC3\xA9\xF0\x9F\x98\x80]"},  // widths in UTF-16 units
      {Format("[{0,2}]", "long"), "[long]"},
      {Format("[{0 , 4 :F0}]", 2.0), "[   2]"},
      {Format("{{{0}}} {{}}", 5), "{5} {}"},
      {Format("no items"), "no items"},
      {Format(""), ""},
      {Format("{0}{1}{2}{3}", text, std::string_view("view"), static_cast<const char*>(nullptr), 'c'),
       "textviewc"},
      {Format("{0} {1}", true, false), "True False"},
      {Format("{0:F2} ignored for strings", "s"), "s ignored for strings"},
  });
}

// Rounding comes before grouping, so 999.5 carries to 1000 and then gains its comma. Percent
// scales by 100 before rounding: 0.1234 becomes 12.34 and prints as 12.3. Large values print their
// exact digits, which is why 1e20f does not end in zeros. Integers accept the fixed and percent
// forms too.
TEST(Format, FixedAndGroupedNumbers) {
  ExpectAll({
      {Format("{0:F0}", 1234.5678), "1235"},
      {Format("{0:F1}", 1234.5678), "1234.6"},
      {Format("{0:F2}", 3.14159f), "3.14"},
      {Format("{0:F3}", 0.0005), "0.001"},
      {Format("{0:F4}", 2.0f), "2.0000"},
      {Format("{0:F}", 1.0), "1.00"},
      {Format("{0:F0}", 0.4f), "0"},
      {Format("{0:F2}", -0.001), "0.00"},  // rounds to zero: no minus sign
      {Format("{0:F1}", -12.34f), "-12.3"},
      {Format("{0:F1}", 99.95), "100.0"},
      {Format("{0:F0}", 1e20f), "100000002004087734272"},
      {Format("{0:F20}", 0.1), "0.10000000000000000555"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:N0}", 999.5), "1,000"},
      {Format("{0:N2}", -9876543.21), "-9,876,543.21"},
      {Format("{0:N0}", 12), "12"},
      {Format("{0:N1}", 0.05f), "0.1"},
      {Format("{0:P0}", 0.5f), "50 %"},
      {Format("{0:P1}", 0.1234f), "12.3 %"},
      {Format("{0:P1}", -0.5), "-50.0 %"},
      {Format("{0:P0}", 12.0), "1,200 %"},
      {Format("{0:P0}", 1), "100 %"},
      {Format("{0:F2}", 5), "5.00"},
      {Format("{0:N0}", -1234), "-1,234"},
  });
}

// Exact halves of the binary value go away from zero; anything below or above a half
// rounds to the nearer neighbour, even when its decimal literal looks like a half.
TEST(Format, HalvesRoundAwayFromZero) {
  // Fractions such as 0.5, 0.125 and 2.25 are exact in binary, so they are true halves. Rows like
  // 2.5 to 3, 4.5 to 05 and 1234.5 to 1,235 tell this rule from rounding to even, which would give
  // 2, 04 and 1,234; 1.5 gives 2 under both.
  ExpectAll({
      {Format("{0:F0}", 0.5), "1"},
      {Format("{0:F0}", 1.5f), "2"},
      {Format("{0:F0}", 2.5f), "3"},
      {Format("{0:F0}", -2.5), "-3"},
      {Format("{0:F2}", 0.125f), "0.13"},
      {Format("{0:F2}", 0.375), "0.38"},
      {Format("{0:F1}", 0.25), "0.3"},
      {Format("{0:N0}", 1234.5f), "1,235"},
      {Format("{0:P0}", 0.125f), "13 %"},   // 12.5 % exactly
      {Format("{0:0.#}", 2.25), "2.3"},
      {Format("{0:00}", 4.5), "05"},
      {Format("{0:G2}", 0.125), "0.13"},
      {Format("{0:F2}", 1.005), "1.00"},   // the double 1.005 is 1.00499999999999989...
      {Format("{0:F2}", 2.675), "2.67"},   // 2.67499999999999982...
      {Format("{0:F1}", 0.35f), "0.3"},    // the float 0.35 is 0.349999994...
      {Format("{0:F0}", 2.5000001), "3"},
      {Format("{0:F3}", 1.0005f), "1.000"},  // 1.000499963...
  });
}

TEST(Format, GeneralAndRoundTripForms) {
  ExpectAll({
      {Format("{0}", 0.2f), "0.2"},
      {Format("{0}", 1.0f / 3.0f), "0.33333334"},
      {Format("{0}", 3.0f), "3"},
      {Format("{0}", -0.0f), "-0"},
      {Format("{0}", 1e20f), "1E+20"},
      {Format("{0}", 1e9f), "1E+09"},
      {Format("{0}", 123456789.0f), "123456790"},
      {Format("{0}", 16777216.0f), "16777216"},
      {Format("{0}", 1e-5f), "1E-05"},
      {Format("{0}", 0.0001f), "0.0001"},
      {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
      {Format("{0}", 1e15), "1E+15"},
      {Format("{0}", 1e14), "100000000000000"},
      {Format("{0}", 1.5e-7), "1.5E-07"},
      {Format("{0}", std::numeric_limits<float>::max()), "3.4028235E+38"},
      {Format("{0}", std::numeric_limits<double>::denorm_min()), "5E-324"},
      {Format("{0:R}", 0.1f), "0.1"},
      {Format("{0:G}", 2.5), "2.5"},
      {Format("{0:G3}", 1234.5678), "1.23E+03"},
      {Format("{0:g3}", 1234.5678), "1.23e+03"},
      {Format("{0:G5}", 0.000123456), "0.00012346"},
      {Format("{0:G}", 120), "120"},
      {Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {Format("{0:F2}", std::numeric_limits<double>::infinity()), "Infinity"},
      {Format("{0:P1}", -std::numeric_limits<float>::infinity()), "-Infinity"},
      {engine::FormatFloatShortest(0.2f), "0.2"},
      {engine::FormatFloatShortest(0.2), "0.2"},
      {engine::FormatFloatShortest(1e-10f), "1E-10"},
  });
}

// A 0 forces a digit and a # shows one only when needed, so 0.5 gives ".5" with "#.##". Places
// before the point are a minimum: 123 stays whole under "00", and the sign is not counted, so -3
// gives "-03". In "0.1" the value rounds to 3, the point is dropped for lack of digit places, and
// the literal 1 follows.
TEST(Format, CustomPatterns) {
  ExpectAll({
      {Format("{0:0.#}", 1.0f), "1"},
      {Format("{0:0.#}", 0.04f), "0"},
      {Format("{0:0.#}", -0.04f), "0"},
      {Format("{0:0.##}", 1.5f), "1.5"},
      {Format("{0:0.##}", 0.005), "0.01"},
      {Format("{0:0.###}", 3.14159f), "3.142"},
      {Format("{0:0.###}", 2.0f), "2"},
      {Format("{0:0.###}", -1.23456f), "-1.235"},
      {Format("{0:00}", 7), "07"},
      {Format("{0:00}", 123), "123"},
      {Format("{0:00}", -3), "-03"},
      {Format("{0:0.0}", 2), "2.0"},
      {Format("{0:0.00}", 0.5f), "0.50"},
      {Format("{0:0.000}", 1.0), "1.000"},
      {Format("{0:#.##}", 0.5), ".5"},
      {Format("{0:#,##0.00}", 1234567.891), "1,234,567.89"},
      {Format("{0:#,##0}", 999), "999"},
      {Format("{0:0%}", 0.5f), "50%"},
      {Format("{0:0.0 'ms'}", 12.345), "12.3 ms"},
      {Format("{0:\\#0}", 5), "#5"},
      {Format("{0:0.1}", 3.14), "31"},  // '1' is a literal; no digit place follows the point
  });
}

// Padding counts digits without the sign, so -42 with D5 has six characters. Hex length for -1
// follows the argument's type: 2 digits for int8_t, 8 for int, 16 for int64_t. The smallest
// int64_t has no positive counterpart in its type, and the largest would lose its last digit if it
// went through a double.
TEST(Format, IntegerForms) {
  ExpectAll({
      {Format("{0:D5}", 42), "00042"},
      {Format("{0:D5}", -42), "-00042"},
      {Format("{0:D}", 7u), "7"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0:x8}", 255), "000000ff"},
      {Format("{0:X}", -1), "FFFFFFFF"},
      {Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
      {Format("{0:X}", std::int8_t{-1}), "FF"},
      {Format("{0:x16}", std::uint64_t{0xABCDEF}), "0000000000abcdef"},
      {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {Format("{0:N0}", std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807"},
      {Format("{0}", std::int8_t{-5}), "-5"},
      {Format("{0:G2}", 12345), "1.2E+04"},
  });
}

// A value without a member name, such as 42, falls back to its number. Vectors pass the format to
// each component, so "0.#" turns 0.25 into 0.3 and leaves 3 without a point.
TEST(Format, EnumsVectorsAndDates) {
  ExpectAll({
      {Format("{0}", game::Tier::Medium), "Medium"},
      {Format("{0:D}", game::Tier::Medium), "5"},
      {Format("{0}", game::Tier::High), "High"},
      {Format("{0}", static_cast<game::Tier>(42)), "42"},
      {Format("{0}", game::Beta), "Beta"},
      {Format("{0}", game::Unnamed::A), "3"},
      {Format("{0,8}|", game::Tier::Low), "     Low|"},
      {Format("{0}", Vector2(1, 2.5f)), "(1.00, 2.50)"},
      {Format("{0}", Vector3(1, -2, 0.125f)), "(1.00, -2.00, 0.13)"},
      {Format("{0:F1}", Vector3(1, 2, 3)), "(1.0, 2.0, 3.0)"},
      {Format("{0:0.#}", Vector2(0.25f, 3)), "(0.3, 3)"},
      {Format("Recording_{0:HHmmss}", engine::DateTime(2024, 3, 5, 7, 8, 9)), "Recording_070809"},
      {Format("{0:u}", engine::DateTime(2024, 3, 5, 7, 8, 9)), "2024-03-05 07:08:09Z"},
  });
  // Starts at a value other than the one parsed, so the check for High proves that the call wrote
  // it. Names are matched with case.
  game::Tier parsed = game::Tier::Low;
  EXPECT_TRUE(engine::TryParseEnum("High", parsed));
  EXPECT_EQ(parsed, game::Tier::High);
  EXPECT_FALSE(engine::TryParseEnum("high", parsed));
  EXPECT_EQ(engine::EnumName(game::Tier::Low), "Low");
}

// ToString takes the bare format without braces and calls the argument's appender directly,
// bypassing the composite parser.
TEST(Format, SingleValueHelper) {
  ExpectAll({
      {ToString(1.005f, "F2"), "1.00"},
      {ToString(0.5f, "P0"), "50 %"},
      {ToString(42), "42"},
      {ToString(0.2f), "0.2"},
      {ToString(true), "True"},
      {ToString(game::Tier::High), "High"},
      {ToString(Vector2(1, 2)), "(1.00, 2.00)"},
  });
}

// Each malformed string is unique to this test: the once-only memory is process-wide.
TEST(Format, MalformedStringsAreReturnedAsWrittenAndLoggedOnce) {
  // Must exist before the first bad string is formatted, or its warning would go uncounted.
  engine::LogCapture capture;
  const char* cases[] = {
      "malformed 1 {",          "malformed 2 }",        "malformed 3 {0",        "malformed 4 {x}",
      "malformed 5 {1}",        "malformed 6 {0,}",     "malformed 7 {0:Q}",     "malformed 8 {0:F100}",
      "malformed 9 {0:'open}",  "malformed 10 {0:F2",   "malformed 11 {0:{}",    "malformed 12 {-1}",
      "malformed 13 {0:0;-0}",  "malformed 14 {0:D2}",
  };
  // The argument is one float, which is why index 1 is out of range and D2, an integer form, does
  // not apply.
  for (const char* format : cases) {
    EXPECT_EQ(Format(format, 1.5f), format);
    EXPECT_EQ(Format(format, 1.5f), format);  // the second time is not logged again
  }
  // Fourteen strings formatted twice give fourteen warnings. A new row raises the count only if
  // nothing in the process has reported its text before.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), std::size(cases));
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[Format] Malformed format string \"malformed 5 {1}\""));
  // Text already in the output buffer stays; the bad string follows it as written.
  std::string out = "kept:";
  // A named variable, because FormatArg keeps a pointer and its constructor for temporaries is
  // deleted.
  const int one = 1;
  const engine::FormatArg args[] = {engine::FormatArg(one)};
  // The valid {0} comes before the stray brace, so any output for it must be undone: no "1" may
  // remain after "kept:".
  EXPECT_FALSE(engine::FormatTo(out, "malformed 15 {0} {", args));
  EXPECT_EQ(out, "kept:malformed 15 {0} {");
  EXPECT_EQ(ToString(2.0f, "malformed;16"), "malformed;16");
  // The two extra warnings come from the FormatTo and ToString calls just above.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), std::size(cases) + 2);
}

}  // namespace
