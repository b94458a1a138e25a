#pragma once
// The menu settings panel: the three switches (no tap sound of their own), the version, and
// links to the terms of service and the privacy policy through the game bridge.

#include "ui/framework/popups/SettingPanel.h"

class Setting : public SettingPanel {
 public:
  engine::Handle<engine::UiText> _termsOfServicesButton;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void OnSoundButtonClick() { ToggleSound(); }
  void OnMusicButtonClick() { ToggleMusic(); }
  void OnVibrationButtonClick() { ToggleVibration(); }
  void OnTermsOfServicesButtonClick();
  void OnPrivacyButtonClick();
  void OnSupportButtonClick() {}
  void OnLanguageButtonClick() {}
};
