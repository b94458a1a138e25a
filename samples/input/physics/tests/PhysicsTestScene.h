#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type or by object name and scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/physics/PhysicsSamples.h"
#include "samples/input/physics/SceneKit.h"

namespace physicstest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;
using CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes::Screen;

class Scene {
 public:
  explicit Scene(const std::string& name) {
    RegisterPhysicsSamples(catalog_);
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
  Samples::SampleProbes& Probes() { return run_->Probes(); }
  Samples::SampleContext& Context() { return run_->Context(); }
  void ExpectClean() {
    const Samples::SampleReport r = run_->Report();
    EXPECT_TRUE(r.Passed()) << r.Text();
  }

 private:
  Samples::SampleCatalog catalog_;
  std::unique_ptr<Samples::SampleRun> run_;
};

}  // namespace physicstest
