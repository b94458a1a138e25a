// The rotate dial, the rotating map with its compass and the rotating photo viewer.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/format/Format.h"
#include "engine/math/Vector.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/RotateDial.h"
#include "samples/input/manipulation/RotateMapControl.h"
#include "samples/input/manipulation/RotatePhotoViewer.h"
#include "samples/input/manipulation/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Unwrapped angles are shown within one turn: -90 gives "270°" and 360 gives "0°".
std::string DegreesLabel(float angle) { return engine::Format("{0:F0}°", UI::WrapAngle360(angle)); }
}  // namespace

// ---- RotateDial ----

void RotateDial::OnCreate() {
  if (!_rotateHandler) _rotateHandler = HandleOrNone(GetComponent<UI::UIRotateHandler>());
  if (!_rotateHandler) ReportMissing(*this, "RotateDial", "_rotateHandler");
  // The source is looked up or added only if a clip is set by now, so clips have to be assigned
  // before OnCreate runs.
  if (_tickSound || _limitSound) _audio = UI::FindOrAddAudioSource(*this);
}

void RotateDial::OnStart() {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) {
    _bindings->push_back(rotate->Events.OnRotateBegin.Listen([this] { OnRotateStarted(); }));
    _bindings->push_back(rotate->Events.OnRotate.Listen([this](float) { OnRotated(); }));
    _bindings->push_back(rotate->Events.OnRotateEnd.Listen([this] {
      // The rotate component raises a turn before applying it: the last turn is read here.
      OnRotated();
      _isRotating = false;
    }));
  }
  if (engine::UiButton* b = _minButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { SetValue(_minValue); }));
  if (engine::UiButton* b = _midButton.Get())
    _bindings->push_back(b->OnClick().Listen([this] { SetValue((_minValue + _maxValue) * 0.5f); }));
  if (engine::UiButton* b = _maxButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { SetValue(_maxValue); }));
  // Brings the handler to the starting value: 50 of 0..100 is 0.5, so 135 of 270 degrees.
  // Listeners of OnValueChanged get this first value too.
  SetValue(_currentValue);
  _previousValue = _currentValue;
}

void RotateDial::OnDestroy() { _bindings->clear(); }

float RotateDial::GetNormalizedValue() const {
  // An empty range would divide by zero. A reversed one works: with min 100 and max 0 the value 75
  // gives -25 / -100 = 0.25.
  if (_maxValue == _minValue) return 0.0f;
  return std::clamp((_currentValue - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

// A step size of 0 or less would divide by zero: every value is then step 0 (no ticks).
int RotateDial::StepOf(float value) const {
  return _hapticStepSize > 0.0f ? UI::RoundHalfEvenToInt(value / _hapticStepSize) : 0;
}

void RotateDial::SetValue(float value) {
  // std::clamp needs its lower bound first, and _minValue may be the larger one; hence the inner
  // min and max.
  _currentValue = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) rotate->SetAngle(GetNormalizedValue() * _maxAngle);
  UpdateVisuals();
  OnValueChanged.Invoke(_currentValue);
}

void RotateDial::SetValueRange(float min, float max) {
  _minValue = min;
  _maxValue = max;
  _currentValue = std::clamp(_currentValue, std::min(min, max), std::max(min, max));
  UpdateVisuals();
}

void RotateDial::SetLabel(const std::string& text) {
  if (engine::UiText* label = _labelText.Get()) label->text = text;
}

void RotateDial::UpdateVisuals() {
  const float t = GetNormalizedValue();
  if (engine::UiText* label = _valueText.Get()) label->text = engine::Format("{0:F0}", _currentValue);
  if (engine::UiImage* fill = _fillIndicator.Get()) {
    fill->fillAmount = t;
    if (_useGradientColor) fill->color = UI::LerpColor(_minColor, _maxColor, t);
  }
}

void RotateDial::OnRotateStarted() {
  _isRotating = true;
  // Buttons may have moved the value since the last rotation. Both baselines are taken anew, so
  // the first turn neither ticks nor sounds a limit for a change made by SetValue.
  _previousValue = _currentValue;
  _previousHapticStep = StepOf(_currentValue);
}

void RotateDial::OnRotated() {
  UI::UIRotateHandler* rotate = _rotateHandler.Get();
  if (!rotate) return;
  // The handler's angle may run past the dial's ends: 380 counts as 270. The inner max keeps the
  // bounds in order for std::clamp if _maxAngle is negative.
  const float angle = std::clamp(rotate->GetCurrentAngle(), 0.0f, std::max(0.0f, _maxAngle));
  // 180 of 270 degrees on 0..100 gives 66.7. A _maxAngle of 0 would divide by zero and gives the
  // minimum instead.
  _currentValue = _maxAngle > 0.0f ? _minValue + (_maxValue - _minValue) * angle / _maxAngle : _minValue;
  UpdateVisuals();
  OnValueChanged.Invoke(_currentValue);
  const int step = StepOf(_currentValue);
  // One event ticks at most once, however many steps it crosses: from 50 (step 5) to 66.7 (step 7)
  // is one tick. Steps change halfway between multiples of the step size, near 55 and 65 for a
  // size of 10.
  if (step != _previousHapticStep) {
    UI::DeviceVibration::Vibrate();
    Samples::PlaySound(_audio, _tickSound, 1.0f);
    _previousHapticStep = step;
  }
  // A limit counts only on arrival, when the previous value was still short of it. Holding the
  // dial at the end, or the second reading when the rotation ends, finds the previous value
  // already there and stays silent.
  const bool reachedMin = _currentValue <= _minValue && _previousValue > _minValue;
  const bool reachedMax = _currentValue >= _maxValue && _previousValue < _maxValue;
  if (reachedMin || reachedMax) {
    Samples::PlaySound(_audio, _limitSound, 1.0f);
    UI::DeviceVibration::Vibrate();
  }
  _previousValue = _currentValue;
}

// ---- RotateMapControl ----

const std::string& RotateMapControl::DirectionName(float bearing) {
  static const std::array<std::string, 8> names{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // 340 / 45 rounds to 8, and the remainder makes it 0, "N"; 60 / 45 rounds to 1, "NE". The
  // returned reference stays valid, as the array is static.
  return names[static_cast<std::size_t>(UI::RoundHalfEvenToInt(UI::WrapAngle360(bearing) / 45.0f) % 8)];
}

void RotateMapControl::OnCreate() {
  if (!_rotateHandler) _rotateHandler = HandleOrNone(GetComponent<UI::UIRotateHandler>());
  if (!_rotateHandler) ReportMissing(*this, "RotateMapControl", "_rotateHandler");
  if (_snapNorthSound || _lockSound) _audio = UI::FindOrAddAudioSource(*this);
}

void RotateMapControl::OnStart() {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) {
    _bindings->push_back(rotate->Events.OnRotateBegin.Listen([this] {
      if (_isRotationLocked) {
        if (UI::UIRotateHandler* r = _rotateHandler.Get()) r->DisableGesture();
        return;
      }
      _isRotating = true;
    }));
    _bindings->push_back(rotate->Events.OnRotate.Listen([this](float) { UpdateUI(); }));
    _bindings->push_back(rotate->Events.OnRotateEnd.Listen([this] {
      _isRotating = false;
      UpdateUI();  // the rotate component raises its last turn before applying it
      const float bearing = GetBearing();
      // The smaller of the two is the distance to north from either side: 350 gives 10 and snaps,
      // 30 stays where it is.
      if (_autoSnapToNorth && !_isSnapping && std::min(bearing, 360.0f - bearing) <= _snapThreshold) SnapToNorth();
    }));
  }
  if (engine::UiButton* b = _northButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { SnapToNorth(); }));
  if (engine::UiToggle* toggle = _lockRotationToggle.Get()) {
    _bindings->push_back(toggle->OnValueChanged().Listen([this](bool on) { OnLockToggle(on); }));
    // The lock state decides, not the toggle's own setting. The listener is already bound, so a
    // change here runs OnLockToggle.
    toggle->SetIsOn(_isRotationLocked);
  }
  UpdateUI();
  UpdateLockIcons();
}

void RotateMapControl::OnDestroy() {
  _bindings->clear();
  _snapTween->Kill();
}

float RotateMapControl::GetBearing() const {
  const UI::UIRotateHandler* rotate = _rotateHandler.Get();
  return rotate ? UI::WrapAngle360(rotate->GetCurrentAngle()) : 0.0f;
}

void RotateMapControl::SetBearing(float bearing) {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) rotate->SetAngle(bearing);
  UpdateUI();
}

void RotateMapControl::SnapToNorth() {
  UI::UIRotateHandler* rotate = _rotateHandler.Get();
  // _isSnapping stays set until the animation's last callback; a second press of the button
  // meanwhile changes nothing.
  if (_isSnapping || !rotate) return;
  _isSnapping = true;
  _snapTween->Kill();
  // From 340 the way to north is on to 360, from 20 it is back to 0.
  const float target = rotate->GetCurrentAngle() > 180.0f ? 360.0f : 0.0f;
  engine::Handle<UI::UIRotateHandler> handle = _rotateHandler;
  _snapTween = AnimateAngleShortWay(*this, handle, target, _snapDuration, [this] { UpdateUI(); }, [this, handle] {
    // A snap that ran to 360 is put back to 0, the same position, so the next one starts within
    // the first turn.
    if (UI::UIRotateHandler* r = handle.Get()) r->SetAngle(0.0f);
    UpdateUI();
    _snapTween->Reset();
    _isSnapping = false;
    Samples::PlaySound(_audio, _snapNorthSound, 1.0f);
    UI::DeviceVibration::Vibrate();
  });
}

void RotateMapControl::ApplyLock(bool locked) {
  _isRotationLocked = locked;
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) {
    if (locked) {
      rotate->DisableGesture();
    } else {
      rotate->EnableGesture();
    }
  }
  UpdateLockIcons();
}

// The toggle's own handler runs when this changes its value.
void RotateMapControl::SetLocked(bool locked) {
  // Applied here first so the lock holds without a toggle. If a toggle changes, OnLockToggle
  // applies the same state again and plays the sound; locking without a toggle is silent.
  ApplyLock(locked);
  if (engine::UiToggle* toggle = _lockRotationToggle.Get()) toggle->SetIsOn(locked);
}

void RotateMapControl::OnLockToggle(bool isLocked) {
  ApplyLock(isLocked);
  Samples::PlaySound(_audio, _lockSound, 1.0f);
}

void RotateMapControl::UpdateLockIcons() {
  SetActive(_lockIcon, _isRotationLocked);
  SetActive(_unlockIcon, !_isRotationLocked);
}

void RotateMapControl::UpdateUI() {
  const float bearing = GetBearing();
  if (engine::UiText* t = _bearingText.Get()) t->text = engine::Format("{0:F0}°", bearing);
  if (engine::UiText* t = _directionText.Get()) t->text = DirectionName(bearing);
  UpdateCompass();
}

void RotateMapControl::UpdateCompass() {
  engine::UiImage* needle = _compassNeedle.Get();
  const UI::UIRotateHandler* rotate = _rotateHandler.Get();
  if (!needle || !rotate) return;
  // The opposite angle: a map at 30 puts the needle at -30. It needs no wrapping, as whole turns
  // look the same.
  needle->Transform().SetLocalEulerAngles({0.0f, 0.0f, -rotate->GetCurrentAngle()});
}

// ---- RotatePhotoViewer ----

void RotatePhotoViewer::OnCreate() {
  if (!_rotateHandler) _rotateHandler = HandleOrNone(GetComponent<UI::UIRotateHandler>());
  if (!_rotateHandler) ReportMissing(*this, "RotatePhotoViewer", "_rotateHandler");
  if (_snapSound || _rotateButtonSound) _audio = UI::FindOrAddAudioSource(*this);
}

void RotatePhotoViewer::OnStart() {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) {
    _bindings->push_back(rotate->Events.OnRotateBegin.Listen([this] { _isRotating = true; }));
    _bindings->push_back(rotate->Events.OnRotate.Listen([this](float) { UpdateAngleLabel(); }));
    _bindings->push_back(rotate->Events.OnRotateEnd.Listen([this] { OnRotationEnd(); }));
    _bindings->push_back(rotate->Events.OnSnapped.Listen([this](float) {
      PlayClip(_snapSound);
      UpdateAngleLabel();
    }));
  }
  if (engine::UiButton* b = _resetButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { ResetOrientation(); }));
  if (engine::UiButton* b = _rotateLeftButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { RotateLeft90(); }));
  if (engine::UiButton* b = _rotateRightButton.Get())
    _bindings->push_back(b->OnClick().Listen([this] { RotateRight90(); }));
  LoadPhoto(_currentPhotoIndex);
  // LoadPhoto returns early without photos, an image or a name, so the label is set here as well.
  UpdateAngleLabel();
}

void RotatePhotoViewer::OnDestroy() {
  _angleTween->Kill();
  _bindings->clear();
}

void RotatePhotoViewer::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

float RotatePhotoViewer::GetCurrentAngle() const {
  const UI::UIRotateHandler* rotate = _rotateHandler.Get();
  return rotate ? rotate->GetCurrentAngle() : 0.0f;
}

void RotatePhotoViewer::SetAngle(float angle) {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) rotate->SetAngle(angle);
  UpdateAngleLabel();
}

void RotatePhotoViewer::RotateLeft90() {
  AnimateToAngle(GetCurrentAngle() - 90.0f);
  PlayClip(_rotateButtonSound);
}

void RotatePhotoViewer::RotateRight90() {
  // The angle isn't wrapped: from 270 the target is 360, which goes on in the same sense instead
  // of back to 0. The label shows it as 0.
  AnimateToAngle(GetCurrentAngle() + 90.0f);
  PlayClip(_rotateButtonSound);
}

void RotatePhotoViewer::LoadPhoto(int index) {
  if (_photos.empty()) return;
  // Paging stops at the ends: with three photos, NextPhoto on index 2 asks for 3 and gets 2. That
  // photo is loaded again, which also turns it upright.
  _currentPhotoIndex = std::clamp(index, 0, static_cast<int>(_photos.size()) - 1);
  engine::UiImage* image = _photoImage.Get();
  const std::string& photo = _photos[static_cast<std::size_t>(_currentPhotoIndex)];
  if (!image || photo.empty()) return;
  image->sprite = photo;
  SetAngle(0.0f);
}

void RotatePhotoViewer::OnRotationEnd() {
  _isRotating = false;
  UpdateAngleLabel();  // the rotate component raises its last turn before applying it
  if (!_autoSnapToCardinal) return;
  const float shown = UI::WrapAngle360(GetCurrentAngle());
  float best = 0.0f, bestDistance = 1e9f;
  // Distances go the short way round, so 350 is 10 from 0 and no entry for 360 is needed. A photo
  // left at 280 picks 270.
  for (float direction : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const float d = std::abs(ShortestDelta(shown, direction));
    if (d < bestDistance) {
      bestDistance = d;
      best = direction;
    }
  }
  // Beyond that range, for example at 45, the photo stays as it was left; exactly 30 doesn't snap.
  if (bestDistance < 30.0f) AnimateToAngle(best);
}

void RotatePhotoViewer::AnimateToAngle(float target) {
  // Two tweens must not steer the angle at once: a new target ends the running animation.
  _angleTween->Kill();
  engine::Handle<UI::UIRotateHandler> handle = _rotateHandler;
  _angleTween = AnimateAngleShortWay(*this, handle, target, _snapAnimationDuration, [this] { UpdateAngleLabel(); },
                                     [this, handle, target] {
                                       // The animation ends on the exact target. The snap sound
                                       // below also follows a button turn or a reset, not only a
                                       // snap.
                                       if (UI::UIRotateHandler* r = handle.Get()) r->SetAngle(target);
                                       UpdateAngleLabel();
                                       PlayClip(_snapSound);
                                     });
}

void RotatePhotoViewer::UpdateAngleLabel() {
  if (engine::UiText* t = _angleText.Get()) t->text = DegreesLabel(GetCurrentAngle());
}

}  // namespace CoreModules::InputManagerSystem::Examples
