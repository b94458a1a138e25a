#pragma once
// The audio kit's configuration asset: volumes, fade times, cooldowns, voice budgets and
// preference keys. The member initialisers are the defaults; the asset "AudioConfig"
// overrides them field by field.

#include <string>

#include "engine/resources/ConfigFields.h"

namespace AudioKit {

struct AudioConfig {
  bool enableAudio = true;
  float defaultBgmVolume = 1.0f;
  float defaultSfxVolume = 1.0f;
  float bgmFadeDuration = 2.0f;
  float bgmDuckFadeDuration = 1.0f;
  float pauseFadeOut = 2.0f;
  float pauseWait = 4.0f;
  float pauseFadeIn = 1.0f;
  bool enableSoftCooldown = true;
  float gameplayCooldown = 0.045f;
  float uiCooldown = 0.03f;
  bool enableVoiceBudget = true;
  int maxSimultaneousSfx = 6;
  bool criticalBypassBudget = true;
  float loopFadeOutDuration = 0.15f;
  int loopGemThreshold = 3;
  int manyGemsThreshold = 2;
  bool autoApplyDeviceTierBudget = true;
  int lowTierMaxVoices = 4;
  int midTierMaxVoices = 6;
  int highTierMaxVoices = 8;
  float lowTierCooldown = 0.06f;
  float midTierCooldown = 0.045f;
  float highTierCooldown = 0.03f;
  bool enableDiagnostics = false;
  bool enableMobileProfiling = false;
  float profilingInterval = 15.0f;
  bool logValidationDetails = true;
  std::string soundEnableKey = "AudioKit_SoundEnable";
  std::string musicEnableKey = "AudioKit_MusicEnable";
};

QV_CONFIG_FIELDS(AudioConfig, enableAudio, defaultBgmVolume, defaultSfxVolume, bgmFadeDuration, bgmDuckFadeDuration,
                 pauseFadeOut, pauseWait, pauseFadeIn, enableSoftCooldown, gameplayCooldown, uiCooldown,
                 enableVoiceBudget, maxSimultaneousSfx, criticalBypassBudget, loopFadeOutDuration, loopGemThreshold,
                 manyGemsThreshold, autoApplyDeviceTierBudget, lowTierMaxVoices, midTierMaxVoices, highTierMaxVoices,
                 lowTierCooldown, midTierCooldown, highTierCooldown, enableDiagnostics, enableMobileProfiling,
                 profilingInterval, logValidationDetails, soundEnableKey, musicEnableKey);

}  // namespace AudioKit
