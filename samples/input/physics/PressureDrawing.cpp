/*
 * Turns a press into a line whose width and opacity follow pressure. OnUpdate opens and closes a
 * stroke, and pressure events in between append points, each with its pressure, and rebuild the
 * line. A stroke is a scene object paired with its StrokeData; once finished it moves between
 * _strokes and _undoStack, hidden rather than destroyed, and a new stroke sends the undone ones to
 * _discarded. ClearCanvas destroys the objects of all three lists. ExportDrawing paints the stored
 * points into a texture itself, apart from the line renderers.
 */
#include "samples/input/physics/PressureDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/math/Rect.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

using engine::Vector3;

namespace {

// Mouse button 0 and the first touch count alike; further fingers are ignored.
bool PressBegan() {
  if (engine::Input::MouseDown(0)) return true;
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool PressEnded() {
  if (engine::Input::MouseUp(0)) return true;
  // The count has to be tested before GetTouch(0) is read. A cancelled touch ends the press just
  // like a lifted one, so a stroke is not left open.
  if (engine::Input::TouchCount() == 0) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

engine::Vector2 PointerPosition() {
  // A touch takes precedence over the mouse position while any finger is down.
  if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
  const Vector3 m = engine::Input::MousePosition();
  return {m.x, m.y};
}

}  // namespace

void PressureDrawing::OnStart() {
  if (engine::Camera* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  // Without a handler the error is logged and the buttons are still wired, but OnUpdate then
  // starts no stroke.
  if (UIPressureHandler* h = _pressureHandler.Get())
    h->Events.OnPressureValueChanged += engine::Action<float>(this, &PressureDrawing::OnPressureChanged);
  else
    InputManagerSystemLog::Error("[PressureDrawing] PressureHandler reference missing!", &Owner());
  if (engine::UiButton* b = _undoButton.Get()) b->OnClick() += engine::Action<>(this, &PressureDrawing::Undo);
  if (engine::UiButton* b = _redoButton.Get()) b->OnClick() += engine::Action<>(this, &PressureDrawing::Redo);
  if (engine::UiButton* b = _clearButton.Get()) b->OnClick() += engine::Action<>(this, &PressureDrawing::ClearCanvas);
  if (engine::UiImage* i = _currentColorIndicator.Get()) i->color = _currentColor;
  UpdateUI();
}

// Mirrors OnStart. The handler and the buttons are separate components that may outlive this one
// and must not call into it afterwards.
void PressureDrawing::OnDestroy() {
  if (UIPressureHandler* h = _pressureHandler.Get())
    h->Events.OnPressureValueChanged -= engine::Action<float>(this, &PressureDrawing::OnPressureChanged);
  if (engine::UiButton* b = _undoButton.Get()) b->OnClick() -= engine::Action<>(this, &PressureDrawing::Undo);
  if (engine::UiButton* b = _redoButton.Get()) b->OnClick() -= engine::Action<>(this, &PressureDrawing::Redo);
  if (engine::UiButton* b = _clearButton.Get()) b->OnClick() -= engine::Action<>(this, &PressureDrawing::ClearCanvas);
}

void PressureDrawing::UpdateUI() {
  // Undo is available once a finished stroke exists, redo once an undone one does, so each change
  // to either list has to be followed by this call.
  if (engine::UiButton* b = _undoButton.Get()) b->SetInteractable(!_strokes.empty());
  if (engine::UiButton* b = _redoButton.Get()) b->SetInteractable(!_undoStack.empty());
}

Vector3 PressureDrawing::GetWorldPosition() const {
  const engine::Camera* camera = _mainCamera.Get();
  const engine::Vector2 p = PointerPosition();
  if (!camera) return {p.x, p.y, 0.0f};
  // The depth is the camera's distance from the plane z = 0. For a camera at z = -10 looking along
  // z, a depth of 10 puts the point on that plane. Without a camera the screen position itself is
  // used.
  return camera->ScreenToWorldPoint({p.x, p.y, std::fabs(camera->Transform().position().z)});
}

void PressureDrawing::OnUpdate() {
  UIPressureHandler* h = _pressureHandler.Get();
  // A stroke starts only if the handler reports a press as well, which leaves out presses
  // elsewhere on the screen. Ending does not ask the handler, so a stroke closes even if the
  // handler has gone. A press and release in one frame runs both lines and leaves a single point.
  if (PressBegan() && h && h->IsPressing()) StartStroke();
  if (PressEnded() && _isDrawing) EndStroke();
}

float PressureDrawing::WidthFor(float pressure) const {
  // With sizes 2 and 10, a pressure of 0.25 gives 2 + 0.25 * 8 = 4. Pressures outside 0 to 1 are
  // clamped, so the width stays between the two sizes.
  return _minBrushSize + engine::Clamp01(pressure) * (_maxBrushSize - _minBrushSize);
}

const PressureDrawing::StrokeData* PressureDrawing::Stroke(int index) const {
  // An index outside the finished strokes gives null; the running stroke and undone ones are not
  // reachable here.
  return index >= 0 && index < GetStrokeCount() ? _strokes[static_cast<std::size_t>(index)].get() : nullptr;
}

void PressureDrawing::StartStroke() {
  if (_isDrawing) EndStroke();  // a second press while one stroke runs finishes it first
  _isDrawing = true;
  // The count serves as name and sorting order, so later strokes lie on top. After an undo a
  // number comes back: with three strokes and one undone, the new one is Stroke_2 again, while the
  // old Stroke_2 stays hidden.
  const int finished = GetStrokeCount();
  engine::Object& o = engine::Object::Create(engine::Format("Stroke_{0}", finished));
  // Parented without keeping the world pose and then reset, so the stroke's local space equals the
  // container's.
  if (engine::Object* container = _strokeContainer.Get()) o.Transform().SetParent(&container->Transform(), false);
  o.Transform().SetLocalPosition(Vector3());
  o.Transform().SetLocalRotation(engine::Quaternion::identity());
  o.Transform().SetLocalScale(Vector3::one());
  auto& line = o.AddComponent<engine::LineRenderer>();
  line.SetSharedMaterial(_strokeMaterial ? _strokeMaterial : engine::Material::Create("Default/Sprite"));
  line.style.startColor = line.style.endColor = _currentColor;
  line.style.startWidth = line.style.endWidth = _minBrushSize;
  line.style.numCapVertices = 5;
  line.style.numCornerVertices = 5;
  // Positions are read as local ones, which is why UpdateStrokeRenderer converts each point first.
  line.useWorldSpace = false;
  line.sortingLayerName = "Default";
  line.sortingOrder = finished;
  _currentStroke = std::make_shared<StrokeData>();
  _currentStroke->StrokeObject = o.GetHandle();
  _currentStroke->LineRenderer = engine::HandleOf(line);
  _currentStroke->Color = _currentColor;
  const Vector3 first = GetWorldPosition();
  _currentStroke->Points.push_back(first);
  const UIPressureHandler* h = _pressureHandler.Get();
  _currentStroke->Pressures.push_back(h ? h->GetCurrentPressure() : 0.0f);
  _lastPointPosition = first;
  // The undone strokes stay in the scene, hidden, until the canvas is cleared.
  for (auto& stroke : _undoStack) _discarded.push_back(std::move(stroke));
  // The loop moved the pointers out and left nulls behind, which MoveLastStroke would dereference.
  // Emptying the stack also ends redo, since a new stroke starts another history.
  _undoStack.clear();
  UpdateStrokeRenderer(*_currentStroke);
}

void PressureDrawing::OnPressureChanged(float p) {
  if (!_isDrawing || !_currentStroke) return;
  // The exponent bends the response: with 2, a pressure of 0.5 counts as 0.25. Negative input is
  // raised to 0 first, because pow of a negative base with a fractional exponent gives NaN.
  const float a = std::pow(std::max(p, 0.0f), _pressureCurve);
  const Vector3 pos = GetWorldPosition();
  // The distance is measured from the last stored point, so slow movement adds up until it is far
  // enough. Until then a change of pressure alone stores nothing and leaves the labels as they
  // are.
  if (Vector3::Distance(pos, _lastPointPosition) < _minPointDistance) return;
  _currentStroke->Points.push_back(pos);
  _currentStroke->Pressures.push_back(a);
  _lastPointPosition = pos;
  UpdateStrokeRenderer(*_currentStroke);
  if (engine::UiText* t = _pressureDebugText.Get()) t->text = engine::Format("Pressure: {0:F2}", p);
  // This label shows the width after the curve, while the one above shows the raw pressure.
  if (engine::UiText* t = _brushSizeText.Get()) t->text = engine::Format("Brush: {0:F1}px", WidthFor(a));
}

// Rebuilds the whole line from the stored points. Points and Pressures must have equal length,
// because both are read with the same index.
void PressureDrawing::UpdateStrokeRenderer(StrokeData& stroke) {
  engine::LineRenderer* line = stroke.LineRenderer.Get();
  const int n = static_cast<int>(stroke.Points.size());
  if (!line || n < 1) return;
  // The stroke object sits at the container's origin: points are stored in world space.
  std::vector<Vector3> local;
  local.reserve(stroke.Points.size());
  for (const Vector3& p : stroke.Points) local.push_back(line->Transform().InverseTransformPoint(p));
  line->SetPositions(local);
  std::vector<engine::CurveKey> keys;
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float pressure = stroke.Pressures[static_cast<std::size_t>(k)];
    // Keys are spread evenly by index: three points give 0, 0.5 and 1. For a single point the max
    // keeps the divisor at 1, so its key lies at 0.
    keys.emplace_back(static_cast<float>(k) / static_cast<float>(std::max(1, n - 1)), WidthFor(pressure));
    sum += pressure;
  }
  line->style.widthCurve = engine::Curve(std::move(keys));
  // One opacity covers the whole stroke and follows the mean pressure. Pressures 0.2, 0.6 and 0.4
  // average 0.4, which with opacities from 0.2 to 1 gives 0.52. A new point can therefore change
  // the look of the part already drawn.
  const float alpha = _minOpacity + engine::Clamp01(sum / static_cast<float>(n)) * (_maxOpacity - _minOpacity);
  const engine::Color c(stroke.Color.r, stroke.Color.g, stroke.Color.b, 1.0f);
  line->style.colorGradient = engine::Gradient({{c, 0.0f}, {c, 1.0f}}, {{alpha, 0.0f}, {alpha, 1.0f}});
}

void PressureDrawing::SmoothPoints(std::vector<Vector3>& points, int iterations) {
  const std::size_t n = points.size();
  if (n < 3) return;
  // Both end points stay fixed. The pass works in place, so the left neighbor is already smoothed:
  // for 0, 3, 0, 3 the second value becomes 1 and the third (1 + 0 + 3) / 3 = 1.33.
  for (int pass = 0; pass < iterations; ++pass)
    for (std::size_t i = 1; i + 1 < n; ++i) points[i] = (points[i - 1] + points[i] + points[i + 1]) * (1.0f / 3.0f);
}

void PressureDrawing::EndStroke() {
  if (!_isDrawing || !_currentStroke) return;
  _isDrawing = false;
  // Smoothing moves points but keeps their number, so each pressure still belongs to its point.
  // The line is rebuilt afterwards to show the moved points.
  if (_smoothStroke && _currentStroke->Points.size() > 2) SmoothPoints(_currentStroke->Points, _smoothingIterations);
  UpdateStrokeRenderer(*_currentStroke);
  _strokes.push_back(std::move(_currentStroke));
  _currentStroke.reset();
  UpdateUI();
}

// Both lists work as stacks: after undoing C and then B, redo brings back B first. The object is
// just shown or hidden, so its line needs no rebuilding.
void PressureDrawing::MoveLastStroke(std::vector<std::shared_ptr<StrokeData>>& from,
                                     std::vector<std::shared_ptr<StrokeData>>& to, bool show) {
  if (from.empty()) return;
  std::shared_ptr<StrokeData> stroke = std::move(from.back());
  from.pop_back();
  if (engine::Object* o = stroke->StrokeObject.Get()) o->SetActive(show);
  to.push_back(std::move(stroke));
  UpdateUI();
}

void PressureDrawing::Undo() { MoveLastStroke(_strokes, _undoStack, false); }
void PressureDrawing::Redo() { MoveLastStroke(_undoStack, _strokes, true); }

void PressureDrawing::ClearCanvas() {
  // The discarded strokes are included because their hidden objects would otherwise remain in the
  // scene.
  for (auto* list : {&_strokes, &_undoStack, &_discarded})
    for (const auto& stroke : *list)
      if (engine::Object* o = stroke->StrokeObject.Get()) engine::Object::Destroy(*o);
  _strokes.clear();
  _undoStack.clear();
  _discarded.clear();
  UpdateUI();
}

void PressureDrawing::SetColor(const engine::Color& color) {
  // Takes effect with the next stroke; a running one keeps the color copied when it started.
  _currentColor = color;
  if (engine::UiImage* i = _currentColorIndicator.Get()) i->color = color;
}

void PressureDrawing::SetColorByIndex(int index) {
  if (index >= 0 && index < static_cast<int>(_colorPalette.size())) SetColor(_colorPalette[static_cast<std::size_t>(index)]);
}

// Drawn here rather than read back from a render target: each visible stroke is stamped as
// discs of its width along its segments, blended over white with its alpha.
std::shared_ptr<engine::Texture2D> PressureDrawing::ExportDrawing(int width, int height) const {
  // Sizes below 1 are raised to 1, so the texture and the pixel buffer are not empty.
  const int w = std::max(1, width);
  const int h = std::max(1, height);
  auto image = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32);
  std::vector<engine::Color> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), engine::Color(1, 1, 1, 1));
  const engine::Camera* camera = _mainCamera.Get();
  // Scales screen pixels to image pixels: a 1920 wide view exported at 960 gives 0.5. Without a
  // camera the stored coordinates are used unscaled.
  const float sx = camera ? static_cast<float>(w) / static_cast<float>(std::max(1, camera->PixelWidth())) : 1.0f;
  const float sy = camera ? static_cast<float>(h) / static_cast<float>(std::max(1, camera->PixelHeight())) : 1.0f;
  auto stamp = [&](engine::Vector2 c, float radius, const engine::Color& color, float alpha) {
    // The disc's bounding box is cut to the image. For a disc wholly outside, the lower bound
    // exceeds the upper one and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - radius)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(c.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - radius)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(c.y + radius)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Distances are taken from the pixel's center, hence the added 0.5.
        const float dx = static_cast<float>(x) + 0.5f - c.x;
        const float dy = static_cast<float>(y) + 0.5f - c.y;
        if (dx * dx + dy * dy > radius * radius) continue;
        engine::Color& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        p = engine::Color(p.r + (color.r - p.r) * alpha, p.g + (color.g - p.g) * alpha, p.b + (color.b - p.b) * alpha, 1.0f);
      }
  };
  auto drawStroke = [&](const StrokeData& stroke) {
    const engine::Object* o = stroke.StrokeObject.Get();
    // Strokes whose object is gone or hidden, also through an inactive container, are skipped. The
    // test for points comes before the mean, which divides by the number of pressures.
    if (!o || !o->ActiveInHierarchy() || stroke.Points.empty()) return;
    float sum = 0.0f;
    for (float p : stroke.Pressures) sum += p;
    const float alpha = _minOpacity + engine::Clamp01(sum / static_cast<float>(stroke.Pressures.size())) * (_maxOpacity - _minOpacity);
    auto toImage = [&](const Vector3& p) {
      const Vector3 s = camera ? camera->WorldToScreenPoint(p) : p;
      return engine::Vector2(s.x * sx, s.y * sy);
    };
    const std::size_t n = stroke.Points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Vector2 a = toImage(stroke.Points[i]);
      const float ra = std::max(0.5f, WidthFor(stroke.Pressures[i]) * 0.5f * sx);
      // The last point has no segment after it and gets a stamp of its own. The segments stop
      // short of their far end, which the next stamp covers.
      if (i + 1 == n) {
        stamp(a, ra, stroke.Color, alpha);
        break;
      }
      const engine::Vector2 b = toImage(stroke.Points[i + 1]);
      const float rb = std::max(0.5f, WidthFor(stroke.Pressures[i + 1]) * 0.5f * sx);
      // Stamps lie about half the smaller radius apart, so the discs overlap into a band. A
      // distance of 10 with a smaller radius of 4 gives a spacing of 2 and 5 steps, at t = 0, 0.2,
      // 0.4, 0.6 and 0.8. Coinciding points still get one step.
      const int steps = std::max(1, static_cast<int>(engine::Vector2::Distance(a, b) / std::max(0.5f, std::min(ra, rb) * 0.5f)));
      for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        stamp(engine::Lerp(a, b, t), ra + (rb - ra) * t, stroke.Color, alpha);
      }
    }
  };
  // Older strokes are painted first and the running one last, which matches their sorting order in
  // the scene.
  for (const auto& stroke : _strokes) drawStroke(*stroke);
  if (_currentStroke) drawStroke(*_currentStroke);
  image->SetPixels(pixels);
  return image;
}

}  // namespace CoreModules::InputManagerSystem::UI::Examples
