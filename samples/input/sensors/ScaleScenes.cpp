// The pinch-scaling scenes: the status panel, the zoomable image and the map camera. Each
// scale component reads the touches itself; the samples sit beside it on its object.
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/ScaleSamples.h"
#include "engine/render/SpriteRenderer.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/sensors/SensorSupport.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

namespace {

namespace Scaling = CoreModules::InputManager::Examples::Gestures;
using Scaling::ScaleInput;
using engine::Object;

// Looks the component up anew at each call and may answer null, so callers test the result.
template <class T>
T* First() {
  return engine::Runtime::Current().FindFirst<T>();
}

void BuildBasicScale(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("ScaledObject");
  Samples::Paint(o, Samples::Role::Player);  // a lit box that grows and shrinks with the pinch
  auto& scale = o.AddComponent<ScaleInput>();
  scale._scaleMode = ScaleInput::ScaleMode::Instant;
  scale.SetScaleLimits(0.5f, 3.0f);
  auto& sample = o.AddComponent<Scaling::BasicScaleExample>();
  // The sample keeps its own mode apart from the component's, so both are set; the panel is
  // expected to read "Mode: Instant".
  sample._scaleMode = ScaleInput::ScaleMode::Instant;
  // The operation runs after this function has returned, so it keeps a handle by value and asks
  // for the sample at each call, doing nothing if there is none.
  ctx.AddOperation("ResetScale", [h = engine::HandleOf(sample)] {
    if (auto* s = h.Get()) s->ResetScale();
  });
}

void BuildImageZoom(Samples::SampleContext& ctx) {
  engine::Camera& camera = ctx.Camera();  // screen-to-world at depth 0 needs a flat view
  camera.orthographic = true;
  camera.orthographicSize = 5.0f;
  Object& o = ctx.WorldObject("ZoomImage");
  // The picture: the atlas's trophy, four units tall.
  o.AddComponent<engine::SpriteRenderer>().sprite = Samples::AtlasSprite("heroPerfect", 48.0f);
  auto& scale = o.AddComponent<ScaleInput>();
  scale._scaleMode = ScaleInput::ScaleMode::Instant;
  // The same 1 to 5 as the controller's default zoom range; change the two together.
  scale.SetScaleLimits(1.0f, 5.0f);
  auto& zoom = o.AddComponent<Scaling::ImageZoomController>();
  zoom._zoomLevelText = engine::HandleOf(ctx.Label("ZoomText", 20, 680, 300, 30));
  ctx.AddOperation("ResetImage", [h = engine::HandleOf(zoom)] {
    if (auto* z = h.Get()) z->ResetToOriginal();
  });
}

// The tile span times the scale given in BuildMapZoom: 18 x 4 = 72 and 10 x 4 = 40. A camera of
// size 20 at 16:9 sees 71.1 x 40 units, which just fits. Change these with that scale, since both
// the clamp and the smoke check use them.
constexpr float MapWidth = 72.0f, MapHeight = 40.0f;

void BuildMapZoom(Samples::SampleContext& ctx) {
  engine::Camera& camera = ctx.Camera();
  // Flat before the scale component is made: it takes the view size it scales from then.
  camera.orthographic = true;
  camera.orthographicSize = 20.0f;
  // The tiles span 18 x 10 units: at 4 times that the map fills the widest view (size 20 at
  // 16:9), and its bounds are the map's own, so a pan never shows past its edge.
  Object& tiles = ctx.WorldObject("Map");
  tiles.Transform().SetLocalScale({4.0f, 4.0f, 4.0f});
  MapTiles(tiles);
  Samples::Sun(ctx);
  Object& o = camera.Owner();
  o.SetActive(false);  // the scale component picks its target kind when it is created
  auto& scale = o.AddComponent<ScaleInput>();
  scale._scaleTarget = ScaleInput::ScaleTarget::CameraSize;
  scale._scaleMode = ScaleInput::ScaleMode::Instant;
  // The size is the starting 20 divided by the scale, so 0.4 stands for size 50 and 4 for size 5,
  // the ends of the controller's default size range.
  scale.SetScaleLimits(0.4f, 4.0f);
  auto& map = o.AddComponent<Scaling::MapZoomController>();
  map._useZoomLevels = true;
  map.SetMapBounds(engine::Bounds(engine::Vector3(), engine::Vector3(MapWidth, MapHeight, 100.0f)));
  // Switched on last, so both components go live with target, limits, levels and bounds already in
  // place.
  o.SetActive(true);
  // Registers one button-like operation for a member function. The inner lambda copies the member
  // pointer, since op's parameters are gone when the operation runs, and finds the controller at
  // that moment.
  const auto op = [&ctx](const char* name, void (Scaling::MapZoomController::*call)()) {
    ctx.AddOperation(name, [call] {
      if (auto* m = First<Scaling::MapZoomController>()) (m->*call)();
    });
  };
  op("ZoomIn", &Scaling::MapZoomController::ZoomIn);
  op("ZoomOut", &Scaling::MapZoomController::ZoomOut);
  op("ResetZoom", &Scaling::MapZoomController::ResetZoom);
}

// Answers -1 when there is no camera, a size that cannot pass the check against 10.
float CameraSize(Samples::SampleChecks& c) {
  const engine::Camera* camera = c.Context().Runtime().FindFirst<engine::Camera>();
  return camera ? camera->orthographicSize : -1.0f;
}

}  // namespace

void RegisterScaleScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("BasicScale", "Pinch to scale the object; a panel shows the scale component's state", BuildBasicScale);
    e.scripts.push_back({"smoke", Samples::SampleScript().Pinch({640, 360}, 200, 400, 0.5f).WaitFrames(2),
                         [](Samples::SampleChecks& c) {
                           const auto s = c.Probes().Scale("ScaledObject");
                           c.That(s.has_value(), "object");
                           // The distance goes from 200 to 400, so the scale should be 2, inside
                           // the 0.5 to 3 limits and therefore not cut. The value is tested again
                           // here so that a missing object gives a failed check and not a read of
                           // an empty optional.
                           if (s) c.Near(s->x, 2.0f, 0.02f, "spread to twice the distance");
                           auto* sample = c.Context().Runtime().FindFirst<Scaling::BasicScaleExample>();
                           const auto lines = sample ? sample->StatusLines() : std::vector<std::string>{};
                           c.Equal(lines.size(), std::size_t{7}, "panel lines");
                           // Guards the fixed indices below; with another number of lines they
                           // could reach past the end.
                           if (lines.size() == 7) {
                             c.Equal(lines[1], std::string("Is Scaling: False"), "ended");
                             c.Equal(lines[4], std::string("Mode: Instant"), "mode");
                             c.Equal(lines[6], std::string("Range: 0.50 - 3.00"), "range");
                           }
                         }});
    e.seen = {"ScaledObject"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ImageZoom", "Double tap to zoom in or out; drag to pan the zoomed image", BuildImageZoom);
    Samples::SampleScript s;
    // The taps are 0.1 apart, under the 0.3 double-tap threshold, and the 0.4 wait outlasts the
    // 0.3 zoom animation, so the drag starts on a fully zoomed image.
    s.Tap({640, 360}).Wait(0.1f).Tap({640, 360}).Wait(0.4f);  // in to 5
    s.Drag({600, 360}, {700, 360}, 0.3f).Wait(0.5f);             // pan right
    // The position is noted here because the double tap that follows returns the image to x 0, and
    // the checks read the state after that.
    s.Call("ProbePan");
    s.Tap({640, 360}).Wait(0.1f).Tap({640, 360}).Wait(0.4f);  // back out to 1
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const Samples::ProbeEvent* pan = c.Probes().Last("PannedX");
                           c.That(pan != nullptr, "pan probed");
                           // The finger covers 100 px, about 1.39 units when 10 units fill 720 px,
                           // so the range leaves some room on both sides.
                           if (pan) c.That(pan->value > 0.5 && pan->value <= 2.0, "panned right within the zoom's room");
                           const auto s = c.Probes().Scale("ZoomImage");
                           if (s) c.Near(s->x, 1.0f, 1e-4f, "zoomed back out");
                           const auto p = c.Probes().Position("ZoomImage");
                           if (p) c.Near(p->x, 0.0f, 1e-5f, "back at the original position");
                           c.Equal(c.Probes().Text("ZoomText").value_or(""), std::string("Zoom: 1.0x"), "read-out");
                         }});
    // The capture copies the first build function before the assignment replaces it, so the new
    // one can call the old one. Capturing e by reference would not work, as e is moved away below.
    e.build = [inner = e.build](Samples::SampleContext& ctx) {
      inner(ctx);
      ctx.AddOperation("ProbePan", [] {
        if (Object* o = engine::Runtime::Current().FindByName("ZoomImage")) Samples::Note("PannedX", o->Transform().position().x);
      });
    };
    e.seen = {"ZoomImage", "ZoomText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("MapZoom", "Pinch to zoom the map (snapping to levels), drag to pan; the view stays on the map", BuildMapZoom);
    Samples::SampleScript s;
    // The size 13.3 is 3.3 from level 10 and 6.7 from level 20, so 10 is the nearest.
    s.Pinch({640, 360}, 200, 300, 0.4f).WaitFrames(2);  // 20 / 1.5 = 13.3: snaps to 10
    s.Drag({1000, 360}, {200, 360}, 0.5f).WaitFrames(2);  // the map follows the finger left
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Near(CameraSize(c), 10.0f, 1e-5f, "snapped to the nearest level");
                           auto* map = c.Context().Runtime().FindFirst<Scaling::MapZoomController>();
                           c.That(map && map->CurrentZoomLevelIndex() == 0, "level index");
                           const engine::Camera* camera = c.Context().Runtime().FindFirst<engine::Camera>();
                           if (!camera) return;
                           const float x = camera->Transform().position().x;
                           // The camera's centre can go as far as half the map less half the
                           // view's width: at 16:9 that is 36 - 17.8 = 18.2.
                           const float limit = MapWidth * 0.5f - 10.0f * camera->Aspect();
                           c.That(x > 5.0f && x <= limit + 1e-4f, "moved right, inside the map: " + std::to_string(x));
                         }});
    e.seen = {"Tile0_0", "Tile1_0"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
