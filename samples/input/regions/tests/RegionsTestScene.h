#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and the scripts played frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/files/PersistentData.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/regions/RegionsSamples.h"

namespace regionstest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

class Scene {
 public:
  explicit Scene(const std::string& name) {
    RegisterRegionsSamples(catalog_);
    const Samples::SampleEntry* entry = catalog_.Find(name);
    if (!entry) throw std::invalid_argument("no scene " + name);
    run_ = std::make_unique<Samples::SampleRun>(*entry);
  }
  template <class T>
  T& Find() {
    T* t = run_->Runtime().FindFirst<T>(true);
    if (!t) throw std::logic_error("the scene has no such component");
    return *t;
  }
  engine::Object* Named(const std::string& name) { return run_->Runtime().FindByName(name); }
  void Play(const SampleScript& script) { run_->Play(script); }
  void Step(int frames = 1) { run_->Step(frames); }
  void Seconds(float s) { run_->Seconds(s); }
  Samples::SampleProbes& Probes() { return run_->Probes(); }
  Samples::SampleRun& Run() { return *run_; }
  void ExpectClean() {
    const Samples::SampleReport r = run_->Report();
    EXPECT_TRUE(r.Passed()) << r.Text();
  }

 private:
  Samples::SampleCatalog catalog_;
  std::unique_ptr<Samples::SampleRun> run_;
};

// The persistent data folder moved to a fresh folder of this test while it lives.
class TempDataRoot {
 public:
  explicit TempDataRoot(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("qv-regions-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    engine::PersistentData::SetRoot(root_);
  }
  ~TempDataRoot() {
    engine::PersistentData::SetRoot({});
    std::filesystem::remove_all(root_);
  }
  const std::filesystem::path& Path() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace regionstest
