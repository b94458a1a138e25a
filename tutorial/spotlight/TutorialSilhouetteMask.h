#pragma once
// Renders the silhouette of the renderers under a scene object into a small screen-sized
// single-channel mask (a fraction of the screen by the downsample) for the spotlight.

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace BaseUI::Tutorial {

class TutorialSilhouetteMask {
 public:
  static constexpr int MaxRenderers = 32;

  TutorialSilhouetteMask(std::shared_ptr<const engine::Shader> shader, int downsample);
  ~TutorialSilhouetteMask();
  TutorialSilhouetteMask(const TutorialSilhouetteMask&) = delete;
  TutorialSilhouetteMask& operator=(const TutorialSilhouetteMask&) = delete;

  // The shader exists and a graphics device draws (not headless).
  static bool IsSupported(const std::shared_ptr<const engine::Shader>& shader);
  // The mask's size for a screen: max(16, side / downsample).
  static int MaskSide(int screenSide, int downsample) { return std::max(16, screenSide / std::max(downsample, 1)); }
  static int ClampDownsample(int downsample) { return downsample < 2 ? 1 : std::min(downsample, 8); }

  bool Begin(engine::Handle<engine::Object> root, engine::Handle<engine::Camera> camera);
  void End();
  bool Render();
  void Dispose();

  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _rt; }
  engine::Object* Root() const { return _root.Get(); }
  const engine::Rect& ScreenRect() const { return _screenRect; }
  bool IsActive() const { return _root.Get() && _camera.Get() && !_renderers.empty(); }
  int RendererCount() const { return static_cast<int>(_renderers.size()); }
  int Downsample() const { return _downsample; }
  // The camera's view-projection for a texture covering the whole screen.
  static engine::Matrix4x4 ViewportProjection(const engine::Camera& camera);

 private:
  bool EnsureTexture();

  std::shared_ptr<engine::Material> _material;
  int _downsample;
  std::vector<engine::Handle<engine::MeshRenderer>> _renderers;
  std::vector<int> _subMeshes;
  std::shared_ptr<engine::RenderTexture> _rt;
  engine::Handle<engine::Object> _root;
  engine::Handle<engine::Camera> _camera;
  engine::Rect _screenRect;
};

}  // namespace BaseUI::Tutorial
