/*
 * Drives a button and a card from the tap events of a UITapHandler. Both find their parts in
 * OnCreate, subscribe in OnStart, and in OnDestroy stop their tweens and unsubscribe. A tap
 * handler first checks the current state, then changes it, plays sound and animation, and raises
 * the component's own event. The button adds timed states, cooldown and confirmation, which
 * OnUpdate ends by the clock; the card's timing lives in tween callbacks instead. Those callbacks
 * hold handles and look the component up again, since it may be gone by the time they run.
 */
#include "samples/input/touch/TapSamples.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/touch/TouchSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
using TapAction = engine::Action<const std::shared_ptr<TapData>&>;

// Prefers a source already on the object. Without one it adds a source only if asked, and
// otherwise returns an empty handle.
engine::Handle<engine::AudioSource> OwnOrAddedSource(engine::Component& c, bool add) {
  if (auto* s = c.GetComponent<engine::AudioSource>()) return engine::HandleOf(*s);
  if (!add) return {};
  engine::AudioSource& s = c.Owner().AddComponent<engine::AudioSource>();
  // The source is there for one-off sounds, so it must not start by itself.
  s.SetPlayOnAwake(false);
  return engine::HandleOf(s);
}
}  // namespace

// ---- TapButton ----

void TapButton::OnCreate() {
  // A handler assigned beforehand is kept; the object's own is only the fallback.
  if (!_tapHandler)
    if (auto* h = GetComponent<UI::UITapHandler>()) _tapHandler = engine::HandleOf(*h);
  if (auto* r = GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
  _audioSource = OwnOrAddedSource(*this, _clickSound != nullptr);
}

// The button type picks which tap event is listened to, once, here. Changing _buttonType
// afterwards does not move the subscription. Press and release are followed for every type.
void TapButton::OnStart() {
  if (UI::UITapHandler* h = _tapHandler.Get()) {
    switch (_buttonType) {
      case ButtonType::Normal:
        h->OnTap() += TapAction(this, &TapButton::OnSingleTap);
        break;
      case ButtonType::DoubleTap:
        h->OnDoubleTap() += TapAction(this, &TapButton::OnDoubleTapped);
        break;
      case ButtonType::Confirmation:
        h->OnTap() += TapAction(this, &TapButton::OnConfirmationTap);
        break;
      case ButtonType::Secret:
        h->OnTripleTap() += TapAction(this, &TapButton::OnTripleTapped);
        break;
    }
    h->Events.OnPressedEvent += engine::Action<>(this, &TapButton::OnPressed);
    h->Events.OnReleasedEvent += engine::Action<>(this, &TapButton::OnReleased);
    // Tells OnDestroy that there are subscriptions to remove.
    _bound = true;
  }
  SetLabel(_buttonLabel);
  UpdateButtonVisual();
  ShowCooldownText(false);
}

// The tweens are stopped before the early return, so they end even when the handler has already
// gone.
void TapButton::OnDestroy() {
  Samples::Touch::StopTween(_scaleSequence);
  Samples::Touch::StopTween(_shakeSequence);
  Samples::Touch::StopTween(_unlockSequence);
  UI::UITapHandler* h = _tapHandler.Get();
  if (!h || !_bound) return;
  // All four tap subscriptions are removed without consulting _buttonType, so teardown does not
  // depend on the type still being the one used in OnStart.
  h->OnTap() -= TapAction(this, &TapButton::OnSingleTap);
  h->OnDoubleTap() -= TapAction(this, &TapButton::OnDoubleTapped);
  h->OnTap() -= TapAction(this, &TapButton::OnConfirmationTap);
  h->OnTripleTap() -= TapAction(this, &TapButton::OnTripleTapped);
  h->Events.OnPressedEvent -= engine::Action<>(this, &TapButton::OnPressed);
  h->Events.OnReleasedEvent -= engine::Action<>(this, &TapButton::OnReleased);
}

void TapButton::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  _currentState = enabled ? ButtonState::Normal : ButtonState::Disabled;
  UpdateButtonVisual();
}

void TapButton::SetLabel(std::string label) {
  // Stored as well as shown, because the confirmation prompt overwrites the visible text and
  // EndConfirmation restores it from here.
  _buttonLabel = std::move(label);
  if (engine::UiText* t = _buttonText.Get()) t->text = _buttonLabel;
}

// Goes through the handler instead of calling OnSingleTap, so a simulated tap follows the
// handler's own route to whichever method is subscribed.
void TapButton::SimulateClick() {
  if (UI::UITapHandler* h = _tapHandler.Get()) h->SimulateTap();
}

void TapButton::ResetCooldown() {
  // Without this check, a call at the wrong moment would turn a disabled or warning button back to
  // Normal.
  if (_currentState != ButtonState::Cooldown) return;
  _currentState = ButtonState::Normal;
  UpdateButtonVisual();
  ShowCooldownText(false);
}

void TapButton::UpdateButtonVisual() {
  engine::UiImage* bg = _backgroundImage.Get();
  if (!bg) return;
  switch (_currentState) {
    case ButtonState::Normal:
      // Normal alone does not mean enabled: a button disabled while it waits for confirmation
      // returns to Normal when the wait times out, and must still look disabled.
      bg->color = _isEnabled ? _normalColor : _disabledColor;
      break;
    case ButtonState::Disabled:
    case ButtonState::Cooldown:
      bg->color = _disabledColor;
      break;
    case ButtonState::Warning:
      bg->color = _warningColor;
      break;
  }
}

// More than a query: a refusal plays the error sound, may shake the button and records a note, so
// call it once per attempt. Warning is let through, which is what allows the confirming second
// tap.
bool TapButton::CanInteract() {
  if (_isEnabled && _currentState != ButtonState::Cooldown) return true;
  Play(_errorSound);
  if (_enableShakeOnError) Shake();
  Samples::Note("TapButton.Refused");
  return false;
}

// The event is raised before the cooldown starts, so listeners still see the button in its state
// from before the cooldown.
void TapButton::OnSingleTap(const std::shared_ptr<TapData>&) {
  if (!CanInteract()) return;
  OnButtonClicked.Invoke(this);
  Play(_clickSound);
  PlayClickEffect();
  if (_enableCooldown) StartCooldown();
}

void TapButton::OnDoubleTapped(const std::shared_ptr<TapData>&) {
  if (!CanInteract()) return;
  OnButtonDoubleTapped.Invoke(this);
  Play(_doubleTapSound);
  PlayDoubleClickEffect();
  if (_enableCooldown) StartCooldown();
}

void TapButton::OnTripleTapped(const std::shared_ptr<TapData>&) {
  // Checks the enabled flag alone, so a triple tap is accepted during a cooldown, and a refused
  // one gives no error sound or shake.
  if (!_isEnabled) return;
  OnButtonTripleTapped.Invoke(this);
  Play(_tripleTapSound);
  PlayUnlockEffect();
}

// The first tap arms the button and the second, if it comes before the timeout, fires
// OnButtonClicked. Both play the click sound.
void TapButton::OnConfirmationTap(const std::shared_ptr<TapData>&) {
  if (!CanInteract()) return;
  if (_isWaitingConfirmation) {
    // Must come before StartCooldown, since it sets the state to Normal and would wipe out a
    // cooldown begun earlier. Coming before the event, it also lets listeners find the label
    // already restored.
    EndConfirmation();
    OnButtonClicked.Invoke(this);
    if (_enableCooldown) StartCooldown();
  } else {
    EnterWarningState();
  }
  Play(_clickSound);
}

void TapButton::EnterWarningState() {
  _isWaitingConfirmation = true;
  _confirmationEndTime = engine::Time::Now() + _confirmationTimeout;
  _currentState = ButtonState::Warning;
  if (engine::UiImage* bg = _backgroundImage.Get()) bg->color = _warningColor;
  // Written to the text directly, not through SetLabel, which would replace the stored label that
  // has to come back later.
  if (engine::UiText* t = _buttonText.Get()) t->text = "Tap again to confirm";
}

// Shared by the confirming tap and the timeout in OnUpdate; both leave the button in Normal with
// its own label.
void TapButton::EndConfirmation() {
  _isWaitingConfirmation = false;
  _currentState = ButtonState::Normal;
  if (engine::UiText* t = _buttonText.Get()) t->text = _buttonLabel;
  UpdateButtonVisual();
}

void TapButton::OnPressed() {
  if (!CanInteract()) return;
  // Paints the image without touching _currentState, so the next UpdateButtonVisual puts the
  // state's own colour back.
  if (engine::UiImage* bg = _backgroundImage.Get()) bg->color = _pressedColor;
}

void TapButton::StartCooldown() {
  _currentState = ButtonState::Cooldown;
  // An end time is stored instead of a running count, so OnUpdate can derive the remainder from
  // the clock at any frame rate.
  _cooldownEndTime = engine::Time::Now() + _cooldownDuration;
  ShowCooldownText(true);
}

void TapButton::ShowCooldownText(bool show) {
  if (engine::UiText* t = _cooldownText.Get()) t->Owner().SetActive(show);
}

void TapButton::OnUpdate() {
  const float now = engine::Time::Now();
  if (_currentState == ButtonState::Cooldown) {
    const float remaining = _cooldownEndTime - now;
    if (remaining <= 0.0f) {
      _currentState = ButtonState::Normal;
      UpdateButtonVisual();
      ShowCooldownText(false);
    } else if (engine::UiText* t = _cooldownText.Get()) {
      // Rounded up, so 2.3 seconds left shows 3 and 0.4 shows 1. Zero is not displayed, as the
      // branch above takes over at that point.
      t->text = engine::Format("{0}", static_cast<int>(std::ceil(remaining)));
    }
  }
  // Tested apart from the cooldown, since the waiting flag is independent of that state.
  if (_isWaitingConfirmation && now >= _confirmationEndTime) EndConfirmation();
}

// Plays count rounds of growing and shrinking one after another, taking 2 * duration * count in
// all: the double-tap effect's 0.08 with 2 rounds lasts 0.32 seconds.
void TapButton::ScalePulse(float scale, float duration, int count) {
  // Two pulses running together would both write the rect's scale, so the earlier one is stopped
  // first.
  Samples::Touch::StopTween(_scaleSequence);
  engine::UiRect* rect = _rectTransform.Get();
  if (!rect) return;
  engine::Sequence seq = engine::Tweens::MakeSequence();
  for (int i = 0; i < count; ++i) {
    seq.Then(engine::UiTweens::Scale(*rect, scale, duration).WithEase(engine::Ease::OutQuad));
    // Every round ends at scale 1, so the button returns to its normal size whatever scale the
    // pulse began from.
    seq.Then(engine::UiTweens::Scale(*rect, 1.0f, duration).WithEase(engine::Ease::OutQuad));
  }
  seq.BindTo(*this);
  // Clears the stored sequence on completion, so the field does not go on referring to a finished
  // one.
  seq.WhenCompleted([h = HandleAs<TapButton>()] {
    if (TapButton* b = h.Get()) b->_scaleSequence->Reset();
  });
  _scaleSequence = seq;
}

void TapButton::PlayClickEffect() {
  ScalePulse(1.1f, 0.1f, 1);
  Samples::PlayParticles(_clickParticles);
}

void TapButton::PlayDoubleClickEffect() {
  ScalePulse(1.15f, 0.08f, 2);
  for (int i = 0; i < 2; ++i) Samples::PlayParticles(_clickParticles);
}

// Runs through six colours in 0.5 seconds, returns to the normal colour in 0.1, then swells and
// settles in 0.6: about 1.2 seconds in sequence. A missing image or rect just drops its part.
void TapButton::PlayUnlockEffect() {
  Samples::Touch::StopTween(_unlockSequence);
  engine::Sequence seq = engine::Tweens::MakeSequence();
  if (engine::UiImage* bg = _backgroundImage.Get()) {
    const engine::Color rainbow[] = {{1, 0, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {0, 1, 0, 1},
                                     {0, 1, 1, 1}, {0, 0, 1, 1},                      {1, 0, 1, 1}};
    for (const engine::Color& c : rainbow)
      seq.Then(engine::UiTweens::ColorTo(*bg, c, 0.5f / 6.0f).WithEase(engine::Ease::Linear));
    seq.Then(engine::UiTweens::ColorTo(*bg, _normalColor, 0.1f).WithEase(engine::Ease::Linear));
  }
  if (engine::UiRect* rect = _rectTransform.Get()) {
    seq.Then(engine::UiTweens::Scale(*rect, 1.3f, 0.3f).WithEase(engine::Ease::OutElastic));
    seq.Then(engine::UiTweens::Scale(*rect, 1.0f, 0.3f).WithEase(engine::Ease::OutElastic));
  }
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<TapButton>()] {
    if (TapButton* b = h.Get()) b->_unlockSequence->Reset();
  });
  _unlockSequence = seq;
  for (int i = 0; i < 5; ++i) Samples::PlayParticles(_clickParticles);
}

// Swings sideways six times and then returns, seven steps of 0.05 or 0.35 seconds.
void TapButton::Shake() {
  Samples::Touch::StopTween(_shakeSequence);
  engine::UiRect* rect = _rectTransform.Get();
  if (!rect) return;
  // Every step is measured from this one position, so the offsets of +10 and -10 do not add up,
  // and the last step ends exactly on it.
  const engine::Vector2 p = rect->anchoredPosition();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  for (int i = 0; i < 6; ++i)
    seq.Then(engine::UiTweens::AnchorPos(*rect, p + engine::Vector2(i % 2 == 0 ? 10.0f : -10.0f, 0.0f), 0.05f)
                 .WithEase(engine::Ease::Linear));
  seq.Then(engine::UiTweens::AnchorPos(*rect, p, 0.05f).WithEase(engine::Ease::Linear));
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<TapButton>()] {
    if (TapButton* b = h.Get()) b->_shakeSequence->Reset();
  });
  _shakeSequence = seq;
}

void TapButton::Play(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audioSource, clip); }

// ---- TapCard ----

void TapCard::OnCreate() {
  if (!_tapHandler)
    if (auto* h = GetComponent<UI::UITapHandler>()) _tapHandler = engine::HandleOf(*h);
  if (!_cardTransform)
    if (auto* r = GetComponent<engine::UiRect>()) _cardTransform = engine::HandleOf(*r);
  _audioSource = OwnOrAddedSource(*this, _flipSound != nullptr);
}

// All three tap counts are bound together: one tap flips, two select, three mark as favourite.
void TapCard::OnStart() {
  if (UI::UITapHandler* h = _tapHandler.Get()) {
    h->OnTap() += TapAction(this, &TapCard::OnTapped);
    h->OnDoubleTap() += TapAction(this, &TapCard::OnDoubleTapped);
    h->OnTripleTap() += TapAction(this, &TapCard::OnTripleTapped);
    _bound = true;
  }
  LoadData();
  // Puts the card face down at the start, whatever the scene left active.
  ShowFace(false);
  if (engine::UiImage* border = _selectionBorder.Get()) border->Owner().SetActive(false);
  RefreshFavorite();
  TintRarity();
}

void TapCard::OnDestroy() {
  StopTweens();
  // Catches tweens registered against the card or its rect, beyond the five that StopTweens
  // reaches through fields.
  engine::Tweens::Kill(this);
  if (engine::UiRect* r = _cardTransform.Get()) engine::Tweens::Kill(r);
  UI::UITapHandler* h = _tapHandler.Get();
  if (!h || !_bound) return;
  h->OnTap() -= TapAction(this, &TapCard::OnTapped);
  h->OnDoubleTap() -= TapAction(this, &TapCard::OnDoubleTapped);
  h->OnTripleTap() -= TapAction(this, &TapCard::OnTripleTapped);
}

void TapCard::StopTweens() {
  Samples::Touch::StopTween(_autoFlipTimer);
  Samples::Touch::StopTween(_borderPulse);
  Samples::Touch::StopTween(_selectionBounce);
  Samples::Touch::StopTween(_favoritePop);
  Samples::Touch::StopTween(_flipSequence);
}

void TapCard::LoadData() {
  // A sprite without a name leaves the image as it is; the texts below are overwritten even when
  // empty.
  if (engine::UiImage* img = _frontImage.Get(); img && !_cardData.FrontSprite.empty()) img->sprite = _cardData.FrontSprite;
  if (engine::UiImage* img = _backImage.Get(); img && !_cardData.BackSprite.empty()) img->sprite = _cardData.BackSprite;
  if (engine::UiText* t = _cardNameText.Get()) t->text = _cardData.CardName;
  if (engine::UiText* t = _cardDescriptionText.Get()) t->text = _cardData.Description;
}

// Replaces content only. The face showing, the selection and the state are kept, so call ResetCard
// as well when the card is to start afresh.
void TapCard::SetCardData(const CardData& data) {
  _cardData = data;
  LoadData();
  RefreshFavorite();
  TintRarity();
}

// Switches both faces together, so one is active and the other is not.
void TapCard::ShowFace(bool front) {
  if (engine::Object* f = _frontFace.Get()) f->SetActive(front);
  if (engine::Object* b = _backFace.Get()) b->SetActive(!front);
}

void TapCard::RefreshFavorite() {
  if (engine::Object* icon = _favoriteIcon.Get()) icon->SetActive(_cardData.IsFavorite);
}

void TapCard::TintRarity() {
  engine::UiImage* frame = _rarityFrame.Get();
  if (!frame) return;
  switch (_cardData.Type) {
    case CardType::Rare:
      frame->color = _rareColor;
      break;
    case CardType::Epic:
      frame->color = _epicColor;
      break;
    case CardType::Legendary:
      frame->color = _legendaryColor;
      break;
    // Any type without a colour of its own gets the normal frame.
    default:
      frame->color = _normalColor;
      break;
  }
}

void TapCard::Play(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audioSource, clip); }

void TapCard::OnTapped(const std::shared_ptr<TapData>&) {
  // The Locked and Matched checks are made here, not in Flip, so a direct call to Flip can still
  // turn such a card.
  if (!_isAnimating && _currentState != CardState::Locked && _currentState != CardState::Matched) Flip();
}

// Turns the card in two halves of _flipDuration / 2 each: to 90 degrees, where it is edge-on, then
// on to 180 for face up or back to 0 for face down. The faces are swapped at the midpoint, when
// neither can be seen.
void TapCard::Flip() {
  if (_isAnimating) return;
  // Only FaceDown turns up; every other state, Selected included, turns down.
  const bool up = _currentState == CardState::FaceDown;
  // A flip made by hand replaces a pending automatic one, which would otherwise turn the card
  // again later.
  Samples::Touch::StopTween(_autoFlipTimer);
  _isAnimating = true;
  Samples::Touch::StopTween(_flipSequence);
  engine::Handle<TapCard> self = HandleAs<TapCard>();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  if (engine::UiRect* rect = _cardTransform.Get()) {
    engine::Transform& t = rect->Transform();
    seq.Then(engine::Tweens::RotateLocal(t, {0.0f, 90.0f, 0.0f}, _flipDuration / 2.0f).WithEase(engine::Ease::InQuad));
    // The state changes here along with the faces, so during the first half _currentState still
    // holds the old value.
    seq.ThenCall([self, up] {
      if (TapCard* c = self.Get()) {
        c->ShowFace(up);
        c->_currentState = up ? CardState::FaceUp : CardState::FaceDown;
      }
    });
    seq.Then(engine::Tweens::RotateLocal(t, {0.0f, up ? 180.0f : 0.0f, 0.0f}, _flipDuration / 2.0f)
                 .WithEase(engine::Ease::OutQuad));
  } else {
    // With no rect to rotate, waits of the same length stand in, so faces, state and the follow-up
    // keep the same timing.
    seq.Wait(_flipDuration / 2.0f);
    seq.ThenCall([self, up] {
      if (TapCard* c = self.Get()) {
        c->ShowFace(up);
        c->_currentState = up ? CardState::FaceUp : CardState::FaceDown;
      }
    });
    seq.Wait(_flipDuration / 2.0f);
  }
  seq.BindTo(*this);
  seq.WhenCompleted([self, up] {
    TapCard* c = self.Get();
    if (!c) return;
    c->_isAnimating = false;
    c->_flipSequence->Reset();
    // Only a flip to the front with a positive delay sets the timer; a delay of 0 leaves the card
    // up. When it fires, the state is checked again, so a card selected or matched in the meantime
    // stays as it is. The timer is unscaled and so ignores the game's time scale.
    if (up && c->_autoFlipBackDelay > 0.0f)
      c->_autoFlipTimer = engine::Tweens::After(c->_autoFlipBackDelay, [self] {
                            if (TapCard* card = self.Get()) {
                              card->_autoFlipTimer->Reset();
                              if (card->_currentState == CardState::FaceUp) card->Flip();
                            }
                          })
                              .Unscaled()
                              .BindTo(*c);
  });
  _flipSequence = seq;
  Play(_flipSound);
  // Raised as the flip begins, not when it ends. Listeners should use the passed value, as the
  // state has not changed yet.
  OnCardFlipped.Invoke(this, up);
}

void TapCard::OnDoubleTapped(const std::shared_ptr<TapData>&) {
  if (_isAnimating || _currentState == CardState::Locked || _currentState == CardState::Matched) return;
  // When a face-down card may not be selected, a double tap turns it over instead, and another
  // double tap after the flip selects it.
  if (_currentState == CardState::FaceDown && !_allowSelectWhenFaceDown) {
    Flip();
  } else if (_currentState == CardState::Selected) {
    Deselect();
  } else {
    Select();
  }
}

void TapCard::Select() {
  // Repeated here because Select can also be called without passing through the tap handler.
  if (_currentState == CardState::Locked || _currentState == CardState::Matched) return;
  _currentState = CardState::Selected;
  PulseBorder(true);
  Play(_selectSound);
  Bounce();
  OnCardSelected.Invoke(this);
}

void TapCard::Deselect() {
  // Does nothing unless the card is selected, so the event is not raised for a card that was not.
  if (_currentState != CardState::Selected) return;
  _currentState = CardState::FaceUp;
  PulseBorder(false);
  OnCardDeselected.Invoke(this);
}

void TapCard::PulseBorder(bool show) {
  Samples::Touch::StopTween(_borderPulse);
  engine::UiImage* border = _selectionBorder.Get();
  if (!border) return;
  engine::Transform& t = border->Transform();
  if (show) {
    border->Owner().SetActive(true);
    // Repeats without end, so it has to stay in _borderPulse, the field through which it is
    // stopped.
    _borderPulse = engine::Tweens::ScaleTo(t, 1.05f, _selectionDuration)
                       .WithEase(engine::Ease::InOutQuad)
                       .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo);
  } else {
    // The pulse can be cut off at any size up to 1.05, so the scale is put back before the border
    // is hidden.
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    border->Owner().SetActive(false);
  }
}

void TapCard::Bounce() {
  Samples::Touch::StopTween(_selectionBounce);
  engine::UiRect* rect = _cardTransform.Get();
  if (!rect) return;
  engine::Handle<TapCard> self = HandleAs<TapCard>();
  engine::Handle<engine::UiRect> r = _cardTransform;
  // Grows in 0.075 seconds, then starts the shrink from the completion callback. The second tween
  // takes over the same field, so StopTween reaches whichever half is running.
  _selectionBounce = engine::UiTweens::Scale(*rect, 1.1f, 0.075f).WithEase(engine::Ease::OutQuad).WhenCompleted([self, r] {
    TapCard* c = self.Get();
    engine::UiRect* rect2 = r.Get();
    if (!c || !rect2) return;
    c->_selectionBounce = engine::UiTweens::Scale(*rect2, 1.0f, 0.075f).WithEase(engine::Ease::OutQuad);
  });
}

// Has no state or animation check, so locked, matched and turning cards can be marked too. Each
// triple tap inverts the flag.
void TapCard::OnTripleTapped(const std::shared_ptr<TapData>&) {
  _cardData.IsFavorite = !_cardData.IsFavorite;
  RefreshFavorite();
  Play(_favoriteSound);
  if (engine::Object* icon = _favoriteIcon.Get()) {
    Samples::Touch::StopTween(_favoritePop);
    // Starts from zero so that the elastic tween makes the icon spring up to full size.
    icon->Transform().SetLocalScale(engine::Vector3::zero());
    _favoritePop = engine::Tweens::ScaleTo(icon->Transform(), 1.0f, 0.3f).WithEase(engine::Ease::OutElastic);
  }
  OnCardFavorited.Invoke(this);
}

// Sets the state without conditions; from then on single and double taps are ignored. The card is
// also faded to half opacity over half a second.
void TapCard::MarkAsMatched() {
  _currentState = CardState::Matched;
  Play(_matchSound);
  // Fades the object that holds the card's rect, or this one if there is no rect.
  engine::Object& card = _cardTransform.Get() ? _cardTransform.Get()->Owner() : Owner();
  engine::CanvasGroup* group = card.GetComponent<engine::CanvasGroup>();
  if (!group) group = &card.AddComponent<engine::CanvasGroup>();
  engine::UiTweens::Fade(*group, 0.5f, 0.5f);
}

void TapCard::ResetCard() {
  // Comes first, so that a flip in progress cannot swap the faces or set the state after the
  // reset.
  StopTweens();
  // Cleared by hand because it is otherwise cleared only when a flip completes; left set, it would
  // block every later flip.
  _isAnimating = false;
  _currentState = CardState::FaceDown;
  // A flip may have been stopped at any angle, so the rotation is set outright.
  if (engine::UiRect* rect = _cardTransform.Get()) rect->Transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  ShowFace(false);
  if (engine::UiImage* border = _selectionBorder.Get()) border->Owner().SetActive(false);
}

}  // namespace CoreModules::InputManagerSystem::Examples
