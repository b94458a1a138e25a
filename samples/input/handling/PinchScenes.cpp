// The pinch scenes: the first two fingers on the screen feed the scene's pinch component.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/PinchSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// CentredImage copies this template and replaces its size, so the anchoring halves hold for the
// images made through it.
const Samples::Placement kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300}};

// The input sits on an object of its own, and the builders below leave the samples' _pinchInput
// unset. The samples rely on finding it in the scene, so a scene built without this call would
// have no pinch to subscribe to.
void PinchArea(Samples::SampleContext& ctx) { FedObject(ctx, "PinchArea").AddComponent<PinchInput>(); }

// With no parent given, null goes on to ctx.Node. The returned rect gives the builders access to
// the owning object, where they add the sample component.
engine::UiRect& CentredImage(Samples::SampleContext& ctx, const std::string& name, Vector2 size, engine::Transform* parent = nullptr) {
  Samples::Placement p = kCentred;
  p.size = size;
  engine::UiRect& r = ctx.Node(name, p, parent, false);
  r.Owner().AddComponent<engine::UiImage>();
  // A picture: a framed card in the selectable colour.
  Samples::Skin(r.Owner(), Samples::Sprites::Frame, Samples::RoleColor(Samples::Role::Selectable));
  return r;
}

// The zoom component is added to the image's own object and _imageRect is left unset. The scale
// limits keep their defaults, 0.5 to 5, which the smoke script's doubling stays within.
void BuildBasicZoom(Samples::SampleContext& ctx) {
  PinchArea(ctx);
  engine::UiRect& image = CentredImage(ctx, "Image", {300, 300});
  auto& zoom = image.Owner().AddComponent<BasicPinchZoom>();
  zoom._scaleText = engine::HandleOf(ctx.Status("ZoomText"));
  engine::UiRect& button = ctx.Box("ResetButton", 1100, 40, 140, 60);
  Samples::Skin(button.Owner(), Samples::Sprites::Button);
  ctx.Label("ResetLabel", 0, 0, 140, 60, "Reset", &button.Transform()).alignment = engine::TextAlignment::Center;
  zoom._resetButton = engine::HandleOf(button.Owner().AddComponent<engine::UiButton>());
  // The capture refers to the component itself, not to a local, so the operation can run after
  // this function returns, as long as the image object exists.
  ctx.AddOperation("reset", [&zoom] { zoom.ResetZoom(); });
}

// The photo is a child of the viewport that carries the scroll view, and the gallery gets a handle
// to that view. At scale 1.5 the 600 by 400 photo measures 900 by 600, as high as the viewport; at
// the default limit of 3 it measures 1800 by 1200 and overflows both ways.
void BuildGallery(Samples::SampleContext& ctx) {
  PinchArea(ctx);
  engine::UiRect& viewport = CentredImage(ctx, "Viewport", {1000, 600});
  Samples::Skin(viewport.Owner(), Samples::Sprites::Panel);
  auto& scroll = viewport.Owner().AddComponent<engine::UiScrollRect>();
  engine::UiRect& photo = CentredImage(ctx, "Photo", {600, 400}, &viewport.Transform());
  auto& gallery = photo.Owner().AddComponent<PhotoGalleryZoom>();
  gallery._scrollRect = engine::HandleOf(scroll);
}

void BuildMap(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  PinchArea(ctx);
  ctx.WorldObject("Map").AddComponent<StrategyMapZoom>();
  // A map to zoom over: land, a few houses and the enemy's camps.
  Samples::Ground(ctx, 80.0f);
  for (int i = 0; i < 9; ++i) {
    // Integer division and remainder lay nine houses in a 3 by 3 grid about the origin. For i = 5
    // the column is 2 and the row is 1, giving x = 9 and z = 0.
    const float x = static_cast<float>(i % 3 - 1) * 9.0f, z = static_cast<float>(i / 3 - 1) * 7.0f;
    // The remainder test picks 0, 4 and 8, the diagonal of the grid, as targets. A block of height
    // 1 centred at y = 0.5 has its base at y = 0.
    Samples::Block("House" + std::to_string(i), {x, 0.5f, z}, {2, 1, 2}, i % 4 == 0 ? Samples::Role::Target : Samples::Role::Wall);
  }
}

void BuildDebug(Samples::SampleContext& ctx) {
  PinchArea(ctx);
  auto& panel = ctx.WorldObject("PinchDebug").AddComponent<PinchDebugVisualizer>();
  panel._statusText = engine::HandleOf(ctx.Label("StatusText", 40, 640, 500, 40));
  panel._scaleText = engine::HandleOf(ctx.Label("ScaleText", 40, 600, 500, 40));
  // The distance text has three lines: a box tall enough, and the speed below it.
  panel._distanceText = engine::HandleOf(ctx.Label("DistanceText", 40, 430, 500, 150));
  panel._velocityText = engine::HandleOf(ctx.Label("VelocityText", 40, 380, 500, 40));
  // The status changes during a pinch, so the smoke checks need the earlier texts as well as the
  // final one; Shown searches them.
  WatchTexts(ctx, {panel._statusText.Get(), panel._scaleText.Get()});
}

// The whole string must match, so a changed space or accent in a status text makes the check fail.
bool Shown(Samples::SampleChecks& k, const std::string& object, const std::string& text) {
  for (const auto& t : TextsShown(k.Probes(), object)) {
    if (t == text) return true;
  }
  return false;
}

}  // namespace

// An entry's seen list and its probes look objects up by the names given in its builder, so a
// renamed object must be changed in both places.
void RegisterPinchScenes(Samples::SampleCatalog& catalog) {
  const Vector2 c(640, 360);
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasicPinchZoom", "Pinch to zoom the image between half and five times its size", BuildBasicZoom);
    e.scripts.push_back({"smoke", Samples::SampleScript().Pinch(c, 200, 400, 0.25f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           // The fingers go from 200 to 400 apart, a ratio of 2, and the image
                           // starts at scale 1. The tolerance accepts 1.98 to 2.02.
                           k.Near(k.Probes().Scale("Image")->x, 2.0f, 0.02f, "spread to twice the distance: twice the size");
                           // rfind with position 0 tests for a prefix. Both prefixes are accepted
                           // because a scale slightly under 2, which the tolerance above allows,
                           // reads as 1.9.
                           k.That(k.Probes().Text("ZoomText").value_or("").rfind("Zoom: 2.0", 0) == 0 ||
                                      k.Probes().Text("ZoomText").value_or("").rfind("Zoom: 1.9", 0) == 0,
                                  "the readout");
                         }});
    e.seen = {"Image", "ZoomText", "ResetButton"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "PhotoGalleryZoom", "Pinch the photo about the fingers; zoomed in, the view pans", BuildGallery);
    e.scripts.push_back({"smoke", Samples::SampleScript().Pinch(c, 200, 300, 0.1f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           // 300 / 200 = 1.5, inside the gallery's default range of 0.8 to 3.
                           k.Near(k.Probes().Scale("Photo")->x, 1.5f, 0.02f, "zoomed to 1.5");
                           auto* scroll = k.Context().Runtime().FindFirst<engine::UiScrollRect>();
                           k.That(scroll && scroll->Enabled(), "panning handed to the scroll view");
                         }});
    e.seen = {"Viewport", "Photo"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "StrategyMapZoom", "Pinch to zoom the map camera between sizes 5 and 30", BuildMap);
    e.scripts.push_back({"smoke", Samples::SampleScript().Pinch(c, 200, 400, 0.25f).Wait(1.0f), [](Samples::SampleChecks& k) {
                           // The expected 5 is also the default _minOrthoSize. This sample has a
                           // smoothing speed of 10, so the script waits a full second for the
                           // camera to settle instead of 0.1.
                           k.Near(k.Context().Camera().orthographicSize, 5.0f, 0.05f, "zoomed in to the smallest size");
                         }});
    e.seen = {"House3", "House4", "House5"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "PinchDebug", "The pinch's state, scale, distances and speed", BuildDebug);
    e.scripts.push_back({"smoke", Samples::SampleScript().Pinch(c, 200, 400, 0.25f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           k.That(Shown(k, "StatusText", "Status: Chờ pinch gesture..."), "waiting first");
                           k.That(Shown(k, "StatusText", "Status: Đang pinch"), "then pinching");
                           k.Equal(k.Probes().Text("StatusText").value_or(""), std::string("Status: Pinch kết thúc"), "ended");
                           k.Equal(k.Probes().Text("ScaleText").value_or(""), std::string("Scale: 1.000 (Normal)"), "normal after");
                           // The fingers finish 400 apart, and the prefix leaves the remaining
                           // digits and lines of the text open.
                           k.That(k.Probes().Text("DistanceText").value_or("").rfind("Distance: 4", 0) == 0, "the last distance stays");
                         }});
    e.seen = {"StatusText", "ScaleText", "DistanceText", "VelocityText"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
