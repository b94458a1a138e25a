/*
 * Sorts the device into a tier by memory and processor count, then takes the voice limit and
 * cooldown for that tier from the config. ApplyBudget leaves the result in _budget for a caller to
 * read through Budget(); nothing here hands it to the sound-effect player. Profiling is a separate
 * endless routine on the host, ended by StopProfiling.
 */
#include "kits/audio/MobileAudioOptimizer.h"

#include <algorithm>

#include "engine/devices/DeviceInfo.h"

namespace AudioKit {

AudioDeviceTier MobileAudioOptimizer::DetectDeviceTier() {
  const int memory = engine::DeviceInfo::SystemMemorySize();
  const int cores = engine::DeviceInfo::ProcessorCount();
  // The weaker figure decides: memory of 8000 with 4 cores is Low, with 6 cores Mid, and High
  // needs at least 6001 and 7 cores.
  if (memory < 3001 || cores <= 4) {
    _detectedTier = AudioDeviceTier::Low;
  } else if (memory < 6001 || cores <= 6) {
    _detectedTier = AudioDeviceTier::Mid;
  } else {
    _detectedTier = AudioDeviceTier::High;
  }
  return _detectedTier;
}

void MobileAudioOptimizer::ApplyBudget() {
  if (!_config) return;
  int voices = _config->midTierMaxVoices;
  float cooldown = _config->midTierCooldown;
  switch (DetectDeviceTier()) {
    case AudioDeviceTier::Low:
      voices = _config->lowTierMaxVoices;
      cooldown = _config->lowTierCooldown;
      break;
    case AudioDeviceTier::High:
      voices = _config->highTierMaxVoices;
      cooldown = _config->highTierCooldown;
      break;
    case AudioDeviceTier::Mid:
      break;
  }
  // The floors matter to SfxController, which reads a negative voice count or cooldown as not set
  // and would go back to its config.
  _budget.maxSimultaneousSfx = std::max(voices, 2);
  _budget.gameplayCooldown = std::max(cooldown, 0.0f);
  _budget.enableVoiceBudget = true;
  _budget.enableSoftCooldown = true;
  _budget.isApplied = true;
}

void MobileAudioOptimizer::ApplyBudgetIfEnabled() {
  if (_config && _config->autoApplyDeviceTierBudget) ApplyBudget();
}

void MobileAudioOptimizer::StartProfiling(AudioRegistry* registry, SfxController* sfxController) {
  if (!_config || !_config->enableMobileProfiling) return;
  StopProfiling();
  // Without a positive interval the endless loop in Profile would have no real wait between
  // rounds.
  const float interval = _config->profilingInterval > 0.0f ? _config->profilingInterval : 15.0f;
  _profilingRoutine = _host.StartRoutine(Profile(registry, sfxController, interval));
}

void MobileAudioOptimizer::StopProfiling() {
  _host.StopRoutine(_profilingRoutine);
  _profilingRoutine = {};
}

engine::Routine MobileAudioOptimizer::Profile(AudioRegistry* registry, SfxController* sfxController, float interval) {
  for (;;) {
    PrintSnapshot(registry, sfxController);
    co_await engine::WaitSeconds(interval);
  }
}

void MobileAudioOptimizer::PrintSnapshot(const AudioRegistry*, const SfxController*) const {}

}  // namespace AudioKit
