#pragma once
// The touch-recording sample scenes (gesture macro, tutorial hand), registered by name with
// their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterRecordingSamples(Samples::SampleCatalog& catalog);
