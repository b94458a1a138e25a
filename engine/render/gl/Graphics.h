#pragma once
// What game code asks of the graphics device beyond drawing the scene: temporary render
// textures from a pool, full-screen material draws into a render texture, capturing the
// finished frame into a render texture or a PNG file, and reading a render texture's
// pixels back. Headless (no backend installed) the pool works, a copy without a
// material copies the pixels, and everything else leaves its target as it was. The
// window's renderer installs itself as the backend.
//
// Captures happen at the end of the frame, after the frame is drawn; draws asked for
// after a capture in the same frame wait behind it, so they see the captured pixels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer;

// Blend factors by number, as materials carry them in _SrcBlend / _DstBlend.
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};
bool BlendFactorFromName(std::string_view name, int& out);

// The active render-pipeline settings the quality tiers write. The cascade count is kept
// and reported; one shadow map is drawn. A shadow distance of 0 turns shadows off.
struct RenderPipelineSettings {
  float renderScale = 1.0f;
  float shadowDistance = 35.0f;
  int shadowCascadeCount = 1;

  static RenderPipelineSettings& Active();
};

class IGraphicsBackend {
 public:
  virtual ~IGraphicsBackend() = default;
  // A null material copies.
  virtual void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const Material* material, int pass) = 0;
  virtual void CaptureScreen(const std::shared_ptr<RenderTexture>& dest) = 0;
  virtual void CaptureScreenshot(const std::string& path) = 0;
  // Brings what the device drew into the texture's headless pixels.
  virtual void Download(RenderTexture& texture) = 0;
  // Clears `dest` to 0, then draws every sub-mesh of each renderer with the material's pass
  // through the given view and projection (no depth test).
  virtual void DrawRenderers(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                             const Matrix4x4& view, const Matrix4x4& projection,
                             const std::shared_ptr<RenderTexture>& dest) = 0;
};

// What the last DrawRenderers drew, kept with a device and headless alike.
struct RendererDrawRecord {
  int renderers = 0;  // drawn: with a mesh filter and a mesh
  int subMeshes = 0;
  std::string shader;
  int pass = 0;
  int width = 0, height = 0;
  Matrix4x4 view{1.0f};
  Matrix4x4 projection{1.0f};
};

class Graphics {
 public:
  // A texture of that size and format from the pool (a released one when it fits, else a
  // new one). Sizes below 1 become 1.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  // Back into the pool; a texture the pool did not hand out, or one released twice, is
  // ignored with a warning. Idle textures are dropped after IdleFramesKept frames.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  static int TemporaryInUse();
  static int TemporaryIdle();
  static void ClearTemporaryPool();
  static constexpr int IdleFramesKept = 120;

  static bool SupportsRenderTextures() { return true; }
  // Every format of RenderTextureFormat can be drawn into (R8 is colour-renderable in
  // OpenGL 3.3 core; headless pixels are quantised to the format).
  static bool SupportsRenderTextureFormat(RenderTextureFormat) { return true; }
  // Texture coordinates start at the bottom here: no flipping is ever needed.
  static bool UvStartsAtTop() { return false; }

  // Draws `source` over the whole of `dest` with pass `pass` of the material (source
  // bound as _MainTex); without a material it copies. A null target is logged.
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                   const Material& material, int pass = 0);
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest);
  // After this frame is drawn, its pixels go into `dest` (scaled to its size).
  static void CaptureScreenIntoRenderTexture(const std::shared_ptr<RenderTexture>& dest);
  // After this frame is drawn, it is written to `path` as a PNG, its missing folders made.
  // Headless: logged.
  static void CaptureScreenshot(const std::string& path);
  // Clears `dest` to transparent black and draws each renderer's sub-meshes (a mesh renderer
  // draws its filter's mesh; missing, disabled or inactive ones are left out) with one
  // material, seen through `view` and `projection`. Headless the draw is only recorded and
  // the texture stays cleared. A null target is logged.
  static void DrawRenderers(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                            const Matrix4x4& view, const Matrix4x4& projection,
                            const std::shared_ptr<RenderTexture>& dest);
  static const RendererDrawRecord& LastRendererDraw();
  static int RendererDrawCount();
  // `dest.ReadPixels` over what the device drew into `source`.
  static void ReadPixels(RenderTexture& source, Texture2D& dest, const Rect& sourceRect, int destX, int destY);

  static IGraphicsBackend* Backend();
  static void SetBackend(IGraphicsBackend* backend);  // null: headless
};

}  // namespace engine
