/*
 * Fills the given catalog with the sensor scenes, one group after another; a further group needs
 * its own call here to be registered through this function.
 */
#include "samples/input/sensors/SensorsSamples.h"

#include "samples/input/sensors/SensorSupport.h"

void RegisterSensorsSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples;
  SensorScenes::RegisterPressureScenes(catalog);
  SensorScenes::RegisterTouchRadiusScenes(catalog);
  SensorScenes::RegisterMotionScenes(catalog);
  SensorScenes::RegisterRotateScenes(catalog);
  SensorScenes::RegisterScaleScenes(catalog);
  SensorScenes::RegisterObjectScaleScenes(catalog);
  SensorScenes::RegisterMultiTouchScenes(catalog);
}
