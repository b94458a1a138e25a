#pragma once
// The touch family of the input samples: dial, pressure, tap, double-tap, long-tap and
// hover scenes.

#include "samples/input/harness/SampleCatalog.h"

namespace Samples {

void RegisterTouchSamples(SampleCatalog& catalog);

}  // namespace Samples
