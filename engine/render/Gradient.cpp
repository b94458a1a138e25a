/*
 * Evaluates a colour over 0..1 from two separately keyed tracks, one for colour and one for alpha.
 * SetKeys clamps and sorts the keys, and Sample relies on that order when Evaluate asks it for
 * each track.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Any non-finite input gives 0, positive infinity included.
float Clamp01(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

// The two keys around t and the blend between them.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) -> decltype(get(keys.front())) {
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    // Fixed holds the key at the end of the interval: with keys at 0, 0.5 and 1, t = 0.3 gives the
    // key at 0.5.
    if (mode == GradientMode::Fixed) return get(keys[i]);
    const float span = keys[i].time - keys[i - 1].time;
    // Between keys at 0.2 and 0.6, t = 0.3 gives k = 0.25.
    const float k = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * k;
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const Color& start, const Color& end) {
  return Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (auto& k : colorKeys) k.time = Clamp01(k.time);
  for (auto& k : alphaKeys) k.time = Clamp01(k.time);
  // Stable, so keys at equal times keep their given order and form a hard step: the first ends the
  // blend before it, the last starts the next.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = Clamp01(time);
  Color c = Color::white();
  if (!colorKeys_.empty()) {
    // The colour key's own alpha is dropped; the alpha track sets it below.
    c = Sample(colorKeys_, t, mode, [](const GradientColorKey& k) { return Color(k.color.r, k.color.g, k.color.b, 0.0f); });
  }
  c.a = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
