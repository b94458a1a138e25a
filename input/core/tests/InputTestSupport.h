/*
 * Lets tests drive an input manager with scripted touches and read back what it raised as short
 * text lines. InputTest sets up the screen and camera, AddManager creates a manager and attaches
 * the log, and the touch helpers each queue one event and step one frame for the manager to pick
 * it up. EventLog turns raised events into lines in order of arrival and keeps payload pointers
 * for closer checks. The usual round is to add a manager, act with a finger, then compare Take
 * with the expected lines.
 */
#pragma once
// A headless runtime with a 1000 x 1000 screen, an orthographic main camera, scripted input
// and an event log of everything an input manager raises.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::test {

using engine::Vector2;

// Every event of one manager as a line: "Began 0", "Tap 0 x2", "Swipe 0 Right", ...
// Resting fingers and continuing holds are left out unless asked for.
class EventLog {
 public:
  // Both switches are read when an event arrives, so a test may flip them after Attach.
  bool withStationary = false;
  bool withHolding = false;
  std::vector<std::string> lines;
  // These share the raised object rather than copying it, so a payload that is changed later shows
  // its new values here.
  std::shared_ptr<TapData> lastTap;
  std::shared_ptr<DragData> lastDrag;
  std::shared_ptr<SwipeData> lastSwipe;
  std::shared_ptr<FlickData> lastFlick;
  std::shared_ptr<HoldData> lastHold;
  std::shared_ptr<LongTapData> lastLongTap;
  std::vector<std::shared_ptr<PinchData>> pinches;
  std::vector<std::shared_ptr<RotateData>> rotates;
  std::vector<std::shared_ptr<InputData>> began;

  // The handlers keep a pointer to this log, so it must stay at the same address while the manager
  // can raise. Attaching a second manager mixes its lines in with those of the first, with nothing
  // to tell them apart.
  void Attach(InputManager& m) {
    // Captured by value, since this local ends with Attach while the handlers live on. A missing
    // input record prints as "?".
    const auto id = [](const std::shared_ptr<InputData>& d) { return d ? std::to_string(d->FingerID) : std::string("?"); };
    m.OnInputBegan() += [this, id](const std::shared_ptr<InputData>& d) {
      began.push_back(d);
      Add("Began " + id(d));
    };
    m.OnInputMoved() += [this, id](const std::shared_ptr<InputData>& d) { Add("Moved " + id(d)); };
    m.OnInputStationary() += [this, id](const std::shared_ptr<InputData>& d) {
      if (withStationary) Add("Stationary " + id(d));
    };
    m.OnInputEnded() += [this, id](const std::shared_ptr<InputData>& d) { Add("Ended " + id(d)); };
    m.OnInputCanceled() += [this, id](const std::shared_ptr<InputData>& d) { Add("Canceled " + id(d)); };
    m.OnTap() += [this, id](const std::shared_ptr<TapData>& t) {
      lastTap = t;
      Add("Tap " + id(t->InputData) + " x" + std::to_string(t->TapCount));
    };
    m.OnDoubleTap() += [this, id](const std::shared_ptr<TapData>& t) { Add("DoubleTap " + id(t->InputData)); };
    m.OnTripleTap() += [this, id](const std::shared_ptr<TapData>& t) { Add("TripleTap " + id(t->InputData)); };
    m.OnLongTap() += [this, id](const std::shared_ptr<LongTapData>& t) {
      lastLongTap = t;
      Add("LongTap " + id(t->InputData));
    };
    m.OnDragBegan() += [this, id](const std::shared_ptr<DragData>& d) {
      lastDrag = d;
      Add("DragBegan " + id(d->InputData));
    };
    m.OnDragging() += [this, id](const std::shared_ptr<DragData>& d) {
      lastDrag = d;
      Add("Dragging " + id(d->InputData));
    };
    m.OnDragEnded() += [this, id](const std::shared_ptr<DragData>& d) {
      lastDrag = d;
      Add("DragEnded " + id(d->InputData));
    };
    m.OnSwipe() += [this, id](const std::shared_ptr<SwipeData>& s) {
      lastSwipe = s;
      Add("Swipe " + id(s->InputData) + " " + engine::ToString(s->SwipeDirection));
    };
    m.OnSwipeUp() += [this](const std::shared_ptr<SwipeData>&) { Add("SwipeUp"); };
    m.OnSwipeDown() += [this](const std::shared_ptr<SwipeData>&) { Add("SwipeDown"); };
    m.OnSwipeLeft() += [this](const std::shared_ptr<SwipeData>&) { Add("SwipeLeft"); };
    m.OnSwipeRight() += [this](const std::shared_ptr<SwipeData>&) { Add("SwipeRight"); };
    m.OnFlick() += [this, id](const std::shared_ptr<FlickData>& f) {
      lastFlick = f;
      Add("Flick " + id(f->InputData));
    };
    m.OnFlickUp() += [this](const std::shared_ptr<FlickData>&) { Add("FlickUp"); };
    m.OnFlickDown() += [this](const std::shared_ptr<FlickData>&) { Add("FlickDown"); };
    m.OnFlickLeft() += [this](const std::shared_ptr<FlickData>&) { Add("FlickLeft"); };
    m.OnFlickRight() += [this](const std::shared_ptr<FlickData>&) { Add("FlickRight"); };
    m.OnHoldBegan() += [this, id](const std::shared_ptr<HoldData>& h) {
      lastHold = h;
      Add("HoldBegan " + id(h->InputData));
    };
    m.OnHolding() += [this, id](const std::shared_ptr<HoldData>& h) {
      // Stored even when the line is suppressed, so a test can read the hold's progress without
      // the extra lines.
      lastHold = h;
      if (withHolding) Add("Holding " + id(h->InputData));
    };
    // lastHold is not updated here; after a hold ends it still points at the payload of the last
    // began or continuing hold.
    m.OnHoldEnded() += [this, id](const std::shared_ptr<HoldData>& h) { Add("HoldEnded " + id(h->InputData)); };
    m.OnHoldCanceled() += [this, id](const std::shared_ptr<HoldData>& h) { Add("HoldCanceled " + id(h->InputData)); };
    m.OnPinchBegan() += [this](const std::shared_ptr<PinchData>& p) {
      // Began, continuing and ended payloads share one list, so a single pinch reads from front to
      // back in time order.
      pinches.push_back(p);
      Add("PinchBegan");
    };
    m.OnPinching() += [this](const std::shared_ptr<PinchData>& p) {
      pinches.push_back(p);
      Add("Pinching");
    };
    m.OnPinchEnded() += [this](const std::shared_ptr<PinchData>& p) {
      pinches.push_back(p);
      Add("PinchEnded");
    };
    m.OnRotateBegan() += [this](const std::shared_ptr<RotateData>& r) {
      rotates.push_back(r);
      Add("RotateBegan");
    };
    m.OnRotating() += [this](const std::shared_ptr<RotateData>& r) {
      rotates.push_back(r);
      Add("Rotating");
    };
    m.OnRotateEnded() += [this](const std::shared_ptr<RotateData>& r) {
      rotates.push_back(r);
      Add("RotateEnded");
    };
  }

  // The lines since the last call.
  std::vector<std::string> Take() {
    // Only the lines are emptied; the collected payloads stay for the life of the log.
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }

 private:
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class InputTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so the runtime is in place when the camera object is
  // created.
  InputTest() {
    engine::Screen::SetSize(1000, 1000);
    engine::Object& cam = engine::Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographic = true;
  }
  // The screen size is static and would otherwise carry over into the next test.
  ~InputTest() override { engine::Screen::Reset(); }

  // A manager composed the way a scene does it: fields set while inactive, then activated.
  InputManager& AddManager(const std::function<void(InputManager&)>& edit = {}) {
    engine::Object& o = engine::Object::Create("Input");
    // Has to come before AddComponent, so that the manager is not activated until edit has set its
    // fields.
    o.SetActive(false);
    InputManager& m = o.AddComponent<InputManager>();
    if (edit) edit(m);
    o.SetActive(true);
    log.Attach(m);
    return m;
  }

  engine::InputScript& Script() { return engine::Input::Script(); }
  void Step(int frames = 1) { rt.StepFrames(frames); }
  // One event, then one frame.
  void Begin(int id, Vector2 p) {
    // To have two fingers act in the same frame, queue both events through Script and call Step
    // once.
    Script().BeginTouch(id, p);
    Step();
  }
  void Move(int id, Vector2 p) {
    Script().MoveTouch(id, p);
    Step();
  }
  void End(int id) {
    Script().EndTouch(id);
    Step();
  }
  void End(int id, Vector2 p) {
    Script().EndTouch(id, p);
    Step();
  }
  void Cancel(int id) {
    Script().CancelTouch(id);
    Step();
  }

  // Declared before the runtime, so it is built first and destroyed last and can cover messages
  // from the runtime's start and shutdown.
  engine::LogCapture capture;
  engine::Runtime rt;
  engine::Camera* camera = nullptr;
  EventLog log;
};

}  // namespace CoreModules::InputManagerSystem::test
