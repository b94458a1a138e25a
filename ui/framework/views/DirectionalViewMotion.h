#pragma once
// Entries slide in from a side (or only scale, From::None) with their own delay, duration
// and ease, and leave in reverse order, the last entry first.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "ui/framework/views/ViewMotion.h"

namespace engine {
class UiRect;
}

class DirectionalViewMotion : public ViewMotion {
 public:
  enum class From : std::int32_t { None = 0, Left = 1, Right = 2, Above = 3, Below = 4 };
  struct Entry {
    engine::Handle<engine::UiRect> target;
    From from = From::None;
    float distance = 0.0f;   // 0 or less: defaultDistance
    float scaleFrom = 0.0f;  // 0 or less: the preset's showFromScale
    float extraDelay = 0.0f;
    std::optional<engine::Ease> ease;  // unset: the preset's showEase
    float duration = 0.0f;             // 0 or less: the preset's showDuration
  };

  std::shared_ptr<const ViewMotionPreset> preset;
  float defaultDistance = 320.0f;
  std::vector<Entry> items;

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  float HideDuration() const override;
  void FinishShow() override;
  void PrepareShow() override;

  engine::Vector2 OffsetOf(const Entry& entry) const;

 protected:
  void OnDestroy() override { KillTween(sequence_); }

 private:
  bool Prepare();
  void StartPose(std::size_t i);
  void RestoreRest();

  RectRestPoses rest_;
  bool showing_ = false;
  engine::Sequence sequence_;
};
