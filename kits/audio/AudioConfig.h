/*
 * Holds the tuning values as a plain struct, lists its fields for the config loader, and clamps
 * the numbers in place. A numeric setting therefore appears in three places that must stay in
 * step: the member, the field list and SanitizeConfig. Switches and strings pass through
 * SanitizeConfig untouched.
 */
#pragma once
// The audio kit's configuration asset: volumes, fade times, cooldowns, voice budgets and
// preference keys. The member initialisers are the defaults; the asset "AudioConfig"
// overrides them field by field, and each number is then held to a sound range.

#include <string>

#include "engine/resources/ConfigFields.h"

namespace AudioKit {

// Every numeric default already lies inside its clamp range, so a config without overrides passes
// SanitizeConfig unchanged.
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
  // The tiers move in opposite directions: 4 voices with a 0.06 cooldown, 6 with 0.045, 8 with
  // 0.03. The middle tier equals the general defaults, maxSimultaneousSfx and gameplayCooldown.
  // Nothing here enforces that order, as each field is clamped on its own.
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

// The asset's overrides go by this list, so a new member needs an entry here as well as an
// initialiser.
QV_CONFIG_FIELDS(AudioConfig, enableAudio, defaultBgmVolume, defaultSfxVolume, bgmFadeDuration, bgmDuckFadeDuration,
                 pauseFadeOut, pauseWait, pauseFadeIn, enableSoftCooldown, gameplayCooldown, uiCooldown,
                 enableVoiceBudget, maxSimultaneousSfx, criticalBypassBudget, loopFadeOutDuration, loopGemThreshold,
                 manyGemsThreshold, autoApplyDeviceTierBudget, lowTierMaxVoices, midTierMaxVoices, highTierMaxVoices,
                 lowTierCooldown, midTierCooldown, highTierCooldown, enableDiagnostics, enableMobileProfiling,
                 profilingInterval, logValidationDetails, soundEnableKey, musicEnableKey);

// Volumes 0..1, times from 0 up to a ceiling, voice budgets at least 1 (0 would silence every
// sound); each clamp logs a warning.
inline void SanitizeConfig(AudioConfig& c) {
  using engine::ClampConfigField;
  // The quoted name is separate from the member, and the compiler does not compare the two; rename
  // both together. An override of 1.5 becomes 1.0, and -0.2 becomes 0.
  ClampConfigField("defaultBgmVolume", c.defaultBgmVolume, 0.0f, 1.0f);
  ClampConfigField("defaultSfxVolume", c.defaultSfxVolume, 0.0f, 1.0f);
  ClampConfigField("bgmFadeDuration", c.bgmFadeDuration, 0.0f, 60.0f);
  ClampConfigField("bgmDuckFadeDuration", c.bgmDuckFadeDuration, 0.0f, 60.0f);
  ClampConfigField("pauseFadeOut", c.pauseFadeOut, 0.0f, 60.0f);
  // The wait may last up to 600, ten times the ceiling of the fades around it.
  ClampConfigField("pauseWait", c.pauseWait, 0.0f, 600.0f);
  ClampConfigField("pauseFadeIn", c.pauseFadeIn, 0.0f, 60.0f);
  ClampConfigField("gameplayCooldown", c.gameplayCooldown, 0.0f, 10.0f);
  ClampConfigField("uiCooldown", c.uiCooldown, 0.0f, 10.0f);
  // An override of 0 becomes 1, and 100 becomes 64; the three tier budgets below share this range.
  ClampConfigField("maxSimultaneousSfx", c.maxSimultaneousSfx, 1, 64);
  ClampConfigField("loopFadeOutDuration", c.loopFadeOutDuration, 0.0f, 10.0f);
  // Unlike the voice budgets, the two gem thresholds may be 0.
  ClampConfigField("loopGemThreshold", c.loopGemThreshold, 0, 1000);
  ClampConfigField("manyGemsThreshold", c.manyGemsThreshold, 0, 1000);
  ClampConfigField("lowTierMaxVoices", c.lowTierMaxVoices, 1, 64);
  ClampConfigField("midTierMaxVoices", c.midTierMaxVoices, 1, 64);
  ClampConfigField("highTierMaxVoices", c.highTierMaxVoices, 1, 64);
  ClampConfigField("lowTierCooldown", c.lowTierCooldown, 0.0f, 10.0f);
  ClampConfigField("midTierCooldown", c.midTierCooldown, 0.0f, 10.0f);
  ClampConfigField("highTierCooldown", c.highTierCooldown, 0.0f, 10.0f);
  ClampConfigField("profilingInterval", c.profilingInterval, 0.0f, 3600.0f);  // 0: the 15 s default
}

}  // namespace AudioKit
