/*
 * Several small demonstrations share one pattern: find a shape recogniser on creation, listen
 * while enabled, and turn each reported shape into text, progress, points or a spell. BindShapes
 * connects the recogniser to the HandleShapeDetected method of whichever component calls it, and
 * that method is where a drawing enters each sample. The result's type and confidence decide what
 * happens next, and the samples apply their own thresholds. The recogniser has to be found before
 * OnEnable runs, because binding without one does nothing.
 */
#include "samples/input/strokes/ShapeSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Random.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::Gestures {

using InputManagerSystem::Examples::Strokes::PlayOnce;
using InputManagerSystem::Examples::Strokes::SetColor;
using InputManagerSystem::Examples::Strokes::SetText;

namespace {

constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Keeps an assigned recogniser and otherwise takes the first in the runtime. Samples that leave
// the field empty can therefore end up sharing one recogniser.
void FindRecogniser(engine::Handle<ShapeRecognizerInput>& field) {
  if (field.Get()) return;
  if (auto* r = engine::Runtime::Current().FindFirst<ShapeRecognizerInput>()) field = engine::HandleOf(*r);
}

// The own object's audio source, added when the object has none.
void OwnSource(engine::Component& self, engine::Handle<engine::AudioSource>& field) {
  // A source assigned beforehand wins, even when it belongs to another object.
  if (field.Get()) return;
  engine::AudioSource* s = self.GetComponent<engine::AudioSource>();
  if (!s) s = &self.Owner().AddComponent<engine::AudioSource>();
  field = engine::HandleOf(*s);
}

// Works for any component with a HandleShapeDetected method that takes a ShapeMatchResult. Adding
// and removing build the same action, so the two calls have to be paired through OnEnable and
// OnDisable, or a shape could be handled twice.
template <class T>
void BindShapes(engine::Handle<ShapeRecognizerInput>& input, T* self, bool on) {
  ShapeRecognizerInput* r = input.Get();
  if (!r) return;
  const engine::Action<const ShapeMatchResult&> h(self, &T::HandleShapeDetected);
  if (on)
    r->OnShapeDetected() += h;
  else
    r->OnShapeDetected() -= h;
}

std::string TypeName(ShapeType t) { return InputManagerSystem::ShapeTypeName(t); }

// Kinds of shape outside these four give an empty picture, which UpdateDisplay takes as the sign
// to switch the image off.
Picture IconOf(ShapeType t, const Picture& circle, const Picture& square, const Picture& rectangle,
               const Picture& triangle) {
  switch (t) {
    case ShapeType::Circle: return circle;
    case ShapeType::Square: return square;
    case ShapeType::Rectangle: return rectangle;
    case ShapeType::Triangle: return triangle;
    default: return {};
  }
}

}  // namespace

// --- BasicShapeRecognizerExample ---

void BasicShapeRecognizerExample::OnCreate() { FindRecogniser(_shapeInput); }
void BasicShapeRecognizerExample::OnEnable() { Bind(true); }
void BasicShapeRecognizerExample::OnDisable() { Bind(false); }
void BasicShapeRecognizerExample::OnStart() { ResetUI(); }

void BasicShapeRecognizerExample::Bind(bool on) {
  ShapeRecognizerInput* r = _shapeInput.Get();
  if (!r) return;
  BindShapes(_shapeInput, this, on);
  const engine::Action<const ShapeMatchResult&> none(this, &BasicShapeRecognizerExample::Ignore);
  // The four per-shape events get one common handler on top of the general event. They are added
  // and removed in the same loop, so both directions cover the same set.
  for (auto* e : {&r->OnCircleDetected(), &r->OnSquareDetected(), &r->OnRectangleDetected(), &r->OnTriangleDetected()}) {
    if (on)
      *e += none;
    else
      *e -= none;
  }
}

// The setting belongs to the recogniser and not to this component, so other samples listening to
// the same recogniser are affected too. Other shape types are ignored.
void BasicShapeRecognizerExample::SetShapeDetection(ShapeType type, bool enabled) {
  ShapeRecognizerInput* r = _shapeInput.Get();
  if (!r) return;
  switch (type) {
    case ShapeType::Circle: r->SetDetectCircles(enabled); break;
    case ShapeType::Square: r->SetDetectSquares(enabled); break;
    case ShapeType::Rectangle: r->SetDetectRectangles(enabled); break;
    case ShapeType::Triangle: r->SetDetectTriangles(enabled); break;
    default: break;
  }
}

Picture BasicShapeRecognizerExample::GetIconForShape(ShapeType t) const {
  return IconOf(t, _circleIcon, _squareIcon, _rectangleIcon, _triangleIcon);
}

// Zero confidence and an empty picture put the display in its waiting state: the confidence text
// turns red and the image is switched off.
void BasicShapeRecognizerExample::ResetUI() { UpdateDisplay("Vẽ một hình...", 0.0f, {}); }

void BasicShapeRecognizerExample::HandleShapeDetected(const ShapeMatchResult& r) {
  UpdateDisplay(TypeName(r.ShapeType), r.Confidence, GetIconForShape(r.ShapeType));
}

void BasicShapeRecognizerExample::UpdateDisplay(const std::string& name, float c, const Picture& icon) {
  SetText(_detectedShapeText, "Shape: " + name);
  // Both limits are inclusive: 0.9 is already green and 0.7 already yellow, while 0.69 is red.
  SetText(_confidenceText, engine::Format("Confidence: {0:P0}", c), c >= 0.9f ? kGreen : c >= 0.7f ? kYellow : kRed);
  if (engine::UiImage* image = _shapeIcon.Get()) {
    image->sprite = icon;
    image->SetEnabled(!icon.empty());
  }
}

// --- ShapeDebugVisualizer ---

namespace Utilities {

void ShapeDebugVisualizer::OnCreate() { FindRecogniser(_shapeInput); }
void ShapeDebugVisualizer::OnEnable() { BindShapes(_shapeInput, this, true); }
void ShapeDebugVisualizer::OnDisable() { BindShapes(_shapeInput, this, false); }

// The list is rebuilt on each update, so a shape switched on or off elsewhere shows up without an
// event. The early return avoids building the text when there is nowhere to put it.
void ShapeDebugVisualizer::OnUpdate() {
  const ShapeRecognizerInput* r = _shapeInput.Get();
  if (!r || !_enabledShapesText.Get()) return;
  auto line = [](bool on, const char* name) { return std::string(on ? "✓ " : "✗ ") + name + "\n"; };
  SetText(_enabledShapesText, "Enabled Shapes:\n" + line(r->DetectCircles(), "Circle") + line(r->DetectSquares(), "Square") +
                                  line(r->DetectRectangles(), "Rectangle") + line(r->DetectTriangles(), "Triangle"));
}

void ShapeDebugVisualizer::HandleShapeDetected(const ShapeMatchResult& r) {
  // The whole result is stored because DebugShapes works from it later, after this event is over.
  _lastResult = r;
  _hasResult = true;
  SetText(_detectedShapeText, engine::Format("Shape: {0}", TypeName(r.ShapeType)));
  const float c = r.Confidence;
  // Yellow starts at 0.75 here and not at 0.7 as in the basic example, so a confidence of 0.72 is
  // red here and yellow there.
  SetText(_confidenceText, engine::Format("Confidence: {0:P1}", c), c >= 0.9f ? kGreen : c >= 0.75f ? kYellow : kRed);
  SetText(_propertiesText, engine::Format("Center: ({0:F0}, {1:F0})\n", r.Center.x, r.Center.y) +
                               engine::Format("Size: ({0:F0}, {1:F0})\n", r.Size.x, r.Size.y) +
                               engine::Format("Rotation: {0:F1}°\n", r.Rotation) +
                               engine::Format("Points: {0}", r.PointCount));
  SetText(_drawTimeText, engine::Format("Draw Time: {0:F2}s", r.DrawTime));
}

void ShapeDebugVisualizer::ClearVisualization() {
  // Clearing this flag is what makes DebugShapes return an empty list; the texts are only reset
  // alongside it.
  _hasResult = false;
  _lastResult = {};
  SetText(_detectedShapeText, "Shape: None");
  SetText(_confidenceText, "Confidence: 0%", engine::Color::white());
  SetText(_propertiesText, "");
  SetText(_drawTimeText, "Draw Time: 0s");
}

// Describes the marks for the last result as a fresh list on each call and draws nothing itself.
// The list is empty without a result, a recogniser or a main camera.
std::vector<ShapeDebugVisualizer::DebugShape> ShapeDebugVisualizer::DebugShapes() const {
  std::vector<DebugShape> shapes;
  const engine::Camera* camera = engine::Camera::Main();
  if (!_hasResult || !_shapeInput.Get() || !camera) return shapes;
  const engine::Vector3 centre =
      camera->ScreenToWorldPoint({_lastResult.Center.x, _lastResult.Center.y, 10.0f});
  if (_drawCenter) shapes.push_back({true, centre, {0.1f, 0.1f, 0.1f}, _centerColor});
  // The box size is a plain scaling by 0.01 and does not go through the camera as the centre does:
  // a shape of 200 by 100 gives a box of 2 by 1.
  if (_drawBoundingBox)
    shapes.push_back({false, centre, {_lastResult.Size.x * 0.01f, _lastResult.Size.y * 0.01f, 0.1f}, _boundingBoxColor});
  return shapes;
}

}  // namespace Utilities

// --- ShapeUnlockPuzzle ---

namespace Puzzle {

void ShapeUnlockPuzzle::OnCreate() {
  FindRecogniser(_shapeInput);
  OwnSource(*this, _audioSource);
}
void ShapeUnlockPuzzle::OnEnable() { BindShapes(_shapeInput, this, true); }
void ShapeUnlockPuzzle::OnDisable() { BindShapes(_shapeInput, this, false); }
void ShapeUnlockPuzzle::OnStart() { Initialise(); }

void ShapeUnlockPuzzle::ResetPuzzle() { Initialise(); }

// Replacing the sequence also drops the progress made so far and restores the retries.
void ShapeUnlockPuzzle::SetSequence(const std::vector<ShapeType>& sequence) {
  _unlockSequence = sequence;
  Initialise();
}

void ShapeUnlockPuzzle::Initialise() {
  // A lock without steps could never open: an empty sequence is refused and the puzzle idles.
  if (_unlockSequence.empty())
    InputManagerSystem::Examples::Strokes::LogError("ShapeUnlockPuzzle", "Unlock sequence is empty; the puzzle is off.");
  _isPuzzleSolved = false;
  // The failed flag doubles as the off switch: HandleShapeDetected returns at once while it is
  // set.
  _isFailed = _unlockSequence.empty();
  _retriesRemaining = _maxRetries;
  _drawnSequence.clear();
  // The slots are rebuilt from the current sequence, since its length may have changed through
  // SetSequence.
  RebuildSlots();
  ShowProgress();
  SetText(_hintText, engine::Format("Vẽ {0} hình theo thứ tự để mở khóa!", static_cast<int>(_unlockSequence.size())));
}

void ShapeUnlockPuzzle::RebuildSlots() {
  engine::Object* container = _sequenceContainer.Get();
  engine::Object* prefab = _sequenceSlotPrefab.Get();
  if (!container || !prefab) return;
  // The children are copied into a local vector first, so the loop does not depend on a list that
  // destroying them may alter.
  const std::vector<engine::Object*> children = container->Transform().Children();
  for (engine::Object* child : children) engine::Object::Destroy(*child);
  _sequenceSlots.clear();
  for (std::size_t i = 0; i < _unlockSequence.size(); ++i) {
    engine::Object& slot = engine::Object::Instantiate(*prefab, &container->Transform());
    if (auto* image = slot.GetComponent<engine::UiImage>()) {
      image->color = _pendingColor;
      _sequenceSlots.push_back(engine::HandleOf(*image));
    }
  }
}

void ShapeUnlockPuzzle::ShowProgress() {
  SetText(_progressText, engine::Format("Progress: {0}/{1}", static_cast<int>(_drawnSequence.size()),
                                        static_cast<int>(_unlockSequence.size())));
}

// Takes the player back to the first step but leaves the retry count alone; Initialise is what
// restores that.
void ShapeUnlockPuzzle::RestartSequence() {
  _drawnSequence.clear();
  for (auto& slot : _sequenceSlots) SetColor(slot, _pendingColor);
  ShowProgress();
}

void ShapeUnlockPuzzle::HandleShapeDetected(const ShapeMatchResult& r) {
  if (_isPuzzleSolved || _isFailed) return;
  // A drawing below the minimum confidence is not counted as a mistake: it costs no retry and
  // leaves the progress as it is.
  if (r.Confidence < _minConfidence) {
    SetText(_hintText, engine::Format("Shape chưa chuẩn ({0:P0}). Vẽ cẩn thận hơn!", r.Confidence));
    return;
  }
  // Taken before the shape is added, so it is the index of the step being judged. With Circle,
  // Square as the sequence and one circle drawn, i is 1 and a square is right; the size then
  // reaches 2 and the puzzle is solved.
  const std::size_t i = _drawnSequence.size();
  _drawnSequence.push_back(r.ShapeType);
  const bool right = i < _unlockSequence.size() && _unlockSequence[i] == r.ShapeType;
  ShowProgress();
  if (right) {
    // There can be fewer slots than steps, for example none when no container or prefab is
    // assigned, so the index is checked. The puzzle itself works without them.
    if (i < _sequenceSlots.size()) SetColor(_sequenceSlots[i], _correctColor);
    PlayOnce(_audioSource, _correctShapeSound);
    if (_drawnSequence.size() >= _unlockSequence.size()) {
      _isPuzzleSolved = true;
      SetText(_hintText, "🎉 Mở khóa thành công! 🎉");
      PlayOnce(_audioSource, _unlockSound);
    } else {
      SetText(_hintText, engine::Format("Đúng rồi! Tiếp tục vẽ hình thứ {0}...", static_cast<int>(_drawnSequence.size()) + 1));
    }
    return;
  }
  PlayOnce(_audioSource, _incorrectShapeSound);
  // With `_allowRetry` off, a mistake starts the sequence again and the retry count is not used.
  if (!_allowRetry) {
    RestartSequence();
    SetText(_hintText, "Sai rồi! Bắt đầu lại!");
    return;
  }
  --_retriesRemaining;
  // With `_maxRetries` at 3 the first two mistakes leave 2 and 1, and the third leaves 0 and ends
  // the puzzle. At 0 the count falls below zero, but the second test keeps it from failing, so
  // tries are unlimited.
  if (_retriesRemaining <= 0 && _maxRetries != 0) {
    SetText(_hintText, "Hết lượt thử! Puzzle failed.");
    _isFailed = true;
    return;
  }
  RestartSequence();
  // Shows the infinity sign when there is no limit, because the counter would be negative by then.
  const std::string left = _maxRetries < 1 ? std::string("∞") : std::to_string(_retriesRemaining);
  SetText(_hintText, engine::Format("Sai rồi! Thử lại nhé. (Còn {0} lần)", left));
}

}  // namespace Puzzle

// --- ShapeLearningGame ---

namespace Educational {

void ShapeLearningGame::OnCreate() {
  FindRecogniser(_shapeInput);
  OwnSource(*this, _audioSource);
}
void ShapeLearningGame::OnEnable() { BindShapes(_shapeInput, this, true); }
void ShapeLearningGame::OnDisable() { BindShapes(_shapeInput, this, false); }

void ShapeLearningGame::OnStart() {
  StartNewLevel();
  GenerateNewChallenge();
}

std::string ShapeLearningGame::GetShapeNameVN(ShapeType t) {
  switch (t) {
    case ShapeType::Circle: return "Hình Tròn";
    case ShapeType::Square: return "Hình Vuông";
    case ShapeType::Rectangle: return "Hình Chữ Nhật";
    case ShapeType::Triangle: return "Hình Tam Giác";
    default: return TypeName(t);
  }
}

Picture ShapeLearningGame::GetIconForShape(ShapeType t) const {
  return IconOf(t, _circleIcon, _squareIcon, _rectangleIcon, _triangleIcon);
}

// The limits are tested from the highest down, so the first match is the best praise earned.
// Anything below 0.75 gets the general message.
std::string ShapeLearningGame::GetEncouragementMessage(float c) {
  if (c >= 0.95f) return "Xuất sắc! Vẽ rất đẹp!";
  if (c >= 0.85f) return "Tuyệt vời! Giỏi lắm!";
  if (c >= 0.75f) return "Tốt lắm! Cố lên!";
  return "Đúng rồi! Tiếp tục nhé!";
}

// Adds up to 50 points for confidence, a share of 50 for the time left, and 100 per level.
// Confidence 0.9 with 5 of 10 seconds left on level 2 gives 45 + 25 + 200 = 270. Without a time
// limit the middle part is left out, which also avoids dividing by zero.
int ShapeLearningGame::CalculatePoints(float confidence) const {
  // Halves go to the even number (the default rounding mode).
  int points = static_cast<int>(std::nearbyint(confidence * 50.0f));
  if (_timeLimit > 0.0f) points += static_cast<int>(std::nearbyint(_timeRemaining / _timeLimit * 50.0f));
  return points + _currentLevel * 100;
}

// A delayed challenge from the old game cannot interrupt the new one, because GenerateNewChallenge
// withdraws it first.
void ShapeLearningGame::ResetGame() {
  _score = 0;
  _currentLevel = 1;
  _shapesCorrectInLevel = 0;
  SetText(_scoreText, engine::Format("Score: {0}", _score));
  ShowLevel();
  GenerateNewChallenge();
}

void ShapeLearningGame::StartNewLevel() {
  _shapesCorrectInLevel = 0;
  ShowLevel();
}

void ShapeLearningGame::ShowLevel() {
  SetText(_levelText, engine::Format("Level: {0} ({1}/{2})", _currentLevel, _shapesCorrectInLevel, _shapesPerLevel));
}

void ShapeLearningGame::GenerateNewChallenge() {
  // A fresh challenge withdraws any pending one, so a late delayed call cannot replace it.
  CancelInvoke("GenerateNewChallenge");
  engine::Random& random = engine::Random::Default();
  // The choice widens with the level: circle or square at first, the triangle added on level 2,
  // and the rectangle from level 3 on. The same shape may come up twice in a row.
  if (_currentLevel == 1) {
    _currentTarget = random.Value() > 0.5f ? ShapeType::Circle : ShapeType::Square;
  } else if (_currentLevel == 2) {
    static constexpr ShapeType kThree[] = {ShapeType::Circle, ShapeType::Square, ShapeType::Triangle};
    _currentTarget = kThree[random.Range(0, 3)];
  } else {
    static constexpr ShapeType kFour[] = {ShapeType::Circle, ShapeType::Square, ShapeType::Rectangle, ShapeType::Triangle};
    _currentTarget = kFour[random.Range(0, 4)];
  }
  SetText(_instructionText, "Vẽ hình: " + GetShapeNameVN(_currentTarget));
  if (engine::UiImage* image = _targetShapeImage.Get()) image->sprite = GetIconForShape(_currentTarget);
  // The clock and the timeout flag are reset together; with the flag still set, the new challenge
  // could never time out.
  _timeRemaining = _timeLimit;
  _timedOut = false;
  if (engine::Object* panel = _feedbackPanel.Get()) panel->SetActive(false);
}

// The name is the key by which GenerateNewChallenge and LevelUp withdraw a pending call, so it has
// to be the same text in all three places.
void ShapeLearningGame::ScheduleChallenge(float delay) {
  Invoke("GenerateNewChallenge", delay, [this] { GenerateNewChallenge(); });
}

void ShapeLearningGame::OnUpdate() {
  // A limit of zero or less means that the game runs without a clock.
  if (_timeLimit <= 0.0f) return;
  _timeRemaining -= engine::Time::DeltaTime();
  // The time goes on falling below zero until the next challenge arrives, so the flag makes sure
  // that the message and the delayed call happen only once.
  if (_timeRemaining <= 0.0f && !_timedOut) {
    _timedOut = true;
    ShowFeedback("Hết giờ! Thử lại nhé.", false);
    ScheduleChallenge(2.0f);
  }
}

void ShapeLearningGame::ShowFeedback(const std::string& message, bool right) {
  if (engine::Object* panel = _feedbackPanel.Get()) panel->SetActive(true);
  SetText(_feedbackText, message, right ? kGreen : kRed);
}

void ShapeLearningGame::HandleShapeDetected(const ShapeMatchResult& r) {
  // Confidence is tested before the type, so an unclear drawing is met with a hint to draw more
  // carefully and not called the wrong shape. No sound is played for it.
  if (r.Confidence < _minConfidence) {
    ShowFeedback(engine::Format("Gần đúng rồi! Thử vẽ cẩn thận hơn nhé. ({0:P0})", r.Confidence), false);
    return;
  }
  if (r.ShapeType != _currentTarget) {
    ShowFeedback("Bạn vẽ " + GetShapeNameVN(r.ShapeType) + ", nhưng cần vẽ " + GetShapeNameVN(_currentTarget) + "!", false);
    PlayOnce(_audioSource, _incorrectSound);
    return;
  }
  // Worked out before LevelUp can raise the level, so the drawing that completes a level is still
  // paid at that level's rate.
  const int points = CalculatePoints(r.Confidence);
  _score += points;
  ++_shapesCorrectInLevel;
  ShowFeedback(GetEncouragementMessage(r.Confidence) + engine::Format("\n+{0} điểm!", points), true);
  PlayOnce(_audioSource, _correctSound);
  // The level is complete once the count reaches `_shapesPerLevel`: with 3, the first two right
  // answers schedule another challenge and the third calls LevelUp.
  if (_shapesCorrectInLevel < _shapesPerLevel)
    ScheduleChallenge(2.0f);
  else
    LevelUp();
  SetText(_scoreText, engine::Format("Score: {0}", _score));
}

// Its message replaces the praise shown just before in the same feedback text. The next challenge
// follows after 3 seconds, not the 2 used within a level.
void ShapeLearningGame::LevelUp() {
  ++_currentLevel;
  _shapesCorrectInLevel = 0;
  ShowFeedback(engine::Format("🎉 Lên Level {0}! 🎉", _currentLevel), true);
  PlayOnce(_audioSource, _levelUpSound);
  ShowLevel();
  CancelInvoke("GenerateNewChallenge");
  ScheduleChallenge(3.0f);
}

}  // namespace Educational

// --- SpellCastingSystem ---

namespace Action {

void SpellCastingSystem::OnCreate() {
  FindRecogniser(_shapeInput);
  if (!_mainCamera.Get())
    if (engine::Camera* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  OwnSource(*this, _audioSource);
}
void SpellCastingSystem::OnEnable() { BindShapes(_shapeInput, this, true); }
void SpellCastingSystem::OnDisable() { BindShapes(_shapeInput, this, false); }

void SpellCastingSystem::OnUpdate() {
  if (_currentMana >= _maxMana) {
    // At full mana the saved fraction is dropped, so waiting at the maximum gives no head start
    // after the next cast.
    _regenCarry = 0.0f;
    return;
  }
  // Mana is added in whole units, so fractions are collected here between frames. With a
  // regeneration of 10 and frames of 0.016 seconds each frame adds 0.16; the seventh reaches 1.12,
  // which gives one mana and keeps 0.12. Rounding down each frame without the carry would never
  // add anything.
  _regenCarry += _manaRegen * engine::Time::DeltaTime();
  const int whole = static_cast<int>(_regenCarry);
  if (whole > 0) {
    _regenCarry -= static_cast<float>(whole);
    _currentMana = std::min(_maxMana, _currentMana + whole);
  }
}

void SpellCastingSystem::AddSpell(const std::shared_ptr<Spell>& spell) {
  // Ignores null and a spell object that is already listed. The comparison is by pointer, so two
  // separate spells with equal names can both be in the list.
  if (spell && std::find(_spells.begin(), _spells.end(), spell) == _spells.end()) _spells.push_back(spell);
}

void SpellCastingSystem::RemoveSpell(const std::shared_ptr<Spell>& spell) { std::erase(_spells, spell); }

void SpellCastingSystem::RestoreMana(int amount) { _currentMana = std::min(_maxMana, _currentMana + amount); }

bool SpellCastingSystem::IsSpellReady(const std::string& name) const {
  for (const auto& s : _spells) {
    if (!s || s->Name != name) continue;
    // The first spell with this name decides, and later ones with the same name are not looked at.
    // A cooldown of 2 after a cast at time 10 is over from time 12 on, that moment included.
    return _currentMana >= s->ManaCost && !(s->Cooldown > engine::Time::Now() - s->LastCastTime);
  }
  return false;
}

// The list order is the priority: the first spell with a matching shape and a low enough minimum
// wins. A circle spell with minimum 0.7 listed before one with 0.9 also takes a circle drawn at
// 0.95.
std::shared_ptr<SpellCastingSystem::Spell> SpellCastingSystem::FindSpellForShape(ShapeType type, float c) const {
  for (const auto& s : _spells)
    if (s && s->RequiredShape == type && c >= s->MinConfidence) return s;
  return nullptr;
}

void SpellCastingSystem::HandleShapeDetected(const ShapeMatchResult& r) {
  // Only the one spell found is tried. If it lacks mana or is cooling down, the drawing is spent
  // without falling back to another spell.
  if (const auto spell = FindSpellForShape(r.ShapeType, r.Confidence)) TryCastSpell(*spell, r.Center);
}

// Applies the same mana and cooldown tests as IsSpellReady and gives up silently when either
// fails, so the two have to be changed together.
void SpellCastingSystem::TryCastSpell(Spell& spell, engine::Vector2 screen) {
  if (_currentMana < spell.ManaCost) return;
  if (spell.Cooldown > engine::Time::Now() - spell.LastCastTime) return;
  CastSpell(spell, screen);
}

// Pays the cost and starts the cooldown without testing either, so it counts on TryCastSpell
// having done that. Both happen even when the spell has no effect prefab.
void SpellCastingSystem::CastSpell(Spell& spell, engine::Vector2 screen) {
  _currentMana -= spell.ManaCost;
  spell.LastCastTime = engine::Time::Now();
  if (engine::Object* prefab = spell.EffectPrefab.Get()) {
    engine::Object& effect =
        engine::Object::Instantiate(*prefab, CalculateSpawnPosition(screen), engine::Quaternion::identity());
    _spawned.push_back(effect.GetHandle());
  }
  PlayOnce(_audioSource, spell.CastSound);
}

// A fixed spawn point is used exactly as it stands, without the offset. Otherwise the drawing's
// centre is turned into a world position and moved along the world z axis by `_spawnOffset`;
// without a camera the origin takes the place of that position.
engine::Vector3 SpellCastingSystem::CalculateSpawnPosition(engine::Vector2 screen) const {
  if (const engine::Transform* point = _spellSpawnPoint.Get()) return point->position();
  const engine::Camera* camera = _mainCamera.Get();
  const engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f}) : engine::Vector3();
  return world + engine::Vector3(0.0f, 0.0f, _spawnOffset);
}

}  // namespace Action

}  // namespace CoreModules::InputManager::Examples::Gestures
