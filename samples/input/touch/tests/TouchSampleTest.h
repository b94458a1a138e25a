#pragma once
// The touch samples' test fixture: one scene of the family on the shared fixture (see
// Samples::Testing::SampleScene), opened by the test, with its first built-in script's report.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/touch/TouchSamples.h"

namespace touchtest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

class TouchSampleTest : public Samples::Testing::SampleSceneTest {
 protected:
  TouchSampleTest() : SampleSceneTest(&Samples::RegisterTouchSamples) {}

  // Plays the scene's first built-in script and expects its checks to hold.
  void PlaysItsScript() { Samples::Testing::ExpectScriptPasses(Run(), Run().Entry().scripts.front()); }
  template <class T>
  T& Get() { return Scene().Find<T>(); }
  engine::Object& Named(const std::string& name) {
    engine::Object* o = Scene().Named(name);
    if (!o) throw std::logic_error("no active object " + name);
    return *o;
  }
  void Step(int frames = 1) { Scene().Step(frames); }
  void Seconds(float s) { Scene().Seconds(s); }
  void Play(const SampleScript& s) { Scene().Play(s); }
  Samples::SampleProbes& Probes() { return Scene().Probes(); }
  Samples::SampleRun& Run() { return Scene().Run(); }
};

}  // namespace touchtest
