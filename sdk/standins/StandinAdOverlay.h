#pragma once
// The full-screen "ad" of the stand-in networks in the game build: a dark overlay with the
// ad's title and a close button, drawn with the GUI pass. It closes when the button is
// pressed or after its time on unscaled seconds, runs its close action once and removes
// its object.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Olvane::Sdk::Standins {

class StandinAdOverlay : public engine::Component {
 public:
  // Opens an overlay in the current runtime; nothing without one.
  static void Open(std::string title, double seconds, std::function<void()> onClosed);

  std::string title;
  double closesAt = 0.0;
  engine::Fresh<std::function<void()>> onClosed;

  void Close();

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  bool closed_ = false;
};

}  // namespace Olvane::Sdk::Standins
