#pragma once
// The main menu over the loaded level: the play button with the level number and its
// difficulty look (play sprite and badge), the settings button, and an entrance that can be
// held while a cover is still up. Its visibility switches the music between the menu and the
// gameplay playlists.

#include <memory>
#include <string>

#include "core/LevelDifficulty.h"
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

namespace Quorvel::UI {

// Sprite names of the play button and the difficulty badge.
struct MenuSpriteLibrary {
  std::string playNormal, playHard;
  std::string badgeFrame, badgeHard, badgeSuperHard;

  // Hard and super-hard share the hard play sprite.
  const std::string& GetPlaySprite(Level::LevelDifficulty difficulty) const {
    return difficulty == Level::LevelDifficulty::Normal ? playNormal : playHard;
  }
  // Empty for a normal level.
  std::string GetBadgeSprite(Level::LevelDifficulty difficulty) const;
};
QV_CONFIG_FIELDS(MenuSpriteLibrary, playNormal, playHard, badgeFrame, badgeHard, badgeSuperHard);

class MainMenuPanel : public MainMenuView {
 public:
  static constexpr const char* LevelFormat = "Level {0}";

  // Scene fields.
  engine::Handle<engine::UiButton> playButton;
  engine::Handle<engine::UiImage> playButtonImage;
  engine::Handle<engine::UiText> playLabel;
  engine::Handle<engine::UiImage> difficultyBadge;
  engine::Handle<engine::UiImage> difficultyBadgeLabel;
  float badgeSidePadding = 30.0f;
  engine::Handle<engine::UiButton> settingsButton;
  std::shared_ptr<const MenuSpriteLibrary> _sprites;
  engine::Handle<ViewMotion> motion;
  float badgePunchDelay = 0.28f;

  engine::Vector2 PlayButtonViewportPoint() const override;
  bool IsIntroHeld() const { return _introHeld; }
  bool ExitPending() const { return _exit.IsActive(); }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  void Refresh();
  void ShowCovered() override;
  void HoldIntro() override;
  void ReleaseIntro() override;
  void DismissAtBoot() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnPlay();
  void OnSettings() { SettingsClicked().Invoke(); }
  void PrepareEntrance();
  void PlayEntrance();
  void ApplyDifficulty(Level::LevelDifficulty difficulty);
  void FitBadge(const std::string& sprite);
  void CancelExit();
  void Block(bool on);
  static void EnterMenuMusic();
  static void EnterGameplayMusic();

  engine::Tween _exit;
  engine::Tween _badgePop;
  bool _introHeld = false;
};

}  // namespace Quorvel::UI
