#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and the scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/gestures/GesturesSamples.h"
#include "samples/input/harness/SampleRun.h"

namespace gesturestest {

using engine::Vector2;
using Samples::SampleScript;

class Scene {
 public:
  explicit Scene(const std::string& name) {
    RegisterGesturesSamples(catalog_);
    const Samples::SampleEntry* entry = catalog_.Find(name);
    if (!entry) throw std::invalid_argument("no scene " + name);
    run_ = std::make_unique<Samples::SampleRun>(*entry);
  }
  template <class T>
  T& Find() {
    T* t = run_->Runtime().FindFirst<T>();
    if (!t) throw std::logic_error("the scene has no such component");
    return *t;
  }
  engine::Object* Named(const std::string& name) { return run_->Runtime().FindByName(name); }
  std::string Text(const std::string& name) { return run_->Probes().Text(name).value_or("<none>"); }
  void Play(const SampleScript& script) { run_->Play(script); }
  void Step(int frames = 1) { run_->Step(frames); }
  void Seconds(float s) { run_->Seconds(s); }
  Samples::SampleProbes& Probes() { return run_->Probes(); }
  // No error line outside the scene's allow-list and every transform finite.
  void ExpectClean() {
    const Samples::SampleReport r = run_->Report();
    EXPECT_TRUE(r.Passed()) << r.Text();
  }

 private:
  Samples::SampleCatalog catalog_;
  std::unique_ptr<Samples::SampleRun> run_;
};

}  // namespace gesturestest
