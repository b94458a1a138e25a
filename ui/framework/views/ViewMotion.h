#pragma once
// A panel's inner entrance and exit. Hosts drive it: PlayShow after a base show that turned
// the view on, PlayHide and a base hide HideDuration() seconds (real time) later,
// CancelAndRest before an instant hide. Every motion runs on real time, binds its tweens to
// its own object, captures its pieces' rest pose once, and puts them back at rest when a
// hide ends or it is cancelled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiRect.h"

struct ViewMotionPreset {
  float showStartDelay = 0.1f;
  float showStagger = 0.045f;
  float showDuration = 0.28f;
  float showFromScale = 0.65f;
  float showFromOffsetY = -36.0f;
  engine::Ease showEase = engine::Ease::OutBack;
  float hideDuration = 0.1f;
  float hideToScale = 0.85f;
  engine::Ease hideEase = engine::Ease::InSine;
};

// The rest anchored positions and scales of a motion's pieces, captured once. `rectAt(i)`
// answers piece i's node or null (a missing piece keeps a zero position and unit scale).
struct RectRestPoses {
  std::vector<engine::Vector2> positions;
  std::vector<engine::Vector3> scales;
  bool captured = false;

  template <class RectAt>
  void CaptureOnce(std::size_t count, RectAt rectAt);
  template <class RectAt>
  void Restore(std::size_t count, RectAt rectAt) const;
};

class ViewMotion : public engine::Component {
 public:
  virtual void PlayShow() = 0;
  virtual void PlayHide() = 0;
  virtual void CancelAndRest() = 0;
  virtual float HideDuration() const { return 0.0f; }
  virtual void FinishShow() {}
  virtual void PrepareShow() {}

 protected:
  // A sequence on real time bound to this motion's object.
  engine::Sequence NewSequence();
  static void KillTween(engine::Tween& t) {
    if (t) t.Kill();
    t.Reset();
  }
};

template <class RectAt>
void RectRestPoses::CaptureOnce(std::size_t count, RectAt rectAt) {
  if (captured) return;
  captured = true;
  positions.assign(count, {});
  scales.assign(count, engine::Vector3::one());
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::UiRect* r = rectAt(i)) {
      positions[i] = r->anchoredPosition();
      scales[i] = r->localScale();
    }
  }
}

template <class RectAt>
void RectRestPoses::Restore(std::size_t count, RectAt rectAt) const {
  if (!captured) return;
  for (std::size_t i = 0; i < count && i < positions.size(); ++i) {
    if (engine::UiRect* r = rectAt(i)) {
      r->SetAnchoredPosition(positions[i]);
      r->SetLocalScale(scales[i]);
    }
  }
}
