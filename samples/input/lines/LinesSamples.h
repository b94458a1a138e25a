#pragma once
// The drawn straight-line sample scenes, registered by name with their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterLinesSamples(Samples::SampleCatalog& catalog);
