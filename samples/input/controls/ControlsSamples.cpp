/*
 * Builds an on-screen joystick from two nested disc images, the knob being a child of the base,
 * and adds the six control scenes to the sample catalogue.
 */
#include "samples/input/controls/ControlsSamples.h"

#include "samples/input/controls/ControlsScenes.h"

#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"

namespace CoreModules::InputManagerSystem::Examples {

UI::UIVirtualJoystick& MakeStick(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre) {
  engine::UiRect& base = ctx.Node(name, Samples::Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {150, 150}}, nullptr, false);
  Samples::Skin(base.Owner().AddComponent<engine::UiImage>(), Samples::DiscSprite, engine::Color(0.2f, 0.2f, 0.2f, 1));
  const float k = ControlsLayout::KnobSize;
  engine::UiRect& knob = ctx.Node(name + "Knob", Samples::Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {k, k}},
                                  &base.Transform(), false);
  auto& knobImage = knob.Owner().AddComponent<engine::UiImage>();
  Samples::Skin(knobImage, Samples::DiscSprite, engine::Color(1, 0, 1, 1));
  // The knob takes no pointer hits, so a press on it reaches the base disc, whose object carries
  // the joystick component.
  knobImage.raycastTarget = false;
  // The base is inactive while the joystick is added, so the knob and the radius are set before
  // the component goes live.
  base.Owner().SetActive(false);
  auto& stick = base.Owner().AddComponent<UI::UIVirtualJoystick>();
  stick._knob = engine::HandleOf(knob);
  // At full deflection the knob's edge is 50 + 30 = 80 px from the centre, 5 px beyond the rim of
  // the 150 px base.
  stick._joystickRadius = ControlsLayout::StickRadius;
  stick._hideWhenInactive = false;
  base.Owner().SetActive(true);
  return stick;
}

}  // namespace CoreModules::InputManagerSystem::Examples

void RegisterControlsSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples;
  catalog.Add(JumpAndMoveEntry());
  catalog.Add(TopDownGearThrottleEntry());
  catalog.Add(JoystickAimCameraEntry());
  catalog.Add(JoystickDriveEntry());
  catalog.Add(CameraTransitionEntry());
  catalog.Add(CameraProfilerEntry());
}
