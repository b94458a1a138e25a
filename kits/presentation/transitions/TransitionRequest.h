/*
 * Holds the timing, look, queueing, callbacks and effect parameters of a transition in one
 * copyable struct. The effect vectors are untyped groups of four numbers, and the cannon and
 * bubble builders give some of their slots a fixed meaning.
 */
#pragma once
// One transition described completely, as a value: callers start from Of(type) and make
// changed copies with the With… builders (each returns a new request; the one it was
// called on keeps its values).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "kits/presentation/transitions/TransitionTypes.h"

namespace CoreModules::TransitionSystem {

// The engine's vector equality with zero: the squared length below 1e-10.
bool IsZeroVector(const engine::Vector4& v);

// Every field has a usable default, so Of(type) alone gives a complete request. Copies share
// textures, since those are held by shared pointer.
struct TransitionRequest {
  TransitionType Type = TransitionType::Fade;
  float DurationOut = 0.35f;
  float DurationIn = 0.35f;
  EasingType EasingOut = EasingType::InOutQuad;
  EasingType EasingIn = EasingType::InOutQuad;
  engine::Color Color{0, 0, 0, 1};
  // WithSoftness and TransitionPreset::ToRequest keep this within 0 to 0.5; a direct assignment is
  // not limited.
  float Softness = 0.03f;
  bool Invert = false;
  // The type is qualified because the member of the same name would otherwise hide it inside the
  // struct.
  TransitionSystem::Direction Direction = TransitionSystem::Direction::Left;
  std::shared_ptr<engine::Texture> CustomMask;
  float MinCoveredHold = 0.0f;
  float MaxCoveredHold = 10.0f;
  QueuePolicy Queue = QueuePolicy::Queue;
  std::shared_ptr<engine::Texture> EffectTexture;
  engine::Vector4 EffectParams{0, 0, 0, 0};
  engine::Vector4 EffectParamsB{0, 0, 0, 0};
  // As the bubble builders fill it: x background switch, y foam, z wash opacity, w swarm switch.
  // All zeros stands for not set.
  engine::Vector4 EffectParamsC{0, 0, 0, 0};
  // WithBubbleDepth stores depth spread, wobble and shimmer in x, y and z, each from 0 to 1.
  engine::Vector4 EffectParamsD{0, 0, 0, 0};
  std::optional<std::string> StartCue;
  engine::Vector4 EffectParamsE{0, 0, 0, 0};
  // WithCannonStack stores image count, bore opacity, background blur and background push here, in
  // that order.
  engine::Vector4 EffectParamsF{0, 0, 0, 0};
  // WithCannonFocus uses x for defocus, y for focus depth (0.25 to 6) and w for motion blur, and
  // leaves z as it was.
  engine::Vector4 EffectParamsG{0, 0, 0, 0};
  // WithCannonSchedule puts its four start beats here and the matching spans in EffectParamsI,
  // slot by slot, so the two belong together.
  engine::Vector4 EffectParamsH{0, 0, 0, 0};
  engine::Vector4 EffectParamsI{0, 0, 0, 0};
  // Both callbacks are copied along with the request, so whatever they capture lives as long as
  // any copy.
  std::function<void()> OnCovered;
  std::function<void()> OnCompleted;

  static TransitionRequest Of(TransitionType type);

  TransitionRequest WithDurations(float outSeconds, float inSeconds) const;
  TransitionRequest WithEasing(EasingType easeOut, EasingType easeIn) const;
  TransitionRequest WithColor(const engine::Color& color) const;
  TransitionRequest WithSoftness(float softness) const;
  TransitionRequest WithDirection(TransitionSystem::Direction direction, bool invert) const;
  TransitionRequest WithCustomMask(std::shared_ptr<engine::Texture> mask) const;
  TransitionRequest WithHold(float minSeconds, float maxSeconds) const;
  TransitionRequest WithQueue(QueuePolicy policy) const;
  TransitionRequest WithCallbacks(std::function<void()> onCovered, std::function<void()> onCompleted) const;
  TransitionRequest WithEffectTexture(std::shared_ptr<engine::Texture> texture) const;
  TransitionRequest WithEffectParams(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsB(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsC(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsD(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsE(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsF(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsG(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsH(const engine::Vector4& v) const;
  TransitionRequest WithEffectParamsI(const engine::Vector4& v) const;
  TransitionRequest WithStartCue(std::optional<std::string> cue) const;
  TransitionRequest WithCannonSchedule(const engine::Vector4& startBeats, const engine::Vector4& spanBeats) const;
  TransitionRequest WithCannonFocus(float defocus, float focusDepth, float motionBlur) const;
  TransitionRequest WithCannonStack(float imageCount, float boreOpacity, float backgroundBlur, float backgroundPush) const;
  TransitionRequest WithBubbleDepth(float depthSpread, float wobble, float shimmer) const;
  TransitionRequest WithBubbleLayers(bool background, bool swarm, float foam, float washOpacity) const;
  // Sets the background, foam and wash opacity but keeps the swarm choice already made, so it can
  // follow WithBubbleSwarm without undoing it.
  TransitionRequest WithBubbleBackground(bool enabled, float foam, float washOpacity) const;
  TransitionRequest WithBubbleSwarm(bool enabled) const;
};

}  // namespace CoreModules::TransitionSystem
