/*
 * Turns single, double and triple taps into the behaviour of two scene components, each keeping
 * one current state that its callbacks and its public methods share. A scene fills the public
 * fields while the object is still inactive and then activates it, so the lifecycle methods meet
 * finished values. Results leave as events that carry the sender, and on the button also through
 * overridable actions. Other scene objects are reached through handles, which are resolved with
 * Get when needed and can come back null.
 */
#pragma once
// Samples on the UI tap handler: a button with four reaction types, states, a cooldown and
// animated feedback, and a collectible card that flips, is selected and marked favourite.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/controls/UITapHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class TapButton : public engine::Component {
 public:
  enum class ButtonType { Normal = 0, DoubleTap = 1, Confirmation = 2, Secret = 3 };
  enum class ButtonState { Normal = 0, Disabled = 1, Cooldown = 2, Warning = 3 };
  using ButtonClickedEvent = engine::Event<TapButton*>;

  engine::Handle<UI::UITapHandler> _tapHandler;
  engine::Handle<engine::UiImage> _backgroundImage;
  engine::Handle<engine::UiImage> _iconImage;  // not read
  engine::Handle<engine::UiText> _buttonText;
  // Chosen by the scene before activation, unlike _currentState, which changes while the button
  // runs. The two enums both have a Normal value, and these are unrelated.
  ButtonType _buttonType = ButtonType::Normal;
  std::string _buttonLabel = "Button";
  // Assigning this field runs no other code, so it suits setup before activation; a live button is
  // switched through SetEnabled. IsEnabled reports this flag, not _currentState.
  bool _isEnabled = true;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color _warningColor{1.0f, 0.5f, 0.0f, 1.0f};
  engine::Color _dangerColor{1.0f, 0.2f, 0.2f, 1.0f};  // not read
  bool _enableCooldown = false;
  float _cooldownDuration = 1.0f;
  engine::Handle<engine::UiText> _cooldownText;
  engine::Handle<engine::ParticleSystem> _clickParticles;
  bool _enableShakeOnError = true;
  std::shared_ptr<engine::AudioClip> _clickSound, _doubleTapSound, _tripleTapSound, _errorSound;
  float _confirmationTimeout = 3.0f;
  ButtonClickedEvent OnButtonClicked, OnButtonDoubleTapped, OnButtonTripleTapped;
  bool _debugMode = false;  // not read

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _isEnabled; }
  void SetLabel(std::string label);
  // Returns a reference into the component: copy the string if it has to outlive the button or a
  // later change of label.
  const std::string& GetLabel() const { return _buttonLabel; }
  void SimulateClick();
  void ResetCooldown();
  ButtonState CurrentState() const { return _currentState; }
  bool IsWaitingConfirmation() const { return _isWaitingConfirmation; }

  // The three actions have empty bodies rather than being pure virtual, so a plain TapButton can
  // be added to an object as it is and used through its events alone. A subclass overrides just
  // the ones it needs.
  virtual void ExecuteButtonAction() {}
  virtual void ExecuteDangerousAction() {}
  virtual void ExecuteSecretAction() {}

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSingleTap(const std::shared_ptr<TapData>& data);
  void OnDoubleTapped(const std::shared_ptr<TapData>& data);
  void OnTripleTapped(const std::shared_ptr<TapData>& data);
  void OnConfirmationTap(const std::shared_ptr<TapData>& data);
  void OnPressed();
  // Release changes no state itself. It repaints, so the look that follows a press comes from
  // whatever state the button is in at that moment.
  void OnReleased() { UpdateButtonVisual(); }
  void UpdateButtonVisual();
  bool CanInteract();
  void EnterWarningState();
  void EndConfirmation();
  void StartCooldown();
  void ScalePulse(float scale, float duration, int count);
  void PlayClickEffect();
  void PlayDoubleClickEffect();
  void PlayUnlockEffect();
  void Shake();
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  void ShowCooldownText(bool show);

  engine::Handle<engine::AudioSource> _audioSource;
  ButtonState _currentState = ButtonState::Normal;
  float _cooldownEndTime = 0.0f;
  float _confirmationEndTime = 0.0f;
  // Kept beside _currentState and read through its own accessor, so code that ends a confirmation
  // has two values to keep in step, the flag and the state.
  bool _isWaitingConfirmation = false;
  engine::Handle<engine::UiRect> _rectTransform;
  engine::Fresh<engine::Sequence> _scaleSequence, _shakeSequence, _unlockSequence;
  bool _bound = false;
};

class TapCard : public engine::Component {
 public:
  enum class CardType { Normal = 0, Rare = 1, Epic = 2, Legendary = 3 };
  enum class CardState { FaceDown = 0, FaceUp = 1, Selected = 2, Locked = 3, Matched = 4 };
  // An aggregate that the scene fills by position, so the order of the members matters: {7, "Ember
  // Drake", "Breathes fire.", "", "", Epic, 40, false} puts 7 in CardID and 40 in Value. A member
  // inserted in the middle shifts such lists.
  struct CardData {
    int CardID = 0;
    std::string CardName;
    std::string Description;
    std::string FrontSprite, BackSprite;
    CardType Type = CardType::Normal;
    int Value = 0;
    bool IsFavorite = false;
  };

  engine::Handle<UI::UITapHandler> _tapHandler;
  engine::Handle<engine::UiRect> _cardTransform;
  engine::Handle<engine::Object> _frontFace, _backFace;
  engine::Handle<engine::UiImage> _frontImage, _backImage;
  engine::Handle<engine::UiText> _cardNameText, _cardDescriptionText;
  engine::Handle<engine::UiImage> _selectionBorder;
  engine::Handle<engine::Object> _favoriteIcon;
  engine::Handle<engine::UiImage> _rarityFrame;
  CardData _cardData;
  float _flipDuration = 0.3f;
  float _selectionDuration = 0.2f;
  float _autoFlipBackDelay = 0.0f;
  bool _allowSelectWhenFaceDown = false;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _rareColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _epicColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color _legendaryColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _selectionColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // not read
  std::shared_ptr<engine::AudioClip> _flipSound, _selectSound, _matchSound, _favoriteSound;
  // The bool is the side now showing, true for face up; the scene's listener records it as 1 or 0.
  engine::Event<TapCard*, bool> OnCardFlipped;
  // These events carry no flag. A listener that needs to know whether the favourite mark went on
  // or off reads Data().IsFavorite from the card it is given.
  engine::Event<TapCard*> OnCardSelected, OnCardDeselected, OnCardFavorited;
  bool _debugMode = false;  // not read

  CardState CurrentState() const { return _currentState; }
  const CardData& Data() const { return _cardData; }
  // Selected counts as face up, so selecting a card does not make this false. Locked and Matched
  // answer false whichever side is showing, because the single state value has replaced FaceUp or
  // Selected by then.
  bool IsFaceUp() const { return _currentState == CardState::FaceUp || _currentState == CardState::Selected; }
  bool IsSelected() const { return _currentState == CardState::Selected; }
  bool IsAnimating() const { return _isAnimating; }
  void SetCardData(const CardData& data);
  // Overwrites the state without remembering the old one, and raises no event.
  void LockCard() { _currentState = CardState::Locked; }
  // The card comes back as FaceDown whatever it was before the lock: FaceUp, then LockCard, then
  // UnlockCard leaves IsFaceUp false.
  void UnlockCard() { _currentState = CardState::FaceDown; }
  void MarkAsMatched();
  void ResetCard();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnTapped(const std::shared_ptr<TapData>& data);
  void OnDoubleTapped(const std::shared_ptr<TapData>& data);
  void OnTripleTapped(const std::shared_ptr<TapData>& data);
  void Flip();
  void Select();
  void Deselect();
  void ShowFace(bool front);
  void LoadData();
  void RefreshFavorite();
  void TintRarity();
  void PulseBorder(bool show);
  void Bounce();
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  void StopTweens();

  engine::Handle<engine::AudioSource> _audioSource;
  CardState _currentState = CardState::FaceDown;
  bool _isAnimating = false;
  engine::Fresh<engine::Tween> _autoFlipTimer, _borderPulse, _selectionBounce, _favoritePop;
  engine::Fresh<engine::Sequence> _flipSequence;
  bool _bound = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
