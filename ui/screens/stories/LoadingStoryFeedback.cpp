/*
 * Listens to a logo story's beats while enabled and answers each with sounds, a vibration or both.
 * Every beat goes through HandleBeat, which chooses the effects; Sound and Vibrate then check the
 * motion's configuration before playing anything. The motion must be set before the component is
 * enabled, because the subscription is made only at that moment.
 */
#include "ui/screens/stories/LoadingStoryFeedback.h"

#include <exception>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/haptics/HapticTypes.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/screens/stories/LoadingLogoStoryMotion.h"

using Quorvel::UI::UiSound;

namespace {
constexpr int NoVibration = -1;
}

void LoadingStoryFeedback::Reset() {
  // With no motion on this object the handle keeps its earlier value.
  if (auto* m = Owner().GetComponent<LoadingLogoStoryMotion>()) story = engine::HandleOf(*m);
}

void LoadingStoryFeedback::OnEnable() {
  if (LoadingLogoStoryMotion* m = story.Get()) {
    m->Beat().Add(engine::Action<LoadingStoryBeat>(this, &LoadingStoryFeedback::HandleBeat));
    // Remembers which motion was subscribed to, since the public handle may be pointed elsewhere
    // before the component is disabled.
    subscribed_ = story;
  }
}

void LoadingStoryFeedback::OnDisable() {
  // The action is rebuilt from the same object and method as the one added, which is how Remove
  // finds it. A motion that is already gone is skipped.
  if (LoadingLogoStoryMotion* m = subscribed_.Get())
    m->Beat().Remove(engine::Action<LoadingStoryBeat>(this, &LoadingStoryFeedback::HandleBeat));
  subscribed_ = {};
}

void LoadingStoryFeedback::Sound(UiSound sound, bool repeating) const {
  const LoadingLogoStoryMotion* m = story.Get();
  // Settings can only mute: with no motion or no configuration the sound still plays.
  if (m && m->Config() && !m->Config()->playSfx) return;
  // Repeating sounds, the cannon puff and the rocket launch, can also be muted by the active
  // story's own definition.
  if (repeating && m) {
    const LoadingStoryDefinition* d = m->ActiveDefinition();
    if (d && !d->loopSfx) return;
  }
  Quorvel::UI::UiSfx::Play(sound);
}

void LoadingStoryFeedback::Vibrate(int type) const {
  if (type == NoVibration) return;
  const LoadingLogoStoryMotion* m = story.Get();
  if (m && m->Config() && !m->Config()->playHaptics) return;
  // A haptic call that throws is logged and dropped, so a failed vibration does not break the
  // story that raised the beat.
  try {
    HapticKit::HapticHelper::Play(static_cast<HapticKit::HapticType>(type));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[LoadingStory] Haptic bỏ qua: ") + e.what(), this);
  }
}

void LoadingStoryFeedback::HandleBeat(LoadingStoryBeat beat) {
  const int light = static_cast<int>(HapticKit::HapticType::Light);
  const int medium = static_cast<int>(HapticKit::HapticType::Medium);
  const int heavy = static_cast<int>(HapticKit::HapticType::Heavy);
  switch (beat) {
    case LoadingStoryBeat::AmmoLoaded: Sound(UiSound::IntroAmmoLoad, false); Vibrate(light); break;
    case LoadingStoryBeat::CannonFired: Sound(UiSound::IntroCannonFire, false); Vibrate(medium); break;
    case LoadingStoryBeat::TitleSlammed:
      Sound(UiSound::IntroTitleSlam, false);
      Sound(UiSound::IntroFireworks, false);
      Vibrate(heavy);
      break;
    case LoadingStoryBeat::RewindSurge: Sound(UiSound::IntroRewindSurge, false); break;
    case LoadingStoryBeat::LogoReassembled:
      Sound(UiSound::IntroTitleSlam, false);
      Sound(UiSound::IntroReassembled, false);
      Vibrate(heavy);
      break;
    case LoadingStoryBeat::LetterPopped: Sound(UiSound::Pop, false); break;
    case LoadingStoryBeat::LetterSlammed: Sound(UiSound::IntroLetterSlam, false); Vibrate(light); break;
    case LoadingStoryBeat::CannonPuff: Sound(UiSound::IntroCannonPuff, true); break;
    case LoadingStoryBeat::RocketLaunched: Sound(UiSound::IntroRocketLoop, true); break;
    case LoadingStoryBeat::FireworksVolley:
      Sound(UiSound::IntroFireworks, false);
      Sound(UiSound::IntroTitleSlam, false);
      Vibrate(heavy);
      break;
    case LoadingStoryBeat::LauncherRaised: Sound(UiSound::IntroLauncherPop, false); Vibrate(light); break;
  }
}
