#pragma once
// Screen-space triangles handed to the renderer once a frame (the UI's drawing): vertices
// in pixels with the origin at the bottom left, and batches drawn in order, each with its
// material, texture and an optional scissor rectangle. Plain data, built headless; the
// OpenGL screen pass (GlScreenPass) draws it after the scene.
//
// A producer that keeps its list from frame to frame (the UI) gives it a revision, bumped
// whenever a vertex or index changes, and says which ones changed since the revision
// before; the screen pass then sends the device only those. A list whose revision stays 0
// is sent whole every frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// Attribute locations: 0 position, 1 normal, 2 uv0, 3 colour, 4 uv1, 5 uv2, 6 uv3, 7 tangent.
struct ScreenVertex {
  Vector3 position;
  Color color = Color::white();
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;
  Vector3 normal;
  Vector4 tangent;
};

struct ScreenBatch {
  std::shared_ptr<const Material> material;
  std::shared_ptr<Texture> texture;  // bound as _MainTex; null: the material's (else white)
  bool clipped = false;
  Rect clip;                         // screen pixels, when clipped
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Elements [first, end) of a list.
struct ScreenSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool Empty() const { return first >= end; }
};

struct ScreenDrawList {
  std::vector<ScreenVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<ScreenBatch> batches;
  std::uint64_t revision = 0;
  // The vertices and indices that changed in the last revision (within their sizes now);
  // the others are as in the revision before.
  ScreenSpan changedVertices;
  ScreenSpan changedIndices;
  // Keeps the capacity, so a list rebuilt every frame allocates only while it grows.
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine
