#pragma once
// The hold, tap, long-tap, pinch, throw, push and pull sample scenes, registered by name
// with their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterHandlingSamples(Samples::SampleCatalog& catalog);
