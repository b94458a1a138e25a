#pragma once
// Sample scenes of configuration presets, device sensors, touch filters, screen regions,
// proximity and multi-finger taps.

#include "samples/input/harness/SampleCatalog.h"

void RegisterRegionsSamples(Samples::SampleCatalog& catalog);
