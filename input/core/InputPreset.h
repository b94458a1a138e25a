#pragma once
// A configuration asset of gesture switches and thresholds, applied either to an input
// manager's runtime configuration or to the lightweight gesture components.

#include <memory>
#include <string>

#include "engine/math/Rect.h"

namespace CoreModules::InputManagerSystem {
class InputManager;
}

namespace CoreModules::InputManagerSystem::Configuration {

enum class PresetUpdateMode { PerFrame = 0, PerPhysicsStep = 1 };

class InputPreset {
 public:
  InputPreset();

  std::string presetName = "New Preset";
  std::string description = "Describe the use case for this preset...";
  bool enableTap = true;
  bool enableDrag = true;
  bool enableSwipe = false;
  bool enableHold = false;
  bool enablePinch = false;
  bool enableRotate = false;
  float tapMaxDuration = 0.3f;
  float tapMaxDistance = 50.0f;
  float dragThreshold = 10.0f;
  float swipeMinDistance = 100.0f;
  float swipeMaxTime = 0.5f;
  bool swipeDetectDiagonals = false;
  float holdDuration = 1.0f;
  float holdMaxMoveDistance = 30.0f;
  float pinchSensitivity = 0.01f;
  bool pinchSmooth = true;
  float pinchMinScale = 0.5f;
  float pinchMaxScale = 3.0f;
  bool pinchApplyConstraints = false;
  float rotateSensitivity = 1.0f;
  bool rotateSmooth = true;
  bool enableJitterFilter = true;
  float jitterThreshold = 5.0f;
  bool enableBoundsFilter = false;
  engine::Rect boundsRect;  // the whole screen when the asset is created
  int maxTouches = 5;
  PresetUpdateMode updateMode = PresetUpdateMode::PerFrame;
  bool enableMouseInput = true;
  bool simulateTouchWithMouse = true;

  // The first failure's message ("" when valid).
  bool Validate(std::string& errorMessage) const;
  // Writes the preset into the manager's live runtime configuration through the partial
  // apply; a null manager logs an error.
  void ApplyToInputManager(InputManager* manager) const;
  void LogConfiguration() const {}
};

}  // namespace CoreModules::InputManagerSystem::Configuration
