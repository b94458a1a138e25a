/*
 * Tests the small core helpers: the quote lists, log forwarding, level order and lookup, and a
 * list wrapper. Tests that depend on random draws seed the shared generator first, so a failure
 * repeats from run to run. Tests that read log output create their engine::LogCapture before the
 * call that logs. The level index tests get their data from one helper that derives key and
 * difficulty from the id, so expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CollectionData.h"
#include "core/GameLog.h"
#include "core/LanguageManager.h"
#include "core/LevelIndexData.h"
#include "core/Wrapper.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace {

using BaseUI::LevelOrdering::LevelIndexData;
using BaseUI::LevelOrdering::LevelIndexEntry;

TEST(LanguageManagerTest, SixteenQuotesWithAttributionsAndRandomIndicesInRange) {
  ASSERT_EQ(LanguageManager::quotes().size(), 16u);
  ASSERT_EQ(LanguageManager::authors().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_FALSE(LanguageManager::GetQuote(i).empty());
    // With start position 0, rfind can match only at index 0, so this is a prefix test; a missing
    // prefix gives npos.
    EXPECT_EQ(LanguageManager::GetAuthor(i).rfind("- ", 0), 0u) << i;
  }
  for (int i : {3, 5, 15}) EXPECT_EQ(LanguageManager::GetAuthor(i), "- Anonymous");
  EXPECT_THROW(LanguageManager::GetQuote(16), std::out_of_range);
  EXPECT_THROW(LanguageManager::GetAuthor(-1), std::out_of_range);
  EXPECT_FALSE(LanguageManager::GetText(Language::Vi, "any").has_value());

  engine::Random::Default().SetSeed(11);
  std::set<int> seen;
  // With even draws, the chance that 400 of them miss a given one of 16 values is (15/16)^400,
  // about 6e-12, so seeing all 16 does not hang on a lucky seed.
  for (int i = 0; i < 400; ++i) {
    const int index = LanguageManager::GetRandomIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 16);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 16u);
}

TEST(GameLogTest, ForwardsUnchangedAtTheSameLevel) {
  engine::LogCapture log;
  GameLog::Info("a");
  GameLog::Warning("b");
  GameLog::Error("c");
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Information);
  EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[2].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Entries()[2].message, "c");
}

TEST(CollectionDataTest, CollectionIdIsOnePlusTheFirstPosition) {
  CollectionData data;
  data.levels = {7, 3, 7, 9};
  // 7 stands at positions 0 and 2; the first counts, so the result is 0 + 1. Position 3 gives 4
  // for the id 9, and 0 stays free to mean not found.
  EXPECT_EQ(data.GetCollectionID(7), 1);
  EXPECT_EQ(data.GetCollectionID(9), 4);
  EXPECT_EQ(data.GetCollectionID(5), 0);
}

TEST(CollectionDataTest, ShuffleMovesOnlyPositionsBelowTheLimit) {
  engine::Random::Default().SetSeed(5);
  const std::vector<int> original = {10, 11, 12, 13, 14, 15, 16, 17};
  for (int round = 0; round < 20; ++round) {
    CollectionData data;
    data.levels = original;
    // The end is exclusive: positions 2 to 5 may change, while 0, 1, 6 and 7 must keep their ids.
    data.ShuffleList(2, 6);
    EXPECT_EQ(std::vector<int>(data.levels.begin(), data.levels.begin() + 2), (std::vector<int>{10, 11}));
    EXPECT_EQ(std::vector<int>(data.levels.begin() + 6, data.levels.end()), (std::vector<int>{16, 17}));
    // Comparing as a permutation catches an id lost or doubled by a swap without fixing the order.
    EXPECT_TRUE(std::is_permutation(data.levels.begin(), data.levels.end(), original.begin()));

    data.levels = original;
    data.MockShuffle();
    EXPECT_EQ(data.levels.back(), 17) << "the last id never moves";
  }
}

TEST(CollectionDataTest, ShuffleIgnoresArgumentsOutOfRange) {
  const std::vector<int> original = {1, 2, 3, 4};
  struct Case {
    int start, end;
  };
  // With four ids, an end of 4 already counts as out of range, which fits the rule that the last
  // id stays put. Equal, reversed and negative bounds also leave the list as it was.
  for (const Case c : {Case{-1, 3}, Case{0, 4}, Case{3, 3}, Case{3, 2}, Case{0, -2}, Case{2, -1}, Case{3, -1}}) {
    CollectionData data;
    data.levels = original;
    data.ShuffleList(c.start, c.end);
    EXPECT_EQ(data.levels, original) << c.start << ".." << c.end;
  }
  CollectionData one;
  one.levels = {1};
  one.MockShuffle();
  EXPECT_EQ(one.levels, std::vector<int>{1});
}

// Keeps the ids in the given order, with repeats, which the gap and duplicate tests rely on. Id 15
// gets difficulty 15 % 3 = 0 and key "k15".
LevelIndexData Index(std::vector<int> ids) {
  LevelIndexData data;
  for (int id : ids) data.entries.push_back(LevelIndexEntry{id, id % 3, std::string("k").append(std::to_string(id))});
  return data;
}

TEST(LevelIndexDataTest, LooksUpByOrderAndById) {
  const LevelIndexData data = Index({4, 8, 15, 16});
  EXPECT_EQ(data.Count(), 4);
  EXPECT_EQ(data.LevelIdAt(2), 15);
  EXPECT_EQ(data.LevelIdAt(4), -1);
  EXPECT_EQ(data.LevelIdAt(-1), -1);
  EXPECT_FALSE(data.EntryAt(9).has_value());
  EXPECT_EQ(data.EntryAt(1)->key, "k8");
  EXPECT_EQ(data.OrderOf(16), 3);
  EXPECT_EQ(data.OrderOf(5), -1);
  EXPECT_EQ(data.GetByLevelId(15)->difficulty, 0);
  EXPECT_FALSE(data.GetByLevelId(5).has_value());
  EXPECT_TRUE(data.Contains(4));
  EXPECT_FALSE(data.Contains(5));
}

TEST(LevelIndexDataTest, NextAndPreviousStopAtTheEndsUnlessLooping) {
  const LevelIndexData data = Index({4, 8, 15});
  EXPECT_EQ(data.NextLevelId(4, false), 8);
  // Looping wraps only from a known last id. An unknown id gives -1 even with looping on, and so
  // does an empty index.
  EXPECT_EQ(data.NextLevelId(15, true), 4);
  EXPECT_EQ(data.NextLevelId(15, false), -1);
  EXPECT_EQ(data.NextLevelId(99, true), -1);
  EXPECT_EQ(data.PrevLevelId(8), 4);
  EXPECT_EQ(data.PrevLevelId(4), -1);
  EXPECT_EQ(data.PrevLevelId(99), -1);
  EXPECT_EQ(LevelIndexData().NextLevelId(1, true), -1);
}

TEST(LevelIndexDataTest, DuplicatesAndGaps) {
  const LevelIndexData data = Index({1, 2, 5, 5, 7});
  EXPECT_EQ(data.FindLevelIdGaps(), (std::vector<int>{3, 4, 6}));
  EXPECT_EQ(data.FindDuplicateLevelIds(), std::vector<int>{5});
  // Each occurrence after the first is reported, in entry order: the second 3, the second 1, then
  // the third 3.
  EXPECT_EQ(Index({3, 1, 3, 1, 3}).FindDuplicateLevelIds(), (std::vector<int>{3, 1, 3}));
  EXPECT_TRUE(Index({5}).FindLevelIdGaps().empty());
  // The entries need not be sorted; the gaps run upwards between the smallest and largest id.
  EXPECT_EQ(Index({9, 6}).FindLevelIdGaps(), (std::vector<int>{7, 8}));
}

TEST(LevelIndexDataTest, ACorruptIdCannotExhaustMemoryListingGaps) {
  engine::LogCapture log;
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  // Between the two ids lie 4294967294 missing ones, so the list is cut at MaxListedGaps with one
  // warning, and it starts at the lowest id plus one.
  const std::vector<int> gaps = Index({-2147483647 - 1, 2147483647}).FindLevelIdGaps();
  EXPECT_EQ(gaps.size(), static_cast<std::size_t>(LevelIndexData::MaxListedGaps));
  EXPECT_EQ(gaps.front(), -2147483647);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(WrapperTest, HoldsItsList) {
  const Wrapper<int> w({1, 2});
  EXPECT_EQ(w.list, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Wrapper<std::string>().list.empty());
}

}  // namespace
