/*
 * Lowers the particle load of an instance and brings it back. Apply adds the component on the
 * first reduced request, and ApplyInternal then writes scaled counts and rates into the captured
 * systems. Capture runs before the first write and each later write starts from its values, so
 * factors do not compound: 0.5 followed by 0.5 still gives half. Full detail takes the same path
 * with factor 1 and no muted names.
 */
#include "feel/effects/ParticleLod.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "feel/effects/FxTintClassifier.h"

namespace Quorvel::Fx {

using engine::ParticleValue;
using engine::ParticleValueMode;

int ParticleLod::ScaleCount(float original, float factor) {
  if (!(original > 0.0f)) return static_cast<int>(original);
  const float f = std::clamp(factor, 0.0f, 1.0f);
  // A positive count keeps at least one particle: 10 at 0.25 gives 2.5, which rounds to 2 (halves
  // go to even in the default rounding mode), and 3 at 0 gives 1.
  return std::max(1, static_cast<int>(std::nearbyint(f * original)));
}

ParticleValue ParticleLod::Scale(const ParticleValue& count, float factor) {
  ParticleValue out = count;
  switch (count.mode) {
    case ParticleValueMode::Constant:
      out.constant = static_cast<float>(ScaleCount(count.constant, factor));
      break;
    case ParticleValueMode::TwoConstants:
      out.constantMin = static_cast<float>(ScaleCount(count.constantMin, factor));
      out.constantMax = static_cast<float>(ScaleCount(count.constantMax, factor));
      break;
    default:
      // Curves keep their shape and are scaled in height, with no floor of one particle.
      out.curveMultiplier = count.curveMultiplier * factor;
      break;
  }
  return out;
}

bool ParticleLod::HasAny(const std::vector<std::string>* names) {
  return names && std::any_of(names->begin(), names->end(), [](const std::string& n) { return !n.empty(); });
}

bool ParticleLod::IsMuted(std::string_view systemName, const std::vector<std::string>* muted) {
  if (!muted) return false;
  return std::any_of(muted->begin(), muted->end(), [&](const std::string& word) {
    return !word.empty() && FxTintClassifier::ContainsIgnoringCase(systemName, word);
  });
}

void ParticleLod::Apply(engine::Object* instance, float factor, const std::vector<std::string>* muted) {
  if (!instance) return;
  factor = std::clamp(factor, 0.0f, 1.0f);
  const bool full = factor >= 0.999f && !HasAny(muted);
  ParticleLod* lod = instance->GetComponent<ParticleLod>();
  if (!lod) {
    if (full) return;
    lod = &instance->AddComponent<ParticleLod>();
  }
  if (full) {
    lod->ApplyInternal(1.0f, nullptr);
  } else {
    lod->ApplyInternal(factor, muted);
  }
}

void ParticleLod::Capture() {
  _captured = true;
  // Only a system on this very object becomes the root; without one the new values are written but
  // nothing is restarted.
  if (auto* root = GetComponent<engine::ParticleSystem>()) _root = engine::HandleOf(*root);
  for (engine::ParticleSystem* s : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    Authored a;
    a.System = engine::HandleOf(*s);
    a.MaxParticles = s->main.maxParticles;
    a.EmissionEnabled = s->emission.enabled;
    a.RateOverTime = s->emission.rateOverTime.Multiplier();
    a.RateOverDistance = s->emission.rateOverDistance.Multiplier();
    for (const engine::ParticleBurst& burst : s->emission.bursts) a.BurstCounts.push_back(burst.count);
    _authored.push_back(std::move(a));
  }
}

void ParticleLod::ApplyInternal(float factor, const std::vector<std::string>* muted) {
  if (!_captured) Capture();
  // The restart below would cut off running particles, so an unchanged request returns before it.
  if (std::fabs(factor - _appliedFactor) < 1e-6f && muted == _appliedMuted) return;
  for (const Authored& a : _authored) {
    engine::ParticleSystem* s = a.System.Get();
    if (!s) continue;
    s->main.maxParticles = ScaleCount(static_cast<float>(a.MaxParticles), factor);
    // A system authored with emission off stays off whatever the list says.
    s->emission.enabled = a.EmissionEnabled && !IsMuted(s->Owner().Name(), muted);
    s->emission.rateOverTime.SetMultiplier(a.RateOverTime * factor);
    s->emission.rateOverDistance.SetMultiplier(a.RateOverDistance * factor);
    // Both sizes bound the loop, because the live burst list may have changed length since the
    // capture.
    for (std::size_t b = 0; b < a.BurstCounts.size() && b < s->emission.bursts.size(); ++b) {
      s->emission.bursts[b].count = Scale(a.BurstCounts[b], factor);
    }
  }
  _appliedFactor = factor;
  _appliedMuted = muted;
  if (engine::ParticleSystem* root = _root.Get()) {
    root->Clear(true);
    root->Play(true);
  }
}

}  // namespace Quorvel::Fx
