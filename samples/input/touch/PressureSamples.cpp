/*
 * Three UI components driven by a UIPressureHandler: a peek-and-open menu, a playable instrument
 * and a paint brush. Each subscribes to the handler's events in OnStart, notes success in _bound
 * and unsubscribes in OnDestroy. The menu steps through Closed, Preview and FullyOpen on the
 * medium and heavy events, and polls for release in OnUpdate. The instrument's events set a target
 * volume and pitch, while OnUpdate moves the real volume towards that target and detects release.
 * The brush keeps its canvas in a CPU pixel array, blends stamps into it on pressure events and
 * copies the whole array to a texture after each stamp.
 */
#include "samples/input/touch/PressureSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiTweens.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/touch/TouchSupport.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

namespace {
// The first text among an object's children (itself left out), depth first.
engine::UiText* FirstChildText(engine::Object& o) {
  for (engine::UiText* t : o.GetComponentsInChildren<engine::UiText>(true))
    if (&t->Owner() != &o) return t;
  return nullptr;
}

using Samples::Touch::ChildNamed;
}  // namespace

// ---- Pressure3DTouchMenu ----

void Pressure3DTouchMenu::OnStart() {
  if (engine::Object* panel = _quickActionsPanel.Get())
    if (auto* rect = panel->GetComponent<engine::UiRect>()) _panelRect = engine::HandleOf(*rect);
  // An existing source on the object is reused. One is added only when a preview or open sound is
  // set, with play-on-awake off so that creating it makes no sound.
  if (auto* own = GetComponent<engine::AudioSource>()) {
    _audioSource = engine::HandleOf(*own);
  } else if (_previewSound || _openSound) {
    engine::AudioSource& s = Owner().AddComponent<engine::AudioSource>();
    s.SetPlayOnAwake(false);
    _audioSource = engine::HandleOf(s);
  }
  if (UIPressureHandler* h = _pressureHandler.Get()) {
    h->Events.OnPressureValueChanged += engine::Action<float>(this, &Pressure3DTouchMenu::OnPressureChanged);
    h->Events.OnMediumPressure += engine::Action<>(this, &Pressure3DTouchMenu::OnPreviewTrigger);
    h->Events.OnHeavyPressure += engine::Action<>(this, &Pressure3DTouchMenu::OnOpenTrigger);
    // OnDestroy reads this flag, so handlers are removed only if they were added here.
    _bound = true;
  } else {
    InputManagerSystemLog::Error("[Pressure3DTouchMenu] PressureHandler reference missing!", this);
  }
  // Buttons are paired and locked before the panel is hidden, so the first preview starts with
  // nothing clickable.
  SetUpQuickActions();
  if (engine::Object* panel = _quickActionsPanel.Get()) panel->SetActive(false);
  if (engine::UiImage* blur = _backgroundBlur.Get()) blur->Owner().SetActive(false);
}

void Pressure3DTouchMenu::OnDestroy() {
  // Tweens are stopped before the early return below, so they end even when the handler has
  // already been destroyed or was never set.
  Samples::Touch::StopTween(_blurTween);
  Samples::Touch::StopTween(_scaleTween);
  Samples::Touch::StopTween(_alphaTween);
  UIPressureHandler* h = _pressureHandler.Get();
  if (!h || !_bound) return;
  h->Events.OnPressureValueChanged -= engine::Action<float>(this, &Pressure3DTouchMenu::OnPressureChanged);
  h->Events.OnMediumPressure -= engine::Action<>(this, &Pressure3DTouchMenu::OnPreviewTrigger);
  h->Events.OnHeavyPressure -= engine::Action<>(this, &Pressure3DTouchMenu::OnOpenTrigger);
}

// Pairs actions with the buttons under the full content by position, up to the shorter of the two
// lists: three actions and two buttons give two pairs, and the third action stays without a
// button. With no actions or no full content nothing is touched.
void Pressure3DTouchMenu::SetUpQuickActions() {
  engine::Object* full = _fullContent.Get();
  if (_quickActions.empty() || !full) return;
  std::vector<engine::UiButton*> buttons;
  for (engine::UiButton* b : full->GetComponentsInChildren<engine::UiButton>(false)) buttons.push_back(b);
  const std::size_t n = std::min(buttons.size(), _quickActions.size());
  for (std::size_t i = 0; i < n; ++i) {
    QuickAction& entry = _quickActions[i];
    engine::UiButton* button = buttons[i];
    entry.Button = engine::HandleOf(*button);
    if (engine::UiText* label = FirstChildText(button->Owner())) label->text = entry.Label;
    if (engine::Object* icon = ChildNamed(button->Owner(), "Icon"))
      if (auto* img = icon->GetComponent<engine::UiImage>(); img && !entry.Icon.empty()) img->sprite = entry.Icon;
    // This method runs again after each AddQuickAction, so old listeners are cleared first;
    // otherwise one click would run its action several times.
    button->OnClick().Clear();
    // The listener keeps an index, not a reference to the entry, because a later push_back can
    // move the vector's elements. The handle covers a button that outlives this menu.
    const int index = static_cast<int>(i);
    engine::Handle<Pressure3DTouchMenu> self = HandleAs<Pressure3DTouchMenu>();
    button->OnClick() += [self, index] {
      if (Pressure3DTouchMenu* menu = self.Get()) menu->OnQuickActionSelected(index);
    };
    // Paired buttons stay locked until OnOpenTrigger unlocks them, so a press that is still in
    // preview cannot select anything.
    button->SetInteractable(false);
  }
}

// The new action goes last, so it is paired with the next free button in order. Every paired
// button is then set up again and ends up locked.
void Pressure3DTouchMenu::AddQuickAction(std::string label, std::string icon, std::function<void()> action) {
  QuickAction entry;
  entry.Label = std::move(label);
  entry.Icon = std::move(icon);
  // An empty std::function throws when called, so it is not subscribed; such an entry still
  // appears and selecting it just closes the menu.
  if (action) entry.OnAction += [action] { action(); };
  _quickActions.push_back(std::move(entry));
  SetUpQuickActions();
}

void Pressure3DTouchMenu::SetButtonsInteractable(bool on) {
  for (QuickAction& entry : _quickActions)
    if (engine::UiButton* b = entry.Button.Get()) b->SetInteractable(on);
}

void Pressure3DTouchMenu::Play(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audioSource, clip, 1.0f); }

void Pressure3DTouchMenu::HapticLight() { DeviceVibration::Vibrate(); }
void Pressure3DTouchMenu::HapticMedium() { DeviceVibration::Vibrate(); }

// Runs from Closed only, so further medium events during the same press do not restart the
// animation or sound.
void Pressure3DTouchMenu::OnPreviewTrigger() {
  if (_currentState != MenuState::Closed) return;
  _currentState = MenuState::Preview;
  if (engine::Object* panel = _quickActionsPanel.Get()) panel->SetActive(true);
  if (engine::Object* o = _previewContent.Get()) o->SetActive(true);
  if (engine::Object* o = _fullContent.Get()) o->SetActive(false);
  if (engine::UiImage* blur = _backgroundBlur.Get()) {
    blur->Owner().SetActive(true);
    // The earlier tween is stopped before its handle is overwritten; otherwise a closing fade
    // could go on writing the same alpha with nothing left to stop it by. The scale and alpha
    // tweens follow the same rule.
    Samples::Touch::StopTween(_blurTween);
    _blurTween = engine::UiTweens::Fade(*blur, _blurStrength, _previewAnimSpeed).WithEase(engine::Ease::OutQuad);
  }
  if (engine::UiRect* rect = _panelRect.Get()) {
    rect->Transform().SetLocalScale(engine::Vector3::zero());
    Samples::Touch::StopTween(_scaleTween);
    _scaleTween = engine::UiTweens::Scale(*rect, _previewScale, _previewAnimSpeed).WithEase(engine::Ease::OutBack);
  }
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    group->alpha = 0.0f;
    Samples::Touch::StopTween(_alphaTween);
    _alphaTween = engine::UiTweens::Fade(*group, 0.7f, _previewAnimSpeed).WithEase(engine::Ease::OutQuad);
  }
  Play(_previewSound);
  if (_enableHaptics && _hapticOnPreview) HapticLight();
}

// Lets the panel follow the finger between the two thresholds, in Preview only; once open, the
// tweens alone set scale and alpha. With thresholds of 0.4 and 0.8, a pressure of 0.6 gives t =
// 0.5, a scale halfway between preview and full, and alpha 0.85.
void Pressure3DTouchMenu::OnPressureChanged(float p) {
  engine::UiRect* rect = _panelRect.Get();
  if (_currentState != MenuState::Preview || !rect) return;
  const float span = _openThreshold - _previewThreshold;
  // Equal thresholds would divide by zero, so t stays 0 and the panel keeps its preview look. The
  // clamp holds pressures outside the range at the two end values.
  const float t = span != 0.0f ? std::clamp((p - _previewThreshold) / span, 0.0f, 1.0f) : 0.0f;
  // While the preview's own tweens run they write after this and so win, as designed.
  const float s = _previewScale + t * (_fullScale - _previewScale);
  rect->Transform().SetLocalScale({s, s, s});
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) group->alpha = 0.7f + 0.3f * t;
}

// Needs a preview first: a heavy event that arrives while the menu is Closed is dropped, as is a
// repeat when it is already open.
void Pressure3DTouchMenu::OnOpenTrigger() {
  if (_currentState != MenuState::Preview) return;
  _currentState = MenuState::FullyOpen;
  if (engine::Object* o = _previewContent.Get()) o->SetActive(false);
  if (engine::Object* o = _fullContent.Get()) o->SetActive(true);
  if (engine::UiRect* rect = _panelRect.Get()) {
    Samples::Touch::StopTween(_scaleTween);
    _scaleTween = engine::UiTweens::Scale(*rect, _fullScale, _openAnimSpeed).WithEase(engine::Ease::OutBack);
  }
  if (engine::CanvasGroup* group = _panelCanvasGroup.Get()) {
    Samples::Touch::StopTween(_alphaTween);
    _alphaTween = engine::UiTweens::Fade(*group, 1.0f, _openAnimSpeed).WithEase(engine::Ease::OutQuad);
  }
  if (engine::UiImage* blur = _backgroundBlur.Get()) {
    Samples::Touch::StopTween(_blurTween);
    _blurTween = engine::UiTweens::Fade(*blur, 0.8f, _openAnimSpeed).WithEase(engine::Ease::OutQuad);
  }
  // Buttons unlock as the opening animation starts, not when it ends.
  SetButtonsInteractable(true);
  Play(_openSound);
  if (_enableHaptics && _hapticOnOpen) HapticMedium();
}

// Release is found by polling. The state test makes the close run once, since CloseMenu sets
// Closed at once while its tweens are still running.
void Pressure3DTouchMenu::OnUpdate() {
  const UIPressureHandler* h = _pressureHandler.Get();
  if (h && !h->IsPressing() && _currentState != MenuState::Closed) CloseMenu();
}

// The state changes first and the visuals catch up: panel and blur stay active until their tweens
// complete, then switch themselves off.
void Pressure3DTouchMenu::CloseMenu() {
  _currentState = MenuState::Closed;
  if (engine::UiRect* rect = _panelRect.Get()) {
    Samples::Touch::StopTween(_scaleTween);
    // The callback captures a handle, not this menu, so it still works or does nothing if the menu
    // or panel is destroyed before the tween ends.
    engine::Handle<engine::Object> panel = _quickActionsPanel;
    _scaleTween = engine::UiTweens::Scale(*rect, engine::Vector3::zero(), _closeAnimSpeed)
                      .WithEase(engine::Ease::InBack)
                      .WhenCompleted([panel] {
                        if (engine::Object* o = panel.Get()) o->SetActive(false);
                      });
  }
  if (engine::UiImage* blur = _backgroundBlur.Get()) {
    Samples::Touch::StopTween(_blurTween);
    engine::Handle<engine::UiImage> b = _backgroundBlur;
    _blurTween = engine::UiTweens::Fade(*blur, 0.0f, _closeAnimSpeed)
                     .WithEase(engine::Ease::OutQuad)
                     .WhenCompleted([b] {
                       if (engine::UiImage* img = b.Get()) img->Owner().SetActive(false);
                     });
  }
  SetButtonsInteractable(false);
  Play(_closeSound);
}

// An index outside the list is ignored without closing the menu. The action runs before the close
// starts, so its listeners still see the menu open.
void Pressure3DTouchMenu::OnQuickActionSelected(int index) {
  if (index < 0 || index >= static_cast<int>(_quickActions.size())) return;
  _quickActions[static_cast<std::size_t>(index)].OnAction.Invoke();
  CloseMenu();
  if (_enableHaptics) DeviceVibration::Vibrate();
}

// ---- PressureMusicalInstrument ----

void PressureMusicalInstrument::OnStart() {
  if (!_audioSource) {
    engine::AudioSource* own = GetComponent<engine::AudioSource>();
    if (!own) own = &Owner().AddComponent<engine::AudioSource>();
    _audioSource = engine::HandleOf(*own);
  }
  if (engine::AudioSource* s = _audioSource.Get()) {
    // Looping lets a short clip sound for as long as the press lasts; OnUpdate has to stop the
    // source once the note has faded.
    s->SetLoop(true);
    s->SetPlayOnAwake(false);
  }
  if (UIPressureHandler* h = _pressureHandler.Get()) {
    h->Events.OnPressureValueChanged += engine::Action<float>(this, &PressureMusicalInstrument::OnPressureChanged);
    h->Events.OnLightPressure += engine::Action<>(this, &PressureMusicalInstrument::OnNoteBegan);
    h->Events.OnHeavyPressure += engine::Action<>(this, &PressureMusicalInstrument::OnNoteAccent);
    _bound = true;
  } else {
    InputManagerSystemLog::Error("[PressureMusicalInstrument] PressureHandler reference missing!", this);
  }
  engine::Handle<PressureMusicalInstrument> self = HandleAs<PressureMusicalInstrument>();
  // At most seven keys are wired, matching the 0 to 6 range that SetNote accepts. An empty slot is
  // skipped but still uses up its index, so the later keys keep their notes.
  for (std::size_t i = 0; i < 7 && i < _keyButtons.size(); ++i) {
    engine::UiButton* key = _keyButtons[i].Get();
    if (!key) continue;
    const int note = static_cast<int>(i);
    key->OnClick() += [self, note] {
      if (PressureMusicalInstrument* p = self.Get()) p->SetNote(note);
    };
  }
  if (engine::LineRenderer* line = _waveformDisplay.Get()) line->SetPositionCount(0);
}

void PressureMusicalInstrument::OnDestroy() {
  UIPressureHandler* h = _pressureHandler.Get();
  if (!h || !_bound) return;
  h->Events.OnPressureValueChanged -= engine::Action<float>(this, &PressureMusicalInstrument::OnPressureChanged);
  h->Events.OnLightPressure -= engine::Action<>(this, &PressureMusicalInstrument::OnNoteBegan);
  h->Events.OnHeavyPressure -= engine::Action<>(this, &PressureMusicalInstrument::OnNoteAccent);
}

float PressureMusicalInstrument::Shaped(float p) const {
  return std::clamp(std::pow(std::max(p, 0.0f), _volumeCurve), 0.0f, 1.0f);
}

void PressureMusicalInstrument::ShowNote() {
  engine::UiText* text = _noteText.Get();
  // Only the seven white keys have names; a note past them keeps the text it had.
  if (!text || _currentNoteIndex < 0 || _currentNoteIndex >= static_cast<int>(NOTE_NAMES.size())) return;
  text->text = engine::Format("{0}{1}", NOTE_NAMES[static_cast<std::size_t>(_currentNoteIndex)], _currentOctave);
}

// Unlike ShowNote, which leaves the old label in place, this returns an empty string for a note
// without a name.
std::string PressureMusicalInstrument::GetCurrentNote() const {
  if (_currentNoteIndex < 0 || _currentNoteIndex >= static_cast<int>(NOTE_NAMES.size())) return {};
  return engine::Format("{0}{1}", NOTE_NAMES[static_cast<std::size_t>(_currentNoteIndex)], _currentOctave);
}

// Selects the note for the next press and updates the label; a clip that is already sounding is
// not swapped. An index outside 0 to 6 is ignored.
void PressureMusicalInstrument::SetNote(int index) {
  if (index < 0 || index > 6) return;
  _currentNoteIndex = index;
  ShowNote();
}

void PressureMusicalInstrument::SetOctave(int octave) {
  // Out-of-range octaves are clamped rather than rejected, so 12 becomes 8.
  _currentOctave = std::clamp(octave, 0, 8);
  ShowNote();
}

// Each preset overwrites the attack and release times and both modulation flags, so custom values
// must be set after this call. OnUpdate reads the times every frame, so a change also affects a
// note in progress.
void PressureMusicalInstrument::SetInstrument(InstrumentType type) {
  _instrumentType = type;
  switch (type) {
    case InstrumentType::Piano:
      _attackTime = 0.01f;
      _releaseTime = 0.3f;
      _enablePitchVariation = _enableVibrato = false;
      break;
    case InstrumentType::Strings:
      _attackTime = 0.1f;
      _releaseTime = 0.5f;
      _enablePitchVariation = _enableVibrato = true;
      break;
    case InstrumentType::Wind:
      _attackTime = 0.05f;
      _releaseTime = 0.2f;
      _enablePitchVariation = _enableVibrato = true;
      break;
    case InstrumentType::Percussion:
      _attackTime = 0.001f;
      _releaseTime = 0.1f;
      _enablePitchVariation = _enableVibrato = false;
      break;
  }
}

void PressureMusicalInstrument::OnNoteBegan() {
  // The guard keeps a further light event from restarting the clip of a note that is still held or
  // sustained.
  if (!_isPlaying) PlayNote(_currentNoteIndex);
}

// The range comes from the clip list, not the seven names, so a longer list can play notes for
// which the label does not change. A null clip leaves the source as it is, but the note still
// counts as playing.
void PressureMusicalInstrument::PlayNote(int index) {
  if (index < 0 || index >= static_cast<int>(_noteClips.size())) return;
  _currentNoteIndex = index;
  _isPlaying = true;
  _noteStartTime = engine::Time::Now();
  const auto& clip = _noteClips[static_cast<std::size_t>(index)];
  if (engine::AudioSource* s = _audioSource.Get(); s && clip) {
    s->SetClip(clip);
    s->Play();
  }
  // Starting from silence makes OnUpdate ramp up to the target, which is the attack; the target
  // comes from the pressure at this moment.
  _currentVolume = 0.0f;
  const UIPressureHandler* h = _pressureHandler.Get();
  _targetVolume = VolumeFor(h ? h->GetCurrentPressure() : 0.0f);
  ShowNote();
}

// Does not silence the source directly. With _isPlaying cleared, OnUpdate takes its release branch
// and fades the note out, even while the sustain pedal is on.
void PressureMusicalInstrument::StopNote() {
  _isPlaying = false;
  _targetVolume = 0.0f;
}

void PressureMusicalInstrument::OnPressureChanged(float p) {
  if (!_isPlaying) return;
  _targetVolume = VolumeFor(p);
  // Shaped pressure moves the pitch between its limits: with 0.8 and 1.2, a shaped value of 0.25
  // gives 0.9. Without pitch variation the base is 1, the clip's own pitch.
  float pitch = _enablePitchVariation ? _minPitch + Shaped(p) * (_maxPitch - _minPitch) : 1.0f;
  // Vibrato depth grows from 0 at the threshold to _vibratoAmount at full pressure. A threshold of
  // 1 would make the divisor zero, so it turns vibrato off.
  if (_enableVibrato && p >= _vibratoThreshold && _vibratoThreshold < 1.0f) {
    const float depth = (p - _vibratoThreshold) / (1.0f - _vibratoThreshold) * _vibratoAmount;
    pitch += depth * std::sin(2.0f * std::numbers::pi_v<float> * _vibratoSpeed * engine::Time::Now());
  }
  _currentPitch = pitch;
  if (engine::AudioSource* s = _audioSource.Get()) s->SetPitch(pitch);
  UpdateUI(p);
}

void PressureMusicalInstrument::OnNoteAccent() {
  if (!_isPlaying) return;
  // Lifts the target a fifth above the normal maximum, capped at 1: 0.5 becomes 0.6 and 0.9
  // becomes 1. The next pressure change replaces it, so the accent is brief.
  _targetVolume = std::min(_maxVolume * 1.2f, 1.0f);
  DeviceVibration::Vibrate();
}

// Tests run from loud to soft and the first match wins, with each lower bound included: 0.7 is "f"
// and 0.69 is "mf".
std::string PressureMusicalInstrument::GetDynamicMarking(float p) {
  if (p >= 0.9f) return "ff";
  if (p >= 0.7f) return "f";
  if (p >= 0.5f) return "mf";
  if (p >= 0.3f) return "mp";
  if (p >= 0.1f) return "p";
  return "pp";
}

void PressureMusicalInstrument::UpdateUI(float p) {
  if (engine::UiImage* bar = _pressureBar.Get()) {
    bar->fillAmount = p;
    // The colour steps sit at the same pressures as the "ff" and "f" markings, so bar and text
    // change together. At 0.75 the bar is yellow and the text reads "f (75%)".
    bar->color = p >= 0.9f   ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f)
                 : p >= 0.7f ? engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)
                             : engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
  }
  if (engine::UiText* t = _volumeText.Get()) t->text = engine::Format("{0} ({1:F0}%)", GetDynamicMarking(p), p * 100.0f);
}

bool PressureMusicalInstrument::Pressed() const {
  const UIPressureHandler* h = _pressureHandler.Get();
  // A missing handler counts as not pressed, so a note cannot be held by a handler that has gone.
  return h && h->IsPressing();
}

// Moves the volume a step per frame. While a note is held by the press or the pedal it heads for
// the target; otherwise it falls to zero at the release rate.
void PressureMusicalInstrument::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  engine::AudioSource* source = _audioSource.Get();
  const bool pressed = Pressed();
  if (_isPlaying && (pressed || _sustainPedal)) {
    // _attackTime is the time for a full 0 to 1 sweep, so at 0.1 a target of 0.5 is reached in
    // 0.05. The same rate applies when the target drops, min and max prevent overshoot, and a time
    // of 0 can cover the whole range in one frame.
    const float step = _attackTime > 0.0f ? dt / _attackTime : 1.0f;
    _currentVolume = _currentVolume < _targetVolume ? std::min(_targetVolume, _currentVolume + step)
                                                    : std::max(_targetVolume, _currentVolume - step);
    if (source) source->SetVolume(_currentVolume);
  } else {
    // Reached on release without the pedal: the note ends here, and the fade starts in the same
    // frame.
    if (!pressed && _isPlaying) {
      _isPlaying = false;
      _targetVolume = 0.0f;
    }
    if (_currentVolume > 0.0f) {
      const float step = _releaseTime > 0.0f ? dt / _releaseTime : 1.0f;
      _currentVolume = std::max(0.0f, _currentVolume - step);
      if (source) {
        source->SetVolume(_currentVolume);
        // The source loops, so turning the volume down is not enough; without this it would go on
        // playing in silence.
        if (_currentVolume <= 0.01f) source->Stop();
      }
    }
  }
  // Samples are taken only during a note, so the release fade is not drawn and the last waveform
  // stays on show.
  if (!_isPlaying) return;
  engine::LineRenderer* line = _waveformDisplay.Get();
  if (!line) return;
  _waveformSamples.push_back(_currentVolume);
  // Dropping the oldest sample gives a sliding window: once it is full, the line scrolls left by
  // one step per frame. Height is volume times 50, so 0.5 is drawn at 25.
  if (static_cast<int>(_waveformSamples.size()) > MAX_WAVEFORM_SAMPLES) _waveformSamples.erase(_waveformSamples.begin());
  line->SetPositionCount(static_cast<int>(_waveformSamples.size()));
  for (std::size_t i = 0; i < _waveformSamples.size(); ++i)
    line->SetPosition(static_cast<int>(i), {static_cast<float>(i), _waveformSamples[i] * 50.0f, 0.0f});
}

// ---- PressureBrush ----

void PressureBrush::OnStart() {
  if (engine::UiRawImage* image = _canvasImage.Get()) {
    engine::UiRect::ForceUpdate();  // the texture takes the laid-out size
    const engine::Rect r = image->Owner().GetComponent<engine::UiRect>()
                               ? image->Owner().GetComponent<engine::UiRect>()->rect()
                               : engine::Rect{};
    _textureWidth = static_cast<int>(r.width);
    _textureHeight = static_cast<int>(r.height);
    // The texture is at least 1 by 1, while the pixel array may be empty for a rect with no area;
    // Upload skips that case. Sizes are read once, so the canvas does not follow later layout
    // changes.
    _canvasTexture = std::make_shared<engine::Texture2D>(std::max(_textureWidth, 1), std::max(_textureHeight, 1));
    _canvasPixels.assign(static_cast<std::size_t>(std::max(_textureWidth, 0) * std::max(_textureHeight, 0)),
                         engine::Color::white());
    Upload();
    image->texture = _canvasTexture;
  } else {
    InputManagerSystemLog::Error("[PressureBrush] Canvas RawImage reference missing!", this);
  }
  _roundBrushTemplate.assign(100 * 100, 0.0f);
  _flatBrushTemplate.assign(100 * 100, 0.0f);
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) {
      const float d = std::hypot(static_cast<float>(i - 50), static_cast<float>(j - 50));
      _roundBrushTemplate[static_cast<std::size_t>(i * 100 + j)] = std::max(0.0f, 1.0f - std::pow(d / 50.0f, 2.0f - _brushHardness));
      _flatBrushTemplate[static_cast<std::size_t>(i * 100 + j)] =
          std::max(0.0f, std::min(1.0f - std::sqrt(std::abs(i - 50) / 50.0f), 1.0f - std::pow(std::abs(j - 50) / 50.0f, 2.0f)));
    }
  }
  _currentInkLevel = _maxInkLevel;
  _lastInkRefillTime = engine::Time::Now();
  if (UIPressureHandler* h = _pressureHandler.Get()) {
    h->Events.OnPressureValueChanged += engine::Action<float>(this, &PressureBrush::OnPressureChanged);
    _bound = true;
  } else {
    InputManagerSystemLog::Error("[PressureBrush] PressureHandler reference missing!", this);
  }
  engine::Handle<PressureBrush> self = HandleAs<PressureBrush>();
  if (engine::UiSlider* s = _brushSizeSlider.Get()) {
    s->SetMinValue(1.0f);
    s->SetMaxValue(100.0f);
    // The value is set before the listener is added, so this first assignment cannot call back
    // into the brush. The slider sets the size at full pressure; the minimum stays as it is.
    s->SetValue(_maxBrushSize);
    s->OnValueChanged() += [self](float v) {
      if (PressureBrush* b = self.Get()) b->_maxBrushSize = v;
    };
  }
  if (engine::UiSlider* s = _brushHardnessSlider.Get()) {
    s->SetValue(_brushHardness);
    s->OnValueChanged() += [self](float v) {
      if (PressureBrush* b = self.Get()) b->_brushHardness = v;
    };
  }
  if (engine::UiSlider* s = _brushOpacitySlider.Get()) {
    s->SetValue(_brushOpacity);
    s->OnValueChanged() += [self](float v) {
      if (PressureBrush* b = self.Get()) b->_brushOpacity = v;
    };
  }
}

void PressureBrush::OnDestroy() {
  UIPressureHandler* h = _pressureHandler.Get();
  if (h && _bound) h->Events.OnPressureValueChanged -= engine::Action<float>(this, &PressureBrush::OnPressureChanged);
}

// Turns the pointer into canvas pixels, preferring the first touch over the mouse. Half the rect's
// size is added to move the origin from centre to corner: local (0, 0) in a 200 by 100 rect
// becomes (100, 50).
engine::Vector2 PressureBrush::GetCanvasPosition() const {
  const engine::UiRawImage* image = _canvasImage.Get();
  const engine::UiRect* rect = image ? image->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (!rect) return {};
  engine::Vector2 screen = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position
                                                           : engine::Vector2(engine::Input::MousePosition());
  engine::Vector2 local;
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local);
  const engine::Rect r = rect->rect();
  return local + engine::Vector2(r.width * 0.5f, r.height * 0.5f);
}

float PressureBrush::GetBrushSize(float p) const {
  // Linear between the limits: with 2 and 20, a pressure of 0.5 gives 11.
  return _minBrushSize + std::clamp(p, 0.0f, 1.0f) * (_maxBrushSize - _minBrushSize);
}

// Stamps at once, so a tap without movement still leaves a mark.
void PressureBrush::StartPainting() {
  _accumulatedDistance = 0.0f;
  _isPainting = true;
  _lastBrushPosition = GetCanvasPosition();
  const UIPressureHandler* h = _pressureHandler.Get();
  ApplyBrushStamp(_lastBrushPosition, h ? h->GetCurrentPressure() : 0.0f);
}

void PressureBrush::OnUpdate() {
  const UIPressureHandler* h = _pressureHandler.Get();
  // A stroke begins only in the frame of the mouse-down, and only if the handler already reports a
  // press by then.
  if (engine::Input::MouseDown(0) && h && h->IsPressing()) StartPainting();
  if (engine::Input::MouseUp(0) && _isPainting) _isPainting = false;
  if (_enableInkFlow && _currentInkLevel < _maxInkLevel) {
    const float now = engine::Time::Now();
    _currentInkLevel = std::min(_maxInkLevel, _currentInkLevel + (now - _lastInkRefillTime) * _inkRefillRate);
    _lastInkRefillTime = now;
    UpdateInkUI();
  }
}

// Strokes advance on pressure events rather than per frame, so a pointer that moves without a
// pressure change adds no stamps.
void PressureBrush::OnPressureChanged(float p) {
  if (!_isPainting) return;
  const engine::Vector2 pos = GetCanvasPosition();
  const engine::Vector2 delta = pos - _lastBrushPosition;
  const float d = delta.magnitude();
  _accumulatedDistance += d;
  // Moves of 0.1 or less keep the previous direction, so jitter does not swing a brush that turns
  // with the stroke.
  if (d > 0.1f) _brushDirection = d > 0.00001f ? delta / d : engine::Vector2::zero();
  // Spacing is a share of the brush size: 0.25 at size 20 asks for 5 units between stamps.
  const float spacing = _brushSpacing * GetBrushSize(p);
  if (_accumulatedDistance >= spacing || spacing == 0.0f) {
    ApplyBrushStamp(pos, p);
    _accumulatedDistance = 0.0f;
    _lastBrushPosition = pos;
  }
}

void PressureBrush::ApplyBrushStamp(engine::Vector2 pos, float p) {
  const float q = std::pow(std::max(p, 0.0f), _pressureCurve);
  float opacity = _pressureAffectsOpacity ? _brushOpacity * q : _brushOpacity;
  const float size = GetBrushSize(q);
  if (_enableInkFlow) {
    // The ink share is read before this stamp's cost is taken, so a stamp from a full tank has
    // full opacity. The cost grows with the square of the size: size 10 at a rate of 0.01 uses 1
    // unit. An empty tank gives opacity 0.
    const float f = _maxInkLevel > 0.0f ? _currentInkLevel / _maxInkLevel : 0.0f;
    _currentInkLevel = std::max(0.0f, _currentInkLevel - size * size * _inkConsumptionRate);
    UpdateInkUI();
    opacity *= f;
  }
  float rotation = _brushRotation;
  // Until a direction is known the fixed rotation applies, as the angle of a zero vector means
  // nothing. A stroke along positive y gives 90 degrees.
  if (_rotateByDirection && _brushDirection.sqrMagnitude() >= 1e-10f)
    rotation = std::atan2(_brushDirection.y, _brushDirection.x) * 180.0f / std::numbers::pi_v<float>;
  DrawShape(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(size / 2.0f), opacity, rotation);
  Upload();
}

// A stamp of radius 0 (a size below 2) covers its centre pixel only, at the shape's full
// strength: every falloff reads its centre value instead of dividing by the radius.
void PressureBrush::DrawShape(int cx, int cy, int r, float opacity, float rotation) {
  const float rf = static_cast<float>(r);
  auto ratio = [rf](float v) { return rf > 0.0f ? v / rf : 0.0f; };
  BrushType type = _brushType;
  // SampleBrushAlpha dereferences the texture without a check, so a missing one must be replaced
  // by Round here.
  if (type == BrushType::Texture && !_customBrushTexture) type = BrushType::Round;
  if (type == BrushType::Texture) {
    for (int i = -r; i <= r; ++i)
      for (int k = 0; k <= 2 * r; ++k) {
        // Maps the 2r + 1 pixels across the stamp onto 0 to 1 with both ends included: for r = 2,
        // offsets -2, 0 and 2 give 0, 0.5 and 1. The whole square is drawn, with no circular cut
        // and no rotation.
        const float u = r > 0 ? static_cast<float>(i + r) / (2.0f * rf) : 0.5f;
        const float v = r > 0 ? static_cast<float>(k) / (2.0f * rf) : 0.5f;
        const int x = cx + i, y = cy - r + k;
        if (IsPixelInBounds(x, y)) BlendPixel(x, y, _brushColor, SampleBrushAlpha(u, v) * opacity);
      }
    return;
  }
  // Used by Flat alone; the other shapes left at this point are round, so turning them would
  // change nothing.
  const float rad = rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      const float dist = std::sqrt(static_cast<float>(i * i + j * j));
      int x = cx + i, y = cy + j;
      float strength = 0.0f;
      switch (type) {
        case BrushType::Round:
          if (dist > rf) continue;
          // Falls from full strength at the centre to 0 at the rim. With hardness 0.5 the exponent
          // is 1.5, so half the radius gives about 0.65.
          strength = std::max(0.0f, 1.0f - std::pow(ratio(dist), 2.0f - _brushHardness)) * opacity;
          break;
        case BrushType::Pen:
          if (dist > rf) continue;
          strength = opacity;
          break;
        case BrushType::Airbrush:
          if (dist > rf) continue;
          // A bell-shaped falloff at a tenth of the opacity, so colour builds up over many stamps:
          // at opacity 1 the centre gets 0.1 and the rim about 0.002.
          strength = std::exp(-4.0f * ratio(dist) * ratio(dist)) * opacity * 0.1f;
          break;
        case BrushType::Flat: {
          const float fi = static_cast<float>(i), fj = static_cast<float>(j);
          // Only the target pixel is rotated; the strength below uses the unrotated offsets, so
          // the falloff turns with the shape. At 90 degrees the offset (3, 0) lands at (0, 3).
          x = cx + static_cast<int>(c * fi - s * fj);
          y = cy + static_cast<int>(s * fi + c * fj);
          // The weaker of two falloffs wins: a steep square root along i and a gentle square along
          // j. A quarter radius along i gives 0.5, while half a radius along j still gives 0.75.
          strength = std::max(0.0f, std::min(1.0f - std::sqrt(ratio(std::abs(fi))), 1.0f - ratio(std::abs(fj)) * ratio(std::abs(fj)))) *
                     opacity;
          break;
        }
        case BrushType::Texture:
          break;
      }
      if (IsPixelInBounds(x, y)) BlendPixel(x, y, _brushColor, strength);
    }
  }
}

// Bilinear lookup of the custom texture's alpha, which must be set. Texel centres lie at half
// positions, hence the 0.5: with width 4, u = 0.5 gives x = 1.5, an even mix of texels 1 and 2.
float PressureBrush::SampleBrushAlpha(float u, float v) const {
  const engine::Texture2D& t = *_customBrushTexture;
  const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(t.Width()) - 0.5f;
  const float y = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(t.Height()) - 0.5f;
  // At u = 0, x is -0.5, and floor gives -1 where a plain cast would give 0 and a negative
  // fraction. The neighbour at -1 relies on GetPixel clamping to the edge.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto a = [&t](int px, int py) { return t.GetPixel(px, py).a; };  // clamped to the edges
  const float bottom = a(x0, y0) + (a(x0 + 1, y0) - a(x0, y0)) * fx;
  const float top = a(x0, y0 + 1) + (a(x0 + 1, y0 + 1) - a(x0, y0 + 1)) * fx;
  return bottom + (top - bottom) * fy;
}

void PressureBrush::BlendPixel(int x, int y, const engine::Color& C, float s) {
  // Rows are stored one after another, so with width 200 the pixel (5, 2) is at 405. The index is
  // also checked against the array itself before it is used.
  const long index = static_cast<long>(y) * _textureWidth + x;
  if (!IsPixelInBounds(x, y) || index < 0 || index >= static_cast<long>(_canvasPixels.size())) return;
  engine::Color& P = _canvasPixels[static_cast<std::size_t>(index)];
  const float o = std::clamp(s, 0.0f, 1.0f);
  // Moves from the old colour to the blended one by the clamped strength. In Multiply, a canvas
  // value of 0.8 with a brush value of 0.5 aims at 0.4, and half strength ends at 0.6.
  auto mix = [o](const engine::Color& from, const engine::Color& to) {
    return engine::Color(from.r + (to.r - from.r) * o, from.g + (to.g - from.g) * o, from.b + (to.b - from.b) * o,
                         from.a + (to.a - from.a) * o);
  };
  switch (_blendMode) {
    case BlendMode::Multiply:
      P = mix(P, engine::Color(P.r * C.r, P.g * C.g, P.b * C.b, P.a * C.a));
      break;
    case BlendMode::Add:
      P = engine::Color(P.r + C.r * s, P.g + C.g * s, P.b + C.b * s, 1.0f);
      break;
    case BlendMode::Overlay: {
      const bool dark = P.r < 0.5f;
      auto ch = [dark](float p, float c) { return dark ? 2.0f * p * c : 1.0f - 2.0f * (1.0f - p) * (1.0f - c); };
      P = mix(P, engine::Color(ch(P.r, C.r), ch(P.g, C.g), ch(P.b, C.b), ch(P.a, C.a)));
      break;
    }
    case BlendMode::Normal:
    default:
      P = mix(P, C);
      break;
  }
}

engine::Color PressureBrush::Pixel(int x, int y) const {
  // Outside the canvas a default-constructed colour is returned instead of reading past the array.
  if (!IsPixelInBounds(x, y)) return {};
  return _canvasPixels[static_cast<std::size_t>(y * _textureWidth + x)];
}

// Sends the whole array, so callers should finish all their pixel changes first and call it once.
// BlendPixel alone does not change what is on screen.
void PressureBrush::Upload() {
  if (_canvasTexture && !_canvasPixels.empty()) _canvasTexture->SetPixels(_canvasPixels);
}

// Resets the pixels only; the ink level and a stroke in progress carry on.
void PressureBrush::ClearCanvas() {
  std::fill(_canvasPixels.begin(), _canvasPixels.end(), engine::Color::white());
  Upload();
}

void PressureBrush::RefillInk() {
  _currentInkLevel = _maxInkLevel;
  UpdateInkUI();
}

void PressureBrush::UpdateInkUI() {
  if (engine::UiText* t = _inkLevelText.Get()) t->text = engine::Format("Ink: {0:F0}/{1:F0}", _currentInkLevel, _maxInkLevel);
  // A maximum of 0 shows an empty bar instead of dividing by zero.
  if (engine::UiImage* bar = _inkLevelBar.Get()) bar->fillAmount = _maxInkLevel > 0.0f ? _currentInkLevel / _maxInkLevel : 0.0f;
}

}  // namespace CoreModules::InputManagerSystem::UI::Examples
