#pragma once
// The small banner of the in-level display that says what an active booster expects, and
// for a moment why a locked booster cannot be used (the denied tone, with a shake and the
// locked sound). Silent while a tutorial step speaks. All motion is unscaled and bound to it.

#include <string>

#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "kits/audio/AudioEventId.h"

namespace engine {
class CanvasGroup;
class UiRect;
class UiText;
class UiImage;
}  // namespace engine

namespace Quorvel::Core {
class IEventBus;
}
namespace Quorvel::Boosters {
class IBoosterService;
}

namespace Quorvel::UI {

class BoosterNoticeView : public engine::Component {
 public:
  enum class Tone : int { Info = 0, Denied = 1 };

  // Scene fields.
  engine::Handle<engine::CanvasGroup> group;
  engine::Handle<engine::UiRect> pill;
  engine::Handle<engine::UiText> label;
  float showSeconds = 0.28f;
  float hideSeconds = 0.16f;
  float riseDistance = 36.0f;
  float showOvershoot = 1.3f;
  float breathe = 0.035f;
  float breatheSeconds = 1.1f;
  bool popSound = true;
  bool answerLockedTaps = true;
  float lockedSeconds = 1.9f;
  engine::Handle<engine::UiImage> pillImage;
  engine::Color deniedTint{0.38f, 0.08f, 0.12f, 0.88f};
  float deniedShake = 20.0f;
  float deniedShakeSeconds = 0.34f;
  AudioKit::AudioEventId lockedSfx = AudioKit::AudioEventId::TovarBoosterLocked;

  // The notice under `parent` (inactive ones included), or a new one built there; null for a
  // missing parent. `styleSource` lends its font.
  static BoosterNoticeView* EnsureIn(engine::Object* parent, const engine::UiText* styleSource);

  void Refresh();
  void Flash(const std::string& text, float seconds, Tone tone);
  void Hide();
  void HideInstant();

  bool IsVisible() const { return _visible; }
  bool IsFlashing() const { return _flashing; }
  const std::string& ShownText() const { return _shown; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::string ResolvedText();
  void Apply(const std::string& text, Tone tone);
  void Show(const std::string& text, Tone tone);
  void AddDeniedShake(engine::Sequence& seq, float at);
  void StartBreathing();
  void CancelFlash();
  void KillMotion();
  void SetAlpha(float a);
  void Subscribe(bool on);

  void OnBoosterStateChanged(Signals::BoosterStateChangedSignal s);
  void OnLockedTapped(Signals::BoosterLockedTappedSignal s);
  void OnLevelLoaded(Signals::LevelLoadedSignal s);
  void OnLevelWon(Signals::LevelWonSignal s);
  void OnLevelLost(Signals::LevelLostSignal s);
  void OnReviveGranted(Signals::ReviveGrantedSignal s);
  void OnTutorialStep(Signals::TutorialStepSignal s);

  Core::IEventBus* _bus = nullptr;
  Boosters::IBoosterService* _boosters = nullptr;
  bool _subscribed = false;
  std::string _shown;
  bool _visible = false;
  engine::Vector2 _rest;
  engine::Vector3 _restScale = engine::Vector3::one();
  engine::Color _pillRest = engine::Color::white();
  engine::Sequence _motion;
  engine::Tween _loop;
  bool _flashing = false;
  engine::Tween _flashTimer;
  bool _tutorialSpeaking = false;
};

}  // namespace Quorvel::UI
