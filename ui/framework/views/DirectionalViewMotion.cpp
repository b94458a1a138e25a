/*
 * Builds one tween sequence for the entrance and another for the exit, moving and scaling the
 * entries between their rest poses and a pose offset to one side. Both plays and PrepareShow start
 * with Prepare, which stops the running sequence, so the two never overlap. The showing_ flag
 * tells FinishShow which of them is running. When the exit completes, the rest poses are put back,
 * ready for the next entrance.
 */
#include "ui/framework/views/DirectionalViewMotion.h"

#include <algorithm>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

// The offset points towards the side the entry comes from, with y upwards: at a distance of 320,
// Left gives (-320, 0) and Above gives (0, 320).
engine::Vector2 DirectionalViewMotion::OffsetOf(const Entry& entry) const {
  const float d = entry.distance > 0.0f ? entry.distance : defaultDistance;
  switch (entry.from) {
    case From::Left: return {-d, 0.0f};
    case From::Right: return {d, 0.0f};
    case From::Above: return {0.0f, d};
    case From::Below: return {0.0f, -d};
    case From::None: break;
  }
  return {0.0f, 0.0f};
}

// On false the callers return before they touch showing_ or a pose.
bool DirectionalViewMotion::Prepare() {
  if (!preset || items.empty()) return false;
  rest_.CaptureOnce(items.size(), [this](std::size_t i) { return items[i].target.Get(); });
  KillTween(sequence_);
  return true;
}

// The start scale is a factor on the rest scale, so a rest scale of 2 with a factor of 0.5 starts
// at 1.
void DirectionalViewMotion::StartPose(std::size_t i) {
  engine::UiRect* r = items[i].target.Get();
  if (!r || i >= rest_.positions.size()) return;
  const float k = items[i].scaleFrom > 0.0f ? items[i].scaleFrom : preset->showFromScale;
  r->SetAnchoredPosition(rest_.positions[i] + OffsetOf(items[i]));
  r->SetLocalScale(rest_.scales[i] * k);
}

void DirectionalViewMotion::RestoreRest() {
  rest_.Restore(items.size(), [this](std::size_t i) { return items[i].target.Get(); });
}

void DirectionalViewMotion::PlayShow() {
  if (!Prepare()) return;
  showing_ = true;
  sequence_ = NewSequence();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Entry& e = items[i];
    engine::UiRect* r = e.target.Get();
    if (!r) continue;
    StartPose(i);
    // With a start delay of 0.1, a stagger of 0.05 and an extra delay of 0.03, the third entry (i
    // = 2) starts at 0.23. Entries without a target still use up their stagger step.
    const float at = preset->showStartDelay + preset->showStagger * static_cast<float>(i) + e.extraDelay;
    const float d = e.duration > 0.0f ? e.duration : preset->showDuration;
    const engine::Ease ease = e.ease.value_or(preset->showEase);
    sequence_.At(at, engine::UiTweens::AnchorPos(*r, rest_.positions[i], d).WithEase(ease));
    sequence_.At(at, engine::UiTweens::Scale(*r, rest_.scales[i], d).WithEase(ease));
  }
}

void DirectionalViewMotion::PlayHide() {
  if (!Prepare()) return;
  showing_ = false;
  sequence_ = NewSequence();
  const float h = preset->showStagger * 0.5f;
  const std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i) {
    engine::UiRect* r = items[i].target.Get();
    if (!r) continue;
    // Half the show stagger, counted from the end: four entries at a stagger of 0.06 start at
    // 0.09, 0.06, 0.03 and 0. HideDuration must use the same formula; here it adds 0.09 to the
    // preset's hideDuration.
    const float at = h * static_cast<float>(n - 1 - i);
    sequence_.At(at, engine::UiTweens::AnchorPos(*r, rest_.positions[i] + OffsetOf(items[i]), preset->hideDuration)
                         .WithEase(preset->hideEase));
    sequence_.At(at, engine::UiTweens::Scale(*r, rest_.scales[i] * preset->hideToScale, preset->hideDuration)
                         .WithEase(preset->hideEase));
  }
  engine::Handle<DirectionalViewMotion> self = HandleAs<DirectionalViewMotion>();
  sequence_.WhenCompleted([self] {
    if (DirectionalViewMotion* m = self.Get()) m->RestoreRest();
  });
}

float DirectionalViewMotion::HideDuration() const {
  if (!preset || items.empty()) return 0.0f;
  const float h = preset->showStagger * 0.5f;
  return preset->hideDuration + h * static_cast<float>(std::max<std::size_t>(1, items.size()) - 1);
}

void DirectionalViewMotion::CancelAndRest() {
  KillTween(sequence_);
  showing_ = false;
  RestoreRest();
}

// A running exit also keeps sequence_ active, so showing_ is needed to leave it alone.
void DirectionalViewMotion::FinishShow() {
  if (showing_ && sequence_.IsActive()) sequence_.Complete();
}

void DirectionalViewMotion::PrepareShow() {
  if (!Prepare()) return;
  showing_ = false;
  for (std::size_t i = 0; i < items.size(); ++i) StartPose(i);
}
