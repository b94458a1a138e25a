#pragma once
// Tints a pooled instance's particle systems on one channel for a palette and restores
// them for an inactive one; an optional filter limits the tint to systems whose names
// contain it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "feel/effects/ParticleTintSet.h"

namespace Quorvel::Fx {

class PooledParticleTint final : public engine::Component {
 public:
  PooledParticleTint() = default;
  PooledParticleTint(const PooledParticleTint& other) : engine::Component(other) {}

  static void Apply(engine::Object* instance, FxTintChannel channel, const FxPalette& palette);
  static void Apply(engine::Object* instance, FxTintChannel channel, const FxPalette& palette,
                    std::string_view childFilter);
  bool Tinted() const { return _tinted; }

 private:
  void ApplyInternal(FxTintChannel channel, const FxPalette& palette, bool wantTint, std::string_view childFilter);
  void Build(FxTintChannel channel, std::string_view childFilter);
  void Restart();

  std::unique_ptr<ParticleTintSet> _set;
  FxTintChannel _channel = FxTintChannel::Keep;
  std::string _childFilter;
  engine::Handle<engine::ParticleSystem> _root;
  bool _tinted = false;
};

}  // namespace Quorvel::Fx
