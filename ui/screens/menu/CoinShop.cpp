/*
 * Lays out the coin shop, hands out its rewarded-ad packs and counts down the wait between them.
 * The page binds each configured pack to the card at the same index; a card click comes back as
 * that index, runs the ad as a transaction with the board locked, and ends in a grant or a
 * refusal. _busy marks the transaction and also keeps the page from being hidden normally. Redraw
 * fills the cards before stacking the sections, because the stack is built from measured heights.
 * Layout glide, exit motion and countdown are separate tweens, stopped whenever the page state
 * changes under them.
 */
#include "ui/screens/menu/CoinShop.h"

#include <algorithm>
#include <cmath>

#include "core/FormatUtils.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/screens/menu/MenuMotions.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/screens/menu/ShopSectionStack.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using engine::Vector2;
using engine::Vector3;
using Panels::Stop;

// Forces loaded values into ranges the page can work with. The nested scopes give each entry its
// place in the list, so a clamp on the second pack's coins is attributed to packs, 1, coins. The
// kind clamp relies on Paid and RewardedAd being the first and last enumerators. Coins are at
// least 1, and the cooldown tops out at 604800 seconds, one week.
void SanitizeConfig(CoinShopConfig& config) {
  {
    engine::ConfigFieldScope list("packs");
    for (std::size_t i = 0; i < config.packs.size(); ++i) {
      engine::ConfigFieldScope entry(i);
      engine::ClampConfigField("kind", config.packs[i].kind, PackKind::Paid, PackKind::RewardedAd);
      engine::ClampConfigField("coins", config.packs[i].coins, 1, 100000000);
    }
  }
  engine::ClampConfigField("freeCooldownSeconds", config.freeCooldownSeconds, 0, 7 * 24 * 3600);
  engine::ClampConfigField("shortPageAnchor", config.shortPageAnchor, 0.0f, 1.0f);
  engine::ClampConfigField("relayoutGlideSeconds", config.relayoutGlideSeconds, 0.0f, 2.0f);
  engine::ClampConfigField("settleStagger", config.settleStagger, 0.0f, 0.5f);
}

// The result is never null: a failed load logs a warning and returns the same object, so callers
// need no separate fallback.
std::shared_ptr<const CoinShopConfig> CoinShopConfig::Load() {
  auto config = std::make_shared<CoinShopConfig>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *config))
    engine::Log::Warning("[CoinShop] No CoinShopConfig asset; the built-in free pack is used.");
  return config;
}

// ---- card -------------------------------------------------------------------------------

void CoinShopPackView::OnCreate() {
  if (engine::UiButton* b = freeButton.Get()) b->OnClick().Add(engine::Action<>(this, &CoinShopPackView::OnFree));
}

void CoinShopPackView::OnDestroy() {
  if (engine::UiButton* b = freeButton.Get()) b->OnClick().Remove(engine::Action<>(this, &CoinShopPackView::OnFree));
  Stop(_feedback);
  // Releases the closure and whatever it captured; OnFree tests for an empty callback.
  _onClicked = nullptr;
}

void CoinShopPackView::SetValueRank(float rank01) {
  // Interpolates linearly from the low to the high end of the range: rank 0 gives x, 0.5 the
  // midpoint, 1 gives y. Ranks outside 0 to 1 are clamped.
  if (UiSparkleEmitter* s = iconSparkles.Get())
    s->SetIntensity(sparkleIntensityRange.x + std::clamp(rank01, 0.0f, 1.0f) * (sparkleIntensityRange.y - sparkleIntensityRange.x));
}

void CoinShopPackView::SetSparklesActive(bool on) {
  if (UiSparkleEmitter* s = iconSparkles.Get()) s->Owner().SetActive(on);
}

void CoinShopPackView::Burst(int count) {
  // Sparkles switched off for a card without an icon, or hidden with their parent, emit nothing.
  if (UiSparkleEmitter* s = iconSparkles.Get(); s && s->Owner().ActiveInHierarchy()) s->Burst(count);
}

void CoinShopPackView::OnFree() {
  if (_onClicked) _onClicked();
}

void CoinShopPackView::Present(const CoinShopPack* pack, std::function<void()> onClicked) {
  // A null pack hides the card and returns, so its earlier content and callback stay in place
  // until the next real pack.
  Owner().SetActive(pack != nullptr);
  if (!pack) return;
  _onClicked = std::move(onClicked);
  _rewarded = pack->kind == PackKind::RewardedAd;
  const bool hasIcon = !pack->icon.empty();
  if (engine::UiImage* i = iconImage.Get()) {
    i->sprite = pack->icon;
    i->SetEnabled(hasIcon);
  }
  SetSparklesActive(hasIcon);
  if (engine::UiText* t = amountText.Get()) t->text = Util::FormatUtils::Count(pack->coins);
  if (engine::UiButton* b = freeButton.Get()) b->Owner().SetActive(_rewarded);
  // Starts the card in its ready state; the page applies the real remaining time straight after
  // binding the packs.
  SetCooldown(0);
  SetInteractable(true);
}

// Applies to rewarded cards alone. It sets the button's interactable state as well as the caption,
// so calling it can unlock a card; a page in the middle of a transaction has to lock the board
// again afterwards.
void CoinShopPackView::SetCooldown(int secondsRemaining) {
  engine::UiButton* b = freeButton.Get();
  if (!_rewarded || !b) return;
  const bool ready = secondsRemaining < 1;
  b->SetInteractable(ready);
  if (engine::Object* v = freeVideoIcon.Get()) v->SetActive(ready);
  if (engine::UiText* t = freeText.Get())
    t->text = ready ? std::string(FreeCaption) : Util::FormatUtils::FormatSecondsTime(secondsRemaining);
}

void CoinShopPackView::SetInteractable(bool value) {
  if (engine::UiButton* b = freeButton.Get()) b->SetInteractable(value);
}

engine::UiRect* CoinShopPackView::Target() const {
  if (engine::UiRect* f = frame.Get()) return f;
  return Owner().GetComponent<engine::UiRect>();
}

// Prefers the icon's rectangle, then the card's own, and returns an empty handle if neither
// exists. A handle is returned because the card may be gone when the position is used.
engine::Handle<engine::UiRect> CoinShopPackView::CoinAnchor() const {
  if (engine::UiImage* i = iconImage.Get())
    if (auto* r = i->Owner().GetComponent<engine::UiRect>()) return engine::HandleOf(*r);
  if (auto* r = Owner().GetComponent<engine::UiRect>()) return engine::HandleOf(*r);
  return {};
}

void CoinShopPackView::PlayGranted() {
  engine::UiRect* t = Target();
  Stop(_feedback);
  if (t) {
    // The stopped animation may have left the frame between sizes, so the punch starts from full
    // scale.
    t->SetLocalScale(Vector3::one());
    _feedback = engine::Tweens::PunchScale(t->Transform(), Vector3::one() * grantedPunch, 0.45f, 6, 0.7f)
                    .Unscaled()
                    .BindTo(*this);
  }
  Burst(grantedSparkleBurst);
}

// A softer version of the granted feedback, at 0.35 of its punch strength. The inactive check
// keeps hidden cards from starting tweens.
void CoinShopPackView::PlaySettle(float delay) {
  engine::UiRect* t = Target();
  if (!Owner().ActiveInHierarchy() || !Enabled() || !t) return;
  Stop(_feedback);
  t->SetLocalScale(Vector3::one());
  // Integer division: 14 would give 3, and anything below 4 would give 0, so the floor of 1 keeps
  // at least one sparkle.
  const int burst = std::max(1, grantedSparkleBurst / 4);
  _feedback = engine::Tweens::PunchScale(t->Transform(), Vector3::one() * (grantedPunch * 0.35f), 0.35f, 5, 0.6f)
                  .WithDelay(std::max(0.0f, delay))
                  .Unscaled()
                  .BindTo(*this)
                  .WhenStarted(engine::Action<>([this, burst] { Burst(burst); }));
}

void CoinShopPackView::PlayRejected() {
  Stop(_feedback);
  engine::UiRect* t = Owner().GetComponent<engine::UiRect>();
  if (!t) return;
  _feedback = Menu::ShakeSideways(*t, rejectedShake, 12, 90.0f, *this);
}

// ---- page -------------------------------------------------------------------------------

void CoinShopPage::OnCreate() {
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Add(engine::Action<>(this, &CoinShopPage::OnCloseButtonCLick));
  if (engine::UiRect* r = OwnRect()) r->DimensionsChanged().Add(engine::Action<>(this, &CoinShopPage::OnResized));
  // These buffers are reused by each layout pass, so restacking a few sections needs no new
  // allocation.
  _stackVisible.reserve(4);
  _stackHeights.reserve(4);
  _stackTops.reserve(4);
}

void CoinShopPage::OnDestroy() {
  if (engine::UiButton* b = closeButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &CoinShopPage::OnCloseButtonCLick));
  if (engine::UiRect* r = OwnRect()) r->DimensionsChanged().Remove(engine::Action<>(this, &CoinShopPage::OnResized));
  Stop(_exit);
  StopTicker();
  KillLayoutMotion();
  BaseView::OnDestroy();
}

engine::UiRect* CoinShopPage::OwnRect() const { return Owner().GetComponent<engine::UiRect>(); }

void CoinShopPage::Block(bool on) {
  if (engine::CanvasGroup* g = CanvasGroup.Get()) g->blocksRaycasts = on;
}

// Returns NoFreeCoins when there is no config, no cooldown or no rewarded pack, so a caller can
// tell "nothing to wait for" from a remaining time of 0.
int CoinShopPage::SecondsUntilFreeCoinReady() const {
  if (!config || config->freeCooldownSeconds < 1) return NoFreeCoins;
  const bool hasFree = std::any_of(config->packs.begin(), config->packs.end(),
                                   [](const CoinShopPack& p) { return p.kind == PackKind::RewardedAd; });
  if (!hasFree) return NoFreeCoins;
  return Meta::ShopFreeCoins::SecondsRemaining(config->freeCooldownSeconds);
}

void CoinShopPage::ShowView(engine::Action<> onCompleted, bool) {
  const bool wasShown = IsShow();
  // A pending exit must be cancelled first, since its completion would hide the page just shown.
  // Block(true) then undoes the input block that the exit had set.
  Stop(_exit);
  KillLayoutMotion();
  _flyOrigin = {};
  _busy = false;
  Block(true);
  BaseView::ShowView(std::move(onCompleted), true);
  // Runs even if the page was already visible, so a repeated show refreshes the cards; the sound,
  // show motion and ticker belong to a fresh opening alone.
  Redraw(false);
  if (wasShown || !IsShow()) return;
  UiSfx::Play(UiSound::OpenShop);
  if (ViewMotion* m = motion.Get()) m->PlayShow();
  StartTicker();
}

// The order matters: presenting changes which cards are visible and how tall the sections are,
// stacking measures them, and the cooldown then corrects the free buttons. The first and third
// steps enable buttons, so a running transaction locks the board again last.
void CoinShopPage::Redraw(bool glide) {
  PresentPacks();
  StackSections(glide);
  RefreshCooldown();
  if (_busy) SetBoardInteractable(false);
}

void CoinShopPage::PresentPacks() {
  const std::size_t configured = config ? config->packs.size() : 0;
  const std::size_t shown = std::min(configured, packs.size());
  int maxCoins = 0;
  // Only packs that have a card count towards the maximum; a larger pack beyond the last card
  // would otherwise dim all the visible ones.
  for (std::size_t i = 0; i < shown; ++i) maxCoins = std::max(maxCoins, config->packs[i].coins);
  engine::Handle<CoinShopPage> self = engine::HandleOf(*this);
  for (std::size_t i = 0; i < packs.size(); ++i) {
    CoinShopPackView* card = packs[i].Get();
    if (!card) continue;
    // Cards beyond the configured packs get null and hide themselves.
    const CoinShopPack* pack = i < configured ? &config->packs[i] : nullptr;
    // The card may outlive the page: its click holds a handle, never `this`.
    card->Present(pack, [self, i] {
      if (CoinShopPage* p = self.Get()) p->OnPackClicked(i);
    });
    if (pack && maxCoins >= 1)
      card->SetValueRank(std::sqrt(static_cast<float>(pack->coins) / static_cast<float>(maxCoins)));
  }
}

void CoinShopPage::OnPackClicked(std::size_t index) {
  // The index was captured when the card was bound, so it is checked again against the config in
  // use now.
  if (_busy || !config || index >= config->packs.size()) return;
  const CoinShopPack& pack = config->packs[index];
  CoinShopPackView* card = index < packs.size() ? packs[index].Get() : nullptr;
  if (pack.kind == PackKind::RewardedAd) BuyWithAd(pack, card);
}

void CoinShopPage::BuyWithAd(const CoinShopPack& pack, CoinShopPackView* card) {
  const int cooldown = config ? config->freeCooldownSeconds : 0;
  // Readiness is asked again at the click, because the card's state was painted earlier and may be
  // out of date.
  if (!Meta::ShopFreeCoins::IsReady(cooldown)) {
    Refuse(card);
    return;
  }
  UiSfx::Play(UiSound::PurchaseClick);
  BeginTransaction();
  // The answer may come after the page or the card is gone: both are held as handles.
  engine::Handle<CoinShopPage> self = engine::HandleOf(*this);
  engine::Handle<CoinShopPackView> cardHandle = card ? engine::HandleOf(*card) : engine::Handle<CoinShopPackView>{};
  // Copied because the ad can outlast the config that pack refers to; the callbacks must not keep
  // the reference.
  const int coins = pack.coins;
  const std::string placement = config ? config->freeAdPlacement : std::string("coin_shop_free");
  Meta::AdServices::Rewarded().Show(
      [self, cardHandle, coins] {
        // Claimed before the grant, so the cooldown refresh inside GrantPack already shows the new
        // waiting time.
        Meta::ShopFreeCoins::MarkClaimed();
        if (CoinShopPage* p = self.Get())
          p->GrantPack(coins, cardHandle.Get(), Meta::ResourceAnalytics::ReasonShopFreeAd, "");
        else
          Award(coins, Meta::ResourceAnalytics::ReasonShopFreeAd, "");  // earned: paid even with the page gone
      },
      [self, cardHandle] {
        if (CoinShopPage* p = self.Get()) {
          // The transaction ends before the refusal plays, so the board is usable again and the
          // final refresh has the last word on the free buttons.
          p->EndTransaction();
          p->Refuse(cardHandle.Get());
        }
      },
      placement);
}

void CoinShopPage::Refuse(CoinShopPackView* card) {
  if (card) card->PlayRejected();
  HapticKit::HapticHelper::Nope();
  RefreshCooldown();
}

void CoinShopPage::GrantPack(int coins, CoinShopPackView* card, const std::string& reason, const std::string& itemId) {
  if (card) {
    // The origin is stored before the award is published, so a listener that asks for it while
    // handling the signal gets this card. The page is still busy at that point, and a HideView
    // from such a listener is ignored.
    _flyOrigin = card->CoinAnchor();
    card->PlayGranted();
  }
  Award(coins, reason, itemId);
  HapticKit::HapticHelper::LevelComplete();
  EndTransaction();
  RefreshCooldown();
}

// Non-positive amounts are dropped. With an event bus this method only announces the award and
// leaves the wallet alone; the direct Add is the route for when no bus is registered. It uses no
// page state, which lets the ad callback call it after the page is gone.
void CoinShopPage::Award(int coins, const std::string& reason, const std::string& itemId) {
  if (coins <= 0) return;
  Core::IEventBus* bus = Panels::RegisteredBus();
  if (!bus) {
    if (Meta::PlayerWallet* wallet = Meta::PlayerWallet::Current()) wallet->Add(coins);
    return;
  }
  bus->Publish(Signals::CoinsAwardedSignal(coins, coins, reason, itemId, false));
}

void CoinShopPage::BeginTransaction() {
  _busy = true;
  SetBoardInteractable(false);
}

void CoinShopPage::EndTransaction() {
  _busy = false;
  SetBoardInteractable(true);
}

void CoinShopPage::SetBoardInteractable(bool value) {
  for (auto& c : packs)
    if (CoinShopPackView* card = c.Get()) card->SetInteractable(value);
  // Unlocking enables each card alike, so the cooldown is applied again to disable the free ones
  // still waiting.
  if (value) RefreshCooldown();
}

void CoinShopPage::RefreshCooldown() {
  const int seconds = config ? Meta::ShopFreeCoins::SecondsRemaining(config->freeCooldownSeconds) : 0;
  for (auto& c : packs)
    if (CoinShopPackView* card = c.Get(); card && card->IsRewardedAd()) card->SetCooldown(seconds);
}

void CoinShopPage::StartTicker() {
  StopTicker();
  // With the free pack ready, or no cooldown configured, there is nothing to count and no tween is
  // started.
  if (!config || config->freeCooldownSeconds <= 0 || Meta::ShopFreeCoins::IsReady(config->freeCooldownSeconds)) return;
  Tick();
}

void CoinShopPage::Tick() {
  _cooldownTicker.Reset();
  // Readiness is read before the cards are painted. If the wait ends between the two, one more
  // tick follows and paints the ready state, so the countdown cannot stop on a stale caption.
  const bool ready = !config || Meta::ShopFreeCoins::IsReady(config->freeCooldownSeconds);
  RefreshCooldown();
  if (ready) return;
  _cooldownTicker = engine::Tweens::After(1.0f, engine::Action<>(this, &CoinShopPage::Tick)).Unscaled().BindTo(*this);
}

void CoinShopPage::StopTicker() { Stop(_cooldownTicker); }

void CoinShopPage::KillLayoutMotion() { Stop(_glide); }

void CoinShopPage::StackSections(bool glide) {
  KillLayoutMotion();
  engine::UiRect::ForceUpdate();  // the heights of sections just shown
  _stackVisible.clear();
  // Visible sections and heights are filled side by side, and the solved tops are read by the same
  // index, so a hidden section must be left out of both and takes up no space.
  _stackHeights.clear();
  for (auto& s : sections)
    if (engine::UiRect* r = s.Get(); r && r->Owner().ActiveSelf()) {
      _stackVisible.push_back(r);
      _stackHeights.push_back(r->rect().height);
    }
  engine::UiScrollRect* sc = scroll.Get();
  engine::UiRect* content = sc ? sc->content.Get() : nullptr;
  engine::UiRect* viewport = sc ? sc->viewport.Get() : nullptr;
  // A scroll view without an assigned viewport is measured by the parent of its content. If that
  // fails too, the height is 0.
  if (!viewport && content)
    if (engine::Transform* parent = content->Transform().parent()) viewport = parent->Owner().GetComponent<engine::UiRect>();
  const float viewportHeight = viewport ? viewport->rect().height : 0.0f;
  const float anchor = config ? config->shortPageAnchor : 0.0f;
  const ShopSectionStackResult result = ShopSectionStack::Solve(_stackHeights, viewportHeight, anchor, _stackTops);
  float p = 0.0f;
  if (content) {
    // Remembers the scroll offset before the content is put back to 0. Adding it to each section's
    // position below cancels the jump, so the sections appear to stay where the player saw them.
    p = content->anchoredPosition().y;
    content->SetSizeDelta({content->sizeDelta().x, result.ContentHeight});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0.0f});
  }
  if (sc) {
    // Leftover scroll momentum would otherwise pull the content away from the position just set.
    sc->StopMovement();
    sc->vertical = result.Scrollable;
  }
  const float duration = glide && config ? config->relayoutGlideSeconds : 0.0f;
  bool moved = false;
  for (std::size_t i = 0; i < _stackVisible.size(); ++i) {
    engine::UiRect* r = _stackVisible[i];
    const float t = _stackTops[i];
    const float y = r->anchoredPosition().y;
    // Compares where the section is seen with where it must go. With offset 120, position -400 and
    // top 300 the gap is 20, so it starts at -280 and glides to -300. Gaps under half a unit, or a
    // zero duration, are placed at once.
    if (duration <= 0.0f || std::fabs(p + y + t) < 0.5f) {
      r->SetAnchoredPosition({r->anchoredPosition().x, -t});
      continue;
    }
    r->SetAnchoredPosition({r->anchoredPosition().x, p + y});
    // The sequence is created for the first section that needs to move. If none does, _glide stays
    // inactive and no settle animation follows.
    if (!moved) {
      _glide = engine::Tweens::MakeSequence();
      _glide.Unscaled().BindTo(*this);
    }
    moved = true;
    engine::Handle<engine::UiRect> h = engine::HandleOf(*r);
    // All sections start together at time 0. Each tween holds a handle, so a section destroyed
    // during the glide is skipped, and OutBack carries it slightly past its target before it comes
    // to rest.
    _glide.At(0.0f, engine::Tweens::To([h] { return h ? h->anchoredPosition().y : 0.0f; },
                                       [h](float v) {
                                         if (h) h->SetAnchoredPosition({h->anchoredPosition().x, v});
                                       },
                                       -t, duration)
                        .WithEase(engine::Ease::OutBack, 1.1f));
  }
  if (moved)
    _glide.WhenCompleted(engine::Action<>([this] {
      _glide.Reset();
      PlaySettle();
    }));
}

void CoinShopPage::PlaySettle() {
  if (packs.empty() || !config || config->settleStagger < 0.0f) return;
  int n = 0;
  for (auto& c : packs)
    if (CoinShopPackView* card = c.Get(); card && card->Owner().ActiveInHierarchy())
      card->PlaySettle(config->settleStagger * static_cast<float>(n++));
}

void CoinShopPage::OnResized() {
  // Restacking stops the glide, so size changes raised during one are ignored, as are those on a
  // page that is hidden or leaving.
  if (IsShow() && !_exit.IsActive() && !_glide.IsActive()) StackSections(false);
}

void CoinShopPage::HideView(engine::Action<> onCompleted, bool) {
  // A request during a transaction, on a hidden page or during a running exit is ignored, and its
  // onCompleted is not called. This also keeps a double tap from playing the sound or the exit
  // twice.
  if (_busy || !IsShow() || _exit.IsActive()) return;
  UiSfx::Play(UiSound::ExitShop);
  StopTicker();
  if (Menu::PlayExit(motion.Get(), _exit, *this, engine::Action<>([this, onCompleted] {
        KillLayoutMotion();
        BaseView::HideView(onCompleted, true);
      })))
    Block(false);  // shown until the motion's hide ends
}

// Unlike HideView this does not check _busy, so a page can go while an ad is pending; the ad
// callbacks cope through their handles. The motion is returned to its rest pose so the next show
// does not start from a half-played exit.
void CoinShopPage::HideViewInstant() {
  Stop(_exit);
  StopTicker();
  KillLayoutMotion();
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
