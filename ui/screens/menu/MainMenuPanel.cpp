/*
 * Runs the main menu: its level label and difficulty look, its entrance and exit, and the switch
 * between menu and gameplay music. ShowView refreshes the content before the base show, then
 * either plays the entrance or, while _introHeld is set, only poses the panel for it until
 * ReleaseIntro. HideView plays an exit first and hands the real hide over as its completion, so
 * the panel still counts as shown in between. The hide paths clear _introHeld, so a late
 * ReleaseIntro does nothing on a hidden menu.
 */
#include "ui/screens/menu/MainMenuPanel.h"

#include <algorithm>

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/levels/ILevelRepository.h"
#include "kits/haptics/HapticHelper.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/MetaGates.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/screens/menu/MenuMotions.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using Level::LevelDifficulty;
using Panels::Stop;

// Difficulties without a badge give an empty name, which ApplyDifficulty takes as the order to
// switch the badge off.
std::string MenuSpriteLibrary::GetBadgeSprite(LevelDifficulty difficulty) const {
  switch (difficulty) {
    case LevelDifficulty::SuperHard: return badgeSuperHard;
    case LevelDifficulty::Hard: return badgeHard;
    default: return {};
  }
}

void MainMenuPanel::EnterMenuMusic() { Meta::MusicDirector::EnterMenu(); }
void MainMenuPanel::EnterGameplayMusic() { Meta::MusicDirector::EnterGameplay(); }

void MainMenuPanel::OnCreate() {
  // Without the library the Play button keeps the sprite set in the scene, and the badge is hidden
  // for every difficulty.
  if (!_sprites)
    engine::Log::Warning("[" + Owner().Name() + "] Missing MenuSpriteLibrary — Play sẽ giữ sprite authored.", this);
  if (engine::UiButton* b = playButton.Get()) b->OnClick().Add(engine::Action<>(this, &MainMenuPanel::OnPlay));
  if (engine::UiButton* b = settingsButton.Get())
    b->OnClick().Add(engine::Action<>(this, &MainMenuPanel::OnSettings));
  // The music follows the view events, so whichever path raises them switches the track. OnDestroy
  // has to remove the same two static functions.
  ViewShown().Add(engine::Action<>(&MainMenuPanel::EnterMenuMusic));
  ViewHidden().Add(engine::Action<>(&MainMenuPanel::EnterGameplayMusic));
}

void MainMenuPanel::OnDestroy() {
  if (engine::UiButton* b = playButton.Get()) b->OnClick().Remove(engine::Action<>(this, &MainMenuPanel::OnPlay));
  if (engine::UiButton* b = settingsButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &MainMenuPanel::OnSettings));
  ViewShown().Remove(engine::Action<>(&MainMenuPanel::EnterMenuMusic));
  ViewHidden().Remove(engine::Action<>(&MainMenuPanel::EnterGameplayMusic));
  CancelExit();
  Stop(_badgePop);
  PlayClicked().Clear();
  SettingsClicked().Clear();
  BaseView::OnDestroy();
}

void MainMenuPanel::OnPlay() {
  HapticKit::HapticHelper::GemSelect();
  UiSfx::Play(UiSound::Play);
  PlayClicked().Invoke();
}

// Play button position as a fraction of the screen: pixel (540, 480) on a 1080 x 1920 screen gives
// (0.5, 0.25). Without a button, or with a screen size below 1 that could not be divided by, it is
// the centre.
engine::Vector2 MainMenuPanel::PlayButtonViewportPoint() const {
  const engine::UiButton* b = playButton.Get();
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (!b || w < 1 || h < 1) return {0.5f, 0.5f};
  const engine::Vector3 p = b->Transform().position();  // screen-space canvas: pixels
  return {p.x / static_cast<float>(w), p.y / static_cast<float>(h)};
}

void MainMenuPanel::CancelExit() { Stop(_exit); }

// Despite the name, true lets the group receive taps and false makes them pass through.
void MainMenuPanel::Block(bool on) {
  if (engine::CanvasGroup* g = CanvasGroup.Get()) g->blocksRaycasts = on;
}

void MainMenuPanel::ShowView(engine::Action<> onCompleted, bool) {
  // Read before anything changes. A show during a running exit finds the panel still shown, so it
  // cancels the exit and takes taps again, but neither refreshes nor replays the entrance.
  const bool wasShown = IsShow();
  CancelExit();
  if (!wasShown) Refresh();
  Block(true);
  BaseView::ShowView(std::move(onCompleted), true);
  if (wasShown || !IsShow()) return;
  if (_introHeld)
    PrepareEntrance();
  else
    PlayEntrance();
}

// Puts the panel in its starting pose without playing. The badge goes to zero scale here because
// PlayEntrance pops it separately from the motion.
void MainMenuPanel::PrepareEntrance() {
  if (ViewMotion* m = motion.Get()) m->PrepareShow();
  Stop(_badgePop);
  if (engine::UiImage* badge = difficultyBadge.Get()) badge->Transform().SetLocalScale(engine::Vector3::zero());
}

void MainMenuPanel::PlayEntrance() {
  _introHeld = false;
  if (!IsShow()) return;
  if (ViewMotion* m = motion.Get()) m->PlayShow();
  engine::UiImage* badge = difficultyBadge.Get();
  // For a level without a badge the entrance ends here; Refresh must therefore have set the
  // badge's active state beforehand.
  if (!badge || !badge->Owner().ActiveInHierarchy()) return;
  auto* r = badge->Owner().GetComponent<engine::UiRect>();
  if (!r) return;
  Stop(_badgePop);
  // The pop waits for badgePunchDelay, and the badge would be seen at full size meanwhile if it
  // were not shrunk first.
  r->SetLocalScale(engine::Vector3::zero());
  _badgePop = engine::UiTweens::Scale(*r, engine::Vector3::one(), 0.35f)
                  .WithEase(engine::Ease::OutBack)
                  .WithDelay(badgePunchDelay)
                  .Unscaled()
                  .BindTo(*this);
}

void MainMenuPanel::Refresh() {
  // The clamp below turns a stored level 130 into 100 when the repository has 100 levels. With no
  // repository the stored number is shown as it is and the difficulty stays Normal, as it also
  // does when the level fails to load.
  int level = Meta::GameProgress::CurrentLevel();
  Level::ILevelRepository* repository = nullptr;
  const bool known = Core::GameServices::TryGet(repository) && repository;
  // A stored level past the last (an edited file, a smaller set of levels) plays the last one.
  if (known && repository->LevelCount() >= 1) level = std::min(level, repository->LevelCount());
  if (engine::UiText* t = playLabel.Get()) t->text = engine::Format(LevelFormat, level);
  LevelDifficulty difficulty = LevelDifficulty::Normal;
  Level::LevelPtr data;
  if (known && repository->TryLoad(level, data) && data) difficulty = data->difficulty;
  ApplyDifficulty(difficulty);
}

void MainMenuPanel::ApplyDifficulty(LevelDifficulty difficulty) {
  if (_sprites)
    if (engine::UiImage* play = playButtonImage.Get()) {
      const std::string& sprite = _sprites->GetPlaySprite(difficulty);
      // An empty name leaves the sprite already on the button.
      if (!sprite.empty()) play->sprite = sprite;
    }
  engine::UiImage* badge = difficultyBadge.Get();
  if (!badge) return;
  const std::string sprite = _sprites ? _sprites->GetBadgeSprite(difficulty) : std::string();
  badge->Owner().SetActive(!sprite.empty());
  if (sprite.empty()) return;
  // _sprites needs no check here: a non-empty badge name can only have come from it.
  if (!_sprites->badgeFrame.empty()) badge->sprite = _sprites->badgeFrame;
  if (engine::UiImage* word = difficultyBadgeLabel.Get()) word->sprite = sprite;
  FitBadge(sprite);
}

// Sizes the frame to the word as drawn at the label's height. A 300 x 100 sprite in a 200 x 40
// label is 120 wide, so a padding of 16 gives a frame of 152; a 600 x 100 sprite would need 240,
// is held to the label's 200 and gives 232. A padding of zero or less turns the fitting off, and
// the frame's height is kept.
void MainMenuPanel::FitBadge(const std::string& sprite) {
  engine::UiImage* badge = difficultyBadge.Get();
  engine::UiImage* word = difficultyBadgeLabel.Get();
  if (badgeSidePadding <= 0.0f || !badge || !word) return;
  const auto found = engine::UiAtlases::FindSprite(sprite);
  auto* wordRect = word->Owner().GetComponent<engine::UiRect>();
  auto* frame = badge->Owner().GetComponent<engine::UiRect>();
  if (!found || !wordRect || !frame || found->rect.height <= 0.0f || wordRect->rect().height <= 0.0f) return;
  const float h = wordRect->rect().height;
  const float width = std::min(wordRect->rect().width, found->rect.width / found->rect.height * h) + 2.0f * badgeSidePadding;
  frame->SetSizeDelta({width, frame->sizeDelta().y});
}

void MainMenuPanel::HideView(engine::Action<> onCompleted, bool) {
  // A second hide during a running exit is dropped together with its onCompleted.
  if (!IsShow() || _exit.IsActive()) return;
  _introHeld = false;
  if (Menu::PlayExit(motion.Get(), _exit, *this,
                     engine::Action<>([this, onCompleted] { BaseView::HideView(onCompleted, true); })))
    Block(false);  // IsShow stays true until the motion's hide ends
}

void MainMenuPanel::HideViewInstant() {
  _introHeld = false;
  // The exit is cancelled before the base hide, as its completion would hide the panel a second
  // time.
  CancelExit();
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  BaseView::HideViewInstant();
}

// Shows the menu already settled but with its entrance held, for use under something that covers
// it. If the panel is already shown, nothing changes, not even the hold.
void MainMenuPanel::ShowCovered() {
  if (IsShow()) return;
  _introHeld = true;
  ShowView({}, true);
  CompleteShowTweens();
}

// May be called before the menu is shown: the flag alone then makes the next ShowView pose the
// panel instead of playing.
void MainMenuPanel::HoldIntro() {
  _introHeld = true;
  if (IsShow()) PrepareEntrance();
}

void MainMenuPanel::ReleaseIntro() {
  if (_introHeld) PlayEntrance();
}

void MainMenuPanel::DismissAtBoot() {
  if (IsShow()) {
    HideViewInstant();
    return;
  }
  // The panel is not shown, so the base hide is skipped and its end state is set by hand:
  // transparent, inactive, and gameplay music started directly because no ViewHidden handler is
  // relied on here.
  _introHeld = false;
  CancelExit();
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  if (engine::CanvasGroup* g = CanvasGroup.Get()) g->alpha = 0.0f;
  Owner().SetActive(false);
  Meta::MusicDirector::EnterGameplay();
}

}  // namespace Quorvel::UI
