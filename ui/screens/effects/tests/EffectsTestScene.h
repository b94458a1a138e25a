#pragma once
// A stepped runtime with an overlay canvas, and a performance director whose tier the test
// sets.

#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "ui/screens/effects/tests/FakeDirector.h"

namespace effectstest {

class EffectsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Quorvel::Core::GameServices::Clear();
    engine::Screen::Reset();
    engine::Screen::SetSize(1080, 1920);
    canvas = &engine::Object::Create("Canvas");
    canvas->AddComponent<engine::UiCanvas>();
  }
  void TearDown() override {
    Quorvel::Core::GameServices::Clear();
    engine::Screen::Reset();
  }
  void UseDirector(PerformanceTier t) {
    director.tier = t;
    Quorvel::Core::GameServices::Register<Quorvel::Performance::IPerformanceDirector>(&director);
  }
  // An inactive node under the canvas with a particle system and its UI renderer.
  engine::Object& ParticleNode(const char* name, engine::Vector2 size) {
    engine::Object& o = engine::Object::Create(name, canvas->Transform());
    o.SetActive(false);
    auto& r = o.AddComponent<engine::UiRect>();
    r.SetSizeDelta(size);
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    o.AddComponent<engine::UiParticles>();
    return o;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
  }

  engine::Runtime rt;
  engine::Object* canvas = nullptr;
  FakeDirector director;
};

}  // namespace effectstest
