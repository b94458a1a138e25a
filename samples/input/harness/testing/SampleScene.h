#pragma once
// For the sample families' tests: one scene of a family in a headless harness run, its
// components found by type or by object name, scripts played frame by frame, and the
// clean-report check; a built-in script played and checked; every scene of a family played
// as the runner's smoke run plays it; and a throwaway persistent data folder. Test code only
// (it uses GoogleTest). The families' one smoke test is SceneSmoke.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/files/PersistentData.h"
#include "engine/files/tests/TempFolder.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleRun.h"

namespace Samples::Testing {

class SampleScene {
 public:
  using RegisterFamily = void (*)(SampleCatalog&);

  SampleScene(RegisterFamily registerFamily, const std::string& name) {
    registerFamily(catalog_);
    const SampleEntry* entry = catalog_.Find(name);
    if (!entry) throw std::invalid_argument("no scene " + name);
    run_ = std::make_unique<SampleRun>(*entry);
  }

  template <class T>
  T& Find() {
    T* t = run_->Runtime().FindFirst<T>();
    if (!t) throw std::logic_error("the scene has no such component");
    return *t;
  }
  // The component on the named object.
  template <class T>
  T& On(const std::string& object) {
    engine::Object* o = Named(object);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (!t) throw std::logic_error("no such component on " + object);
    return *t;
  }
  engine::Object* Named(const std::string& name) { return run_->Runtime().FindByName(name); }

  void Play(const SampleScript& script) { run_->Play(script); }
  void Step(int frames = 1) { run_->Step(frames); }
  void Seconds(float s) { run_->Seconds(s); }
  SampleProbes& Probes() { return run_->Probes(); }
  SampleContext& Context() { return run_->Context(); }
  SampleRun& Run() { return *run_; }
  // The last text the named label showed, or "<none>".
  std::string Text(const std::string& name) { return run_->Probes().Text(name).value_or("<none>"); }
  // No error line outside the scene's allow-list and every transform finite.
  void ExpectClean() {
    const SampleReport r = run_->Report();
    EXPECT_TRUE(r.Passed()) << r.Text();
  }

 private:
  SampleCatalog catalog_;
  std::unique_ptr<SampleRun> run_;
};

// A scene of the family that `Register` registers: a family's kit names it, e.g.
// `using Scene = FamilyScene<&RegisterGesturesSamples>;`.
template <SampleScene::RegisterFamily Register>
class FamilyScene : public SampleScene {
 public:
  explicit FamilyScene(const std::string& name) : SampleScene(Register, name) {}
};

// A test fixture for families whose tests open their scene by name in the test (or its
// constructor): one scene at a time, the old run gone before the next is made.
class SampleSceneTest : public ::testing::Test {
 protected:
  explicit SampleSceneTest(SampleScene::RegisterFamily registerFamily) : registerFamily_(registerFamily) {}

  void Open(const std::string& name) {
    scene_.reset();
    scene_ = std::make_unique<SampleScene>(registerFamily_, name);
  }
  SampleScene& Scene() {
    if (!scene_) throw std::logic_error("no scene open");
    return *scene_;
  }

 private:
  SampleScene::RegisterFamily registerFamily_;
  std::unique_ptr<SampleScene> scene_;
};

// Plays the built-in script on the run and expects its checks to hold and the log to be clean.
inline void ExpectScriptPasses(SampleRun& run, const BuiltinScript& script) {
  run.Play(script.script);
  const SampleReport report = run.Report(&script);
  EXPECT_TRUE(report.Passed()) << run.Entry().name << " / " << script.name << "\n" << report.Text();
}

// The scene has a script for the smoke run (its first), and each of its built-in scripts,
// played from a fresh run, passes its checks right after it.
inline void ExpectEveryScriptPasses(const SampleEntry& entry) {
  EXPECT_FALSE(entry.scripts.empty()) << entry.name << " has no script for the smoke run";
  for (const BuiltinScript& script : entry.scripts) {
    SampleRun run(entry);
    ExpectScriptPasses(run, script);
  }
}

// The scene as `quorvel_samples --all-smoke` plays it: the first built-in script, then on to
// `frames` in all, and only then the checks. A check that reads a display the scene clears
// after a while passes right after its script and fails here.
inline void ExpectSmokeRunClean(const SampleEntry& entry, int frames = 600) {
  const SampleReport r = RunSmoke(entry, frames);
  EXPECT_TRUE(r.Passed()) << entry.name << " as the smoke run plays it\n" << r.Text();
}

// The persistent data folder is a fresh temporary folder while it lives, so the files a
// scene writes (screenshots, recordings, logs) stay out of the user's folder.
class TempDataRoot {
 public:
  TempDataRoot() { engine::PersistentData::SetRoot(folder_.Path()); }
  ~TempDataRoot() { engine::PersistentData::SetRoot({}); }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  engine::testing::TempFolder folder_;
};

// Every scene of the family as the smoke run plays it (ExpectSmokeRunClean).
inline void ExpectSmokeRunsClean(SampleScene::RegisterFamily registerFamily, int frames = 600) {
  SampleCatalog catalog;
  registerFamily(catalog);
  for (const SampleEntry& entry : catalog.Entries()) ExpectSmokeRunClean(entry, frames);
}

}  // namespace Samples::Testing
