/*
 * Gives a mesh renderer its world box, looking up the mesh filter on the same object at each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) {
    Bounds b;
    b.center = Transform().position();
    return b;
  }
  return ToWorld(filter->sharedMesh->LocalBounds());
}

}  // namespace engine
