#pragma once
// A mesh on an object (MeshFilter) and the renderer that draws it (MeshRenderer).

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Holds the mesh a mesh renderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
  std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
 public:
  // The mesh filter's mesh bounds carried by the transform; a zero box at the object's
  // position without a filter or mesh.
  Bounds WorldBounds() const override;
};

}  // namespace engine
