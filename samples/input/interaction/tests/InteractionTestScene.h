#pragma once
// One scene of this family in a headless harness run, with its components found by type.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/interaction/InteractionSamples.h"

namespace interactiontest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterInteractionSamples>;

}  // namespace interactiontest
