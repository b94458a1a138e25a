/*
 * Holds a detected device tier, the budget derived from it and an optional profiling routine that
 * runs on a host component. The budget keeps its defaults until ApplyBudget fills it, and
 * isApplied tells the two states apart. The host is kept by reference, so it must outlive the
 * optimizer.
 */
#pragma once
// The device tier (from memory and processor count) and the sound-effect budget it gives:
// maximum simultaneous voices and the default per-clip cooldown.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/format/EnumNames.h"
#include "kits/audio/AudioConfig.h"

namespace AudioKit {

class AudioRegistry;
class SfxController;

enum class AudioDeviceTier : std::int32_t { Low = 0, Mid = 1, High = 2 };
QV_ENUM_NAMES(AudioDeviceTier, Low, Mid, High)

class MobileAudioOptimizer {
 public:
  // While isApplied is false the zeros mean that no budget has been worked out, not that no voices
  // are allowed.
  struct RuntimeBudget {
    int maxSimultaneousSfx = 0;
    float gameplayCooldown = 0.0f;
    bool enableVoiceBudget = false;
    bool enableSoftCooldown = false;
    bool isApplied = false;
  };

  MobileAudioOptimizer(engine::Component& host, std::shared_ptr<const AudioConfig> config)
      : _host(host), _config(std::move(config)) {}
  MobileAudioOptimizer(const MobileAudioOptimizer&) = delete;
  MobileAudioOptimizer& operator=(const MobileAudioOptimizer&) = delete;

  const RuntimeBudget& Budget() const { return _budget; }
  // Measures again on each call and stores the answer; DetectedTier() only returns the stored one,
  // which is Mid before the first detection.
  AudioDeviceTier DetectDeviceTier();
  AudioDeviceTier DetectedTier() const { return _detectedTier; }
  void ApplyBudget();
  void ApplyBudgetIfEnabled();
  void StartProfiling(AudioRegistry* registry, SfxController* sfxController);
  void StopProfiling();
  bool IsProfiling() const { return static_cast<bool>(_profilingRoutine); }
  // The profiling snapshot; it changes nothing and writes nothing.
  void PrintSnapshot(const AudioRegistry* registry, const SfxController* sfxController) const;

 private:
  // Carries both raw pointers across its waits without owning them.
  engine::Routine Profile(AudioRegistry* registry, SfxController* sfxController, float interval);

  RuntimeBudget _budget;
  engine::Component& _host;
  // May be null; applying a budget and starting the profiling then do nothing.
  std::shared_ptr<const AudioConfig> _config;
  AudioDeviceTier _detectedTier = AudioDeviceTier::Mid;
  engine::RoutineHandle _profilingRoutine;
};

}  // namespace AudioKit
