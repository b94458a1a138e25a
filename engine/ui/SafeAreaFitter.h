#pragma once
// Keeps its node inside the screen's safe area: the node's anchors follow the safe area as a
// fraction of the screen, with zero offsets, so it suits a node that sits directly under a
// canvas covering the screen. Checked at each layout pass; an unchanged safe area costs a
// comparison only.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class SafeAreaFitter : public Component {
 public:
  // Applies the current safe area (the layout pass calls it).
  void Refit();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Rect applied_{0, 0, -1, -1};
  int width_ = 0, height_ = 0;
};

}  // namespace engine
