/*
 * Serves the static Graphics calls from function-local state: a pool of temporary textures, the
 * record and count of renderer draws, and a pointer to the installed backend. Blits and renderer
 * draws check their target first, then go to the backend if there is one; without it a plain copy
 * runs on the CPU and a renderer draw only clears its target. Getting a temporary marks its pool
 * entry as used, releasing it stamps the entry with the current frame, and both calls drop entries
 * that have idled too long. Nothing locks this state, so callers must keep to one thread.
 */
#include "engine/render/gl/Graphics.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The pool holds its own reference, so a texture outlives its user while idle. releasedFrame
// counts only while inUse is false.
struct Pooled {
  std::shared_ptr<RenderTexture> texture;
  bool inUse = false;
  std::uint64_t releasedFrame = 0;
};

std::vector<Pooled>& Pool() {
  static std::vector<Pooled> pool;
  return pool;
}

RendererDrawRecord& LastDraw() {
  static RendererDrawRecord record;
  return record;
}

int& DrawCount() {
  static int count = 0;
  return count;
}

// The pointer is not owned: whoever installs a backend must keep it alive until another one or
// null replaces it.
IGraphicsBackend*& BackendSlot() {
  static IGraphicsBackend* backend = nullptr;
  return backend;
}

// Without a runtime the frame stays 0, so textures released then do not age.
std::uint64_t FrameNow() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->TimeData().frameCount : 0;
}

void DropStale() {
  const std::uint64_t now = FrameNow();
  auto& pool = Pool();
  std::erase_if(pool, [now](const Pooled& p) {
    // A texture released at frame 100 is kept through frame 220 and dropped from 221 on. A current
    // frame below the release frame, as after a runtime starts counting again, also drops it.
    // Entries in use stay whatever their age.
    return !p.inUse && (now < p.releasedFrame || now - p.releasedFrame > static_cast<std::uint64_t>(Graphics::IdleFramesKept));
  });
}

// Nearest-pixel copy of the headless pixels, for runs without a device.
void CopyPixels(const Texture& source, RenderTexture& dest) {
  const auto* rt = dynamic_cast<const RenderTexture*>(&source);
  const auto* t2 = dynamic_cast<const Texture2D*>(&source);
  // Other kinds of texture have no pixels to read here, so the target keeps its contents.
  if (!rt && !t2) return;
  for (int y = 0; y < dest.Height(); ++y) {
    // Integer division rounds down and keeps the index inside the source: from 4 rows to 2, target
    // rows 0 and 1 read source rows 0 and 2.
    const int sy = y * source.Height() / dest.Height();
    for (int x = 0; x < dest.Width(); ++x) {
      const int sx = x * source.Width() / dest.Width();
      dest.SetPixel(x, y, rt ? rt->GetPixel(sx, sy) : t2->GetPixel(sx, sy));
    }
  }
}

}  // namespace

bool BlendFactorFromName(std::string_view name, int& out) {
  // The position in this array is the number returned, so the order must match BlendFactor:
  // "SrcAlpha" sits at index 5. Names match case-sensitively, and an unknown one leaves out
  // untouched.
  static constexpr std::array<std::string_view, 11> names = {
      "Zero",      "One",      "DstColor",         "SrcColor",         "OneMinusDstColor", "SrcAlpha",
      "OneMinusSrcColor", "DstAlpha", "OneMinusDstAlpha", "SrcAlphaSaturate", "OneMinusSrcAlpha"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      out = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

RenderPipelineSettings& RenderPipelineSettings::Active() {
  static RenderPipelineSettings settings;
  return settings;
}

std::shared_ptr<RenderTexture> Graphics::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  DropStale();
  // Clamped before the search, so a request for 0 by 0 can reuse a pooled 1 by 1 texture.
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (Pooled& p : Pool()) {
    const RenderTexture& t = *p.texture;
    // Only an exact match in size, depth and format is reused. Nothing clears it here, so the
    // caller must not count on blank contents.
    if (!p.inUse && t.Width() == width && t.Height() == height && t.DepthBits() == depthBits && t.Format() == format) {
      p.inUse = true;
      return p.texture;
    }
  }
  auto texture = std::make_shared<RenderTexture>(width, height, depthBits, format);
  texture->name = "TempBuffer";
  Pool().push_back({texture, true, 0});
  return texture;
}

void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  for (Pooled& p : Pool()) {
    if (p.texture != texture) continue;
    if (!p.inUse) {
      Log::Warning("[Graphics] A temporary render texture was released twice; the second release is ignored");
      return;
    }
    p.inUse = false;
    p.releasedFrame = FrameNow();
    // This can erase entries and so invalidate p and the loop's iterators; the return has to
    // follow directly. The texture just released has age 0 and stays.
    DropStale();
    return;
  }
  Log::Warning("[Graphics] ReleaseTemporary was given a render texture the pool did not hand out; it is ignored");
}

int Graphics::TemporaryInUse() {
  return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const Pooled& p) { return p.inUse; }));
}

int Graphics::TemporaryIdle() { return static_cast<int>(Pool().size()) - TemporaryInUse(); }

// Entries in use are forgotten too: their holders keep the textures alive, but releasing one later
// only logs the warning for an unknown texture.
void Graphics::ClearTemporaryPool() { Pool().clear(); }

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const Material& material, int pass) {
  if (!dest) {
    Log::Warning("[Graphics] Blit needs a target render texture; nothing is drawn");
    return;
  }
  if (IGraphicsBackend* b = Backend()) b->Blit(source, dest, &material, pass);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest) {
  if (!dest) {
    Log::Warning("[Graphics] Blit needs a target render texture; nothing is drawn");
    return;
  }
  if (IGraphicsBackend* b = Backend()) {
    b->Blit(source, dest, nullptr, 0);
  } else if (source) {
    CopyPixels(*source, *dest);
  }
}

void Graphics::CaptureScreenIntoRenderTexture(const std::shared_ptr<RenderTexture>& dest) {
  if (!dest) return;
  if (IGraphicsBackend* b = Backend()) b->CaptureScreen(dest);
}

void Graphics::CaptureScreenshot(const std::string& path) {
  if (IGraphicsBackend* b = Backend()) {
    b->CaptureScreenshot(path);
  } else {
    Log::Warning("[Graphics] No window draws this run; the screenshot '" + path + "' is not taken");
  }
}

void Graphics::DrawRenderers(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                             const Matrix4x4& view, const Matrix4x4& projection,
                             const std::shared_ptr<RenderTexture>& dest) {
  if (!dest) {
    Log::Warning("[Graphics] DrawRenderers needs a target render texture; nothing is drawn");
    return;
  }
  std::vector<const MeshRenderer*> drawn;
  drawn.reserve(renderers.size());
  RendererDrawRecord record;
  for (const MeshRenderer* r : renderers) {
    if (!r || !r->IsDrawn()) continue;
    const auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    drawn.push_back(r);
    ++record.subMeshes;  // the engine's meshes are one sub-mesh each
  }
  record.renderers = static_cast<int>(drawn.size());
  record.shader = material.Shader() ? material.Shader()->Name() : std::string();
  record.pass = pass;
  record.width = dest->Width();
  record.height = dest->Height();
  record.view = view;
  record.projection = projection;
  // Recorded before the backend is looked up, and even when no renderer passed the filter, so the
  // record and count are the same with or without a device.
  LastDraw() = record;
  ++DrawCount();
  if (IGraphicsBackend* b = Backend()) {
    b->DrawRenderers(drawn, material, pass, view, projection, dest);
  } else {
    dest->Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
  }
}

const RendererDrawRecord& Graphics::LastRendererDraw() { return LastDraw(); }

int Graphics::RendererDrawCount() { return DrawCount(); }

void Graphics::ReadPixels(RenderTexture& source, Texture2D& dest, const Rect& sourceRect, int destX, int destY) {
  // ReadPixels works on the headless pixels, which lag behind what the device drew until Download
  // refreshes them, so this must come first.
  if (IGraphicsBackend* b = Backend()) b->Download(source);
  dest.ReadPixels(source, sourceRect, destX, destY);
}

IGraphicsBackend* Graphics::Backend() { return BackendSlot(); }

void Graphics::SetBackend(IGraphicsBackend* backend) { BackendSlot() = backend; }

}  // namespace engine
