/*
 * Builds or edits an InputManagerConfig and passes it to the scene's InputManager with
 * SetConfiguration. Presets and the tutorial start from CreateDefault and so drop earlier tuning;
 * the skill, accessibility and game-mode changes start from the manager's current configuration
 * and so add to it. Without a manager these calls log an error and change nothing. Number keys and
 * R lead to the same methods a caller would use.
 */
#include "samples/input/regions/RuntimeConfigExample.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples {

// Save and load have no storage behind them, so the help promises only what works.
const char* const RuntimeConfigExample::kHelpLines[6] = {
    "Press 1: Default Preset", "Press 2: Mobile Preset",   "Press 3: PC Preset",
    "Press 4: Drawing Preset", "Press 5: Strategy Preset", "Press R: Reset Config"};

namespace {
constexpr const char* kNoManager = "[RuntimeConfigExample] No InputManager found in scene!";
}

// A handle assigned beforehand is kept; the scene is searched only when it is empty. Mobile is
// then applied, so a configuration given to the manager earlier is replaced when this component
// starts.
void RuntimeConfigExample::OnStart() {
  if (!inputManager.Get()) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) inputManager = engine::HandleOf(*found);
  }
  if (!inputManager.Get()) {
    InputManagerSystemLog::Error(kNoManager);
    return;
  }
  ApplyPresetConfig(ConfigPreset::Mobile);
}

InputManager* RuntimeConfigExample::Manager() {
  InputManager* m = inputManager.Get();
  if (!m) InputManagerSystemLog::Error(kNoManager);
  return m;
}

void RuntimeConfigExample::Hand(const std::shared_ptr<InputManagerConfig>& config) {
  if (InputManager* m = Manager()) m->SetConfiguration(config);
}

// A field that a case leaves out has its default value, not the last preset's. Default, and any
// value without a case, hands the defaults over untouched.
void RuntimeConfigExample::ApplyPresetConfig(ConfigPreset preset) {
  auto c = InputManagerConfig::CreateDefault();
  switch (preset) {
    case ConfigPreset::Mobile:
      c->maxTapDistance = 50;
      c->swipeThreshold = 80;
      c->holdThreshold = 0.5f;
      c->dragThreshold = 20;
      c->enableMultiTouch = true;
      break;
    case ConfigPreset::PC:
      c->maxTapDistance = 20;
      c->swipeThreshold = 50;
      c->dragThreshold = 5;
      c->holdThreshold = 0.3f;
      c->enableMultiTouch = false;
      c->enableMouseInput = true;
      break;
    case ConfigPreset::Drawing:
      c->maxTapDistance = 10;
      c->swipeThreshold = 30;
      c->enableTapGestures = false;
      c->enableDragGestures = true;
      c->dragThreshold = 1;
      c->sendContinuousDragEvents = true;
      break;
    case ConfigPreset::Strategy:
      c->enablePinchGestures = c->enableRotateGestures = c->enableTapGestures = true;
      c->enableDragGestures = c->enableSwipeGestures = c->enableHoldGestures = true;
      break;
    default:
      break;
  }
  Hand(c);
}

// The bands write the same three fields, so a later call fully replaces an earlier one while
// gesture switches stay as they were. A skill of exactly 0.3f falls in the middle band, with tap
// distance 35.
void RuntimeConfigExample::AdjustDifficultyBasedOnPerformance(float playerSkillLevel) {
  InputManager* m = Manager();
  if (!m) return;
  auto c = m->GetConfiguration();
  if (playerSkillLevel < 0.3f) {
    c->maxTapDistance = 60;
    c->dragThreshold = 25;
    c->holdThreshold = 0.3f;
  } else if (playerSkillLevel < 0.7f) {
    c->maxTapDistance = 35;
    c->dragThreshold = 12;
    c->holdThreshold = 0.5f;
  } else {  // also a value that is not a number
    c->maxTapDistance = 20;
    c->dragThreshold = 5;
    c->holdThreshold = 0.7f;
  }
  m->SetConfiguration(c);
}

// ExitTutorialMode applies the Mobile preset, so the configuration in use before the tutorial does
// not come back by itself.
void RuntimeConfigExample::EnterTutorialMode() {
  auto c = InputManagerConfig::CreateDefault();
  c->enablePinchGestures = c->enableRotateGestures = c->enableSwipeGestures = false;
  c->dragThreshold = 30;
  c->holdThreshold = 0.2f;
  c->maxTapDuration = 0.5f;
  c->maxTapDistance = 80;
  Hand(c);
}

// A false argument leaves its settings alone rather than restoring them; a preset or a reset is
// what undoes either switch.
void RuntimeConfigExample::ApplyAccessibilityMode(bool enableLargerTapAreas, bool enableSingleTouchOnly) {
  InputManager* m = Manager();
  if (!m) return;
  auto c = m->GetConfiguration();
  if (enableLargerTapAreas) {
    c->maxTapDistance = 100;
    c->dragThreshold = 40;
    c->holdThreshold = 0.8f;
  }
  if (enableSingleTouchOnly) c->enableMultiTouch = c->enablePinchGestures = c->enableRotateGestures = false;
  m->SetConfiguration(c);
}

// Profiles stack: after "menu" has turned drags, swipes and holds off, "building" brings back
// holds but not the other two. A name matching no profile hands the configuration back unedited,
// without a log line.
void RuntimeConfigExample::ApplyGameModeConfig(std::string_view gameMode) {
  if (gameMode.empty()) {
    InputManagerSystemLog::Error("[RuntimeConfigExample] Game mode name is missing; configuration unchanged");
    return;
  }
  InputManager* m = Manager();
  if (!m) return;
  std::string name(gameMode);
  // tolower is defined only for EOF and values an unsigned char can hold, so a negative char has
  // to be cast first.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto c = m->GetConfiguration();
  if (name == "combat") {
    c->dragThreshold = 5;
    c->swipeMinVelocity = 300;
    c->enableSwipeGestures = true;
  } else if (name == "building") {
    c->dragThreshold = 15;
    c->holdThreshold = 0.3f;
    c->enableHoldGestures = true;
  } else if (name == "menu") {
    c->enableTapGestures = true;
    c->enableDragGestures = c->enableSwipeGestures = c->enableHoldGestures = false;
  } else if (name == "camera") {
    c->enableDragGestures = c->enablePinchGestures = c->enableRotateGestures = true;
    c->dragThreshold = 8;
  }
  m->SetConfiguration(c);
}

void RuntimeConfigExample::OnButtonResetConfig() {
  if (InputManager* m = Manager()) m->ResetConfigurationToDefault();
}

void RuntimeConfigExample::OnUpdate() {
  if (!enableKeyboardControls) return;
  using engine::Input;
  using engine::Key;
  // One action a frame, first match first: with 1 and R pressed together, the reset is skipped.
  if (Input::KeyDown(Key::Alpha1)) ApplyPresetConfig(ConfigPreset::Default);
  else if (Input::KeyDown(Key::Alpha2)) ApplyPresetConfig(ConfigPreset::Mobile);
  else if (Input::KeyDown(Key::Alpha3)) ApplyPresetConfig(ConfigPreset::PC);
  else if (Input::KeyDown(Key::Alpha4)) ApplyPresetConfig(ConfigPreset::Drawing);
  else if (Input::KeyDown(Key::Alpha5)) ApplyPresetConfig(ConfigPreset::Strategy);
  else if (Input::KeyDown(Key::R)) OnButtonResetConfig();
}

void RuntimeConfigExample::OnGui() {
  if (!enableKeyboardControls) return;
  engine::Gui::Box(engine::Rect(10, 10, 300, 180), "Runtime Config Controls");
  // The sixth line spans 135 to 155 and the panel ends at 190, which leaves room for one more.
  float y = 35;
  for (const char* line : kHelpLines) {
    engine::Gui::Label(engine::Rect(20, y, 280, 20), line);
    y += 20;
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
