// Scenes of the pinch samples: the model viewer, the card zoom, the image viewer and the map.
#include <cmath>
#include <tuple>

#include "engine/render/Light.h"
#include "engine/ui/UiScrollRect.h"
#include "input/controls/UIPinchHandler.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/ManipulationScenes.h"
#include "samples/input/manipulation/Pinch3DModelViewer.h"
#include "samples/input/manipulation/PinchCardZoom.h"
#include "samples/input/manipulation/PinchImageViewer.h"
#include "samples/input/manipulation/PinchMapZoom.h"

namespace ManipulationScenes {

namespace {
using CoreModules::InputManagerSystem::UI::UIPinchHandler;
namespace Examples = CoreModules::InputManagerSystem::Examples;

// The press scale effect would fight the pinch over the element's scale.
UIPinchHandler& AddPinch(engine::Object& o) {
  auto& pinch = o.AddComponent<UIPinchHandler>();
  pinch._enableScaleEffect = false;
  return pinch;
}

// The viewer object stays inactive while its parts are wired, and is activated only after the
// camera, pivot, model and light handles are all set.
void BuildModelViewer(Samples::SampleContext& ctx) {
  engine::Object& pivot = ctx.WorldObject("ModelPivot", {0.0f, 0.0f, 0.0f});
  // The model on show: a figure on a plinth.
  engine::Object& model = ctx.WorldObject("Model", {0.0f, 0.0f, 0.0f});
  // Small enough that the nearest zoom still shows it whole.
  model.Transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  Samples::Paint(model, Samples::Role::Player, "capsule");
  // Plinth and visor are parented to the model, so they take its 0.4 scale and follow it when it
  // moves or turns.
  Samples::Block("Plinth", {0.0f, -1.1f, 0.0f}, {1.6f, 0.2f, 1.6f}, Samples::Role::Wall, &model.Transform());
  Samples::Block("Visor", {0.0f, 0.5f, -0.4f}, {0.7f, 0.25f, 0.2f}, Samples::Role::Accent, &model.Transform());
  // The camera starts on the negative z side, as do the visor and the lamp, so the figure shows
  // its lit front.
  engine::Object& camObject = ctx.WorldObject("PreviewCamera", {0.0f, 0.0f, -8.0f});
  auto& preview = camObject.AddComponent<engine::Camera>();
  preview.fieldOfView = 45.0f;
  engine::Object& lamp = ctx.WorldObject("MainLight", {0.0f, 3.0f, -3.0f});
  lamp.Transform().SetRotation(engine::Quaternion::Euler(45.0f, 20.0f, 0.0f));  // down onto the model from the front
  auto& light = lamp.AddComponent<engine::Light>();
  engine::Object& view =
      ctx.Box("Viewer", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y).Owner();
  // Takes the pinch; the model shows through.
  view.GetComponent<engine::Graphic>()->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  view.SetActive(false);
  AddPinch(view);
  auto& viewer = view.AddComponent<Examples::Pinch3DModelViewer>();
  viewer._previewCamera = engine::HandleOf(preview);
  viewer._modelPivot = pivot.GetHandle();
  viewer._model = model.GetHandle();
  viewer._mainLight = engine::HandleOf(light);
  view.SetActive(true);
  // The operation holds a handle, not a pointer: if the viewer is gone when it runs, Get returns
  // null and nothing happens.
  ctx.AddOperation("ResetCamera", [h = engine::HandleOf(viewer)] {
    if (auto* v = h.Get()) v->ResetCamera();
  });
}

void BuildCardZoom(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  Samples::UseUiAtlas();
  // Small enough that at its largest zoom the whole card, its name included, stays on screen.
  constexpr float W = 216, H = 288;
  // Zoomed about its centre.
  engine::UiImage& card = ImageNode(ctx, "Card", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {640, 360}, {W, H}});
  engine::Object& o = card.Owner();
  o.SetActive(false);
  AddPinch(o);
  // Top to bottom: the name, the stats the zoom slides in, the description, the details it
  // reveals. The zoom also enlarges the name and description faces up to half as much
  // again: their boxes leave room for that.
  engine::UiImage& stats = ImageBox(ctx, "StatsPanel", 6, H - 96, W - 12, 42, &o.Transform());
  engine::UiImage& detail = ImageBox(ctx, "DetailPanel", 6, 6, W - 12, 70, &o.Transform());
  Samples::Skin(detail, Samples::Sprites::Panel);
  Samples::Skin(stats, Samples::Sprites::Panel, Samples::RoleColor(Samples::Role::Accent));
  for (const auto& [label, text, panel] : {std::tuple{"StatsText", "Attack 8 · Health 6", &stats},
                                           std::tuple{"DetailText", "Legendary · Fire", &detail}}) {
    // The label starts 8 in from the panel's left edge and is 188 wide in a panel of 204, which
    // leaves 8 on each side. Its height must match the panel's own, 42 for the stats and 70 for
    // the details.
    engine::UiText& t = ctx.Label(label, 8, 0, W - 28, panel == &stats ? 42.0f : 70.0f, text, &panel->Transform());
    t.fontSize = 14.0f;
    t.alignment = engine::TextAlignment::Center;
    t.color = engine::Color::white();
  }
  // Dark plates under the card's texts, so they read on its art.
  for (const auto& [plate, y, h] : {std::tuple{"NamePlate", H - 48, 42.0f}, std::tuple{"DescriptionPlate", 84.0f, 100.0f}}) {
    // With H = 288 the plates cover y 240 to 282 and 84 to 184. The stats panel at 192 to 234 and
    // the detail panel at 6 to 76 fit around them without overlap; a change to one box has to keep
    // these gaps.
    engine::UiImage& back = ImageBox(ctx, plate, 6, y, W - 12, h, &o.Transform());
    back.color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    // A plate is only a backdrop, so it must not catch touches meant for the card, which carries
    // the pinch handler.
    back.raycastTarget = false;
  }
  constexpr int NameSize = 16, DescriptionSize = 12;
  // The name's box runs from y 242 to 280, two units inside its plate at the top and bottom.
  engine::UiText& name = ctx.Label("CardName", 12, H - 46, W - 24, 38, "Dragon Card", &o.Transform());
  name.wordWrapping = false;  // the zoom enlarges it; it stays one line
  name.fontSize = NameSize;
  engine::UiText& desc =
      ctx.Label("CardDescription", 12, 88, W - 24, 92, "A powerful dragon with fire breath.", &o.Transform());
  desc.fontSize = DescriptionSize;
  auto& zoom = o.AddComponent<Examples::PinchCardZoom>();
  zoom._detailPanel = detail.Owner().GetHandle();
  zoom._statsPanel = stats.Owner().GetHandle();
  zoom._cardNameText = engine::HandleOf(name);
  zoom._cardDescriptionText = engine::HandleOf(desc);
  // The zoom is given the same constants as the labels, so its base sizes agree with the text as
  // first drawn. Change a size at the constant, not at one of its uses.
  zoom._baseNameFontSize = NameSize;
  zoom._baseDescFontSize = DescriptionSize;
  zoom._normalResSprite = "card_dragon";
  zoom._highResSprite = "card_dragon_large";
  // The scene's check counts plays of "card_reveal", so this name and the one in the check must
  // change together.
  zoom._detailRevealSound = Clip("card_reveal");
  zoom._zoomInSound = Clip("card_zoom");
  o.SetActive(true);
  ctx.AddOperation("ResetCard", [h = engine::HandleOf(zoom)] {
    if (auto* z = h.Get()) z->ResetCardView();
  });
}

void BuildImageViewer(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  // The scroll view's centre is 240 + 400 by 60 + 300, that is (640, 360). The photo is anchored
  // to that centre, so both the scripted pinch and the drag that follows start on it.
  engine::UiRect& scroll = ctx.Box("ScrollView", 240, 60, 800, 600);
  // PinchImageViewer looks for this component among its parents and disables it during a pinch, so
  // the photo has to stay below it in the hierarchy.
  scroll.Owner().AddComponent<engine::UiScrollRect>();
  engine::UiImage& image =
      ImageNode(ctx, "Photo", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}}, &scroll.Transform());
  engine::Object& o = image.Owner();
  o.SetActive(false);
  AddPinch(o);
  engine::UiText& label = ctx.Label("ZoomLabel", 20, 660, 200, 40, "100%");
  engine::Object& loading = ctx.Box("LoadingIndicator", 1180, 640, 60, 60).Owner();
  // No pinch or image handle is set here: OnCreate finds both on the viewer's own object, which is
  // why they have to sit on the photo itself.
  auto& viewer = o.AddComponent<Examples::PinchImageViewer>();
  viewer._zoomLevelText = engine::HandleOf(label);
  viewer._loadingIndicator = loading.GetHandle();
  // OnCreate shows the normal texture and hides the indicator, so these fields are filled before
  // the object is activated.
  viewer._normalResTexture = "photo_harbour";
  viewer._highResTexture = "photo_harbour_large";
  o.SetActive(true);
  ctx.AddOperation("ResetView", [h = engine::HandleOf(viewer)] {
    if (auto* v = h.Get()) v->ResetView();
  });
}

void BuildMap(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  Samples::UseUiAtlas();
  engine::UiImage& map =
      ImageNode(ctx, "MapContainer", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000}});
  map.sprite = "map_terrain";
  engine::Object& o = map.Owner();
  o.SetActive(false);
  AddPinch(o);
  // The component is added before the layers exist so that each can be appended to its list;
  // activation waits until the list and the mini-map handles are complete.
  auto& zoom = o.AddComponent<Examples::PinchMapZoom>();
  // Each detail layer adds finer things as the map is zoomed: roads, then houses, then places.
  const Samples::Role roles[] = {Samples::Role::Wall, Samples::Role::Target};
  for (int i = 0; i < 3; ++i) {
    // Anchors from (0, 0) to (1, 1) with zero size stretch the layer over the whole map, so its
    // details move and scale with the map.
    engine::UiImage& layer = ImageNode(ctx, "DetailLayer" + std::to_string(i),
                                       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &o.Transform());
    // The layer's own image is fully transparent: it only carries its children, whose appearance
    // is faded through a canvas group.
    layer.color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    layer.raycastTarget = false;
    for (int k = 0; k < 8; ++k) {
      // Eight steps of 0.785398 radians make one full turn, and each layer is turned a further 0.4
      // so that its things do not line up with those of the layer before.
      const float a = static_cast<float>(k) * 0.785398f + static_cast<float>(i) * 0.4f;
      // The radius cycles through three rings, pushed out by 60 for each layer. For i = 1 and k =
      // 4 it is 120 + 90 + 60 = 270, at an angle of about 3.54. Layer 0 ignores both values and
      // stacks its roads 120 apart, from y -420 to 420.
      const float r = 120.0f + 90.0f * static_cast<float>(k % 3) + 60.0f * static_cast<float>(i);
      const engine::Vector2 size = i == 0 ? engine::Vector2{700, 24} : engine::Vector2{40, 40};
      engine::UiImage& thing = ImageNode(ctx, "Detail" + std::to_string(i) + "_" + std::to_string(k),
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          i == 0 ? engine::Vector2{0, -420.0f + 120.0f * static_cast<float>(k)}
                                                 : engine::Vector2{r * std::cos(a), r * std::sin(a)},
                                          size},
                                         &layer.Transform());
      // Layer 0 never reads the roles, so the array has two entries and layers 1 and 2 index it
      // with i - 1.
      if (i == 0) thing.sprite = "map_roads";
      else Samples::Skin(thing, i == 1 ? Samples::Sprites::Slot : Samples::Sprites::Dot, Samples::RoleColor(roles[i - 1]));
      thing.raycastTarget = false;
    }
    // Layers start hidden, so the first time UpdateDetailLayers shows one it counts as newly shown
    // and fades in.
    layer.Owner().SetActive(false);
    // The position in this list is the layer's level of detail, so coarse layers must be pushed
    // before fine ones.
    zoom._detailLayers.push_back(layer.Owner().GetHandle());
  }
  engine::UiImage& mini = ImageBox(ctx, "MiniMap", 1060, 500, 200, 200);
  mini.sprite = "map_terrain";
  // The frame is as large as the mini-map, which fits zoom 1. The map scales it by 1 / zoom, so at
  // zoom 2 it covers 100 by 100 of the 200 by 200 picture.
  engine::UiImage& frame = ImageNode(ctx, "MiniMapViewport",
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &mini.Transform());
  Samples::Skin(frame, "white", Samples::RoleColor(Samples::Role::Selected));
  frame.color.a = 0.45f;
  frame.raycastTarget = false;
  zoom._mapContainer = engine::HandleOf(*o.GetComponent<engine::UiRect>());
  zoom._miniMap = engine::HandleOf(mini);
  zoom._minimapViewport = engine::HandleOf(*frame.Owner().GetComponent<engine::UiRect>());
  o.SetActive(true);
  // SetZoomLevel ignores an index outside its list, so an operation beyond the configured levels
  // does nothing.
  for (int level = 0; level < 5; ++level) {
    ctx.AddOperation("ZoomLevel" + std::to_string(level), [h = engine::HandleOf(zoom), level] {
      if (auto* z = h.Get()) z->SetZoomLevel(level);
    });
  }
}

}  // namespace

void AddPinchScenes(Samples::SampleCatalog& catalog) {
  const engine::Vector2 centre{640, 360};
  catalog.Add(Scene("Pinch3DModelViewer",
                    "A pinch moves a preview camera to and from a model; its field of view and a light follow.",
                    BuildModelViewer, Samples::SampleScript().Wait(0.5f).Pinch(centre, 200, 300, 0.5f).Wait(0.5f),
                    [](Samples::SampleChecks& c) {
                      auto* v = Find<Examples::Pinch3DModelViewer>(c);
                      // Stops here when the component is missing, because the checks below
                      // dereference it.
                      if (!c.That(v != nullptr, "viewer present")) return;
                      c.That(v->CurrentDistance() < 5.0f, "spreading brings the camera nearer");
                      c.That(!v->IsPinching(), "the pinch ended");
                      auto* cam = v->_previewCamera.Get();
                      c.That(cam && cam->fieldOfView < 41.25f, "the field of view narrows");
                    },
                    {"Model", "Plinth"}));
  catalog.Add(Scene("PinchCardZoom", "Zooming a card reveals its details, then its stats and the large art.",
                    BuildCardZoom, Samples::SampleScript().Pinch(centre, 200, 300, 0.25f).Wait(0.5f),
                    [](Samples::SampleChecks& c) {
                      auto* z = Find<Examples::PinchCardZoom>(c);
                      if (!c.That(z != nullptr, "card present")) return;
                      c.That(z->DetailsVisible() && z->StatsVisible() && z->IsHighRes(), "zoomed past every threshold");
                      // One gesture crosses several thresholds, yet the feedback must come exactly
                      // once.
                      c.Equal(c.Probes().Vibrations(), 1, "vibrations");
                      c.Equal(c.Probes().SoundCount("card_reveal"), 1, "reveal sounds");
                    },
                    {"Card", "CardName", "NamePlate"}));
  catalog.Add(
      Scene("PinchImageViewer", "A photo zoomed by a pinch; the large picture loads past 200% and one finger pans.",
            BuildImageViewer,
            Samples::SampleScript().Pinch(centre, 200, 300, 0.25f).Wait(0.6f).Drag({640, 360}, {700, 400}, 0.3f),
            [](Samples::SampleChecks& c) {
              auto* v = Find<Examples::PinchImageViewer>(c);
              if (!c.That(v != nullptr, "viewer present")) return;
              // The simulated load takes 0.5 from the moment the threshold is crossed. The script
              // waits 0.6 after the pinch, so the load has ended before the drag begins; a longer
              // load needs a longer wait.
              c.That(v->IsHighResLoaded(), "the large picture is shown");
              c.That(v->PanOffset().magnitude() > 0.0f, "one finger pans the zoomed photo");
            },
                    {"Photo"}));
  catalog.Add(Scene("PinchMapZoom",
                    "A zoomable map with detail layers, a mini-map frame, bounds and snapping zoom levels.", BuildMap,
                    Samples::SampleScript().Pinch(centre, 200, 260, 0.25f).Wait(0.5f), [](Samples::SampleChecks& c) {
                      auto* m = Find<Examples::PinchMapZoom>(c);
                      auto* pinch = Find<UIPinchHandler>(c);
                      if (!c.That(m && pinch, "map present")) return;
                      // The script's wait of 0.5 must outlast _snapDuration, or the map is still
                      // snapping here.
                      c.That(!m->IsSnapping(), "the snap ended");
                      // The index falls back to 0 when nothing matches, so this lookup needs at
                      // least one configured level.
                      const float level = m->_zoomLevels[static_cast<std::size_t>(m->GetCurrentZoomLevelIndex())];
                      // A zoom that ends within 0.05 of a level is not snapped and could miss this
                      // tighter tolerance, so the scripted pinch should end farther from a level
                      // than that.
                      c.Near(pinch->CurrentScale(), level, 1e-4, "the zoom rests on a zoom level");
                      c.Near(m->CurrentZoom(), level, 1e-4, "the map follows the snapped zoom");
                    },
                    {"MapContainer", "MiniMap"}));
}

}  // namespace ManipulationScenes
