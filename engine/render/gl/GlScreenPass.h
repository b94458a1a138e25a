#pragma once
// Draws a ScreenDrawList through a GlRenderer, as one of its overlay passes (after the
// scene, before the captures): each batch with its material's shader (the asset's blend
// line or _SrcBlend / _DstBlend; depth off), its texture as _MainTex and its scissor.
// The list lives in one dynamic buffer (its vertices, then its indices), and each batch
// draws a range of it; a list with a revision sends only what changed since the last one
// (nothing when it did not change), any other list is sent whole each frame.
// The renderer owns the pass; whoever attached it keeps a weak reference and detaches it
// while the renderer lives (an expired reference means the renderer is gone).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/gl/ScreenDrawList.h"

namespace engine {

class GlRenderer;

class GlScreenPass {
 public:
  static std::weak_ptr<GlScreenPass> Attach(GlRenderer& renderer, const ScreenDrawList* list);
  ~GlScreenPass();
  GlScreenPass(const GlScreenPass&) = delete;
  GlScreenPass& operator=(const GlScreenPass&) = delete;

  void SetList(const ScreenDrawList* list) {
    list_ = list;
    uploaded_ = {};
  }
  // Leaves the renderer's overlay passes (the renderer must still live).
  void Detach();
  GlRenderer& Renderer() const { return *renderer_; }
  // Draw calls of the last frame.
  int DrawCalls() const { return drawCalls_; }
  // The list holds an opaque quad over the whole screen of that size (drawn with the plain
  // UI material, unclipped, in opaque colours over opaque texels), so nothing drawn before
  // the pass would show.
  bool CoversScreen(int width, int height) const;

 private:
  GlScreenPass() = default;
  void Draw();
  // Sends what changed since the revision on the device (all of it when unknown).
  void Upload();
  std::size_t IndexOffset() const;

  GlRenderer* renderer_ = nullptr;
  int passId_ = 0;
  const ScreenDrawList* list_ = nullptr;
  // One buffer: room for vertexCapacity_ vertices, then for indexCapacity_ indices.
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  // The list and revision the buffer holds.
  struct Uploaded {
    const ScreenDrawList* list = nullptr;
    std::uint64_t revision = 0;
  };
  Uploaded uploaded_;
  int drawCalls_ = 0;
  // The last texture region found opaque or not, by texture revision.
  struct OpaqueRegion {
    std::weak_ptr<const Texture> texture;
    std::uint64_t revision = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = false;
  };
  mutable OpaqueRegion lastRegion_;
  bool Opaque(const std::shared_ptr<Texture>& texture, const Vector4& uvMin, const Vector4& uvMax) const;
};

}  // namespace engine
