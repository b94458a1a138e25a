#pragma once
// The tutorial's layer composed in code for the game scene: an overlay canvas above the
// in-level display (scaled from the 1080 x 1920 portrait reference, matched on width) with
// its raycaster, the presenter over the whole canvas with the spotlight, the pill, the
// caption, the pointer and the reward label, and the runner. Build it after the gameplay
// controller has registered its services.

#include "engine/core/Handle.h"
#include "engine/ui/UiCanvas.h"
#include "tutorial/game/QuorvelTutorialPresenter.h"
#include "tutorial/game/QuorvelTutorialRunner.h"

namespace Quorvel::Tutorial {

struct QuorvelTutorialLayerParts {
  engine::Handle<engine::UiCanvas> canvas;
  engine::Handle<QuorvelTutorialPresenter> presenter;
  engine::Handle<QuorvelTutorialRunner> runner;
};

class QuorvelTutorialLayer {
 public:
  // Above the in-level display and its panels (100), below the loading cover (30000).
  static constexpr int SortingOrder = 200;
  // Registers the shader assets first when the spotlight's is not registered yet (a headless
  // run), so the layer draws and filters taps the same everywhere.
  static QuorvelTutorialLayerParts Build();
};

}  // namespace Quorvel::Tutorial
