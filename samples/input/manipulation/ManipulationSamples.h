#pragma once
// The manipulation family of the input samples: the transform manipulation demo and the
// pinch, rotate and swipe scenes, each with its built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterManipulationSamples(Samples::SampleCatalog& catalog);
