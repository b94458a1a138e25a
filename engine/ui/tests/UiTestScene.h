#pragma once
// A small scene for the toolkit's tests: a runtime, a screen of a chosen size, an overlay
// canvas with a raycaster, and helpers that build laid-out nodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace uitest {

using engine::Object;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100.0f, 100.0f};
};

// World-space bounds of a node's corners: x min, y min, x max, y max.
inline std::vector<float> Bounds(const UiRect& r) {
  const auto c = r.WorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1, y1};
}

class UiScene : public ::testing::Test {
 protected:
  explicit UiScene(int width = 1000, int height = 800) {
    engine::Screen::SetSize(width, height);
    canvas = &Object::Create("Canvas").AddComponent<engine::UiCanvas>();
    canvas->Owner().AddComponent<engine::UiCanvasRaycaster>();
  }
  ~UiScene() override {
    engine::Screen::Reset();
    engine::UiCanvas::ResetSortingLayers();
  }

  UiRect& Node(const std::string& name, engine::Transform& parent, const Placement& p, bool graphic = true) {
    Object& o = Object::Create(name, parent);
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors(p.anchorMin, p.anchorMax);
    r.SetPivot(p.pivot);
    r.SetAnchoredPosition(p.position);
    r.SetSizeDelta(p.size);
    if (graphic) o.AddComponent<engine::Graphic>();
    return r;
  }
  UiRect& Node(const std::string& name, const Placement& p, bool graphic = true) {
    return Node(name, canvas->Transform(), p, graphic);
  }
  // A fixed-size node with its lower-left corner at (x, y) of the canvas.
  UiRect& Box(const std::string& name, engine::Transform& parent, float x, float y, float w, float h) {
    return Node(name, parent, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
  }
  UiRect& Box(const std::string& name, float x, float y, float w, float h) {
    return Box(name, canvas->Transform(), x, y, w, h);
  }
  engine::UiEventRouter& Router() { return Object::Create("EventSystem").AddComponent<engine::UiEventRouter>(); }

  engine::Runtime runtime;
  engine::UiCanvas* canvas = nullptr;
};

}  // namespace uitest
