/*
 * Replaces a mesh with five layers of itself: four shifted, recoloured copies first, then the
 * untouched original, so index order draws it on top.
 */
#include "engine/ui/UiOutline.h"

namespace engine {

bool UiOutline::ParametersChanged() {
  // Comparing also stores the new values, so a change is reported by one call only; a second call
  // straight after returns false.
  const bool changed = !(effectColor == *builtColor_) || !(effectDistance == *builtDistance_) ||
                       useGraphicAlpha != *builtAlpha_;
  *builtColor_ = effectColor;
  *builtDistance_ = effectDistance;
  *builtAlpha_ = useGraphicAlpha;
  return changed;
}

void UiOutline::ModifyMesh(UiVertexHelper& vh) {
  UiMesh& mesh = vh.Mesh();
  const std::size_t n = mesh.vertices.size();
  const std::size_t t = mesh.indices.size();
  if (n == 0) return;
  const Vector2 d = effectDistance;
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  std::vector<UiVertex> vertices;
  vertices.reserve(n * 5);
  std::vector<std::uint32_t> indices;
  indices.reserve(t * 5);
  for (const Vector2& o : offsets) {
    // Indices are rebased per copy: for a 4-vertex quad, index 2 becomes 6 in the second copy.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      UiVertex v = mesh.vertices[i];
      v.position.x += o.x;
      v.position.y += o.y;
      Color c = effectColor;
      // Vertex alpha is a byte: 128 with an effect alpha of 0.5 gives about 0.25.
      if (useGraphicAlpha) c.a *= static_cast<float>(v.color.a) / 255.0f;
      v.color = Color32(c);
      vertices.push_back(v);
    }
    for (std::size_t i = 0; i < t; ++i) indices.push_back(base + mesh.indices[i]);
  }
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (std::size_t i = 0; i < t; ++i) indices.push_back(base + mesh.indices[i]);
  mesh.vertices.swap(vertices);
  mesh.indices.swap(indices);
}

}  // namespace engine
