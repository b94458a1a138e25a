#pragma once
// A scene of this family on the shared fixture (see Samples::Testing::SampleScene), and a
// throwaway persistent data folder for the scenes that write files.

#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/regions/RegionsSamples.h"

namespace regionstest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterRegionsSamples>;

// The persistent data folder moved to a fresh folder of this test while it lives.
using Samples::Testing::TempDataRoot;

}  // namespace regionstest
