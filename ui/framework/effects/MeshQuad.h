#pragma once
// The single quad a mesh effect rebuilds (bottom left, top left, top right, bottom right),
// and new vertices made from it: texture coordinates interpolated bilinearly, depth, colour
// (alpha scaled) and every other attribute from the bottom-left corner.

#include "engine/math/Vector.h"
#include "engine/ui/UiVertexHelper.h"

struct MeshQuad {
  engine::UiVertex v[4];

  // False unless the mesh is exactly one quad of four vertices.
  static bool From(const engine::UiVertexHelper& vh, MeshQuad& out);
  engine::Vector2 P0() const { return {v[0].position.x, v[0].position.y}; }
  engine::Vector2 Size() const { return engine::Vector2(v[2].position.x, v[2].position.y) - P0(); }
  engine::UiVertex VertexAt(engine::Vector2 n, engine::Vector2 position, float alphaFactor) const;
};
