/*
 * Puts a palette on a pooled instance and takes it off again. Apply finds or adds the component,
 * and ApplyInternal drives a ParticleTintSet that Build fills from the child systems. One set
 * serves one channel and filter; a change of either restores the old set before a new one is
 * built. Each tint, and the restoring after it, ends by clearing and replaying the root system.
 */
#include "feel/effects/PooledParticleTint.h"

#include <vector>

#include "engine/core/Object.h"
#include "feel/effects/FxTintClassifier.h"

namespace Quorvel::Fx {

void PooledParticleTint::Apply(engine::Object* instance, FxTintChannel channel, const FxPalette& palette) {
  Apply(instance, channel, palette, {});
}

void PooledParticleTint::Apply(engine::Object* instance, FxTintChannel channel, const FxPalette& palette,
                               std::string_view childFilter) {
  if (!instance) return;
  const bool wantTint = channel != FxTintChannel::Keep && palette.IsActive();
  PooledParticleTint* tint = instance->GetComponent<PooledParticleTint>();
  if (!tint) {
    if (!wantTint) return;
    tint = &instance->AddComponent<PooledParticleTint>();
  }
  tint->ApplyInternal(channel, palette, wantTint, childFilter);
}

void PooledParticleTint::ApplyInternal(FxTintChannel channel, const FxPalette& palette, bool wantTint,
                                       std::string_view childFilter) {
  if (wantTint) {
    if (!_set || _channel != channel || _childFilter != childFilter) {
      // Build records the current start colours as the authored ones, so the old tint must be
      // undone first or it would become the new baseline.
      if (_set) _set->Apply(FxPalette::None);
      Build(channel, childFilter);
    }
    _set->Apply(palette);
    _tinted = true;
    Restart();
    return;
  }
  // With nothing to undo, returning here spares an untinted instance the restart.
  if (!_set || !_tinted) return;
  _set->Apply(FxPalette::None);
  _tinted = false;
  Restart();
}

void PooledParticleTint::Build(FxTintChannel channel, std::string_view childFilter) {
  std::vector<engine::Handle<engine::ParticleSystem>> systems;
  std::vector<FxTintChannel> channels;
  for (engine::ParticleSystem* s : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    systems.push_back(engine::HandleOf(*s));
    const bool passes = childFilter.empty() || FxTintClassifier::ContainsIgnoringCase(s->Owner().Name(), childFilter);
    // Systems the filter rejects stay in the list as Keep, so there is a channel for each system
    // and ParticleTintSet does not classify by name.
    channels.push_back(passes ? channel : FxTintChannel::Keep);
  }
  _set = std::make_unique<ParticleTintSet>(&systems, &channels);
  _channel = channel;
  _childFilter = std::string(childFilter);
  if (auto* root = GetComponent<engine::ParticleSystem>()) _root = engine::HandleOf(*root);
}

void PooledParticleTint::Restart() {
  if (engine::ParticleSystem* root = _root.Get()) {
    root->Clear(true);
    root->Play(true);
  }
}

}  // namespace Quorvel::Fx
