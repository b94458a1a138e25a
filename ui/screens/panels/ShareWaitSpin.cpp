/*
 * Each spinner works out its pose from the total time it is given and keeps nothing between ticks,
 * so a skipped frame causes no drift and one shared instance can serve every showing. Begin
 * switches on the single part that the spinner moves, and Tick does nothing if that part is gone.
 */
#include "ui/screens/panels/ShareWaitSpin.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace Quorvel::UI {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

void Activate(engine::Component* c) {
  if (c) c->Owner().SetActive(true);
}

void SetZRotation(engine::Transform& t, float degrees) {
  t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

}  // namespace

int ShareWaitSpinBag::s_last = -1;

void OrbitBallSpin::Begin(const ShareSpinnerParts& parts) { Activate(parts.OrbitDot.Get()); }
void OrbitBallSpin::Tick(const ShareSpinnerParts& parts, float time) {
  engine::UiRect* dot = parts.OrbitDot.Get();
  if (!dot) return;
  // The wobble varies the speed between about 3.8 and 5.8 radians per second, so the dot never
  // runs backwards.
  const float angle = time / SecondsPerLap * TwoPi + std::sin(2.2f * time) * WobbleAmount;
  dot->SetAnchoredPosition({std::cos(angle) * parts.Radius, std::sin(angle) * parts.Radius});
  const float s = 1.0f + 0.12f * std::sin(2.0f * angle);
  dot->Transform().SetLocalScale({s, s, s});
}

void CometRingSpin::Begin(const ShareSpinnerParts& parts) { Activate(parts.RadialFill.Get()); }
void CometRingSpin::Tick(const ShareSpinnerParts& parts, float time) {
  engine::UiImage* fill = parts.RadialFill.Get();
  if (!fill) return;
  SetZRotation(fill->Transform(), -DegreesPerSecond * time);
  // The sine is mapped to 0..1 first, so the arc breathes between 0.2 and 0.75 of the ring.
  fill->fillAmount = 0.2f + 0.55f * (0.5f + 0.5f * std::sin(time * TwoPi / BreatheSeconds));
}

void TovarPulseSpin::Begin(const ShareSpinnerParts& parts) { Activate(parts.CenterIcon.Get()); }
void TovarPulseSpin::Tick(const ShareSpinnerParts& parts, float time) {
  engine::UiRect* icon = parts.CenterIcon.Get();
  if (!icon) return;
  const float beats = time / BeatSeconds;
  const float n = std::floor(beats);
  const float f = beats - n;
  const float u = f - 1.0f;
  // Each beat adds a quarter turn that overshoots by about 9 degrees and settles. At 0.75 s, n = 1
  // and f = 0.5, so the angle is about -188 degrees. The eased part runs from 0 to 1 within a
  // beat, so the angle does not jump where beats meet.
  SetZRotation(icon->Transform(), -90.0f * (n + 1.0f + 2.70158f * u * u * u + 1.70158f * u * u));
  const float s = 1.0f + PunchScale * (1.0f - f) * (1.0f - f) * (1.0f - f);
  icon->Transform().SetLocalScale({s, s, s});
}

const std::array<IShareWaitSpin*, 3>& ShareWaitSpinBag::All() {
  static OrbitBallSpin orbit;
  static CometRingSpin comet;
  static TovarPulseSpin pulse;
  static const std::array<IShareWaitSpin*, 3> all{&orbit, &comet, &pulse};
  return all;
}

IShareWaitSpin* ShareWaitSpinBag::Next() {
  const auto& all = All();
  const int count = static_cast<int>(all.size());
  int i = engine::Random::Default().Range(0, count);
  // A repeat moves on to the next entry, wrapping round: last 2 and a roll of 2 gives 0.
  if (i == s_last) i = (i + 1) % count;
  s_last = i;
  return all[static_cast<std::size_t>(i)];
}

}  // namespace Quorvel::UI
