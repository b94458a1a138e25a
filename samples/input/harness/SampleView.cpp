#include "samples/input/harness/SampleView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSpriteAtlas.h"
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

// The screen rect round all four corners of a UI rect: a turned one (a dial at 45 degrees)
// has its diagonal corners one above the other.
Rect ScreenRect(const engine::UiRect& rect) {
  const auto c = rect.WorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return Rect::MinMaxRect(x0, y0, x1, y1);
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


// Where a seen object lies on the screen: the union of its drawn parts' rects, how near its
// nearest 3D part is, and (for UI parts) where it comes in the UI's drawing order.
struct Seen {
  Rect rect;
  bool any = false, ui = false;
  float nearest = 1e30f;
  std::vector<int> order;
  void Add(const Rect& r) {
    rect = any ? Rect::MinMaxRect(std::min(rect.x, r.x), std::min(rect.y, r.y), std::max(rect.x + rect.width, r.x + r.width),
                                  std::max(rect.y + rect.height, r.y + r.height))
               : r;
    any = true;
  }
};

// Something that can cover a seen object: an opaque overlay graphic (drawn over the world,
// and over the UI drawn before it) or a 3D renderer (over what lies wholly behind it).
struct Cover {
  const engine::Object* owner;
  Rect rect;
  bool ui;
  std::vector<int> order;  // UI: canvas sorting order, then sibling indices from the root
  float farthest;          // 3D: the depth of its farthest corner
  float alpha;             // UI: its drawn opacity (1 for 3D)
};

// The UI's drawing order of a graphic: its root canvas's sorting order, then the sibling
// indices down from the root (later draws over earlier).
std::vector<int> DrawOrder(const engine::Graphic& g) {
  std::vector<int> path;
  for (const engine::Transform* t = &g.Owner().Transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  auto* canvas = g.Owner().GetComponentInParent<engine::UiCanvas>();
  path.push_back(canvas ? canvas->RootCanvas().sortingOrder : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

// The nearest and farthest depth of the bounds' corners in front of the camera.
std::optional<std::pair<float, float>> Depths(const engine::Camera& camera, const engine::Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  float nearest = 1e30f, farthest = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const float z = camera.WorldToScreenPoint(corner).z;
    nearest = std::min(nearest, z);
    farthest = std::max(farthest, z);
  }
  if (farthest < camera.nearClipPlane) return std::nullopt;
  return std::make_pair(nearest, farthest);
}

std::vector<Cover> Covers(SampleContext& context, float w, float h) {
  std::vector<Cover> covers;
  for (engine::Graphic* g : context.Runtime().FindAll<engine::Graphic>()) {
    const auto* rect = g->Owner().GetComponent<engine::UiRect>();
    auto* canvas = g->Owner().GetComponentInParent<engine::UiCanvas>();
    if (!g->IsActiveAndEnabled() || !rect || !canvas || g->DrawnColor().a < 0.6f ||
        canvas->RootCanvas().renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) {
      continue;
    }
    // A sprite (a ring, a dot, a rounded pill) leaves parts of its rect clear; a plain
    // rectangle or a sliced panel does not.
    if (const auto* image = dynamic_cast<const engine::UiImage*>(g);
        image && !image->sprite.empty() && image->type != engine::ImageType::Sliced) {
      continue;
    }
    // Nor does a sliced frame without its middle (a highlight round something), nor a gauge
    // filled only part of the way.
    if (const auto* image = dynamic_cast<const engine::UiImage*>(g);
        image && ((image->type == engine::ImageType::Sliced && !image->fillCenter) ||
                  (image->type == engine::ImageType::Filled && image->fillAmount < 1.0f))) {
      continue;
    }
    Rect r = ScreenRect(*rect);
    if (Clip(r, w, h)) covers.push_back({&g->Owner(), r, true, DrawOrder(*g), 0.0f, g->DrawnColor().a});
  }
  const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
  for (engine::Renderer* r : context.Runtime().FindAll<engine::Renderer>()) {
    if (!r->IsDrawn() || cameras.empty()) continue;
    // A line or a trail is a thin stroke across its bounds: it covers nothing whole.
    if (dynamic_cast<const engine::LineRenderer*>(r) || dynamic_cast<const engine::TrailRenderer*>(r)) continue;
    const auto d = Depths(*cameras.front(), r->WorldBounds());
    Rect rect;
    if (d && Project(*cameras.front(), r->WorldBounds(), rect) && Clip(rect, w, h)) {
      covers.push_back({&r->Owner(), rect, false, {}, d->second, 1.0f});
    }
  }
  return covers;
}

bool Within(const engine::Object& o, const engine::Object& root) {
  for (const engine::Transform* t = &o.Transform(); t; t = t->parent()) {
    if (&t->Owner() == &root) return true;
  }
  return false;
}

// The name of what covers nine tenths of the seen object's rect and is drawn over it at
// `opacity` or more; empty when nothing does. Parts of the object itself (and what it holds)
// never hide it.
std::string HiddenBy(const Seen& seen, const engine::Object& object, const std::vector<Cover>& covers,
                     float opacity = 0.95f) {
  const float area = seen.rect.width * seen.rect.height;
  if (!seen.any || area < 1.0f) return {};
  for (const Cover& c : covers) {
    if (c.alpha < opacity || Within(*c.owner, object) || Within(object, *c.owner)) continue;
    const float ix = std::min(c.rect.x + c.rect.width, seen.rect.x + seen.rect.width) - std::max(c.rect.x, seen.rect.x);
    const float iy = std::min(c.rect.y + c.rect.height, seen.rect.y + seen.rect.height) - std::max(c.rect.y, seen.rect.y);
    if (ix <= 0.0f || iy <= 0.0f || ix * iy < 0.9f * area) continue;
    const bool over = c.ui ? (!seen.ui || c.order > seen.order) : (!seen.ui && c.farthest < seen.nearest);
    if (over) return c.owner->Name();
  }
  return {};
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
  const std::vector<Cover> covers = Covers(context, w, h);
  for (const std::string& name : entry.seen) {
    const engine::Object* o = context.Runtime().FindByName(name);
    if (!o) {
      view.problems.push_back(name + " is not in the scene (or inactive)");
      continue;
    }
    bool drawn = false, inView = false, something = false;
    Seen seen;
    for (const engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>()) {
      if (!r->IsDrawn()) continue;
      drawn = true;
      const std::string& n = r->Owner().Name();
      const auto item = std::find_if(view.drawn.begin(), view.drawn.end(), [&](const ViewItem& i) { return i.name == n; });
      something = something || r->WorldBounds().size().magnitude() >= 1e-4f;
      if (item == view.drawn.end()) continue;
      inView = true;
      seen.Add(item->rect);
      for (const engine::Camera* camera : cameras) {
        if (const auto d = Depths(*camera, r->WorldBounds())) {
          seen.nearest = std::min(seen.nearest, d->first);
          break;
        }
      }
    }
    for (const engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>()) {
      const auto* rect = g->Owner().GetComponent<engine::UiRect>();
      if (!g->IsActiveAndEnabled() || !rect || g->DrawnColor().a < 0.05f) continue;
      drawn = true;
      Rect r = ScreenRect(*rect);
      const auto* image = dynamic_cast<const engine::UiImage*>(g);
      const bool missing = image && !image->sprite.empty() && !engine::UiAtlases::FindSprite(image->sprite);
      if (r.width >= 1.0f && r.height >= 1.0f && !missing) something = true;
      if (Clip(r, w, h)) {
        inView = true;
        seen.Add(r);
        seen.ui = true;
        seen.order = std::max(seen.order, DrawOrder(*g));
      }
    }
    if (!drawn) {
      view.problems.push_back(name + " has no renderer");
    } else if (!something) {
      view.problems.push_back(name + " is drawn as nothing (no size, or a sprite no atlas has)");
    } else if (!inView) {
      view.problems.push_back(name + " is outside the view");
    } else if (const std::string by = HiddenBy(seen, *o, covers); !by.empty()) {
      view.problems.push_back(name + " is hidden behind " + by);
    }
  }
  for (engine::UiText* t : context.Runtime().FindAll<engine::UiText>()) {
    if (t->text.find_first_not_of(" \t\n") == std::string::npos || t->DrawnColor().a < 0.05f) continue;
    Rect rect;
    if (!TextRect(*t, rect)) continue;
    // Wholly off the screen (a closed drawer, a panel slid away) is not on it; partly off is cut.
    if (rect.x + rect.width <= 0.0f || rect.y + rect.height <= 0.0f || rect.x >= w || rect.y >= h) continue;
    // Under a panel drawn over it (a card lower in a stack) it is not on the screen either, nor
    // is it meant to be read under a dimming veil (a tutorial's, a privacy screen's).
    Seen under;
    under.Add(rect);
    under.ui = true;
    under.order = DrawOrder(*t);
    if (!HiddenBy(under, t->Owner(), covers, 0.6f).empty()) continue;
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

bool FlatFrame(const std::vector<engine::Color32>& pixels, int tolerance) {
  if (pixels.empty()) return true;
  const engine::Color32 first = pixels.front();
  return std::all_of(pixels.begin(), pixels.end(), [&](const engine::Color32& p) {
    return std::abs(p.r - first.r) <= tolerance && std::abs(p.g - first.g) <= tolerance && std::abs(p.b - first.b) <= tolerance;
  });
}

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
