#pragma once
// The kit's button: a short press-scale (0.05 s out, 0.05 s back, on real time) before the
// click is delivered, and the generic click sound only when the click's own handlers asked
// for no sound. Clicks during a running press are dropped.

#include "engine/ui/UiButton.h"

class BaseButton : public engine::UiButton {
 public:
  static constexpr float PressLegSeconds = 0.05f;

  float percentScale = 105.0f;
  bool isSound = true;
  bool instantClick = false;
  bool isAnimRun = false;

  void OnPointerClick(const engine::PointerEvent& e) override;

 private:
  void Deliver();
};
