/*
 * Chooses and caches the effect object for a transition type. Build asks the mask-wipe catalog
 * first and turns to the other effects only when it declines, while Get keeps one object per type
 * and Register puts a caller's object in its place.
 */
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"

#include "kits/presentation/transitions/effects/BubbleRiseEffect.h"
#include "kits/presentation/transitions/effects/CannonZoomEffect.h"
#include "kits/presentation/transitions/effects/MaskWipeEffect.h"

namespace CoreModules::TransitionSystem::Effects {

std::shared_ptr<ITransitionEffect> TransitionEffectFactory::Build(TransitionType type) {
  MaskKind kind;
  bool fade;
  TransformMode transform;
  if (MaskWipeCatalog::TryDescribe(type, kind, fade, transform)) {
    return std::make_shared<MaskWipeEffect>(type, kind, fade, transform);
  }
  switch (type) {
    case TransitionType::Pixelate: return std::make_shared<PixelateEffect>(32.0f);
    case TransitionType::Dissolve: return std::make_shared<DissolveEffect>(12.0f, 0.08f);
    case TransitionType::Blinds: return std::make_shared<BlindsEffect>(12.0f, false);
    case TransitionType::Bubbles: return std::make_shared<BubbleRiseEffect>();
    case TransitionType::CannonZoom: return std::make_shared<CannonZoomEffect>();
    // The fallback reports Fade as its type, yet Get caches it under the type that was asked for.
    default: return std::make_shared<MaskWipeEffect>(TransitionType::Fade, MaskKind::Linear, true, TransformMode::None);
  }
}

std::shared_ptr<ITransitionEffect> TransitionEffectFactory::Get(TransitionType type) {
  auto& slot = cache_[type];
  if (!slot) slot = Build(type);
  return slot;
}

void TransitionEffectFactory::Register(std::shared_ptr<ITransitionEffect> effect) {
  if (!effect) return;
  // The move is only a cast until the assignment runs, so Type is still read from a live pointer.
  // Holders of the replaced effect keep it alive through their own pointers.
  cache_[effect->Type()] = std::move(effect);
}

}  // namespace CoreModules::TransitionSystem::Effects
