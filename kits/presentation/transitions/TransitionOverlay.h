#pragma once
// The full-screen curtain: a screen-space canvas above every other canvas holding one raw
// image stretched over the screen. Effects give the curtain a material and a texture, or
// render off-screen at a reduced resolution into a temporary render texture that the
// curtain then shows. Inactive between transitions.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class UiCanvas;
class UiCanvasRaycaster;
class UiRawImage;
class UiRect;
}  // namespace engine

namespace CoreModules::TransitionSystem {

class TransitionOverlay : public engine::Component {
 public:
  // Builds the overlay objects ("TransitionOverlay" with a "Curtain" child), inactive.
  static TransitionOverlay& Create(int sortingOrder);
  // The engine's plain white texture the curtain shows by default.
  static const std::shared_ptr<engine::Texture>& WhiteTexture();

  float RenderScale() const { return renderScale_; }
  bool IsOffscreen() const { return static_cast<bool>(offscreenMaterial_); }
  engine::UiRawImage* Graphic() const;
  engine::UiRect* Rect() const;
  engine::UiCanvas* Canvas() const;
  const std::shared_ptr<engine::RenderTexture>& OffscreenTarget() const { return rt_; }
  int OffscreenPassIndex() const { return offscreenPass_; }

  void Show();
  void Hide();
  void SetRaycastBlocking(bool block);
  void ResetRect();
  void SetSortingOrder(int order);
  void SetMaterial(std::shared_ptr<engine::Material> material);
  void SetMaterialScaled(std::shared_ptr<engine::Material> material, float renderScale, int offscreenPass);
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  void Present();
  void ReleaseOffscreen();
  bool EnsureRenderTexture();

 protected:
  void OnDestroy() override { ReleaseOffscreen(); }

 private:
  engine::Handle<engine::UiCanvas> canvas_;
  engine::Handle<engine::UiCanvasRaycaster> raycaster_;
  engine::Handle<engine::UiRawImage> curtain_;
  engine::Handle<engine::UiRect> curtainRect_;
  std::shared_ptr<engine::RenderTexture> rt_;
  std::shared_ptr<engine::Material> offscreenMaterial_;
  int offscreenPass_ = 0;
  float renderScale_ = 1.0f;
  int rtWidth_ = 0;
  int rtHeight_ = 0;
};

}  // namespace CoreModules::TransitionSystem
