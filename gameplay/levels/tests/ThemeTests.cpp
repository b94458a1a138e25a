/*
 * Exercises the level theming chain from its rules up to the repository that serves dressed
 * levels. An in-memory catalog says which type and size pairs exist, and a rule set says what may
 * replace what. The resolver combines the two into a substitution for one object, the transform
 * applies it to whole levels, and the themed repository keeps the result. Most results are shared
 * pointers, so many checks compare pointers to tell "the same object" from "an equal copy". The
 * asset tests depend on the current runtime and the global assets root, so their order of writing,
 * resetting and loading matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/LevelJson.h"
#include "gameplay/levels/ObjectSubstitutionResolver.h"
#include "gameplay/levels/ObjectThemeLevelTransform.h"
#include "gameplay/levels/SupermarketThemeConfig.h"
#include "gameplay/levels/SupermarketThemeDefaults.h"
#include "gameplay/levels/ThemedLevelRepository.h"
#include "gameplay/levels/TypeSizeKey.h"
#include "gameplay/levels/UnlockThemeFilter.h"

namespace {

using Quorvel::Level::LevelJson;
using Quorvel::Level::LevelPtr;
using Quorvel::Objects::ObjectType;
using Quorvel::Objects::TypeSizeKey;
using Quorvel::Theming::LongPiecePolicy;
using Quorvel::Theming::ObjectSubstitutionResolver;
using Quorvel::Theming::ObjectThemeRuleSet;
using Quorvel::Theming::SubstitutionKind;
using Quorvel::Theming::SupermarketThemeDefaults;
using Quorvel::Theming::ThemeRule;
using Quorvel::Util::FloatTriplet;

// Catalog whose contents are exactly what a test adds. Resolvers are given its raw address, so it
// is declared before them and outlives them.
class FakeCatalog : public Quorvel::Objects::IObjectCatalog {
 public:
  FakeCatalog& Add(ObjectType type, FloatTriplet size) {
    // A set, so adding the same pair twice has no further effect. What counts as the same size is
    // decided by how TypeSizeKey compares, both here and in Supports.
    entries.insert({type, size});
    return *this;
  }
  bool Supports(ObjectType type, const FloatTriplet& size) const override { return entries.count({type, size}) != 0; }
  std::set<TypeSizeKey> entries;
};

// Builds a rule set with short defaults: active from level 1, with 0 as the end meaning no upper
// limit, splits of up to three pieces, and quarter turns allowed. The last five arguments are
// positional, so a test that changes a later one has to spell out those before it, as in
// Rules(rules, fallbacks, 3, 2).
std::shared_ptr<const ObjectThemeRuleSet> Rules(std::vector<ThemeRule> rules, std::vector<ObjectType> fallbacks = {},
                                                int maxSplit = 3, int preferOwn = 0, int start = 1, int end = 0,
                                                bool quarterTurns = true) {
  return std::make_shared<const ObjectThemeRuleSet>("Test", true, start, end, rules, fallbacks, quarterTurns,
                                                    LongPiecePolicy::Split, maxSplit, preferOwn);
}

TEST(ObjectThemeRuleSetTest, ConstructionNormalisesItsInputs) {
  // The inputs are out of range or repeated on purpose. The start -4 becomes 1, the end -1 becomes
  // 0, a split limit of 1 is raised to 2 because one piece is no split, and a preference for own
  // splits of 1 piece is turned off as 0.
  const ObjectThemeRuleSet set("", true, -4, -1,
                               {{ObjectType::BoxSquare, {}, false},
                                {ObjectType::BoxSquare, {ObjectType::PS1_01}, false},
                                {ObjectType::BoxSquare, {ObjectType::PS1_02}, false}},
                               {ObjectType::IS1, ObjectType::MS1_01, ObjectType::IS1}, true, LongPiecePolicy::Split, 1, 1);
  EXPECT_EQ(set.ThemeId(), "Theme");
  EXPECT_EQ(set.StartLevel(), 1);
  EXPECT_EQ(set.EndLevel(), 0);
  EXPECT_EQ(set.MaxSplitPieces(), 2);
  EXPECT_EQ(set.PreferOwnSplitPieces(), 0);
  // Three rows for one source leave one rule: the empty row is passed over, the first row with a
  // candidate wins, and the later PS1_02 row is ignored.
  EXPECT_EQ(set.RuleCount(), 1);
  ThemeRule rule;
  ASSERT_TRUE(set.TryGetRule(ObjectType::BoxSquare, rule));
  EXPECT_EQ(rule.candidates, std::vector<ObjectType>{ObjectType::PS1_01}) << "an empty row does not hide a later one";
  // Repeated fallbacks keep their first position, so the order of preference survives the removal
  // of duplicates.
  EXPECT_EQ(set.FallbackCandidates(), (std::vector<ObjectType>{ObjectType::IS1, ObjectType::MS1_01}));
}

TEST(ObjectThemeRuleSetTest, ActiveRangeOfTheDefaultsAndAnEnd) {
  const auto defaults = SupermarketThemeDefaults::CreateRuleSet();
  EXPECT_EQ(defaults->ThemeId(), "Supermarket");
  EXPECT_EQ(defaults->RuleCount(), 15);
  EXPECT_FALSE(defaults->IsActiveFor(25));
  EXPECT_TRUE(defaults->IsActiveFor(26));
  // Both ends of the range are inclusive: 26..30 covers 30 but not 31.
  const auto ended = Rules({{ObjectType::CanCone, {ObjectType::LT1_01}, false}}, {}, 3, 0, 26, 30);
  EXPECT_TRUE(ended->IsActiveFor(30));
  EXPECT_FALSE(ended->IsActiveFor(31));
  EXPECT_FALSE(Rules({})->IsActiveFor(40)) << "a set without rules is never active";
}

TEST(ObjectSubstitutionResolverTest, ArgumentsAreRequired) {
  FakeCatalog catalog;
  EXPECT_THROW(ObjectSubstitutionResolver(nullptr, Rules({})), std::invalid_argument);
  EXPECT_THROW(ObjectSubstitutionResolver(&catalog, nullptr), std::invalid_argument);
}

// One row of the resolver table. The source is a BoxSquare of the given size, and its one rule
// offers PS1_02. Unresolved rows expect no pieces, so their two lists are empty.
struct ResolveCase {
  const char* name;
  FloatTriplet source;
  std::vector<std::pair<ObjectType, FloatTriplet>> catalog;
  int maxSplit;
  SubstitutionKind kind;
  // Distances of the piece centres from the centre of the source. For 5 as 3 + 2 the source spans
  // -2.5 to 2.5: the first piece covers -2.5 to 0.5 with its centre at -1, the second 0.5 to 2.5
  // with its centre at 1.5.
  std::vector<float> offsets;  // of the pieces, in order
  std::vector<float> lengths;  // each piece's size along the split axis (x)
};

class ResolveTable : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, SubstitutesByTheRules) {
  const ResolveCase& c = GetParam();
  FakeCatalog catalog;
  for (const auto& [type, size] : c.catalog) catalog.Add(type, size);
  ObjectSubstitutionResolver resolver(&catalog,
                                      Rules({{ObjectType::BoxSquare, {ObjectType::PS1_02}, false}}, {}, c.maxSplit));
  const auto result = resolver.Resolve(ObjectType::BoxSquare, c.source, 30);
  EXPECT_EQ(result->Kind(), c.kind);
  // Fatal on a mismatch, because the loop below indexes the pieces by the expected count.
  ASSERT_EQ(result->Pieces().size(), c.offsets.size());
  for (std::size_t i = 0; i < c.offsets.size(); ++i) {
    EXPECT_FLOAT_EQ(result->Pieces()[i].Offset, c.offsets[i]) << i;
    EXPECT_FLOAT_EQ(result->Pieces()[i].Size.x, c.lengths[i]) << i;
  }
}

const auto PS = ObjectType::PS1_02;
// The quarter turn row has its length on z, so swapping x and z gives the catalog's 3 x 1 x 1. In
// the square row the sides differ by just 0.0005; a swap would match the catalog entry, but sides
// that close count as equal and no turn is tried. For length 4 both 3 + 1 and 2 + 2 use two
// pieces, and the even pair is preferred over taking the longest first. The last two rows differ
// in the limit alone: four unit pieces fail at 3 and pass at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTable,
    ::testing::Values(
        ResolveCase{"direct", {2, 1, 1}, {{PS, {2, 1, 1}}}, 3, SubstitutionKind::Direct, {0.0f}, {2.0f}},
        ResolveCase{"quarter turn", {1, 1, 3}, {{PS, {3, 1, 1}}}, 3, SubstitutionKind::QuarterTurn, {0.0f}, {3.0f}},
        ResolveCase{"square footprint never turns", {1, 1, 1.0005f}, {{PS, {1.0005f, 1, 1}}}, 3,
                    SubstitutionKind::Unresolved, {}, {}},
        ResolveCase{"4 as 2 + 2, not 3 + 1", {4, 1, 1}, {{PS, {1, 1, 1}}, {PS, {2, 1, 1}}, {PS, {3, 1, 1}}}, 3,
                    SubstitutionKind::Split, {-1.0f, 1.0f}, {2.0f, 2.0f}},
        ResolveCase{"5 as 3 + 2", {5, 1, 1}, {{PS, {2, 1, 1}}, {PS, {3, 1, 1}}}, 3, SubstitutionKind::Split,
                    {-1.0f, 1.5f}, {3.0f, 2.0f}},
        ResolveCase{"2.5 never splits", {2.5f, 1, 1}, {{PS, {1, 1, 1}}}, 3, SubstitutionKind::Unresolved, {}, {}},
        ResolveCase{"17 never splits", {17, 1, 1}, {{PS, {1, 1, 1}}}, 20, SubstitutionKind::Unresolved, {}, {}},
        ResolveCase{"needs more pieces than allowed", {4, 1, 1}, {{PS, {1, 1, 1}}}, 3, SubstitutionKind::Unresolved,
                    {}, {}},
        ResolveCase{"allowed four pieces", {4, 1, 1}, {{PS, {1, 1, 1}}}, 4, SubstitutionKind::Split,
                    {-1.5f, -0.5f, 0.5f, 1.5f}, {1.0f, 1.0f, 1.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) {
      // GoogleTest accepts just letters, digits and underscores in parameter names, so "5 as 3 +
      // 2" becomes "5_as_3___2". Names must stay distinct after this replacement, since duplicates
      // are rejected.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// With two candidates that both fit, the level picks the slot: even levels take the first and odd
// levels the second. Negative levels must follow the same pattern, although -1 % 2 is -1 in C++
// and would not be a valid index.
TEST(ObjectSubstitutionResolverTest, VariantSlotRotatesWithTheLevel) {
  FakeCatalog catalog;
  catalog.Add(ObjectType::PC1_01, {1, 1, 1}).Add(ObjectType::PC1_02, {1, 1, 1});
  ObjectSubstitutionResolver resolver(&catalog, SupermarketThemeDefaults::CreateRuleSet());
  for (int level : {26, 28, -2}) {
    EXPECT_EQ(resolver.Resolve(ObjectType::CanCylinder, {1, 1, 1}, level)->Pieces()[0].Type, ObjectType::PC1_01) << level;
  }
  for (int level : {27, 29, -1}) {
    EXPECT_EQ(resolver.Resolve(ObjectType::CanCylinder, {1, 1, 1}, level)->Pieces()[0].Type, ObjectType::PC1_02) << level;
  }
  // Six lookups have been made by now, yet they share two cached results, so the cache depends on
  // the slot and not on the level itself.
  EXPECT_EQ(resolver.CachedCount(), 2) << "one result per variant slot";
  // Compares the returned pointers. A width of 1.00004 falls on the same cache entry as 1, and
  // levels 30 and 26 are both even, so they share a slot.
  EXPECT_EQ(resolver.Resolve(ObjectType::CanCylinder, {1.00004f, 1, 1}, 30), resolver.Resolve(ObjectType::CanCylinder, {1, 1, 1}, 26));
}

TEST(ObjectSubstitutionResolverTest, TypesWithoutRulesAndCandidatesThatAreReplaced) {
  FakeCatalog catalog;
  catalog.Add(ObjectType::IS1, {1, 1, 1}).Add(ObjectType::GC1_04, {1, 1, 1});
  ObjectSubstitutionResolver defaults(&catalog, SupermarketThemeDefaults::CreateRuleSet());
  for (ObjectType t : {ObjectType::Wormhole, ObjectType::Tnt, ObjectType::Disc}) {
    // Unchanged means that the type has no rule. It differs from Unresolved, where a rule exists
    // but nothing in the catalog fits.
    EXPECT_EQ(defaults.Resolve(t, {1, 1, 1}, 30)->Kind(), SubstitutionKind::Unchanged);
  }
  // A candidate that is itself a source never stands in; the next one does.
  ObjectSubstitutionResolver resolver(&catalog, Rules({{ObjectType::IceCylinder, {ObjectType::BoxSquare, ObjectType::IS1}, false},
                                                       {ObjectType::BoxSquare, {ObjectType::GC1_04}, false}}));
  EXPECT_EQ(resolver.Resolve(ObjectType::IceCylinder, {1, 1, 1}, 30)->Pieces()[0].Type, ObjectType::IS1);
}

// A box of length 4 can become two PS1_02 of length 2 from its own rule, or one whole IS1 from the
// fallbacks. By default the whole fallback wins, as it keeps the object in one piece.
TEST(ObjectSubstitutionResolverTest, WholeFallbacksComeBeforeSplitsUnlessOwnSplitsArePreferred) {
  FakeCatalog catalog;
  catalog.Add(ObjectType::PS1_02, {2, 1, 1}).Add(ObjectType::IS1, {4, 1, 1});
  const std::vector<ThemeRule> rules{{ObjectType::BoxSquare, {ObjectType::PS1_02}, false}};
  ObjectSubstitutionResolver plain(&catalog, Rules(rules, {ObjectType::IS1}));
  const auto whole = plain.Resolve(ObjectType::BoxSquare, {4, 1, 1}, 30);
  EXPECT_EQ(whole->Kind(), SubstitutionKind::Direct);
  EXPECT_EQ(whole->Pieces()[0].Type, ObjectType::IS1);
  // The 3 is the usual split limit and the 2 is the preference for own splits. The 2 + 2 split has
  // two pieces, so it now goes ahead of the fallback.
  ObjectSubstitutionResolver preferOwn(&catalog, Rules(rules, {ObjectType::IS1}, 3, 2));
  const auto own = preferOwn.Resolve(ObjectType::BoxSquare, {4, 1, 1}, 30);
  EXPECT_EQ(own->Kind(), SubstitutionKind::Split);
  EXPECT_EQ(own->Pieces().size(), 2u);
  EXPECT_EQ(own->Pieces()[0].Type, ObjectType::PS1_02);
}

// --- the level transform ------------------------------------------------------------------

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    catalog.Add(ObjectType::PS1_02, {1, 1, 1}).Add(ObjectType::MS1_01, {3, 1, 1});
    // IS1 is not in the catalog at any size, so IceSquare has a rule that cannot be met. The tests
    // use it to get unresolved rows.
    resolver = std::make_shared<ObjectSubstitutionResolver>(
        &catalog, Rules({{ObjectType::BoxSquare, {ObjectType::PS1_02}, false},
                         {ObjectType::StoneSquare, {ObjectType::MS1_01}, false},
                         {ObjectType::IceSquare, {ObjectType::IS1}, false}},
                        {}, 3, 0, 26));
    transform = std::make_shared<Quorvel::Theming::ObjectThemeLevelTransform>(
        resolver, [this](const std::string& w) { warnings.push_back(w); });
  }

  // Ten rows of cans and one 3-long box (which splits into three boxes) at row 4.
  static LevelPtr TenRows(int level) {
    std::string rows;
    for (int i = 0; i < 10; ++i) {
      if (!rows.empty()) rows += ", ";
      // Type 41 is BoxSquare. Its rotation is a quarter turn about y, which makes the pieces'
      // offsets run along z in the level instead of x.
      rows += i == 4 ? R"({"tableId": 1, "type": 41, "size": {"x": 3, "y": 1, "z": 1}, "pos": {"x": 1, "y": 0.5, "z": 0}, "rot": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}})"
                     : R"({"tableId": 1, "type": 1, "size": {"x": 1, "y": 1, "z": 1}, "pos": {"x": )" + std::to_string(i) + R"(, "y": 0.5, "z": 0}})";
    }
    return LevelJson::Parse("{\"levelIndex\": " + std::to_string(level) + ", \"moveCount\": 2, \"difficulty\": 1, " +
                            R"("stages": [{"tables": [{"id": 1}], "blockers": [{"width": 1}], "objects": [)" + rows +
                            "]}, {\"tables\": [{\"id\": 2}], \"objects\": [{\"tableId\": 2, \"type\": 1}]}]}");
  }

  FakeCatalog catalog;
  std::shared_ptr<ObjectSubstitutionResolver> resolver;
  std::shared_ptr<Quorvel::Theming::ObjectThemeLevelTransform> transform;
  std::vector<std::string> warnings;
};

TEST_F(TransformTest, LevelsOutsideTheRangeOrWithNothingToReplaceComeBackAsTheSource) {
  // Level 10 lies before the start at 26. The cans below are at level 30, inside the range, but
  // have no rule. Both must return the very same pointer, without a copy.
  const LevelPtr early = TenRows(10);
  EXPECT_EQ(transform->Apply(early, nullptr), early);
  const LevelPtr cans = LevelJson::Parse(R"({"levelIndex": 30, "stages": [{"objects": [{"type": 1}]}]})");
  EXPECT_EQ(transform->Apply(cans, nullptr), cans);
  EXPECT_EQ(transform->Apply(nullptr, nullptr), nullptr);
  EXPECT_THROW(Quorvel::Theming::ObjectThemeLevelTransform(nullptr), std::invalid_argument);
}

TEST_F(TransformTest, ASplitRowBecomesItsPiecesInPlace) {
  const LevelPtr source = TenRows(30);
  Quorvel::Theming::LevelThemeStats stats;
  const LevelPtr themed = transform->Apply(source, &stats);
  ASSERT_NE(themed, source);
  EXPECT_EQ(themed->levelIndex, 30);
  EXPECT_EQ(themed->moveCount, 2);
  EXPECT_EQ(themed->difficulty, Quorvel::Level::LevelDifficulty::Hard);
  const auto& sourceStage = *(*source->stages)[0];
  const auto& stage = *(*themed->stages)[0];
  // Nine untouched rows plus three pieces make twelve.
  ASSERT_EQ(stage.objects->size(), 12u);
  EXPECT_EQ(stage.tables, sourceStage.tables);
  EXPECT_EQ(stage.blockers, sourceStage.blockers);
  EXPECT_EQ((*themed->stages)[1], (*source->stages)[1]) << "an unchanged stage is shared";
  // Pointers are compared, so untouched rows must be shared with the source and keep their order.
  // The pieces take indexes 4 to 6; after them everything has moved by two, so themed index 7 is
  // source index 5.
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*stage.objects)[i], (*sourceStage.objects)[i]) << i;
  for (int i = 7; i < 12; ++i) EXPECT_EQ((*stage.objects)[i], (*sourceStage.objects)[i - 2]) << i;
  // The pieces lie along the source's own x axis, which its quarter turn points along -z.
  const float expectedZ[] = {1.0f, 0.0f, -1.0f};
  for (int i = 0; i < 3; ++i) {
    const auto& piece = *(*stage.objects)[4 + i];
    EXPECT_EQ(piece.type, ObjectType::PS1_02);
    EXPECT_EQ(piece.tableId, 1);
    EXPECT_FLOAT_EQ(piece.pos.x, 1.0f);
    EXPECT_FLOAT_EQ(piece.pos.z, expectedZ[i]) << "rounded to 4 decimals";
    EXPECT_EQ(piece.rot, sourceStage.objects->at(4)->rot);
  }
  EXPECT_EQ(stats.Levels, 1);
  EXPECT_EQ(stats.ThemedLevels, 1);
  // The statistics cover all stages: ten rows plus the second stage's one before, and two more
  // after the split. The same second stage object brings Unchanged to 10.
  EXPECT_EQ(stats.ObjectsBefore, 11);
  EXPECT_EQ(stats.ObjectsAfter, 13);
  EXPECT_EQ(stats.Split, 1);
  EXPECT_EQ(stats.SplitPieces, 3);
  EXPECT_EQ(stats.Unchanged, 10);
  EXPECT_EQ(stats.Replaced(), 1);
  // Counts source objects and not pieces, so one box that became three adds 1.
  EXPECT_EQ((stats.Mapping[{ObjectType::BoxSquare, ObjectType::PS1_02}]), 1);
  // The figures are direct swaps, quarter turns, splits with their piece count, and objects kept
  // as they are. The last is 0 although Unchanged is 10, so objects without a rule are not counted
  // there.
  EXPECT_EQ(stats.Summary(), "0 đổi thẳng · 0 xoay 90° · 1 tách (→ 3 mảnh) · 0 giữ nguyên");
  stats.Reset();
  EXPECT_EQ(stats.Levels, 0);
  EXPECT_TRUE(stats.Mapping.empty());
}

TEST_F(TransformTest, TurnedPiecesTurnAndUnresolvedRowsStayWithOneWarning) {
  // Type 21 is StoneSquare, whose candidate exists just as 3 x 1 x 1 and so has to be turned to
  // cover 1 x 1 x 3. Type 61 is IceSquare, which finds no match. The first row leaves out its
  // rotation on purpose.
  const LevelPtr level = LevelJson::Parse(R"({"levelIndex": 27, "stages": [{"objects": [
      {"tableId": 3, "type": 21, "size": {"x": 1, "y": 1, "z": 3}, "pos": {"x": 1, "y": 2, "z": 3}},
      {"tableId": 3, "type": 61, "size": {"x": 2, "y": 1, "z": 1}},
      {"tableId": 3, "type": 61, "size": {"x": 2, "y": 1, "z": 1}}]}]})");
  Quorvel::Theming::LevelThemeStats stats;
  const LevelPtr themed = transform->Apply(level, &stats);
  const auto& turned = *(*(*themed->stages)[0]->objects)[0];
  EXPECT_EQ(turned.type, ObjectType::MS1_01);
  // The piece takes the catalog's own size, with x and z exchanged, and the added rotation makes
  // it cover the source's footprint again.
  EXPECT_EQ(turned.size, FloatTriplet(3, 1, 1));
  EXPECT_FLOAT_EQ(turned.rot.y, 0.70710677f) << "an all-zero rotation counts as the identity";
  EXPECT_FLOAT_EQ(turned.rot.w, 0.70710677f);
  EXPECT_EQ(stats.QuarterTurned, 1);
  EXPECT_EQ(stats.Unresolved, 2);
  // Keyed by type and size, with the number of rows that hit each pair as the value.
  EXPECT_EQ((stats.UnresolvedKinds[{ObjectType::IceSquare, FloatTriplet(2, 1, 1)}]), 2);
  // The second pass meets the same two rows, four encounters in all. The transform itself
  // remembers what it has warned about, so passing no statistics makes no difference.
  transform->Apply(level, nullptr);
  ASSERT_EQ(warnings.size(), 1u) << "one warning per type and size, across levels";
  // Searching backwards from position 0 is a test for a prefix, so the rest of the message may
  // change without breaking this.
  EXPECT_EQ(warnings[0].rfind("[Theme:Test] Không có vật thay cho IceSquare (2, 1, 1) ", 0), 0u) << warnings[0];
}

// Source repository that counts its calls. It parses a new level on each load, so two equal
// pointers from the themed repository can come just from that repository's cache.
class CountingRepository : public Quorvel::Level::ILevelRepository {
 public:
  int LevelCount() const override { return 40; }
  bool TryLoad(int levelIndex, LevelPtr& level) override {
    ++loads;
    // Level 99 stands for a failed load: the output is null and the result false, but the call has
    // still been counted.
    level = levelIndex == 99 ? nullptr : TransformTestLevel(levelIndex);
    return level != nullptr;
  }
  void ClearCache() override { ++clears; }
  static LevelPtr TransformTestLevel(int n) {
    return LevelJson::Parse("{\"levelIndex\": " + std::to_string(n) +
                            R"(, "stages": [{"objects": [{"type": 41, "size": {"x": 1, "y": 1, "z": 1}}]}]})");
  }
  int loads = 0;
  int clears = 0;
};

TEST_F(TransformTest, ThemedRepositoryCachesTheDressedLevel) {
  auto inner = std::make_shared<CountingRepository>();
  Quorvel::Theming::ThemedLevelRepository repository(inner, transform, 4);
  EXPECT_EQ(repository.LevelCount(), 40);
  LevelPtr first;
  LevelPtr second;
  ASSERT_TRUE(repository.TryLoad(30, first));
  ASSERT_TRUE(repository.TryLoad(30, second));
  // The same pointer and a single inner load show that the second request was answered without
  // loading or dressing the level again.
  EXPECT_EQ(first, second);
  EXPECT_EQ(inner->loads, 1);
  EXPECT_EQ((*(*first->stages)[0]->objects)[0]->type, ObjectType::PS1_02);
  LevelPtr failed;
  EXPECT_FALSE(repository.TryLoad(99, failed));
  EXPECT_EQ(failed, nullptr);
  // A failure is not kept, so a later request for that level can reach the inner repository again.
  EXPECT_FALSE(repository.IsCached(99));
  // Clearing must empty this cache and also be passed on, which the inner counter confirms.
  repository.ClearCache();
  EXPECT_FALSE(repository.IsCached(30));
  EXPECT_EQ(inner->clears, 1);
  EXPECT_THROW(Quorvel::Theming::ThemedLevelRepository(nullptr, transform, 4), std::invalid_argument);
  EXPECT_THROW(Quorvel::Theming::ThemedLevelRepository(inner, nullptr, 4), std::invalid_argument);
}

// --- the theme asset ----------------------------------------------------------------------

class ThemeAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetAssetsRoot(tmp.Path());
    Quorvel::Theming::SupermarketThemeConfig::ResetCache();
  }
  void TearDown() override {
    Quorvel::Theming::SupermarketThemeConfig::ResetCache();
    engine::Resources::SetAssetsRoot({});
    engine::Log::SetEchoToStderr(true);
  }
  // Replaces the asset. The stream is a temporary, so the file is flushed and closed when the
  // statement ends, before any load can read it. Rules already loaded stay as they are until
  // ResetCache is called.
  void Put(const std::string& text) {
    std::filesystem::create_directories(tmp / "config");
    std::ofstream(tmp / "config" / "SupermarketTheme.json") << text;
  }
  engine::testing::TempFolder tmp;
  engine::Runtime rt;  // the rules are kept in it
};

TEST_F(ThemeAssetTest, RulesComeFromTheAssetOrTheCodedDefaults) {
  auto rules = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
  EXPECT_EQ(rules->ThemeId(), "Supermarket");
  EXPECT_TRUE(rules->IsActiveFor(26)) << "missing asset: the coded defaults";
  EXPECT_EQ(Quorvel::Theming::SupermarketThemeConfig::LoadRules(), rules) << "loaded once";

  // Without this reset the next load would return the rules it already holds and not look at the
  // new file.
  Quorvel::Theming::SupermarketThemeConfig::ResetCache();
  // The coded defaults apply when there is no asset at all. They do not fill in rules for an asset
  // that is there but lists none.
  Put(R"({"startLevel": 5})");
  rules = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
  EXPECT_FALSE(rules->IsActiveFor(30)) << "a present asset without rules themes nothing";

  Quorvel::Theming::SupermarketThemeConfig::ResetCache();
  Put(R"({"startLevel": 5, "endLevel": 6, "rules": [{"source": 2, "candidates": [131]}]})");
  rules = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
  EXPECT_TRUE(rules->IsActiveFor(5));
  EXPECT_FALSE(rules->IsActiveFor(7));
}

// Hostile numbers in the asset come out in range, each with a warning.
TEST_F(ThemeAssetTest, TheAssetsNumbersAreHeldToTheirRanges) {
  Put(R"({"startLevel": -1, "endLevel": 2147483647, "longPieces": 7, "maxSplitPieces": 2147483647,
          "preferOwnSplitPieces": -1, "rules": [{"source": 2, "candidates": [131]}]})");
  // Created before the load, because that is when the warnings are written.
  engine::LogCapture log;
  const auto rules = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
  EXPECT_TRUE(rules->IsActiveFor(1)) << "the range starts at level 1";
  EXPECT_TRUE(rules->IsActiveFor(100000));
  EXPECT_FALSE(rules->IsActiveFor(100001)) << "and ends at the highest level an asset may name";
  // Each value is moved to the nearer end of its range and not to a default. The end level may be
  // 0, which means no end, while the start begins at 1.
  for (const char* warning : {"field 'startLevel' -1 is outside 1..100000; using 1",
                              "field 'endLevel' 2147483647 is outside 0..100000; using 100000",
                              "field 'longPieces' 7 is outside 0..1; using 1",
                              "field 'maxSplitPieces' 2147483647 is outside 2..16; using 16",
                              "field 'preferOwnSplitPieces' -1 is outside 0..16; using 0"}) {
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, std::string("Config 'SupermarketTheme': ") + warning))
        << warning;
  }
}

TEST_F(ThemeAssetTest, TwoRuntimesKeepRulesOfTheirOwn) {
  // Loaded before the second runtime exists, so these rules belong to the fixture's runtime.
  Put(R"({"startLevel": 5, "rules": [{"source": 2, "candidates": [131]}]})");
  const auto outer = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
  ASSERT_TRUE(outer->IsActiveFor(5));
  {
    // Becomes the current runtime until the end of this block, after which the fixture's runtime
    // is current again.
    engine::Runtime second;
    Put(R"({"startLevel": 5})");
    const auto inner = Quorvel::Theming::SupermarketThemeConfig::LoadRules();
    EXPECT_FALSE(inner->IsActiveFor(30)) << "read afresh, not the outer runtime's rules";
    Quorvel::Theming::SupermarketThemeConfig::ResetCache();
  }
  // The file on disk now has no rules, so getting the earlier pointer back proves that the outer
  // runtime still held its own.
  EXPECT_EQ(Quorvel::Theming::SupermarketThemeConfig::LoadRules(), outer)
      << "neither the inner load nor its reset reached the outer runtime";
}

TEST(SupermarketThemeConfigTest, ValidateAndRemapLevels) {
  Quorvel::Theming::SupermarketThemeConfig config;
  config.rules = {{ObjectType::BoxSquare, {ObjectType::PS1_02}, false},
                  {ObjectType::BoxSquare, {}, false},
                  {ObjectType::CanCone, {ObjectType::BoxSquare}, false}};
  std::vector<std::string> problems;
  config.Validate(&problems);
  // Rows are numbered from 0. Row 1 is reported twice, as a repeat of BoxSquare and as a row
  // without candidates. Row 2 is reported because its candidate is itself a source and will be
  // ignored.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Dòng 1: BoxSquare đã có dòng trước — dòng này bị bỏ qua.",
                          "Dòng 1: BoxSquare không có ứng viên — vật này sẽ KHÔNG được thay.",
                          "Dòng 2: ứng viên BoxSquare cũng là vật bị thay — bị bỏ qua.",
                      }));
  // The list is optional; a null pointer must be accepted.
  config.Validate(nullptr);

  // The result says whether anything changed, so an empty function and one that returns each level
  // as it is both give false.
  EXPECT_FALSE(config.RemapLevels({}));
  EXPECT_FALSE(config.RemapLevels([](int level) { return level; }));
  EXPECT_TRUE(config.RemapLevels([](int level) { return level - 30; }));
  // Subtracting 30 takes the start below 1, where it is held. The end of 0 means no end and stays
  // 0 instead of turning into a level.
  EXPECT_EQ(config.startLevel, 1);
  EXPECT_EQ(config.endLevel, 0);
  config.endLevel = 40;
  EXPECT_TRUE(config.RemapLevels([](int level) { return level / 2; }));
  EXPECT_EQ(config.endLevel, 20);

  // Replaces the three rows above with the coded ones and does not add to them.
  config.ApplyDefaults();
  EXPECT_EQ(config.rules.size(), 15u);
  EXPECT_EQ(config.Rules()->RuleCount(), 15);
  EXPECT_EQ(config.Rules()->ThemeId(), "Supermarket");
}

// Minimal milestone type. Filter accepts it although it is private to these tests, so Filter must
// be a template that works on the caller's own type.
struct Milestone {
  enum class Kind { Item = 0, Booster = 1 };
  int level = 1;
  Kind kind = Kind::Item;
  ObjectType item = ObjectType::BoxSquare;
};

TEST(UnlockThemeFilterTest, DropsObjectUnlocksTheThemeHides) {
  const auto rules = SupermarketThemeDefaults::CreateRuleSet();
  // Each entry differs from the first in one respect. The first is dropped, since the theme
  // replaces CanCone at level 30. The others stay: level 20 comes before the start at 26, a
  // booster is not an object unlock, and Tnt has no rule.
  auto milestones = std::make_shared<const std::vector<Milestone>>(std::vector<Milestone>{
      {30, Milestone::Kind::Item, ObjectType::CanCone},
      {20, Milestone::Kind::Item, ObjectType::CanCone},
      {30, Milestone::Kind::Booster, ObjectType::CanCone},
      {30, Milestone::Kind::Item, ObjectType::Tnt}});
  std::vector<Milestone> dropped;
  const auto kept = Quorvel::Theming::UnlockThemeFilter::Filter(milestones, rules.get(), &dropped);
  ASSERT_EQ(kept->size(), 3u);
  EXPECT_EQ((*kept)[0].level, 20);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].level, 30);
  // The remaining fields take their defaults, an unlock of BoxSquare, and level 20 is too early
  // for the theme to hide it.
  const auto none = std::make_shared<const std::vector<Milestone>>(std::vector<Milestone>{{20}});
  EXPECT_EQ(Quorvel::Theming::UnlockThemeFilter::Filter(none, rules.get(), nullptr), none) << "nothing hidden: the same list";
  EXPECT_EQ(Quorvel::Theming::UnlockThemeFilter::Filter(milestones, nullptr, nullptr), milestones);
}

}  // namespace
