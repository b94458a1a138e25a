/*
 * Swings and fades a set of light images in, lets them sway, then fades them out. The first
 * Prepare records each item's rest angle and alpha by index, and the later steps compute their
 * targets from these values. Completing the entrance starts the endless sways; completing the exit
 * restores the rest pose. Any new play first stops the sequence and all sways.
 */
#include "ui/framework/views/SpotlightViewMotion.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace {
// Null when the image is gone or its object has no UiRect; callers must handle both.
engine::UiRect* RectOf(const engine::Handle<engine::UiImage>& image) {
  engine::UiImage* i = image.Get();
  return i ? i->Owner().GetComponent<engine::UiRect>() : nullptr;
}
void SetAlpha(engine::UiImage& image, float a) {
  engine::Color c = image.color;
  c.a = a;
  image.color = c;
}
}  // namespace

void SpotlightViewMotion::KillAll() {
  KillTween(sequence_);
  for (engine::Tween& t : sways_) KillTween(t);
}

bool SpotlightViewMotion::Prepare() {
  if (items.empty()) return false;
  // The three arrays are sized here once and then indexed by item, so items must be filled before
  // the first play and not grow afterwards. A missing target keeps the defaults, angle 0 and alpha
  // 1.
  if (!captured_) {
    captured_ = true;
    restAngles_.assign(items.size(), 0.0f);
    restAlphas_.assign(items.size(), 1.0f);
    sways_.assign(items.size(), {});
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (engine::UiRect* r = RectOf(items[i].target)) restAngles_[i] = r->zRotation();
      if (engine::UiImage* img = items[i].target.Get()) restAlphas_[i] = img->color.a;
    }
  }
  KillAll();
  return true;
}

void SpotlightViewMotion::RestoreRest() {
  if (!captured_) return;
  for (std::size_t i = 0; i < items.size() && i < restAngles_.size(); ++i) {
    if (engine::UiRect* r = RectOf(items[i].target)) r->SetZRotation(restAngles_[i]);
    if (engine::UiImage* img = items[i].target.Get()) SetAlpha(*img, restAlphas_[i]);
  }
}

void SpotlightViewMotion::PlayShow() {
  if (!Prepare()) return;
  showing_ = true;
  sequence_ = NewSequence();
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::UiImage* img = items[i].target.Get();
    engine::UiRect* r = RectOf(items[i].target);
    if (!img || !r) continue;
    // The light starts turned away by enterAngle: at rest 10 with an enterAngle of 30, it swings
    // from 40 back to 10.
    r->SetZRotation(restAngles_[i] + items[i].enterAngle);
    SetAlpha(*img, 0.0f);
    const float at = showDelay + items[i].extraDelay;
    sequence_.At(at, engine::UiTweens::ZRotation(*r, restAngles_[i], showDuration).WithEase(showEase));
    // The fade takes three quarters of the swing's time, so the light is at full alpha before it
    // comes to rest.
    sequence_.At(at, engine::UiTweens::Fade(*img, restAlphas_[i], showDuration * 0.75f).WithEase(engine::Ease::OutQuad));
  }
  engine::Handle<SpotlightViewMotion> self = HandleAs<SpotlightViewMotion>();
  sequence_.WhenCompleted([self] {
    if (SpotlightViewMotion* m = self.Get()) m->StartSway();
  });
}

void SpotlightViewMotion::StartSway() {
  if (swayAngle <= 0.0f) return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::UiRect* r = RectOf(items[i].target);
    if (!r) continue;
    KillTween(sways_[i]);
    // The sway runs between the rest angle and swayAngle beyond it, to one side only. Each way
    // takes half of swayDuration, and extraDelay sets the lights out of step with each other.
    sways_[i] = engine::UiTweens::ZRotation(*r, restAngles_[i] + swayAngle, swayDuration * 0.5f)
                    .WithEase(engine::Ease::InOutSine)
                    .WithDelay(items[i].extraDelay)
                    .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                    .Unscaled()
                    .BindTo(Owner());
  }
}

void SpotlightViewMotion::PlayHide() {
  if (!Prepare()) return;
  showing_ = false;
  sequence_ = NewSequence();
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::UiImage* img = items[i].target.Get();
    engine::UiRect* r = RectOf(items[i].target);
    // The fade needs only the image, so an item without a UiRect still fades out; just its swing
    // is left out.
    if (!img) continue;
    sequence_.At(0.0f, engine::UiTweens::Fade(*img, 0.0f, hideDuration).WithEase(engine::Ease::InQuad));
    if (r && hideSwingFraction > 0.0f && std::fabs(items[i].enterAngle) > 1e-5f) {
      // Turns back part of the way it came: an enterAngle of 30 with a fraction of 0.5 ends 15
      // degrees from rest.
      sequence_.At(0.0f, engine::UiTweens::ZRotation(*r, restAngles_[i] + items[i].enterAngle * hideSwingFraction, hideDuration)
                             .WithEase(engine::Ease::InSine));
    }
  }
  engine::Handle<SpotlightViewMotion> self = HandleAs<SpotlightViewMotion>();
  sequence_.WhenCompleted([self] {
    if (SpotlightViewMotion* m = self.Get()) m->RestoreRest();
  });
}

void SpotlightViewMotion::CancelAndRest() {
  // Sways repeat forever and would turn the lights away from the restored angles, so they are
  // stopped first.
  KillAll();
  showing_ = false;
  RestoreRest();
}

void SpotlightViewMotion::FinishShow() {
  // The flag keeps this call from cutting an exit short, since both directions share sequence_.
  if (showing_ && sequence_.IsActive()) sequence_.Complete();
}
