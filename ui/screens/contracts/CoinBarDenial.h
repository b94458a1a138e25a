#pragma once
// What a screen tells the coin bar when the player cannot pay: the bar's "not enough" cue. The
// screen flow's coin overlay answers it; a screen reaches the one in its runtime's scene.

#include "engine/core/Runtime.h"

namespace Quorvel::UI {

class ICoinBarDenial {
 public:
  virtual ~ICoinBarDenial() = default;
  virtual void NotifyDenied() = 0;

  // The coin bar of the current runtime's scene, if it has one.
  static ICoinBarDenial* Find() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime ? runtime->FindFirst<ICoinBarDenial>(true) : nullptr;
  }
};

}  // namespace Quorvel::UI
