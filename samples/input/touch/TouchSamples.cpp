/*
 * Fills the catalogue with the touch entries by running the three scene groups in turn.
 */
#include "samples/input/touch/TouchSamples.h"

#include "samples/input/touch/TouchScenes.h"

namespace Samples {

void RegisterTouchSamples(SampleCatalog& catalog) {
  Touch::RegisterDialScenes(catalog);
  Touch::RegisterPressureScenes(catalog);
  Touch::RegisterTapScenes(catalog);
}

}  // namespace Samples
