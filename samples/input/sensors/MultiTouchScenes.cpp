// The pinch-and-twist scenes: one two-finger component fed by a router from the scene's
// input manager, and the sample listening to it.
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "input/core/InputManager.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleProbes.h"
#include "engine/format/Format.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/sensors/MultiTouchSamples.h"
#include "samples/input/sensors/SensorSupport.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

namespace {

namespace Multi = CoreModules::InputManager::Examples::MultiTouch;
using engine::Object;

engine::Handle<engine::Transform> TransformOf(Object& o) { return engine::Handle<engine::Transform>(&o.Transform(), o.GetHandle().Ref()); }

// The two-finger component (with its pinch and twist parts) and the router feeding them.
engine::Handle<MultiTouchInput> TwoFingers(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("MultiTouchInput");
  auto& input = o.AddComponent<MultiTouchInput>();
  o.AddComponent<TouchRouter>()._inputManager = engine::HandleOf(ctx.InputManager());
  return engine::HandleOf(input);
}

// The sample on `o`, made inactive so its reference is set before it is enabled.
template <class T>
T& Sample(Samples::SampleContext& ctx, Object& o) {
  // OnEnable subscribes only if the input is already set, and does not try again later; the
  // builder must therefore switch the object on as its last step, once the other handles are
  // filled too.
  o.SetActive(false);
  auto& sample = o.AddComponent<T>();
  // Each call makes a new input object, so a scene calls this once.
  sample._multiTouchInput = TwoFingers(ctx);
  return sample;
}

void BuildBasic(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("BasicMultiTouchExample");
  auto& sample = Sample<Multi::BasicMultiTouchExample>(ctx, o);
  sample._statusText = engine::HandleOf(ctx.Label("StatusText", 20, 640, 500, 60));
  o.SetActive(true);
}

void BuildStrategyCamera(Samples::SampleContext& ctx) {
  Object& camera = ctx.Camera().Owner();
  // Height 20 lies inside the controller's default limits of 10 to 50, which leaves room to zoom
  // both ways.
  camera.Transform().SetPosition({0.0f, 20.0f, -10.0f});
  camera.Transform().SetRotation(engine::Quaternion::Euler(60.0f, 0.0f, 0.0f));  // looking down on the field
  Samples::Ground(ctx, 120.0f);
  // The buildings stand in a ring round the point below the camera, so the field shows some
  // whichever way the twist turns the view.
  for (int i = 0; i < 8; ++i) {
    // Eighths of a full circle of radius 10 about the camera's own x and z, (0, -10). For i = 0
    // the block stands at (0, 0), straight ahead, and for i = 6 at (-10, -10), to the left.
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 8.0f;
    const float x = 10.0f * std::sin(a), z = -10.0f + 10.0f * std::cos(a);
    // Heights run 2, 3, 4 and repeat; half the height as the centre's y stands each block on y =
    // 0.
    const float h = 2.0f + static_cast<float>(i % 3);
    Samples::Block(engine::Format("Building{0}", i + 1), {x, h * 0.5f, z}, {2.0f, h, 2.0f},
                   i % 2 == 0 ? Samples::Role::Wall : Samples::Role::Player);
  }
  // The sample goes on the camera itself because it moves its own transform; the camera is off
  // until the next line.
  Sample<Multi::RTSCameraController>(ctx, camera);
  camera.SetActive(true);
}

void BuildMapNavigator(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("MapNavigator");
  auto& map = Sample<Multi::MapNavigator>(ctx, o);
  Object& content = ctx.WorldObject("MapContent");
  MapTiles(content);
  Samples::Sun(ctx);
  map._mapContent = TransformOf(content);
  o.SetActive(true);
}

void BuildObjectManipulator(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("ObjectManipulator");
  auto& manipulator = Sample<Multi::ObjectManipulator>(ctx, o);
  // A lit block with a ball at one side, seen from a little above: its turn about the
  // vertical shows.
  Object& target = ctx.WorldObject("ManipulatedObject");
  // Body and ball both hang from the target, so scaling or turning that one transform carries them
  // together.
  Samples::Block("ManipulatedBody", {}, {2.0f, 2.0f, 2.0f}, Samples::Role::Player, &target.Transform());
  Object& marker = Object::Create("ManipulatedMarker", target.Transform());
  marker.Transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  Samples::Paint(marker, Samples::Role::Selected, "sphere");
  // From 4 up and 9 back, the origin lies atan(4/9), about 24 degrees, below the horizontal, so
  // the camera points at the block's centre.
  ctx.Camera().Owner().Transform().SetPositionAndRotation({0.0f, 4.0f, -9.0f}, engine::Quaternion::Euler(24.0f, 0.0f, 0.0f));
  manipulator._targetObject = TransformOf(target);
  o.SetActive(true);
}

void BuildVisualizer(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("MultiTouchVisualizer");
  auto& view = Sample<Multi::MultiTouchVisualizer>(ctx, o);
  view._debugText = engine::HandleOf(ctx.Label("DebugText", 20, 680, 400, 30));
  engine::UiRect& marker = ctx.Box("CenterPoint", 0, 0, 30, 30, nullptr, false);
  view._centerPointImage = engine::HandleOf(Samples::Skin(marker.Owner(), Samples::DiscSprite, Samples::RoleColor(Samples::Role::Highlight)));
  marker.Owner().SetActive(false);  // shown from the first pinch or twist event
  o.SetActive(true);
}

// Two fingers 200 px apart about the centre, spread to `to` px, probed before they lift.
Samples::SampleScript Spread(float to, const char* probe) {
  Samples::SampleScript s;
  // Both fingers land before the wait, so the pinch can begin at 200 px before anything moves.
  s.Down(0, {540, 360}).Down(1, {740, 360}).WaitFrames(1);
  for (int i = 1; i <= 5; ++i) {
    // Half the distance, changed in five equal steps: for 300 px it goes 110, 120, 130, 140, 150.
    // Both fingers move equally, so their centre stays at x = 640.
    const float h = 100.0f + (to * 0.5f - 100.0f) * static_cast<float>(i) / 5.0f;
    s.Move(0, {640 - h, 360}).Move(1, {640 + h, 360}).WaitFrames(1);
  }
  // The probe must run before the fingers lift, as the end events replace the text and hide the
  // marker; the two frames after give those events time to arrive.
  s.Call(probe).Up(0).Up(1).WaitFrames(2);
  return s;
}

// A spread (or pinch) to `to` px, then a counter-clockwise quarter twist.
Samples::SampleScript SpreadThenQuarterTwist(float to) {
  Samples::SampleScript s = Spread(to, "Probe");
  s.Twist({640, 360}, 150, 0, 90, 0.5f).WaitFrames(2);
  return s;
}

Samples::SampleEntry Entry(const char* name, const char* description, void (*build)(Samples::SampleContext&)) {
  Samples::SampleEntry e = MakeEntry(name, description, build);
  // Scenes note what they show mid-gesture through this operation.
  e.build = [inner = e.build](Samples::SampleContext& ctx) {
    // inner is a copy of the builder taken before e.build is replaced, so this call runs the
    // scene's own builder and not itself.
    inner(ctx);
    ctx.AddOperation("Probe", [] {
      engine::Runtime& rt = engine::Runtime::Current();
      // Names are looked up when the operation runs, so one probe serves every scene; those
      // without such a label or marker note nothing.
      for (const char* label : {"StatusText", "DebugText"}) {
        if (Object* o = rt.FindByName(label))
          if (auto* t = o->GetComponent<engine::UiText>()) Samples::Note(label, 0.0, t->text);
      }
      if (Object* marker = rt.FindByName("CenterPoint")) Samples::Note("MarkerX", marker->Transform().position().x);
    });
  };
  return e;
}

}  // namespace

void RegisterMultiTouchScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Entry("BasicMultiTouch", "Pinch or twist two fingers; the status line shows the pinch", BuildBasic);
    e.scripts.push_back({"smoke", Spread(300.0f, "Probe"), [](Samples::SampleChecks& c) {
                           // This note comes from the probe before the lift, at 300 px against the
                           // 200 px start, hence the ratio 1.50; Text further down reads the line
                           // after the lift.
                           const Samples::ProbeEvent* mid = c.Probes().Last("StatusText");
                           c.That(mid != nullptr, "probed");
                           if (mid) c.Equal(mid->text, std::string("Pinch Scale: 1.50\nDistance: 300px"), "while pinching");
                           c.Equal(c.Probes().Text("StatusText").value_or(""), std::string("Ready. Use 2 fingers to Pinch & Rotate."),
                                   "after");
                         }});
    e.seen = {"StatusText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("RTSCamera", "Spread to lower the camera, pinch to raise it, twist to turn it", BuildStrategyCamera);
    e.scripts.push_back({"smoke", SpreadThenQuarterTwist(400.0f), [](Samples::SampleChecks& c) {
                           const auto p = c.Probes().Position("Main Camera");
                           c.That(p.has_value(), "camera");
                           // The ratio 400 / 200 = 2 aims at 20 / 2 = 10, the lower limit. The
                           // camera may close only part of the gap per event, so the check accepts
                           // a range, not exactly 10.
                           if (p) c.That(p->y < 20.0f && p->y >= 10.0f, "lowered within its limits: " + std::to_string(p->y));
                           const auto r = c.Probes().EulerAngles("Main Camera");
                           // A counter-clockwise quarter twist turns the camera a quarter the other way about the world's up axis.
                           if (r) c.Near(r->y, 270.0f, 0.01f, "a quarter turn");
                         }});
    // After the turn the camera faces -x: Building7 is straight ahead, with Building8 and
    // Building1 to one side.
    e.seen = {"Building1", "Building7", "Building8"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("MapNavigator", "Pinch to scale the map, twist to turn it in its plane", BuildMapNavigator);
    e.scripts.push_back({"smoke", SpreadThenQuarterTwist(300.0f), [](Samples::SampleChecks& c) {
                           const auto sc = c.Probes().Scale("MapContent");
                           c.That(sc.has_value(), "map");
                           // Each event applies its own step: the map ends at the fingers' ratio.
                           if (sc) c.Near(sc->x, 1.5f, 1e-3f, "scaled with the fingers");
                           if (sc) c.Near(sc->z, 1.0f, 1e-6f, "flat");
                           const auto r = c.Probes().EulerAngles("MapContent");
                           // The map turns with the fingers, unlike the camera, which turns
                           // against them and ends at 270.
                           if (r) c.Near(r->z, 90.0f, 0.01f, "turned as far as the fingers");
                         }});
    e.seen = {"Tile0_0", "Tile1_0"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("ObjectManipulator", "Pinch to scale the object, twist to turn it about the vertical", BuildObjectManipulator);
    e.scripts.push_back({"smoke", SpreadThenQuarterTwist(100.0f), [](Samples::SampleChecks& c) {
                           const auto sc = c.Probes().Scale("ManipulatedObject");
                           c.That(sc.has_value(), "object");
                           // 100 / 200 = 0.5, well above the lower limit of 0.1, so the clamp does
                           // not change it.
                           if (sc) c.Near(sc->x, 0.5f, 1e-3f, "halved with the fingers");
                           const auto r = c.Probes().EulerAngles("ManipulatedObject");
                           // _invertRotation is on by default, so the 90 degree twist becomes -90,
                           // read back as 270.
                           if (r) c.Near(r->y, 270.0f, 0.01f, "turned a quarter against the twist");
                         }});
    e.seen = {"ManipulatedBody", "ManipulatedMarker"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("MultiTouchVisualizer", "Shows the fingers' centre and the pinch ratio or twist angle", BuildVisualizer);
    e.caption = true;  // it draws only while fingers are down
    e.scripts.push_back({"smoke", Spread(300.0f, "Probe"), [](Samples::SampleChecks& c) {
                           const Samples::ProbeEvent* mid = c.Probes().Last("DebugText");
                           c.That(mid != nullptr, "probed");
                           // The fingers move along a level line, so no turn is expected to
                           // replace the ratio with an angle.
                           if (mid) c.Equal(mid->text, std::string("Pinch Scale: 1.50"), "ratio");
                           const Samples::ProbeEvent* x = c.Probes().Last("MarkerX");
                           c.That(x && std::fabs(x->value - 640.0) < 1e-3, "marker at the centre");
                           // The fallback "?" makes a missing label fail, where an empty fallback
                           // would pass as emptied text.
                           c.Equal(c.Probes().Text("DebugText").value_or("?"), std::string(), "emptied at the end");
                           // The marker is switched off at the end of the pinch, and the check
                           // takes a missing position as the sign of that.
                           c.That(!c.Probes().Position("CenterPoint").has_value(), "marker hidden");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
