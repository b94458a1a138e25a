#pragma once
// Drives a UI-drawn particle system of sparkles: fits the emission shape to its own
// rectangle, scales the authored ambient rate by an intensity, silences ambient emission
// below a quality tier, and emits ring-shaped bursts on demand (bursts ignore the tier).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "feel/contracts/PerformanceTierProfile.h"
#include "ui/screens/effects/TierLink.h"

namespace engine {
class ParticleSystem;
class UiParticles;
class UiRect;
}  // namespace engine

namespace Quorvel::UI {

class UiSparkleEmitter : public engine::Component {
 public:
  enum class Area { Rect = 0, Ellipse = 1 };

  // Scene fields.
  Area area = Area::Rect;
  bool fitShapeToRect = true;
  float intensity = 1.0f;
  Performance::PerformanceTier ambientMinTier = Performance::PerformanceTier::Medium;
  int cueCount = 7;
  engine::Vector2 burstSpeed{1.2f, 2.6f};
  float burstSizeScale = 1.25f;

  void SetIntensity(float value);
  // `count` particles in a ring inside the shape; nothing below 1 or while disabled.
  void Burst(int count);
  // A burst of `cueCount`, for scene bindings.
  void PlayCue() { Burst(cueCount); }

  float AuthoredRate() const { return _authoredRate; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FitShape();
  void ApplyRate();
  void OnDimensionsChanged();
  void OnTierChanged(Performance::PerformanceTier tier, const Performance::PerformanceTierProfile& profile);

  engine::Handle<engine::ParticleSystem> _ps;
  engine::Handle<engine::UiParticles> _ui;
  engine::Handle<engine::UiRect> _rect;
  float _authoredRate = -1.0f;
  engine::Fresh<TierLink> _director;  // a clone listens for itself
  engine::Random _random;
};

}  // namespace Quorvel::UI
