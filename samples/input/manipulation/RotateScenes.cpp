// Scenes of the rotate samples: the dial, the map with its compass, the photo viewer and
// the safe lock.
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/ui/UiToggle.h"
#include "input/controls/UIRotateHandler.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/ManipulationScenes.h"
#include "samples/input/manipulation/RotateDial.h"
#include "samples/input/manipulation/RotateMapControl.h"
#include "samples/input/manipulation/RotatePhotoViewer.h"
#include "samples/input/manipulation/RotateSafeLock.h"

namespace ManipulationScenes {

namespace {
using CoreModules::InputManagerSystem::UI::UIRotateHandler;
namespace Examples = CoreModules::InputManagerSystem::Examples;

// The dial element every rotate scene turns: 400 × 400, pivot at the screen centre (640, 360),
// so it turns in place.
engine::Object& Dial(Samples::SampleContext& ctx, const std::string& name) {
  engine::UiImage& image = ImageNode(ctx, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  engine::Object& o = image.Owner();
  // Kept inactive while the builders add components and fill their fields. Each builder activates
  // it last, so OnCreate and OnStart find handles and clips in place.
  o.SetActive(false);
  // Unsmoothed, so the element stands where the fingers left it when the rotation ends.
  o.AddComponent<UIRotateHandler>()._smoothRotation = false;
  return o;
}

void BuildDial(Samples::SampleContext& ctx) {
  engine::Object& o = Dial(ctx, "VolumeDial");
  Samples::Skin(o, Samples::DialSprite);
  // The level ring round the face, filled and tinted by the dial.
  engine::UiImage& fill = ImageBox(ctx, "Fill", -20, -20, 440, 440, &o.Transform());
  Samples::Skin(fill, Samples::Sprites::Ring);
  // fillAmount, which RotateDial sets, shows only on an image of the filled type.
  fill.type = engine::ImageType::Filled;
  // The ring is wider than the dial, 440 against 400, and lies over it; it must not take the
  // touches meant for the handler.
  fill.raycastTarget = false;
  auto& dial = o.AddComponent<Examples::RotateDial>();
  dial._fillIndicator = engine::HandleOf(fill);
  dial._valueText = engine::HandleOf(ctx.Label("DialValue", 590, 600, 100, 40));
  dial._labelText = engine::HandleOf(ctx.Label("DialLabel", 540, 650, 200, 40, "Volume"));
  dial._minButton = engine::HandleOf(Button(ctx, "MinButton", 40, 40, 120, 60));
  dial._midButton = engine::HandleOf(Button(ctx, "MidButton", 180, 40, 120, 60));
  dial._maxButton = engine::HandleOf(Button(ctx, "MaxButton", 320, 40, 120, 60));
  dial._tickSound = Clip("dial_tick");
  dial._limitSound = Clip("dial_limit");
  // Added before the activation below, so the value RotateDial sets in OnStart is noted too.
  dial.OnValueChanged += [](float v) { Samples::Note("ValueChanged", v); };
  o.SetActive(true);
}

void BuildMap(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  engine::Object& o = Dial(ctx, "RotatingMap");
  o.GetComponent<engine::UiImage>()->sprite = "manipulation_samples/map_terrain";
  // Two roads crossing and a marker at the map's north edge, so its turn shows.
  for (const auto& [road, x, y, w, h] : {std::tuple{"RoadNorthSouth", 180.0f, 0.0f, 40.0f, 400.0f},
                                         std::tuple{"RoadEastWest", 0.0f, 120.0f, 400.0f, 30.0f}}) {
    // Children of the map, placed in its own coordinates, so they turn with it. The north-south
    // road is centred: 180 + 40 / 2 is half of 400.
    engine::UiImage& r = ImageBox(ctx, road, x, y, w, h, &o.Transform());
    r.sprite = "manipulation_samples/map_roads";
    r.raycastTarget = false;
  }
  engine::UiImage& north = ImageBox(ctx, "NorthMarker", 175, 340, 50, 50, &o.Transform());
  Samples::Skin(north, Samples::Sprites::Star, Samples::RoleColor(Samples::Role::Target));
  north.raycastTarget = false;
  auto& map = o.AddComponent<Examples::RotateMapControl>();
  engine::UiImage& compass = ImageBox(ctx, "Compass", 1100, 560, 120, 120);
  Samples::Skin(compass, Samples::Sprites::Ring);
  compass.raycastTarget = false;
  // Ring and needle share the centre (1160, 620). Neither is a child of the map, since the map's
  // turn would then be added to the one RotateMapControl gives the needle.
  engine::UiImage& needle = ImageBox(ctx, "CompassNeedle", 1150, 570, 20, 100);
  Samples::Skin(needle, "white", Samples::RoleColor(Samples::Role::Target));
  needle.raycastTarget = false;
  map._compassNeedle = engine::HandleOf(needle);
  map._bearingText = engine::HandleOf(ctx.Label("Bearing", 1100, 500, 120, 40));
  map._directionText = engine::HandleOf(ctx.Label("Direction", 1100, 460, 120, 40));
  map._northButton = engine::HandleOf(Button(ctx, "NorthButton", 40, 40, 120, 60));
  engine::UiImage& toggleImage = ImageBox(ctx, "LockToggle", 180, 40, 120, 60);
  Samples::Skin(toggleImage, Samples::Sprites::ButtonIdle);
  engine::UiText& lockLabel = ctx.Label("LockToggleLabel", 4, 0, 112, 60, "Lock", &toggleImage.Transform());
  lockLabel.alignment = engine::TextAlignment::Center;
  lockLabel.fontSize = 20.0f;
  map._lockRotationToggle = engine::HandleOf(toggleImage.Owner().AddComponent<engine::UiToggle>());
  // The two icons have the same sprite and place and differ in tint. UpdateLockIcons shows one at
  // a time.
  engine::Object& lockIcon = ctx.Box("LockIcon", 310, 50, 40, 40, nullptr, false).Owner();
  Samples::Skin(lockIcon, "icon_lock", Samples::RoleColor(Samples::Role::Selected));
  engine::Object& unlockIcon = ctx.Box("UnlockIcon", 310, 50, 40, 40, nullptr, false).Owner();
  Samples::Skin(unlockIcon, "icon_lock", engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
  map._lockIcon = lockIcon.GetHandle();
  map._unlockIcon = unlockIcon.GetHandle();
  map._snapNorthSound = Clip("map_north");
  map._lockSound = Clip("map_lock");
  o.SetActive(true);
}

void BuildPhotoViewer(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  engine::Object& o = Dial(ctx, "RotatingPhoto");
  auto& viewer = o.AddComponent<Examples::RotatePhotoViewer>();
  viewer._photoImage = engine::HandleOf(*o.GetComponent<engine::UiImage>());
  viewer._angleText = engine::HandleOf(ctx.Label("PhotoAngle", 590, 600, 100, 40));
  viewer._resetButton = engine::HandleOf(Button(ctx, "ResetButton", 40, 40, 120, 60));
  viewer._rotateLeftButton = engine::HandleOf(Button(ctx, "RotateLeftButton", 180, 40, 120, 60));
  viewer._rotateRightButton = engine::HandleOf(Button(ctx, "RotateRightButton", 320, 40, 120, 60));
  // Paging follows this order, starting at index 0. LoadPhoto puts the first name on the image in
  // OnStart, so none is set here.
  viewer._photos = {"photo_beach", "photo_forest", "photo_city"};
  viewer._snapSound = Clip("photo_snap");
  viewer._rotateButtonSound = Clip("photo_button");
  // The operation holds a handle instead of a reference, so it does nothing once the viewer is
  // gone.
  ctx.AddOperation("NextPhoto", [h = engine::HandleOf(viewer)] {
    if (auto* v = h.Get()) v->NextPhoto();
  });
  o.SetActive(true);
}

void BuildSafeLock(Samples::SampleContext& ctx) {
  engine::Object& o = Dial(ctx, "SafeDial");
  Samples::Skin(o, Samples::DialSprite);
  auto& lock = o.AddComponent<Examples::RotateSafeLock>();
  for (int n = 0; n < 12; ++n) {
    // Number 0 stands at the top and the numbers run clockwise, hence sine for x and cosine for y.
    // Number 3 is at 90 degrees, centred on (880, 360). The radius of 240 puts the markers outside
    // the dial, whose half width is 200, and the 10 taken off is half a marker's size.
    const float a = static_cast<float>(n) * 30.0f * std::numbers::pi_v<float> / 180.0f;
    // The markers aren't children of the dial, so they stay in place as it turns.
    engine::UiImage& marker =
        ImageBox(ctx, "Marker" + std::to_string(n), 640 + 240 * std::sin(a) - 10, 360 + 240 * std::cos(a) - 10, 20, 20);
    Samples::Skin(marker, Samples::Sprites::Dot);  // the lock tints each marker
    marker.raycastTarget = false;
    // Pushed in the order of n, as the lock uses the number as the index. With a count other than
    // twelve it colours no single marker.
    lock._numberMarkers.push_back(engine::HandleOf(marker));
  }
  lock._currentNumberText = engine::HandleOf(ctx.Label("CurrentNumber", 590, 620, 100, 40));
  lock._sequenceText = engine::HandleOf(ctx.Label("Sequence", 340, 670, 600, 40));
  lock._hintText = engine::HandleOf(ctx.Label("Hint", 340, 100, 600, 40));
  lock._resetButton = engine::HandleOf(Button(ctx, "ResetButton", 40, 40, 120, 60));
  lock._hintButton = engine::HandleOf(Button(ctx, "HintButton", 180, 40, 120, 60));
  // The lock hides this panel in OnStart and shows it again when it opens.
  engine::Object& unlocked = ctx.Box("UnlockPanel", 1000, 300, 240, 120, nullptr, false).Owner();
  Samples::Skin(unlocked, Samples::Sprites::ButtonAlt);
  ctx.Label("UnlockPanelText", 10, 30, 220, 60, "Unlocked!", &unlocked.Transform()).alignment =
      engine::TextAlignment::Center;
  lock._unlockPanel = unlocked.GetHandle();
  lock._tickSound = Clip("lock_tick");
  lock._correctStepSound = Clip("lock_correct");
  lock._incorrectSound = Clip("lock_wrong");
  lock._unlockSound = Clip("lock_open");
  o.SetActive(true);
}

// Two fingers on the dial turning from 0 to `degrees` (positive: the component's positive sense).
Samples::SampleScript Turn(float degrees, float seconds) {
  return Samples::SampleScript().Twist({640, 360}, 100, 0, degrees, seconds).WaitFrames(2);
}

}  // namespace

// The waits after snapping turns are longer than the animation they follow, as the next step
// counts from the angle reached: 0.5 s against 0.4 for the map and 0.3 for the photo, 0.3 against
// 0.2 for the safe lock.
void AddRotateScenes(Samples::SampleCatalog& catalog) {
  // The knob starts at 50, which is 135 degrees. The twists bring it to 180 and then 380, held at
  // 270, so the value reaches 100 and the limit sounds once. The tap at (220, 70) hits the middle
  // button, which spans 180 to 300 across.
  catalog.Add(Scene("RotateDial", "A volume knob turned with two fingers: value, red-to-green fill, ticks and limits.",
                    BuildDial, Turn(45, 0.5f).Then(Turn(200, 0.8f)).Tap({220, 70}).WaitFrames(2),
                    [](Samples::SampleChecks& c) {
                      auto* d = Find<Examples::RotateDial>(c);
                      if (!c.That(d != nullptr, "dial present")) return;
                      c.Equal(c.Probes().SoundCount("dial_limit"), 1, "limit sounds");
                      c.Equal(TextOf(c, "DialValue"), std::string("50"), "the middle button's value");
                    },
                    {"VolumeDial", "Fill", "MinButton", "MidButton", "MaxButton"}));
  // 30 degrees is beyond the snap threshold of 20, so the map stays until the tap at (100, 70) on
  // the north button. The second tap locks it, and the last twist of 60 must then leave the
  // bearing at 0.
  catalog.Add(Scene("RotateMapControl",
                    "A map turned with two fingers, a compass, snapping back to north and a rotation lock.", BuildMap,
                    Turn(30, 0.4f).Tap({100, 70}).Wait(0.5f).Tap({240, 70}).Then(Turn(60, 0.4f)),
                    [](Samples::SampleChecks& c) {
                      auto* m = Find<Examples::RotateMapControl>(c);
                      if (!c.That(m != nullptr, "map present")) return;
                      c.That(m->IsRotationLocked(), "the toggle locked rotation");
                      c.Equal(TextOf(c, "Bearing"), std::string("0°"), "bearing after the north button");
                      c.Equal(TextOf(c, "Direction"), std::string("N"), "direction");
                    },
                    {"RotatingMap", "Compass", "NorthButton", "LockToggle"}));
  // A twist of -80 shows as 280, 10 from 270, so the photo snaps there. The tap at (380, 70) on
  // the right-turn button adds 90 and gives 360.
  catalog.Add(Scene(
      "RotatePhotoViewer", "A photo turned with two fingers that snaps to right angles, with turn and page buttons.",
      BuildPhotoViewer, Turn(-80, 0.5f).Wait(0.5f).Tap({380, 70}).Wait(0.5f), [](Samples::SampleChecks& c) {
        auto* v = Find<Examples::RotatePhotoViewer>(c);
        if (!c.That(v != nullptr, "viewer present")) return;
        // 360 and not 0: the target is kept unwrapped, and only the label wraps it to "0°".
        c.Near(v->GetCurrentAngle(), 360.0f, 1e-3, "snapped to 270, then turned right by 90");
        c.Equal(TextOf(c, "PhotoAngle"), std::string("0°"), "angle label");
      },
                    {"RotatingPhoto", "ResetButton", "RotateLeftButton", "RotateRightButton"}));
  // The default combination: 3 right, 9 left, 5 right.
  catalog.Add(Scene("RotateSafeLock", "A combination dial: three right twists open the lock.", BuildSafeLock,
                    Turn(90, 0.5f).Wait(0.3f).Then(Turn(-180, 0.8f)).Wait(0.3f).Then(Turn(240, 1.0f)).Wait(1.0f),
                    [](Samples::SampleChecks& c) {
                      auto* lock = Find<Examples::RotateSafeLock>(c);
                      if (!c.That(lock != nullptr, "lock present")) return;
                      // The twists add up to 90, then -90, then 150 degrees: number 3 to the
                      // right, 9 to the left since -90 wraps to 270, and 5 to the right.
                      c.That(lock->IsUnlocked(), "three correct twists open the lock");
                      // Each right step vibrates once and VibrateThrice adds three, 0.2 s apart,
                      // within the last second of waiting.
                      c.Equal(c.Probes().Vibrations(), 6, "three steps and three opening pulses");
                      c.Equal(TextOf(c, "Sequence"), std::string("Sequence: 3 Right → 9 Left → 5 Right"), "sequence");
                    },
                    {"SafeDial", "ResetButton", "HintButton", "Marker0"}));
}

}  // namespace ManipulationScenes
