// The tutorial scene: three steps over a shared region component fed with the device's touches.
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/regions/SceneSupport.h"
#include "samples/input/regions/TutorialSystem.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

using Navigation::ScreenRegion;

// Builds the steps, the screen they explain and the parts the tutorial drives, then connects those
// parts through handles. The tutorial checks each handle before use, so a part left unconnected is
// skipped without an error.
void BuildTutorial(Samples::SampleContext& ctx) {
  engine::Object& o = ctx.WorldObject("Tutorial");
  // The region component goes on before the tutorial, whose OnCreate looks for one on its own
  // object and disables itself when there is none. OtherOwner stands for a region of another user:
  // no step names it, so the tutorial's cleanup leaves it in place.
  o.AddComponent<ScreenRegion>().DefineRegion("OtherOwner", {0, 0, 0.1f, 0.1f});
  o.AddComponent<RegionFeed>();
  auto& t = o.AddComponent<TutorialSystem>();
  // Bounds are fractions of the screen. The first and last steps wait for a touch, so their
  // duration of 0 is not used; the middle one moves on after 1 second.
  t._tutorialSteps = {
      {"PlayButton", {0.4f, 0.4f, 0.2f, 0.2f}, "Tap the play button", true, 0},
      {"Intro", {0.0f, 0.8f, 1.0f, 0.2f}, "Welcome to the arena", false, 1.0f},
      {"Menu", {0.8f, 0.0f, 0.2f, 0.2f}, "Open the menu here", true, 0},
  };
  // The screen the tutorial walks through: a play button, a title banner and a menu button,
  // each under its step's rectangle.
  engine::UiRect& play = ctx.Box("PlayButton", 0.42f * 1280.0f, 0.42f * 720.0f, 0.16f * 1280.0f, 0.16f * 720.0f, nullptr, false);
  Samples::Skin(play.Owner(), Samples::Sprites::ButtonAlt).raycastTarget = false;
  ctx.Label("PlayLabel", 0, 0, 0.16f * 1280.0f, 0.16f * 720.0f, "Play", &play.Transform()).alignment = engine::TextAlignment::Center;
  engine::UiRect& banner = ctx.Box("Banner", 0.1f * 1280.0f, 0.82f * 720.0f, 0.8f * 1280.0f, 0.16f * 720.0f, nullptr, false);
  Samples::Skin(banner.Owner(), Samples::Sprites::Panel).raycastTarget = false;
  ctx.Label("BannerLabel", 0, 0, 0.8f * 1280.0f, 0.16f * 720.0f, "Arena", &banner.Transform()).alignment = engine::TextAlignment::Center;
  engine::UiRect& menu = ctx.Box("MenuButton", 0.83f * 1280.0f, 0.03f * 720.0f, 0.14f * 1280.0f, 0.14f * 720.0f, nullptr, false);
  Samples::Skin(menu.Owner(), Samples::Sprites::Button).raycastTarget = false;
  ctx.Label("MenuLabel", 0, 0, 0.14f * 1280.0f, 0.14f * 720.0f, "Menu", &menu.Transform()).alignment = engine::TextAlignment::Center;
  engine::UiRect& dim = ctx.Box("DimOverlay", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y, nullptr, false);
  t._dimOverlay = engine::HandleOf(dim.Owner().AddComponent<engine::UiImage>());
  // The tutorial sets this box's position and size itself. The 10 by 10 given here is only where
  // the first highlight animation starts from.
  engine::UiRect& box = ctx.Node("Highlight", Samples::Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, nullptr, false);
  engine::UiImage& frame = Samples::Skin(box.Owner(), Samples::Sprites::Frame, Samples::RoleColor(Samples::Role::Selected));
  frame.fillCenter = false;
  frame.raycastTarget = false;
  t._highlightBox = engine::HandleOf(box);
  t._instructionText = engine::HandleOf(ctx.Label("Instruction", 400, 530, 480, 40));
  engine::UiRect& skip = ctx.Box("Skip", 1160, 660, 100, 40);
  Samples::Skin(skip.Owner(), Samples::Sprites::ButtonIdle);
  ctx.Label("SkipLabel", 0, 0, 100, 40, "Skip", &skip.Transform()).alignment = engine::TextAlignment::Center;
  t._skipButton = engine::HandleOf(skip.Owner().AddComponent<engine::UiButton>());
  // The tutorial does not start by itself: the scene starts it as it opens, after the
  // tutorial's own start has hidden its parts.
  o.AddComponent<Samples::CallOnStart>().call = [h = engine::HandleOf(t)] {
    if (auto* s = h.Get()) s->StartTutorial();
  };
}

}  // namespace

void RegisterTutorialScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = MakeEntry("RegionTutorial", "A highlighted step-by-step tutorial over screen regions", BuildTutorial);
  // The waits follow the step times. The tap at (640, 360) is (0.5, 0.5) of the screen, inside
  // PlayButton, and 0.6 s outlasts the 0.5 s advance delay; 1.1 s outlasts Intro's 1 second;
  // (1200, 50) is about (0.94, 0.07), inside Menu, and 0.7 s covers the last delay.
  e.scripts.push_back({"smoke",
                       Samples::SampleScript().WaitFrames(2).Tap({640, 360}).Wait(0.6f).Wait(1.1f).Tap(
                           {1200, 50}).Wait(0.7f),
                       [](Samples::SampleChecks& c) {
                         const auto* t = c.Context().Runtime().FindFirst<TutorialSystem>();
                         c.That(t && !t->IsTutorialActive(), "tutorial finished");
                         // The index is left one past the last step when the tutorial runs to its
                         // end, hence 3 for three steps.
                         if (t) c.Equal(t->CurrentStepIndex(), 3, "after the last step");
                       }});
  e.seen = {"Banner", "PlayButton", "MenuButton"};
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
