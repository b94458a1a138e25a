/*
 * Builds spotlight holes and finds the screen rectangles they cover. The three factories share
 * Circle for the common fields, while both TryGetScreenRect overloads project corners to the
 * screen and let Span box them. A false answer means there is no usable area to cut a hole from.
 */
#include "tutorial/engine/TutorialFocus.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace BaseUI::Tutorial {

namespace {

// The comparison is also false for NaN, which therefore becomes 1 as well.
float ValidScale(float scale) { return scale > 0.0f ? scale : 1.0f; }

// The rectangle spanning the points; true only with width and height above 0.
template <class Points>
bool Span(const Points& points, std::size_t count, engine::Rect& rect) {
  // Starting from inverted infinities lets the first point set all four limits. Callers pass at
  // least one point; a single point gives zero width and so false.
  float minX = std::numeric_limits<float>::infinity(), minY = minX;
  float maxX = -minX, maxY = -minX;
  for (std::size_t i = 0; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxX = std::max(maxX, points[i].x);
    maxY = std::max(maxY, points[i].y);
  }
  rect = engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
  return rect.width > 0.0f && rect.height > 0.0f;
}

}  // namespace

TutorialFocus TutorialFocus::Circle(const engine::Rect& screenRect, bool passThrough, float scale) {
  TutorialFocus f;
  f.ScreenRect = screenRect;
  f.Shape = TutorialFocusShape::Circle;
  f.PassThrough = passThrough;
  f.Scale = ValidScale(scale);
  return f;
}

TutorialFocus TutorialFocus::Rounded(const engine::Rect& screenRect, float corner, bool passThrough, float scale) {
  TutorialFocus f = Circle(screenRect, passThrough, scale);
  f.Shape = TutorialFocusShape::RoundedRect;
  f.CornerRadius = corner;
  return f;
}

TutorialFocus TutorialFocus::Silhouette(const engine::Rect& screenRect, engine::Handle<engine::Object> root,
                                        engine::Handle<engine::Camera> camera, bool passThrough, float scale) {
  TutorialFocus f = Circle(screenRect, passThrough, scale);
  f.Shape = TutorialFocusShape::Silhouette;
  f.SilhouetteRoot = std::move(root);
  f.SilhouetteCamera = std::move(camera);
  return f;
}

bool TutorialFocus::TryGetScreenRect(const engine::Handle<engine::UiRect>& uiElement, engine::Rect& rect) {
  rect = engine::Rect();
  const engine::UiRect* element = uiElement.Get();
  if (!element || !element->Owner().ActiveInHierarchy()) return false;
  const engine::Camera* camera = nullptr;
  if (const engine::UiCanvas* nearest = engine::UiCanvas::Nearest(element->Owner())) {
    // An overlay canvas is projected with a null camera. For other modes the nearest canvas
    // decides that a camera is needed, but the root canvas supplies it.
    if (nearest->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) {
      if (const engine::UiCanvas* root = engine::UiCanvas::Root(element->Owner())) camera = root->worldCamera.Get();
    }
  }
  const std::array<engine::Vector3, 4> corners = element->WorldCorners();
  std::array<engine::Vector2, 4> points;
  for (std::size_t i = 0; i < 4; ++i) points[i] = engine::UiRectUtility::WorldToScreenPoint(camera, corners[i]);
  return Span(points, 4, rect);
}

bool TutorialFocus::TryGetScreenRect(const engine::Camera* camera, const engine::Bounds& bounds, engine::Rect& rect) {
  rect = engine::Rect();
  if (!camera) return false;
  const engine::Vector3 lo = bounds.min(), hi = bounds.max();
  std::array<engine::Vector3, 8> points;
  std::size_t kept = 0;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the low or high side per axis: i = 5 (binary 101) gives hi.x, lo.y,
    // hi.z.
    const engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const engine::Vector3 p = camera->WorldToScreenPoint(corner);
    // A point at or behind the camera plane has no meaningful screen position and would distort
    // the box, so only corners in front count.
    if (p.z <= 0.0f) continue;
    points[kept++] = p;
  }
  if (kept == 0) return false;
  return Span(points, kept, rect);
}

}  // namespace BaseUI::Tutorial
