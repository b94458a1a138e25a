#pragma once
// The two settings popups over one base: the sound, music and vibration switches (their
// values live in the audio and haptic kits), the version label and the close button. The
// in-level popup pauses play while open through one pause request on the time authority and
// has a home button locked until the menu is unlocked; the menu popup adds language, privacy,
// terms and support buttons.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/resources/ConfigFields.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class ViewMotion;

namespace Quorvel::Performance {
class ITimeAuthority;
}

namespace Quorvel::UI {

struct TogglePair {
  std::string onSprite, offSprite;
  const std::string& Get(bool enabled) const { return enabled ? onSprite : offSprite; }
};

struct SettingsSpriteLibrary {
  TogglePair sound, music, vibration, home;
};
QV_CONFIG_FIELDS(TogglePair, onSprite, offSprite);
QV_CONFIG_FIELDS(SettingsSpriteLibrary, sound, music, vibration, home);

template <class Contract>
class SettingsPopupBase : public Contract {
 public:
  // Scene fields.
  std::shared_ptr<const SettingsSpriteLibrary> _sprites;
  engine::Handle<engine::UiButton> soundButton;
  engine::Handle<engine::UiImage> _soundImage;  // the button's own image when unset
  engine::Handle<engine::UiButton> musicButton;
  engine::Handle<engine::UiImage> _musicImage;
  engine::Handle<engine::UiButton> vibrationButton;
  engine::Handle<engine::UiImage> _vibrationImage;
  engine::Handle<engine::UiButton> closeButton;
  engine::Handle<engine::UiText> _txtVer;
  engine::Handle<ViewMotion> motion;

  const SettingsSpriteLibrary* Sprites() const { return _sprites.get(); }
  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Completes and kills the button's running tweens, then punches it on real time.
  engine::Tween Punch(engine::UiButton& button, float strength, float duration);

 private:
  void OnSound();
  void OnMusic();
  void OnVibration();
  void OnClose();
  void RefreshIcons();
  void RefreshIcon(const engine::Handle<engine::UiImage>& icon, const engine::Handle<engine::UiButton>& button,
                   const TogglePair SettingsSpriteLibrary::*pair, bool enabled);
};

class SettingsGameplayPopupView : public SettingsPopupBase<SettingsGameplayPopup> {
 public:
  // Scene fields.
  bool pauseWhileOpen = true;
  engine::Handle<engine::UiButton> homeButton;
  engine::Handle<engine::UiImage> homeImage;
  float homeLockedPunch = 0.25f;
  float homeLockedPunchDuration = 0.35f;
  // The authority asked for the pause; the installed default when unset.
  std::shared_ptr<Performance::ITimeAuthority> timeAuthority;

  void ConfigureHomeLockedPunch(float punch, float duration);
  void Pause();
  // Gives the pause request back: play runs at the scale it had when the popup opened.
  void Resume();
  bool HomeLocked() const { return _homeLocked; }
  bool Pausing() const { return _pauseTicket != 0; }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Performance::ITimeAuthority& Authority();
  void OnHome();

  bool _homeLocked = false;
  int _pauseTicket = 0;
  engine::Tween _homePunch;
};

class SettingsMenuPopupView : public SettingsPopupBase<SettingsMenuPopup> {
 public:
  // Scene fields.
  engine::Handle<engine::UiButton> languageButton;
  engine::Handle<engine::UiButton> privacyButton;
  engine::Handle<engine::UiButton> termsButton;
  engine::Handle<engine::UiButton> supportButton;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLanguage();
  void OnPrivacy();
  void OnTerms();
  void OnSupport();

  engine::Tween _languagePunch;
};

}  // namespace Quorvel::UI
