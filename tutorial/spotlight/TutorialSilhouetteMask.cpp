/*
 * Draws the meshes under one scene object into a reduced, screen-covering texture and reports the
 * screen rectangle they fill. Begin gathers renderer handles and stores root and camera; Render
 * may then be called repeatedly and redraws from the current camera. End drops the target and the
 * texture but keeps the material, so another Begin can follow, while Dispose drops the material
 * too and leaves Render returning false.
 */
#include "tutorial/spotlight/TutorialSilhouetteMask.h"

#include <algorithm>

#include "engine/devices/Screen.h"
#include "engine/render/gl/Graphics.h"
#include "tutorial/engine/TutorialFocus.h"

namespace BaseUI::Tutorial {

TutorialSilhouetteMask::TutorialSilhouetteMask(std::shared_ptr<const engine::Shader> shader, int downsample)
    : _downsample(ClampDownsample(downsample)) {
  if (shader) {
    _material = std::make_shared<engine::Material>(std::move(shader));
    _material->name = "TutorialSilhouetteMask (runtime)";
  }
  _renderers.reserve(16);
  _subMeshes.reserve(16);
}

TutorialSilhouetteMask::~TutorialSilhouetteMask() { Dispose(); }

bool TutorialSilhouetteMask::IsSupported(const std::shared_ptr<const engine::Shader>& shader) {
  return shader != nullptr && engine::Graphics::Backend() != nullptr;
}

// Root and camera arrive by value, so the End call that clears the previous target can't empty
// them. A false result leaves no target set.
bool TutorialSilhouetteMask::Begin(engine::Handle<engine::Object> root, engine::Handle<engine::Camera> camera) {
  End();
  engine::Object* object = root.Get();
  if (!object || !camera.Get()) return false;
  for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (static_cast<int>(_renderers.size()) >= MaxRenderers) break;
    if (!r) continue;
    const auto* filter = r->GetComponent<engine::MeshFilter>();
    const int subMeshes = filter && filter->sharedMesh ? 1 : 0;
    // Renderers without a mesh are passed over and do not use up one of the MaxRenderers places.
    if (subMeshes == 0) continue;
    _renderers.push_back(engine::HandleOf(*r));
    _subMeshes.push_back(subMeshes);
  }
  if (_renderers.empty()) {
    End();
    return false;
  }
  _root = std::move(root);
  _camera = std::move(camera);
  return true;
}

void TutorialSilhouetteMask::End() {
  _renderers.clear();
  _subMeshes.clear();
  _root = {};
  _camera = {};
  _rt.reset();
  _screenRect = engine::Rect();
}

bool TutorialSilhouetteMask::EnsureTexture() {
  const int w = MaskSide(engine::Screen::Width(), _downsample);
  const int h = MaskSide(engine::Screen::Height(), _downsample);
  // The texture is reused until the screen size changes: a 1920 by 1080 screen with a downsample
  // of 4 gives 480 by 270.
  if (_rt && _rt->Width() == w && _rt->Height() == h) return true;
  const engine::RenderTextureFormat format = engine::Graphics::SupportsRenderTextureFormat(engine::RenderTextureFormat::R8)
                                                 ? engine::RenderTextureFormat::R8
                                                 : engine::RenderTextureFormat::ARGB32;
  _rt = std::make_shared<engine::RenderTexture>(w, h, 0, format);
  _rt->name = "TutorialSilhouetteMask";
  return _rt != nullptr;
}

engine::Matrix4x4 TutorialSilhouetteMask::ViewportProjection(const engine::Camera& camera) {
  // Maps the camera's clip space, which spans its viewport rect, onto the whole screen.
  const engine::Rect v = camera.rect;
  engine::Matrix4x4 viewport(1.0f);
  viewport[0][0] = v.width;
  viewport[1][1] = v.height;
  // With a viewport of x 0.5 and width 0.5 the scale is 0.5 and the shift 0.5 + 1 - 1 = 0.5, so
  // clip x from -1..1 lands on 0..1, the right half of the screen.
  viewport[3][0] = v.width + 2.0f * v.x - 1.0f;
  viewport[3][1] = v.height + 2.0f * v.y - 1.0f;
  return viewport * camera.ProjectionMatrix();
}

bool TutorialSilhouetteMask::Render() {
  engine::Camera* camera = _camera.Get();
  if (!_root.Get() || !camera) {
    End();
    return false;
  }
  if (!EnsureTexture() || !_material) return false;
  std::vector<const engine::MeshRenderer*> drawn;
  drawn.reserve(_renderers.size());
  bool any = false;
  engine::Bounds merged;
  for (const auto& handle : _renderers) {
    const engine::MeshRenderer* r = handle.Get();
    if (!r || !r->IsDrawn()) continue;
    drawn.push_back(r);
    const engine::Bounds b = r->WorldBounds();
    if (any) {
      merged.Encapsulate(b);
    } else {
      merged = b;
      any = true;
    }
  }
  engine::Graphics::DrawRenderers(drawn, *_material, 0, camera->WorldToCameraMatrix(), ViewportProjection(*camera), _rt);
  // With nothing drawn, or bounds that can't be projected, the rectangle is emptied, yet Render
  // still returns true; UpdateSilhouette tests the width before using it.
  if (!any || !TutorialFocus::TryGetScreenRect(camera, merged, _screenRect)) _screenRect = engine::Rect();
  return true;
}

void TutorialSilhouetteMask::Dispose() {
  End();
  _material.reset();
}

}  // namespace BaseUI::Tutorial
