/*
 * Five samples built on one multi-stroke recogniser: status text, spells, commands, coloured
 * trails and a recorder for new patterns. The first three add two-stroke patterns to the
 * recogniser in OnStart and react to the name it reports. The trail and recorder samples follow
 * the strokes themselves, and the recorder also switches the recogniser between collecting and
 * matching. All of them attach their handlers on enable and detach them on disable, with a flag
 * that keeps a handler from being added twice. Without a recogniser, nothing is attached.
 */
#include "samples/input/strokes/MultiStrokeSamples.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::MultiStroke {

namespace {

using InputManagerSystem::Examples::Strokes::SetText;

// Adds (on) or removes one handler of a sample on one recogniser event.
template <class E, class H>
void Wire(E& event, const H& handler, bool on) {
  // Removal is given a newly built action, not the one that was added, so it relies on actions
  // comparing equal by object and method.
  if (on)
    event += handler;
  else
    event -= handler;
}

// Strokes are stored in the order and direction given, with the same number of points in each.
MultiStrokePattern TwoStrokes(std::string name, engine::Vector2 a1, engine::Vector2 b1, engine::Vector2 a2,
                              engine::Vector2 b2, int points) {
  MultiStrokePattern p;
  p.Name = std::move(name);
  p.Strokes = {GenerateLine(a1, b1, points), GenerateLine(a2, b2, points)};
  return p;
}

// A sample's patterns, in order; without a recogniser the sample logs and stays inert.
void RegisterPatterns(const engine::Handle<MultiStrokeGestureRecognizer>& recognizer, std::string_view sample,
                      std::initializer_list<MultiStrokePattern> patterns) {
  MultiStrokeGestureRecognizer* r = recognizer.Get();
  // Logged once from OnStart; the binding functions meet the same missing recogniser in silence.
  if (!r) {
    InputManagerSystem::Examples::Strokes::LogError(sample, "MultiStrokeGestureRecognizer not assigned!");
    return;
  }
  for (const MultiStrokePattern& p : patterns) r->AddMultiStrokePattern(p);
}

// Adds or removes a sample's recognised handler once; nothing without a recogniser.
template <class T>
void BindRecognized(const engine::Handle<MultiStrokeGestureRecognizer>& recognizer, T* self,
                    void (T::*handler)(const MultiStrokeData&), bool on, bool& bound) {
  MultiStrokeGestureRecognizer* r = recognizer.Get();
  // Also covers a disable without an earlier enable, and a repeated enable. The flag changes only
  // after the wiring, so an enable that found no recogniser leaves nothing to undo.
  if (!r || on == bound) return;
  Wire(r->OnMultiStrokeRecognized(), engine::Action<const MultiStrokeData&>(self, handler), on);
  bound = on;
}

}  // namespace

// Evenly spaced points with both ends included: from (0, 100) to (100, 100) with n = 3 the x
// values are 0, 50 and 100. A count of zero or less gives an empty list.
std::vector<engine::Vector2> GenerateLine(engine::Vector2 a, engine::Vector2 b, int n) {
  std::vector<engine::Vector2> points;
  if (n <= 0) return points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // A single point is the start: no division by n - 1 = 0.
    const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f;
    points.push_back(a + (b - a) * t);
  }
  return points;
}

// --- BasicMultiStrokeExample ---

void BasicMultiStrokeExample::OnEnable() { Bind(true); }
void BasicMultiStrokeExample::OnDisable() { Bind(false); }

// Wires three events under one flag, so they are attached and detached together. Detaching goes to
// whichever recogniser the field holds at that moment, so the field must not change while the
// sample is enabled.
void BasicMultiStrokeExample::Bind(bool on) {
  MultiStrokeGestureRecognizer* r = _recognizer.Get();
  if (!r || on == _bound) return;
  Wire(r->OnMultiStrokeRecognized(), engine::Action<const MultiStrokeData&>(this, &BasicMultiStrokeExample::HandleRecognition), on);
  Wire(r->OnMultiStrokeTimeout(), engine::Action<>(this, &BasicMultiStrokeExample::HandleTimeout), on);
  Wire(r->OnStrokeAdded(), engine::Action<const StrokeData&>(this, &BasicMultiStrokeExample::HandleStrokeAdded), on);
  _bound = on;
}

void BasicMultiStrokeExample::OnStart() {
  RegisterSamplePatterns();
  UpdateStatus("Ready. Draw 'T' or 'L'.");
}

void BasicMultiStrokeExample::RegisterSamplePatterns() {
  // Coordinates have y pointing up. The T is its bar from left to right, then its stem downwards
  // from the middle; the L is its stem downwards, then its foot to the right from where the stem
  // ended.
  RegisterPatterns(_recognizer, "BasicMultiStrokeExample",
                   {TwoStrokes("Letter_T", {0, 100}, {100, 100}, {50, 100}, {50, 0}, 10),
                    TwoStrokes("Letter_L", {0, 100}, {0, 0}, {0, 0}, {50, 0}, 10)});
}

void BasicMultiStrokeExample::UpdateStatus(const std::string& msg) { SetText(_statusText, msg); }

void BasicMultiStrokeExample::HandleRecognition(const MultiStrokeData& d) {
  UpdateStatus(engine::Format("Recognized: {0}\nConfidence: {1:P1}", d.PatternName, d.Confidence));
}

void BasicMultiStrokeExample::HandleTimeout() { UpdateStatus("Timeout! Try drawing faster."); }

void BasicMultiStrokeExample::HandleStrokeAdded(const StrokeData& d) {
  // StrokeIndex counts from zero, so index 1 is shown as stroke 2.
  UpdateStatus(engine::Format("Stroke {0} added...", d.StrokeIndex + 1));
}

// --- SpellCastingController ---

void SpellCastingController::OnEnable() { Bind(true); }
void SpellCastingController::OnDisable() { Bind(false); }

void SpellCastingController::Bind(bool on) { BindRecognized(_recognizer, this, &SpellCastingController::CastSpell, on, _bound); }

void SpellCastingController::OnStart() { RegisterSpellPatterns(); }

void SpellCastingController::RegisterSpellPatterns() {
  // Heal is a plus sign, the level stroke first; Fireball is a cross of two diagonals, both drawn
  // downwards. CastSpell compares against these exact names, so rename them in both places.
  RegisterPatterns(_recognizer, "SpellCastingController",
                   {TwoStrokes("Heal", {0, 50}, {100, 50}, {50, 100}, {50, 0}, 20),
                    TwoStrokes("Fireball", {0, 100}, {100, 0}, {100, 100}, {0, 0}, 20)});
}

void SpellCastingController::CastSpell(const MultiStrokeData& d) {
  const engine::Object* point = _castPoint.Get();
  // Without a cast point the effect appears at this object's own position.
  const engine::Vector3 at = point ? point->Transform().position() : Transform().position();
  engine::Object* effect = nullptr;
  if (d.PatternName == "Fireball") effect = _fireballEffect.Get();
  if (d.PatternName == "Heal") effect = _healEffect.Get();
  // Reached with null for a name that is no spell here, and for a spell whose effect was not
  // assigned; both cast nothing.
  if (!effect) return;
  // Only a handle is kept, so an effect that is destroyed elsewhere leaves a null entry behind.
  _spawned.push_back(engine::Object::Instantiate(*effect, at, engine::Quaternion::identity()).GetHandle());
}

// --- CommandGestureController ---

void CommandGestureController::OnEnable() { Bind(true); }
void CommandGestureController::OnDisable() { Bind(false); }

void CommandGestureController::Bind(bool on) {
  BindRecognized(_recognizer, this, &CommandGestureController::ExecuteCommand, on, _bound);
}

void CommandGestureController::OnStart() { RegisterCommandPatterns(); }

void CommandGestureController::RegisterCommandPatterns() {
  // Move is a single peak, up to (50, 100) and down again, drawn as two strokes; Stop is two
  // upright bars at x 20 and 80, both drawn downwards.
  RegisterPatterns(_recognizer, "CommandGestureController",
                   {TwoStrokes("Move", {0, 0}, {50, 100}, {50, 100}, {100, 0}, 20),
                    TwoStrokes("Stop", {20, 100}, {20, 0}, {80, 100}, {80, 0}, 20)});
}

void CommandGestureController::ExecuteCommand(const MultiStrokeData& d) {
  // Any other pattern name is ignored, and the last command stays as it was.
  if (d.PatternName == "Move" || d.PatternName == "Stop") _lastCommand = d.PatternName;
}

// --- GestureVisualizer ---

void GestureVisualizer::OnEnable() { Bind(true); }
void GestureVisualizer::OnDisable() { Bind(false); }

// The recogniser's events serve for the colouring and clearing of trails; the drawing itself
// follows the mouse in OnUpdate and needs no recogniser.
void GestureVisualizer::Bind(bool on) {
  MultiStrokeGestureRecognizer* r = _recognizer.Get();
  if (!r || on == _bound) return;
  Wire(r->OnMultiStrokeStarted(), engine::Action<const StrokeData&>(this, &GestureVisualizer::OnGestureStarted), on);
  Wire(r->OnStrokeAdded(), engine::Action<const StrokeData&>(this, &GestureVisualizer::OnStrokeAdded), on);
  Wire(r->OnMultiStrokeRecognized(), engine::Action<const MultiStrokeData&>(this, &GestureVisualizer::OnRecognized), on);
  Wire(r->OnMultiStrokeTimeout(), engine::Action<>(this, &GestureVisualizer::OnTimeout), on);
  _bound = on;
}

void GestureVisualizer::OnUpdate() {
  // The frame of the press only opens the trail; points follow from the next frame on while the
  // button is held. Once ClearTrails has dropped the current trail, holding on draws nothing until
  // a new press.
  if (engine::Input::MouseDown(0)) {
    StartNewTrail();
  } else if (engine::Input::MouseHeld(0) && _currentTrail.Get()) {
    UpdateCurrentTrail();
  }
}

void GestureVisualizer::StartNewTrail() {
  engine::Object* prefab = _lineRendererPrefab.Get();
  if (!prefab) return;
  engine::Object& o = engine::Object::Instantiate(*prefab, &Transform());
  engine::LineRenderer* line = o.GetComponent<engine::LineRenderer>();
  if (!line) return;
  line->style.startColor = line->style.endColor = _drawingColor;
  // Starts without points, since UpdateCurrentTrail appends at the renderer's own count.
  line->SetPositionCount(0);
  _currentTrail = engine::HandleOf(*line);
  // Every trail is listed, because one gesture can span several presses and they are coloured and
  // cleared together.
  _activeTrails.push_back(_currentTrail);
}

void GestureVisualizer::UpdateCurrentTrail() {
  engine::LineRenderer* line = _currentTrail.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!line || !camera) return;
  const engine::Vector3 mouse = engine::Input::MousePosition();
  const int n = line->PositionCount();
  // The count grows first, so that index n exists when it is set. One point is added per held
  // frame, even if the mouse has not moved.
  line->SetPositionCount(n + 1);
  line->SetPosition(n, camera->ScreenToWorldPoint({mouse.x, mouse.y, 10.0f}));
}

void GestureVisualizer::Colour(engine::Color colour) {
  for (const auto& h : _activeTrails)
    if (engine::LineRenderer* line = h.Get()) line->style.startColor = line->style.endColor = colour;
}

void GestureVisualizer::OnRecognized(const MultiStrokeData&) {
  Colour(_successColor);
  // The delay leaves the success colour visible for a second before the trails go.
  Invoke("ClearTrails", 1.0f, [this] { ClearTrails(); });
}

void GestureVisualizer::OnTimeout() {
  Colour(_failColor);
  // A failed gesture is cleared after half the time given to a recognised one.
  Invoke("ClearTrails", 0.5f, [this] { ClearTrails(); });
}

void GestureVisualizer::ClearTrails() {
  for (const auto& h : _activeTrails)
    if (engine::LineRenderer* line = h.Get()) engine::Object::Destroy(line->Owner());
  _activeTrails.clear();
  // Dropped as well, so that a button still held does not go on extending a trail that is being
  // destroyed.
  _currentTrail = {};
}

// --- PatternRecorder ---

void PatternRecorder::OnEnable() { Bind(true); }
void PatternRecorder::OnDisable() { Bind(false); }

// Listens to strokes only, not to recognition: the recorder needs the raw paths, whichever pattern
// they might match.
void PatternRecorder::Bind(bool on) {
  MultiStrokeGestureRecognizer* r = _recognizer.Get();
  if (!r || on == _bound) return;
  Wire(r->OnMultiStrokeStarted(), engine::Action<const StrokeData&>(this, &PatternRecorder::HandleStrokeStarted), on);
  Wire(r->OnStrokeAdded(), engine::Action<const StrokeData&>(this, &PatternRecorder::HandleStrokeAdded), on);
  _bound = on;
}

void PatternRecorder::OnStart() {
  if (engine::UiButton* b = _saveButton.Get()) b->OnClick() += engine::Action<>(this, &PatternRecorder::SavePattern);
  if (engine::UiButton* b = _clearButton.Get()) b->OnClick() += engine::Action<>(this, &PatternRecorder::ClearRecording);
  // Set even when a button is missing; OnDestroy checks each button again. It keeps an object
  // destroyed before its start from removing handlers it never added.
  _buttonsWired = true;
  if (MultiStrokeGestureRecognizer* r = _recognizer.Get()) {
    // Matching off, yet the strokes still come: the recogniser only collects them.
    r->SetCollectOnly(true);
    r->SetRecognitionEnabled(false);
  }
  UpdateStatus("Ready to record. Draw strokes...");
}

void PatternRecorder::OnDestroy() {
  if (!_buttonsWired) return;
  if (engine::UiButton* b = _saveButton.Get()) b->OnClick() -= engine::Action<>(this, &PatternRecorder::SavePattern);
  if (engine::UiButton* b = _clearButton.Get()) b->OnClick() -= engine::Action<>(this, &PatternRecorder::ClearRecording);
}

void PatternRecorder::UpdateStatus(const std::string& msg) { SetText(_statusText, msg); }

// The first stroke of a gesture comes only through the started event; it is recorded too, so
// a two-stroke drawing saves two strokes.
void PatternRecorder::HandleStrokeStarted(const StrokeData& d) { HandleStrokeAdded(d); }

void PatternRecorder::HandleStrokeAdded(const StrokeData& d) {
  // The path is copied, so the recording does not depend on the record after the event. The
  // strokes keep the order in which they were drawn.
  _recordedStrokes.push_back(d.PathPoints);
  UpdateStatus(engine::Format("Recorded stroke {0}.", static_cast<int>(_recordedStrokes.size())));
}

// Ends recording: the strokes become a pattern, and the recogniser goes from collecting to
// matching so that the pattern can be tried at once. An error returns before anything is changed,
// so the strokes are kept and saving can be tried again.
void PatternRecorder::SavePattern() {
  const engine::UiText* field = _patternNameInput.Get();
  // The default name serves only when no input field is assigned; a field left blank is an error
  // instead.
  const std::string name = field ? field->text : std::string("NewPattern");
  if (name.empty()) {
    UpdateStatus("Error: Please enter a pattern name.");
    return;
  }
  if (_recordedStrokes.empty()) {
    UpdateStatus("Error: No strokes recorded.");
    return;
  }
  if (MultiStrokeGestureRecognizer* r = _recognizer.Get()) {
    MultiStrokePattern p;
    p.Name = name;
    p.Strokes = _recordedStrokes;
    r->AddMultiStrokePattern(p);
    // The strokes collected while recording are no gesture to match.
    r->ResetCurrentGesture();
    r->SetCollectOnly(false);
    r->SetRecognitionEnabled(true);
  }
  UpdateStatus("Saved '" + name + "'. Recognition enabled for testing.");
  // Emptied so that the next pattern does not begin with the strokes of this one.
  _recordedStrokes.clear();
}

void PatternRecorder::ClearRecording() {
  _recordedStrokes.clear();
  // The recogniser holds its own copy of the strokes in progress, so both sides are emptied; its
  // collecting and matching modes stay as they are.
  if (MultiStrokeGestureRecognizer* r = _recognizer.Get()) r->ResetCurrentGesture();
  UpdateStatus("Cleared. Ready to record.");
}

}  // namespace CoreModules::InputManager::Examples::MultiStroke
