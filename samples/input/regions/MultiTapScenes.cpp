// The multi-finger tap scenes: each sets the tap component to the counts its sample reacts to.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/regions/MultiTapSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

// Sets up the tap component and also registers the operations "down2" to "down5" and "up2" to
// "up5", which the scripts built by FingersTap call by name. The names and the finger range must
// stay in step with FingersTap.
MultiTapInput& TapSource(Samples::SampleContext& ctx, MultiTapInput::TapMode mode, int minFingers, int maxFingers) {
  ctx.InputManager();
  auto& tap = ctx.WorldObject("MultiTap").AddComponent<MultiTapInput>();
  tap._tapMode = mode;
  tap._minFingerCount = minFingers;
  tap._maxFingerCount = maxFingers;
  tap._ignoreUI = false;
  // Several fingers down (and up) in one frame: the script's own steps take a frame each.
  for (int n = 2; n <= 5; ++n) {
    // n is captured by value because the operation runs long after this loop has moved on. For n =
    // 3 the touches have ids 0, 1 and 2 and start at x = 400, 480 and 560, all at y = 360.
    ctx.AddOperation("down" + std::to_string(n), [n] {
      for (int f = 0; f < n; ++f) engine::Input::Script().BeginTouch(f, {400.0f + 80.0f * static_cast<float>(f), 360.0f});
    });
    // Ends the same ids 0 to n - 1 that the matching down operation began, so a script must pair
    // the two with the same n.
    ctx.AddOperation("up" + std::to_string(n), [n] {
      for (int f = 0; f < n; ++f) engine::Input::Script().EndTouch(f);
    });
  }
  return tap;
}

// The sample object starts inactive so that its first enabling finds the tap component set.
template <class T>
T& SampleOn(Samples::SampleContext& ctx, const char* name, MultiTapInput& tap) {
  // The object is returned still inactive. Each scene fills in the remaining fields of the sample
  // and then calls SetActive(true) on its owner as the last step; without that call the sample
  // stays off.
  engine::Object& o = ctx.WorldObject(name);
  o.SetActive(false);
  auto& s = o.AddComponent<T>();
  s._multiTapInput = engine::HandleOf(tap);
  return s;
}

// Holds the fingers for three frames, lifts them and lets half a second pass. Waits chained by the
// caller add to that half second. n must lie between 2 and 5, since operations exist for those
// counts only.
Samples::SampleScript FingersTap(int n) {
  return Samples::SampleScript().Call("down" + std::to_string(n)).WaitFrames(3).Call("up" + std::to_string(n)).Wait(0.5f);
}

}  // namespace

void RegisterMultiTapScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry basic = MakeEntry("MultiTapBasic", "The finger count of each multi-finger tap", [](Samples::SampleContext& ctx) {
    auto& tap = TapSource(ctx, MultiTapInput::TapMode::AtLeast, 2, 5);
    auto& s = SampleOn<BasicMultiTapExample>(ctx, "MultiTapBasic", tap);
    s._infoText = engine::HandleOf(ctx.Label("TapInfo", 20, 600, 600, 80));
    s.Owner().SetActive(true);
  });
  // The smoke run goes on to its full length before checking, so the checks read what lasts:
  // the message noted at the tap and the reset that follows it.
  basic.scripts.push_back({"smoke", FingersTap(3).Wait(1.5f), [](Samples::SampleChecks& c) {
                             const Samples::ProbeEvent* shown = c.Probes().Last("TapMessage");
                             c.Equal(shown ? shown->text : std::string("<none>"), std::string("Multi-Tap Detected!\nFingers: 3"), "message");
                             c.Equal(c.Probes().Text("TapInfo").value_or("<none>"), std::string("Ready. Tap with 2 or more fingers."), "reset");
                           }});
  basic.seen = {"TapInfo"};
  // The entry is moved into the catalog, so its scripts and other fields have to be set before
  // this call. The same holds for each entry below.
  catalog.Add(std::move(basic));

  Samples::SampleEntry access = MakeEntry("MultiTapAccessibility", "Four fingers switch a high-contrast overlay",
                                          [](Samples::SampleContext& ctx) {
                                            auto& tap = TapSource(ctx, MultiTapInput::TapMode::Range, 2, 5);
                                            auto& s = SampleOn<AccessibilityToggle>(ctx, "Accessibility", tap);
                                            // A bold frame round the screen while high contrast is on.
                                            engine::Object& overlay = ctx.Box("HighContrast", 0, 0, ctx.CanvasSize().x,
                                                                              ctx.CanvasSize().y, nullptr, false).Owner();
                                            engine::UiImage& frame = Samples::Skin(overlay, Samples::Sprites::Frame, Samples::RoleColor(Samples::Role::Selected));
                                            // The frame spans the whole canvas, so it is taken out
                                            // of raycasts and does not count as a hit over
                                            // everything else.
                                            frame.raycastTarget = false;
                                            // With the centre unfilled only the border is drawn
                                            // and the scene inside stays visible.
                                            frame.fillCenter = false;
                                            // High contrast starts off. The sample reaches the
                                            // overlay through the handle set next, so it can be
                                            // inactive from the outset.
                                            overlay.SetActive(false);
                                            s._highContrastOverlay = overlay.GetHandle();
                                            engine::UiText& status = ctx.Label("AccessStatus", 20, 600, 400, 40);
                                            status.Owner().SetActive(false);  // shown after a switch
                                            s._statusText = engine::HandleOf(status);
                                            s.Owner().SetActive(true);
                                          });
  access.scripts.push_back({"smoke", FingersTap(4).Wait(2.0f), [](Samples::SampleChecks& c) {
                              const auto* s = c.Context().Runtime().FindFirst<AccessibilityToggle>();
                              // The null test comes first, so a sample that was not found fails
                              // the check without being dereferenced.
                              c.That(s && s->IsOn(), "switched on");
                              c.That(c.Context().Runtime().FindByName("HighContrast") != nullptr, "overlay shown");
                              // By now 0.5 s from FingersTap and the 2.0 s added here have passed
                              // since the fingers lifted, 2.5 s in all, which leaves a margin over
                              // the 2 s named in the check.
                              c.That(!c.Probes().Text("AccessStatus").has_value(), "status hidden after 2 s");
                            }});
  access.seen = {"HighContrast"};
  catalog.Add(std::move(access));

  Samples::SampleEntry jump = MakeEntry("MultiTapJump", "Two fingers jump, three or more super jump", [](Samples::SampleContext& ctx) {
    auto& tap = TapSource(ctx, MultiTapInput::TapMode::AtLeast, 2, 5);
    auto& s = SampleOn<ActionGameJump>(ctx, "Jumper", tap);
    // The player stands on a floor and falls back after each jump, so it stays in view.
    engine::Object& player = ctx.WorldObject("Player", {0, -0.5f, 0});
    player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    Samples::Paint(player, Samples::Role::Player, "sphere");
    Samples::Ground(ctx, 30.0f, -1.0f);
    // The box is 1 high and centred at y = -1.5, so its top is at -1.0. The player's sphere of
    // radius 0.5 centred at -0.5 has its lowest point at -1.0 too, so it starts resting on the
    // floor, neither sunk in nor dropping.
    ctx.WorldObject("Floor", {0, -1.5f, 0}).AddComponent<engine::BoxCollider>().SetSize({30, 1, 30});
    auto& body = player.AddComponent<engine::RigidBody>();
    s._playerRb = engine::HandleOf(body);
    s.Owner().SetActive(true);
  });
  jump.scripts.push_back({"smoke", FingersTap(2), [](Samples::SampleChecks& c) {
                            // Exactly one jump is expected: the three frames of holding and the
                            // release must not add a second.
                            c.Equal(c.Probes().Count("Jump"), 1, "one jump");
                          }});
  jump.seen = {"Player"};
  catalog.Add(std::move(jump));

  Samples::SampleEntry vis = MakeEntry("MultiTapVisualizer", "A short effect under each finger", [](Samples::SampleContext& ctx) {
    auto& tap = TapSource(ctx, MultiTapInput::TapMode::AtLeast, 2, 5);
    // On a full-screen node of the canvas, so the effects it makes under itself are drawn.
    engine::Object& host = ctx.Box("Visualizer", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y, nullptr, false).Owner();
    // SampleOn would make a world object, but this host is a canvas node, so the same order is
    // repeated by hand: inactive, component added, fields set, then active.
    host.SetActive(false);
    auto& s = host.AddComponent<MultiTapVisualizer>();
    s._multiTapInput = engine::HandleOf(tap);
    engine::Object& effect = engine::Object::CreateTemplate("TapEffect");
    // A ring under each finger.
    effect.AddComponent<engine::UiRect>().SetSizeDelta({90, 90});
    Samples::Skin(effect, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Highlight)).raycastTarget = false;
    s._tapEffectTemplate = effect.GetHandle();
    s._canvas = engine::HandleOf(ctx.Canvas());
    s.Owner().SetActive(true);
  });
  vis.scripts.push_back({"smoke", FingersTap(2).Wait(1.0f), [](Samples::SampleChecks& c) {
                           // Checked 1.5 s after the fingers lift: 0.5 s from FingersTap plus 1.0
                           // s here.
                           c.That(!c.Probes().Position("TapEffect").has_value(), "effects gone after a second");
                         }});
  vis.caption = true;  // the effects show only under fingers
  catalog.Add(std::move(vis));

  Samples::SampleEntry shot = MakeEntry("MultiTapScreenshot", "Three fingers save a screenshot with a flash", [](Samples::SampleContext& ctx) {
    // The lower and upper counts are both 3, matching the three-finger script below.
    auto& tap = TapSource(ctx, MultiTapInput::TapMode::Exact, 3, 3);
    auto& s = SampleOn<ScreenshotController>(ctx, "Screenshot", tap);
    engine::Object& flash = ctx.WorldObject("Flash");
    s._flashCanvas = engine::HandleOf(flash.AddComponent<engine::UiCanvas>());
    // The flash canvas is hidden until it is needed; the sample already holds a handle to it.
    flash.SetActive(false);
    auto& shutter = ctx.WorldObject("Shutter").AddComponent<engine::AudioSource>();
    // The clip carries the name "Shutter", the same name the script's sound count asks for, so the
    // two must be changed together.
    shutter.SetClip(Samples::SilentClip("Shutter"));
    s._shutterSound = engine::HandleOf(shutter);
    s.Owner().SetActive(true);
  });
  shot.scripts.push_back({"smoke", FingersTap(3), [](Samples::SampleChecks& c) {
                            const auto* s = c.Context().Runtime().FindFirst<ScreenshotController>();
                            // rfind with position 0 can match only at the very start, so this is a
                            // prefix test. The rest of the name is left open.
                            c.That(s && s->LastCapture().rfind("Screenshot_", 0) == 0, "capture named");
                            c.Equal(c.Probes().SoundCount("Shutter"), 1, "shutter");
                          }});
  shot.caption = true;  // only the flash draws, for a moment
  catalog.Add(std::move(shot));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
