#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "app/tests/HeadlessFixture.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "sdk/standins/AnalyticsService.h"

namespace Quorvel::App {
namespace {

using Olvane::Sdk::Standins::StandinAdAnswer;

using test::Levels;
using Quorvel::App::ScriptedTap;

// A headless run of the composed game, in-process, with its own data folder.
// A level's tap at a screen point or at a world point.
ScriptedTap TapAt(float t, engine::Vector2 screen) {
  ScriptedTap tap;
  tap.t = t;
  tap.screen = screen;
  return tap;
}
ScriptedTap TapAt(float t, engine::Vector3 world) {
  ScriptedTap tap;
  tap.t = t;
  tap.isWorld = true;
  tap.world = world;
  return tap;
}

class CompositionTest : public test::HeadlessFixture {
 protected:
  int Run(HeadlessOptions o) {
    o.headless = true;
    o.data = dir / "data";
    o.signalsFile = dir / "signals.txt";
    out.str("");
    err.str("");
    return Headless::Run(o, out, err);
  }
  // A stored integer, read back from the preferences file; -1 when it is not there.
  int StoredInt(const std::string& name) const {
    const std::string prefs = Read("data/preferences.json");
    const std::string key = "\"" + name + "\": {\n      \"int\": ";
    const auto at = prefs.find(key);
    return at == std::string::npos ? -1 : std::stoi(prefs.substr(at + key.size()));
  }
  // The stored balance.
  int StoredCoins() const { return StoredInt("CoinKey"); }
  using HeadlessFixture::Run;
  // The sum of every CoinsAwardedSignal's Amount in the signal log.
  static int AwardedCoins(const std::string& log) {
    int sum = 0;
    for (std::size_t at = log.find("CoinsAwardedSignal Amount="); at != std::string::npos;
         at = log.find("CoinsAwardedSignal Amount=", at + 1)) {
      sum += std::stoi(log.substr(at + 26));
    }
    return sum;
  }
};

bool InOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) {
      missing = part;
      return false;
    }
    at += part.size();
  }
  return true;
}

// A lost level: the first rewarded revive fails to open (the no-ads notice, then declined),
// the replay's revive is granted by the ad, and the stored balance is the sum of the awards,
// each paid once.
TEST_F(CompositionTest, RewardedOffersGrantThroughTheStandInAndAFailedOneShowsTheNotice) {
  HeadlessOptions o;
  o.levels = Levels("one-ball");
  o.taps = {TapAt(0.5f, engine::Vector2(20, 1000)), TapAt(4.0f, engine::Vector3(-1.05f, 2.5f, 5.5f)),
            TapAt(6.0f, engine::Vector3(1.05f, 2.5f, 5.5f))};
  o.revive = ReviveChoice::Ad;
  o.doubleReward = true;
  Olvane::Sdk::Standins::StandinAdScriptSettings ads;
  ads.shows = {StandinAdAnswer::Failure, StandinAdAnswer::Reward, StandinAdAnswer::Reward};
  ads.fillRate = 1.0;
  ads.showFailureRate = 0.0;
  o.ads = ads;
  EXPECT_EQ(Run(o), Headless::ExitWon) << out.str() << err.str();
  const std::string log = Read("signals.txt");
  std::string missing;
  EXPECT_TRUE(InOrder(log,
                      {"LevelLostSignal", "AdDisplayFailed Format=REWARDED", "AdFailedSignal Reason=Unavailable",
                       "ReviveDeclinedSignal", "LevelPresentedSignal LevelIndex=1 Cause=Replay", "LevelLostSignal",
                       "AdShown Format=REWARDED", "AdRewarded", "ReviveGrantedSignal ExtraBalls=3 Payment=Ad",
                       "LevelWonSignal", "CoinsAwardedSignal Amount=15"},
                      missing))
      << missing << '\n'
      << log;
  EXPECT_EQ(StoredCoins(), AwardedCoins(log)) << log;
}

// One line of the signal log: its time, its signal and the text after it.
struct LogLine {
  double t = 0;
  std::string name, fields;
};

std::vector<LogLine> LinesOf(const std::string& log) {
  std::vector<LogLine> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    LogLine l;
    words >> l.t >> l.name;
    std::getline(words, l.fields);
    lines.push_back(l);
  }
  return lines;
}

int FieldOf(const LogLine& line, const std::string& field) {
  const auto at = line.fields.find(field + "=");
  return at == std::string::npos ? -1 : std::stoi(line.fields.substr(at + field.size() + 1));
}

// Where each interstitial came: "won N" after level N's win panel, "declined N" after a
// declined revive on level N.
std::vector<std::string> InterstitialsOf(const std::string& log) {
  std::vector<std::string> where;
  std::string after;
  for (const LogLine& l : LinesOf(log)) {
    if (l.name == "LevelPresentedSignal") after.clear();
    if (l.name == "LevelWonSignal") after = "won " + std::to_string(FieldOf(l, "LevelIndex"));
    if (l.name == "LevelLostSignal") after = "lost " + std::to_string(FieldOf(l, "LevelIndex"));
    if (l.name == "ReviveDeclinedSignal" && after.rfind("lost ", 0) == 0) after = "declined " + after.substr(5);
    if (l.name == "AdShown" && l.fields.find("Format=INTER") != std::string::npos) where.push_back(after);
  }
  return where;
}

// The shipped game from a fresh folder: twelve levels played by the bot, taking every win's
// doubled reward, then a level lost with taps that miss. The interstitials come exactly where
// the bridge's level gate lets them (its pacing switched off by the remote configuration, so
// the gate alone decides), the gifts are paid at the menu, the revive by ad fails once (the
// notice, then declined) and is granted later, and the stored balance is the sum of every
// award, each paid once.
TEST_F(CompositionTest, TwelveLevelsAndALossShowTheGatedInterstitialsTheGiftsAndEveryAwardPaidOnce) {
  Olvane::Sdk::Standins::StandinAdScriptSettings ads;
  ads.seed = 7;
  ads.fillRate = 1.0;
  ads.showFailureRate = 0.0;
  const std::vector<std::pair<std::string, std::string>> unpaced = {{"adduration", "0"}, {"adduration_start", "0"}};

  HeadlessOptions played;
  played.level = 1;
  played.count = 12;
  played.autoplay = true;
  played.ads = ads;
  played.remoteValues = unpaced;
  ASSERT_EQ(Run(played), Headless::ExitWon) << out.str() << err.str();
  const std::string first = Read("signals.txt");
  // The gate: the stored level, raised by the win, past the start level 6.
  EXPECT_EQ(InterstitialsOf(first), (std::vector<std::string>{"won 6", "won 7", "won 8", "won 9", "won 10", "won 11",
                                                               "won 12"}))
      << first;
  std::string missing;
  // Level 10's win panel leads to the menu, where the welcome gift and then the daily gift
  // are claimed.
  EXPECT_TRUE(InOrder(first,
                      {"LevelWonSignal LevelIndex=10", "Source=starter_coins", "Source=daily_coins",
                       "LevelPresentedSignal LevelIndex=11 Cause=FromMenu"},
                      missing))
      << missing << '\n'
      << first;
  int gifts = 0;
  for (const LogLine& l : LinesOf(first)) {
    if (l.name == "CoinsAwardedSignal" && l.fields.find("_coins") != std::string::npos) ++gifts;
  }
  EXPECT_EQ(gifts, 2) << first;
  EXPECT_EQ(StoredCoins(), AwardedCoins(first)) << first;

  // Level 13 with taps into the sky beside the stage: every ball misses.
  HeadlessOptions lost;
  lost.level = 13;
  for (int i = 0; i < 200; ++i) lost.taps.push_back(TapAt(0.5f + 0.6f * static_cast<float>(i), engine::Vector2(100, 1300)));
  lost.revive = ReviveChoice::Ad;
  ads.shows = {StandinAdAnswer::Failure};
  lost.ads = ads;
  lost.remoteValues = unpaced;
  EXPECT_EQ(Run(lost), Headless::ExitLost) << out.str() << err.str();
  const std::string second = Read("signals.txt");
  EXPECT_TRUE(InOrder(second,
                      {"LevelLostSignal LevelIndex=13", "AdDisplayFailed Format=REWARDED", "AdFailedSignal Reason=Unavailable",
                       "ReviveDeclinedSignal", "AdShown Format=INTER", "LevelPresentedSignal LevelIndex=13 Cause=Replay",
                       "LevelLostSignal LevelIndex=13", "AdShown Format=REWARDED", "AdRewarded",
                       "ReviveGrantedSignal ExtraBalls=3 Payment=Ad"},
                      missing))
      << missing << '\n'
      << second;
  const std::vector<std::string> declined = InterstitialsOf(second);
  ASSERT_FALSE(declined.empty()) << second;
  EXPECT_EQ(declined.front(), "declined 13");
  EXPECT_EQ(second.find("CoinsAwardedSignal"), std::string::npos) << "a lost level awards nothing";
  EXPECT_EQ(StoredCoins(), AwardedCoins(first)) << second;

  // Level 20, the first whose win panel offers to double its coins by a rewarded ad.
  HeadlessOptions doubled;
  doubled.level = 20;
  doubled.autoplay = true;
  doubled.doubleReward = true;
  ads.shows.clear();
  doubled.ads = ads;
  ASSERT_EQ(Run(doubled), Headless::ExitWon) << out.str() << err.str();
  const std::string third = Read("signals.txt");
  EXPECT_TRUE(InOrder(third,
                      {"LevelWonSignal LevelIndex=20", "Source=level_win ", "AdShown Format=REWARDED", "AdRewarded",
                       "Source=level_win_x2"},
                      missing))
      << missing << '\n'
      << third;
  // The ad pays the won coins a second time, once.
  std::vector<int> wins;
  for (const LogLine& l : LinesOf(third)) {
    if (l.name == "CoinsAwardedSignal") wins.push_back(FieldOf(l, "Amount"));
  }
  ASSERT_EQ(wins.size(), 2u) << third;
  EXPECT_EQ(wins[1], wins[0]);
  EXPECT_EQ(StoredCoins(), AwardedCoins(first) + AwardedCoins(third)) << third;
}

// With the shipped pacing the gate still holds, and interstitials keep a minute between the
// close of one full-screen ad and the next.
TEST_F(CompositionTest, TheShippedPacingKeepsAMinuteBetweenInterstitialsPastTheGate) {
  HeadlessOptions o;
  o.level = 1;
  o.count = 12;
  o.autoplay = true;
  o.seed = 3;
  ASSERT_EQ(Run(o), Headless::ExitWon) << out.str() << err.str();
  const std::string log = Read("signals.txt");
  const std::vector<std::string> where = InterstitialsOf(log);
  ASSERT_FALSE(where.empty()) << log;
  for (const std::string& w : where) EXPECT_GE(std::stoi(w.substr(4)), 6) << w;
  double closed = 0.0;  // the ad manager counts from its start
  for (const LogLine& l : LinesOf(log)) {
    if (l.name != "AdShown") continue;
    if (l.fields.find("Format=INTER") != std::string::npos) {
      EXPECT_GE(l.t - closed, 60.0 - 0.1) << l.t << '\n' << log;
    }
    closed = l.t + 3.0;  // the stand-in's ad stays its three seconds
  }
}

// The boot cover of a headless run carries the animated logo: its story plays on simulated
// time, counts the show and, for a new player's first story, reaches its title slam.
TEST_F(CompositionTest, TheHeadlessBootCoverPlaysTheLogoStory) {
  HeadlessOptions o;
  o.level = 1;
  o.autoplay = true;
  ASSERT_EQ(Run(o), Headless::ExitWon) << out.str() << err.str();
  EXPECT_EQ(StoredInt("Quorvel.LoadingStory.Seen.Boot"), 1);
  EXPECT_EQ(StoredInt("Quorvel.LoadingStory.Seen"), 1) << "the cannon shot reached its title";
  ASSERT_EQ(Run(o), Headless::ExitWon) << out.str() << err.str();
  EXPECT_EQ(StoredInt("Quorvel.LoadingStory.Seen.Boot"), 2);
}

// The game's level and resource events reach the stand-in's analytics queue, in order, with
// their fields.
TEST_F(CompositionTest, TheAnalyticsQueueHoldsLevelStartEndAndResourceEventsInOrder) {
  HeadlessOptions o;
  o.levels = Levels("two-objects");
  o.level = 1;
  o.taps = {TapAt(0.5f, engine::Vector3(-1.05f, 2.5f, 5.5f)), TapAt(2.5f, engine::Vector3(1.05f, 2.5f, 5.5f))};
  ASSERT_EQ(Run(o), Headless::ExitWon) << out.str() << err.str();
  using Olvane::Sdk::Standins::AnalyticsEvent;
  using Olvane::Sdk::Standins::AnalyticsParameter;
  const std::vector<AnalyticsEvent> events = Olvane::Sdk::Standins::AnalyticsService::Instance().Events();
  auto find = [&](const std::string& name, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].Name == name) return i;
    }
    return events.size();
  };
  auto text = [](const AnalyticsEvent& e, const std::string& name) {
    for (const AnalyticsParameter& p : e.Parameters) {
      if (p.Name != name) continue;
      return p.ValueKind == AnalyticsParameter::Kind::String ? p.StringValue
             : p.ValueKind == AnalyticsParameter::Kind::Long ? std::to_string(p.LongValue)
                                                              : std::to_string(p.DoubleValue);
    }
    return std::string("<none>");
  };
  auto fields = [](const AnalyticsEvent& e) {
    std::vector<std::string> out;
    for (const AnalyticsParameter& p : e.Parameters) out.push_back(p.Name);
    return out;
  };
  std::string names;
  for (const AnalyticsEvent& e : events) names += e.Name + " ";
  const std::size_t start = find("level_start", 0);
  ASSERT_LT(start, events.size()) << names;
  EXPECT_EQ(text(events[start], "level"), "1");
  EXPECT_EQ(text(events[start], "play_mode"), "play_normal");
  EXPECT_EQ(fields(events[start]), (std::vector<std::string>{"play_mode", "level"}));
  const std::size_t end = find("level_end", start);
  ASSERT_LT(end, events.size()) << names;
  EXPECT_EQ(text(events[end], "level"), "1");
  EXPECT_EQ(text(events[end], "success"), "true");
  EXPECT_EQ(text(events[end], "reason"), "complete");
  EXPECT_EQ(fields(events[end]), (std::vector<std::string>{"play_mode", "level", "success", "reason", "ad_duration"}));
  // The won coins, reported after the level's end with the balance they made.
  std::size_t earn = find("resource_earn", end);
  while (earn < events.size() && text(events[earn], "amount") != "15") earn = find("resource_earn", earn + 1);
  ASSERT_LT(earn, events.size()) << names;
  EXPECT_EQ(text(events[earn], "balance"), std::to_string(StoredCoins()));
  EXPECT_EQ(text(events[earn], "level"), "1");
  EXPECT_EQ(text(events[earn], "reason"), "level_win");
  EXPECT_EQ(fields(events[earn]),
            (std::vector<std::string>{"play_mode", "level", "resource", "amount", "reason", "item_id", "balance"}));
}

// A configuration asset with every number at a hostile value (-1, then the largest int) is
// held to its ranges with warnings: the game boots, passes the menu with its gift and plays
// the level after it to an end, as with the shipped values.
class HostileAsset : public test::HeadlessFixture, public ::testing::WithParamInterface<const char*> {};

nlohmann::json Hostile(const nlohmann::json& j, std::int64_t value) {
  if (j.is_object() || j.is_array()) {
    nlohmann::json out = j;
    for (auto& item : out) item = Hostile(item, value);
    return out;
  }
  return j.is_number() ? nlohmann::json(value) : j;
}

TEST_P(HostileAsset, EveryNumberAtAnExtremeStillPlaysThroughTheMenu) {
  const std::filesystem::path shipped = std::filesystem::path(QV_ASSETS_DIR) / "config";
  for (const std::int64_t value : {std::int64_t{-1}, std::int64_t{2147483647}}) {
    SCOPED_TRACE(std::string(GetParam()) + " at " + std::to_string(value));
    const std::filesystem::path config = dir / ("config" + std::to_string(value));
    std::filesystem::copy(shipped, config, std::filesystem::copy_options::recursive);
    const std::filesystem::path asset = config / (std::string(GetParam()) + ".json");
    nlohmann::json json;
    std::ifstream(asset) >> json;
    std::ofstream(asset, std::ios::trunc) << Hostile(json, value).dump();
    std::filesystem::remove_all(dir / "data");
    engine::Resources::UnloadAll();
    ASSERT_TRUE(engine::Resources::Mount("config", config));
    engine::LogCapture log;
    const int exit = Run({"--headless", "--autoplay", "--level", "10", "--count", "2", "--data", Data()});
    engine::Resources::Unmount("config");
    engine::Resources::UnloadAll();
    EXPECT_NE(exit, Headless::ExitFailure) << out.str() << err.str();
    EXPECT_EQ(out.str().find("timed out"), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().find(" won ") != std::string::npos || out.str().find(" lost ") != std::string::npos)
        << out.str();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "is outside")) << "clamped without a warning";
  }
}

INSTANTIATE_TEST_SUITE_P(Configs, HostileAsset,
                         ::testing::Values("PerformanceConfig", "StarterCoins", "DailyCoinReward", "GameplayConfig",
                                           "BallConfig", "CannonConfig", "CameraFramingConfig", "GameplayFeelConfig",
                                           "ObjectProfileDatabase", "Revive", "UnlockSchedule", "CoinShopConfig",
                                           "TileFloorConfig"));

}  // namespace
}  // namespace Quorvel::App
