#pragma once
// A test opens one scene of the family on the shared fixture (see
// Samples::Testing::SampleScene); steps are the run's fixed frames (1/60 s).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/manipulation/ManipulationSamples.h"

namespace manipulationtest {

class SceneTest : public Samples::Testing::SampleSceneTest {
 protected:
  SceneTest() : SampleSceneTest(&RegisterManipulationSamples) {}

  void Open(std::string_view name) { SampleSceneTest::Open(std::string(name)); }
  template <class T>
  T& Get() { return Scene().Find<T>(); }
  void Step(int frames = 1) { Scene().Step(frames); }
  void Seconds(float s) { Scene().Seconds(s); }
  void Play(const Samples::SampleScript& script) { Scene().Play(script); }
  std::string Text(std::string_view object) { return Scene().Text(std::string(object)); }
  int Vibrations() { return Scene().Probes().Vibrations(); }
  int Sounds(std::string_view clip) { return Scene().Probes().SoundCount(clip); }
  // The run's report without a script's checks: errors outside the allow-list, non-finite transforms.
  void ExpectClean() { Scene().ExpectClean(); }
  Samples::SampleRun& Run() { return Scene().Run(); }
};

}  // namespace manipulationtest
