#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Headless.h"
#include "app/tests/HeadlessFixture.h"
#include "engine/log/Log.h"
#include "sdk/standins/AnalyticsService.h"

namespace Quorvel::App {
namespace {

using Olvane::Sdk::Standins::StandinAdAnswer;

using test::Levels;

// A headless run of the composed game, in-process, with its own data folder.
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
  // The stored balance, read back from the preferences file.
  int StoredCoins() const {
    const std::string prefs = Read("data/preferences.json");
    const std::string key = "\"CoinKey\": {\n      \"int\": ";
    const auto at = prefs.find(key);
    return at == std::string::npos ? -1 : std::stoi(prefs.substr(at + key.size()));
  }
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
  o.taps = {{0.5f, false, {20, 1000}, {}},
            {4.0f, true, {}, {-1.05f, 2.5f, 5.5f}},
            {6.0f, true, {}, {1.05f, 2.5f, 5.5f}}};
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

// The game's level and resource events reach the stand-in's analytics queue, in order, with
// their fields.
TEST_F(CompositionTest, TheAnalyticsQueueHoldsLevelStartEndAndResourceEventsInOrder) {
  HeadlessOptions o;
  o.levels = Levels("two-objects");
  o.level = 1;
  o.taps = {{0.5f, true, {}, {-1.05f, 2.5f, 5.5f}}, {2.5f, true, {}, {1.05f, 2.5f, 5.5f}}};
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
  std::string names;
  for (const AnalyticsEvent& e : events) names += e.Name + " ";
  const std::size_t start = find("level_start", 0);
  ASSERT_LT(start, events.size()) << names;
  EXPECT_EQ(text(events[start], "level"), "1");
  EXPECT_EQ(text(events[start], "play_mode"), "play_normal");
  const std::size_t end = find("level_end", start);
  ASSERT_LT(end, events.size()) << names;
  EXPECT_EQ(text(events[end], "level"), "1");
  EXPECT_EQ(text(events[end], "success"), "true");
  // The won coins, reported after the level's end with the balance they made.
  std::size_t earn = find("resource_earn", end);
  while (earn < events.size() && text(events[earn], "amount") != "15") earn = find("resource_earn", earn + 1);
  ASSERT_LT(earn, events.size()) << names;
  EXPECT_EQ(text(events[earn], "balance"), std::to_string(StoredCoins()));
  EXPECT_EQ(text(events[earn], "level"), "1");
}

}  // namespace
}  // namespace Quorvel::App
