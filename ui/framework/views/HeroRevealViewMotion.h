#pragma once
// A hero picture pops in (out-back), rays bloom and spin behind it, a sparkle lands with it;
// HeroLanded is raised LandTime() into the entrance. Idle loops (hero float, sparkle breath)
// follow the entrance.

#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "ui/framework/views/ViewMotion.h"

namespace engine {
class UiRect;
class UiImage;
}  // namespace engine

class HeroRevealViewMotion : public ViewMotion {
 public:
  engine::Handle<engine::UiRect> hero;
  engine::Handle<engine::UiImage> rays;
  engine::Handle<engine::UiImage> sparkle;
  // Times are in seconds, and scale values are factors on the captured rest scale, not absolute
  // scales.
  float heroDelay = 0.08f;
  float heroPopDuration = 0.5f;
  float heroFromScale = 0.25f;
  float heroOvershoot = 2.0f;
  float heroLandFraction = 0.5f;
  // Zero turns the float off; a negative value makes the hero drift down first.
  float heroFloatAmount = 7.0f;
  float heroFloatDuration = 1.6f;
  float hideDuration = 0.18f;
  float heroHideScale = 0.6f;
  float raysBloomDuration = 0.45f;
  float raysFromScale = 0.5f;
  // The sign gives the direction, and a value near zero leaves the rays still.
  float raysSpinDegreesPerSecond = 14.0f;
  float sparkleExtraDelay = 0.02f;
  float sparkleInDuration = 0.35f;
  // A share of the sparkle's rest scale: 0.06 swells it to 1.06 times that size. Zero or less
  // turns the breath off.
  float sparkleBreathAmount = 0.06f;
  float sparkleBreathDuration = 0.9f;

  engine::Event<>& HeroLanded() { return heroLanded_; }
  float LandTime() const { return heroDelay + heroPopDuration * heroLandFraction; }

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  // Zero without a hero, matching PlayHide, which then plays nothing.
  float HideDuration() const override { return hero ? hideDuration : 0.0f; }

 protected:
  // Only stops the tweens: the pictures keep the pose they had at that moment until CancelAndRest
  // or a completed exit restores them.
  void OnDisable() override { KillAll(); }
  void OnDestroy() override {
    KillAll();
    heroLanded_.Clear();
  }

 private:
  bool Prepare();
  void KillAll();
  void RestoreRest();
  void StartSpin();
  void StartIdle();
  static void SetAlpha(engine::UiImage& image, float a);

  engine::Event<> heroLanded_;
  // Guards the rest values below, which hold authored poses only once this is true.
  bool captured_ = false;
  engine::Vector3 heroScale_, raysScale_, sparkleScale_;
  engine::Vector2 heroPos_;
  float raysAngle_ = 0.0f, raysAlpha_ = 1.0f, sparkleAlpha_ = 1.0f;
  engine::Sequence sequence_;
  engine::Tween float_, spin_, breath_;
};
