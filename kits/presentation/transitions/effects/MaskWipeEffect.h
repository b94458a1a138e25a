/*
 * Declares effects that differ in their tuning values and in the material they drive, behind one
 * interface. Each object keeps only what its constructor received; colour, direction, softness and
 * the rest come with the request, so one object can serve many plays. Progress is not stored
 * either but passed to each Apply.
 */
#pragma once
// The mask-wipe family (eighteen types drawn by one mask shader) and the three other
// simple effects: pixelate, dissolve and blinds.

#include "engine/math/Color.h"
#include "kits/presentation/transitions/effects/ITransitionEffect.h"
#include "kits/presentation/transitions/effects/MaskFactory.h"

namespace CoreModules::TransitionSystem::Effects {

// How the overlay's rect moves while covering. With None the rect stays put and the shader's
// progress does the work.
enum class TransformMode { None = 0, Slide = 1, Zoom = 2 };

struct MaskWipeCatalog {
  static bool TryDescribe(TransitionType type, MaskKind& kind, bool& fade, TransformMode& transform);
};

class MaskWipeEffect final : public ITransitionEffect {
 public:
  // The arguments are expected to match what the catalog gives for the type; nothing here checks
  // that they agree.
  MaskWipeEffect(TransitionType type, MaskKind kind, bool fade, TransformMode transform)
      : type_(type), kind_(kind), fade_(fade), transform_(transform) {}
  TransitionType Type() const override { return type_; }
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  void Cleanup(TransitionOverlay& overlay) override;

 private:
  // Reported by Type, and also read in Prepare, where only CustomGradient may take its mask from
  // the request.
  TransitionType type_;
  MaskKind kind_;
  // Either this flag or a transform other than None makes Prepare skip the mask and use the white
  // texture.
  bool fade_;
  TransformMode transform_;
};

class PixelateEffect final : public ITransitionEffect {
 public:
  explicit PixelateEffect(float blocks) : blocks_(blocks) {}
  TransitionType Type() const override { return TransitionType::Pixelate; }
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  // Nothing to undo: this effect changes only the material and texture, never the rect.
  void Cleanup(TransitionOverlay&) override {}

 private:
  // Stored as given; Prepare raises anything below 2 to 2.
  float blocks_;
};

class DissolveEffect final : public ITransitionEffect {
 public:
  DissolveEffect(float noiseScale, float edgeWidth, engine::Color edgeColor = engine::Color(1, 0.6f, 0.1f, 1))
      : noiseScale_(noiseScale), edgeWidth_(edgeWidth), edgeColor_(edgeColor) {}
  TransitionType Type() const override { return TransitionType::Dissolve; }
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  void Cleanup(TransitionOverlay&) override {}

 private:
  float noiseScale_;
  float edgeWidth_;
  engine::Color edgeColor_;
};

class BlindsEffect final : public ITransitionEffect {
 public:
  BlindsEffect(float count, bool vertical) : count_(count), vertical_(vertical) {}
  TransitionType Type() const override { return TransitionType::Blinds; }
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  void Cleanup(TransitionOverlay&) override {}

 private:
  // Stored as given; Prepare raises anything below 1 to 1.
  float count_;
  bool vertical_;
};

}  // namespace CoreModules::TransitionSystem::Effects
