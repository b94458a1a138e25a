#include "samples/input/harness/SampleView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Samples {

namespace {

using engine::Rect;
using engine::Vector3;

bool Clip(Rect& r, float width, float height) {
  const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  const float x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
  if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) return false;
  r = Rect::MinMaxRect(x0, y0, x1, y1);
  return true;
}

// The bounds' screen rect through `camera`, clipped to its pixel rect; false when none of
// it is in front of the camera or on its part of the screen.
bool Project(const engine::Camera& camera, const engine::Bounds& b, Rect& out) {
  const Vector3 lo = b.min(), hi = b.max();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vector3 s = camera.WorldToScreenPoint(corner);
    if (s.z < camera.nearClipPlane || s.z > camera.farClipPlane) continue;
    any = true;
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  if (!any) return false;
  const Rect view = camera.PixelRect();
  out = Rect::MinMaxRect(std::max(x0, view.x), std::max(y0, view.y), std::min(x1, view.x + view.width),
                         std::min(y1, view.y + view.height));
  return out.width >= 1.0f && out.height >= 1.0f;
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
}

// The rect a text's glyphs take on the screen (overlay canvases only: their world units
// are pixels); false for texts drawn nowhere.
bool TextRect(const engine::UiText& t, Rect& out) {
  auto* canvas = t.Owner().GetComponentInParent<engine::UiCanvas>();
  if (!canvas || canvas->RootCanvas().renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) return false;
  const engine::Bounds b = t.TextBounds();
  if (b.size().x < 0.5f || b.size().y < 0.5f) return false;
  const Vector3 a = t.Owner().Transform().TransformPoint(b.min());
  const Vector3 c = t.Owner().Transform().TransformPoint(b.max());
  out = Rect::MinMaxRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
  return true;
}

}  // namespace

SceneView Survey(SampleContext& context, const SampleEntry& entry) {
  SceneView view;
  view.width = context.Width();
  view.height = context.Height();
  const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
  const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  for (engine::Renderer* r : context.Runtime().FindAll<engine::Renderer>()) {
    if (!r->IsDrawn()) continue;
    const engine::Bounds b = r->WorldBounds();
    if (b.size().magnitude() < 1e-4f) continue;  // nothing to draw (an empty line, effect or trail)
    for (const engine::Camera* camera : cameras) {
      Rect rect;
      if (Project(*camera, b, rect) && Clip(rect, w, h)) {
        view.drawn.push_back({r->Owner().Name(), rect});
        break;
      }
    }
  }
  for (const std::string& name : entry.seen) {
    const engine::Object* o = context.Runtime().FindByName(name);
    if (!o) {
      view.problems.push_back(name + " is not in the scene (or inactive)");
      continue;
    }
    bool drawn = false, inView = false;
    for (const engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>()) {
      if (!r->IsDrawn()) continue;
      drawn = true;
      const std::string& n = r->Owner().Name();
      inView = inView || std::any_of(view.drawn.begin(), view.drawn.end(), [&](const ViewItem& i) { return i.name == n; });
    }
    for (const engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>()) {
      const auto* rect = g->Owner().GetComponent<engine::UiRect>();
      if (!g->IsActiveAndEnabled() || !rect || g->DrawnColor().a < 0.05f) continue;
      drawn = true;
      const auto c = rect->WorldCorners();
      Rect r = Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
      inView = inView || Clip(r, w, h);
    }
    if (!drawn) view.problems.push_back(name + " has no renderer");
    else if (!inView) view.problems.push_back(name + " is outside the view");
  }
  for (engine::UiText* t : context.Runtime().FindAll<engine::UiText>()) {
    if (t->text.find_first_not_of(" \t\n") == std::string::npos || t->DrawnColor().a < 0.05f) continue;
    Rect rect;
    if (!TextRect(*t, rect)) continue;
    // Wholly off the screen (a closed drawer, a panel slid away) is not on it; partly off is cut.
    if (rect.x + rect.width <= 0.0f || rect.y + rect.height <= 0.0f || rect.x >= w || rect.y >= h) continue;
    if (rect.x < -2.0f || rect.y < -2.0f || rect.x + rect.width > w + 2.0f || rect.y + rect.height > h + 2.0f) {
      view.problems.push_back("the text " + t->Owner().Name() + " leaves the screen");
    }
    for (const ViewItem& other : view.texts) {
      if (Overlap(rect, other.rect, 2.0f)) view.problems.push_back("the texts " + other.name + " and " + t->Owner().Name() + " overlap");
    }
    view.texts.push_back({t->Owner().Name(), rect});
  }
  return view;
}

namespace {
struct PixelBox {
  int x0, y0, x1, y1;
};
PixelBox Pixels(const Rect& r, int width, int height) {
  return {std::clamp(static_cast<int>(std::floor(r.x)), 0, width), std::clamp(static_cast<int>(std::floor(r.y)), 0, height),
          std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, width),
          std::clamp(static_cast<int>(std::ceil(r.y + r.height)), 0, height)};
}
}  // namespace

std::vector<std::string> UnreadableTexts(const SceneView& view, const std::vector<engine::Color32>& pixels, int width,
                                         int height, float contrast) {
  std::vector<std::string> unreadable;
  if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return unreadable;
  for (const ViewItem& item : view.texts) {
    const PixelBox b = Pixels(item.rect, width, height);
    float lo = 1.0f, hi = 0.0f;
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) {
        const engine::Color32 p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        const float l = (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f;
        lo = std::min(lo, l);
        hi = std::max(hi, l);
      }
    }
    if (hi - lo < contrast) unreadable.push_back(item.name);
  }
  return unreadable;
}

std::vector<std::string> BlankObjects(const SceneView& view, const std::vector<engine::Color32>& pixels, int width,
                                      int height, engine::Color32 background, int tolerance) {
  std::vector<std::string> blank;
  if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return blank;
  for (const ViewItem& item : view.drawn) {
    const PixelBox px = Pixels(item.rect, width, height);
    bool shows = false;
    for (int y = px.y0; y < px.y1 && !shows; ++y) {
      for (int x = px.x0; x < px.x1 && !shows; ++x) {
        const engine::Color32 p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        shows = std::abs(p.r - background.r) > tolerance || std::abs(p.g - background.g) > tolerance ||
                std::abs(p.b - background.b) > tolerance;
      }
    }
    if (!shows) blank.push_back(item.name);
  }
  return blank;
}

}  // namespace Samples
