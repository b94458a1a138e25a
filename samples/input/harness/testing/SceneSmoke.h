#pragma once
// The sample families' one smoke test. For every scene of a family, each its own test: it
// has a script for the smoke run, and each of its built-in scripts, from a fresh run, passes
// its checks with a clean log; and it runs as `quorvel_samples --all-smoke` plays it (the
// first script, on to 600 frames, and only then the checks), so a check that reads a display
// the scene clears after a while fails. The family's catalogue holds its scenes, each of the
// family. Files the scenes write go to a temporary data folder.
//
// A family's tests include this in one file of their test program and instantiate it:
//   constexpr Samples::Testing::SmokeFamily Gestures{&RegisterGesturesSamples, "gestures"};
//   QV_SAMPLE_SCENE_SMOKE(Gestures);

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace Samples::Testing {

struct SmokeFamily {
  SampleScene::RegisterFamily registerFamily = nullptr;
  const char* name = "";   // every entry's family
  std::size_t scenes = 0;  // how many scenes the family registers (0: at least one)
};

inline void PrintTo(const SmokeFamily& family, std::ostream* out) { *out << family.name; }

// One scene of a family, the smoke test's parameter.
struct SmokeScene {
  const SmokeFamily* family = nullptr;
  std::string name;
};

inline void PrintTo(const SmokeScene& scene, std::ostream* out) { *out << scene.family->name << '/' << scene.name; }

// The family's scenes in its catalogue's order.
inline std::vector<SmokeScene> SmokeScenes(const SmokeFamily& family) {
  SampleCatalog catalog;
  family.registerFamily(catalog);
  std::vector<SmokeScene> scenes;
  for (const std::string& name : catalog.Names()) scenes.push_back({&family, name});
  return scenes;
}

// The scene's name as the test's (letters and digits kept, anything else an underscore).
inline std::string SmokeSceneName(const ::testing::TestParamInfo<SmokeScene>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class SceneSmokeTest : public ::testing::TestWithParam<SmokeScene> {
 protected:
  const SampleEntry& Entry() {
    GetParam().family->registerFamily(catalog_);
    const SampleEntry* entry = catalog_.Find(GetParam().name);
    if (!entry) throw std::logic_error("no scene " + GetParam().name);
    return *entry;
  }

 private:
  TempDataRoot data_;
  SampleCatalog catalog_;
};

TEST_P(SceneSmokeTest, EveryBuiltInScriptPassesItsChecks) { ExpectEveryScriptPasses(Entry()); }

TEST_P(SceneSmokeTest, TheSmokeRunIsClean) { ExpectSmokeRunClean(Entry()); }

// Named by its family, so a test's name is the same in every run.
class SceneCatalogTest : public ::testing::TestWithParam<SmokeFamily> {};

inline std::string SmokeFamilyName(const ::testing::TestParamInfo<SmokeFamily>&) { return "Catalogue"; }

TEST_P(SceneCatalogTest, HoldsTheFamilysScenes) {
  const SmokeFamily& family = GetParam();
  SampleCatalog catalog;
  family.registerFamily(catalog);
  if (family.scenes > 0) {
    EXPECT_EQ(catalog.Entries().size(), family.scenes);
  } else {
    EXPECT_FALSE(catalog.Entries().empty());
  }
  for (const SampleEntry& entry : catalog.Entries()) EXPECT_EQ(entry.family, family.name) << entry.name;
}

}  // namespace Samples::Testing

// The smoke test of every scene of `family` (a SmokeFamily at namespace scope).
#define QV_SAMPLE_SCENE_SMOKE(family)                                                                            \
  namespace Samples::Testing {                                                                                   \
  INSTANTIATE_TEST_SUITE_P(family, SceneSmokeTest, ::testing::ValuesIn(SmokeScenes(::family)), SmokeSceneName); \
  INSTANTIATE_TEST_SUITE_P(family, SceneCatalogTest, ::testing::Values(::family), SmokeFamilyName);              \
  }                                                                                                              \
  static_assert(true, "")
