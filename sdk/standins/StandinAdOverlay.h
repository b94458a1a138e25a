#pragma once
// The full-screen "ad" of the stand-in networks in the game build: an opaque page with the
// ad's title and a close button, on a screen canvas above every other one (the transition
// cover included), so it hides everything the game draws and takes every pointer while it
// shows. It closes when the button is pressed or after its time on unscaled seconds, runs
// its close action once and removes its object.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UiButton;
}

namespace Olvane::Sdk::Standins {

class StandinAdOverlay : public engine::Component {
 public:
  // Above the game's canvases and the transition overlay.
  static constexpr int SortingOrder = 32767;

  // Opens an overlay in the current runtime; nothing without one.
  static void Open(std::string title, double seconds, std::function<void()> onClosed);

  std::string title;
  double closesAt = 0.0;
  engine::Fresh<std::function<void()>> onClosed;
  engine::Handle<engine::UiButton> closeButton;

  void Close();

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool closed_ = false;
};

}  // namespace Olvane::Sdk::Standins
