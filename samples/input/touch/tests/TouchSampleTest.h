#pragma once
// The touch samples' test fixture: the family's catalogue and one headless run of a scene,
// with its first built-in script's report and a way to reach the scene's components.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/touch/TouchSamples.h"

namespace touchtest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

class TouchSampleTest : public ::testing::Test {
 protected:
  TouchSampleTest() { Samples::RegisterTouchSamples(catalog); }

  Samples::SampleRun& Open(const std::string& scene) {
    const Samples::SampleEntry* entry = catalog.Find(scene);
    if (!entry) throw std::invalid_argument("no scene " + scene);
    run = std::make_unique<Samples::SampleRun>(*entry);
    return *run;
  }
  // Plays the scene's first built-in script and expects its checks to hold.
  void PlaysItsScript() {
    const Samples::BuiltinScript& script = run->Entry().scripts.front();
    run->Play(script.script);
    const Samples::SampleReport report = run->Report(&script);
    EXPECT_TRUE(report.Passed()) << report.Text();
  }
  template <class T>
  T& Get() {
    T* c = run->Runtime().FindFirst<T>(true);
    if (!c) throw std::logic_error("component missing from the scene");
    return *c;
  }
  engine::Object& Named(const std::string& name) {
    engine::Object* o = run->Runtime().FindByName(name);
    if (!o) throw std::logic_error("no active object " + name);
    return *o;
  }
  void Step(int frames = 1) { run->Step(frames); }
  void Seconds(float s) { run->Seconds(s); }
  void Play(const SampleScript& s) { run->Play(s); }
  Samples::SampleProbes& Probes() { return run->Probes(); }

  Samples::SampleCatalog catalog;
  std::unique_ptr<Samples::SampleRun> run;
};

}  // namespace touchtest
