#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf16.h"

namespace {

using namespace std::string_literals;

// "aé€😀": 1, 2, 3 and 4 UTF-8 bytes; 1, 1, 1 and 2 UTF-16 units.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf16, RoundTripsEveryWidth) {
  const std::u16string wide = engine::Utf8ToUtf16(kMixed);
  EXPECT_EQ(wide, u"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(engine::Utf16ToUtf8(wide), kMixed);
  EXPECT_EQ(engine::Utf16Length(kMixed), 5u);
  EXPECT_EQ(engine::Utf16Length("Tiếng Việt"), 10u);
}

TEST(Utf16, InvalidBytesBecomeOneReplacementPerRun) {
  struct Case {
    std::string input;
    std::string valid;
    std::size_t units;
  } cases[] = {
      {"a\x80z", "a" + kFffd + "z", 3},                  // stray continuation byte
      {"\xC0\xAF", kFffd + kFffd, 2},                    // overlong lead bytes are never valid
      {"\xE2\x82", kFffd, 1},                            // truncated at the end
      {"\xE2\x82z", kFffd + "z", 2},                     // truncated before an ASCII byte
      {"\xED\xA0\x80", kFffd + kFffd + kFffd, 3},        // encoded surrogate
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd, 4},  // beyond U+10FFFF
      {"\xFF", kFffd, 1},
      {""s, ""s, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(engine::IsValidUtf8(c.input), c.input.empty());
    EXPECT_EQ(engine::ToValidUtf8(c.input), c.valid);
    EXPECT_EQ(engine::Utf16Length(c.input), c.units);
    EXPECT_EQ(engine::Utf16ToUtf8(engine::Utf8ToUtf16(c.input)), c.valid);
  }
}

TEST(Utf16, LoneSurrogatesBecomeReplacement) {
  const std::u16string lone = {u'x', char16_t(0xD83D), u'y', char16_t(0xDE00)};
  EXPECT_EQ(engine::Utf16ToUtf8(lone), "x" + kFffd + "y" + kFffd);
}

TEST(Utf16, SubstringNeverSplitsACharacter) {
  struct Case {
    std::size_t start, length;
    std::string expected;
  } cases[] = {
      {0, 1, "a"},
      {1, 2, "\xC3\xA9\xE2\x82\xAC"},
      {3, 2, "\xF0\x9F\x98\x80"},  // the whole pair
      {3, 1, ""},                  // half a pair at the end is left out
      {4, 1, ""},                  // half a pair at the start is left out
      {2, std::u16string::npos, "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {9, 3, ""},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
    EXPECT_EQ(engine::Utf16Substring(kMixed, c.start, c.length), c.expected);
  }
  EXPECT_EQ(engine::Utf16Substring("ab\xFF" "cd", 1, 3), "b" + kFffd + "c");
}

}  // namespace
