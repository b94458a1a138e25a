#pragma once
// The harness's own example scene, "HarnessExample": one button that counts its clicks on
// a label. It shows a family how to register a scene with a built-in script and checks.

#include "samples/input/harness/SampleCatalog.h"

namespace Samples {

void RegisterHarnessSamples(SampleCatalog& catalog);

}  // namespace Samples
