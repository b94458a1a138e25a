#pragma once
// The scene entries of the control samples, one per scene (each in its own source).

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "input/controls/UIVirtualJoystick.h"
#include "input/manipulation/cameras/iCameraController.h"
#include "samples/input/harness/SampleCatalog.h"

namespace CoreModules::InputManagerSystem::Examples {

// Where the scenes put their controls (screen pixels of a 1280 x 720 run), for scripts.
namespace ControlsLayout {
inline constexpr engine::Vector2 JumpButton{1150, 130};  // centre of the jump button
inline constexpr engine::Vector2 MovePad{150, 150};      // centre of the direction pad
inline constexpr float PadSize = 200.0f;
inline constexpr engine::Vector2 GearLever{1040, 350};      // centre; 100 px up or down is a full throw
inline constexpr engine::Vector2 ThrottleLever{1190, 350};
inline constexpr engine::Vector2 AimStick{1130, 150};     // the right stick
inline constexpr engine::Vector2 CameraStick{1130, 450};  // the camera's stick
inline constexpr float StickRadius = 50.0f;               // full deflection, pixels from the centre
inline constexpr float KnobSize = 60.0f;
}  // namespace ControlsLayout

Samples::SampleEntry JumpAndMoveEntry();
Samples::SampleEntry TopDownGearThrottleEntry();
Samples::SampleEntry JoystickAimCameraEntry();
Samples::SampleEntry JoystickDriveEntry();
Samples::SampleEntry CameraTransitionEntry();
Samples::SampleEntry CameraProfilerEntry();

// The scenes' camera controller: a camera that stays where it was put (the camera samples
// only switch between, list and count controllers).
class StillCamera : public engine::Component, public CameraControllers::iCameraController {
 public:
  void Enable() override { _enabled = true; }
  void Disable() override { _enabled = false; }
  void ResetCamera() override {}
  void SetTarget(engine::Transform*) override {}
  bool IsEnabled() const override { return _enabled; }
  engine::Camera* Camera() const override { return Owner().GetComponent<engine::Camera>(); }

 private:
  bool _enabled = true;
};

// A fixed joystick of 150 px centred at `centre` with its knob (a visible image).
UI::UIVirtualJoystick& MakeStick(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre);

}  // namespace CoreModules::InputManagerSystem::Examples
