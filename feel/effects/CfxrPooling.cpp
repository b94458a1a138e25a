/*
 * Leaves a marker on the instance at its first call, so later calls return early whatever
 * keepLights they pass.
 */
#include "feel/effects/CfxrPooling.h"

#include "engine/render/Light.h"

namespace Quorvel::Fx {

void CfxrPooling::Prepare(engine::Object* instance, bool keepLights) {
  if (!instance || instance->GetComponent<CfxrPreparedMarker>()) return;
  instance->AddComponent<CfxrPreparedMarker>();
  if (keepLights) return;
  for (engine::Light* light : instance->GetComponentsInChildren<engine::Light>(true)) light->SetEnabled(false);
}

}  // namespace Quorvel::Fx
