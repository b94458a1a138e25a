/*
 * Checks the number and time formatting against tables of inputs and expected texts, chosen around
 * the points where the format changes.
 */
#include "core/FormatUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quorvel::Util::FormatUtils;

struct TextCase {
  int value;
  const char* text;
};

TEST(FormatUtilsTest, CountUsesTheTableForSmallNumbersAndPlainDigitsOtherwise) {
  // 99 is the last number served from the table of 100 entries, and 100 is the first beyond it.
  const TextCase cases[] = {{0, "0"}, {7, "7"}, {99, "99"}, {100, "100"}, {-1, "-1"}, {123456, "123456"},
                            {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::Count(c.value), c.text) << c.value;
  EXPECT_EQ(FormatUtils::SmallNumbers().size(), 100u);
  EXPECT_EQ(FormatUtils::SmallNumbers()[42], "42");
}

TEST(FormatUtilsTest, SecondsTimeShowsMinutesBelowAnHourAndHoursFromThenOn) {
  // 3723 is 3600 + 2 * 60 + 3, hence 1:02:03. Negative times show as zero, and hours run past 24
  // without turning into days.
  const TextCase cases[] = {{-5, "00:00"},   {0, "00:00"},     {59, "00:59"},      {307, "05:07"},
                            {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"}, {86399, "23:59:59"},
                            {90061, "25:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatSecondsTime(c.value), c.text) << c.value;
}

TEST(FormatUtilsTest, SecondsRewardPicksTheLargestUnitAndTruncates) {
  // 200000 / 86400 gives 2 and the rest is dropped. Negative values keep their sign here.
  const TextCase cases[] = {{-3, "-3s"},  {0, "0s"},     {59, "59s"},  {60, "1m"},     {119, "1m"},
                            {3599, "59m"}, {3600, "1h"}, {86399, "23h"}, {86400, "1d"}, {200000, "2d"}};
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatSecondsReward(c.value), c.text) << c.value;
}

}  // namespace
