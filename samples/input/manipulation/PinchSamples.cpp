// The pinch model viewer and the pinch card zoom.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Maths.h"
#include "engine/render/Renderer.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/Pinch3DModelViewer.h"
#include "samples/input/manipulation/PinchCardZoom.h"
#include "samples/input/manipulation/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Serves both as the length below which a direction counts as none and as the smallest divisor for
// distances.
constexpr float kTiny = 0.00001f;
// The unit vector from `from` towards `to`; zero when they (nearly) meet.
engine::Vector3 UnitTowards(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d = to - from;
  const float m = d.magnitude();
  // The test comes before the division, so two equal points give zero instead of infinities. A
  // difference of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
  return m < kTiny ? engine::Vector3() : d * (1.0f / m);
}
}  // namespace

// ---- Pinch3DModelViewer ----

void Pinch3DModelViewer::OnCreate() {
  if (!_pinchHandler) _pinchHandler = HandleOrNone(GetComponent<UI::UIPinchHandler>());
  // Set before the handler is tested, so CurrentDistance() gives the configured default even when
  // there is no pinch to follow.
  _currentDistance = _defaultDistance;
  UI::UIPinchHandler* pinch = _pinchHandler.Get();
  if (!pinch) {
    ReportMissing(*this, "Pinch3DModelViewer", "_pinchHandler");
    return;
  }
  // A zero distance would make the scale limits infinite; the nearest usable distance stands in.
  pinch->SetScaleConstraints(_defaultDistance / std::max(_maxDistance, kTiny),
                             _defaultDistance / std::max(_minDistance, kTiny));
  pinch->SetSmoothScaling(true);
  pinch->SetSmoothFactor(0.8f);
  // The listeners capture this object by raw pointer, so their subscriptions are kept in _bindings
  // and dropped in OnDestroy. A subscription stored elsewhere could call into a destroyed viewer.
  _bindings->push_back(pinch->Events.OnPinchBeganEvent.Listen([this] { _isPinching = true; }));
  _bindings->push_back(pinch->Events.OnScaleChangedEvent.Listen([this](float s) { OnZoomChanged(s); }));
  _bindings->push_back(pinch->Events.OnPinchEndedEvent.Listen([this] { _isPinching = false; }));
  UpdateCameraPosition(_currentDistance);
}

void Pinch3DModelViewer::OnDestroy() { _bindings->clear(); }

// Distance is the inverse of scale: with a default of 5, a scale of 2 brings the camera to 2.5 and
// a scale of 0.5 moves it out to 10. The limits given to the handler in OnCreate, 0.5 to 2.5 with
// the default fields, match the distance range of 10 to 2.
void Pinch3DModelViewer::OnZoomChanged(float scale) {
  // A scale of zero or less cannot be divided by and counts as fully zoomed out.
  const float distance = scale > 0.0f ? _defaultDistance / scale : _maxDistance;
  // std::clamp needs its lower bound not to exceed the upper. With the limits set the wrong way
  // round, the distance stays at _minDistance.
  _currentDistance = std::clamp(distance, _minDistance, std::max(_minDistance, _maxDistance));
  UpdateCameraPosition(_currentDistance);
  ApplyDistanceLooks(_currentDistance);
}

// Blends by how far the distance lies between its limits: t is 0 at the nearest and 1 at the
// farthest. At 5 in a range of 2 to 10, t is 0.375, which gives a field of view of 41.25 and an
// intensity of 1.05. The light runs the other way from the angle, brightest when close.
void Pinch3DModelViewer::ApplyDistanceLooks(float distance) {
  const float span = _maxDistance - _minDistance;
  // Equal limits would divide by zero, so they count as the nearest distance.
  const float t = span == 0.0f ? 0.0f : std::clamp((distance - _minDistance) / span, 0.0f, 1.0f);
  if (_adjustFOV) {
    if (engine::Camera* cam = _previewCamera.Get()) cam->fieldOfView = _minFOV + t * (_maxFOV - _minFOV);
  }
  if (_dynamicLighting) {
    if (engine::Light* light = _mainLight.Get())
      light->intensity = _maxLightIntensity + t * (_minLightIntensity - _maxLightIntensity);
  }
}

// Slides the camera along its present line from the pivot, so the viewing side is kept and only
// the distance changes. With the pivot at the origin, a camera at (0, 0, -8) and a distance of 5
// ends at (0, 0, -5). A camera standing on the pivot has no such line; it stays there and keeps
// its rotation.
void Pinch3DModelViewer::UpdateCameraPosition(float distance) {
  engine::Camera* cam = _previewCamera.Get();
  engine::Object* pivot = _modelPivot.Get();
  if (!cam || !pivot) return;
  engine::Transform& t = cam->Transform();
  const engine::Vector3 p = pivot->Transform().position();
  t.SetPosition(p + UnitTowards(p, t.position()) * distance);
  // Tested again after the move, since a zero distance puts the camera on the pivot and leaves no
  // direction to look in.
  if (UnitTowards(t.position(), p) != engine::Vector3()) t.SetRotation(engine::LookRotation(p - t.position()));
}

void Pinch3DModelViewer::OnUpdate() {
  if (!_autoRotate || _isPinching) return;
  engine::Object* model = _model.Get();
  if (!model) return;
  engine::Transform& t = model->Transform();
  // The step is multiplied on the left so that it turns about the world's up axis even when the
  // model is tilted; the other order would use the model's own axis. Scaling by the frame time
  // keeps the speed independent of frame rate: 30 degrees per second is 0.6 degrees in a frame of
  // 0.02 s.
  t.SetRotation(engine::Quaternion::AngleAxis(_rotateSpeed * engine::Time::DeltaTime(), engine::Vector3::up()) *
                t.rotation());
}

// Sets the distance itself besides resetting the pinch, so it also works without a handler. The
// field of view comes straight from _defaultFOV here and not from the distance.
void Pinch3DModelViewer::ResetCamera() {
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->ResetToDefaultScale();
  _currentDistance = _defaultDistance;
  UpdateCameraPosition(_currentDistance);
  if (_adjustFOV) {
    if (engine::Camera* cam = _previewCamera.Get()) cam->fieldOfView = _defaultFOV;
  }
}

void Pinch3DModelViewer::FocusOnPoint(engine::Vector3 worldPoint, float distance) {
  engine::Camera* cam = _previewCamera.Get();
  if (!cam) return;
  if (distance < 0.0f) distance = _currentDistance;
  engine::Transform& t = cam->Transform();
  t.SetPosition(worldPoint + UnitTowards(worldPoint, t.position()) * distance);
  if (UnitTowards(t.position(), worldPoint) != engine::Vector3())
    t.SetRotation(engine::LookRotation(worldPoint - t.position()));
  // The pivot follows to the new point, so later zooms move the camera towards and away from it.
  if (engine::Object* pivot = _modelPivot.Get()) pivot->Transform().SetPosition(worldPoint);
}

// Takes over the scene's model: the previous one is destroyed, unless the same object is passed
// again. An empty handle clears the model and leaves the camera and pivot where they are.
void Pinch3DModelViewer::SetModel(engine::Handle<engine::Object> model) {
  engine::Object* old = _model.Get();
  if (old && old != model.Get()) engine::Object::Destroy(*old);
  _model = model;
  engine::Object* m = model.Get();
  if (!m) return;
  // Starts as a point at the model's own position, which therefore always counts towards the box.
  // A model without renderers keeps a size of zero and gets the nearest distance.
  engine::Bounds box(m->Transform().position(), engine::Vector3());
  for (engine::Renderer* r : m->GetComponentsInChildren<engine::Renderer>(false)) box.Encapsulate(r->WorldBounds());
  // Has to happen before ResetCamera, which places the camera relative to the pivot.
  if (engine::Object* pivot = _modelPivot.Get()) pivot->Transform().SetPosition(box.center);
  // Twice the box's diagonal, held within the limits: a box of 1 × 2 × 2 has a diagonal of 3 and
  // gives a distance of 6.
  _defaultDistance = std::clamp(2.0f * box.size().magnitude(), _minDistance, std::max(_minDistance, _maxDistance));
  ResetCamera();
}

// ---- PinchCardZoom ----

void PinchCardZoom::OnCreate() {
  if (!_pinchHandler) _pinchHandler = HandleOrNone(GetComponent<UI::UIPinchHandler>());
  if (!_cardImage) _cardImage = HandleOrNone(GetComponent<engine::UiImage>());
  // A source is looked for or added only when a clip is already assigned, so the clips have to be
  // set before this runs.
  if (_detailRevealSound || _zoomInSound) _audio = UI::FindOrAddAudioSource(*this);
  UI::UIPinchHandler* pinch = _pinchHandler.Get();
  if (!pinch) {
    ReportMissing(*this, "PinchCardZoom", "_pinchHandler");
  } else {
    // A lower limit of 1 means the card can be enlarged but not pinched below its normal size.
    pinch->SetScaleConstraints(1.0f, _maxReadableZoom);
    pinch->SetSmoothScaling(true);
    pinch->SetSmoothFactor(0.5f);
    pinch->SetResetOnDoubleTap(true);
    _bindings->push_back(pinch->Events.OnPinchBeganEvent.Listen([this] { OnZoomStarted(); }));
    _bindings->push_back(pinch->Events.OnScaleChangedEvent.Listen([this](float z) { OnCardZoomChanged(z); }));
    _bindings->push_back(pinch->Events.OnPinchEndedEvent.Listen([this] { OnZoomEnded(); }));
  }
  // Runs with or without a handler, so the panels start hidden either way.
  SetActive(_detailPanel, false);
  SetActive(_statsPanel, false);
  if (engine::UiImage* image = _cardImage.Get(); image && !_normalResSprite.empty()) image->sprite = _normalResSprite;
}

// Ends the listeners first and then the tweens, so that no new animation is started by a pinch
// while the running ones are being stopped.
void PinchCardZoom::OnDestroy() {
  _bindings->clear();
  engine::Tweens::Kill(&Transform());
  _detailScaleTween->Kill();
  _detailFadeTween->Kill();
  _statsTween->Kill();
}

void PinchCardZoom::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  Samples::PlaySound(_audio, clip, volume);
}

void PinchCardZoom::OnZoomStarted() {
  if (_zoomInSound) PlayClip(_zoomInSound, 0.5f);
}

// Runs on each scale change and simply states what should be visible; the called methods return
// early when that is already so. At a zoom of 1.6 with the default fields the details show, while
// the stats and the high-resolution art do not.
void PinchCardZoom::OnCardZoomChanged(float zoom) {
  if (zoom >= _detailThreshold) {
    ShowCardDetails();
  } else {
    HideCardDetails();
  }
  if (zoom >= _statsThreshold) {
    ShowCardStats();
  } else {
    HideCardStats();
  }
  if (zoom >= _highResThreshold) {
    SwitchToHighRes();
  } else {
    SwitchToNormalRes();
  }
  // Text grows with the zoom only up to _maxTextScale. At 1.2 the name's 24 becomes 28.8, rounded
  // to 29; at 2 the factor stops at 1.5 and gives 36. The inner maximum keeps the clamp's bounds
  // in order when _maxTextScale is below 1.
  const float s = std::clamp(zoom, 1.0f, std::max(1.0f, _maxTextScale));
  if (engine::UiText* name = _cardNameText.Get()) name->fontSize = UI::RoundHalfEven(_baseNameFontSize * s);
  if (engine::UiText* desc = _cardDescriptionText.Get()) desc->fontSize = UI::RoundHalfEven(_baseDescFontSize * s);
}

// The flag makes the sound and the vibration happen once per reveal, however many scale changes
// arrive above the threshold.
void PinchCardZoom::ShowCardDetails() {
  engine::Object* panel = _detailPanel.Get();
  if (!panel || _detailsVisible) return;
  _detailsVisible = true;
  // A hide still running would deactivate the panel just shown.
  _detailScaleTween->Kill();
  _detailFadeTween->Kill();
  panel->SetActive(true);
  // Start values are set before the tweens, so the panel grows and fades in from nothing each
  // time, even when a hide was cut short.
  panel->Transform().SetLocalScale(engine::Vector3());
  _detailScaleTween = engine::Tweens::ScaleTo(panel->Transform(), 1.0f, 0.3f).WithEase(engine::Ease::OutBack);
  engine::CanvasGroup& group = GroupOn(*panel);
  group.alpha = 0.0f;
  _detailFadeTween = engine::UiTweens::Fade(group, 1.0f, 0.2f);
  if (_detailRevealSound) PlayClip(_detailRevealSound, 1.0f);
  UI::DeviceVibration::Vibrate();
}

// The flag drops at once, while the panel stays active until its 0.2 s shrink has finished. The
// fade takes 0.15 s and so is over before the panel is switched off.
void PinchCardZoom::HideCardDetails() {
  engine::Object* panel = _detailPanel.Get();
  if (!panel || !_detailsVisible) return;
  _detailsVisible = false;
  _detailScaleTween->Kill();
  _detailFadeTween->Kill();
  // The callback keeps a handle instead of the raw pointer, because the panel could be destroyed
  // before the tween completes.
  engine::Handle<engine::Object> handle = _detailPanel;
  _detailScaleTween = engine::Tweens::ScaleTo(panel->Transform(), 0.0f, 0.2f)
                          .WithEase(engine::Ease::InBack)
                          .WhenCompleted([handle] { SetActive(handle, false); });
  if (auto* group = panel->GetComponent<engine::CanvasGroup>()) _detailFadeTween = engine::UiTweens::Fade(*group, 0.0f, 0.15f);
}

void PinchCardZoom::ShowCardStats() {
  engine::Object* panel = _statsPanel.Get();
  if (!panel || _statsVisible) return;
  _statsVisible = true;
  _statsTween->Kill();
  panel->SetActive(true);
  if (auto* rect = panel->GetComponent<engine::UiRect>()) {
    const engine::Vector2 rest = rect->anchoredPosition();
    rect->SetAnchoredPosition(rest + engine::Vector2(0.0f, -100.0f));
    _statsTween = engine::UiTweens::AnchorPos(*rect, rest, 0.3f).WithEase(engine::Ease::OutQuad);
  }
}

void PinchCardZoom::HideCardStats() {
  engine::Object* panel = _statsPanel.Get();
  if (!panel || !_statsVisible) return;
  _statsVisible = false;
  _statsTween->Kill();
  if (auto* rect = panel->GetComponent<engine::UiRect>()) {
    engine::Handle<engine::Object> handle = _statsPanel;
    _statsTween = engine::UiTweens::AnchorPos(*rect, rect->anchoredPosition() + engine::Vector2(0.0f, -100.0f), 0.2f)
                      .WithEase(engine::Ease::InQuad)
                      .WhenCompleted([handle] { SetActive(handle, false); });
  }
}

// Does nothing without a high-resolution sprite, so the flag stays false and IsHighRes() does not
// claim a picture that was never set.
void PinchCardZoom::SwitchToHighRes() {
  if (_highResSprite.empty() || _isHighRes) return;
  if (engine::UiImage* image = _cardImage.Get()) image->sprite = _highResSprite;
  _isHighRes = true;
}

// Without a normal sprite there is nothing to return to, so the current art and the flag are kept.
void PinchCardZoom::SwitchToNormalRes() {
  if (_normalResSprite.empty() || !_isHighRes) return;
  if (engine::UiImage* image = _cardImage.Get()) image->sprite = _normalResSprite;
  _isHighRes = false;
}

// The sprite names must be stored before the reset, which puts _normalResSprite on the card.
void PinchCardZoom::SetCardData(const CardData& data) {
  if (engine::UiText* name = _cardNameText.Get()) name->text = data.cardName;
  if (engine::UiText* desc = _cardDescriptionText.Get()) desc->text = data.description;
  _normalResSprite = data.normalSprite;
  _highResSprite = data.highResSprite;
  ResetCardView();
}

void PinchCardZoom::ResetCardView() {
  if (UI::UIPinchHandler* pinch = _pinchHandler.Get()) pinch->ResetToDefaultScale();
  _detailsVisible = _statsVisible = _isHighRes = false;
  SetActive(_detailPanel, false);
  SetActive(_statsPanel, false);
  if (engine::UiImage* image = _cardImage.Get(); image && !_normalResSprite.empty()) image->sprite = _normalResSprite;
}

}  // namespace CoreModules::InputManagerSystem::Examples
