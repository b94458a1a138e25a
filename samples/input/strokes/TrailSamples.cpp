/*
 * Puts one drag-trail component to three uses: plain trails, a small drawing app and a signature
 * pad. Each sample switches itself off in OnStart if the trail is missing; otherwise it pushes its
 * colour and width to it and subscribes to its events. The drawing app records finished strokes
 * for undo. The signature pad adds up points and drawing time after each stroke, enables its
 * confirm button once both are sufficient, then renders the pad to an image and saves it as a PNG.
 */
#include "samples/input/strokes/TrailSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/files/PersistentData.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::DragTrailInput;
using Strokes::SetText;

namespace {

// Subscribing and unsubscribing share this code so both name the same pair of handlers. Removal
// uses newly built actions, so it relies on them comparing equal by object and method.
template <class T>
void BindTrail(DragTrailInput& trail, T* self, void (T::*started)(int), void (T::*ended)(int, int), bool bind) {
  const engine::Action<int> s(self, started);
  const engine::Action<int, int> e(self, ended);
  if (bind) {
    trail.OnTrailStarted() += s;
    trail.OnTrailEnded() += e;
  } else {
    trail.OnTrailStarted() -= s;
    trail.OnTrailEnded() -= e;
  }
}

// Without its trail component a sample logs and switches itself off.
bool RequireTrail(engine::Component& self, const engine::Handle<DragTrailInput>& trail, std::string_view tag) {
  // On false the caller must return at once, because its next step dereferences the handle.
  if (trail.Get()) return true;
  Strokes::LogError(tag, "DragTrailInput chưa được gán!");
  self.SetEnabled(false);
  return false;
}

// A missing button is skipped, so a scene may leave out controls it does not need.
void OnClick(const engine::Handle<engine::UiButton>& button, std::function<void()> action) {
  if (engine::UiButton* b = button.Get()) b->OnClick() += engine::Action<>(std::move(action));
}

}  // namespace

// --- BasicTrailExample ---

void BasicTrailExample::OnStart() {
  if (!RequireTrail(*this, _trailInput, "BasicTrailExample")) return;
  DragTrailInput& trail = *_trailInput.Get();
  trail.SetTrailColor(_trailColor);
  trail.SetTrailWidth(_trailWidth);
  BindTrail(trail, this, &BasicTrailExample::HandleTrailStarted, &BasicTrailExample::HandleTrailEnded, true);
  // Set only once the handlers are really attached, so OnDestroy does not try to remove them after
  // a start that stopped early.
  _subscribed = true;
}

void BasicTrailExample::OnDestroy() {
  // The trail may have been destroyed before this component, so the handle is tested again.
  if (_subscribed && _trailInput.Get())
    BindTrail(*_trailInput.Get(), this, &BasicTrailExample::HandleTrailStarted, &BasicTrailExample::HandleTrailEnded,
              false);
}

// The value is stored even when there is no trail yet, and OnStart passes it on later.
void BasicTrailExample::SetTrailColor(engine::Color colour) {
  _trailColor = colour;
  if (DragTrailInput* t = _trailInput.Get()) t->SetTrailColor(colour);
}

void BasicTrailExample::SetTrailWidth(float width) {
  _trailWidth = width;
  if (DragTrailInput* t = _trailInput.Get()) t->SetTrailWidth(width);
}

void BasicTrailExample::ClearAllTrails() {
  if (DragTrailInput* t = _trailInput.Get()) t->ClearAllTrails();
}

// --- DrawingAppController ---

void DrawingAppController::OnStart() {
  if (!RequireTrail(*this, _trailInput, "DrawingAppController")) return;
  DragTrailInput& trail = *_trailInput.Get();
  _currentColor = _defaultColor;
  _currentBrushSize = _defaultBrushSize;
  trail.SetTrailColor(_currentColor);
  trail.SetTrailWidth(_currentBrushSize);
  if (engine::UiSlider* slider = _brushSizeSlider.Get()) {
    // The limits go in before the value, so the default is set against the new range. The listener
    // is added last: the width has already been sent to the trail, and this first value should not
    // be reported as a user change.
    slider->SetMinValue(_minBrushSize);
    slider->SetMaxValue(_maxBrushSize);
    slider->SetValue(_defaultBrushSize);
    slider->OnValueChanged() += engine::Action<float>(this, &DrawingAppController::OnBrushSizeChanged);
  }
  if (!_colorButtons.empty() && !_colorPalette.empty()) {
    // Buttons and colours pair up by index and the shorter list decides: six buttons with four
    // colours leave the last two without a handler. An empty button slot is skipped without
    // shifting the pairs after it.
    const std::size_t n = std::min(_colorButtons.size(), _colorPalette.size());
    for (std::size_t i = 0; i < n; ++i) {
      engine::UiButton* button = _colorButtons[i].Get();
      if (!button) continue;
      const engine::Color colour = _colorPalette[i];
      if (auto* image = button->GetComponent<engine::UiImage>()) image->color = colour;
      // The colour is captured by value, so the handler does not depend on the palette or on the
      // loop variable.
      button->OnClick() += engine::Action<>([this, colour] { OnColorButtonClicked(colour); });
    }
  }
  OnClick(_clearButton, [this] { ClearCanvas(); });
  OnClick(_undoButton, [this] { Undo(); });
  trail.OnTrailEnded() += engine::Action<int, int>(this, &DrawingAppController::HandleTrailEnded);
}

// The history holds finger ids in the order strokes ended, and the same id may appear more than
// once. After strokes by fingers 0, 1 and 2, Undo clears 2 first, then 1, then 0.
void DrawingAppController::HandleTrailEnded(int fingerId, int) { _trailHistory.push(fingerId); }

void DrawingAppController::ClearCanvas() {
  if (DragTrailInput* t = _trailInput.Get()) t->ClearAllTrails();
  // Emptied together with the trails, so a later Undo does not refer to strokes that are already
  // gone.
  _trailHistory = {};
}

void DrawingAppController::Undo() {
  // Reading the top of an empty stack is undefined, so an undo with nothing recorded stops here.
  if (_trailHistory.empty()) return;
  const int finger = _trailHistory.top();
  _trailHistory.pop();
  if (DragTrailInput* t = _trailInput.Get()) t->ClearTrail(finger);
}

void DrawingAppController::OnBrushSizeChanged(float size) {
  _currentBrushSize = size;
  if (DragTrailInput* t = _trailInput.Get()) t->SetTrailWidth(size);
}

void DrawingAppController::OnColorButtonClicked(engine::Color colour) {
  _currentColor = colour;
  if (DragTrailInput* t = _trailInput.Get()) t->SetTrailColor(colour);
}

// Takes the same path as a palette click, so the stored colour and the trail's colour change
// together.
void DrawingAppController::SetBrushColor(engine::Color colour) { OnColorButtonClicked(colour); }

void DrawingAppController::SetBrushSize(float size) {
  // Needs the minimum to be no larger than the maximum, as std::clamp requires. With limits of 1
  // and 10, a request for 25 becomes 10.
  const float s = std::clamp(size, _minBrushSize, _maxBrushSize);
  _currentBrushSize = s;
  if (DragTrailInput* t = _trailInput.Get()) t->SetTrailWidth(s);
  // Updated without notification, otherwise the slider would call OnBrushSizeChanged and set the
  // width a second time.
  if (engine::UiSlider* slider = _brushSizeSlider.Get()) slider->SetValueWithoutNotify(s);
}

int DrawingAppController::GetActiveTrailCount() const {
  const DragTrailInput* t = _trailInput.Get();
  return t ? t->ActiveTrailCount() : 0;
}

// --- SignatureCaptureSystem ---

namespace {
constexpr const char* kSignTag = "SignatureCaptureSystem";
constexpr const char* kPleaseSign = "Vui lòng ký vào ô bên dưới";
}  // namespace

void SignatureCaptureSystem::OnStart() {
  if (!RequireTrail(*this, _trailInput, kSignTag)) return;
  DragTrailInput& trail = *_trailInput.Get();
  trail.SetTrailColor(_signatureColor);
  trail.SetTrailWidth(_strokeWidth);
  BindTrail(trail, this, &SignatureCaptureSystem::HandleTrailStarted, &SignatureCaptureSystem::HandleTrailEnded, true);
  _subscribed = true;
  OnClick(_clearButton, [this] { ClearSignature(); });
  OnClick(_confirmButton, [this] { ConfirmSignature(); });
  // Confirming stays disabled until Check accepts the strokes drawn.
  SetConfirm(false);
  SetText(_statusText, kPleaseSign);
}

void SignatureCaptureSystem::OnDestroy() {
  if (_subscribed && _trailInput.Get())
    BindTrail(*_trailInput.Get(), this, &SignatureCaptureSystem::HandleTrailStarted,
              &SignatureCaptureSystem::HandleTrailEnded, false);
}

void SignatureCaptureSystem::SetConfirm(bool on) {
  if (engine::UiButton* b = _confirmButton.Get()) b->SetInteractable(on);
}

void SignatureCaptureSystem::HandleTrailStarted(int) { _drawStartTime = engine::Time::Now(); }

void SignatureCaptureSystem::HandleTrailEnded(int, int pointCount) {
  // Points and time add up over strokes, since a signature may lift the pen: strokes of 12 and 15
  // points count as 27. The time between strokes is not included, because each start resets the
  // clock.
  _totalPoints += pointCount;
  _totalDrawTime += engine::Time::Now() - _drawStartTime;
  Check();
}

// Runs after every stroke, so a signature rejected as too short can become valid by adding more.
// Points are tested before time, so when both fall short the user sees the point message. Reaching
// a minimum exactly is enough.
void SignatureCaptureSystem::Check() {
  if (_totalPoints < _minPointsRequired) {
    _hasValidSignature = false;
    SetText(_statusText, engine::Format("Chữ ký quá đơn giản (cần ít nhất {0} điểm)", _minPointsRequired));
  } else if (_totalDrawTime < _minDrawTime) {
    _hasValidSignature = false;
    SetText(_statusText, "Chữ ký quá nhanh, vui lòng ký lại");
  } else {
    _hasValidSignature = true;
    SetText(_statusText, "✓ Chữ ký hợp lệ - Nhấn Xác nhận");
  }
  SetConfirm(_hasValidSignature);
}

void SignatureCaptureSystem::ClearSignature() {
  if (DragTrailInput* t = _trailInput.Get()) t->ClearAllTrails();
  _hasValidSignature = false;
  // The totals must go with the trails, or the next signature would be credited with points and
  // time from the erased one.
  _totalPoints = 0;
  _totalDrawTime = 0.0f;
  SetConfirm(false);
  SetText(_statusText, kPleaseSign);
}

void SignatureCaptureSystem::ConfirmSignature() {
  // Tests the flag itself rather than relying on the disabled button, so a direct call without a
  // valid signature does nothing.
  if (!_hasValidSignature) return;
  const std::shared_ptr<engine::Texture2D> image = CaptureSignatureTexture();
  if (!image) {
    Strokes::LogError(kSignTag, "Lỗi khi capture chữ ký!");
    return;
  }
  // An empty name means the save failed and was already logged, so the success text must not
  // replace what is shown.
  if (!SaveSignature(*image).empty()) SetText(_statusText, "✓ Chữ ký đã được lưu");
}

// Measures the pad in pixels, draws the scene's lines into an image of that size and returns it,
// or null after logging when the area or camera is missing or the pad is smaller than one pixel.
std::shared_ptr<engine::Texture2D> SignatureCaptureSystem::CaptureSignatureTexture() {
  engine::UiRect* area = _signatureArea.Get();
  if (!area) {
    Strokes::LogError(kSignTag, "Signature area chưa được gán!");
    return nullptr;
  }
  // On the screen-space overlay canvas the corners are screen pixels already; a canvas
  // seen by a camera goes through the main camera.
  const std::array<engine::Vector3, 4> corners = area->WorldCorners();
  // Two opposite corners, bottom left and top right, are enough to give the width and height.
  engine::Vector3 bl = corners[0], tr = corners[2];
  const engine::UiCanvas* canvas = engine::Runtime::Current().FindFirst<engine::UiCanvas>();
  engine::Camera* camera = engine::Camera::Main();
  if (camera && canvas && canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) {
    bl = camera->WorldToScreenPoint(bl);
    tr = camera->WorldToScreenPoint(tr);
  }
  // Halves round to the even number (the default rounding mode).
  const int width = static_cast<int>(std::nearbyint(tr.x - bl.x));
  const int height = static_cast<int>(std::nearbyint(tr.y - bl.y));
  // The camera is required even for an overlay canvas, because the line points below are projected
  // through it.
  if (width < 1 || height < 1 || !camera) {
    Strokes::LogError(kSignTag, "Lỗi khi capture chữ ký!");
    return nullptr;
  }
  // The headless view: a white page with every visible trail drawn point by point, the
  // camera's whole view scaled to the pad's size.
  engine::RenderTexture target(width, height, 24);
  target.Clear(engine::Color::white());
  // A pad 400 pixels wide under a 1600 pixel view gives 0.25, so a point at x = 800 lands at 200.
  // The lower limit of 1 prevents a division by zero.
  const float sx = static_cast<float>(width) / static_cast<float>(std::max(1, camera->PixelWidth()));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(1, camera->PixelHeight()));
  // Takes every line renderer the scene returns, not just the signature's, so other lines in view
  // appear in the picture too.
  for (const engine::LineRenderer* line : engine::Runtime::Current().FindAll<engine::LineRenderer>()) {
    for (const engine::Vector3& p : line->WorldPositions()) {
      const engine::Vector3 s = camera->WorldToScreenPoint(p);
      target.SetPixel(static_cast<int>(s.x * sx), static_cast<int>(s.y * sy), line->style.startColor);
    }
  }
  auto image = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24);
  image->ReadPixels(target, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  return image;
}

// Returns the name of the written file, or an empty string when encoding or writing fails.
std::string SignatureCaptureSystem::SaveSignature(const engine::Texture2D& image) {
  const std::vector<std::uint8_t> png = image.EncodeToPng();
  if (png.empty()) {
    Strokes::LogError(kSignTag, "Could not encode the signature image.");
    return {};
  }
  // A clock set by the caller takes precedence over the system's local time, which makes the file
  // name predictable.
  const std::int64_t ticks = _localTicks ? _localTicks() : engine::Time::LocalNowTicks();
  std::string stamp;
  engine::AppendDateTime(stamp, engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local), "yyyyMMdd_HHmmss");
  // A second signature in the same second gets a counter instead of replacing the first.
  const engine::DataFolder folder = Folder();
  std::string name = "signature_" + stamp + ".png";
  // Tries the plain name first, then the same name ending in _1, _2 and so on until one is free.
  for (int n = 1; folder.Exists(name); ++n) name = engine::Format("signature_{0}_{1}.png", stamp, n);
  if (!folder.WriteBytesAtomic(name, png)) {
    Strokes::LogError(kSignTag, "Could not save " + name);
    SetText(_statusText, "Không lưu được chữ ký!");
    return {};
  }
  // Recorded only after a successful write, so DeleteSavedSignatures deals only with files this
  // component created.
  _savedFiles.push_back(name);
  return name;
}

// Built anew on each call, so a change to _saveFolder applies at once. Files saved before such a
// change are then looked for in the new folder.
engine::DataFolder SignatureCaptureSystem::Folder() const {
  return engine::DataFolder(_saveFolder.empty() ? engine::PersistentData::Root() : _saveFolder);
}

// Returns how many files were really deleted. The list is emptied either way, so a file that could
// not be deleted is not tried again.
int SignatureCaptureSystem::DeleteSavedSignatures() {
  const engine::DataFolder folder = Folder();
  int deleted = 0;
  for (const std::string& name : _savedFiles)
    if (folder.Delete(name)) ++deleted;
  _savedFiles.clear();
  return deleted;
}

}  // namespace CoreModules::InputManagerSystem::Examples
