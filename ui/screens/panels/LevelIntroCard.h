#pragma once
// The level title card: a copy of the level label slams in large at the centre over a dark
// band (with "HARD LEVEL!" / "SUPER HARD!" on harder levels), holds, then flies into the
// label's place and shrinks to it. The real label is hidden meanwhile and revealed at the
// landing (Landed). A shot or a tutorial step hurries it.

#include "core/LevelDifficulty.h"
#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"

namespace engine {
class Object;
class CanvasGroup;
class UiRect;
class UiImage;
class UiText;
}  // namespace engine

namespace Quorvel::UI {

struct LevelIntroSettings {
  bool enabled = true;
  bool onFromMenu = true, onBoot = true, onNextLevel = true;
  bool onReplay = false, onDirect = false;
  float titleScale = 2.3f;
  float slamFromMultiplier = 1.9f;
  float slamSeconds = 0.2f;
  float impactPunch = 0.22f;
  float centerOffsetY = 160.0f;
  float holdSeconds = 0.5f;
  float flySeconds = 0.4f;
  float hurryFlySeconds = 0.2f;
  float landPunch = 0.28f;
  float bandAlpha = 0.42f;
  float bandHeight = 300.0f;
  bool showDifficulty = true;
  engine::Color hardColor{1.0f, 0.42f, 0.25f, 1.0f};
  engine::Color superHardColor{1.0f, 0.18f, 0.32f, 1.0f};
  float difficultyShake = 12.0f;
  bool haptics = true;
  bool sounds = true;

  // The impact's punch and the difficulty line's pop and shake, from the impact on.
  static constexpr float ImpactPunchSeconds = 0.28f;
  static constexpr float LinePopDelay = 0.06f, LinePopSeconds = 0.3f;
  static constexpr float LineShakeDelay = 0.11f, LineShakeSeconds = 0.45f;

  bool ShouldPlay(Signals::PresentCause cause) const;
  // When an unhurried card lands: the hold starts once the impact's punch and the difficulty
  // line's pop and shake are over, so a harder level's card lands later.
  float TotalSeconds(Level::LevelDifficulty difficulty = Level::LevelDifficulty::Normal) const;
};

class LevelIntroLayout {
 public:
  LevelIntroLayout() = delete;
  static engine::Vector3 CenteredLocalPosition(engine::Vector2 parentCenter, float offsetY,
                                               engine::Vector2 textBoundsCenter, float scale);
  static engine::Vector3 RelativeScale(engine::Vector3 targetLossy, engine::Vector3 parentLossy);
};

class LevelIntroCard : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> group;
  engine::Handle<engine::UiRect> band;
  engine::Handle<engine::UiImage> bandImage;
  engine::Handle<engine::UiText> title;
  engine::Handle<engine::UiText> difficultyLine;

  // The card under `parent` (inactive ones included), or a new inactive one built there.
  static LevelIntroCard* EnsureIn(engine::Object& parent);

  bool Play(engine::UiText* target, Level::LevelDifficulty difficulty, const LevelIntroSettings* settings);
  void Hurry();
  void Cancel() { Finish(false, true); }
  void Finish(bool landed, bool deactivate);

  engine::Event<>& Landed() { return landed_; }
  bool IsPlaying() const { return _playing; }
  bool IsFlying() const { return _flying; }
  int Impacts() const { return _impacts; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Impact();
  void BeginFlight(float seconds);
  void RevealTarget();

  engine::Event<> landed_;
  bool _playing = false;
  LevelIntroSettings _settings;
  bool _hasSettings = false;
  engine::Handle<engine::UiText> _target;
  float _targetAlpha = 1.0f;
  bool _targetHidden = false;
  engine::Sequence _intro;
  engine::Tween _fly;
  bool _flying = false;
  engine::Vector2 _flyFrom;
  engine::Vector3 _flyFromScale = engine::Vector3::one();
  int _impacts = 0;
  bool _introDetached = false;  // a hurried intro's end starts no flight
};

}  // namespace Quorvel::UI
