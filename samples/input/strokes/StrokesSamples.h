#pragma once
// The drawn-gesture, trail, signature, path-recording and stylus sample scenes, registered by
// name with their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterStrokesSamples(Samples::SampleCatalog& catalog);
