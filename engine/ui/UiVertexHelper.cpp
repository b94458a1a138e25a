/*
 * Edits a UiMesh held by reference: vertices go in first, then triangles that name them by index.
 * Triangles can also be flattened to a plain vertex list and appended again.
 */
#include "engine/ui/UiVertexHelper.h"

#include "engine/log/Log.h"

namespace engine {

void UiVertexHelper::Clear() { mesh_.Clear(); }

void UiVertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
  UiVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  mesh_.vertices.push_back(v);
}

void UiVertexHelper::AddTriangle(int a, int b, int c) {
  const int n = currentVertCount();
  // Checked before the casts, as a negative index would become a huge unsigned one. Rejecting the
  // whole triangle adds no partial set of indices.
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
    Log::Warning("[UI] A mesh triangle refers to a vertex that does not exist; it is left out");
    return;
  }
  mesh_.indices.push_back(static_cast<std::uint32_t>(a));
  mesh_.indices.push_back(static_cast<std::uint32_t>(b));
  mesh_.indices.push_back(static_cast<std::uint32_t>(c));
}

void UiVertexHelper::AddUIVertexQuad(const UiVertex (&quad)[4]) {
  // With 4 vertices already present, base is 4 and the triangles are 4, 5, 6 and 6, 7, 4.
  const int base = currentVertCount();
  for (const UiVertex& v : quad) mesh_.vertices.push_back(v);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base + 2, base + 3, base);
}

void UiVertexHelper::PopulateUIVertex(UiVertex& out, int index) const {
  if (index >= 0 && index < currentVertCount()) out = mesh_.vertices[static_cast<std::size_t>(index)];
}

void UiVertexHelper::SetUIVertex(const UiVertex& v, int index) {
  if (index >= 0 && index < currentVertCount()) mesh_.vertices[static_cast<std::size_t>(index)] = v;
}

void UiVertexHelper::GetUIVertexStream(std::vector<UiVertex>& stream) const {
  stream.clear();
  // Shared corners are repeated for each triangle, so a quad's 4 vertices become 6.
  for (std::uint32_t i : mesh_.indices) stream.push_back(mesh_.vertices[i]);
}

void UiVertexHelper::AddUIVertexTriangleStream(const std::vector<UiVertex>& stream) {
  // Appends to what is there, so replacing the mesh takes a Clear first. One or two left-over
  // vertices are dropped: 8 give two triangles.
  for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
    const int base = currentVertCount();
    mesh_.vertices.insert(mesh_.vertices.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                          stream.begin() + static_cast<std::ptrdiff_t>(i + 3));
    AddTriangle(base, base + 1, base + 2);
  }
}

}  // namespace engine
