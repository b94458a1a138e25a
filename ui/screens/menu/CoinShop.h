#pragma once
// The coin shop page: a vertical stack of sections in a scroll view whose coin packs are
// cards. The free pack grants coins after a rewarded ad and then waits out a cooldown, shown
// on its card as a count-down. Coins are paid through the bus (CoinsAwardedSignal), or
// straight into the wallet without one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"
#include "engine/resources/ConfigFields.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class Object;
class UiButton;
class UiImage;
class UiRect;
class UiScrollRect;
class UiText;
}  // namespace engine

class ViewMotion;

namespace Quorvel::UI {

class UiSparkleEmitter;

// Only rewarded packs have a route here; a card of another kind shows its coins and does
// nothing when tapped.
enum class PackKind : int { Paid = 0, RewardedAd = 1 };
QV_ENUM_NAMES(PackKind, Paid, RewardedAd)

struct CoinShopPack {
  PackKind kind = PackKind::RewardedAd;
  int coins = 550;
  std::string icon;  // sprite name; empty: none
};

struct CoinShopConfig {
  static constexpr const char* ResourceName = "CoinShopConfig";

  std::vector<CoinShopPack> packs{CoinShopPack{PackKind::RewardedAd, 50, {}}};
  std::string freeAdPlacement = "coin_shop_free";
  int freeCooldownSeconds = 0;
  float shortPageAnchor = 0.45f;
  float relayoutGlideSeconds = 0.5f;
  float settleStagger = 0.04f;

  // The code defaults overridden by the asset; a missing asset keeps them with a warning.
  static std::shared_ptr<const CoinShopConfig> Load();
};
QV_CONFIG_FIELDS(CoinShopPack, kind, coins, icon);
QV_CONFIG_FIELDS(CoinShopConfig, packs, freeAdPlacement, freeCooldownSeconds, shortPageAnchor, relayoutGlideSeconds,
                 settleStagger);
// Every number in its sound range, each clamped with a warning (run once the asset is read).
void SanitizeConfig(CoinShopConfig& config);

class CoinShopPackView : public engine::Component {
 public:
  static constexpr const char* FreeCaption = "Free";

  // Scene fields.
  engine::Handle<engine::UiRect> frame;  // the card itself when unset
  engine::Handle<engine::UiImage> iconImage;
  engine::Handle<engine::UiText> amountText;
  engine::Handle<engine::UiButton> freeButton;
  engine::Handle<engine::UiText> freeText;
  engine::Handle<engine::Object> freeVideoIcon;
  engine::Handle<UiSparkleEmitter> iconSparkles;
  engine::Vector2 sparkleIntensityRange{0.55f, 1.6f};
  int grantedSparkleBurst = 14;
  float grantedPunch = 0.16f;
  float rejectedShake = 22.0f;

  // Null pack: the card is deactivated.
  void Present(const CoinShopPack* pack, std::function<void()> onClicked);
  void SetCooldown(int secondsRemaining);
  void SetInteractable(bool value);
  void SetValueRank(float rank01);
  void PlayGranted();
  void PlaySettle(float delay);
  void PlayRejected();
  engine::Handle<engine::UiRect> CoinAnchor() const;
  bool IsRewardedAd() const { return _rewarded; }
  bool Animating() const { return _feedback.IsActive(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnFree();
  engine::UiRect* Target() const;
  void Burst(int count);
  void SetSparklesActive(bool on);

  std::function<void()> _onClicked;
  engine::Tween _feedback;
  bool _rewarded = false;
};

class CoinShopPage : public CoinShopPopup {
 public:
  // Scene fields.
  std::shared_ptr<const CoinShopConfig> config;
  std::vector<engine::Handle<CoinShopPackView>> packs;  // index-aligned with config->packs
  engine::Handle<engine::UiScrollRect> scroll;
  std::vector<engine::Handle<engine::UiRect>> sections;  // top to bottom, under the content
  engine::Handle<engine::UiButton> closeButton;
  engine::Handle<ViewMotion> motion;

  bool HasCloseButton() const override { return static_cast<bool>(closeButton); }
  int SecondsUntilFreeCoinReady() const override;
  RectHandle CoinFlyOrigin() const override { return _flyOrigin; }
  bool IsClosing() const override { return _exit.IsActive(); }
  bool IsBusy() const { return _busy; }
  bool Gliding() const { return _glide.IsActive(); }
  bool Ticking() const { return _cooldownTicker.IsActive(); }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  void PlayCloseSound() override {}

  void SetBoardInteractable(bool value);
  void GrantPack(int coins, CoinShopPackView* card, const std::string& reason, const std::string& itemId);
  static void Award(int coins, const std::string& reason, const std::string& itemId);
  void BuyWithAd(const CoinShopPack& pack, CoinShopPackView* card);
  void BeginTransaction();
  void EndTransaction();
  void KillLayoutMotion();
  // Stacks the sections again, with a glide when asked.
  void Redraw(bool glide);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PresentPacks();
  void OnPackClicked(std::size_t index);
  void Refuse(CoinShopPackView* card);
  void RefreshCooldown();
  void StartTicker();
  void Tick();
  void StopTicker();
  void StackSections(bool glide);
  void PlaySettle();
  void OnResized();
  void Block(bool on);
  engine::UiRect* OwnRect() const;

  RectHandle _flyOrigin;
  bool _busy = false;
  engine::Tween _exit;
  engine::Tween _cooldownTicker;
  engine::Sequence _glide;
  std::vector<engine::UiRect*> _stackVisible;
  std::vector<float> _stackHeights, _stackTops;
};

}  // namespace Quorvel::UI
