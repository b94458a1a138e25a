#include "samples/input/harness/SampleParts.h"

#include "engine/core/Transform.h"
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
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  return fill;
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
  o.Transform().SetLocalScale({diameter, 0.02f, diameter});
  Paint(o, role, "cylinder");
  return o;
}

}  // namespace Samples
