#pragma once
// A test opens one scene of the family in a headless sample run and reaches its components
// through the run's runtime; steps are the run's fixed frames (1/60 s).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/manipulation/ManipulationSamples.h"

namespace manipulationtest {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { RegisterManipulationSamples(catalog); }

  void Open(std::string_view scene) {
    const Samples::SampleEntry* entry = catalog.Find(scene);
    ASSERT_NE(entry, nullptr) << scene;
    run.reset();  // one runtime at a time: the old one must be gone before the next is made
    run = std::make_unique<Samples::SampleRun>(*entry);
  }
  template <class T>
  T& Get() {
    T* found = run->Runtime().FindFirst<T>(true);
    if (!found) throw std::logic_error("component missing from the scene");
    return *found;
  }
  void Step(int frames = 1) { run->Step(frames); }
  void Seconds(float s) { run->Seconds(s); }
  void Play(const Samples::SampleScript& script) { run->Play(script); }
  std::string Text(std::string_view object) { return run->Probes().Text(object).value_or("<none>"); }
  int Vibrations() { return run->Probes().Vibrations(); }
  int Sounds(std::string_view clip) { return run->Probes().SoundCount(clip); }
  // The run's report without a script's checks: errors outside the allow-list, non-finite transforms.
  void ExpectClean() {
    const Samples::SampleReport report = run->Report();
    EXPECT_TRUE(report.Passed()) << report.Text();
  }

  Samples::SampleCatalog catalog;
  std::unique_ptr<Samples::SampleRun> run;
};

}  // namespace manipulationtest
