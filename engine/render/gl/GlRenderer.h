#pragma once
// The OpenGL 3.3 renderer: draws the render data of the current scene (mesh, sprite,
// line, trail and particle renderers, world texts) through every enabled camera, lit by
// the first enabled directional light with one shadow map, then the overlay passes (the
// GUI), then the end-of-frame captures. It joins the runtime's Draw phase and is the
// Graphics backend while it lives. It needs a current OpenGL 3.3 core context (the
// window makes one) and must not outlive its runtime.
//
// Shaders are the assets under assets/shaders/, found by the material's shader name;
// a material whose shader has no asset draws with the engine's default for its kind.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/render/gl/Graphics.h"

namespace engine {

namespace gl {
class DeviceCache;
}

struct GlRendererSettings {
  Color clearColor{0.16f, 0.2f, 0.26f, 1.0f};
  // Fill light beside the directional light; without a light the scene shows unshaded.
  Color ambientColor{0.32f, 0.34f, 0.38f, 1.0f};
  int shadowMapSize = 2048;
  float shadowStrength = 0.85f;
  // Counts the depth samples the shadow pass writes (an occlusion query read back at once,
  // so it stalls the frame: for tests and tools).
  bool countShadowPixels = false;
  // Off: frames go by undrawn (the window keeps its last picture; captures wait for a drawn
  // frame). A check that looks at a few frames of a long run skips the others' cost.
  bool draw = true;
};

struct GlFrameStats {
  int drawCalls = 0;
  int shadowCasters = 0;
  int cameras = 0;
  // The size the scene was drawn at: the window's times the render scale.
  int sceneWidth = 0;
  int sceneHeight = 0;
  // Shadow maps drawn: 0 without shadows, else 1 (one map spans the shadow distance).
  int shadowCascades = 0;
  // Depth samples the shadow pass wrote, with countShadowPixels on (else 0).
  std::int64_t shadowPixels = 0;
  // An opaque screen pass covered the whole window: the scene was not drawn.
  bool sceneCovered = false;
};

class GlScreenPass;

class GlRenderer final : public IGraphicsBackend {
 public:
  explicit GlRenderer(Runtime& runtime, GlRendererSettings settings = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  GlRendererSettings& Settings() { return settings_; }
  const GlFrameStats& LastFrame() const { return stats_; }
  // Programs built so far: one per shader, pass and keyword set.
  std::size_t ProgramVariantCount() const;

  // Drawn after the scene, before the captures, by order (lower first), then in the order
  // added; the id removes one.
  int AddOverlayPass(std::function<void()> pass, int order = 0);
  void RemoveOverlayPass(int id);

  // The Draw hook calls this once a frame: the scene, overlays, captures.
  void DrawFrame();
  // The GPU copies of programs and textures, shared with the screen pass (GlScreenPass),
  // so a render texture drawn here shows there.
  gl::DeviceCache& Device();
  // The default framebuffer's pixels, bottom-left first.
  std::vector<Color32> ReadScreen(int& width, int& height) const;

  // IGraphicsBackend
  void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest, const Material* material,
            int pass) override;
  void CaptureScreen(const std::shared_ptr<RenderTexture>& dest) override;
  void CaptureScreenshot(const std::string& path) override;
  void Download(RenderTexture& texture) override;
  void DrawRenderers(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                     const Matrix4x4& view, const Matrix4x4& projection,
                     const std::shared_ptr<RenderTexture>& dest) override;

 private:
  friend class GlScreenPass;
  // The screen passes whose lists may cover the whole scene.
  void AddScreenPass(const std::weak_ptr<GlScreenPass>& pass);
  struct Impl;
  Runtime& runtime_;
  std::uint64_t runtimeId_;
  int hook_ = 0;
  GlRendererSettings settings_;
  GlFrameStats stats_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
