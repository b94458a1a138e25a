// The scene of the transform manipulation demo: a trail painter, a knob and a path slider
// with their mode buttons, texts and statistics panel.
#include <string>

#include "input/core/InputManager.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/ManipulationScenes.h"
#include "samples/input/manipulation/TransformManipulationDemo.h"

namespace ManipulationScenes {

namespace {
using CoreModules::InputManagerSystem::DragInput;
using CoreModules::InputManagerSystem::TouchRouter;
using CoreModules::InputManagerSystem::Demos::TransformManipulationDemo;
namespace Pointer = CoreModules::InputManagerSystem::Pointer;

// Builds the whole scene in code and hands every object to one demo component at the end. The
// input components and visible objects come first, because the demo only receives handles to
// things that already exist. The two components that need wiring, the knob's input and the demo
// itself, sit on objects kept inactive until their fields are set.
void BuildDemo(Samples::SampleContext& ctx) {
  ctx.InputManager();  // the trail and knob components listen to it
  engine::Object& painter = ctx.WorldObject("TrailPainter");
  auto& trails = painter.AddComponent<Pointer::DragTrailInput>();

  // The knob: a dial face with its pointer, turned about the view axis.
  engine::Object& knob = ctx.WorldObject("Knob", {3.0f, 0.0f, 0.0f});
  knob.Transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  Samples::Paint(knob, Samples::Role::Wall, Samples::DialFaceMesh());
  engine::Object& indicator = ctx.WorldObject("KnobIndicator");
  // This parent link and the name "KnobIndicator" must stay as they are: the indicator is looked
  // up by that name under the knob further down, and the result is used directly.
  indicator.Transform().SetParent(&knob.Transform(), false);
  Samples::Paint(indicator, Samples::Role::Selected, Samples::DialPointerMesh());
  engine::Object& knobInput = ctx.WorldObject("KnobInput");
  // Inactive while the component is added, so that it does not become active before it has a
  // target to turn.
  knobInput.SetActive(false);
  auto& rotate = knobInput.AddComponent<Pointer::RotateAxisInput>();
  // The input sits on its own object and turns the knob through this handle, so the knob object
  // itself carries no input component.
  rotate._targetTransform = engine::Handle<engine::Transform>(&knob.Transform(), knob.GetHandle().Ref());
  knobInput.SetActive(true);

  engine::Object& slider = ctx.WorldObject("PathSlider");
  auto& drag = slider.AddComponent<DragInput>();
  slider.AddComponent<TouchRouter>();
  std::vector<engine::Handle<engine::Object>> path;
  for (int i = 0; i < 3; ++i) {
    // The points lie on one level line at x = -4, 0 and 4. The rail below is centred on 0 and 8
    // wide, so it runs exactly from the first point to the last; move both together.
    engine::Object& point = ctx.WorldObject("PathPoint" + std::to_string(i), {-4.0f + 4.0f * static_cast<float>(i), -2.0f, 0.0f});
    point.Transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    Samples::Paint(point, Samples::Role::Accent, "sphere");
    path.push_back(point.GetHandle());
  }
  // The rail the handle slides along.
  Samples::Block("PathRail", {0.0f, -2.0f, 0.1f}, {8.0f, 0.08f, 0.08f}, Samples::Role::Accent);
  engine::Object& handle = ctx.WorldObject("SliderHandle");
  handle.Transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  Samples::Paint(handle, Samples::Role::Player, "sphere");
  engine::Object& free = ctx.WorldObject("FreeTransformObject");
  Samples::Paint(free, Samples::Role::Selectable, "box");

  engine::Object& demoObject = ctx.WorldObject("TransformDemo");
  // The demo wakes only after the last field is assigned, at the end of this function. A field set
  // after that point would come too late for anything it does on activation.
  demoObject.SetActive(false);
  auto& demo = demoObject.AddComponent<TransformManipulationDemo>();
  demo._dragTrailInput = engine::HandleOf(trails);
  demo._rotateAxisInput = engine::HandleOf(rotate);
  demo._pathDragInput = engine::HandleOf(drag);
  // The container is looked up by name under the painter. When there is none, the demo's field
  // simply stays unset.
  if (engine::Transform* container = painter.Transform().Find("TrailContainer"))
    demo._trailContainer = container->Owner().GetHandle();
  demo._knobTransform = knob.GetHandle();
  demo._knobIndicator = knob.Transform().Find("KnobIndicator")->Owner().GetHandle();
  demo._sliderHandle = handle.GetHandle();
  demo._freeTransformObject = free.GetHandle();
  demo._sliderPathPoints = path;
  engine::Object& stats = ctx.Box("StatisticsPanel", 960, 420, 300, 280, nullptr, false).Owner();
  demo._statisticsPanel = stats.GetHandle();
  // One line each (two for the read-outs of two values), in a size that keeps every read-out
  // clear of the next; a box of two lines grows down from the top of its one-line place.
  const auto line = [&](const char* name, float x, float y, float w, engine::Transform* parent,
                        int lines = 1) -> engine::UiText& {
    const float h = 40.0f * static_cast<float>(lines);
    // Shifting by 40 - h keeps the top edge fixed whatever the number of lines. With y = 200 and
    // two lines, h is 80 and the box starts at 160, so it spans 160 to 240, the same top as a
    // single line at 200.
    engine::UiText& t = ctx.Label(name, x, y + 40.0f - h, w, h, {}, parent);
    t.fontSize = 24.0f;
    t.wordWrapping = false;
    return t;
  };
  demo._activeTrailsText = engine::HandleOf(line("ActiveTrails", 0, 200, 300, &stats.Transform(), 2));
  demo._rotationAngleText = engine::HandleOf(line("RotationAngle", 0, 100, 300, &stats.Transform(), 2));
  demo._pathProgressText = engine::HandleOf(line("PathProgress", 0, 0, 300, &stats.Transform()));
  demo._knobValueText = engine::HandleOf(line("KnobValue", 20, 560, 300, nullptr));
  demo._sliderValueText = engine::HandleOf(line("SliderValue", 20, 510, 300, nullptr));
  engine::UiText& caption = ctx.Label("ModeCaption", 20, 610, 600, 100);
  caption.fontSize = 22.0f;
  demo._currentModeText = engine::HandleOf(caption);
  const char* const modes[] = {"Paint", "Knob", "Path", "Free"};
  // The buttons are added in mode order, left to right at x = 20, 160, 300 and 440, with gaps of
  // 20. The smoke script taps these places by number, so a change here needs the same change
  // there.
  for (int i = 0; i < 4; ++i)
    demo._modeButtons.push_back(engine::HandleOf(Button(ctx, "ModeButton" + std::to_string(i),
                                                        20.0f + 140.0f * static_cast<float>(i), 20, 120, 60, nullptr, modes[i])));
  demo._clearButton = engine::HandleOf(Button(ctx, "ClearButton", 600, 20, 120, 60));
  demo._resetButton = engine::HandleOf(Button(ctx, "ResetButton", 740, 20, 120, 60));
  demoObject.SetActive(true);
  // The operation holds a handle and not a reference, so calling it once the demo is gone does
  // nothing.
  ctx.AddOperation("ToggleStatistics", [h = engine::HandleOf(demo)] {
    if (auto* d = h.Get()) d->ToggleStatistics();
  });
}

}  // namespace

// The script paints with a drag, taps the second button at (220, 50) to reach the knob mode, drags
// again to turn the knob, and taps the third button at (360, 50). The checks then read the state
// this leaves behind.
void AddDemoScenes(Samples::SampleCatalog& catalog) {
  catalog.Add(Scene(
      "TransformManipulationDemo", "Trails, a knob and a path slider in four modes, with statistics.", BuildDemo,
      Samples::SampleScript()
          .Drag({300, 300}, {600, 400}, 0.3f)
          .Wait(0.2f)
          .Tap(Centre(160, 20, 120, 60))
          .Drag({400, 300}, {600, 300}, 0.3f)
          .Wait(0.2f)
          .Tap(Centre(300, 20, 120, 60))
          .Wait(0.2f),
      [](Samples::SampleChecks& c) {
        auto* demo = Find<TransformManipulationDemo>(c);
        // The checks below use the pointer, so a missing demo has to end the function here.
        if (!c.That(demo != nullptr, "demo present")) return;
        // The second drag runs in knob mode and must not add a third trail.
        c.Equal(demo->TotalTrailsCreated(), 2, "trails painted (the drag, and the touch on the mode button)");
        // Only the sign is checked, which leaves the exact angle per drag free to change.
        c.That(demo->TotalRotationAmount() > 0.0f, "the knob turned");
        // Modes count from zero in button order: Paint 0, Knob 1, Path 2, Free 3.
        c.Equal(static_cast<int>(demo->CurrentMode()), 2, "mode after the third button");
        c.Equal(TextOf(c, "ModeCaption"), std::string("PATH SLIDER\nDrag along path\nConstrained movement"), "caption");
      },
                    {"PathRail", "PathPoint0", "ModeButton0", "ModeButton3"}));
}

}  // namespace ManipulationScenes
