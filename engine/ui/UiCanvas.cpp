/*
 * Answers which canvas governs a UI object and where a root canvas stands in the world. The
 * lookups climb the parent transforms and ask each object for an enabled canvas, so disabling one
 * hands its subtree to the next canvas above. Scale factor and event camera come from the root
 * canvas, while sorting values come from the nearest canvas that overrides them. Enabling
 * registers the canvas with the layout and the renderer, and disabling removes it from both. The
 * sorting layers are one list shared by all canvases.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiNodeParts.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

std::vector<std::string>& SortingLayers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

// The list's size, read without the list's guarded first use: drawing ranks every canvas
// every frame, and most games set no layers.
constinit std::size_t sortingLayerCount = 1;

// The exact type checks are a fast path; a class derived from UiCanvas is still found through the
// dynamic_cast.
UiCanvas* EnabledCanvasOn(const Object& o) {
  for (const auto& c : o.Components()) {
    // Asked for every node on the way up, every frame: a node's UiRect is no canvas, no
    // cast needed.
    if (IsExactly<UiRect>(*c)) continue;
    auto* canvas = IsExactly<UiCanvas>(*c) ? static_cast<UiCanvas*>(c.get()) : dynamic_cast<UiCanvas*>(c.get());
    if (canvas && canvas->Enabled() && !canvas->DestroyRequested()) return canvas;
  }
  return nullptr;
}

}  // namespace

// The applied root state and the cached scaler are left at their defaults, because they describe
// the source's object and not the copy's.
UiCanvas::UiCanvas(const UiCanvas& other)
    : Component(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      overrideSorting(other.overrideSorting),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      additionalShaderChannels(other.additionalShaderChannels) {}

void UiCanvas::OnCreate() {
  if (!GetComponent<UiRect>()) Owner().AddComponent<UiRect>();
}

void UiCanvas::OnEnable() {
  // A blank state has mode -1, which no render mode uses, so it differs from whatever
  // CurrentRootState returns.
  applied_ = RootState{};
  UiLayout::Current().AddCanvas(*this);
  UiRenderer::Current().AddCanvas(*this);
  if (UiRect* node = Node()) node->MarkDirty();
}

void UiCanvas::OnDisable() {
  if (UiLayout* layout = UiLayout::CurrentOrNull()) layout->RemoveCanvas(*this);
  if (UiRenderer* renderer = UiRenderer::CurrentOrNull()) renderer->RemoveCanvas(*this);
}

UiRect* UiCanvas::Node() const { return GetComponent<UiRect>(); }

bool UiCanvas::IsRootCanvas() const {
  for (const engine::Transform* t = Transform().parent(); t; t = t->parent()) {
    if (EnabledCanvasOn(t->Owner())) return false;
  }
  return true;
}

UiCanvas& UiCanvas::RootCanvas() {
  UiCanvas* root = this;
  // There is no early exit: each enabled canvas found replaces the last, so the topmost one wins.
  for (const engine::Transform* t = Transform().parent(); t; t = t->parent()) {
    if (UiCanvas* c = EnabledCanvasOn(t->Owner())) root = c;
  }
  return *root;
}

const UiCanvas& UiCanvas::SortingCanvas() const {
  const UiCanvas* c = this;
  // Climbs one enabled canvas at a time until one overrides sorting or none is left above. With C
  // under B under root A and no overrides, C sorts by A's values; if B overrides, C sorts by B's.
  while (!c->overrideSorting) {
    const UiCanvas* above = nullptr;
    for (const engine::Transform* t = c->Transform().parent(); t && !above; t = t->parent()) above = EnabledCanvasOn(t->Owner());
    if (!above) break;
    c = above;
  }
  return *c;
}

const UiCanvasScaler* UiCanvas::Scaler() const {
  // The stamp moves on every change of the list, a destroy request included.
  const std::uint64_t stamp = Owner().ComponentsStamp();
  // A null scaler is a cached answer too, so canvases without one skip the search as well.
  if (scalerStamp_ == stamp) return scaler_;
  // As GetComponent finds it; a canvas's first components are its canvas and its node.
  scaler_ = nullptr;
  for (const auto& c : Owner().Components()) {
    if (c->DestroyRequested() || IsExactly<UiRect>(*c) || IsExactly<UiCanvas>(*c)) continue;
    scaler_ = IsExactly<UiCanvasScaler>(*c) ? static_cast<const UiCanvasScaler*>(c.get())
                                             : dynamic_cast<const UiCanvasScaler*>(c.get());
    if (scaler_) break;
  }
  scalerStamp_ = stamp;
  return scaler_;
}

float UiCanvas::ScaleFactor() const {
  const UiCanvas& root = const_cast<UiCanvas*>(this)->RootCanvas();
  const UiCanvasScaler* scaler = root.Scaler();
  return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

Camera* UiCanvas::EventCamera() const {
  const UiCanvas& root = const_cast<UiCanvas*>(this)->RootCanvas();
  // Only the root's mode and camera count; those set on a nested canvas are not read.
  if (root.renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = root.worldCamera.Get();
  return cam && !cam->DestroyRequested() ? cam : nullptr;
}

UiCanvas* UiCanvas::Nearest(const Object& object) {
  for (const engine::Transform* t = &object.Transform(); t; t = t->parent()) {
    if (UiCanvas* c = EnabledCanvasOn(t->Owner())) return c;
  }
  return nullptr;
}

UiCanvas* UiCanvas::Root(const Object& object) {
  UiCanvas* c = Nearest(object);
  return c ? &c->RootCanvas() : nullptr;
}

void UiCanvas::SetSortingLayers(std::vector<std::string> bottomFirst) {
  // {"Back", "Front"} becomes {"Default", "Back", "Front"}, with ranks 0, 1 and 2.
  if (std::find(bottomFirst.begin(), bottomFirst.end(), "Default") == bottomFirst.end()) {
    bottomFirst.insert(bottomFirst.begin(), "Default");
  }
  SortingLayers() = std::move(bottomFirst);
  // Must follow every change of the list, since SortingLayerRank returns 0 without reading the
  // list while the count is 1.
  sortingLayerCount = SortingLayers().size();
}

void UiCanvas::ResetSortingLayers() {
  SortingLayers() = {"Default"};
  sortingLayerCount = 1;
}

int UiCanvas::SortingLayerRank(std::string_view name) {
  // Without layers set, every name ranks as "Default", the only one.
  if (sortingLayerCount == 1) return 0;
  const auto& layers = SortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

UiCanvas::RootState UiCanvas::CurrentRootState() const {
  RootState s;
  s.width = Screen::Width();
  s.height = Screen::Height();
  s.factor = ScaleFactor();
  s.mode = static_cast<int>(renderMode);
  s.plane = planeDistance;
  // Without an event camera these fields keep their defaults, so an overlay's state does not
  // change when an assigned but unused camera moves.
  if (const Camera* cam = EventCamera()) {
    s.camera = cam;
    s.cameraStamp = cam->Transform().ChangeStamp();
    s.fov = cam->fieldOfView;
    s.ortho = cam->orthographic ? 1.0f : 0.0f;
    s.orthoSize = cam->orthographicSize;
    s.cameraRect = cam->rect;
  }
  return s;
}

void UiCanvas::RootPlacement(engine::Rect& rect, Vector3& position, Quaternion& rotation, Vector3& scale) const {
  const float f = ScaleFactor();
  const Camera* cam = EventCamera();
  if (!cam) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // With a 1920x1080 screen and factor 2 the rect is 960x540 centred on zero; scaled by 2 and
    // placed at (960, 540), it covers world 0..1920 by 0..1080.
    rect = engine::Rect(-w / f * 0.5f, -h / f * 0.5f, w / f, h / f);
    position = Vector3(w * 0.5f, h * 0.5f, 0.0f);
    rotation = Quaternion::identity();
    scale = Vector3(f, f, f);
    return;
  }
  const engine::Rect px = cam->PixelRect();
  const float w = px.width, h = std::max(px.height, 1.0f);
  const float d = std::isfinite(planeDistance) ? planeDistance : 100.0f;
  // Keeps the half angle below 90 degrees, where the tangent has no finite value.
  const float fov = std::clamp(cam->fieldOfView, 0.001f, 179.9f);
  const float viewHeight =
      cam->orthographic ? 2.0f * cam->orthographicSize : 2.0f * d * std::tan(glm::radians(fov) * 0.5f);
  // World units per canvas unit. With a 60 degree view, distance 100, height 1080 and factor 2,
  // the view is about 115.5 high and s about 0.214, so the rect's 540 units fill it exactly.
  const float s = f * viewHeight / h;
  rect = engine::Rect(-w / f * 0.5f, -h / f * 0.5f, w / f, h / f);
  position = Vector3(cam->Transform().position() + cam->Transform().forward() * d);
  rotation = cam->Transform().rotation();
  scale = Vector3(s, s, s);
}

}  // namespace engine
