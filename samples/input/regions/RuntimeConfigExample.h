#pragma once
// Changes the input manager's runtime configuration while the scene runs: five named presets,
// a difficulty tuning by skill band, a tutorial mode, accessibility switches and game-mode
// profiles, with digit/R shortcuts and a help panel for desktop testing.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::Examples {

enum class ConfigPreset { Default = 0, Mobile = 1, PC = 2, Drawing = 3, Strategy = 4 };

class RuntimeConfigExample : public engine::Component {
 public:
  engine::Handle<InputManager> inputManager;
  bool enableKeyboardControls = true;

  void ApplyPresetConfig(ConfigPreset preset);
  void ApplyPlatformConfig() { ApplyPresetConfig(ConfigPreset::Mobile); }
  void AdjustDifficultyBasedOnPerformance(float playerSkillLevel);
  void EnterTutorialMode();
  void ExitTutorialMode() { ApplyPresetConfig(ConfigPreset::Mobile); }
  void ApplyAccessibilityMode(bool enableLargerTapAreas, bool enableSingleTouchOnly);
  // An empty name is a missing one: logged, nothing handed over.
  void ApplyGameModeConfig(std::string_view gameMode);
  void OnButtonApplyMobilePreset() { ApplyPresetConfig(ConfigPreset::Mobile); }
  void OnButtonApplyPCPreset() { ApplyPresetConfig(ConfigPreset::PC); }
  void OnButtonResetConfig();

  // The help panel's lines, in drawing order.
  static const char* const kHelpLines[6];

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  // The manager, or null after one error line.
  InputManager* Manager();
  void Hand(const std::shared_ptr<InputManagerConfig>& config);
};

}  // namespace CoreModules::InputManagerSystem::Examples
