#pragma once
// The touch-physics, pressure drawing and long-tap list sample scenes, registered by name
// with their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterPhysicsSamples(Samples::SampleCatalog& catalog);
