#pragma once
// A scene of the family for tests: the run, objects and components by name, and a clean
// report check.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/sensors/SensorsSamples.h"

namespace sensorstest {

using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;

class Scene {
 public:
  explicit Scene(const std::string& name) {
    RegisterSensorsSamples(catalog_);
    const Samples::SampleEntry* entry = catalog_.Find(name);
    EXPECT_NE(entry, nullptr) << name;
    run_ = std::make_unique<Samples::SampleRun>(*entry);
  }
  Samples::SampleRun& Run() { return *run_; }
  Samples::SampleProbes& Probes() { return run_->Probes(); }
  engine::Object* Named(const std::string& name) { return run_->Runtime().FindByName(name); }
  template <class T>
  T& Get(const std::string& object) {
    engine::Object* o = Named(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("missing component on " + object);
    return *c;
  }
  void Play(const SampleScript& s) { run_->Play(s); }
  void Step(int frames = 1) { run_->Step(frames); }
  void Seconds(float s) { run_->Seconds(s); }
  void Call(const std::string& op) { run_->Context().CallOperation(op); }
  std::string Text(const std::string& object) { return Probes().Text(object).value_or("<none>"); }
  void ExpectClean() {
    const Samples::SampleReport r = run_->Report();
    EXPECT_TRUE(r.Passed()) << r.Text();
  }

 private:
  Samples::SampleCatalog catalog_;
  std::unique_ptr<Samples::SampleRun> run_;
};

// One of the family's scenes on the shared fixture, with its log searchable.
class SensorScene : public Samples::Testing::SampleScene {
 public:
  explicit SensorScene(const std::string& name) : SampleScene(RegisterSensorsSamples, name) {}
  // A log line of any level holding the text.
  bool Logged(const std::string& text) {
    for (const auto& entry : Probes().LogEntries())
      if (entry.message.find(text) != std::string::npos) return true;
    return false;
  }
  // An error or exception line holding the text.
  bool Errored(const std::string& text) {
    for (const std::string& e : Probes().Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace sensorstest
