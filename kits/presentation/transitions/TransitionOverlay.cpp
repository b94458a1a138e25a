/*
 * Builds the curtain objects and switches the curtain between two ways of drawing. Directly, the
 * curtain image carries the effect's material; off-screen, the material is kept aside and Present
 * draws it into a smaller render texture that the curtain shows. A stored off-screen material is
 * what marks the second mode, and ReleaseOffscreen is the way back to the first. Show and Hide
 * frame each use, and Hide also gives up the render texture.
 */
#include "kits/presentation/transitions/TransitionOverlay.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/math/Maths.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace CoreModules::TransitionSystem {

const std::shared_ptr<engine::Texture>& TransitionOverlay::WhiteTexture() {
  // Built on first use and then shared by every overlay for the rest of the program.
  static const std::shared_ptr<engine::Texture> white = [] {
    auto t = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, engine::Color::white());
    t->name = "white";
    return std::shared_ptr<engine::Texture>(t);
  }();
  return white;
}

TransitionOverlay& TransitionOverlay::Create(int sortingOrder) {
  engine::Object& root = engine::Object::Create("TransitionOverlay");
  auto& canvas = root.AddComponent<engine::UiCanvas>();
  canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<engine::UiCanvasScaler>().uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  auto& raycaster = root.AddComponent<engine::UiCanvasRaycaster>();
  engine::Object& curtainObject = engine::Object::Create("Curtain", root.Transform());
  auto& rect = curtainObject.AddComponent<engine::UiRect>();
  auto& curtain = curtainObject.AddComponent<engine::UiRawImage>();
  curtain.texture = WhiteTexture();
  curtain.raycastTarget = true;
  auto& overlay = root.AddComponent<TransitionOverlay>();
  overlay.canvas_ = engine::HandleOf(canvas);
  overlay.raycaster_ = engine::HandleOf(raycaster);
  overlay.curtain_ = engine::HandleOf(curtain);
  overlay.curtainRect_ = engine::HandleOf(rect);
  // Has to follow the handle assignments, since ResetRect returns early while the rect handle is
  // empty.
  overlay.ResetRect();
  root.SetActive(false);
  return overlay;
}

engine::UiRawImage* TransitionOverlay::Graphic() const { return curtain_.Get(); }
engine::UiRect* TransitionOverlay::Rect() const { return curtainRect_.Get(); }
engine::UiCanvas* TransitionOverlay::Canvas() const { return canvas_.Get(); }

// Undoes any move or scaling of the curtain: full-stretch anchors with zero offsets make it cover
// the canvas at any screen size.
void TransitionOverlay::ResetRect() {
  engine::UiRect* r = curtainRect_.Get();
  if (!r) return;
  r->SetAnchors({0, 0}, {1, 1});
  r->SetPivot({0.5f, 0.5f});
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
  r->SetAnchoredPosition({0, 0});
  r->SetLocalScale({1, 1, 1});
  r->Transform().SetLocalPosition({0, 0, 0});
}

void TransitionOverlay::Show() {
  ResetRect();
  Owner().SetActive(true);
}

void TransitionOverlay::Hide() {
  ReleaseOffscreen();
  Owner().SetActive(false);
}

// Switches both the curtain's hit testing and the canvas raycaster; the curtain stays visible
// either way.
void TransitionOverlay::SetRaycastBlocking(bool block) {
  if (auto* c = curtain_.Get()) c->raycastTarget = block;
  if (auto* r = raycaster_.Get()) r->SetEnabled(block);
}

void TransitionOverlay::SetSortingOrder(int order) {
  if (auto* c = canvas_.Get()) c->sortingOrder = order;
}

void TransitionOverlay::SetMaterial(std::shared_ptr<engine::Material> material) {
  // Leaves off-screen mode first, or Present would go on drawing the old material into the render
  // texture.
  ReleaseOffscreen();
  if (auto* c = curtain_.Get()) {
    c->material = std::move(material);
    c->color = engine::Color::white();
  }
}

void TransitionOverlay::SetTexture(std::shared_ptr<engine::Texture> texture) {
  // The curtain must keep showing the render texture in off-screen mode, so a new texture is
  // ignored then.
  if (IsOffscreen()) return;
  if (auto* c = curtain_.Get()) c->texture = texture ? std::move(texture) : WhiteTexture();
}

void TransitionOverlay::SetMaterialScaled(std::shared_ptr<engine::Material> material, float renderScale, int offscreenPass) {
  // Scales from 0.999 up count as full size, where a second target gains nothing. Smaller ones are
  // held to at least 0.25, so 0.1 on a 1920 px wide screen gives 480 px.
  if (renderScale < 0.999f && material && engine::Graphics::SupportsRenderTextures()) {
    offscreenMaterial_ = material;
    offscreenPass_ = offscreenPass;
    renderScale_ = std::clamp(renderScale, 0.25f, 1.0f);
    if (EnsureRenderTexture()) {
      if (auto* c = curtain_.Get()) {
        c->material = nullptr;
        c->color = engine::Color::white();
      }
      return;
    }
  }
  // Also reached when no render texture could be had; SetMaterial then clears the off-screen state
  // set above, which in turn lets SetTexture take effect.
  SetMaterial(std::move(material));
  SetTexture(WhiteTexture());
}

// Keeps the target matched to the screen: scale 0.5 at 1920x1080 gives 960x540, and an unchanged
// size reuses the target. True means there is a target to draw into.
bool TransitionOverlay::EnsureRenderTexture() {
  const int w = std::max(16, engine::RoundToInt(renderScale_ * static_cast<float>(engine::Screen::Width())));
  const int h = std::max(16, engine::RoundToInt(renderScale_ * static_cast<float>(engine::Screen::Height())));
  if (rt_ && rtWidth_ == w && rtHeight_ == h) return true;
  auto next = engine::Graphics::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
  // If allocation fails, an existing target of the old size stays in use; it is released only once
  // its replacement is there.
  if (!next) return static_cast<bool>(rt_);
  if (rt_) engine::Graphics::ReleaseTemporary(rt_);
  rt_ = std::move(next);
  rtWidth_ = w;
  rtHeight_ = h;
  if (auto* c = curtain_.Get()) c->texture = rt_;
  return true;
}

void TransitionOverlay::Present() {
  // Checking the size on each call lets the target follow a screen resize in the middle of a
  // transition.
  if (!IsOffscreen() || !EnsureRenderTexture()) return;
  engine::Graphics::Blit(WhiteTexture(), rt_, *offscreenMaterial_, offscreenPass_);
}

void TransitionOverlay::ReleaseOffscreen() {
  offscreenMaterial_ = nullptr;
  offscreenPass_ = 0;
  renderScale_ = 1.0f;
  if (rt_) {
    // The curtain lets go of the target before it returns to the pool, where it may be handed out
    // again. A texture set by someone else is left alone.
    if (auto* c = curtain_.Get(); c && c->texture == rt_) c->texture = WhiteTexture();
    engine::Graphics::ReleaseTemporary(rt_);
    rt_ = nullptr;
    rtWidth_ = rtHeight_ = 0;
  }
}

}  // namespace CoreModules::TransitionSystem
