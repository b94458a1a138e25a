#pragma once
// Scales a pooled instance's authored particle counts and emission rates by a detail
// factor and mutes named child systems, restorably (the authored values are captured
// once). A full-detail request on an instance without it adds nothing.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace Quorvel::Fx {

class ParticleLod final : public engine::Component {
 public:
  struct Authored {
    engine::Handle<engine::ParticleSystem> System;
    int MaxParticles = 0;
    bool EmissionEnabled = true;
    float RateOverTime = 0.0f;
    float RateOverDistance = 0.0f;
    std::vector<engine::ParticleValue> BurstCounts;
  };

  ParticleLod() = default;
  ParticleLod(const ParticleLod& other) : engine::Component(other) {}

  // `muted` is compared by identity (the same list object) to skip repeated work.
  static void Apply(engine::Object* instance, float factor, const std::vector<std::string>* muted);
  static int ScaleCount(float original, float factor);
  static engine::ParticleValue Scale(const engine::ParticleValue& count, float factor);
  static bool HasAny(const std::vector<std::string>* names);
  static bool IsMuted(std::string_view systemName, const std::vector<std::string>* muted);

  float AppliedFactor() const { return _appliedFactor; }

 private:
  void ApplyInternal(float factor, const std::vector<std::string>* muted);
  void Capture();

  std::vector<Authored> _authored;
  bool _captured = false;
  engine::Handle<engine::ParticleSystem> _root;
  float _appliedFactor = 1.0f;
  const std::vector<std::string>* _appliedMuted = nullptr;
};

}  // namespace Quorvel::Fx
