/*
 * Ties the in-level settings panel to a pause of play. A show refreshes the icons and the home
 * lock, takes the pause and then starts the base show; a hide gives the pause back. The pause
 * ticket is the shared state: zero means none is held, which makes repeated pauses and resumes
 * harmless.
 */
#include "ui/framework/popups/SettingInGame.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOutline.h"
#include "feel/performance/TimeAuthority.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"

Quorvel::Performance::ITimeAuthority& SettingInGame::Authority() {
  if (!timeAuthority) timeAuthority = Quorvel::Performance::TimeAuthority::Default();
  return *timeAuthority;
}

void SettingInGame::PlayTap() { AudioKit::AudioHelper::Play(AudioKit::AudioEventId::SoundTap, 1.0f); }

void SettingInGame::ShowView(engine::Action<> onCompleted, bool) {
  RefreshIcons();
  RefreshHome();
  Pause();
  // Shown on real time whatever the caller passed, because scaled tweens would stand still during
  // the pause.
  BaseView::ShowView(std::move(onCompleted), true);
}

void SettingInGame::HideView(engine::Action<> onCompleted, bool) {
  // Asked before the base hide, which turns IsShow false.
  if (IsShow()) Resume();
  BaseView::HideView(std::move(onCompleted), true);
}

void SettingInGame::Pause() {
  if (_pauseTicket == 0) _pauseTicket = Authority().RequestPause();
}

void SettingInGame::Resume() {
  if (_pauseTicket == 0) return;
  Authority().ReleasePause(_pauseTicket);
  _pauseTicket = 0;
}

void SettingInGame::RefreshHome() {
  // With no resolver set, home counts as enabled.
  const bool enabled = HomeEnabledResolver ? HomeEnabledResolver() : true;
  _homeLocked = !enabled;
  if (engine::UiImage* i = homeImage.Get()) i->sprite = enabled ? homeEnableSprite : homeDisableSprite;
  if (engine::UiOutline* o = homeOutline.Get()) o->effectColor = enabled ? homeEnableOutline : homeDisableOutline;
}

void SettingInGame::ConfigureHomeLockedPunch(float punch, float duration) {
  homeLockedPunch = std::max(0.0f, punch);
  homeLockedPunchDuration = std::max(0.05f, duration);
}

void SettingInGame::OnHomeButtonClick() {
  PlayTap();
  if (_homeLocked) {
    PlayLockedShake();
    return;
  }
  // The hide comes first, so the pause is already released when the listeners run.
  HideView();
  HomeClicked.Invoke();
}

void SettingInGame::PlayLockedShake() {
  engine::UiButton* b = homeButton.Get();
  // A punch of zero turns off the refusal vibration along with the shake.
  if (homeLockedPunch <= 0.0f || !b) return;
  engine::Tweens::Kill(&b->Transform(), true);
  b->Transform().SetLocalScale(engine::Vector3::one());
  _shake = engine::Tweens::ShakePosition(b->Transform(), homeLockedPunchDuration, engine::Vector3::one() * 0.1f, 3, 2.0f,
                                         false, true)
               .Unscaled()
               .BindTo(*this);
  HapticKit::HapticHelper::Nope();
}

void SettingInGame::OnSoundButtonClick() {
  // The switch flips first, so the tap is requested under the new sound setting.
  ToggleSound();
  PlayTap();
}

void SettingInGame::OnMusicButtonClick() {
  PlayTap();
  ToggleMusic();
}

void SettingInGame::OnVibrationButtonClick() {
  PlayTap();
  ToggleVibration();
}

void SettingInGame::OnDestroy() {
  // A panel destroyed while shown still returns its ticket.
  Resume();
  BaseView::OnDestroy();
}
