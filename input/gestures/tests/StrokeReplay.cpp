/*
 * Plays drawn strokes or recorded touches through the engine's input script and gathers what the
 * recognisers report into one verdict. Handlers subscribed in the constructor append to
 * verdict_.events, with chords kept apart in chordEvents_. Draw, Replay and ReplayChord follow one
 * course: Begin clears that shared state, the touches run frame by frame, and Finish steps two
 * more frames before summing up. A scene therefore plays one gesture at a time.
 */
#include "input/gestures/tests/StrokeReplay.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::test {

// Feeds the multi-stroke recogniser the manager's fingers, as a touch router does.
struct StrokeScene::Host {
  InputManager* manager = nullptr;
  MultiStrokeGestureRecognizer* multi = nullptr;
  void Began(const std::shared_ptr<InputData>& d) { multi->FeedTouchBegan(d->FingerID, d->ScreenPosition); }
  void Moved(const std::shared_ptr<InputData>& d) { multi->FeedTouchMoved(d->FingerID, d->ScreenPosition); }
  void Ended(const std::shared_ptr<InputData>& d) { multi->FeedTouchEnded(d->FingerID, d->ScreenPosition); }
};

// The handlers below capture the raw Host pointer or this. Host sits on the heap, and the
// unique_ptr member and declared destructor leave the scene neither copyable nor movable, so
// neither address changes during its life.
StrokeScene::StrokeScene() : host_(std::make_unique<Host>()) {
  engine::Object& input = engine::Object::Create("Input");
  host_->manager = &input.AddComponent<InputManager>();
  engine::Object& o = engine::Object::Create("Recognisers");
  shapes_ = &o.AddComponent<ShapeRecognizerInput>();
  circle_ = &o.AddComponent<CircleGestureInput>();
  line_ = &o.AddComponent<LineGestureInput>();
  multi_ = &o.AddComponent<MultiStrokeGestureRecognizer>();
  host_->multi = multi_;
  multi_->AddMultiStrokePattern({"X", {{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}}, 1.5f, 0.0f, false});
  multi_->AddMultiStrokePattern({"Plus", {{{0, 0.5f}, {1, 0.5f}}, {{0.5f, 1}, {0.5f, 0}}}, 1.5f, 0.0f, false});
  InputManager& m = *host_->manager;
  m.OnInputBegan() += [h = host_.get()](const std::shared_ptr<InputData>& d) { h->Began(d); };
  m.OnInputMoved() += [h = host_.get()](const std::shared_ptr<InputData>& d) { h->Moved(d); };
  m.OnInputEnded() += [h = host_.get()](const std::shared_ptr<InputData>& d) { h->Ended(d); };
  shapes_->OnShapeDetected() += [this](const ShapeMatchResult& r) { verdict_.events.push_back(std::string("Shape ") + ShapeTypeName(r.ShapeType)); };
  circle_->OnCircleDetected() += [this](const ShapeMatchResult&) { verdict_.events.push_back("Circle"); };
  line_->OnLineDetected() += [this](const ShapeMatchResult&) { verdict_.events.push_back("Line"); };
  multi_->OnMultiStrokeRecognized() += [this](const MultiStrokeData& d) { verdict_.events.push_back("Multi " + d.PatternName); };
  // Where a player puts the fingers: anywhere, at any spread.
  chords_ = &engine::Object::Create("Chords").AddComponent<ChordDetectorInput>();
  chords_->SetNormalizationMode(true, true);
  chords_->OnChordDetected() += [this](const std::string& name) { chordEvents_.push_back("Chord " + name); };
  engine::Runtime::Current().StepFrames(1);
}

StrokeScene::~StrokeScene() = default;

void StrokeScene::Begin() {
  verdict_ = {};
  chordEvents_.clear();
  multi_->ResetCurrentGesture();
}

StrokeVerdict StrokeScene::Finish() {
  engine::Runtime::Current().StepFrames(2);
  std::string multi, shape;
  bool line = false, circle = false;
  // A later event of a kind overwrites an earlier one, while order between kinds does not matter:
  // "Circle" followed by "Shape Square" gives "Square". Both prefixes are six characters long,
  // hence substr(6).
  for (const std::string& e : verdict_.events) {
    if (e.rfind("Multi ", 0) == 0) multi = e.substr(6);
    if (e.rfind("Shape ", 0) == 0) shape = e.substr(6);
    line = line || e == "Line";
    circle = circle || e == "Circle";
  }
  verdict_.predicted = !multi.empty() ? multi : !shape.empty() ? shape : line ? "Line" : circle ? "Circle" : "None";
  // One finger makes no chord.
  verdict_.events.insert(verdict_.events.end(), chordEvents_.begin(), chordEvents_.end());
  return verdict_;
}

StrokeVerdict StrokeScene::Draw(const std::vector<std::vector<engine::Vector2>>& strokes, int gapFrames) {
  Begin();
  engine::Runtime& rt = engine::Runtime::Current();
  engine::InputScript& script = engine::Input::Script();
  for (const auto& stroke : strokes) {
    if (stroke.empty()) continue;
    ++verdict_.strokes;
    script.BeginTouch(0, stroke.front());
    rt.StepFrames(1);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      script.MoveTouch(0, stroke[i]);
      rt.StepFrames(1);
    }
    script.EndTouch(0);
    // One frame for the release plus the gap: with the default 10, a stroke of 5 points takes 5 +
    // 11 = 16 frames.
    rt.StepFrames(1 + gapFrames);
  }
  return Finish();
}

StrokeVerdict StrokeScene::Replay(const TouchRecording& recording) {
  Begin();
  engine::Runtime& rt = engine::Runtime::Current();
  engine::InputScript& script = engine::Input::Script();
  bool down = false;
  // Negative means no sample seen yet, so the first one plays without a wait whatever its time
  // stamp.
  float frameTime = -1.0f;
  for (const TouchRecordData& s : recording.Touches) {
    if (s.FingerID != 0) continue;
    if (frameTime >= 0.0f && s.Time > frameTime) {
      // Keep the recording's pace: a pause between strokes is as long as it was drawn.
      const int frames = std::clamp(static_cast<int>(std::lround((s.Time - frameTime) * 60.0f)), 1, 600);
      // The gap is at least 1 frame and at most 600: 0.25 s becomes 15, 0.004 s becomes 1, 20 s is
      // cut to 600. Samples with equal times skip this step and share a frame.
      rt.StepFrames(frames);
    }
    frameTime = s.Time;
    switch (s.Phase) {
      case engine::TouchPhase::Began:
        // A second Began without an Ended closes the open stroke first, so finger 0 is not pressed
        // twice.
        if (down) script.EndTouch(0);
        script.BeginTouch(0, s.Position);
        down = true;
        ++verdict_.strokes;
        break;
      case engine::TouchPhase::Moved:
        if (down) script.MoveTouch(0, s.Position);
        break;
      case engine::TouchPhase::Stationary: break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (down) script.EndTouch(0, s.Position);
        down = false;
        break;
    }
  }
  if (down) script.EndTouch(0);
  rt.StepFrames(1);
  return Finish();
}

StrokeVerdict StrokeScene::ReplayChord(const TouchRecording& recording) {
  Begin();
  struct Finger {
    std::vector<std::pair<int, engine::Vector2>> samples;  // frame after landing, position
  };
  std::vector<Finger> fingers;
  float landed = 0.0f;
  for (const TouchRecordData& s : recording.Touches) {
    if (s.FingerID != 0) continue;
    if (s.Phase == engine::TouchPhase::Began) {
      fingers.emplace_back();
      landed = s.Time;
    }
    // Samples before the first Began belong to no finger and are dropped. Each finger thus holds
    // at least its landing sample, at frame 0.
    if (fingers.empty()) continue;
    fingers.back().samples.emplace_back(static_cast<int>(std::lround((s.Time - landed) * 60.0f)), s.Position);
  }
  engine::Runtime& rt = engine::Runtime::Current();
  engine::InputScript& script = engine::Input::Script();
  // next[f] doubles as the finger's state: below samples.size() it has samples left to play, equal
  // means lift it now, one past means it is done.
  std::vector<std::size_t> next(fingers.size(), 0);
  for (int frame = 0;; ++frame) {
    bool any = false;
    for (std::size_t f = 0; f < fingers.size(); ++f) {
      const auto& samples = fingers[f].samples;
      // Finger f runs f frames late: if its last sample is at frame 30, finger 2 lands at frame 2,
      // reaches that sample at 32 and lifts at 33.
      const int local = frame - static_cast<int>(f);
      if (local < 0 || next[f] > samples.size()) continue;
      any = true;
      const int id = static_cast<int>(f);
      if (next[f] == samples.size()) {
        script.EndTouch(id);
        ++next[f];
        continue;
      }
      bool moved = false;
      engine::Vector2 at;
      while (next[f] < samples.size() && samples[next[f]].first <= local) {
        at = samples[next[f]].second;
        if (next[f] == 0) {
          script.BeginTouch(id, at);
        } else {
          moved = true;
        }
        ++next[f];
      }
      if (moved) script.MoveTouch(id, at);
    }
    // A finger lifts no earlier than the frame on which the next one lands, so the loop cannot
    // stop before all have landed.
    if (!any && frame > 0) break;
    rt.StepFrames(1);
  }
  // Called for its two extra frames; its summary is replaced below by the chord reports, the first
  // of which names the gesture.
  Finish();
  verdict_.strokes = static_cast<int>(fingers.size());
  verdict_.events = chordEvents_;
  verdict_.predicted = chordEvents_.empty() ? "None" : chordEvents_.front().substr(6);
  return verdict_;
}

bool StrokeScene::ParseName(const std::string& name, std::string& label, int& width, int& height) {
  std::istringstream in(name);
  std::string size;
  if (!(in >> label >> size)) return false;
  const auto x = size.find('x');
  if (x == std::string::npos) return false;
  // stoi throws on an empty or non-numeric part, as in "x600", which counts as a bad name.
  try {
    width = std::stoi(size.substr(0, x));
    height = std::stoi(size.substr(x + 1));
  } catch (const std::exception&) {
    return false;
  }
  return width > 0 && height > 0;
}

}  // namespace CoreModules::InputManagerSystem::test
