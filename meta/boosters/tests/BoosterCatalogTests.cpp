/*
 * Checks how booster prices, tuning values, catalog entries and texts are read, repaired and
 * looked up. The values come from built-in defaults, direct edits or JSON that a test writes into
 * a mounted temporary folder; range checks follow, and tests compare the repaired value and often
 * the logged warning too. Lookups go by booster id, with unknown ids and missing sections among
 * the inputs. A log capture must exist before the load or repair it watches. Mounts and cached
 * assets outlive a single test, so one helper object sets them up and clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "meta/boosters/BoosterCatalog.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/BoosterCopy.h"
#include "meta/boosters/tests/BoosterTestSupport.h"

namespace {

using namespace Quorvel::Boosters;
using boosters_test::LogCapture;

// A "config" folder of its own for each test, holding the given assets.
class ConfigFolder {
 public:
  // Removes leftovers first, since a run that was cut short never reaches the destructor. The name
  // becomes part of the path, so tests that may run side by side need different names.
  explicit ConfigFolder(const std::string& name) {
    _dir = std::filesystem::path(::testing::TempDir()) / ("boosters-" + name);
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    engine::Resources::Mount("config", _dir);
  }
  ~ConfigFolder() {
    engine::Resources::Unmount("config");
    engine::Resources::UnloadAll();
    std::filesystem::remove_all(_dir);
  }
  // The stream is a temporary, closed at the end of its own statement, so the text is written out
  // before the cache is dropped. Without the unload, the next load could still return the older
  // text.
  void Write(const std::string& asset, const std::string& text) {
    std::ofstream(_dir / (asset + ".json")) << text;
    engine::Resources::UnloadAll();
  }

 private:
  std::filesystem::path _dir;
};

TEST(BoosterPrice, ClampsEveryFieldItsOwnWay) {
  struct Case {
    int cost, charges, ad;
    BoosterPrice expected;
  };
  // The expected prices are built from values already in range, so the constructor leaves them as
  // they are. Cost stops at 0 and both charge counts at 1, even for the smallest int.
  const Case cases[] = {
      {-5, 0, 0, BoosterPrice(0, 1, 1)},
      {900, 3, 1, BoosterPrice(900, 3, 1)},
      {std::numeric_limits<int>::min(), -7, std::numeric_limits<int>::min(), BoosterPrice(0, 1, 1)},
  };
  for (const Case& c : cases) {
    const BoosterPrice p(c.cost, c.charges, c.ad);
    EXPECT_EQ(p.coinCost, c.expected.coinCost);
    EXPECT_EQ(p.coinCharges, c.expected.coinCharges);
    EXPECT_EQ(p.adCharges, c.expected.adCharges);
    // Assigning the fields skips the clamping constructor, so Sanitized() has to reach the same
    // result from the raw values.
    BoosterPrice raw;
    raw.coinCost = c.cost;
    raw.coinCharges = c.charges;
    raw.adCharges = c.ad;
    EXPECT_EQ(raw.Sanitized(), c.expected);
  }
  EXPECT_EQ(BoosterPrice::Default(), BoosterPrice(900, 3, 1));
}

TEST(BoosterConfig, PricesUnlocksAndChargesPerSectionAndSharedPrice) {
  auto config = BoosterConfig::WithDefaults();
  // The shared price wins over every definition's own 100 coins for 1 charge.
  for (BoosterId id : BoosterIds::All) {
    EXPECT_EQ(config->PriceFor(id), BoosterPrice(900, 3, 1));
    EXPECT_EQ(config->UnlockLevelFor(id), 1);
    EXPECT_EQ(config->ChargesFor(id), 1);
  }
  // An illegal price stays stored in the config; PriceFor() repairs it on the way out, so -5, 0
  // and 0 are read as 0, 1 and 1 with no Sanitize() call in between.
  config->sharedPrice.coinCost = -5;
  config->sharedPrice.coinCharges = 0;
  config->sharedPrice.adCharges = 0;
  EXPECT_EQ(config->PriceFor(BoosterId::Bomb), BoosterPrice(0, 1, 1));

  config->useSharedPrice = false;
  config->bomb->coinCost = 250;
  config->bomb->chargesPerPurchase = 2;
  // An empty section pointer is a legal state that lookups must test before reading. The rows
  // below expect the same answers for it as for id 7, which has no section at all.
  config->rocketStrike.reset();
  struct Case {
    BoosterId id;
    BoosterPrice price;
    int unlock, charges;
  };
  const Case cases[] = {
      {BoosterId::Bomb, BoosterPrice(250, 2, 1), 1, 1},
      {BoosterId::BigCannon, BoosterPrice(100, 1, 1), 1, 1},
      // A missing definition: free, never unlocks, no free charges.
      {BoosterId::RocketStrike, BoosterPrice(0, 1, 1), std::numeric_limits<int>::max(), 0},
      {static_cast<BoosterId>(7), BoosterPrice(0, 1, 1), std::numeric_limits<int>::max(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(config->PriceFor(c.id), c.price);
    EXPECT_EQ(config->CoinCostFor(c.id), c.price.coinCost);
    EXPECT_EQ(config->ChargesPerPurchaseFor(c.id), c.price.coinCharges);
    EXPECT_EQ(config->AdChargesFor(c.id), c.price.adCharges);
    EXPECT_EQ(config->UnlockLevelFor(c.id), c.unlock);
    EXPECT_EQ(config->ChargesFor(c.id), c.charges);
  }
}

TEST(BoosterConfig, SanitizeRefusesNegativeAndAbsurdCountsAndPricesWithAWarning) {
  struct Case {
    const char* field;
    int authored;
    int expected;
  };
  // The two directions are repaired differently. A value under the minimum rises to it, so -3 free
  // charges become 0; an absurdly large one returns to the default, so a cost of the largest int
  // becomes 100 and not some upper limit.
  const Case cases[] = {
      {"freeChargesPerLevel", -3, 0},
      {"freeChargesPerLevel", 2000000000, 1},
      {"coinCost", -100, 0},
      {"coinCost", std::numeric_limits<int>::max(), 100},
      {"chargesPerPurchase", 0, 1},
      {"chargesPerPurchase", 999999999, 1},
      {"adChargesPerView", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.authored));
    LogCapture log;
    auto config = BoosterConfig::WithDefaults();
    BoosterDefinition& d = *config->bomb;
    // Binds to the member inside the live section, so one reference writes the bad value and reads
    // the repaired one; Sanitize() must therefore edit the section in place. The final branch
    // takes any name not matched before it, so a new field needs its own branch.
    int& field = std::string(c.field) == "freeChargesPerLevel" ? d.freeChargesPerLevel
                 : std::string(c.field) == "coinCost"          ? d.coinCost
                 : std::string(c.field) == "chargesPerPurchase" ? d.chargesPerPurchase
                                                                : d.adChargesPerView;
    field = c.authored;
    config->Sanitize();
    EXPECT_EQ(field, c.expected);
    EXPECT_TRUE(log.Has(std::string("[Boosters] Bomb.") + c.field));
  }
  LogCapture log;
  auto config = BoosterConfig::WithDefaults();
  config->sharedPrice.coinCost = 2000000000;
  config->Sanitize();
  EXPECT_EQ(config->sharedPrice.coinCost, 900);
  EXPECT_TRUE(log.Has("[Boosters] sharedPrice.coinCost"));
  LogCapture quiet;
  BoosterConfig::WithDefaults()->Sanitize();
  EXPECT_TRUE(quiet.lines.empty());
}

TEST(BoosterConfig, TheAssetOverridesFieldByFieldAndIsSanitized) {
  ConfigFolder folder("config-asset");
  // The folder is mounted but empty. A missing asset yields null, not a default config.
  EXPECT_EQ(BoosterConfig::Load(), nullptr);
  folder.Write("BoosterConfig", R"({"useSharedPrice": false,
    "bomb": {"coinCost": 40, "freeChargesPerLevel": -9, "splashRadius": 2.5},
    "rocketStrike": null,
    "multiShot": {"ballCount": 7}})");
  LogCapture log;
  auto config = BoosterConfig::Load();
  ASSERT_NE(config, nullptr);
  // The 40 coins come from the asset, both charge counts from the defaults. If the asset's
  // useSharedPrice were not applied, this would read 900, 3 and 1.
  EXPECT_EQ(config->PriceFor(BoosterId::Bomb), BoosterPrice(40, 1, 1));
  EXPECT_EQ(config->ChargesFor(BoosterId::Bomb), 0);
  EXPECT_TRUE(log.Has("Bomb.freeChargesPerLevel"));
  EXPECT_FLOAT_EQ(config->bomb->splashRadius, 2.5f);
  EXPECT_FLOAT_EQ(config->bomb->forceRadius, 3.6f);
  // An explicit null removes the section, unlike the omitted bigCannon below, which keeps its
  // default one.
  EXPECT_EQ(config->rocketStrike, nullptr);
  EXPECT_EQ(config->multiShot->ballCount, 7);
  EXPECT_EQ(config->multiShot->shots, 2);
  EXPECT_NE(config->bigCannon, nullptr);
}

TEST(BoosterConfig, HostileTuningNumbersAreHeldToTheirRangesWithAWarning) {
  ConfigFolder folder("config-hostile");
  folder.Write("BoosterConfig", R"({
    "bigCannon": {"unlockLevel": -1, "shots": 2147483647, "activateSlowMotion": 0, "penetration": 1e30},
    "infiniteAmmo": {"duration": -1},
    "multiShot": {"ballCount": 2147483647, "formation": 7, "spreadDegrees": -1},
    "rocketStrike": {"count": -1, "speed": 0, "turnRate": -1, "explosionLifetime": 1e300,
                     "impactFx": {"signature": {"maxLive": 2147483647, "emission": {"full": -1}},
                                  "layers": [{"chance": 5}], "textCooldown": -1, "maxVictimHits": 2147483647}},
    "bomb": {"gravityScale": 0, "splashRadius": -1, "unlockLevel": 2147483647}})");
  struct Case {
    const char* warning;
    float used;
    float got;
  };
  LogCapture log;
  const auto config = BoosterConfig::Load();
  ASSERT_NE(config, nullptr);
  // Built after the null check because the rows read through config. On loading, an excessive
  // value stops at the upper bound, so 2147483647 shots become 100, not the default. The
  // penetration row matches just the start of its message, leaving out how 1e30 is printed.
  const Case cases[] = {
      {"field 'bigCannon.unlockLevel' -1 is outside 1..100000; using 1", 1.0f, float(config->bigCannon->unlockLevel)},
      {"field 'bigCannon.shots' 2147483647 is outside 1..100; using 100", 100.0f, float(config->bigCannon->shots)},
      {"field 'bigCannon.activateSlowMotion' 0 is outside 0.05..1; using 0.05", 0.05f,
       config->bigCannon->activateSlowMotion},
      {"field 'bigCannon.penetration'", 1.0f, config->bigCannon->penetration},
      {"field 'infiniteAmmo.duration' -1 is outside 0..600; using 0", 0.0f, config->infiniteAmmo->duration},
      {"field 'multiShot.ballCount' 2147483647 is outside 1..50; using 50", 50.0f, float(config->multiShot->ballCount)},
      {"field 'multiShot.formation' 7 is outside 0..1; using 1", 1.0f, float(config->multiShot->formation)},
      {"field 'multiShot.spreadDegrees' -1 is outside 0..180; using 0", 0.0f, config->multiShot->spreadDegrees},
      {"field 'rocketStrike.count' -1 is outside 1..20; using 1", 1.0f, float(config->rocketStrike->count)},
      {"field 'rocketStrike.speed' 0 is outside 0.1..1000; using 0.1", 0.1f, config->rocketStrike->speed},
      {"field 'rocketStrike.turnRate' -1 is outside 1..10000; using 1", 1.0f, config->rocketStrike->turnRate},
      {"field 'rocketStrike.impactFx.signature.maxLive' 2147483647 is outside 0..64; using 64", 64.0f,
       float(config->rocketStrike->impactFx->signature.maxLive)},
      {"field 'rocketStrike.impactFx.signature.emission.full' -1 is outside 0..1; using 0", 0.0f,
       config->rocketStrike->impactFx->signature.emission.full},
      {"field 'rocketStrike.impactFx.layers[0].chance' 5 is outside 0..1; using 1", 1.0f,
       config->rocketStrike->impactFx->layers.at(0).chance},
      {"field 'rocketStrike.impactFx.textCooldown' -1 is outside 0..60; using 0", 0.0f,
       config->rocketStrike->impactFx->textCooldown},
      {"field 'rocketStrike.impactFx.maxVictimHits' 2147483647 is outside 0..64; using 64", 64.0f,
       float(config->rocketStrike->impactFx->maxVictimHits)},
      {"field 'bomb.gravityScale' 0 is outside 0.1..100; using 0.1", 0.1f, config->bomb->gravityScale},
      {"field 'bomb.splashRadius' -1 is outside 0..100; using 0", 0.0f, config->bomb->splashRadius},
      {"field 'bomb.unlockLevel' 2147483647 is outside 1..100000; using 100000", 100000.0f,
       float(config->bomb->unlockLevel)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(log.Has(c.warning)) << c.warning;
    EXPECT_FLOAT_EQ(c.got, c.used) << c.warning;
  }
  // Beyond a float's reach the reader keeps the default; in reach, the bound is used.
  EXPECT_FLOAT_EQ(config->rocketStrike->explosionLifetime, RocketStrikeConfig{}.explosionLifetime);
}

TEST(BoosterCatalog, AnEntryIdBeyondTheBoostersIsHeldToThemWithAWarning) {
  ConfigFolder folder("catalog-hostile");
  // Bad ids move to the nearest booster and their entries are kept, so the list still holds three.
  // That puts two entries on id 0, and the name lookup returns A because the first one wins.
  folder.Write("BoosterCatalog", R"({"entries": [{"id": 0, "displayName": "A"}, {"id": -1}, {"id": 2147483647}]})");
  LogCapture log;
  BoosterCatalog catalog;
  ASSERT_TRUE(engine::Resources::TryLoadConfig(BoosterCatalog::ResourceName, catalog));
  ASSERT_EQ(catalog.entries.size(), 3u);
  EXPECT_EQ(catalog.entries[1].id, BoosterId::BigCannon);
  EXPECT_EQ(catalog.entries[2].id, BoosterId::Bomb);
  EXPECT_EQ(catalog.DisplayNameOf(BoosterId::BigCannon), "A");
  EXPECT_TRUE(log.Has("field 'entries[1].id' -1 is outside 0..4; using 0"));
  EXPECT_TRUE(log.Has("field 'entries[2].id' 2147483647 is outside 0..4; using 4"));
}

TEST(BoosterConfig, TheShippedAssetsLoadCleanly) {
  LogCapture log;
  // No ConfigFolder is mounted here, so this reads the real assets. The capture is checked after
  // the catalog has loaded as well, so a warning from either asset fails the test.
  const auto config = BoosterConfig::Load();
  ASSERT_NE(config, nullptr);
  for (BoosterId id : BoosterIds::All) {
    EXPECT_EQ(config->PriceFor(id), BoosterPrice(900, 3, 1));
    EXPECT_EQ(config->ChargesFor(id), 1);
    EXPECT_EQ(config->UnlockLevelFor(id), 1);
  }
  ASSERT_NE(config->rocketStrike->impactFx, nullptr);
  EXPECT_EQ(config->rocketStrike->impactFx->mode, ImpactFxMode::Signature);
  EXPECT_EQ(config->multiShot->formation, Quorvel::Gameplay::SpreadFormation::Ring);
  {
    engine::Runtime runtime;
    ASSERT_NE(BoosterCatalog::Default(), nullptr);
    EXPECT_EQ(BoosterCatalog::Default()->DisplayNameOf(BoosterId::TripleShot), "Multi Shot");
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST(BoosterCopy, TextsOfEveryBoosterAndOfAnUnknownId) {
  struct Case {
    int id;
    const char *name, *description, *prompt, *tapKeyword, *keyword, *glyph;
  };
  // For the five known boosters, the tap keyword occurs in the prompt and the keyword in the
  // description with the same letter case, which is why Bomb has both bomb and Bomb. Change these
  // texts together. For the unknown id the number serves as the name.
  const Case cases[] = {
      {0, "Heavy Ball", "Heavy Balls deal massive damage!", "Tap to throw Heavy Ball", "Heavy Ball", "Heavy Balls", "◉"},
      {1, "Infinite Ammo", "Keep firing — shots stop costing balls!", "Tap for Infinite Ammo", "Infinite Ammo",
       "Keep firing", "∞"},
      {2, "Multi Shot", "Launch 5 consecutive shots!", "Tap to fire Multi Shot", "Multi Shot", "shots", "x5"},
      {3, "Rockets", "Rockets hunt down whatever is left standing!", "Tap to throw Rockets", "Rockets", "Rockets", "▲"},
      {4, "Bomb", "Use a Bomb for a powerful explosion!", "Tap to throw a bomb", "bomb", "Bomb", "✸"},
      {7, "7", "Get an extra charge!", "Tap to use 7", "", "", "?"},
  };
  for (const Case& c : cases) {
    const auto id = static_cast<BoosterId>(c.id);
    EXPECT_EQ(BoosterCopy::DisplayName(id), c.name);
    EXPECT_EQ(BoosterCopy::Description(id), c.description);
    EXPECT_EQ(BoosterCopy::TutorialTapPrompt(id), c.prompt);
    EXPECT_EQ(BoosterCopy::TutorialTapKeyword(id), c.tapKeyword);
    EXPECT_EQ(BoosterCopy::TutorialKeyword(id), c.keyword);
    EXPECT_EQ(BoosterCopy::Glyph(id), c.glyph);
  }
  EXPECT_EQ(BoosterCopy::Notice(BoosterId::TripleShot, false), "Multi Shot ready — tap to fire a volley!");
  EXPECT_EQ(BoosterCopy::Notice(BoosterId::Bomb, true), "Tap where to drop the Bomb!");
  EXPECT_EQ(BoosterCopy::Notice(BoosterId::Bomb, false), "");
  EXPECT_EQ(BoosterCopy::Notice(BoosterId::RocketStrike, true), "");
}

TEST(BoosterCopy, LockedNotice) {
  struct Case {
    BoosterId id;
    int unlock, player;
    const char* expected;
  };
  // The order of the checks matters: an unlock level of 100000 means coming soon even to a player
  // at 200000, so it comes before readiness, while 99999 is still printed. After that the gap
  // decides: 12 - 11 = 1 gives NEXT, 12 - 5 = 7 names the level.
  const Case cases[] = {
      {BoosterId::Bomb, 100000, 200000, "Bomb is coming soon!"},
      {BoosterId::Bomb, 12, 12, "Bomb is ready!"},
      {BoosterId::Bomb, 12, 30, "Bomb is ready!"},
      {BoosterId::Bomb, 12, 11, "Bomb unlocks NEXT level!"},
      {BoosterId::Bomb, 12, 5, "Bomb unlocks at Level 12!"},
      {BoosterId::TripleShot, 99999, 1, "Multi Shot unlocks at Level 99999!"},
      // The difference is taken without wrapping.
      {BoosterId::Bomb, 99999, std::numeric_limits<int>::min(), "Bomb unlocks at Level 99999!"},
  };
  // In the last row the gap is 99999 + 2147483648 = 2147583647, more than a 32-bit int holds.
  // Wrapped, it would be negative and the booster would pass as ready.
  for (const Case& c : cases) EXPECT_EQ(BoosterCopy::LockedNotice(c.id, c.unlock, c.player), c.expected);
}

TEST(BoosterCatalog, FirstEntryDecidesAndBlankTextsFallBack) {
  BoosterCatalog catalog;
  // The first Bomb entry has a blank name and an empty description. Both fall back to the
  // BoosterCopy texts and not to the second Bomb entry, whose texts stay unused.
  catalog.entries = {{BoosterId::Bomb, "bomb-icon", "  ", ""},
                     {BoosterId::Bomb, "other", "Mega Bomb", "Later entry"},
                     {BoosterId::RocketStrike, "", "Missiles", "Fly!"}};
  EXPECT_EQ(catalog.DisplayNameOf(BoosterId::Bomb), "Bomb");
  EXPECT_EQ(catalog.DescriptionOf(BoosterId::Bomb), "Use a Bomb for a powerful explosion!");
  EXPECT_EQ(catalog.IconOf(BoosterId::Bomb), "bomb-icon");
  EXPECT_EQ(catalog.DisplayNameOf(BoosterId::RocketStrike), "Missiles");
  EXPECT_EQ(catalog.DescriptionOf(BoosterId::RocketStrike), "Fly!");
  EXPECT_EQ(catalog.DisplayNameOf(BoosterId::BigCannon), "Heavy Ball");
  EXPECT_EQ(catalog.IconOf(BoosterId::BigCannon), "");
  EXPECT_EQ(catalog.Find(BoosterId::InfiniteAmmo), nullptr);
}

TEST(BoosterCatalog, DefaultLoadsOnceAndWarnsOnceWhenMissing) {
  ConfigFolder folder("catalog");
  EXPECT_EQ(BoosterCatalog::Default(), nullptr) << "no runtime, no catalog";
  {
    engine::Runtime runtime;
    {
      LogCapture log;
      EXPECT_EQ(BoosterCatalog::Default(), nullptr);
      // The failure itself is cached, so the second call neither finds a catalog nor repeats the
      // warning.
      EXPECT_EQ(BoosterCatalog::Default(), nullptr);
      EXPECT_EQ(log.Count("Resources/BoosterCatalog không tồn tại"), 1);
    }
    // Write() also drops the engine's cached assets, so the null that follows comes from what the
    // catalog remembers for this runtime.
    folder.Write("BoosterCatalog", R"({"entries": [{"id": 4, "displayName": "Boom", "icon": "b"}]})");
    EXPECT_EQ(BoosterCatalog::Default(), nullptr);  // the absence stays cached
  }
  // Every runtime resolves it afresh and keeps its own: a second one in the same process
  // shares nothing with the first.
  engine::Runtime runtime;
  // The earlier runtime has ended and its cached absence with it, so the file is found now. The
  // pointer is kept for the identity check at the end.
  const BoosterCatalog* catalog = BoosterCatalog::Default();
  ASSERT_NE(catalog, nullptr);
  EXPECT_EQ(catalog->DisplayNameOf(BoosterId::Bomb), "Boom");
  folder.Write("BoosterCatalog", R"({"entries": [{"id": 4, "displayName": "Kaboom"}]})");
  {
    // While it lives, the inner runtime is the one Default() answers for. When its scope closes
    // the outer one takes over again with its own catalog, untouched by the new file and the
    // unload.
    engine::Runtime second;
    ASSERT_NE(BoosterCatalog::Default(), nullptr);
    EXPECT_EQ(BoosterCatalog::Default()->DisplayNameOf(BoosterId::Bomb), "Kaboom");
  }
  EXPECT_EQ(BoosterCatalog::Default(), catalog);
  EXPECT_EQ(catalog->DisplayNameOf(BoosterId::Bomb), "Boom");
}

}  // namespace
