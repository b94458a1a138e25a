#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type and scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/strokes/StrokeScenes.h"
#include "samples/input/strokes/StrokesSamples.h"

namespace strokestest {

using engine::Vector2;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterStrokesSamples>;

}  // namespace strokestest
