#pragma once
// The chord, multi-finger and drawn-gesture sample scenes, registered by name with their
// built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterGesturesSamples(Samples::SampleCatalog& catalog);
