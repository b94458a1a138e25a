// The 3D object scaler and the pinch view: each beside a scale component that reads the
// touches itself.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/ObjectScaleSamples.h"
#include "samples/input/sensors/SensorSupport.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

namespace {

namespace Scaling = CoreModules::InputManager::Examples::Gestures;
using Scaling::ScaleInput;
using engine::Object;

// Adds a ScaleInput in Instant mode with the given scale limits. Call it before adding a component
// that looks the ScaleInput up in its OnCreate.
ScaleInput& InstantScale(Object& o, float low, float high) {
  auto& scale = o.AddComponent<ScaleInput>();
  scale._scaleMode = ScaleInput::ScaleMode::Instant;
  scale.SetScaleLimits(low, high);
  return scale;
}

void BuildObjectScaler(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("ScalableObject");
  o.SetActive(false);  // the scaler's references are set before it is created
  o.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
  Samples::Paint(o, Samples::Role::Player);
  // Seen from above and to the right, so three faces show; the pinch reads screen distances.
  ctx.Camera().Owner().Transform().SetPositionAndRotation({4.0f, 4.0f, -9.0f}, engine::Quaternion::Euler(20.0f, -22.0f, 0.0f));
  Samples::Sun(ctx);
  // The upper limit equals what the smoke script reaches: fingers going from 200 to 600 px apart
  // ask for a scale of 3.
  InstantScale(o, 0.5f, 3.0f);
  // Made as a template because the scaler instantiates its own copy from this handle.
  Object& box = Object::CreateTemplate("BoundingBox");
  box.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
  auto& scaler = o.AddComponent<Scaling::ObjectScaler3D>();
  scaler._boundingBoxPrefab = box.GetHandle();
  scaler._scaleStartSound = Clip("scale_start");
  scaler._scaleEndSound = Clip("scale_end");
  scaler._useSizeConstraints = true;
  scaler._maxSize = engine::Vector3(10.0f, 2.5f, 10.0f);  // the pinch can't make it taller than 2.5
  // Activated last, once the prefab, clips and limits are in place, because OnCreate reads the
  // prefab and clips a single time.
  o.SetActive(true);
  ctx.AddOperation("ProbeBox", [] {
    auto* s = engine::Runtime::Current().FindFirst<Scaling::ObjectScaler3D>();
    // The scaler is looked up when the probe runs rather than captured, so the operation holds no
    // pointer into the scene.
    const Object* b = s ? s->BoundingBox() : nullptr;
    Samples::Note("BoxShown", b && b->ActiveSelf() ? 1.0 : 0.0);
    // Reports the width alone. The height is capped separately and is checked on the object
    // itself.
    if (b) Samples::Note("BoxSize", b->Transform().localScale().x);
  });
}

void BuildScaleVisualizer(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("PinchView");
  // The scale component goes on first, since the visualizer searches for it in OnCreate and
  // disables itself without one.
  InstantScale(o, 0.1f, 10.0f);
  o.AddComponent<Scaling::ScaleVisualizer>();
  ctx.AddOperation("ProbeInfo", [] {
    auto* v = engine::Runtime::Current().FindFirst<Scaling::ScaleVisualizer>();
    if (!v) return;
    // The text travels in the note's third argument; the value 0 carries nothing.
    for (const std::string& line : v->InfoLines()) Samples::Note("InfoLine", 0.0, line);
    Samples::Note("LineShown", v->Line() && v->Line()->Enabled() ? 1.0 : 0.0);
  });
}

// Two fingers 200 px apart spreading to `to` px, probed before they lift.
Samples::SampleScript Spread(float to, const char* probe) {
  // The fingers end up at equal distances from x = 640. For 600 px they stand at 340 and 940, for
  // 300 px at 490 and 790.
  const float h = to * 0.5f;
  Samples::SampleScript s;
  // The one-frame wait lets the pinch begin at 200 px, the distance that the final scale is
  // measured against.
  s.Down(0, {540, 360}).Down(1, {740, 360}).WaitFrames(1);
  // The probe has to run while both fingers are down, because the box, line and info text are
  // hidden once the pinch completes.
  s.Move(0, {640 - h, 360}).Move(1, {640 + h, 360}).WaitFrames(1).Call(probe);
  // The extra frames give the end of the pinch time to be handled before the checks look for
  // hidden objects and the end sound.
  s.Up(0).Up(1).WaitFrames(2);
  return s;
}

}  // namespace

void RegisterObjectScaleScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("ObjectScaler3D", "Pinch to scale the box; a bounding box follows it and its height is capped", BuildObjectScaler);
    e.seen = {"ScalableObject"};
    // 600 px over the starting 200 px gives a scale of 3, which the width keeps and the height
    // does not.
    e.scripts.push_back({"smoke", Spread(600.0f, "ProbeBox"), [](Samples::SampleChecks& c) {
                           const Samples::ProbeEvent* shown = c.Probes().Last("BoxShown");
                           c.That(shown && shown->value == 1.0, "box shown while scaling");
                           const Samples::ProbeEvent* size = c.Probes().Last("BoxSize");
                           // The box takes the object's world size, so its width should match the
                           // object's 3.
                           if (size) c.Near(static_cast<float>(size->value), 3.0f, 1e-4f, "box as wide as the object");
                           const auto s = c.Probes().Scale("ScalableObject");
                           c.That(s.has_value(), "object");
                           if (s) {
                             c.Near(s->x, 3.0f, 1e-4f, "three times as wide");
                             // The pinch asks for 3, and the world-size limit multiplies that by
                             // 2.5 / 3.
                             c.Near(s->y, 2.5f, 1e-4f, "held at the height cap");
                           }
                           // A count of exactly one also catches a pinch that starts or ends more
                           // than once.
                           c.Equal(c.Probes().SoundCount("scale_start"), 1, "start sound");
                           c.Equal(c.Probes().SoundCount("scale_end"), 1, "end sound");
                           auto* scaler = c.Context().Runtime().FindFirst<Scaling::ObjectScaler3D>();
                           // Hiding deactivates the box without destroying it, so it must still
                           // exist here.
                           c.That(scaler && scaler->BoundingBox() && !scaler->BoundingBox()->ActiveSelf(), "box hidden after");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ScaleVisualizer", "Pinch: a line joins the fingers and a box shows scale, change and distance", BuildScaleVisualizer);
    e.caption = true;  // the line and box show only during a pinch
    // 300 px over the starting 200 px gives 1.5, well inside this scene's limits of 0.1 and 10.
    e.scripts.push_back({"smoke", Spread(300.0f, "ProbeInfo"), [](Samples::SampleChecks& c) {
                           const auto lines = c.Probes().All("InfoLine");
                           c.Equal(lines.size(), std::size_t{5}, "info lines");
                           // Guards the indexing below; a wrong count has already been reported by
                           // the check above.
                           if (lines.size() == 5) {
                             c.Equal(lines[1].text, std::string("Current Scale: 1.500"), "scale");
                             // The pinch moves in a single step from 1 to 1.5, hence a change of
                             // 0.5.
                             c.Equal(lines[2].text, std::string("Delta Scale: 0.5000"), "delta");
                             c.Equal(lines[3].text, std::string("Pinch Distance: 300.0 px"), "distance");
                             c.Equal(lines[4].text, std::string("Fingers: 2"), "fingers");
                           }
                           const Samples::ProbeEvent* shown = c.Probes().Last("LineShown");
                           c.That(shown && shown->value == 1.0, "line shown while pinching");
                           auto* view = c.Context().Runtime().FindFirst<Scaling::ScaleVisualizer>();
                           // The line component stays on the object after the pinch and is merely
                           // disabled.
                           c.That(view && view->Line() && !view->Line()->Enabled(), "line hidden after");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
