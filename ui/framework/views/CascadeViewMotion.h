#pragma once
// Items drop in one after another (offset down, shrunk) and shrink together on the exit.
// HideDuration is 0: the host hides at once and the shrink plays during the base hide.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "ui/framework/views/ViewMotion.h"

namespace engine {
class UiRect;
}

class CascadeViewMotion : public ViewMotion {
 public:
  std::shared_ptr<const ViewMotionPreset> preset;
  std::vector<engine::Handle<engine::UiRect>> items;

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  void PrepareShow() override;

 protected:
  void OnDestroy() override { KillTween(sequence_); }

 private:
  bool Prepare();
  void StartPose(std::size_t i);
  void RestoreRest();

  RectRestPoses rest_;
  engine::Sequence sequence_;
};
