#pragma once
// Builds the boot cover in code: a canvas above the game's UI holding a full-screen backdrop,
// a progress bar (track, fill, rolling handle) and a status line, with the Loading overlay
// wired to them. The game opens its "boot" task on the result.

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Object;
class UiRect;
class UiImage;
class UiText;
}  // namespace engine

class Loading;

struct LoadingOverlaySettings {
  int sortingOrder = 30000;  // above the game's canvases, below the transition overlay
  engine::Color backdrop{0.06f, 0.09f, 0.16f, 1.0f};
  engine::Color track{0.18f, 0.22f, 0.32f, 1.0f};
  engine::Color fill{0.25f, 0.85f, 0.45f, 1.0f};
  engine::Color handle{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Vector2 barSize{600.0f, 36.0f};  // canvas units
  float barY = -220.0f;                    // from the screen's centre
  const char* handleSprite = "dot";        // drawn plain when no atlas has it
};

struct LoadingOverlayParts {
  engine::Handle<Loading> loading;
  engine::Handle<engine::Object> root;
  engine::Handle<engine::Object> cover;
  engine::Handle<engine::UiRect> bar;
  engine::Handle<engine::UiRect> fill;
  engine::Handle<engine::UiRect> handle;
  engine::Handle<engine::UiText> status;
};

class LoadingOverlay {
 public:
  // The overlay starts hidden; BeginTask shows it.
  static LoadingOverlayParts Build(const LoadingOverlaySettings& settings = {});
};
