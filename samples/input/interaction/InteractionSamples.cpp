/*
 * Fills one catalog with the scenes of the five interaction families, family by family, in the
 * order called below.
 */
#include "samples/input/interaction/InteractionSamples.h"

#include "samples/input/interaction/InteractionSupport.h"

void RegisterInteractionSamples(Samples::SampleCatalog& catalog) {
  using namespace Samples::Interaction;
  RegisterDragScenes(catalog);
  RegisterKinematicsScenes(catalog);
  RegisterSelectableScenes(catalog);
  RegisterFlickScenes(catalog);
  RegisterSwipeScenes(catalog);
}
