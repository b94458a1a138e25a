/*
 * Implements the copy-and-change builders of a transition request. Most set one or two fields; the
 * cannon and bubble builders pack named, limited values into the generic effect vectors. A few of
 * those read the current vector first to keep what they don't set, so the order of chained calls
 * matters for them.
 */
#include "kits/presentation/transitions/TransitionRequest.h"

#include <algorithm>

namespace CoreModules::TransitionSystem {

namespace {
// Fixes all three types to float, so calls may mix float values with integer limits such as 0 and
// 1, which std::clamp itself would not deduce.
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
}  // namespace

// This means a length below 0.00001; a single component of 0.001 already counts as non-zero.
bool IsZeroVector(const engine::Vector4& v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w < 1e-10f; }

TransitionRequest TransitionRequest::Of(TransitionType type) {
  TransitionRequest r;
  r.Type = type;
  return r;
}

// Copies this request, runs the body on the copy r and returns it. The body may hold several
// statements, but a comma outside parentheses would split it into extra macro arguments.
#define QV_WITH(body) \
  TransitionRequest r = *this; \
  body; \
  return r

TransitionRequest TransitionRequest::WithDurations(float o, float i) const { QV_WITH(r.DurationOut = o; r.DurationIn = i); }
TransitionRequest TransitionRequest::WithEasing(EasingType o, EasingType i) const { QV_WITH(r.EasingOut = o; r.EasingIn = i); }
TransitionRequest TransitionRequest::WithColor(const engine::Color& c) const { QV_WITH(r.Color = c); }
TransitionRequest TransitionRequest::WithSoftness(float s) const { QV_WITH(r.Softness = Clamp(s, 0.0f, 0.5f)); }
TransitionRequest TransitionRequest::WithDirection(TransitionSystem::Direction d, bool invert) const {
  QV_WITH(r.Direction = d; r.Invert = invert);
}
TransitionRequest TransitionRequest::WithCustomMask(std::shared_ptr<engine::Texture> m) const { QV_WITH(r.CustomMask = std::move(m)); }
TransitionRequest TransitionRequest::WithHold(float lo, float hi) const { QV_WITH(r.MinCoveredHold = lo; r.MaxCoveredHold = hi); }
TransitionRequest TransitionRequest::WithQueue(QueuePolicy p) const { QV_WITH(r.Queue = p); }
TransitionRequest TransitionRequest::WithCallbacks(std::function<void()> c, std::function<void()> d) const {
  QV_WITH(r.OnCovered = std::move(c); r.OnCompleted = std::move(d));
}
TransitionRequest TransitionRequest::WithEffectTexture(std::shared_ptr<engine::Texture> t) const { QV_WITH(r.EffectTexture = std::move(t)); }
TransitionRequest TransitionRequest::WithEffectParams(const engine::Vector4& v) const { QV_WITH(r.EffectParams = v); }
TransitionRequest TransitionRequest::WithEffectParamsB(const engine::Vector4& v) const { QV_WITH(r.EffectParamsB = v); }
TransitionRequest TransitionRequest::WithEffectParamsC(const engine::Vector4& v) const { QV_WITH(r.EffectParamsC = v); }
TransitionRequest TransitionRequest::WithEffectParamsD(const engine::Vector4& v) const { QV_WITH(r.EffectParamsD = v); }
TransitionRequest TransitionRequest::WithEffectParamsE(const engine::Vector4& v) const { QV_WITH(r.EffectParamsE = v); }
TransitionRequest TransitionRequest::WithEffectParamsF(const engine::Vector4& v) const { QV_WITH(r.EffectParamsF = v); }
TransitionRequest TransitionRequest::WithEffectParamsG(const engine::Vector4& v) const { QV_WITH(r.EffectParamsG = v); }
TransitionRequest TransitionRequest::WithEffectParamsH(const engine::Vector4& v) const { QV_WITH(r.EffectParamsH = v); }
TransitionRequest TransitionRequest::WithEffectParamsI(const engine::Vector4& v) const { QV_WITH(r.EffectParamsI = v); }
TransitionRequest TransitionRequest::WithStartCue(std::optional<std::string> cue) const { QV_WITH(r.StartCue = std::move(cue)); }

// Starts are stored as given, while each span is raised to at least 0.05, so no span is zero or
// negative: a span of 0 becomes 0.05.
TransitionRequest TransitionRequest::WithCannonSchedule(const engine::Vector4& start, const engine::Vector4& span) const {
  QV_WITH(r.EffectParamsH = start;
          r.EffectParamsI = engine::Vector4(std::max(span.x, 0.05f), std::max(span.y, 0.05f), std::max(span.z, 0.05f),
                                            std::max(span.w, 0.05f)));
}

TransitionRequest TransitionRequest::WithCannonFocus(float defocus, float focusDepth, float motionBlur) const {
  // The z slot is carried over from this request, so a value set earlier through WithEffectParamsG
  // survives; x, y and w are replaced.
  QV_WITH(r.EffectParamsG = engine::Vector4(Clamp(defocus, 0, 1), Clamp(focusDepth, 0.25f, 6.0f), EffectParamsG.z,
                                            Clamp(motionBlur, 0, 1)));
}

TransitionRequest TransitionRequest::WithCannonStack(float imageCount, float boreOpacity, float backgroundBlur,
                                                     float backgroundPush) const {
  // The image count is limited to 1 to 4 but not rounded, so 2.5 stays 2.5.
  QV_WITH(r.EffectParamsF = engine::Vector4(Clamp(imageCount, 1, 4), Clamp(boreOpacity, 0, 1), Clamp(backgroundBlur, 0, 1),
                                            Clamp(backgroundPush, 0, 0.35f)));
}

TransitionRequest TransitionRequest::WithBubbleDepth(float depthSpread, float wobble, float shimmer) const {
  // Replaces the whole vector, so an earlier w value is reset to 0.
  QV_WITH(r.EffectParamsD = engine::Vector4(Clamp(depthSpread, 0, 1), Clamp(wobble, 0, 1), Clamp(shimmer, 0, 1), 0));
}

TransitionRequest TransitionRequest::WithBubbleLayers(bool background, bool swarm, float foam, float washOpacity) const {
  // The slots don't follow the parameter order: the switches go to x and w as 1 or 0, with foam
  // and wash opacity between them.
  QV_WITH(r.EffectParamsC = engine::Vector4(background ? 1.0f : 0.0f, Clamp(foam, 0, 1), Clamp(washOpacity, 0, 1),
                                            swarm ? 1.0f : 0.0f));
}

#undef QV_WITH

TransitionRequest TransitionRequest::WithBubbleBackground(bool enabled, float foam, float washOpacity) const {
  // An all-zero vector means the layers were never set, and the swarm then defaults to on.
  // Otherwise the stored switch is kept, with 0.5 as the dividing line.
  const bool swarm = IsZeroVector(EffectParamsC) || EffectParamsC.w >= 0.5f;
  return WithBubbleLayers(enabled, swarm, foam, washOpacity);
}

TransitionRequest TransitionRequest::WithBubbleSwarm(bool enabled) const {
  // With nothing set yet, the background is turned on with foam 0.75 and wash opacity 0.85.
  if (IsZeroVector(EffectParamsC)) return WithBubbleLayers(true, enabled, 0.75f, 0.85f);
  const engine::Vector4& c = EffectParamsC;
  // Changes only the swarm switch, except that a wash opacity of practically zero becomes 0.85:
  // (1, 0.4, 0, 1) with false gives (1, 0.4, 0.85, 0).
  return WithBubbleLayers(c.x >= 0.5f, enabled, c.y, c.z > 0.0001f ? c.z : 0.85f);
}

}  // namespace CoreModules::TransitionSystem
