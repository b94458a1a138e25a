#pragma once
// Remembers the authored start colours of a set of particle systems (captured once) and
// rewrites them for a palette, restoring them for an inactive one. Only single-colour and
// two-colour start colours are tinted.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "feel/effects/FxPalette.h"

namespace Quorvel::Fx {

class ParticleTintSet {
 public:
  ParticleTintSet() = default;
  // `baked` is used when it has an entry for every system; else systems are classified by name.
  ParticleTintSet(const std::vector<engine::Handle<engine::ParticleSystem>>* systems,
                  const std::vector<FxTintChannel>* baked);

  int TintableCount() const { return _tintable; }
  FxTintChannel ChannelAt(int index) const;
  void Apply(const FxPalette& palette);

  static bool IsTintableMode(engine::ParticleColorMode mode);
  // Writes the tinted start colour into `out` (only its mode and colours).
  static void Tinted(const engine::ParticleColor& authored, FxTintChannel channel, const FxPalette& palette,
                     engine::ParticleColor& out);

 private:
  std::vector<engine::Handle<engine::ParticleSystem>> _systems;
  std::vector<FxTintChannel> _channels;
  std::vector<engine::ParticleColor> _authored;
  FxPalette _applied;
  bool _hasApplied = false;
  int _tintable = 0;
};

}  // namespace Quorvel::Fx
