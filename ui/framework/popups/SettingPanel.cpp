/*
 * Keeps the shared switch rows in step with the audio and haptic kits. Each toggle changes the kit
 * first and then redraws its icon from the kit's own answer, so the panel holds no copy of the
 * settings.
 */
#include "ui/framework/popups/SettingPanel.h"

#include "core/LocalStorage.h"
#include "engine/devices/Application.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"

namespace {
void SetIcon(const engine::Handle<engine::UiImage>& image, bool on, const std::string& onSprite,
             const std::string& offSprite) {
  if (engine::UiImage* i = image.Get()) i->sprite = on ? onSprite : offSprite;
}
}  // namespace

void SettingPanel::OnCreate() {
  // Written once at creation; RefreshIcons leaves the label alone.
  if (engine::UiText* t = _txtVer.Get()) t->text = "v" + engine::Application::Version();
}

void SettingPanel::RefreshSoundIcon() {
  SetIcon(_soundImage, AudioKit::AudioHelper::SoundEnabled(), _soundEnableSprite, _soundDisableSprite);
}
void SettingPanel::RefreshMusicIcon() {
  SetIcon(_musicImage, AudioKit::AudioHelper::MusicEnabled(), _musicEnableSprite, _musicDisableSprite);
}
void SettingPanel::RefreshVibrationIcon() {
  SetIcon(_vibrationImage, HapticKit::HapticHelper::IsEnabled(), _vibrationEnableSprite, _vibrationDisableSprite);
}
void SettingPanel::RefreshIcons() {
  RefreshSoundIcon();
  RefreshMusicIcon();
  RefreshVibrationIcon();
}

void SettingPanel::ToggleSound() {
  AudioKit::AudioHelper::ToggleSound();
  RefreshSoundIcon();
}

void SettingPanel::ToggleMusic() {
  AudioKit::AudioHelper::ToggleMusic();
  RefreshMusicIcon();
  // Runs after the toggle, so the background music is updated under the new setting.
  AudioKit::AudioHelper::UpdateSoundBG();
}

void SettingPanel::ToggleVibration() {
  // Vibration is flipped in two places, the stored setting and the haptic helper; the icon follows
  // the helper.
  LocalStorage::SetVibrationEnable(!LocalStorage::VibrationEnable());
  HapticKit::HapticHelper::Toggle();
  RefreshVibrationIcon();
}
