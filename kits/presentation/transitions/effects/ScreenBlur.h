#pragma once
// A blurred copy of the screen taken at the end of the frame a transition starts in: the
// cannon zoom shows it behind its bore while covering.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace CoreModules::TransitionSystem::Effects {

class ITransitionScreenBlur {
 public:
  virtual ~ITransitionScreenBlur() = default;
  // The finished blurred texture, or none.
  virtual std::shared_ptr<engine::RenderTexture> Texture() const = 0;
  virtual bool Begin(engine::Component* host, float renderScale, int iterations) = 0;
  virtual void Release() = 0;
};

class ScreenshotScreenBlur final : public ITransitionScreenBlur {
 public:
  static constexpr const char* OffsetProperty = "_Offset";
  static constexpr const char* FlipYProperty = "_FlipY";

  ScreenshotScreenBlur();
  ~ScreenshotScreenBlur() override;
  std::optional<bool> FlipOverride;
  bool ShouldFlip() const;
  int Generation() const;

  std::shared_ptr<engine::RenderTexture> Texture() const override;
  bool Begin(engine::Component* host, float renderScale, int iterations) override;
  void Release() override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

class TransitionScreenBlur {
 public:
  static const std::shared_ptr<ITransitionScreenBlur>& Provider();
  // Releases the old provider first; the same provider does nothing.
  static void SetProvider(std::shared_ptr<ITransitionScreenBlur> provider);
};

}  // namespace CoreModules::TransitionSystem::Effects
