#pragma once
// Triangle meshes. Meshes are shared assets (std::shared_ptr) found by name in a library
// that starts with shapes built in code:
//   "box"       unit cube, -0.5 .. 0.5 on every axis
//   "sphere"    radius 0.5
//   "cylinder"  radius 0.5, y -1 .. 1
//   "capsule"   radius 0.5, y -1 .. 1 including the caps
//   "plane"     10 × 10 on x-z, facing +y
//   "disc"      radius 0.5 on x-z, facing +y
//   "shards"    a fixed set of six wedge-shaped pieces inside the unit cube (debris)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  const std::vector<Vector2>& Uv() const { return uv_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }

  // Recomputes the bounds. Normals and uvs of another length are dropped.
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUv(std::vector<Vector2> uv);
  // Every index must name a vertex and the count be a multiple of 3; otherwise logged
  // and ignored.
  bool SetTriangles(std::vector<int> triangles);
  void Clear();

  // Local bounds of the vertices (empty mesh: zero box at the origin).
  const Bounds& LocalBounds() const { return bounds_; }
  void RecalculateBounds();
  std::uint64_t Revision() const { return revision_; }

  // The library. Built-in names are created on first use; the same object comes back
  // every time. Null for an unknown name.
  static std::shared_ptr<Mesh> Find(std::string_view name);
  static void Register(std::string name, std::shared_ptr<Mesh> mesh);

  static Mesh Box();
  static Mesh Sphere(int segments = 24, int rings = 16);
  static Mesh Cylinder(int segments = 24);
  static Mesh Capsule(int segments = 24, int capRings = 8);
  static Mesh Plane(int cells = 10);
  static Mesh Disc(int segments = 24);
  static Mesh Shards();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
