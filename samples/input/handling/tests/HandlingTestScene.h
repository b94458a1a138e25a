#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and the scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/handling/HandlingSamples.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace handlingtest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterHandlingSamples>;

}  // namespace handlingtest
