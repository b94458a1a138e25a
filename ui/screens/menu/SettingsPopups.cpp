/*
 * Each switch handler flips a setting in the audio or haptic kit and then reads it back to choose
 * the icon, so the popups keep no copy that could go stale. Showing and hiding pass through the
 * shared base, which adds the opening sound and the motion. The in-level popup wraps these calls
 * to hold at most one pause ticket, taken when it opens and given back when it hides, is disabled
 * or is destroyed. Handlers added in OnCreate are removed one by one in OnDestroy.
 */
#include "ui/screens/menu/SettingsPopups.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "feel/performance/TimeAuthority.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "sdk/Bridge.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using AudioKit::AudioHelper;
using HapticKit::HapticHelper;
using Panels::Stop;

// ---- shared base ------------------------------------------------------------------------

template <class C>
void SettingsPopupBase<C>::OnCreate() {
  // A missing library is only a warning: RefreshIcon then returns early and the switches still
  // work, with their icons unchanged.
  if (!_sprites)
    engine::Log::Warning("[" + this->Owner().Name() + "] Missing SettingsSpriteLibrary — toggle icons will not swap.",
                         this);
  if (engine::UiText* v = _txtVer.Get()) v->text = "v" + engine::Application::Version();
  if (engine::UiButton* b = soundButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsPopupBase::OnSound));
  if (engine::UiButton* b = musicButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsPopupBase::OnMusic));
  if (engine::UiButton* b = vibrationButton.Get())
    b->OnClick().Add(engine::Action<>(this, &SettingsPopupBase::OnVibration));
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsPopupBase::OnClose));
}

template <class C>
void SettingsPopupBase<C>::OnDestroy() {
  if (engine::UiButton* b = soundButton.Get()) b->OnClick().Remove(engine::Action<>(this, &SettingsPopupBase::OnSound));
  if (engine::UiButton* b = musicButton.Get()) b->OnClick().Remove(engine::Action<>(this, &SettingsPopupBase::OnMusic));
  if (engine::UiButton* b = vibrationButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &SettingsPopupBase::OnVibration));
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Remove(engine::Action<>(this, &SettingsPopupBase::OnClose));
  BaseView::OnDestroy();
}

template <class C>
void SettingsPopupBase<C>::ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  // Read before the base call, which can change it. Sound and motion play only on a real change
  // from hidden to shown, not when an open popup is shown again or when the base leaves it hidden.
  const bool wasShown = this->IsShow();
  // The settings can change elsewhere between two openings, so the icons are read afresh on each
  // show.
  RefreshIcons();
  BaseView::ShowView(std::move(onCompleted), ignoreTimeScale);
  if (wasShown || !this->IsShow()) return;
  UiSfx::Play(UiSound::OpenSettings);
  if (ViewMotion* m = motion.Get()) m->PlayShow();
}

template <class C>
void SettingsPopupBase<C>::HideView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  // The motion plays only for a popup that is showing, but the base is called either way and
  // receives the completion callback.
  if (this->IsShow())
    if (ViewMotion* m = motion.Get()) m->PlayHide();
  BaseView::HideView(std::move(onCompleted), ignoreTimeScale);
}

template <class C>
void SettingsPopupBase<C>::HideViewInstant() {
  // Ends a running show or hide motion first, so it cannot go on moving a popup that is hidden at
  // once.
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  BaseView::HideViewInstant();
}

template <class C>
void SettingsPopupBase<C>::OnClose() {
  // The call is virtual, so closing the in-level popup runs its own HideView and gives the pause
  // back.
  if (this->IsShow()) this->HideView();
}

template <class C>
void SettingsPopupBase<C>::OnSound() {
  UiSfx::Play(UiSound::Tap);  // before the switch: turning sound on plays no tap
  AudioHelper::ToggleSound();
  RefreshIcon(_soundImage, soundButton, &SettingsSpriteLibrary::sound, AudioHelper::SoundEnabled());
}

template <class C>
void SettingsPopupBase<C>::OnMusic() {
  UiSfx::Play(UiSound::Tap);
  AudioHelper::ToggleMusic();
  RefreshIcon(_musicImage, musicButton, &SettingsSpriteLibrary::music, AudioHelper::MusicEnabled());
  // Comes after the toggle, when the music setting already has its new value.
  AudioHelper::UpdateSoundBG();
}

template <class C>
void SettingsPopupBase<C>::OnVibration() {
  UiSfx::Play(UiSound::Tap);
  HapticHelper::Toggle();
  RefreshIcon(_vibrationImage, vibrationButton, &SettingsSpriteLibrary::vibration, HapticHelper::IsEnabled());
}

template <class C>
void SettingsPopupBase<C>::RefreshIcons() {
  RefreshIcon(_soundImage, soundButton, &SettingsSpriteLibrary::sound, AudioHelper::SoundEnabled());
  RefreshIcon(_musicImage, musicButton, &SettingsSpriteLibrary::music, AudioHelper::MusicEnabled());
  RefreshIcon(_vibrationImage, vibrationButton, &SettingsSpriteLibrary::vibration, HapticHelper::IsEnabled());
}

// The member pointer tells which sprite pair of the library to use, so one routine serves all
// three switches. An icon set in the scene wins over the image on the button itself. An empty
// sprite name leaves the current picture in place.
template <class C>
void SettingsPopupBase<C>::RefreshIcon(const engine::Handle<engine::UiImage>& icon,
                                       const engine::Handle<engine::UiButton>& button,
                                       const TogglePair SettingsSpriteLibrary::*pair, bool enabled) {
  if (!_sprites) return;
  engine::UiImage* image = icon.Get();
  if (!image)
    if (engine::UiButton* b = button.Get()) image = b->Owner().template GetComponent<engine::UiImage>();
  const std::string& sprite = ((*_sprites).*pair).Get(enabled);
  if (image && !sprite.empty()) image->sprite = sprite;
}

// The scale is put back to one before each punch so that quick taps don't add up: a tap that lands
// while the button is at 1.1 would otherwise punch from 1.1. This takes one as the rest scale, so
// a button laid out at another scale would lose it on the first punch.
template <class C>
engine::Tween SettingsPopupBase<C>::Punch(engine::UiButton& button, float strength, float duration) {
  engine::Tweens::Kill(&button.Transform(), true);
  button.Transform().SetLocalScale(engine::Vector3::one());
  return engine::Tweens::PunchScale(button.Transform(), engine::Vector3::one() * strength, duration, 10, 1.0f)
      .Unscaled()
      .BindTo(*this);
}

// The template bodies live in this source file, so other files can link only against the
// instantiations named here. A popup over a further contract needs its own line.
template class SettingsPopupBase<SettingsGameplayPopup>;
template class SettingsPopupBase<SettingsMenuPopup>;

// ---- in-level popup ---------------------------------------------------------------------

Performance::ITimeAuthority& SettingsGameplayPopupView::Authority() {
  // The default is looked up on first use and then kept, so a ticket goes back to the authority
  // that issued it even if another default is installed meanwhile.
  if (!timeAuthority) timeAuthority = Performance::TimeAuthority::Default();
  return *timeAuthority;
}

void SettingsGameplayPopupView::OnCreate() {
  SettingsPopupBase::OnCreate();
  if (engine::UiButton* b = homeButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsGameplayPopupView::OnHome));
}

// Covers a popup that is switched off without HideView; play would otherwise stay paused with no
// popup to close.
void SettingsGameplayPopupView::OnDisable() { Resume(); }

void SettingsGameplayPopupView::OnDestroy() {
  if (engine::UiButton* b = homeButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &SettingsGameplayPopupView::OnHome));
  // Does nothing if the ticket has already gone back, so the overlap with OnDisable and HideView
  // is harmless.
  Resume();
  Stop(_homePunch);
  HomeClicked().Clear();
  SettingsPopupBase::OnDestroy();
}

// A negative punch becomes 0, which turns the locked feedback off in OnHome, and the duration is
// at least 0.05 seconds. For example, (-1, 0) is stored as 0 and 0.05.
void SettingsGameplayPopupView::ConfigureHomeLockedPunch(float punch, float duration) {
  homeLockedPunch = std::max(0.0f, punch);
  homeLockedPunchDuration = std::max(0.05f, duration);
}

// Ticket 0 means that no request is held, so repeated calls take just one. The scale is corrected
// before the request, and only while the authority is not paused, since a pause already in force
// may be what holds the scale at 0.
void SettingsGameplayPopupView::Pause() {
  if (_pauseTicket != 0) return;  // the scale in effect at the first opening is kept
  Performance::ITimeAuthority& authority = Authority();
  // A frozen frame (scale 0) is not worth coming back to: resume at full speed then.
  if (!authority.IsPaused() && engine::Runtime::CurrentOrNull() && engine::Time::TimeScale() <= 0.0f)
    authority.SetScale(1.0f);
  _pauseTicket = authority.RequestPause();
}

void SettingsGameplayPopupView::Resume() {
  if (_pauseTicket == 0) return;
  const int ticket = _pauseTicket;
  // Cleared before the release, so a call to Resume from within it finds no ticket and cannot
  // release twice.
  _pauseTicket = 0;
  Authority().ReleasePause(ticket);
}

void SettingsGameplayPopupView::ShowView(engine::Action<> onCompleted, bool) {
  // The home lock is decided once per opening; a change while the popup is open shows at the next
  // one. Without a resolver the button is unlocked.
  if (!IsShow()) {
    const auto& resolver = HomeEnabledResolver();
    const bool enabled = resolver ? resolver() : true;
    _homeLocked = !enabled;
    if (engine::UiImage* icon = homeImage.Get(); icon && _sprites) {
      const std::string& sprite = _sprites->home.Get(enabled);
      if (!sprite.empty()) icon->sprite = sprite;
    }
    if (pauseWhileOpen) Pause();
  }
  // The base always gets true, whatever the caller passed: with play paused, a show on scaled time
  // would not advance.
  SettingsPopupBase::ShowView(std::move(onCompleted), true);
}

void SettingsGameplayPopupView::HideView(engine::Action<> onCompleted, bool) {
  // The pause ends as hiding starts, so play is already running during the hide motion.
  if (IsShow()) Resume();
  SettingsPopupBase::HideView(std::move(onCompleted), true);
}

void SettingsGameplayPopupView::HideViewInstant() {
  if (IsShow()) Resume();
  SettingsPopupBase::HideViewInstant();
}

void SettingsGameplayPopupView::OnHome() {
  UiSfx::Play(UiSound::Tap);
  // A locked button leaves the popup open and sends no HomeClicked. A punch strength of 0 drops
  // the haptic along with the movement.
  if (_homeLocked) {
    engine::UiButton* b = homeButton.Get();
    if (homeLockedPunch <= 0.0f || !b) return;
    _homePunch = Punch(*b, homeLockedPunch, homeLockedPunchDuration);
    HapticHelper::Nope();
    return;
  }
  // Hiding first gives the pause back, so HomeClicked listeners don't run under this popup's
  // pause.
  HideView();
  HomeClicked().Invoke();
}

// ---- menu popup -------------------------------------------------------------------------

void SettingsMenuPopupView::OnCreate() {
  SettingsPopupBase::OnCreate();
  if (engine::UiButton* b = languageButton.Get())
    b->OnClick().Add(engine::Action<>(this, &SettingsMenuPopupView::OnLanguage));
  if (engine::UiButton* b = privacyButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsMenuPopupView::OnPrivacy));
  if (engine::UiButton* b = termsButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsMenuPopupView::OnTerms));
  if (engine::UiButton* b = supportButton.Get()) b->OnClick().Add(engine::Action<>(this, &SettingsMenuPopupView::OnSupport));
}

void SettingsMenuPopupView::OnDestroy() {
  if (engine::UiButton* b = languageButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &SettingsMenuPopupView::OnLanguage));
  if (engine::UiButton* b = privacyButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &SettingsMenuPopupView::OnPrivacy));
  if (engine::UiButton* b = termsButton.Get()) b->OnClick().Remove(engine::Action<>(this, &SettingsMenuPopupView::OnTerms));
  if (engine::UiButton* b = supportButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &SettingsMenuPopupView::OnSupport));
  // The punch is bound to this popup and stopped before the base is torn down.
  Stop(_languagePunch);
  SettingsPopupBase::OnDestroy();
}

void SettingsMenuPopupView::OnLanguage() {
  UiSfx::Play(UiSound::Tap);
  engine::UiButton* b = languageButton.Get();
  if (b) _languagePunch = Punch(*b, 0.12f, 0.3f);  // there is no other language to pick
  HapticHelper::Nope();
}

void SettingsMenuPopupView::OnPrivacy() {
  UiSfx::Play(UiSound::Tap);
  // Without a bridge the button only plays its tap; the terms and support buttons behave the same
  // way.
  if (Bridge* bridge = Bridge::Instance()) bridge->PrivacyPolicy();
}

void SettingsMenuPopupView::OnTerms() {
  UiSfx::Play(UiSound::Tap);
  if (Bridge* bridge = Bridge::Instance()) bridge->TermsOfService();
}

void SettingsMenuPopupView::OnSupport() {
  UiSfx::Play(UiSound::Tap);
  if (Bridge* bridge = Bridge::Instance()) bridge->Support();
}

}  // namespace Quorvel::UI
