#pragma once
// The panel that celebrates something newly unlocked: its name, headline and icon, the view
// motions with a hero reveal; ambient sparkles, a reveal sound and haptic when the hero lands;
// an input guard before it can be dismissed, then a hint to continue. Dismissing plays the
// exit and publishes UnlockAcknowledgedSignal once.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "feel/contracts/PerformanceTierProfile.h"
#include "kits/audio/AudioEventId.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class ParticleSystem;
class UiText;
class UiImage;
class UiButton;
class CanvasGroup;
}  // namespace engine

class ViewMotion;
class HeroRevealViewMotion;

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::UI {

class UnlockPanel : public UnlockPanelView {
 public:
  engine::Handle<engine::UiImage> iconImage;
  engine::Handle<engine::UiText> headlineText, itemNameText;
  engine::Handle<engine::UiText> continueHintText;
  engine::Handle<engine::CanvasGroup> continueHintGroup;
  engine::Handle<engine::UiButton> dismissButton;
  std::vector<engine::Handle<ViewMotion>> motions;
  engine::Handle<HeroRevealViewMotion> heroReveal;
  engine::Handle<engine::ParticleSystem> sparkles;  // ambient, once the hero landed
  float inputGuardSeconds = 0.35f;
  float hintFadeSeconds = 0.25f;
  AudioKit::AudioEventId revealSfx = AudioKit::AudioEventId::TovarUnlockReveal;
  float revealSfxVolume = 1.0f;
  AudioKit::AudioEventId dismissSfx = AudioKit::AudioEventId::ClickXSwoosh;
  float dismissSfxVolume = 0.5f;
  bool revealHaptic = true;
  Performance::PerformanceTier ambientSparklesMinTier = Performance::PerformanceTier::Medium;

  void Present(const Meta::Unlocks::UnlockReward& reward) override;
  bool IsExiting() const override { return _exit.IsActive(); }
  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  void SetHintAlpha(float alpha);

  bool IsGuarded() const { return _guard.IsActive(); }
  int HeroLandings() const { return _heroLandings; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnDismiss();
  void OnHeroLanded();
  void ArmGuard();
  void GuardPassed();
  void FadeHint(float alpha, float seconds);
  void CancelExit();
  void StopSparkles(bool clear);

  Core::IEventBus* _bus = nullptr;
  engine::Tween _exit, _fadeOut, _guard, _hintFade;
  int _heroLandings = 0;
  float _ambientRate = -1.0f;
};

}  // namespace Quorvel::UI
