#pragma once
// Spotlight beams swing in from an angle and fade up, then sway; on the exit they fade and
// swing part of the way back out.

#include <vector>

#include "engine/core/Handle.h"
#include "ui/framework/views/ViewMotion.h"

namespace engine {
class UiImage;
}

class SpotlightViewMotion : public ViewMotion {
 public:
  struct Entry {
    engine::Handle<engine::UiImage> target;
    float enterAngle = 0.0f;
    float extraDelay = 0.0f;
  };

  std::vector<Entry> items;
  float showDelay = 0.05f;
  float showDuration = 0.6f;
  engine::Ease showEase = engine::Ease::OutCubic;
  float swayAngle = 2.5f;
  float swayDuration = 2.8f;
  float hideDuration = 0.2f;
  float hideSwingFraction = 0.35f;

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  float HideDuration() const override { return items.empty() ? 0.0f : hideDuration; }
  void FinishShow() override;

 protected:
  void OnDisable() override { KillAll(); }
  void OnDestroy() override { KillAll(); }

 private:
  bool Prepare();
  void KillAll();
  void RestoreRest();
  void StartSway();

  std::vector<float> restAngles_;
  std::vector<float> restAlphas_;
  std::vector<engine::Tween> sways_;
  bool captured_ = false;
  bool showing_ = false;
  engine::Sequence sequence_;
};
