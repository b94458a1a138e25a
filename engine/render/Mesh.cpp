/*
 * Holds triangle meshes whose arrays are checked against each other, and builds the stock shapes.
 * A shape fills a Builder with vertices and triangles, directly or through Lathe and Cap, and Make
 * passes the arrays through the same setters other callers use. Vertices must be set first,
 * because normals, uvs and triangles are checked against their count. Successful changes raise the
 * revision, which lets a holder of derived data notice them. Find and Register share one library
 * map, and Find builds a stock shape only when the map lacks the name.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr float TwoPi = 6.28318530717958647692f;
constexpr float HalfPi = 1.57079632679489661923f;

// Builds meshes whose triangles have cross(b - a, c - a) pointing outwards.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Vertex(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<int>(v.size()) - 1;
  }
  // Callers need not care about corner order: the winding is turned to agree with `outward`. With
  // a at the origin, b = (1,0,0), c = (0,0,1) and outward up, the cross product is (0,-1,0), so b
  // and c swap. The indices must already name vertices in `v`.
  void Tri(int a, int b, int c, const Vector3& outward) {
    const Vector3 cross = Vector3::Cross(Vector3(v[static_cast<std::size_t>(b)] - v[static_cast<std::size_t>(a)]),
                                         Vector3(v[static_cast<std::size_t>(c)] - v[static_cast<std::size_t>(a)]));
    if (Vector3::Dot(cross, outward) < 0.0f) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // A flat face: its own vertices with the face's normal.
  void FlatTri(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    Vector3 normal = Vector3::Cross(Vector3(b - a), Vector3(c - a)).normalized();
    if (Vector3::Dot(normal, outward) < 0.0f) normal = Vector3(-normal);
    const int i = Vertex(a, normal, {0, 0});
    const int j = Vertex(b, normal, {1, 0});
    const int k = Vertex(c, normal, {0, 1});
    Tri(i, j, k, normal);
  }
  // Corners go around the face in order, as the split runs along a-c. Each half has its own three
  // vertices, so a quad adds six.
  void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward) {
    FlatTri(a, b, c, outward);
    FlatTri(a, c, d, outward);
  }
  // Moves the arrays out, so a builder makes one mesh. The vertices go first, or the other setters
  // would refuse their data.
  Mesh Make(std::string name) {
    Mesh m;
    m.name = std::move(name);
    m.SetVertices(std::move(v));
    m.SetNormals(std::move(n));
    m.SetUv(std::move(uv));
    m.SetTriangles(std::move(t));
    return m;
  }
};

// A lathe around y: `profile` gives (radius, y, normal) from top (0) to bottom (rings).
Mesh Lathe(std::string name, int segments, int rings, const std::function<void(int, float&, float&, Vector2&)>& profile) {
  Builder b;
  segments = segments < 3 ? 3 : segments;
  for (int r = 0; r <= rings; ++r) {
    float radius = 0, y = 0;
    Vector2 nrm;
    profile(r, radius, y, nrm);
    // The last column repeats the first position so that u can reach 1 there instead of jumping
    // back to 0. With 24 segments a ring has 25 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float a = TwoPi * static_cast<float>(s) / static_cast<float>(segments);
      // Angle 0 points along +z and turns towards +x; nrm.x goes along this direction and nrm.y
      // along up.
      const Vector3 dir(std::sin(a), 0.0f, std::cos(a));
      const Vector3 normal = Vector3(dir * nrm.x + Vector3::up() * nrm.y).normalized();
      b.Vertex(Vector3(dir * radius + Vector3(0, y, 0)), normal,
               {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const int i0 = r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
      // The normals of two opposite corners together point out of the quad, which is enough for
      // Tri to pick the winding.
      const Vector3 out = Vector3(b.n[static_cast<std::size_t>(i0)] + b.n[static_cast<std::size_t>(i3)]);
      // At a pole a ring shrinks to a point and one triangle of each quad has no area, so it is
      // left out. A 24 by 16 sphere gets 24 * 32 - 48 = 720 triangles.
      if (Vector3(b.v[static_cast<std::size_t>(i0)] - b.v[static_cast<std::size_t>(i1)]).sqrMagnitude() > 1e-12f) b.Tri(i0, i1, i3, out);
      if (Vector3(b.v[static_cast<std::size_t>(i2)] - b.v[static_cast<std::size_t>(i3)]).sqrMagnitude() > 1e-12f) b.Tri(i0, i3, i2, out);
    }
  }
  return b.Make(std::move(name));
}

// Adds its own centre and rim vertices, so the flat normal is not shared with a side wall.
// Appending to the builder's current arrays lets it close a shape already begun.
void Cap(Builder& b, int segments, float y, float radius, const Vector3& normal) {
  const int centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
  const int first = static_cast<int>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = TwoPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, normal, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1, normal);
}

// Created at the first call, so use during static initialisation elsewhere is possible.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
  return meshes;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Arrays of the same length are kept as they are, so moving vertices does not refresh the
  // normals.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  for (int i : triangles_) {
    if (i < 0 || i >= VertexCount()) {
      Log::Warning("[Mesh] New vertices of '" + name + "' no longer fit its triangles; the triangles were dropped.");
      triangles_.clear();
      // The loop walks the list just cleared, so it must end here. One bad index drops all
      // triangles: with {0, 1, 2} and two new vertices, index 2 no longer fits.
      break;
    }
  }
  // Also raises the revision, for this method and for Clear.
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  // An empty list is accepted and removes the normals; a refused one leaves the mesh and its
  // revision untouched.
  if (normals.size() != vertices_.size() && !normals.empty()) {
    Log::Error("[Mesh] " + std::to_string(normals.size()) + " normals for " + std::to_string(vertices_.size()) +
               " vertices in '" + name + "'; ignored.");
    return;
  }
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  if (uv.size() != vertices_.size() && !uv.empty()) {
    Log::Error("[Mesh] " + std::to_string(uv.size()) + " uvs for " + std::to_string(vertices_.size()) +
               " vertices in '" + name + "'; ignored.");
    return;
  }
  uv_ = std::move(uv);
  ++revision_;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  // All or nothing: the old triangles stay if one index fails. An empty list passes.
  bool ok = triangles.size() % 3 == 0;
  for (int i : triangles) ok = ok && i >= 0 && i < VertexCount();
  if (!ok) {
    Log::Error("[Mesh] Triangle list of " + std::to_string(triangles.size()) + " indices does not fit the " +
               std::to_string(vertices_.size()) + " vertices of '" + name + "'; ignored.");
    return false;
  }
  triangles_ = std::move(triangles);
  ++revision_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  ++revision_;
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, so a mesh away from the origin does not get a box stretched to it.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& p : vertices_) {
    lo = Vector3(glm::min(static_cast<glm::vec3>(lo), static_cast<glm::vec3>(p)));
    hi = Vector3(glm::max(static_cast<glm::vec3>(hi), static_cast<glm::vec3>(p)));
  }
  bounds_.SetMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) {
  auto& lib = Library();
  // The map is asked before the stock names, so a mesh registered as "box" replaces the built-in
  // one.
  if (auto it = lib.find(name); it != lib.end()) return it->second;
  Mesh (*make)() = nullptr;
  // The lambdas give every shape the same signature, with its default detail filled in.
  if (name == "box") make = [] { return Box(); };
  if (name == "sphere") make = [] { return Sphere(); };
  if (name == "cylinder") make = [] { return Cylinder(); };
  if (name == "capsule") make = [] { return Capsule(); };
  if (name == "plane") make = [] { return Plane(); };
  if (name == "disc") make = [] { return Disc(); };
  if (name == "shards") make = [] { return Shards(); };
  if (!make) return nullptr;
  auto mesh = std::make_shared<Mesh>(make());
  lib.emplace(std::string(name), mesh);
  return mesh;
}

void Mesh::Register(std::string name, std::shared_ptr<Mesh> mesh) {
  if (!mesh) {
    // Null removes the entry; for a stock name the next Find builds a new mesh. Holders of the old
    // pointer keep theirs alive.
    Library().erase(name);
    return;
  }
  Library()[std::move(name)] = std::move(mesh);
}

Mesh Mesh::Box() {
  Builder b;
  const float h = 0.5f;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = Vector3(axes[a] * sign);
      // The other two axes span the face. For +x, the centre is (0.5, 0, 0) and the corners are
      // (0.5, ±0.5, ±0.5).
      const Vector3 u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      const Vector3 c = Vector3(n * h);
      b.FlatQuad(Vector3(c - u * h - w * h), Vector3(c + u * h - w * h), Vector3(c + u * h + w * h),
                 Vector3(c - u * h + w * h), n);
    }
  }
  return b.Make("box");
}

Mesh Mesh::Sphere(int segments, int rings) {
  // A single ring step would join pole to pole and leave no surface.
  rings = rings < 2 ? 2 : rings;
  return Lathe("sphere", segments, rings, [rings](int r, float& radius, float& y, Vector2& n) {
    // Latitude runs from 90 degrees down to -90: with 16 rings, r = 8 gives 0, the equator at
    // radius 0.5.
    const float lat = HalfPi - 3.14159265358979f * static_cast<float>(r) / static_cast<float>(rings);
    radius = 0.5f * std::cos(lat);
    y = 0.5f * std::sin(lat);
    n = {std::cos(lat), std::sin(lat)};
  });
}

Mesh Mesh::Cylinder(int segments) {
  // Clamped here as well as in Lathe, because Cap takes the count as given and its rim must match
  // the side.
  segments = segments < 3 ? 3 : segments;
  Mesh side = Lathe("cylinder", segments, 1, [](int r, float& radius, float& y, Vector2& n) {
    radius = 0.5f;
    y = r == 0 ? 1.0f : -1.0f;
    n = {1.0f, 0.0f};
  });
  Builder b;
  // The side goes in first with its indices unchanged; the caps then number their vertices after
  // it.
  b.v = side.Vertices();
  b.n = side.Normals();
  b.uv = side.Uv();
  b.t = side.Triangles();
  Cap(b, segments, 1.0f, 0.5f, Vector3::up());
  Cap(b, segments, -1.0f, 0.5f, Vector3::down());
  return b.Make("cylinder");
}

Mesh Mesh::Capsule(int segments, int capRings) {
  capRings = capRings < 1 ? 1 : capRings;
  // Rings 0..capRings: the top hemisphere; then the bottom one mirrored below.
  const int rings = capRings * 2 + 1;
  return Lathe("capsule", segments, rings, [capRings](int r, float& radius, float& y, Vector2& n) {
    const bool top = r <= capRings;
    // The equator is used twice, at two heights, and the band between forms the straight side.
    // With capRings 8, r = 8 and r = 9 both give k = 8 and latitude 0, at y = 0.5 and y = -0.5.
    const int k = top ? r : r - 1;
    const float lat = HalfPi - 3.14159265358979f * static_cast<float>(k) / static_cast<float>(capRings * 2);
    radius = 0.5f * std::cos(lat);
    y = 0.5f * std::sin(lat) + (top ? 0.5f : -0.5f);
    n = {std::cos(lat), std::sin(lat)};
  });
}

Mesh Mesh::Plane(int cells) {
  cells = cells < 1 ? 1 : cells;
  Builder b;
  const float size = 10.0f, step = size / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      b.Vertex({-5.0f + step * static_cast<float>(x), 0.0f, -5.0f + step * static_cast<float>(z)}, Vector3::up(),
               {static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(z) / static_cast<float>(cells)});
    }
  }
  // Cells share vertices, since all normals point up. With 10 cells a row has 11 vertices, so the
  // cell at x = 3, z = 2 starts at 25 and has corners 25, 26, 37 and 36.
  const int row = cells + 1;
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const int i = z * row + x;
      b.Tri(i, i + 1, i + row + 1, Vector3::up());
      b.Tri(i, i + row + 1, i + row, Vector3::up());
    }
  }
  return b.Make("plane");
}

Mesh Mesh::Disc(int segments) {
  segments = segments < 3 ? 3 : segments;
  Builder b;
  Cap(b, segments, 0.0f, 0.5f, Vector3::up());
  return b.Make("disc");
}

Mesh Mesh::Shards() {
  Builder b;
  // Fixed pieces: a triangle in the x-y plane pushed along z, one per cell of a 3 × 2 grid.
  static constexpr float Corners[6][6] = {
      {-0.50f, 0.00f, -0.18f, 0.45f, -0.22f, 0.05f}, {-0.15f, 0.50f, 0.12f, 0.08f, -0.10f, 0.02f},
      {0.20f, 0.00f, 0.50f, 0.30f, 0.32f, 0.48f},    {-0.48f, -0.05f, -0.25f, -0.50f, -0.12f, -0.08f},
      {-0.05f, -0.02f, 0.18f, -0.45f, 0.10f, -0.15f}, {0.25f, -0.10f, 0.50f, -0.48f, 0.42f, -0.02f}};
  static constexpr float Depth[6] = {0.18f, 0.12f, 0.22f, 0.15f, 0.2f, 0.1f};
  for (int i = 0; i < 6; ++i) {
    const float* c = Corners[i];
    const float d = Depth[i];
    const Vector3 p[3] = {{c[0], c[1], 0}, {c[2], c[3], 0}, {c[4], c[5], 0}};
    const Vector3 centre = Vector3((p[0] + p[1] + p[2]) / 3.0f);
    // Depth is half the thickness: 0.18 gives a piece from z = -0.18 to 0.18.
    const Vector3 front = Vector3(0, 0, -d), back = Vector3(0, 0, d);
    b.FlatTri(Vector3(p[0] + front), Vector3(p[1] + front), Vector3(p[2] + front), Vector3::back());
    b.FlatTri(Vector3(p[0] + back), Vector3(p[1] + back), Vector3(p[2] + back), Vector3::forward());
    for (int e = 0; e < 3; ++e) {
      const Vector3& a = p[e];
      const Vector3& z = p[(e + 1) % 3];
      // From the triangle's centre to the middle of the edge, which points out of the piece
      // whatever the corner order.
      const Vector3 out = Vector3((a + z) * 0.5f - centre);
      b.FlatQuad(Vector3(a + front), Vector3(z + front), Vector3(z + back), Vector3(a + back), out);
    }
  }
  return b.Make("shards");
}

}  // namespace engine
