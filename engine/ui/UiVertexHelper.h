#pragma once
// The toolkit's mesh: vertices in the graphic's local space (the UiRect's, relative to the
// pivot), triangles, and sub-meshes that say which texture each run of triangles samples.
// Quads run bottom left, top left, top right, bottom right. Mesh builds and mesh
// modifiers edit it through a UiVertexHelper.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;
};

// How a sub-mesh's texture is read: plain colour, or a distance field (text).
enum class UiTextureKind { Color = 0, DistanceField = 1 };

struct UiSubMesh {
  std::shared_ptr<Texture> texture;  // null: white
  UiTextureKind kind = UiTextureKind::Color;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiSubMesh> subMeshes;  // empty: every triangle samples the graphic's texture
  void Clear() {
    vertices.clear();
    indices.clear();
    subMeshes.clear();
  }
};

class UiVertexHelper {
 public:
  explicit UiVertexHelper(UiMesh& mesh) : mesh_(mesh) {}

  // Drops vertices and triangles (the sub-mesh split goes with them).
  void Clear();
  int currentVertCount() const { return static_cast<int>(mesh_.vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(mesh_.indices.size()); }
  void AddVert(const UiVertex& v) { mesh_.vertices.push_back(v); }
  void AddVert(Vector3 position, Color32 color, Vector4 uv0);
  void AddTriangle(int a, int b, int c);
  // Four vertices and the triangles (0, 1, 2) and (2, 3, 0) of them.
  void AddUIVertexQuad(const UiVertex (&quad)[4]);
  void PopulateUIVertex(UiVertex& out, int index) const;
  void SetUIVertex(const UiVertex& v, int index);
  // The triangles as a list of three vertices each, and back.
  void GetUIVertexStream(std::vector<UiVertex>& stream) const;
  void AddUIVertexTriangleStream(const std::vector<UiVertex>& stream);
  UiMesh& Mesh() { return mesh_; }

 private:
  UiMesh& mesh_;
};

}  // namespace engine
