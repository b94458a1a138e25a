/*
 * Sorts particle systems into tint channels by words in their names and recolours their start
 * colours from a palette. The constructor stores handle, channel and authored colour at the same
 * index of three lists. Apply walks them together and computes each tint from the authored colour,
 * so successive palettes do not build on one another. Systems on the Keep channel are left as they
 * are.
 */
#include "feel/effects/ParticleTintSet.h"

#include <cctype>

#include "engine/core/Object.h"
#include "feel/effects/FxTintClassifier.h"

namespace Quorvel::Fx {

using engine::Color;
using engine::ParticleColor;
using engine::ParticleColorMode;

const std::string_view FxTintClassifier::KeepWords[6] = {"spark", "flash", "fire", "glow", "star", "ring"};
const std::string_view FxTintClassifier::ShardWords[6] = {"piece", "shard", "chunk", "glass", "debris", "crumb"};
const std::string_view FxTintClassifier::SplashWords[7] = {"splah", "splash", "drop", "juice", "liquid", "drip", "jam"};
const std::string_view FxTintClassifier::DustWords[6] = {"smoke", "dust", "cloud", "puff", "mist", "powder"};

bool FxTintClassifier::ContainsIgnoringCase(std::string_view text, std::string_view word) {
  if (word.empty()) return true;
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    // tolower is defined only for values in the unsigned char range (and EOF), so the casts are
    // needed for name bytes outside ASCII.
    while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                                  std::tolower(static_cast<unsigned char>(word[k]))) {
      ++k;
    }
    if (k == word.size()) return true;
  }
  return false;
}

bool FxTintClassifier::ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  for (const std::string_view word : words) {
    if (ContainsIgnoringCase(text, word)) return true;
  }
  return false;
}

// The first matching list decides, so the order matters: "SmokeRing" is kept for "ring" although
// it also holds "smoke", and "DustChunk" is a shard rather than dust. A name that matches nothing
// is kept.
FxTintChannel FxTintClassifier::Classify(std::string_view systemName) {
  if (systemName.empty() || ContainsAny(systemName, KeepWords)) return FxTintChannel::Keep;
  if (ContainsAny(systemName, ShardWords)) return FxTintChannel::Shard;
  if (ContainsAny(systemName, SplashWords)) return FxTintChannel::Splash;
  if (ContainsAny(systemName, DustWords)) return FxTintChannel::Dust;
  return FxTintChannel::Keep;
}

ParticleTintSet::ParticleTintSet(const std::vector<engine::Handle<engine::ParticleSystem>>* systems,
                                 const std::vector<FxTintChannel>* baked) {
  const std::size_t n = systems ? systems->size() : 0;
  _systems.reserve(n);
  _channels.assign(n, FxTintChannel::Keep);
  _authored.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Handle<engine::ParticleSystem>& handle = (*systems)[i];
    // Pushed before the liveness check, so that a dead handle still takes its place and the three
    // lists stay aligned.
    _systems.push_back(handle);
    const engine::ParticleSystem* system = handle.Get();
    if (!system) continue;
    // A baked list that is too short is ignored as a whole rather than used for part of the
    // systems.
    FxTintChannel channel = baked && baked->size() >= n ? (*baked)[i] : FxTintClassifier::Classify(system->Owner().Name());
    const ParticleColor& authored = system->main.startColor;
    _authored[i].mode = authored.mode;
    _authored[i].color = authored.color;
    _authored[i].colorMin = authored.colorMin;
    _authored[i].colorMax = authored.colorMax;
    // Other modes fall back to Keep even when a baked channel says otherwise.
    if (!IsTintableMode(authored.mode)) channel = FxTintChannel::Keep;
    _channels[i] = channel;
    if (channel != FxTintChannel::Keep) ++_tintable;
  }
}

FxTintChannel ParticleTintSet::ChannelAt(int index) const {
  return index >= 0 && index < static_cast<int>(_channels.size()) ? _channels[static_cast<std::size_t>(index)]
                                                                  : FxTintChannel::Keep;
}

bool ParticleTintSet::IsTintableMode(ParticleColorMode mode) {
  return mode == ParticleColorMode::Color || mode == ParticleColorMode::TwoColors;
}

void ParticleTintSet::Tinted(const ParticleColor& authored, FxTintChannel channel, const FxPalette& palette,
                             ParticleColor& out) {
  if (authored.mode == ParticleColorMode::TwoColors) {
    Color min = palette.Tint(channel, authored.colorMin);
    Color max = palette.Tint(channel, authored.colorMax);
    // With variation the range runs from the dark result of the low colour's spread to the light
    // result of the high colour's.
    if (palette.variation > 0.0f) {
      Color dark, light;
      palette.Spread(min, dark, light);
      min = dark;
      palette.Spread(max, dark, light);
      max = light;
    }
    out.mode = ParticleColorMode::TwoColors;
    out.colorMin = min;
    out.colorMax = max;
    return;
  }
  const Color c = palette.Tint(channel, authored.color);
  if (palette.variation <= 0.0f) {
    out.mode = ParticleColorMode::Color;
    out.color = c;
    return;
  }
  // A single colour becomes a two-colour range here, which is why Apply restores the mode as well
  // as the colours.
  Color dark, light;
  palette.Spread(c, dark, light);
  out.mode = ParticleColorMode::TwoColors;
  out.colorMin = dark;
  out.colorMax = light;
}

void ParticleTintSet::Apply(const FxPalette& palette) {
  if (_tintable == 0) return;
  // The flag is needed because a default _applied could equal the first palette, which would then
  // be skipped.
  if (_hasApplied && _applied == palette) return;
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    if (_channels[i] == FxTintChannel::Keep) continue;
    engine::ParticleSystem* system = _systems[i].Get();
    if (!system) continue;
    ParticleColor& start = system->main.startColor;
    if (palette.IsActive()) {
      Tinted(_authored[i], _channels[i], palette, start);
    } else {
      start.mode = _authored[i].mode;
      start.color = _authored[i].color;
      start.colorMin = _authored[i].colorMin;
      start.colorMax = _authored[i].colorMax;
    }
  }
  _applied = palette;
  _hasApplied = true;
}

}  // namespace Quorvel::Fx
