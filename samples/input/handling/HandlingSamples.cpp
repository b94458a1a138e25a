/*
 * Adds the handling scenes to the caller's catalog by passing it, in a fixed order, to one
 * registration function per gesture kind.
 */
#include "samples/input/handling/HandlingSamples.h"

#include "samples/input/handling/HandlingSupport.h"

void RegisterHandlingSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples::Scenes;
  RegisterHoldScenes(catalog);
  RegisterTapScenes(catalog);
  RegisterLongTapScenes(catalog);
  RegisterPinchScenes(catalog);
  RegisterThrowScenes(catalog);
  RegisterPushScenes(catalog);
  RegisterPullScenes(catalog);
}
