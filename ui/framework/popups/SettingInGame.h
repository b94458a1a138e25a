#pragma once
// The in-level settings panel: the three switches with the tap sound, the version, a home
// button that can be locked (a locked tap shakes it and plays the refusal vibration), and a
// pause of play while the panel is up. The pause is one request held on the time
// authority from the first show to the hide, so a second show keeps the scale remembered at
// the first.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/popups/SettingPanel.h"

namespace engine {
class UiButton;
class UiOutline;
}  // namespace engine

namespace Quorvel::Performance {
class ITimeAuthority;
}

class SettingInGame : public SettingPanel {
 public:
  engine::Event<> HomeClicked;
  std::function<bool()> HomeEnabledResolver;
  engine::Handle<engine::UiButton> homeButton;
  engine::Handle<engine::UiImage> homeImage;
  std::string homeEnableSprite, homeDisableSprite;
  engine::Handle<engine::UiOutline> homeOutline;
  engine::Color homeEnableOutline = engine::Color::white();
  engine::Color homeDisableOutline = engine::Color::white();
  float homeLockedPunch = 0.25f;
  float homeLockedPunchDuration = 0.35f;
  // The authority asked for the pause; the installed default when unset.
  std::shared_ptr<Quorvel::Performance::ITimeAuthority> timeAuthority;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void Pause();
  void Resume();
  void ConfigureHomeLockedPunch(float punch, float duration);
  void OnHomeButtonClick();
  void OnCloseClick() { HideView(); }
  void OnSoundButtonClick();
  void OnMusicButtonClick();
  void OnVibrationButtonClick();

  bool HomeLocked() const { return _homeLocked; }
  bool Pausing() const { return _pauseTicket != 0; }

 protected:
  void OnDestroy() override;

 private:
  Quorvel::Performance::ITimeAuthority& Authority();
  void RefreshHome();
  void PlayLockedShake();
  static void PlayTap();

  bool _homeLocked = false;
  int _pauseTicket = 0;
  engine::Tween _shake;
};
