/*
 * Keeps one pill of text in step with the booster service. Each subscribed signal leads to
 * Refresh, Flash or a hide; Refresh asks ResolvedText what to say, Apply drops repeats, and Show
 * or Hide builds the motion. A flash takes over the pill for a while, and its timer hands control
 * back through Refresh. A tutorial step outranks both in Refresh. OnCreate must record the rest
 * pose before anything moves, because each motion starts from it or returns to it.
 */
#include "ui/screens/panels/BoosterNoticeView.h"

#include <algorithm>

#include "core/BoosterId.h"
#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/audio/AudioHelper.h"
#include "meta/boosters/BoosterCopy.h"
#include "meta/contracts/IBoosterService.h"
#include "ui/framework/contracts/UiSfx.h"

namespace Quorvel::UI {

using Boosters::BoosterCopy;
using Boosters::BoosterId;
using Core::GameServices;
using engine::Vector2;
using engine::Vector3;

BoosterNoticeView* BoosterNoticeView::EnsureIn(engine::Object* parent, const engine::UiText* styleSource) {
  if (!parent) return nullptr;
  auto found = parent->GetComponentsInChildren<BoosterNoticeView>(true);
  if (!found.empty()) return found.front();
  engine::Object& o = engine::Object::Create("BoosterNotice", parent->Transform());
  const bool wasActive = o.ActiveSelf();
  o.SetActive(false);  // the component reads its parts when it is created
  auto& rect = o.AddComponent<engine::UiRect>();
  // Anchored to the middle of the parent's bottom edge with a centred pivot, so the pill's centre
  // sits 735 units up and its 84 units of height cover 693 to 777.
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0.0f, 735.0f});
  rect.SetSizeDelta({640.0f, 84.0f});
  auto& image = o.AddComponent<engine::UiImage>();
  image.sprite = "pill_dark";
  image.type = engine::ImageType::Sliced;
  image.raycastTarget = false;
  auto& canvasGroup = o.AddComponent<engine::CanvasGroup>();
  engine::Object& l = engine::Object::Create("Label", o.Transform());
  auto& lr = l.AddComponent<engine::UiRect>();
  lr.SetAnchors({0, 0}, {1, 1});
  lr.SetOffsetMin({20.0f, 4.0f});
  lr.SetOffsetMax({-20.0f, -4.0f});
  auto& text = l.AddComponent<engine::UiText>();
  text.alignment = engine::TextAlignment::Center;
  text.wordWrapping = false;
  // The text stays on one line and shrinks from 40 down to 24 to fit, since wrapping is off and
  // the label has only 600 by 76 units inside its margins.
  text.enableAutoSizing = true;
  text.fontSizeMin = 24.0f;
  text.fontSizeMax = 40.0f;
  text.fontSize = 40.0f;
  text.color = {0.99f, 0.96f, 0.9f, 1.0f};
  text.raycastTarget = false;
  if (styleSource) text.font = styleSource->font;
  auto& notice = o.AddComponent<BoosterNoticeView>();
  // The handles are filled while the object is still off, so OnCreate keeps them and has nothing
  // to search for.
  notice.group = engine::HandleOf(canvasGroup);
  notice.pill = engine::HandleOf(rect);
  notice.label = engine::HandleOf(text);
  notice.pillImage = engine::HandleOf(image);
  o.SetActive(wasActive);
  return &notice;
}

// Fills only the handles that are still empty, from this object and its children, so a notice set
// up in a scene and one built by EnsureIn both work. A part that is not found leaves its handle
// empar, and the methods below check for that.
void BoosterNoticeView::OnCreate() {
  engine::Object& o = Owner();
  if (!group) {
    auto* g = o.GetComponent<engine::CanvasGroup>();
    group = engine::HandleOf(g ? *g : o.AddComponent<engine::CanvasGroup>());
  }
  if (!pill)
    if (auto* r = o.GetComponent<engine::UiRect>()) pill = engine::HandleOf(*r);
  if (!label) {
    auto texts = o.GetComponentsInChildren<engine::UiText>(true);
    if (!texts.empty()) label = engine::HandleOf(*texts.front());
  }
  if (!pillImage)
    if (auto* i = o.GetComponent<engine::UiImage>()) pillImage = engine::HandleOf(*i);
  // The pose and colour read here are the reference for all later motion. Reading them later, in
  // the middle of a rise or a punch, would make the pill drift a little with each show.
  if (engine::UiRect* p = pill.Get()) {
    _rest = p->anchoredPosition();
    _restScale = p->Transform().localScale();
  }
  if (engine::UiImage* i = pillImage.Get()) _pillRest = i->color;
  // Hidden by alpha while the object stays active, which matches _visible starting as false.
  if (engine::CanvasGroup* g = group.Get()) {
    g->alpha = 0.0f;
    g->blocksRaycasts = false;
    g->interactable = false;
  }
  for (engine::Graphic* graphic : o.GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
}

void BoosterNoticeView::OnStart() {
  if (!GameServices::TryGet(_bus)) return;  // hidden and inert
  Subscribe(true);
  Refresh();
}

// One list serves both directions, so a handler added here is also removed on destroy.
void BoosterNoticeView::Subscribe(bool on) {
  auto both = [&](auto method) {
    if (on)
      _bus->Subscribe(this, method);
    else
      _bus->Unsubscribe(this, method);
  };
  both(&BoosterNoticeView::OnBoosterStateChanged);
  both(&BoosterNoticeView::OnLockedTapped);
  both(&BoosterNoticeView::OnLevelLoaded);
  both(&BoosterNoticeView::OnLevelWon);
  both(&BoosterNoticeView::OnLevelLost);
  both(&BoosterNoticeView::OnReviveGranted);
  both(&BoosterNoticeView::OnTutorialStep);
  _subscribed = on;
}

void BoosterNoticeView::OnDestroy() {
  KillMotion();
  _flashTimer.Kill();
  if (_subscribed) {
    // The bus is looked up again and compared before use: if the service is gone or was replaced,
    // the stored pointer may no longer be valid and is left alone.
    Core::IEventBus* bus = nullptr;
    if (GameServices::TryGet(bus) && bus == _bus) Subscribe(false);
  }
}

// Picks one text for the whole row. A booster waiting for a target beats one that is merely
// active, and within each group the lowest id wins: with id 1 active and id 3 awaiting, id 3
// speaks. An active booster without a notice is passed over.
std::string BoosterNoticeView::ResolvedText() {
  if (!_boosters) GameServices::TryGet(_boosters);
  if (!_boosters || !_boosters->BoostersAllowed()) return {};
  // Ids are walked as 0 to 4, so a booster with a higher value would not be announced until this
  // count grows.
  constexpr int count = 5;
  for (int i = 0; i < count; ++i) {
    const auto id = static_cast<BoosterId>(i);
    if (_boosters->IsAwaitingTarget(id)) return BoosterCopy::Notice(id, true);
  }
  for (int i = 0; i < count; ++i) {
    const auto id = static_cast<BoosterId>(i);
    if (!_boosters->IsActive(id)) continue;
    std::string text = BoosterCopy::Notice(id, false);
    if (!text.empty()) return text;
  }
  return {};
}

void BoosterNoticeView::Refresh() {
  if (_tutorialSpeaking) {
    Hide();
    return;
  }
  // State changes during a flash are not lost: the flash timer calls Refresh, which reads the
  // service afresh.
  if (!_flashing) Apply(ResolvedText(), Tone::Info);
}

void BoosterNoticeView::Apply(const std::string& text, Tone tone) {
  if (text.empty()) {
    Hide();
    return;
  }
  if (_visible && text == _shown) return;
  // Must be read before Show, which sets _visible. The pop therefore sounds only when the pill
  // appears, not when its text changes.
  const bool wasHidden = !_visible;
  _shown = text;
  Show(text, tone);
  if (tone == Tone::Info && wasHidden && popSound) UiSfx::Play(UiSound::Pop);
}

void BoosterNoticeView::SetAlpha(float a) {
  if (engine::CanvasGroup* g = group.Get()) g->alpha = a;
}

void BoosterNoticeView::KillMotion() {
  _motion.Kill();
  _loop.Kill();
}

void BoosterNoticeView::AddDeniedShake(engine::Sequence& seq, float at) {
  engine::UiRect* p = pill.Get();
  if (!p || deniedShake <= 0.0f) return;
  // The tween holds a handle instead of the raw pointer, so it does nothing once the pill is gone.
  engine::Handle<engine::UiRect> h = pill;
  seq.At(at, engine::Tweens::Shake([h] { return h ? h->anchoredPosition() : Vector2{}; },
                                   [h](Vector2 v) {
                                     if (h) h->SetAnchoredPosition(v);
                                   },
                                   deniedShakeSeconds, Vector2{deniedShake, 0.0f}, 12, 0.0f, false, true));
}

void BoosterNoticeView::Show(const std::string& text, Tone tone) {
  if (engine::UiText* l = label.Get()) l->text = text;
  if (engine::UiImage* i = pillImage.Get()) i->color = tone == Tone::Denied ? deniedTint : _pillRest;
  // The old motion and the breathing loop write the same position, scale and alpha as the new
  // sequence, so they have to stop first.
  KillMotion();
  engine::UiRect* p = pill.Get();
  engine::CanvasGroup* g = group.Get();
  _motion = engine::Tweens::MakeSequence();
  _motion.Unscaled().BindTo(*this);
  // An already visible pill snaps to rest, because the killed motion may have left it halfway, and
  // then punches or shakes in place. A hidden one rises from below while fading in.
  if (_visible) {
    if (p) {
      p->SetAnchoredPosition(_rest);
      p->Transform().SetLocalScale(_restScale);
    }
    SetAlpha(1.0f);
    if (tone == Tone::Info && p) {
      engine::Handle<engine::UiRect> h = pill;
      _motion.At(0.0f, engine::Tweens::Punch([h] { return h ? h->Transform().localScale() : Vector3::one(); },
                                             [h](Vector3 v) {
                                               if (h) h->Transform().SetLocalScale(v);
                                             },
                                             _restScale * 0.08f, 0.25f, 6, 0.6f));
    } else if (tone == Tone::Denied) {
      AddDeniedShake(_motion, 0.0f);
    }
  } else {
    _visible = true;
    if (p) {
      p->SetAnchoredPosition(_rest - Vector2{0.0f, riseDistance});
      p->Transform().SetLocalScale(_restScale);
      engine::Tween rise = engine::UiTweens::AnchorPos(*p, _rest, showSeconds);
      if (showOvershoot > 0.0f)
        rise.WithEase(engine::Ease::OutBack, showOvershoot);
      else
        rise.WithEase(engine::Ease::OutCubic);
      _motion.At(0.0f, rise);
    }
    SetAlpha(0.0f);
    if (g) _motion.At(0.0f, engine::UiTweens::Fade(*g, 1.0f, showSeconds * 0.7f));
    // The shake waits for the rise, as both write the anchored position: with the defaults it runs
    // from 0.28 to 0.62 seconds.
    if (tone == Tone::Denied) AddDeniedShake(_motion, showSeconds);
  }
  _motion.ThenCall(engine::Action<>([this] {
    if (engine::UiRect* r = pill.Get()) r->SetAnchoredPosition(_rest);
    StartBreathing();
  }));
}

void BoosterNoticeView::StartBreathing() {
  _loop.Kill();
  engine::UiRect* p = pill.Get();
  if (!_visible || breathe <= 0.0f || !p) return;
  // Each half of the swing takes half the period: 0.55 seconds up to 1.035 times the rest scale,
  // then 0.55 back.
  _loop = engine::UiTweens::Scale(*p, _restScale * (1.0f + breathe), breatheSeconds * 0.5f)
              .WithEase(engine::Ease::InOutSine)
              .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
              .Unscaled();
}

void BoosterNoticeView::Hide() {
  _shown.clear();
  if (!_visible) return;
  // Cleared before the fade ends, so a Show during the fade takes the full entrance and a second
  // Hide does not restart the fade.
  _visible = false;
  KillMotion();
  _motion = engine::Tweens::MakeSequence();
  _motion.Unscaled().BindTo(*this);
  if (engine::CanvasGroup* g = group.Get()) _motion.At(0.0f, engine::UiTweens::Fade(*g, 0.0f, hideSeconds));
  if (engine::UiRect* p = pill.Get())
    _motion.At(0.0f, engine::UiTweens::AnchorPos(*p, _rest - Vector2{0.0f, 0.4f * riseDistance}, hideSeconds)
                         .WithEase(engine::Ease::InCubic));
  _motion.ThenCall(engine::Action<>([this] {
    if (engine::UiRect* r = pill.Get()) {
      r->SetAnchoredPosition(_rest);
      r->Transform().SetLocalScale(_restScale);
    }
  }));
}

void BoosterNoticeView::HideInstant() {
  _shown.clear();
  _visible = false;
  KillMotion();
  SetAlpha(0.0f);
  if (engine::UiRect* r = pill.Get()) {
    r->SetAnchoredPosition(_rest);
    r->Transform().SetLocalScale(_restScale);
  }
}

void BoosterNoticeView::Flash(const std::string& text, float seconds, Tone tone) {
  if (text.empty() || !pill || !group) return;
  _flashing = true;
  // A new flash replaces the old timer: with 1.9 seconds each, taps at 0 and 1.0 keep the notice
  // up until 2.9.
  _flashTimer.Kill();
  _flashTimer = engine::Tweens::After(std::max(0.2f, seconds), engine::Action<>([this] {
                  if (!_flashing) return;
                  _flashing = false;
                  Refresh();
                }))
                    .Unscaled()
                    .BindTo(*this);
  _shown.clear();  // the flash always shows, even with the text already up
  Apply(text, tone);
  if (tone == Tone::Denied && lockedSfx != AudioKit::AudioEventId::None) AudioKit::AudioHelper::Play(lockedSfx);
}

// Leaves the pill as it is; each caller follows with a hide.
void BoosterNoticeView::CancelFlash() {
  _flashTimer.Kill();
  _flashing = false;
}

void BoosterNoticeView::OnBoosterStateChanged(Signals::BoosterStateChangedSignal) { Refresh(); }
void BoosterNoticeView::OnReviveGranted(Signals::ReviveGrantedSignal) { Refresh(); }

void BoosterNoticeView::OnLockedTapped(Signals::BoosterLockedTappedSignal s) {
  if (!answerLockedTaps) return;
  Flash(BoosterCopy::LockedNotice(static_cast<BoosterId>(s.BoosterId), s.UnlockLevel, s.PlayerLevel), lockedSeconds,
        Tone::Denied);
}

void BoosterNoticeView::OnLevelLoaded(Signals::LevelLoadedSignal) {
  CancelFlash();
  HideInstant();
}
void BoosterNoticeView::OnLevelWon(Signals::LevelWonSignal) {
  CancelFlash();
  Hide();
}
void BoosterNoticeView::OnLevelLost(Signals::LevelLostSignal) {
  CancelFlash();
  Hide();
}

void BoosterNoticeView::OnTutorialStep(Signals::TutorialStepSignal s) {
  // Set before the branch, since Refresh would otherwise still see the step as speaking and hide
  // the notice.
  _tutorialSpeaking = s.Active;
  if (s.Active) {
    CancelFlash();
    Hide();
  } else {
    Refresh();
  }
}

}  // namespace Quorvel::UI
