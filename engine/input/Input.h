#pragma once
// Per-frame input: touches, the mouse and keys, as one runtime extension (InputState)
// updated at the start of every frame from a queue (InputScript) that tests script and
// the window feeds. Input is the static facade over the current runtime's state; without
// a runtime every query answers "nothing" (no touches, nothing held).
//
// Screen positions are pixels with the origin at the bottom left, y up.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Key.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// What a device reports besides the position. A device without pressure sensing reports
// pressure 1 of a maximum 1; radius, its variance and the pen angles are 0 when absent.
struct TouchDetails {
  float pressure = 1.0f;
  float maximumPossiblePressure = 1.0f;
  float radius = 0.0f;
  float radiusVariance = 0.0f;
  float altitudeAngle = 0.0f;  // radians
  float azimuthAngle = 0.0f;   // radians
};

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  float pressure = 0.0f;
  float maximumPossiblePressure = 0.0f;
  float radius = 0.0f;
  float radiusVariance = 0.0f;
  float altitudeAngle = 0.0f;
  float azimuthAngle = 0.0f;
};

// The queued source. Calls are applied at the start of the next frame, in call order.
// When one touch, mouse button or key would change twice within a frame (a begin and an
// end, a press and a release), that event and everything queued after it wait for the
// following frame, so every change is seen for exactly one frame. Moves of one touch (or
// of the mouse) within a frame merge: the position is the last, the delta the sum.
class InputScript {
 public:
  void BeginTouch(int fingerId, Vector2 position, TouchDetails details = {});
  void MoveTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position, TouchDetails details);
  void EndTouch(int fingerId);  // at its last position
  void EndTouch(int fingerId, Vector2 position);
  void CancelTouch(int fingerId);

  void MouseDown(int button);
  void MouseUp(int button);
  void MouseMove(Vector2 position);
  void MouseWheel(float notches);  // positive: away from the user

  void KeyDown(Key key);
  void KeyUp(Key key);

  // Device capabilities; they apply at once.
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
  // Whether touches carry real pressure readings (off by default; readings stay as given).
  void SetPressureSupported(bool supported) { pressureSupported_ = supported; }

  // Motion sensors; they apply at once. Absent until declared present. Acceleration is in
  // standard gravity per axis, the rotation rate in radians per second.
  void SetGyroscopePresent(bool present) { gyroPresent_ = present; }
  void SetAttitude(const Quaternion& attitude) { attitude_ = attitude; }
  void SetRotationRate(const Vector3& radiansPerSecond) { rotationRate_ = radiansPerSecond; }
  void SetAccelerometerPresent(bool present) { accelerometerPresent_ = present; }
  void SetAcceleration(const Vector3& g) { acceleration_ = g; }

  std::size_t PendingCount() const { return queue_.size(); }
  void ClearPending() { queue_.clear(); }

 private:
  friend class InputState;
  enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp };
  struct Event {
    Kind kind;
    int id = 0;
    Vector2 position;
    bool hasPosition = false;
    TouchDetails details;
    bool hasDetails = false;
    float amount = 0.0f;
  };
  std::vector<Event> queue_;
  bool mousePresent_ = true;
  bool touchSupported_ = true;
  bool multiTouchEnabled_ = true;
  bool pressureSupported_ = false;
  bool gyroPresent_ = false;
  Quaternion attitude_;
  Vector3 rotationRate_;
  bool accelerometerPresent_ = false;
  Vector3 acceleration_;
};

class InputState final : public RuntimeExtension {
 public:
  static constexpr int MouseButtons = 3;

  explicit InputState(Runtime& runtime);
  ~InputState() override;
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  InputScript& Script() { return script_; }

  const std::vector<Touch>& Touches() const { return touches_; }
  bool MouseHeld(int button) const;
  bool MouseDown(int button) const;
  bool MouseUp(int button) const;
  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseAxes() const { return mouseAxes_; }
  float MouseWheel() const { return wheel_; }
  bool KeyHeld(Key key) const { return keysHeld_.count(static_cast<int>(key)) != 0; }
  bool KeyDown(Key key) const { return keysDown_.count(static_cast<int>(key)) != 0; }
  bool KeyUp(Key key) const { return keysUp_.count(static_cast<int>(key)) != 0; }
  bool AnyKeyHeld() const { return !keysHeld_.empty(); }

  bool SimulateMouseWithTouches() const { return simulateMouse_; }
  void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
  bool MousePresent() const { return script_.mousePresent_; }
  bool TouchSupported() const { return script_.touchSupported_; }
  bool MultiTouchEnabled() const { return script_.multiTouchEnabled_; }
  bool PressureSupported() const { return script_.pressureSupported_; }

  // Motion sensors. The gyroscope reads identity and zero while it is absent or off.
  bool GyroAvailable() const { return script_.gyroPresent_; }
  bool GyroEnabled() const { return gyroEnabled_; }
  void SetGyroEnabled(bool on) { gyroEnabled_ = on; }
  float GyroUpdateInterval() const { return gyroInterval_; }
  void SetGyroUpdateInterval(float seconds) { gyroInterval_ = seconds > 0.0f ? seconds : gyroInterval_; }
  Quaternion GyroAttitude() const { return GyroLive() ? script_.attitude_ : Quaternion::identity(); }
  Vector3 GyroRotationRate() const { return GyroLive() ? script_.rotationRate_ : Vector3::zero(); }
  bool AccelerometerAvailable() const { return script_.accelerometerPresent_; }
  // Zero without an accelerometer.
  Vector3 Acceleration() const { return script_.accelerometerPresent_ ? script_.acceleration_ : Vector3::zero(); }

  // Runs at the start of each frame (FramePhase::Input); public for the window's own loop.
  void BeginFrame();

 private:
  enum class Change { None, Began, Moved, Ended };
  [[gnu::noinline]] void ApplyFrame();
  bool Apply(const InputScript::Event& e);
  Touch* FindTouch(int fingerId);
  void Emulate(bool& jumped);

  bool GyroLive() const { return script_.gyroPresent_ && gyroEnabled_; }

  Runtime& runtime_;
  int hook_ = 0;
  bool gyroEnabled_ = false;
  float gyroInterval_ = 1.0f / 60.0f;
  InputScript script_;
  std::vector<Touch> touches_;  // in the order the fingers went down
  std::vector<std::pair<int, Change>> touchChanges_;
  bool simulateMouse_ = true;
  int trackedFinger_ = -1;
  bool emulatedHeld_ = false;
  bool realHeld_[MouseButtons] = {false, false, false};
  bool buttonChanged_[MouseButtons] = {false, false, false};
  bool held_[MouseButtons] = {false, false, false};
  bool down_[MouseButtons] = {false, false, false};
  bool up_[MouseButtons] = {false, false, false};
  Vector2 mousePosition_;
  Vector2 mouseAxes_;
  float wheel_ = 0.0f;
  bool settled_ = false;  // the last frame left nothing a frame without events would change
  std::set<int> keysHeld_, keysDown_, keysUp_, keysChanged_;
};

class Input {
 public:
  // Mouse movement axes are the cursor's movement in pixels this frame times this scale.
  static constexpr float MouseAxisPerPixel = 0.1f;
  // The wheel axis moves by this much per notch.
  static constexpr float WheelPerNotch = 0.1f;

  static int TouchCount();
  static Touch GetTouch(int index);  // throws std::out_of_range
  static const std::vector<Touch>& Touches();

  static bool MouseHeld(int button);
  static bool MouseDown(int button);
  static bool MouseUp(int button);
  static Vector3 MousePosition();  // z is 0
  static float MouseAxisX();
  static float MouseAxisY();
  static float MouseWheel();
  // "Mouse X", "Mouse Y" and "Mouse ScrollWheel"; any other name logs once and reads 0.
  static float GetAxis(std::string_view name);
  static bool MousePresent();

  static bool KeyHeld(Key key);
  static bool KeyDown(Key key);
  static bool KeyUp(Key key);
  static bool AnyKeyHeld();

  // By default button 0 and the mouse position follow the first finger down.
  static bool SimulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);
  static bool TouchSupported();
  static bool MultiTouchEnabled();
  // False without a runtime; in the window true once a touch reports a pressure of its own.
  static bool PressureSupported();

  // Motion sensors (see InputState); without a runtime: absent, identity, zero.
  static bool GyroAvailable();
  static bool GyroEnabled();
  static void SetGyroEnabled(bool on);
  static float GyroUpdateInterval();
  static void SetGyroUpdateInterval(float seconds);  // 0 or less keeps the interval
  static Quaternion GyroAttitude();
  static Vector3 GyroRotationRate();
  static bool AccelerometerAvailable();
  static Vector3 Acceleration();

  // The current runtime's source; throws std::logic_error without a runtime.
  static InputScript& Script();
  static InputState* StateOrNull();
};

}  // namespace engine
