#pragma once
// The sensor sample scenes (pressure, touch radius, shake, tilt), registered by name with
// their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterSensorsSamples(Samples::SampleCatalog& catalog);
