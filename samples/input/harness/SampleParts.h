#pragma once
// Small drawn parts the sample scenes build from: a shape drawn on a child (so the object's
// own colliders keep their sizes), a bar that fills over a dark track, a world line in a
// colour, and a flat marker on the ground.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"

namespace Samples {

class SampleContext;

// A child "<name>Look" of `object` drawing the built-in mesh scaled to `size` in the role's
// colour; the object's transform (and so its colliders) is left as it is.
engine::Renderer& Shape(engine::Object& object, Role role, const engine::Vector3& size, std::string_view mesh = "box");

// A bar at (x, y, w, h) canvas pixels: a dark track and, on it, the returned image filling
// left to right (or, `Vertical`, bottom to top; fillAmount 0..1) in `tint`. Neither catches
// touches.
engine::UiImage& FillBar(SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                         const engine::Color& tint = RoleColor(Role::Highlight),
                         engine::FillMethod method = engine::FillMethod::Horizontal);

// A line renderer on a new world object, `width` world units wide in `color`, no points yet.
engine::LineRenderer& WorldLine(const std::string& name, const engine::Color& color, float width);

// Lays the children of its object's rect out in a centred row (or column), each at its own
// size, `spacing` pixels apart, every late update: the repeated items a sample makes in a
// container (page dots, slots, a menu's buttons) stand side by side, not on one spot.
// Inactive children, children being destroyed and empty rects take no place.
class RowLayout final : public engine::Component {
 public:
  bool vertical = false;
  float spacing = 10.0f;

 protected:
  void OnLateUpdate() override;
};

// Keeps its object inside a world box (the part of the world a person sees): at each physics
// step and late update a position outside is put back on the box's edge and the object's
// bodies stop there, as at a wall. A body thrown or rolled far comes to rest in view.
class StayWithin final : public engine::Component {
 public:
  engine::Bounds area;

 protected:
  void OnPhysicsStep() override { Keep(); }
  void OnLateUpdate() override { Keep(); }

 private:
  void Keep();
};

// Makes one call when it starts, after every component enabled before it has started: what a
// scene does as it opens that a user at the window has no other way to do (start a demo that
// waits to be told, register what its keys switch between). Add it after the parts it calls.
class CallOnStart final : public engine::Component {
 public:
  std::function<void()> call;

 protected:
  void OnStart() override {
    if (const std::function<void()> once = std::exchange(call, nullptr)) once();
  }
};

// A flat disc centred at `centre`, lying on x-z (a marker, a zone, a target spot).
engine::Object& Spot(const std::string& name, const engine::Vector3& centre, float diameter, Role role);

}  // namespace Samples
