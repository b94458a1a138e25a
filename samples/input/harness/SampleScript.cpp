/*
 * Turns gestures, key presses and JSON files into a list of frames, each holding the actions to
 * feed to the scripted input in that frame. The builder methods add actions at the cursor and then
 * advance it, so chained calls follow one another in time, and the larger gestures are composed of
 * the basic ones. FromJson places recorded samples by their time, then appends its steps through
 * the same builders, so loaded and hand-written scripts play alike. Queue replays one frame and is
 * where positions are scaled; building a script never touches the input.
 */
#include "samples/input/harness/SampleScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/json/JsonReader.h"

namespace Samples {

namespace {

using Kind = ScriptAction::Kind;

// With `hasPosition` false the point is ignored: Queue then ends the touch through the overload
// that takes no position.
ScriptAction Touch(Kind kind, int finger, Vector2 at, bool hasPosition = true) {
  ScriptAction a;
  a.kind = kind;
  a.id = finger;
  a.position = at;
  a.hasPosition = hasPosition;
  return a;
}

// `id` is a mouse button or a key code, depending on `kind`; Queue casts it back for keys.
ScriptAction Simple(Kind kind, int id) {
  ScriptAction a;
  a.kind = kind;
  a.id = id;
  return a;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2(a + (b - a) * t); }

// The angle runs from the +x axis towards +y: 0 degrees gives centre + (distance, 0), 90 degrees
// gives centre + (0, distance). Two calls 180 degrees apart put their points on opposite sides of
// the centre.
Vector2 OnLine(Vector2 centre, float angleDegrees, float distance) {
  const float a = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  return Vector2(centre + Vector2(std::cos(a), std::sin(a)) * distance);
}

// Recorded samples and steps are limited so a hostile file cannot make a run of years.
constexpr std::size_t MaxSamples = 100000;
// 108000 frames at 60 a second. FromJson holds the recording and its duration to this, and AddStep
// the script as a whole.
constexpr int MaxFrames = 60 * 60 * 30;  // half an hour

}  // namespace

// Rounds to the nearest frame: 0.25 s gives 15 and 0.03 s gives 2. The negated test also sends NaN
// to 0, and the cap of one day (5184000 frames) keeps the result well inside an int.
int SampleScript::FramesFor(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int>(std::lround(std::min(seconds, 86400.0f) / FrameSeconds));
}

// Grows the list with empty frames up to `frame`, which must not be negative. The reference is
// good only until the list grows again, so use it at once and don't keep it across another At or
// builder call.
std::vector<ScriptAction>& SampleScript::At(int frame) {
  if (static_cast<int>(frames_.size()) <= frame) frames_.resize(static_cast<std::size_t>(frame) + 1);
  return frames_[static_cast<std::size_t>(frame)];
}

SampleScript& SampleScript::Down(int finger, Vector2 at, float pressure) {
  ScriptAction a = Touch(Kind::TouchBegin, finger, at);
  a.details.pressure = pressure;
  // The maximum never falls below the pressure itself: 0.4 is sent with a maximum of 1, 2.5 with a
  // maximum of 2.5.
  a.details.maximumPossiblePressure = std::max(1.0f, pressure);
  a.hasDetails = true;
  Add(a);
  Advance();
  return *this;
}

SampleScript& SampleScript::Move(int finger, Vector2 to) {
  Add(Touch(Kind::TouchMove, finger, to));
  Advance();
  return *this;
}

// Unlike the overload without pressure, this sets hasDetails, so Queue passes the pressure on with
// the move.
SampleScript& SampleScript::Move(int finger, Vector2 to, float pressure) {
  ScriptAction a = Touch(Kind::TouchMove, finger, to);
  a.details.pressure = pressure;
  a.details.maximumPossiblePressure = std::max(1.0f, pressure);
  a.hasDetails = true;
  Add(a);
  Advance();
  return *this;
}

SampleScript& SampleScript::Up(int finger) {
  Add(Touch(Kind::TouchEnd, finger, {}, false));
  Advance();
  return *this;
}

SampleScript& SampleScript::Up(int finger, Vector2 at) {
  Add(Touch(Kind::TouchEnd, finger, at));
  Advance();
  return *this;
}

SampleScript& SampleScript::Cancel(int finger) {
  Add(Touch(Kind::TouchCancel, finger, {}, false));
  Advance();
  return *this;
}

// Begin and end fall in successive frames, so the scene gets a frame with the finger down.
SampleScript& SampleScript::Tap(Vector2 at, int finger) { return Down(finger, at).Up(finger, at); }

SampleScript& SampleScript::Hold(Vector2 at, float seconds, int finger) {
  Down(finger, at);
  // Down has already used one frame, hence the -1: 0.5 s is 30 frames, so Down is followed by 29
  // empty frames and Up comes 30 frames after it. The max keeps very short holds from going
  // negative, and they become a tap.
  WaitFrames(std::max(0, FramesFor(seconds) - 1));
  return Up(finger, at);
}

SampleScript& SampleScript::MoveAlong(int finger, Vector2 from, Vector2 to, float seconds) {
  // At least one move is made, so even zero seconds ends at `to` and the division below never
  // meets a zero.
  const int steps = std::max(1, FramesFor(seconds));
  // Starts at 1 because the finger is expected to be at `from` already; the last step has t = 1.
  // Over 0.1 s this makes 6 moves, at 1/6, 2/6 and so on up to 1.
  for (int i = 1; i <= steps; ++i) Move(finger, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  return *this;
}

// Down, moves and Up take one frame each, so 0.25 s makes 15 moves and 17 frames in all. The
// release follows the last move directly, with no pause that would let the finger come to rest.
// With `release` false the finger stays down, and the caller must end it with Up or Cancel.
SampleScript& SampleScript::Drag(Vector2 from, Vector2 to, float seconds, int finger, bool release) {
  Down(finger, from);
  MoveAlong(finger, from, to, seconds);
  if (release) Up(finger, to);
  return *this;
}

// The same contact as Drag; what makes it a flick is the speed, set by the distance and `seconds`.
SampleScript& SampleScript::Flick(Vector2 from, Vector2 to, float seconds, int finger) {
  return Drag(from, to, seconds, finger, true);
}

SampleScript& SampleScript::Swipe(Vector2 from, Vector2 to, float seconds, int finger) {
  return Drag(from, to, seconds, finger, true);
}

// Drives fingers 0 and 1 along the two points that `at` returns for t from 0 to 1. Both actions
// are added before each Advance, so the fingers begin, move and end in the same frames. Those two
// fingers must not be down already when this starts.
SampleScript& SampleScript::TwoFingers(const std::function<std::pair<Vector2, Vector2>(float)>& at, float seconds) {
  const auto [a0, b0] = at(0.0f);
  Add(Touch(Kind::TouchBegin, 0, a0));
  Add(Touch(Kind::TouchBegin, 1, b0));
  Advance();
  const int steps = std::max(1, FramesFor(seconds));
  for (int i = 1; i <= steps; ++i) {
    const auto [a, b] = at(static_cast<float>(i) / static_cast<float>(steps));
    Add(Touch(Kind::TouchMove, 0, a));
    Add(Touch(Kind::TouchMove, 1, b));
    Advance();
  }
  Add(Touch(Kind::TouchEnd, 0, {}, false));
  Add(Touch(Kind::TouchEnd, 1, {}, false));
  Advance();
  return *this;
}

SampleScript& SampleScript::Pinch(Vector2 centre, float fromDistance, float toDistance, float seconds, float angleDegrees) {
  return TwoFingers(
      [=](float t) {
        // Each finger sits half the distance from the centre. Going from 100 to 300, at t = 0.5
        // the half is 100 and the fingers are 200 apart.
        const float half = (fromDistance + (toDistance - fromDistance) * t) * 0.5f;
        return std::pair{OnLine(centre, angleDegrees, half), OnLine(centre, angleDegrees + 180.0f, half)};
      },
      seconds);
}

SampleScript& SampleScript::Twist(Vector2 centre, float radius, float fromDegrees, float toDegrees, float seconds) {
  return TwoFingers(
      [=](float t) {
        const float a = fromDegrees + (toDegrees - fromDegrees) * t;
        // The fingers stay opposite each other at a constant radius, so their distance doesn't
        // change and the motion is a pure rotation. Angles aren't wrapped: 350 to 370 turns 20
        // degrees, while 350 to 10 turns 340 the other way.
        return std::pair{OnLine(centre, a, radius), OnLine(centre, a + 180.0f, radius)};
      },
      seconds);
}

SampleScript& SampleScript::PressureRamp(Vector2 at, float from, float to, float seconds, int finger) {
  Down(finger, at, from);
  const int steps = std::max(1, FramesFor(seconds));
  // The finger stays at one point while only the pressure changes. From 0 to 3 over 0.1 s the six
  // moves carry 0.5, 1, 1.5, 2, 2.5 and 3.
  for (int i = 1; i <= steps; ++i) Move(finger, at, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
  return Up(finger, at);
}

SampleScript& SampleScript::MouseMove(Vector2 to) {
  ScriptAction a;
  a.kind = Kind::MouseMove;
  a.position = to;
  a.hasPosition = true;
  Add(a);
  Advance();
  return *this;
}

SampleScript& SampleScript::MouseDown(int button) {
  Add(Simple(Kind::MouseDown, button));
  Advance();
  return *this;
}

SampleScript& SampleScript::MouseUp(int button) {
  Add(Simple(Kind::MouseUp, button));
  Advance();
  return *this;
}

// Takes three frames: the pointer arrives before the button goes down, and the button is held for
// a frame before its release.
SampleScript& SampleScript::MouseClick(Vector2 at, int button) { return MouseMove(at).MouseDown(button).MouseUp(button); }

SampleScript& SampleScript::Wheel(float notches) {
  ScriptAction a;
  a.kind = Kind::Wheel;
  a.amount = notches;
  Add(a);
  Advance();
  return *this;
}

SampleScript& SampleScript::KeyDown(engine::Key key) {
  Add(Simple(Kind::KeyDown, static_cast<int>(key)));
  Advance();
  return *this;
}

SampleScript& SampleScript::KeyUp(engine::Key key) {
  Add(Simple(Kind::KeyUp, static_cast<int>(key)));
  Advance();
  return *this;
}

SampleScript& SampleScript::Key(engine::Key key) { return KeyDown(key).KeyUp(key); }

// A chord: all keys go down in one frame and come up together in the next, whereas chained Key
// calls would press them one after another.
SampleScript& SampleScript::Keys(std::initializer_list<engine::Key> keys) {
  for (engine::Key k : keys) Add(Simple(Kind::KeyDown, static_cast<int>(k)));
  Advance();
  for (engine::Key k : keys) Add(Simple(Kind::KeyUp, static_cast<int>(k)));
  Advance();
  return *this;
}

SampleScript& SampleScript::Wait(float seconds) { return WaitFrames(FramesFor(seconds)); }

SampleScript& SampleScript::WaitFrames(int frames) {
  // Zero and negative counts are dropped here so the cursor can't move back.
  if (frames > 0) Advance(frames);
  return *this;
}

// Only stores the name. ScriptPlayer calls the operation when the frame is queued, so a misspelt
// name isn't noticed here.
SampleScript& SampleScript::Call(std::string operation) {
  ScriptAction a;
  a.kind = Kind::Call;
  a.name = std::move(operation);
  Add(a);
  Advance();
  return *this;
}

SampleScript& SampleScript::Then(const SampleScript& other) {
  // Appends at the cursor, not at the last frame that holds an action, so a wait at the end of
  // this script is kept.
  const int base = cursor_;
  for (int i = 0; i < other.FrameCount(); ++i) {
    for (const ScriptAction& a : other.frames_[static_cast<std::size_t>(i)]) At(base + i).push_back(a);
  }
  // Trailing waits of `other` count as well: if its cursor is at 40 and its last action in frame
  // 9, the result still runs 40 frames past `base`. At(cursor_ - 1) then makes the frame list
  // reach that far.
  cursor_ = base + std::max(other.cursor_, other.FrameCount());
  if (cursor_ > 0) At(cursor_ - 1);
  return *this;
}

// Positions are multiplied by `scale`: with 2, (100, 50) is sent as (200, 100). Wheel amounts,
// buttons and keys are passed on unscaled. An index outside the script does nothing.
void SampleScript::Queue(int index, engine::InputScript& input, float scale) const {
  if (index < 0 || index >= FrameCount()) return;
  for (const ScriptAction& a : frames_[static_cast<std::size_t>(index)]) {
    switch (a.kind) {
      case Kind::TouchBegin: input.BeginTouch(a.id, a.position * scale, a.details); break;
      case Kind::TouchMove:
        if (a.hasDetails) input.MoveTouch(a.id, a.position * scale, a.details);
        else input.MoveTouch(a.id, a.position * scale);
        break;
      case Kind::TouchEnd:
        if (a.hasPosition) input.EndTouch(a.id, a.position * scale);
        else input.EndTouch(a.id);
        break;
      case Kind::TouchCancel: input.CancelTouch(a.id); break;
      case Kind::MouseMove: input.MouseMove(a.position * scale); break;
      case Kind::MouseDown: input.MouseDown(a.id); break;
      case Kind::MouseUp: input.MouseUp(a.id); break;
      case Kind::Wheel: input.MouseWheel(a.amount); break;
      case Kind::KeyDown: input.KeyDown(static_cast<engine::Key>(a.id)); break;
      case Kind::KeyUp: input.KeyUp(static_cast<engine::Key>(a.id)); break;
      // Operations aren't input; ScriptPlayer::QueueNext goes through the frame again and calls
      // them.
      case Kind::Call: break;
    }
  }
}

// ---- JSON ----

namespace {

using Json = nlohmann::json;

// Reads one number, with a message in `error` on failure. A missing optional key returns true and
// leaves `out` alone, so callers set the default beforehand; a key that is present must still be a
// valid number.
bool Number(const Json& o, const char* key, float& out, std::string& error, bool required = true) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) error = std::string("a step lacks \"") + key + "\"";
    return !required;
  }
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" is not a number";
    return false;
  }
  const double v = it->get<double>();
  // Checked as a double before narrowing. The limit also keeps the later casts to int within
  // range.
  if (!std::isfinite(v) || std::fabs(v) > 1e7) {
    error = std::string("\"") + key + "\" is out of range";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool Point(const Json& o, const char* key, Vector2& out, std::string& error) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_object()) {
    error = std::string("a step lacks the point \"") + key + "\"";
    return false;
  }
  return Number(*it, "x", out.x, error) && Number(*it, "y", out.y, error);
}

// Reports success through `ok`, since the return value is the finger itself. A missing key means
// finger 0, and a fraction is cut off, so 2.7 gives 2.
int Finger(const Json& o, std::string& error, bool& ok) {
  float f = 0.0f;
  ok = Number(o, "finger", f, error, false);
  if (ok && (f < 0.0f || f > 9.0f)) {
    error = "\"finger\" is outside 0..9";
    ok = false;
  }
  return static_cast<int>(f);
}

// Accepts a key code as an integer, or a name in any letter case. The two differ for digits: the
// number 5 is key code 5, while the string "5" is the digit key, code 53.
std::optional<engine::Key> KeyNamed(const Json& value) {
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v > 0 && v < 512) return static_cast<engine::Key>(v);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  std::string s = value.get<std::string>();
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Relies on letter and digit keys having their lower-case ASCII codes as values.
  if (s.size() == 1 && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= '0' && s[0] <= '9'))) return static_cast<engine::Key>(s[0]);
  static const std::map<std::string, engine::Key> named = {
      {"space", engine::Key::Space},         {"return", engine::Key::Return},         {"escape", engine::Key::Escape},
      {"tab", engine::Key::Tab},             {"backspace", engine::Key::Backspace},   {"delete", engine::Key::Delete},
      {"up", engine::Key::UpArrow},          {"down", engine::Key::DownArrow},        {"left", engine::Key::LeftArrow},
      {"right", engine::Key::RightArrow},    {"leftshift", engine::Key::LeftShift},   {"rightshift", engine::Key::RightShift},
      {"leftcontrol", engine::Key::LeftControl}, {"rightcontrol", engine::Key::RightControl},
      {"leftalt", engine::Key::LeftAlt},     {"rightalt", engine::Key::RightAlt}};
  auto it = named.find(s);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

// Checks one step and appends it through the builder methods. On false `error` is set and FromJson
// drops the whole script, so frames already added don't matter.
bool AddStep(SampleScript& script, const Json& step, std::string& error) {
  if (!step.is_object()) {
    error = "a step is not an object";
    return false;
  }
  auto op = step.find("op");
  if (op == step.end() || !op->is_string()) {
    error = "a step lacks \"op\"";
    return false;
  }
  const std::string name = op->get<std::string>();
  bool ok = true;
  // Read for every op, so a bad "finger" is refused even on a step that has no use for it.
  const int finger = Finger(step, error, ok);
  if (!ok) return false;
  float seconds = 0.0f;
  Vector2 at, to;
  if (name == "down" || name == "move" || name == "tap" || name == "hold") {
    float pressure = 1.0f;
    if (!Point(step, "at", at, error) || !Number(step, "pressure", pressure, error, false)) return false;
    if (name == "down") script.Down(finger, at, pressure);
    else if (name == "move") script.Move(finger, at, pressure);
    else if (name == "tap") script.Tap(at, finger);
    else {
      if (!Number(step, "seconds", seconds, error)) return false;
      script.Hold(at, seconds, finger);
    }
  } else if (name == "up") {
    if (step.contains("at")) {
      if (!Point(step, "at", at, error)) return false;
      script.Up(finger, at);
    } else {
      script.Up(finger);
    }
  } else if (name == "cancel") {
    script.Cancel(finger);
  } else if (name == "drag" || name == "flick" || name == "swipe") {
    if (!Point(step, "from", at, error) || !Point(step, "to", to, error)) return false;
    // The default goes in first and an optional "seconds" overwrites it. Without one a flick makes
    // 6 moves and a drag or swipe 15.
    seconds = name == "flick" ? 0.1f : 0.25f;
    if (!Number(step, "seconds", seconds, error, false)) return false;
    script.Drag(at, to, seconds, finger, true);
  } else if (name == "pinch") {
    float d0 = 0, d1 = 0, angle = 0;
    // "angle" alone may be left out; the fingers then lie on a horizontal line through the centre.
    if (!Point(step, "centre", at, error) || !Number(step, "from", d0, error) || !Number(step, "to", d1, error) ||
        !Number(step, "seconds", seconds, error) || !Number(step, "angle", angle, error, false))
      return false;
    script.Pinch(at, d0, d1, seconds, angle);
  } else if (name == "twist") {
    float r = 0, a0 = 0, a1 = 0;
    if (!Point(step, "centre", at, error) || !Number(step, "radius", r, error) || !Number(step, "from", a0, error) ||
        !Number(step, "to", a1, error) || !Number(step, "seconds", seconds, error))
      return false;
    script.Twist(at, r, a0, a1, seconds);
  } else if (name == "pressure") {
    float p0 = 0, p1 = 0;
    if (!Point(step, "at", at, error) || !Number(step, "from", p0, error) || !Number(step, "to", p1, error) ||
        !Number(step, "seconds", seconds, error))
      return false;
    script.PressureRamp(at, p0, p1, seconds, finger);
  } else if (name == "mouse") {
    if (!Point(step, "at", at, error)) return false;
    script.MouseMove(at);
  } else if (name == "mouseDown" || name == "mouseUp") {
    float b = 0;
    if (!Number(step, "button", b, error, false)) return false;
    if (name == "mouseDown") script.MouseDown(static_cast<int>(b));
    else script.MouseUp(static_cast<int>(b));
  } else if (name == "key" || name == "keyDown" || name == "keyUp") {
    auto k = step.find("key");
    // A missing "key" and an unknown name both end up as nullopt and share the error below.
    std::optional<engine::Key> key = k == step.end() ? std::nullopt : KeyNamed(*k);
    if (!key) {
      error = "a key step names no known key";
      return false;
    }
    if (name == "key") script.Key(*key);
    else if (name == "keyDown") script.KeyDown(*key);
    else script.KeyUp(*key);
  } else if (name == "wait") {
    if (!Number(step, "seconds", seconds, error)) return false;
    script.Wait(seconds);
  } else if (name == "frames") {
    float n = 0;
    if (!Number(step, "count", n, error)) return false;
    script.WaitFrames(static_cast<int>(n));
  } else if (name == "call") {
    auto n = step.find("name");
    if (n == step.end() || !n->is_string()) {
      error = "a call step lacks \"name\"";
      return false;
    }
    script.Call(n->get<std::string>());
  } else {
    error = "unknown step \"" + name + "\"";
    return false;
  }
  // Tested after each step against the total so far, recording included, so many short steps can't
  // add up past the limit.
  if (script.FrameCount() > MaxFrames) {
    error = "the script runs longer than half an hour";
    return false;
  }
  return true;
}

}  // namespace

// Reads up to three optional parts in a fixed order: "Touches" at their recorded times, "Duration"
// to lengthen the recording, then "Steps" after both. An object with none of them gives an empty
// script, not an error. On failure `error` says why and nothing partial is returned.
std::optional<SampleScript> SampleScript::FromJson(std::string_view text, std::string& error) {
  Json root;
  if (!engine::JsonReader::TryParse(text, root, error, engine::JsonLimits{.maxDepth = 16, .maxBytes = 8u * 1024 * 1024})) {
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the script is not a JSON object";
    return std::nullopt;
  }
  SampleScript script;
  // The recording: samples by time, each at the frame its time falls in.
  if (auto touches = root.find("Touches"); touches != root.end()) {
    if (!touches->is_array()) {
      error = "\"Touches\" is not an array";
      return std::nullopt;
    }
    if (touches->size() > MaxSamples) {
      error = "the recording holds more than 100000 samples";
      return std::nullopt;
    }
    for (const Json& s : *touches) {
      if (!s.is_object()) {
        error = "a touch sample is not an object";
        return std::nullopt;
      }
      float id = 0, time = 0, phase = 0;
      Vector2 at;
      if (!Number(s, "FingerID", id, error) || !Number(s, "Time", time, error) || !Number(s, "Phase", phase, error) ||
          !Point(s, "Position", at, error))
        return std::nullopt;
      // Phase must be whole because it is cast for the switch below; 1.5 would otherwise pass as a
      // move.
      if (id < 0 || id > 9 || time < 0 || phase != std::floor(phase) || phase < 0 || phase > 4) {
        error = "a touch sample has a bad finger, time or phase";
        return std::nullopt;
      }
      const int frame = FramesFor(time);
      if (frame > MaxFrames) {
        error = "the recording runs longer than half an hour";
        return std::nullopt;
      }
      Kind kind;
      switch (static_cast<int>(phase)) {
        case 0: kind = Kind::TouchBegin; break;
        case 1: kind = Kind::TouchMove; break;
        case 3: kind = Kind::TouchEnd; break;
        case 4: kind = Kind::TouchCancel; break;
        // `continue` goes on with the next sample, so `kind` is always set past the switch. It
        // also skips At, so a stationary sample doesn't lengthen the script.
        default: continue;  // stationary: nothing to feed
      }
      // The recorder writes the emulated mouse as finger 0 after the touches: a second
      // sample of one finger and phase in a frame is the same contact.
      auto& slot = script.At(frame);
      // Only touches are in the slot at this point, as steps come later, so finger and kind
      // identify a duplicate. The first sample is kept with its position.
      const bool seen = std::any_of(slot.begin(), slot.end(), [&](const ScriptAction& a) {
        return a.id == static_cast<int>(id) && a.kind == kind;
      });
      if (!seen) slot.push_back(Touch(kind, static_cast<int>(id), at, kind != Kind::TouchCancel));
    }
    // Samples were placed by time without moving the cursor; this puts it after the last one so
    // that steps follow the recording.
    script.cursor_ = script.FrameCount();
  }
  if (auto duration = root.find("Duration"); duration != root.end()) {
    float d = 0;
    if (!Number(root, "Duration", d, error)) return std::nullopt;
    const int frames = FramesFor(d);
    if (frames > MaxFrames) {
      error = "the recording runs longer than half an hour";
      return std::nullopt;
    }
    // Only ever lengthens. With the last sample at 1.5 s (frame 90) the cursor is at 91, and a
    // duration of 2 s moves it to 120; a duration of 1 s changes nothing. `frames` is at least 1
    // here, so frames - 1 is a valid index.
    if (frames > script.cursor_) {
      script.cursor_ = frames;
      script.At(frames - 1);
    }
  }
  if (auto steps = root.find("Steps"); steps != root.end()) {
    if (!steps->is_array()) {
      error = "\"Steps\" is not an array";
      return std::nullopt;
    }
    for (const Json& step : *steps) {
      if (!AddStep(script, step, error)) return std::nullopt;
    }
  }
  return script;
}

std::optional<SampleScript> SampleScript::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing file through `ec` instead of throwing.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  // Checked before reading, so an oversized file is never loaded into memory; FromJson gives the
  // parser the same limit.
  if (size > 8u * 1024 * 1024) {
    error = "the file is over 8 MiB";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty file gets past, since the insertion then
  // marks `text` as failed and not `in`, and FromJson receives an empty string.
  if (!in && !in.eof()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return FromJson(text.str(), error);
}

}  // namespace Samples
