/*
 * Animates a list of rects around their captured rest poses, with a staggered entry and a joint
 * shrink on exit. Prepare comes first in each play: it captures the rest poses and kills the
 * running sequence, and without a preset or items nothing plays.
 */
#include "ui/framework/views/CascadeViewMotion.h"

#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

bool CascadeViewMotion::Prepare() {
  if (!preset || items.empty()) return false;
  rest_.CaptureOnce(items.size(), [this](std::size_t i) { return items[i].Get(); });
  KillTween(sequence_);
  return true;
}

void CascadeViewMotion::StartPose(std::size_t i) {
  engine::UiRect* r = items[i].Get();
  if (!r || i >= rest_.positions.size()) return;
  // Offsets start from rest, not from the current pose, so PrepareShow followed by PlayShow does
  // not shift an item twice.
  r->SetAnchoredPosition(rest_.positions[i] + engine::Vector2(0.0f, preset->showFromOffsetY));
  r->SetLocalScale(rest_.scales[i] * preset->showFromScale);
}

void CascadeViewMotion::RestoreRest() {
  rest_.Restore(items.size(), [this](std::size_t i) { return items[i].Get(); });
}

void CascadeViewMotion::PlayShow() {
  if (!Prepare()) return;
  sequence_ = NewSequence();
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::UiRect* r = items[i].Get();
    if (!r) continue;
    StartPose(i);
    // A dead item keeps its slot: with stagger 0.05, item 2 starts 0.1 s after item 0 even if item
    // 1 is gone.
    const float at = preset->showStartDelay + preset->showStagger * static_cast<float>(i);
    sequence_.At(at, engine::UiTweens::AnchorPos(*r, rest_.positions[i], preset->showDuration).WithEase(preset->showEase));
    sequence_.At(at, engine::UiTweens::Scale(*r, rest_.scales[i], preset->showDuration).WithEase(preset->showEase));
  }
}

void CascadeViewMotion::PlayHide() {
  if (!Prepare()) return;
  sequence_ = NewSequence();
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::UiRect* r = items[i].Get();
    if (!r) continue;
    sequence_.At(0.0f,
                 engine::UiTweens::Scale(*r, rest_.scales[i] * preset->hideToScale, preset->hideDuration).WithEase(preset->hideEase));
  }
  engine::Handle<CascadeViewMotion> self = HandleAs<CascadeViewMotion>();
  sequence_.WhenCompleted([self] {
    if (CascadeViewMotion* m = self.Get()) m->RestoreRest();
  });
}

void CascadeViewMotion::CancelAndRest() {
  // Killed first, or the sequence would move the items off the restored pose.
  KillTween(sequence_);
  RestoreRest();
}

void CascadeViewMotion::PrepareShow() {
  if (!Prepare()) return;
  for (std::size_t i = 0; i < items.size(); ++i) StartPose(i);
}
