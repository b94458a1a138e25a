#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and the scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/gestures/GesturesSamples.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace gesturestest {

using engine::Vector2;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
class Scene : public Samples::Testing::SampleScene {
 public:
  explicit Scene(const std::string& name) : SampleScene(&RegisterGesturesSamples, name) {}
};

}  // namespace gesturestest
