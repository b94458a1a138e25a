#pragma once
// A run of one control sample scene, with its components at hand.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "samples/input/controls/ControlsSamples.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace controls_samples_test {

class SceneTest : public Samples::Testing::SampleSceneTest {
 protected:
  SceneTest() : SampleSceneTest(RegisterControlsSamples) {}

  Samples::SampleRun& Open(const std::string& name) {
    SampleSceneTest::Open(name);  // one runtime at a time
    return Scene().Run();
  }
  template <class T>
  T& Find() {
    return Scene().Find<T>();
  }
  // The built-in script's checks and a clean log.
  void ExpectBuiltinPasses(const std::string& scene, const std::string& script) {
    Samples::SampleRun& r = Open(scene);
    const Samples::BuiltinScript* builtin = r.Entry().FindScript(script);
    ASSERT_NE(builtin, nullptr) << "no script " << script;
    Samples::Testing::ExpectScriptPasses(r, *builtin);
  }

  // Steps frames until `steps` physics steps have run.
  void PhysicsSteps(int steps) {
    Samples::SampleRun& run = Scene().Run();
    int seen = 0;
    const int hook = run.Runtime().AddPhysicsHook(-1000, [&seen](float) { ++seen; });
    while (seen < steps) run.Step();
    run.Runtime().RemoveHook(hook);
  }
};

}  // namespace controls_samples_test
