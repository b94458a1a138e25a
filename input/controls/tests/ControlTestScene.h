#pragma once
// The controls' test scene: the UI toolkit's test scene (overlay canvas with a raycaster)
// plus the event system, so scripted touches reach the components through the real
// raycast and pointer events. Steps are explicit; nothing reads the wall clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/tests/UiTestScene.h"
#include "input/controls/ControlSupport.h"

namespace controlstest {

using engine::Vector2;
using engine::Vector3;

class ControlScene : public uitest::UiScene {
 protected:
  ControlScene() {
    Router();
    script.SetMousePresent(false);
    CoreModules::InputManagerSystem::UI::DeviceVibration::ResetCount();
    runtime.Step(kFrame);
  }

  static constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so times add up exactly

  void Step(float seconds = kFrame) { runtime.Step(seconds); }
  // Runs frames of kFrame until `seconds` have passed (a multiple of kFrame).
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }
  void Down(Vector2 at, int finger = 0) {
    script.BeginTouch(finger, at);
    Step();
  }
  void Move(Vector2 to, int finger = 0) {
    script.MoveTouch(finger, to);
    Step();
  }
  void Up(int finger = 0) {
    script.EndTouch(finger);
    Step();
  }
  float Now() const { return engine::Time::Now(); }

  std::vector<std::string> log;
  engine::InputScript& script = engine::Input::Script();
};

}  // namespace controlstest
