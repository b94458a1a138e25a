/*
 * Copies a four-vertex mesh into a MeshQuad and makes new vertices from it, for effects that clear
 * the mesh and cut it up.
 */
#include "ui/framework/effects/MeshQuad.h"

#include <algorithm>
#include <cmath>

bool MeshQuad::From(const engine::UiVertexHelper& vh, MeshQuad& out) {
  if (vh.currentVertCount() != 4) return false;
  for (int i = 0; i < 4; ++i) vh.PopulateUIVertex(out.v[i], i);
  return true;
}

// n selects only the texture coordinates, while position is taken as given, so a moved piece still
// shows its own part of the image.
engine::UiVertex MeshQuad::VertexAt(engine::Vector2 n, engine::Vector2 position, float alphaFactor) const {
  engine::UiVertex out = v[0];
  auto lerp = [](const engine::Vector4& a, const engine::Vector4& b, float t) { return a + (b - a) * t; };
  const engine::Vector4 bottom = lerp(v[0].uv0, v[3].uv0, n.x);
  const engine::Vector4 top = lerp(v[1].uv0, v[2].uv0, n.x);
  out.uv0 = lerp(bottom, top, n.y);
  out.position = engine::Vector3(position.x, position.y, v[0].position.z);
  const float a = static_cast<float>(v[0].color.a) * std::clamp(alphaFactor, 0.0f, 1.0f);
  out.color.a = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0f, 255.0f)));
  return out;
}
