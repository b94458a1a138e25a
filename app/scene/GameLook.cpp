/*
 * Turns object types into colours and glows, and supplies the materials and two custom meshes that
 * visuals are drawn with. ColorFor and GlowFor are plain lookups whose results callers pass to
 * Lit. Lit keeps its materials in a list that lasts as long as the program, while Frustum and Slab
 * keep theirs in the engine's mesh registry under fixed names. What they return is shared, so a
 * change to a returned material or mesh shows on everything that uses it.
 */
#include "app/scene/GameLook.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/ObjectTaxonomy.h"

namespace Quorvel::App {

using engine::Color;
using Objects::ObjectType;

Color GameLook::ColorFor(ObjectType type) {
  switch (type) {
    case ObjectType::CanCylinder: return {0.20f, 0.70f, 0.36f};
    case ObjectType::CanCone: return {0.12f, 0.58f, 0.68f};
    case ObjectType::CanSquare: return {0.22f, 0.32f, 0.64f};
    case ObjectType::JamJarBlue: return {0.20f, 0.48f, 0.98f};
    case ObjectType::JamJarPink: return {0.98f, 0.56f, 0.74f};
    case ObjectType::JamJarYellow: return {0.98f, 0.84f, 0.16f};
    case ObjectType::JamJarRed: return {0.76f, 0.06f, 0.22f};
    case ObjectType::JamJarOrange: return {0.98f, 0.52f, 0.10f};
    case ObjectType::JamJarPurple: return {0.56f, 0.28f, 0.86f};
    case ObjectType::StoneSquare: return {0.50f, 0.50f, 0.50f};
    case ObjectType::StoneCylinder: return {0.64f, 0.58f, 0.50f};
    case ObjectType::Wormhole: return {0.30f, 0.10f, 0.44f};
    case ObjectType::BoxSquare: return {0.80f, 0.60f, 0.36f};
    case ObjectType::BoxCylinder: return {0.56f, 0.36f, 0.18f};
    case ObjectType::Tnt: return {0.94f, 0.22f, 0.06f};
    case ObjectType::IceSquare: return {0.72f, 0.92f, 1.00f};
    case ObjectType::IceCylinder: return {0.40f, 0.86f, 0.90f};
    case ObjectType::Disc: return {0.66f, 0.86f, 0.14f};
    // The supermarket's products, by family: paper cups and sleeves, glass, cans, bottles, ice.
    case ObjectType::PC1_01: return {0.94f, 0.88f, 0.70f};
    case ObjectType::PC1_02: return {0.86f, 0.74f, 0.52f};
    case ObjectType::PS1_01: return {0.70f, 0.52f, 0.40f};
    case ObjectType::PS1_02: return {0.92f, 0.60f, 0.62f};
    case ObjectType::GC1_01: return {0.36f, 0.66f, 0.90f};
    case ObjectType::GC1_02: return {0.88f, 0.36f, 0.56f};
    case ObjectType::GC1_03: return {0.90f, 0.70f, 0.30f};
    case ObjectType::GC1_04: return {0.60f, 0.20f, 0.30f};
    case ObjectType::GC1_05: return {0.46f, 0.72f, 0.46f};
    case ObjectType::MS1_01: return {0.80f, 0.30f, 0.24f};
    case ObjectType::MS1_02: return {0.30f, 0.52f, 0.40f};
    case ObjectType::LT1_01: return {0.30f, 0.80f, 0.74f};
    case ObjectType::IS1: return {0.62f, 0.98f, 0.84f};
  }
  // Reached only by a value that has no case above. The call goes one level deep, because Disc has
  // its own case and returns {0.66, 0.86, 0.14}.
  return ColorFor(ObjectType::Disc);
}

Color GameLook::GlowFor(ObjectType type) {
  switch (type) {
    case ObjectType::Wormhole: return {0.16f, 0.04f, 0.30f};
    case ObjectType::IceSquare:
    case ObjectType::IceCylinder: return {0.04f, 0.07f, 0.09f};
    default: return {0.0f, 0.0f, 0.0f};
  }
}

std::shared_ptr<engine::Material> GameLook::Lit(const Color& color, const Color& glow) {
  // Few colours: a list is enough, and equal colours share one material.
  static std::vector<std::pair<std::pair<Color, Color>, std::shared_ptr<engine::Material>>> made;
  auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  for (const auto& [key, material] : made) {
    // The match is exact in all four channels of both colours: the same body colour with another
    // glow, or with another alpha, gets a material of its own.
    if (same(key.first, color) && same(key.second, glow)) return material;
  }
  auto material = engine::Material::Create("Default/Lit");
  material->name = "Look";
  material->SetColor("_Color", color);
  material->SetColor("_EmissionColor", glow);
  made.push_back({{color, glow}, material});
  return material;
}

std::shared_ptr<engine::Mesh> GameLook::Frustum() {
  constexpr const char* Name = "Quorvel/Frustum";
  if (auto known = engine::Mesh::Find(Name)) return known;
  constexpr float Top = 0.6f;
  engine::Mesh cylinder = engine::Mesh::Cylinder();
  std::vector<engine::Vector3> vertices = cylinder.Vertices();
  std::vector<engine::Vector3> normals = cylinder.Normals();
  // The side leans in by 0.5 × (1 − Top) over a height of 2; its normals tilt up to match.
  const float lean = 0.5f * (1.0f - Top) / 2.0f;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    engine::Vector3& v = vertices[i];
    // Only the upper ring moves: its radius goes from 0.5 to 0.3, and the height stays -1 to 1.
    // The vertex count and order don't change, so the cylinder's UVs and triangles still fit.
    if (v.y > 0.0f) {
      v.x *= Top;
      v.z *= Top;
    }
    engine::Vector3& n = normals[i];
    // Caps have normals along y and are left alone. With lean = 0.1 a side normal (1, 0, 0)
    // becomes about (0.995, 0.0995, 0), at right angles to the slope from (0.5, -1) up to (0.3,
    // 1).
    if (std::fabs(n.y) < 0.5f) n = engine::Vector3(n.x, lean, n.z).normalized();
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = Name;
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(cylinder.Uv());
  mesh->SetTriangles(cylinder.Triangles());
  engine::Mesh::Register(Name, mesh);
  return mesh;
}

std::shared_ptr<engine::Mesh> GameLook::Slab() {
  constexpr const char* Name = "Quorvel/Slab";
  if (auto known = engine::Mesh::Find(Name)) return known;
  engine::Mesh box = engine::Mesh::Box();
  std::vector<engine::Vector3> vertices = box.Vertices();
  // Moves the box from -0.5..0.5 to -1..0. Scaling it in y then keeps the top at 0 and moves only
  // the underside: at 0.3 it spans -0.3 to 0.
  for (engine::Vector3& v : vertices) v.y -= 0.5f;
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = Name;
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(box.Normals());
  mesh->SetUv(box.Uv());
  mesh->SetTriangles(box.Triangles());
  engine::Mesh::Register(Name, mesh);
  return mesh;
}

}  // namespace Quorvel::App
