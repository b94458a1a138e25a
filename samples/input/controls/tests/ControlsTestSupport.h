#pragma once
// A run of one control sample scene, with its components at hand.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "samples/input/controls/ControlsSamples.h"
#include "samples/input/harness/SampleRun.h"

namespace controls_samples_test {

class SceneTest : public ::testing::Test {
 protected:
  const Samples::SampleEntry& Entry(const std::string& name) {
    if (catalog.Entries().empty()) RegisterControlsSamples(catalog);
    const Samples::SampleEntry* e = catalog.Find(name);
    if (!e) throw std::invalid_argument("no scene " + name);
    return *e;
  }
  Samples::SampleRun& Open(const std::string& name) {
    run.reset();  // one runtime at a time
    run = std::make_unique<Samples::SampleRun>(Entry(name));
    return *run;
  }
  template <class T>
  T& Find() {
    T* t = run->Runtime().FindFirst<T>();
    if (!t) throw std::logic_error("missing component");
    return *t;
  }
  // The built-in script's checks and a clean log.
  void ExpectBuiltinPasses(const std::string& scene, const std::string& script) {
    Samples::SampleRun& r = Open(scene);
    ASSERT_TRUE(r.PlayBuiltin(script));
    const Samples::SampleReport report = r.Report(Entry(scene).FindScript(script));
    EXPECT_TRUE(report.Passed()) << report.Text();
  }

  // Steps frames until `steps` physics steps have run.
  void PhysicsSteps(int steps) {
    int seen = 0;
    const int hook = run->Runtime().AddPhysicsHook(-1000, [&seen](float) { ++seen; });
    while (seen < steps) run->Step();
    run->Runtime().RemoveHook(hook);
  }

  Samples::SampleCatalog catalog;
  std::unique_ptr<Samples::SampleRun> run;
};

}  // namespace controls_samples_test
