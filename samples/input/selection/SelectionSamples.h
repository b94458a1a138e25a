#pragma once
// The selection, spawn-drag, drag and flick sample scenes, registered by name with their
// built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterSelectionSamples(Samples::SampleCatalog& catalog);
