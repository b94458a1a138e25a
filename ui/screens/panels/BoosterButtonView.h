#pragma once
// One button of the in-level booster row, bound to one booster. Each frame it mirrors the
// booster service (locked with its unlock level, charges, the "+" badge when empty, the
// running fill and label, a pulse while active or armed), touching only what changed. A tap
// activates, asks for a purchase (coins) or plays a rewarded ad (no coin economy); a tap on a
// locked booster shakes the lock and says so on the bus.

#include <memory>
#include <string>

#include "core/BoosterId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Object;
class UiButton;
class UiImage;
class UiText;
class UiRect;
}  // namespace engine

namespace Quorvel::Boosters {
class IBoosterService;
struct BoosterCatalog;
}  // namespace Quorvel::Boosters

namespace Quorvel::UI {

class BoosterButtonView : public engine::Component, public engine::IUiPointerClick {
 public:
  // Scene fields.
  Boosters::BoosterId booster = Boosters::BoosterId::BigCannon;
  engine::Handle<engine::UiButton> button;
  engine::Handle<engine::UiImage> iconImage;
  // Icons for an icon image without a sprite; BoosterCatalog::Default() when unset.
  std::shared_ptr<const Boosters::BoosterCatalog> catalog;
  engine::Handle<engine::Object> glyphLabel;
  engine::Handle<engine::UiImage> activeFill;
  engine::Handle<engine::Object> chargeBadge;
  engine::Handle<engine::UiText> chargeText;
  engine::Handle<engine::Object> plusBadge;
  engine::Handle<engine::Object> plusIcon;
  engine::Handle<engine::Object> videoIcon;
  engine::Handle<engine::UiText> remainingText;
  engine::Handle<engine::Object> lockedOverlay;
  engine::Handle<engine::UiText> lockLevelText;
  bool answerLockedTaps = true;
  float lockedShake = 16.0f;
  float lockedShakeSeconds = 0.32f;
  float lockedRepeatGuard = 0.2f;
  engine::Color readyTint{1, 1, 1, 1};
  engine::Color spentTint{0.45f, 0.45f, 0.45f, 1};
  float activatePunch = 0.28f;
  float activePulse = 0.05f;
  float armedPulse = 0.12f;
  float pulseSeconds = 0.8f;
  float enterSeconds = 0.32f;

  Boosters::BoosterId Booster() const { return booster; }
  void Refresh(bool force);
  void PlayEnter(float delay);
  void OnActivated();
  void OnPointerClick(const engine::PointerEvent& e) override;

  // Read-outs for tests.
  float PulseAmount() const { return _pulseAmount; }
  bool AdRunning() const { return _adRunning; }
  int BadgePunches() const { return _badgePunches; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool Resolve();
  void ApplyCatalogIcon();
  void OnPressed();
  void RunRewardedAd();
  void SetPulse(float amount);
  void ResumePulse();
  void ActivationPunch();
  void PunchBadge();
  void SetInteractable(bool on);

  Boosters::IBoosterService* _boosters = nullptr;
  engine::Vector3 _iconRestScale = engine::Vector3::one();
  float _pulseAmount = -1.0f;
  engine::Tween _pulse;
  engine::Tween _enter;
  engine::Tween _lockShakeTween;
  engine::Tween _badgePunch;
  double _lockedTapReadyAt = 0.0;
  engine::Handle<engine::UiRect> _lockRect;
  engine::Vector2 _lockRest;
  int _shownCharges = -1;
  bool _shownActive = false;
  bool _shownInteractable = true;
  bool _shownLocked = false;
  bool _lockedShownOnce = false;
  float _shownFill = -1.0f;
  std::string _shownRemaining;
  bool _adRunning = false;
  int _badgePunches = 0;
};

}  // namespace Quorvel::UI
