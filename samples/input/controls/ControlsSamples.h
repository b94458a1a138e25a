#pragma once
// The control samples: movement with on-screen controls, joysticks, camera blending and the
// camera profiler, each a scene of the sample catalogue with its built-in script.
//
//   "JumpAndMove"           jump button with charge, pad-driven platformer character
//   "TopDownGearThrottle"   top-down shooter on a pad, gear selector and throttle levers
//   "JoystickAimCamera"     twin-stick aiming and a stick-turned third-person camera
//   "JoystickDrive"         a stick-driven character mover and a car on wheel colliders
//   "CameraTransition"      camera blends, switches, the cinematic and "SavedCameraState"
//   "CameraProfiler"        frame timing across target frame rates and its reports

#include "samples/input/harness/SampleCatalog.h"

void RegisterControlsSamples(Samples::SampleCatalog& catalog);
