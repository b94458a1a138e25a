/*
 * Assembles small scene parts from the look helpers, and holds the per-frame work of two
 * components. The builders create new objects and return the piece a caller goes on to adjust,
 * such as the bar's fill image or a line. RowLayout recomputes its children's places from scratch
 * on each late update, while StayWithin acts only when its object has left the box.
 */
#include "samples/input/harness/SampleParts.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/UiRect.h"
#include "samples/input/harness/SampleContext.h"

namespace Samples {

engine::Renderer& Shape(engine::Object& object, Role role, const engine::Vector3& size, std::string_view mesh) {
  engine::Object& look = engine::Object::Create(object.Name() + "Look", object.Transform());
  look.Transform().SetLocalPosition({});
  look.Transform().SetLocalScale(size);
  return Paint(look, role, mesh);
}

engine::UiImage& FillBar(SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                         const engine::Color& tint, engine::FillMethod method) {
  engine::UiRect& track = ctx.Box(name + "Track", x, y, w, h, nullptr, false);
  Skin(track.Owner(), Sprites::PillDark).raycastTarget = false;
  engine::UiRect& bar = ctx.Box(name, x, y, w, h, nullptr, false);
  engine::UiImage& fill = bar.Owner().AddComponent<engine::UiImage>();
  fill.color = tint;
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = method;
  // The bar starts empty; the caller moves it by setting fillAmount on the returned image.
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  return fill;
}

// Works in two passes, as the total length must be known before the first item can be placed. For
// a row of widths 20 and 30 with spacing 10 the length is 60, so it starts at −30 and the centres
// land at −20 and 15.
void RowLayout::OnLateUpdate() {
  std::vector<engine::UiRect*> items;
  float length = 0.0f;
  for (engine::Object* child : Owner().Transform().Children()) {
    auto* r = child->GetComponent<engine::UiRect>();
    if (!r || !child->ActiveSelf() || child->DestroyRequested()) continue;
    const engine::Vector2 size = r->sizeDelta();
    // A rect under one pixel in either direction counts as empty and adds neither length nor
    // spacing.
    if (size.x < 1.0f || size.y < 1.0f) continue;
    length += (vertical ? size.y : size.x) + (items.empty() ? 0.0f : spacing);
    items.push_back(r);
  }
  float at = -length * 0.5f;
  for (engine::UiRect* r : items) {
    const engine::Vector2 size = r->sizeDelta();
    const float step = vertical ? size.y : size.x;
    // Anchors and pivot are forced to the middle, so the anchored position below is the item's
    // centre measured from the container's centre.
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    // A column runs top down.
    r->SetAnchoredPosition(vertical ? engine::Vector2(0.0f, -(at + step * 0.5f)) : engine::Vector2(at + step * 0.5f, 0.0f));
    at += step + spacing;
  }
}

void StayWithin::Keep() {
  const engine::Vector3 p = Transform().position();
  const engine::Vector3 lo = area.min(), hi = area.max();
  // std::clamp needs lo ≤ hi on each axis, so `area` must not be inverted.
  const engine::Vector3 q(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z));
  // Leaving early inside the box keeps the velocities untouched. Once outside, all motion is
  // cleared, including any along the edge.
  if (q == p) return;
  Transform().SetPosition(q);
  if (auto* body = GetComponent<engine::RigidBody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  if (auto* body = GetComponent<engine::RigidBody2D>()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
}

engine::LineRenderer& WorldLine(const std::string& name, const engine::Color& color, float width) {
  auto& line = engine::Object::Create(name).AddComponent<engine::LineRenderer>();
  line.style.startWidth = line.style.endWidth = width;
  line.style.startColor = line.style.endColor = color;
  return line;
}

engine::Object& Spot(const std::string& name, const engine::Vector3& centre, float diameter, Role role) {
  engine::Object& o = engine::Object::Create(name);
  o.Transform().SetPosition(centre);
  // The cylinder mesh is two units tall, so the disc is 0.04 thick, half of it above `centre`.
  o.Transform().SetLocalScale({diameter, 0.02f, diameter});
  Paint(o, role, "cylinder");
  return o;
}

}  // namespace Samples
