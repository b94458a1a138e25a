#pragma once
// The loading logo composed in code from the UI toolkit's atlas art: a board with the two
// title words, a cannon with its muzzle, flame and ball, two rocket launchers, confetti, a
// flash and a backdrop, all on one stage, with the story motion and its feedback wired.

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
class UiRect;
class UiImage;
}  // namespace engine
class Loading;
class LoadingLogoStoryMotion;
class LoadingStoryConfig;
struct LoadingOverlayParts;

struct LoadingStoryLogoParts {
  engine::Handle<LoadingLogoStoryMotion> motion;
  engine::Handle<engine::UiRect> stage;
  engine::Handle<engine::UiImage> board, vardle, tovar, cannon, ball, rocketLeft, rocketRight;
};

class LoadingStoryLogo {
 public:
  // The game's name as the two plates write it.
  static constexpr std::string_view FirstWord = "QUOR";
  static constexpr std::string_view SecondWord = "VEL";

  // Builds the logo under `parent` (centred, `stageOffset` from the parent's centre); the motion
  // sits on the stage's object. Without a config it reads the assets (LoadingStoryAssets).
  static LoadingStoryLogoParts Build(engine::Transform& parent, std::shared_ptr<LoadingStoryConfig> config,
                                     engine::Vector2 stageOffset = {0.0f, 330.0f});
  // Builds the logo on the overlay's cover and makes it the overlay's motion; a story then
  // plays each time the overlay shows (at once when it is showing already). Nothing happens
  // without an overlay.
  static LoadingStoryLogoParts Attach(const LoadingOverlayParts& overlay,
                                      std::shared_ptr<LoadingStoryConfig> config = nullptr);
};
