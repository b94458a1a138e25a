#pragma once
// A configuration asset describing one transition, the base of the per-effect settings a
// preset may carry, and the library that maps text keys to presets.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/presentation/transitions/TransitionRequest.h"

namespace CoreModules::TransitionSystem {

class TransitionEffectSettings {
 public:
  virtual ~TransitionEffectSettings() = default;
  virtual bool AppliesTo(TransitionType type) const = 0;
  virtual TransitionRequest Apply(const TransitionRequest& request) const = 0;
};

struct TransitionPreset {
  TransitionType Type = TransitionType::Fade;
  TransitionSystem::Direction Direction = TransitionSystem::Direction::Left;
  bool Invert = false;
  float DurationOut = 0.35f;
  float DurationIn = 0.35f;
  EasingType EasingOut = EasingType::InOutQuad;
  EasingType EasingIn = EasingType::InOutQuad;
  engine::Color Color{0, 0, 0, 1};
  float Softness = 0.03f;
  std::shared_ptr<engine::Texture> CustomMask;
  std::shared_ptr<const TransitionEffectSettings> EffectSettings;
  float MinCoveredHold = 0.0f;
  float MaxCoveredHold = 10.0f;
  std::optional<std::string> StartCue;
  QueuePolicy Queue = QueuePolicy::Queue;

  TransitionRequest ToRequest() const;
};

class TransitionLibrary {
 public:
  struct Entry {
    std::string Key;
    std::shared_ptr<const TransitionPreset> Preset;
  };

  std::vector<Entry>& Entries() {
    _map.reset();
    return _entries;
  }
  // Drops the built map so edits are picked up (the engine calls it when it loads the asset).
  void OnEnable() { _map.reset(); }
  const TransitionPreset* Get(const std::string& key) const;
  bool TryGet(const std::string& key, const TransitionPreset*& preset) const;

 private:
  std::vector<Entry> _entries;
  mutable std::optional<std::map<std::string, std::shared_ptr<const TransitionPreset>>> _map;
};

}  // namespace CoreModules::TransitionSystem
