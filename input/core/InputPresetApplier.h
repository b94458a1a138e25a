#pragma once
// Validates a preset and applies it to an input manager (the target, else the one on the
// same object, else the first in the scene) or, instead, to lightweight gesture
// components. Applies once when it starts, when asked to.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "input/core/InputPreset.h"
#include "input/core/LightweightGestureInputs.h"

namespace CoreModules::InputManagerSystem {
class InputManager;
}

namespace CoreModules::InputManagerSystem::Configuration {

class InputPresetApplier : public engine::Component {
 public:
  std::shared_ptr<InputPreset> _preset;
  bool _autoApplyOnStart = true;
  engine::Handle<InputManager> _targetInputManager;
  bool _useLightweightComponents = false;
  // Components implementing iSimpleTapInput, iSimpleDragInput and so on; one that does not
  // implement its interface counts as unassigned.
  engine::Handle<engine::Component> _tapComponent;
  engine::Handle<engine::Component> _dragComponent;
  engine::Handle<engine::Component> _swipeComponent;
  engine::Handle<engine::Component> _holdComponent;
  engine::Handle<engine::Component> _pinchComponent;
  engine::Handle<engine::Component> _rotateComponent;
  bool _logConfiguration = true;

  void ApplyPreset();
  void SetPresetAndApply(std::shared_ptr<InputPreset> preset);

 protected:
  void OnStart() override;

 private:
  void ApplyToInputManager();
  void ApplyToLightweightComponents();
};

}  // namespace CoreModules::InputManagerSystem::Configuration
