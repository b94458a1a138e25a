/*
 * Turns stylus input into a signature: strokes with pressures and times, drawn as lines while the
 * pen moves. A pen-down inside the capture area opens a stroke, and the signature too if none is
 * under way; updates extend the stroke, and pen-up sums it up and appends it.
 * FinalizeAndGetSignature then works out the totals, checks them and hands the signature over,
 * while ClearSignature discards it along with its lines. Stroke points are kept in screen
 * coordinates, whereas the lines and the capture area use world coordinates.
 */
#include "samples/input/strokes/NoteSignature.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::Gestures::NoteTaking {

void SignatureCaptureSystem::OnCreate() {
  InputManagerSystem::Examples::Strokes::FindStylus(_stylusInput);
  if (engine::Camera* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  _linesContainer = engine::Object::Create("Signature Lines").GetHandle();
}

void SignatureCaptureSystem::OnEnable() { Bind(true); }
void SignatureCaptureSystem::OnDisable() { Bind(false); }

void SignatureCaptureSystem::Bind(bool on) {
  InputManagerSystem::Examples::Strokes::BindStylus(_stylusInput, this, &SignatureCaptureSystem::HandleStylusDown,
                                                    &SignatureCaptureSystem::HandleStylusUpdate,
                                                    &SignatureCaptureSystem::HandleStylusUp, on);
}

// The 10 is the depth passed to the camera, so the area test and the ink use the same plane.
// Without a camera the result is a default vector, whatever the screen point.
engine::Vector3 SignatureCaptureSystem::GetWorldPosition(engine::Vector2 screen) const {
  const engine::Camera* camera = _mainCamera.Get();
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f}) : engine::Vector3();
}

void SignatureCaptureSystem::HandleStylusDown(const StylusData& d) {
  if (!d.IsStylus) return;
  const engine::Vector3 world = GetWorldPosition(d.ScreenPosition);
  const engine::Rect& r = _captureArea;
  // The left and bottom edges count as inside, the right and top ones do not: with x = 0 and width
  // 4, 0 is accepted and 4 is not. The negated form also turns away NaN coordinates.
  if (!(world.x >= r.x && world.x < r.x + r.width && world.y >= r.y && world.y < r.y + r.height)) return;
  if (!_isCapturing) {
    _currentSignature = SignatureData{};
    _currentSignature->Timestamp = engine::Time::Now();
    _isCapturing = true;
  }
  // Points, pressures and timestamps are pushed together here and in HandleStylusUpdate, so the
  // three lists keep equal lengths, which FinalizeStroke relies on.
  _currentStroke = StrokeData{};
  _currentStroke->Points.push_back(d.ScreenPosition);
  _currentStroke->Pressures.push_back(d.Pressure);
  _currentStroke->Timestamps.push_back(d.Timestamp);
  // Emptied first, so that a stroke for which no line can be made doesn't go on extending the
  // previous one.
  _currentLine = {};
  engine::Object* prefab = _signatureLinePrefab.Get();
  engine::Object* container = _linesContainer.Get();
  if (prefab && container) {
    engine::Object& o = engine::Object::Instantiate(*prefab, &container->Transform());
    if (auto* line = o.GetComponent<engine::LineRenderer>()) {
      line->style.startColor = line->style.endColor = _signatureColor;
      line->style.startWidth = line->style.endWidth = _lineWidth;
      line->SetPositionCount(1);
      line->SetPosition(0, world);
      _currentLine = engine::HandleOf(*line);
    }
  }
}

void SignatureCaptureSystem::HandleStylusUpdate(const StylusData& d) {
  engine::LineRenderer* line = _currentLine.Get();
  if (!d.IsStylus || !_currentStroke || !line) return;
  _currentStroke->Points.push_back(d.ScreenPosition);
  _currentStroke->Pressures.push_back(d.Pressure);
  _currentStroke->Timestamps.push_back(d.Timestamp);
  // The old count is the index of the new point: with one point present, the line grows to two and
  // index 1 is set.
  const int n = line->PositionCount();
  line->SetPositionCount(n + 1);
  line->SetPosition(n, GetWorldPosition(d.ScreenPosition));
}

void SignatureCaptureSystem::HandleStylusUp(const StylusData& d) {
  if (!d.IsStylus || !_currentStroke) return;
  FinalizeStroke(*_currentStroke);
  if (_currentSignature) _currentSignature->Strokes.push_back(std::move(*_currentStroke));
  _currentStroke.reset();
  _currentLine = {};
}

// A stroke of one point keeps its default figures. Length adds up the distances between
// neighbouring points, in screen units.
void SignatureCaptureSystem::FinalizeStroke(StrokeData& s) {
  if (s.Points.size() <= 1) return;
  s.Duration = s.Timestamps.back() - s.Timestamps.front();
  float sum = 0.0f;
  for (float p : s.Pressures) sum += p;
  s.AveragePressure = sum / static_cast<float>(s.Pressures.size());
  s.Length = 0.0f;
  for (std::size_t i = 1; i < s.Points.size(); ++i) s.Length += engine::Vector2::Distance(s.Points[i], s.Points[i - 1]);
}

void SignatureCaptureSystem::FinalizeSignature(SignatureData& g) {
  if (g.Strokes.empty()) return;
  bool any = false;
  float first = 0.0f, last = 0.0f;
  double sum = 0.0;
  int count = 0;
  for (const StrokeData& s : g.Strokes) {
    if (!s.Timestamps.empty()) {
      first = any ? std::min(first, s.Timestamps.front()) : s.Timestamps.front();
      last = any ? std::max(last, s.Timestamps.back()) : s.Timestamps.back();
      any = true;
    }
    for (float p : s.Pressures) sum += p;
    count += static_cast<int>(s.Pressures.size());
  }
  // Runs from the earliest to the latest timestamp, pauses between strokes included: strokes at 0
  // to 1 s and 3 to 4 s give 4, not 2.
  g.TotalDuration = any ? last - first : 0.0f;
  g.TotalPoints = count;
  // The mean is taken over all points, so long strokes weigh more than short ones. Pressures 0.2,
  // 0.4 and 0.6 give a mean of 0.4 and a variation of about 0.163.
  const double mean = count > 0 ? sum / count : 0.0;
  double squares = 0.0;
  for (const StrokeData& s : g.Strokes)
    for (float p : s.Pressures) squares += (p - mean) * (p - mean);
  g.AveragePressure = static_cast<float>(mean);
  g.PressureVariation = count > 0 ? static_cast<float>(std::sqrt(squares / count)) : 0.0f;
  bool first_point = true;
  for (const StrokeData& s : g.Strokes)
    for (const engine::Vector2& p : s.Points) {
      // The box starts from a real point, as otherwise its default corners would be counted in.
      if (first_point) {
        g.BoundingBoxMin = g.BoundingBoxMax = p;
        first_point = false;
      }
      g.BoundingBoxMin = {std::min(g.BoundingBoxMin.x, p.x), std::min(g.BoundingBoxMin.y, p.y)};
      g.BoundingBoxMax = {std::max(g.BoundingBoxMax.x, p.x), std::max(g.BoundingBoxMax.y, p.y)};
    }
}

// Reads TotalDuration, so FinalizeSignature has to run first. A single stroke with too few points
// fails the whole signature.
bool SignatureCaptureSystem::ValidateSignature() const {
  if (!_currentSignature) return false;
  const SignatureData& g = *_currentSignature;
  if (static_cast<int>(g.Strokes.size()) < _minStrokesRequired) return false;
  for (const StrokeData& s : g.Strokes)
    if (static_cast<int>(s.Points.size()) < _minPointsPerStroke) return false;
  return g.TotalDuration >= _minDuration;
}

std::optional<SignatureCaptureSystem::SignatureData> SignatureCaptureSystem::FinalizeAndGetSignature() {
  if (!_currentSignature) {
    InputManagerSystem::Examples::Strokes::LogError("Signature", "No signature to finalize!");
    return std::nullopt;
  }
  FinalizeSignature(*_currentSignature);
  // A failed check leaves the signature and the capturing state as they are, so more strokes can
  // be added and the call repeated; the totals are then worked out afresh.
  if (!ValidateSignature()) {
    InputManagerSystem::Examples::Strokes::LogError("Signature", "Signature validation failed!");
    return std::nullopt;
  }
  std::optional<SignatureData> result = std::move(_currentSignature);
  // Moving from an optional leaves it holding a moved-from value, so it has to be emptied
  // explicitly.
  _currentSignature.reset();
  // A stroke still being drawn belongs to the handed-out signature's time; it is dropped.
  _currentStroke.reset();
  _currentLine = {};
  _isCapturing = false;
  return result;
}

void SignatureCaptureSystem::ClearSignature() {
  if (engine::Object* container = _linesContainer.Get()) {
    // The list is copied because destroying a child may change the container's own list during the
    // loop. The container itself stays for the next signature.
    const std::vector<engine::Object*> children = container->Transform().Children();
    for (engine::Object* child : children) engine::Object::Destroy(*child);
  }
  _currentSignature.reset();
  _currentStroke.reset();
  _currentLine = {};
  _isCapturing = false;
}

}  // namespace CoreModules::InputManager::Examples::Gestures::NoteTaking
