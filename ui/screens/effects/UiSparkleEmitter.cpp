/*
 * Feeds one particle system in two ways: a continuous ambient rate and bursts emitted directly.
 * The ambient rate is recomputed from the authored one on enabling, on a tier change and in
 * SetIntensity, so intensities do not multiply up. FitShape and Burst share the shape's scale: the
 * first writes it in particle units, the second reads it back to size the ring.
 */
#include "ui/screens/effects/UiSparkleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "feel/contracts/IPerformanceDirector.h"

namespace Quorvel::UI {

using Performance::IPerformanceDirector;
using Performance::PerformanceTier;

void UiSparkleEmitter::OnCreate() {
  engine::Object& o = Owner();
  if (auto* ui = o.GetComponent<engine::UiParticles>()) _ui = engine::HandleOf(*ui);
  if (auto* rect = o.GetComponent<engine::UiRect>()) {
    _rect = engine::HandleOf(*rect);
    rect->DimensionsChanged().Add(engine::Action<>(this, &UiSparkleEmitter::OnDimensionsChanged));
  }
  // Seeded from the instance so runs repeat.
  _random.SetSeed(static_cast<std::uint64_t>(InstanceId()) * 0x9E3779B97F4A7C15ull + 1u);
  if (auto* ps = o.GetComponent<engine::ParticleSystem>()) {
    _ps = engine::HandleOf(*ps);
    // Read before ApplyRate first overwrites it. The field stays at -1 without a particle system,
    // and ApplyRate takes a negative value as nothing to scale.
    _authoredRate = ps->emission.rateOverTime.Multiplier();
    ps->main.useUnscaledTime = true;
  }
}

void UiSparkleEmitter::OnEnable() {
  _director->Attach(TierLink::Handler(this, &UiSparkleEmitter::OnTierChanged));
  FitShape();
  ApplyRate();
}

void UiSparkleEmitter::OnDisable() { _director->Detach(); }

void UiSparkleEmitter::OnDestroy() {
  if (engine::UiRect* rect = _rect.Get())
    rect->DimensionsChanged().Remove(engine::Action<>(this, &UiSparkleEmitter::OnDimensionsChanged));
}

void UiSparkleEmitter::OnDimensionsChanged() {
  if (IsActiveAndEnabled()) FitShape();
}

void UiSparkleEmitter::OnTierChanged(PerformanceTier, const Performance::PerformanceTierProfile&) { ApplyRate(); }

void UiSparkleEmitter::SetIntensity(float value) {
  intensity = std::max(0.0f, value);
  // Before OnCreate has found the particle system only the value is stored; OnEnable applies it
  // later.
  if (_ps) ApplyRate();
}

void UiSparkleEmitter::FitShape() {
  engine::ParticleSystem* ps = _ps.Get();
  engine::UiRect* rect = _rect.Get();
  if (!fitShapeToRect || !ps || !rect) return;
  const engine::Rect r = rect->rect();
  // An empty rectangle, or one with a NaN side, leaves the shape as it was.
  if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
  engine::UiParticles* ui = _ui.Get();
  // Dividing by the renderer's scale turns canvas units into particle units: 200 wide at scale 100
  // becomes 2. A missing renderer or a scale near zero falls back to 100, which also keeps the
  // division finite.
  const float scale = ui && ui->scale > 0.0001f ? ui->scale : 100.0f;
  ps->shape.enabled = true;
  if (area == Area::Ellipse) {
    ps->shape.shape = engine::ParticleShape::Circle;
    // Half a unit of radius makes the circle one unit across, so the scale below is the full width
    // and height, as for the rectangle.
    ps->shape.radius = 0.5f;
    ps->shape.radiusThickness = 1.0f;  // the whole disc
  } else {
    ps->shape.shape = engine::ParticleShape::Rectangle;
  }
  ps->shape.scale = {r.width / scale, r.height / scale, 1.0f};
}

void UiSparkleEmitter::ApplyRate() {
  engine::ParticleSystem* ps = _ps.Get();
  if (!ps || _authoredRate < 0.0f) return;
  IPerformanceDirector* d = _director->Current();
  const bool silenced = d && d->CurrentTier() < ambientMinTier;
  ps->emission.rateOverTime.SetMultiplier(silenced ? 0.0f : _authoredRate * intensity);
}

void UiSparkleEmitter::Burst(int count) {
  engine::ParticleSystem* ps = _ps.Get();
  if (count < 1 || !IsActiveAndEnabled() || !ps) return;
  if (!ps->IsPlaying()) ps->Play(true);
  const engine::ParticleValue& size = ps->main.startSize;
  // Modes other than TwoConstants give both ends the same value, the constant.
  float sizeMin = size.constant, sizeMax = size.constant;
  if (size.mode == engine::ParticleValueMode::TwoConstants) {
    sizeMin = size.constantMin;
    sizeMax = size.constantMax;
  }
  const float hx = ps->shape.scale.x * 0.5f;
  const float hy = ps->shape.scale.y * 0.5f;
  const float speedMin = std::min(burstSpeed.x, burstSpeed.y);
  const float speedMax = std::max(burstSpeed.x, burstSpeed.y);
  constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
  engine::ParticleSystem::EmitParams p;
  for (int i = 0; i < count; ++i) {
    // Each particle gets its own slice of the circle and strays at most 0.35 of a slice. With 7
    // particles a slice is about 51 degrees and the shift up to 18, so neighbours keep their order
    // and do not meet.
    const float angle = (static_cast<float>(i) + _random.Range(-0.35f, 0.35f)) / static_cast<float>(count) * TwoPi;
    // A fraction of the half extents, so particles start away from both the centre and the edge.
    // Draws come from the seeded generator in a fixed order; adding or moving one changes the
    // bursts that follow.
    const float r = _random.Range(0.15f, 0.6f);
    const float c = std::cos(angle), s = std::sin(angle);
    const float speed = _random.Range(speedMin, speedMax);
    p.position = {r * hx * c, r * hy * s, 0.0f};
    // Uses the angle without the rectangle's stretch, so directions stay evenly spread even when
    // the starting points form a flat ellipse.
    p.velocity = {speed * c, speed * s, 0.0f};
    p.startSize = _random.Range(sizeMin, sizeMax) * burstSizeScale;
    p.startColor = ps->main.startColor.Evaluate(0.0f, _random.Value());
    ps->Emit(p, 1);
  }
}

}  // namespace Quorvel::UI
