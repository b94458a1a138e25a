/*
 * Adds the gesture scenes to the catalog by calling the registration function of one scene group
 * after another.
 */
#include "samples/input/gestures/GesturesSamples.h"

#include "samples/input/gestures/SceneSupport.h"

void RegisterGesturesSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples::GestureScenes;
  RegisterChordScenes(catalog);
  RegisterDebugScenes(catalog);
  RegisterDisplayScenes(catalog);
  RegisterMultiHoldScenes(catalog);
  RegisterLobbyScenes(catalog);
  RegisterDeveloperScenes(catalog);
}
