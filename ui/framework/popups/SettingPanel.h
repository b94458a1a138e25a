#pragma once
// What both settings panels share: the sound, music and vibration rows (an icon with an
// enabled and a disabled sprite each) and the version label ("v" and the build's version).

#include <string>

#include "engine/core/Handle.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class SettingPanel : public BaseView {
 public:
  engine::Handle<engine::UiImage> _soundImage;
  std::string _soundEnableSprite, _soundDisableSprite;
  engine::Handle<engine::UiImage> _musicImage;
  std::string _musicEnableSprite, _musicDisableSprite;
  engine::Handle<engine::UiImage> _vibrationImage;
  std::string _vibrationEnableSprite, _vibrationDisableSprite;
  engine::Handle<engine::UiText> _txtVer;

  void RefreshIcons();
  void RefreshSoundIcon();
  void RefreshMusicIcon();
  void RefreshVibrationIcon();

 protected:
  void OnCreate() override;
  // The three switches; the tap sound (none for the menu panel) is played by the caller.
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
};
