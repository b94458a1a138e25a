/*
 * Turns presets into requests, tidying their values on the way, and looks presets up by key
 * through a map that is built on first use and dropped by Entries() or OnEnable().
 */
#include "kits/presentation/transitions/TransitionPreset.h"

#include <algorithm>

namespace CoreModules::TransitionSystem {

namespace {
// A blank cue becomes no cue at all, and " boom " becomes "boom".
std::optional<std::string> TrimmedCue(const std::optional<std::string>& cue) {
  if (!cue) return std::nullopt;
  const std::string& s = *cue;
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return std::nullopt;
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(first, last - first + 1);
}
}  // namespace

TransitionRequest TransitionPreset::ToRequest() const {
  TransitionRequest r = TransitionRequest::Of(Type);
  r.DurationOut = DurationOut;
  r.DurationIn = DurationIn;
  r.EasingOut = EasingOut;
  r.EasingIn = EasingIn;
  r.Color = Color;
  r.Softness = std::clamp(Softness, 0.0f, 0.5f);
  r.Invert = Invert;
  r.Direction = Direction;
  r.CustomMask = CustomMask;
  r.MinCoveredHold = MinCoveredHold;
  // The maximum never falls below the minimum: 12 and 10 become 12 and 12.
  r.MaxCoveredHold = std::max(MaxCoveredHold, MinCoveredHold);
  r.Queue = Queue;
  r.StartCue = TrimmedCue(StartCue);
  // Runs last, so effect settings see the finished request and may override any of it.
  if (EffectSettings && EffectSettings->AppliesTo(Type)) r = EffectSettings->Apply(r);
  return r;
}

const TransitionPreset* TransitionLibrary::Get(const std::string& key) const {
  if (!_map) {
    _map.emplace();
    // Entries without a key or preset are skipped; for duplicate keys the last one wins.
    for (const Entry& e : _entries) {
      if (e.Key.empty() || !e.Preset) continue;
      (*_map)[e.Key] = e.Preset;
    }
  }
  auto it = _map->find(key);
  return it == _map->end() ? nullptr : it->second.get();
}

bool TransitionLibrary::TryGet(const std::string& key, const TransitionPreset*& preset) const {
  preset = Get(key);
  return preset != nullptr;
}

}  // namespace CoreModules::TransitionSystem
