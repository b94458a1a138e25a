#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and the scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/devices/Application.h"

#include "samples/input/gestures/GesturesSamples.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace gesturestest {

using engine::Vector2;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterGesturesSamples>;

// Builds see themselves as development builds or not while it lives.
class BuildKind {
 public:
  explicit BuildKind(bool development) { engine::Application::SetDevelopmentBuildOverride(development ? 1 : 0); }
  ~BuildKind() { engine::Application::SetDevelopmentBuildOverride(-1); }
  BuildKind(const BuildKind&) = delete;
  BuildKind& operator=(const BuildKind&) = delete;
};

// The persistent data folder is a fresh temporary folder while it lives.
using DataRoot = Samples::Testing::TempDataRoot;

// The first object of that name in hierarchy order, inactive ones too.
inline engine::Object* AnyNamed(Scene& scene, const std::string& name) {
  std::vector<engine::Object*> open = scene.Run().Runtime().RootObjects();
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (open[i]->Name() == name) return open[i];
    for (engine::Object* child : open[i]->Transform().Children()) open.push_back(child);
  }
  return nullptr;
}

}  // namespace gesturestest
