/*
 * Turns queued touch, mouse and key events into a per-frame snapshot that game code polls.
 * InputScript methods only append to a queue; a hook in the runtime's input phase calls
 * BeginFrame, which takes events off the front through Apply, lets the first finger drive the
 * mouse, then derives press and release edges by comparing with the frame before. An event that
 * would change the same touch, button or key a second time stops the queue until the next frame.
 * The static Input functions look up the current runtime's InputState at each call and have
 * fallback answers when there is no runtime.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int InputHookOrder = -1000;

bool ValidButton(int b) { return b >= 0 && b < InputState::MouseButtons; }

// Touches() returns a reference, so the empty list has to outlive the call; a local vector would
// leave the caller with a dangling reference.
const std::vector<Touch>& NoTouches() {
  static const std::vector<Touch> none;
  return none;
}

}  // namespace

// --- script -----------------------------------------------------------------------------------

void InputScript::BeginTouch(int fingerId, Vector2 position, TouchDetails details) {
  // The initialisers are positional: kind, id, position, hasPosition, details, hasDetails, amount.
  // A change to the order of Event's fields has to be repeated in each of these push_back calls.
  queue_.push_back({Kind::TouchBegin, fingerId, position, true, details, true, 0.0f});
}
void InputScript::MoveTouch(int fingerId, Vector2 position) {
  // hasDetails is false, so Apply leaves the pressure, radius and angles the touch already had
  // instead of resetting them to the defaults.
  queue_.push_back({Kind::TouchMove, fingerId, position, true, {}, false, 0.0f});
}
void InputScript::MoveTouch(int fingerId, Vector2 position, TouchDetails details) {
  queue_.push_back({Kind::TouchMove, fingerId, position, true, details, true, 0.0f});
}
// Without a position the touch ends where it is, with a delta of zero, because ApplyFrame cleared
// the delta at the start of the frame.
void InputScript::EndTouch(int fingerId) { queue_.push_back({Kind::TouchEnd, fingerId, {}, false, {}, false, 0.0f}); }
void InputScript::EndTouch(int fingerId, Vector2 position) {
  queue_.push_back({Kind::TouchEnd, fingerId, position, true, {}, false, 0.0f});
}
void InputScript::CancelTouch(int fingerId) {
  queue_.push_back({Kind::TouchCancel, fingerId, {}, false, {}, false, 0.0f});
}
void InputScript::MouseDown(int button) { queue_.push_back({Kind::MouseDown, button, {}, false, {}, false, 0.0f}); }
void InputScript::MouseUp(int button) { queue_.push_back({Kind::MouseUp, button, {}, false, {}, false, 0.0f}); }
void InputScript::MouseMove(Vector2 position) {
  queue_.push_back({Kind::MouseMove, 0, position, true, {}, false, 0.0f});
}
void InputScript::MouseWheel(float notches) { queue_.push_back({Kind::Wheel, 0, {}, false, {}, false, notches}); }
void InputScript::KeyDown(Key key) {
  queue_.push_back({Kind::KeyDown, static_cast<int>(key), {}, false, {}, false, 0.0f});
}
void InputScript::KeyUp(Key key) { queue_.push_back({Kind::KeyUp, static_cast<int>(key), {}, false, {}, false, 0.0f}); }

// --- state ------------------------------------------------------------------------------------

InputState::InputState(Runtime& runtime) : runtime_(runtime) {
  // The callback captures this, so the object must stay at its address while the hook is
  // registered, and the destructor has to remove the hook by the id kept here.
  hook_ = runtime_.AddHook(FramePhase::Input, InputHookOrder, [this] { BeginFrame(); });
}

InputState::~InputState() { runtime_.RemoveHook(hook_); }

// The range check must come first: it short-circuits the array read, so button 7 answers false
// instead of indexing past the three entries.
bool InputState::MouseHeld(int button) const { return ValidButton(button) && held_[button]; }
bool InputState::MouseDown(int button) const { return ValidButton(button) && down_[button]; }
bool InputState::MouseUp(int button) const { return ValidButton(button) && up_[button]; }

// The pointer refers into touches_ and is good only until an element is added or erased. Callers
// use it at once and look the finger up again later.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// A frame with nothing queued after a frame that left no change, touch or emulated press
// behind would redo what it already holds: only the mouse axes are taken again (the same
// arithmetic, so the same value).
void InputState::BeginFrame() {
  if (settled_ && script_.queue_.empty()) {
    // settled_ does not look at the axes, so they must be refreshed even on this short path. A 50
    // pixel move reads 5 for one frame; without this line it would go on reading 5 through the
    // quiet frames after it.
    mouseAxes_ = Vector2((mousePosition_ - mousePosition_) * Input::MouseAxisPerPixel);
    return;
  }
  ApplyFrame();
}

// Rebuilds the frame in a fixed order: drop ended touches, clear the one-frame records, apply
// events, emulate the mouse, then derive edges and axes. Emulation needs the new touch phases, and
// the edges need the emulated button.
void InputState::ApplyFrame() {
  // Last frame's ends leave; everything still down is stationary until an event says more.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
  touchChanges_.clear();
  keysDown_.clear();
  keysUp_.clear();
  keysChanged_.clear();
  for (bool& c : buttonChanged_) c = false;
  wheel_ = 0.0f;
  // Taken before events are applied, since both a queued mouse move and Emulate overwrite
  // mousePosition_.
  const Vector2 previousMouse = mousePosition_;
  const bool wasTracking = trackedFinger_ >= 0;

  // Counts the events consumed before the first one that has to wait; just that prefix is erased.
  // With a begin and an end of finger 7 queued, the begin is applied and the end stays at the
  // front for the next frame, when the change records are empty again.
  std::size_t applied = 0;
  while (applied < script_.queue_.size() && Apply(script_.queue_[applied])) ++applied;
  script_.queue_.erase(script_.queue_.begin(), script_.queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  bool jumped = false;
  if (simulateMouse_) {
    Emulate(jumped);
  } else if (emulatedHeld_ || wasTracking) {
    // Emulation was switched off while a finger was pressing. Letting go here makes the loop below
    // report one release of button 0, unless the real button still holds it.
    emulatedHeld_ = false;
    trackedFinger_ = -1;
  }

  // Edges come from the combined state, not from single events. If a finger already holds button 0
  // and a real press arrives, held_ stays true and no second press appears; the release shows when
  // both have let go.
  for (int b = 0; b < MouseButtons; ++b) {
    const bool was = held_[b];
    held_[b] = realHeld_[b] || (b == 0 && emulatedHeld_);
    down_[b] = held_[b] && !was;
    up_[b] = !held_[b] && was;
  }
  // The cursor jumping to a new finger is not movement.
  mouseAxes_ = jumped ? Vector2::zero() : Vector2((mousePosition_ - previousMouse) * Input::MouseAxisPerPixel);

  // Decides whether the next frame may take the short path. A press sets buttonChanged_ and down_,
  // so the frame after it is still rebuilt to clear them and the one after that can be skipped.
  // The sign test is there because negative zero also equals 0.0f, while a rebuild would store
  // positive zero.
  settled_ = touches_.empty() && touchChanges_.empty() && keysDown_.empty() && keysUp_.empty() &&
             keysChanged_.empty() && wheel_ == 0.0f && !std::signbit(wheel_) && trackedFinger_ < 0 &&
             !emulatedHeld_;
  for (int b = 0; b < MouseButtons; ++b) {
    // A button that is simply kept down does not prevent settling: held_ and realHeld_ agree and
    // neither edge is set.
    settled_ = settled_ && !buttonChanged_[b] && held_[b] == realHeld_[b] && !down_[b] && !up_[b];
  }
}

// Ties button 0 and the cursor to one finger from its Began frame until it ends or is cancelled.
// The cursor is updated before the end is checked, so a lift at a new position still moves it.
void InputState::Emulate(bool& jumped) {
  if (trackedFinger_ >= 0) {
    Touch* t = FindTouch(trackedFinger_);
    if (t) mousePosition_ = t->position;
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      emulatedHeld_ = false;
      trackedFinger_ = -1;
    }
    return;  // a finger that went down meanwhile never presses
  }
  for (const Touch& t : touches_) {
    // Accepting just Began keeps a finger that was already down from pressing when the tracked one
    // lifts: by then its phase is Stationary or Moved.
    if (t.phase != TouchPhase::Began) continue;
    trackedFinger_ = t.fingerId;
    emulatedHeld_ = true;
    jumped = mousePosition_ != t.position;
    mousePosition_ = t.position;
    return;
  }
}

// Returns true when the event is used up, which includes events that are ignored, and false when
// it must wait. False is returned before any state is modified, so the same event can be applied
// unchanged next frame.
bool InputState::Apply(const InputScript::Event& e) {
  using K = InputScript::Kind;
  // Finds or creates this finger's change record for the frame. The reference points into a vector
  // that a later call may grow, so it must be used before changeOf runs again.
  auto changeOf = [this](int id) -> Change& {
    for (auto& [fid, change] : touchChanges_) {
      if (fid == id) return change;
    }
    touchChanges_.emplace_back(id, Change::None);
    return touchChanges_.back().second;
  };
  auto details = [](Touch& t, const TouchDetails& d) {
    t.pressure = d.pressure;
    t.maximumPossiblePressure = d.maximumPossiblePressure;
    t.radius = d.radius;
    t.radiusVariance = d.radiusVariance;
    t.altitudeAngle = d.altitudeAngle;
    t.azimuthAngle = d.azimuthAngle;
  };

  switch (e.kind) {
    case K::TouchBegin: {
      Change& c = changeOf(e.id);
      // Has to precede the already-down test. After an end and a new begin of one finger in the
      // same frame, the ended touch is still listed; the begin must wait for its removal, not be
      // dropped as a duplicate.
      if (c != Change::None) return false;
      if (FindTouch(e.id)) {
        Log::Warning("[Input] Touch " + std::to_string(e.id) + " began while already down; ignored.");
        return true;
      }
      if (!script_.multiTouchEnabled_ && !touches_.empty()) return true;
      Touch t;
      t.fingerId = e.id;
      t.phase = TouchPhase::Began;
      t.position = e.position;
      details(t, e.details);
      touches_.push_back(t);
      c = Change::Began;
      return true;
    }
    case K::TouchMove: {
      Touch* t = FindTouch(e.id);
      if (!t) {
        // With multi-touch off, the begin of a further finger was dropped without a message, so
        // its later moves and ends are expected here and are dropped quietly too.
        if (!script_.multiTouchEnabled_) return true;
        Log::Warning("[Input] Touch " + std::to_string(e.id) + " moved without being down; ignored.");
        return true;
      }
      Change& c = changeOf(e.id);
      if (c == Change::Began || c == Change::Ended) return false;
      // Adds to the delta so that merged moves sum up: x going 10 to 15 to 18 in one frame gives 5
      // + 3 = 8.
      t->deltaPosition = Vector2(t->deltaPosition + (e.position - t->position));
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      if (e.hasDetails) details(*t, e.details);
      c = Change::Moved;
      return true;
    }
    case K::TouchEnd:
    case K::TouchCancel: {
      Touch* t = FindTouch(e.id);
      if (!t) {
        if (!script_.multiTouchEnabled_) return true;
        Log::Warning("[Input] Touch " + std::to_string(e.id) + " ended without being down; ignored.");
        return true;
      }
      Change& c = changeOf(e.id);
      // Even a move earlier in the frame makes the end wait, otherwise Ended would overwrite Moved
      // before anyone could read it.
      if (c != Change::None) return false;
      if (e.hasPosition) {
        t->deltaPosition = Vector2(e.position - t->position);
        t->position = e.position;
      }
      t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      c = Change::Ended;
      return true;
    }
    case K::MouseDown:
    case K::MouseUp: {
      if (!ValidButton(e.id)) {
        Log::Warning("[Input] Mouse button " + std::to_string(e.id) + " does not exist; ignored.");
        return true;
      }
      const bool down = e.kind == K::MouseDown;
      // Compared with realHeld_, not held_, so a press emulated from a finger does not swallow a
      // real one. It also comes before the wait below, so a repeated press is discarded without
      // holding up the queue.
      if (realHeld_[e.id] == down) return true;  // no second press without a release
      if (buttonChanged_[e.id]) return false;
      realHeld_[e.id] = down;
      buttonChanged_[e.id] = true;
      return true;
    }
    case K::MouseMove:
      mousePosition_ = e.position;
      return true;
    case K::Wheel:
      wheel_ += e.amount * Input::WheelPerNotch;
      return true;
    case K::KeyDown:
    case K::KeyUp: {
      if (e.id == static_cast<int>(Key::None)) return true;
      const bool down = e.kind == K::KeyDown;
      // True when the key is already in the requested state, so key repeat yields no further
      // KeyDown.
      if ((keysHeld_.count(e.id) != 0) == down) return true;
      if (keysChanged_.count(e.id) != 0) return false;
      keysChanged_.insert(e.id);
      if (down) {
        keysHeld_.insert(e.id);
        keysDown_.insert(e.id);
      } else {
        keysHeld_.erase(e.id);
        keysUp_.insert(e.id);
      }
      return true;
    }
  }
  return true;
}

// --- facade -----------------------------------------------------------------------------------

InputState* Input::StateOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? &rt->Extension<InputState>() : nullptr;
}

InputScript& Input::Script() { return Runtime::Current().Extension<InputState>().Script(); }

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

// The index is a place in the touch list, not a finger id, and it can shift between frames as
// ended touches are removed.
Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw std::out_of_range("Touch index " + std::to_string(index) + " is out of range.");
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  const InputState* s = StateOrNull();
  return s ? s->Touches() : NoTouches();
}

bool Input::MouseHeld(int button) {
  const InputState* s = StateOrNull();
  return s && s->MouseHeld(button);
}
bool Input::MouseDown(int button) {
  const InputState* s = StateOrNull();
  return s && s->MouseDown(button);
}
bool Input::MouseUp(int button) {
  const InputState* s = StateOrNull();
  return s && s->MouseUp(button);
}
Vector3 Input::MousePosition() {
  const InputState* s = StateOrNull();
  if (!s) return Vector3::zero();
  const Vector2 p = s->MousePosition();
  return {p.x, p.y, 0.0f};
}
float Input::MouseAxisX() {
  const InputState* s = StateOrNull();
  return s ? s->MouseAxes().x : 0.0f;
}
float Input::MouseAxisY() {
  const InputState* s = StateOrNull();
  return s ? s->MouseAxes().y : 0.0f;
}
float Input::MouseWheel() {
  const InputState* s = StateOrNull();
  return s ? s->MouseWheel() : 0.0f;
}

float Input::GetAxis(std::string_view name) {
  if (name == "Mouse X") return MouseAxisX();
  if (name == "Mouse Y") return MouseAxisY();
  if (name == "Mouse ScrollWheel") return MouseWheel();
  // Shared by the whole process and kept across runtimes, so a name reported once stays silent
  // under a later runtime as well.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) {
    Log::Warning("[Input] No input axis named '" + std::string(name) + "'; it reads 0.");
  }
  return 0.0f;
}

bool Input::MousePresent() {
  const InputState* s = StateOrNull();
  return s && s->MousePresent();
}
bool Input::KeyHeld(Key key) {
  const InputState* s = StateOrNull();
  return s && s->KeyHeld(key);
}
bool Input::KeyDown(Key key) {
  const InputState* s = StateOrNull();
  return s && s->KeyDown(key);
}
bool Input::KeyUp(Key key) {
  const InputState* s = StateOrNull();
  return s && s->KeyUp(key);
}
bool Input::AnyKeyHeld() {
  const InputState* s = StateOrNull();
  return s && s->AnyKeyHeld();
}
bool Input::SimulateMouseWithTouches() {
  const InputState* s = StateOrNull();
  // Without a runtime this answers true, matching the default of a new InputState, unlike the
  // other yes/no queries here, which answer false.
  return !s || s->SimulateMouseWithTouches();
}
// Needs a current runtime, as Script() does, whereas the gyroscope setters below do nothing when
// there is none.
void Input::SetSimulateMouseWithTouches(bool on) { Runtime::Current().Extension<InputState>().SetSimulateMouseWithTouches(on); }
bool Input::TouchSupported() {
  const InputState* s = StateOrNull();
  return s && s->TouchSupported();
}
bool Input::GyroAvailable() {
  const InputState* s = StateOrNull();
  return s && s->GyroAvailable();
}
bool Input::GyroEnabled() {
  const InputState* s = StateOrNull();
  return s && s->GyroEnabled();
}
void Input::SetGyroEnabled(bool on) {
  if (InputState* s = StateOrNull()) s->SetGyroEnabled(on);
}
float Input::GyroUpdateInterval() {
  const InputState* s = StateOrNull();
  // The same value a new InputState starts with, so callers get a usable positive interval without
  // a runtime.
  return s ? s->GyroUpdateInterval() : 1.0f / 60.0f;
}
void Input::SetGyroUpdateInterval(float seconds) {
  if (InputState* s = StateOrNull()) s->SetGyroUpdateInterval(seconds);
}
Quaternion Input::GyroAttitude() {
  const InputState* s = StateOrNull();
  return s ? s->GyroAttitude() : Quaternion::identity();
}
Vector3 Input::GyroRotationRate() {
  const InputState* s = StateOrNull();
  return s ? s->GyroRotationRate() : Vector3::zero();
}
bool Input::AccelerometerAvailable() {
  const InputState* s = StateOrNull();
  return s && s->AccelerometerAvailable();
}
Vector3 Input::Acceleration() {
  const InputState* s = StateOrNull();
  return s ? s->Acceleration() : Vector3::zero();
}

bool Input::MultiTouchEnabled() {
  const InputState* s = StateOrNull();
  return s && s->MultiTouchEnabled();
}

bool Input::PressureSupported() {
  const InputState* s = StateOrNull();
  return s && s->PressureSupported();
}

}  // namespace engine
