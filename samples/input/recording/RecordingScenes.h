#pragma once
// What the recording scenes, their tests and the recording tool share: the scripts that draw
// the macro's star and the tutorial's swipe, and the screen points of the macro buttons.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "input/gestures/TouchRecorderInput.h"
#include "samples/input/harness/SampleScript.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

// Centres of the macro system's buttons in screen pixels (from the bottom left) for a screen
// `height` pixels high.
engine::Vector2 RecordButton(int height = 720);
engine::Vector2 SaveButton(int height = 720);
engine::Vector2 PlayButton(int height = 720);

// One finger drawing a five-pointed star around `centre` and lifting.
Samples::SampleScript DrawStar(engine::Vector2 centre, float radius);
// The tutorial's gesture: one finger pressing at (400, 360), resting, swiping right to
// (880, 360) and lifting. The shipped "tutorial_swipe_right.json" is this script recorded.
Samples::SampleScript TutorialSwipe();

// Plays `script` in a fresh headless harness run with a recorder recording from its first
// frame to the end of the script, and answers the recording. With a folder, the recorder
// also saves it there under `fileName` (null when that fails).
std::shared_ptr<TouchRecording> RecordScript(const Samples::SampleScript& script, const std::string& saveFolder = {},
                                             std::string_view fileName = {});

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
