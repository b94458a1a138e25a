/*
 * Records an element's parts and resting look at creation, then eases its scale and tint away from
 * that look and back. ApplyActiveVisuals and ResetVisualState both work through AnimateScale and
 * AnimateColor, which keep one tween apiece. OnCreate has to come first, since scale targets and
 * the reset colour are measured from what it stores. A part that was not found leaves an empty
 * handle, which the later methods test before use.
 */
#include "input/controls/UIGestureHandlerBase.h"

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRectUtility.h"

namespace CoreModules::InputManagerSystem::UI {

// The order matters: the second call reads through handles filled by the first. Reversed, the
// originals would stay at scale one and white.
void UIGestureHandlerBase::OnCreate() {
  CacheComponents();
  CacheOriginalValues();
}

// The tween callbacks hold a raw transform pointer and this, so neither tween may outlive the
// component.
void UIGestureHandlerBase::OnDestroy() {
  _scaleTween->Kill();
  _colorTween->Kill();
}

void UIGestureHandlerBase::CacheComponents() {
  engine::Object& o = Owner();
  if (auto* r = o.GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
  if (auto* g = o.GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*g);
  if (auto* g = o.GetComponent<engine::Graphic>()) _graphic = engine::HandleOf(*g);
  if (auto* c = engine::UiCanvas::Nearest(o)) {
    _canvas = engine::HandleOf(*c);
    // An overlay canvas leaves _canvasCamera empty even if it has a worldCamera, so the
    // conversions below run without a camera.
    if (c->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) _canvasCamera = c->worldCamera;
  }
  // The message says that no UiRect was found on the element. Creation continues, and the point
  // tests then return false.
  if (!_rectTransform) LogError("Không tìm thấy thành phần UiRect trên phần tử!");
}

void UIGestureHandlerBase::CacheOriginalValues() {
  if (auto* r = Rect()) _originalScale = r->localScale();
  if (auto* g = GraphicOf()) _originalColor = g->color;
}

void UIGestureHandlerBase::DisableGesture() {
  _isEnabled = false;
  ResetVisualState();
}

void UIGestureHandlerBase::SetEnabled(bool enabled) {
  if (enabled) {
    EnableGesture();
  } else {
    // Both branches call virtual methods, so a derived class's own DisableGesture also runs from
    // here.
    DisableGesture();
  }
}

void UIGestureHandlerBase::ApplyActiveVisuals() {
  if (_enableScaleEffect) AnimateScale(_activeScale);
  if (_enableColorTint && GraphicOf()) AnimateColor(_activeColor);
}

void UIGestureHandlerBase::ResetVisualState() {
  if (_enableScaleEffect) AnimateScale(1.0f);
  if (_enableColorTint && GraphicOf()) AnimateColor(_originalColor);
}

void UIGestureHandlerBase::AnimateScale(float m) {
  // Ending the old tween first keeps two of them from writing the same scale.
  _scaleTween->Kill();
  engine::Transform* t = &Transform();
  // The target is a multiple of the original scale, not the present one, so repeated calls do not
  // compound: from 1, applying 0.95 twice still aims at 0.95, not 0.9025.
  _scaleTween = engine::Tweens::To([t] { return t->localScale(); }, [t](engine::Vector3 v) { t->SetLocalScale(v); },
                                   _originalScale * m, _scaleAnimDuration)
                    .WithEase(engine::Ease::OutQuad)
                    .BindTo(*this)
                    .WhenCompleted([this] { _scaleTween = engine::Tween(); });
}

void UIGestureHandlerBase::AnimateColor(const engine::Color& c) {
  if (!GraphicOf()) return;
  _colorTween->Kill();
  // Copying the handle lets the callbacks check at each step that the graphic still exists.
  engine::Handle<engine::Graphic> g = _graphic;
  _colorTween = engine::Tweens::To([g] { return g ? g->color : engine::Color::white(); },
                                   [g](engine::Color v) {
                                     if (g) g->color = v;
                                   },
                                   c, _scaleAnimDuration)
                    .WithEase(engine::Ease::OutQuad)
                    .BindTo(*this)
                    .WhenCompleted([this] { _colorTween = engine::Tween(); });
}

void UIGestureHandlerBase::PlaySound() { PlaySound(_gestureSound, _soundVolume); }

void UIGestureHandlerBase::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (!_enableSound || !clip) return;
  // The source is looked up or added at the first sound, so a silent element is not given one
  // here.
  if (!_audioSource) _audioSource = FindOrAddAudioSource(*this);
  PlayOneShot(_audioSource, clip, volume);
}

bool UIGestureHandlerBase::ScreenToLocalPoint(engine::Vector2 screenPosition, engine::Vector2& localPoint) const {
  const engine::UiRect* r = Rect();
  // Without a rectangle localPoint is left untouched, so use it only after a true result.
  if (!r) return false;
  return engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*r, screenPosition, CanvasCamera(), localPoint);
}

bool UIGestureHandlerBase::IsPointInsideBounds(engine::Vector2 screenPosition) const {
  const engine::UiRect* r = Rect();
  return r && engine::UiRectUtility::RectangleContainsScreenPoint(*r, screenPosition, CanvasCamera());
}

engine::Vector3 UIGestureHandlerBase::ScreenToWorldPoint(engine::Vector2 p) const {
  const engine::Camera* cam = CanvasCamera();
  if (!cam) return {p.x, p.y, 0.0f};
  // The canvas plane's distance serves as depth, which puts the point on the plane the canvas is
  // drawn on.
  const float distance = _canvas ? _canvas->planeDistance : 0.0f;
  return cam->ScreenToWorldPoint({p.x, p.y, distance});
}

void UIGestureHandlerBase::LogError(const std::string& message) const {
  InputManagerSystemLog::Error(std::string("[") + ClassName() + "] " + Owner().Name() + ": " + message);
}

float UIGestureHandlerBase::CanvasScaleFactor() const {
  const float f = _canvas ? _canvas->ScaleFactor() : 1.0f;
  // The result is above zero in every case, so callers can divide by it.
  return f > 0.0f ? f : 1.0f;
}

}  // namespace CoreModules::InputManagerSystem::UI
