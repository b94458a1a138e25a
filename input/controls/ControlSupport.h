#pragma once
// What the UI gesture components and on-screen controls share: the three-operation gesture
// switch, the pressure interface and record, the table that names each component's
// scene-bindable events, the device vibration, one-shot sounds and the rounding rules.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "input/core/InputEventDispatcher.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/InputManagerSystemLog.h"

namespace engine {
class Camera;
class UiCanvas;
class UiRect;
}  // namespace engine

namespace CoreModules::InputManagerSystem::UI {

// The gesture switch of the UI components: on, off, and whether it is on.
class iGestureControl {
 public:
  virtual ~iGestureControl() = default;
  virtual bool IsGestureEnabled() const = 0;
  virtual void EnableGesture() = 0;
  virtual void DisableGesture() = 0;
};

// Joins this namespace's switch and the library core's, so a component answers both with
// one set of overrides; the core's per-type forms act on the one switch.
class GestureSwitch : public iGestureControl, public InputManagerSystem::iGestureControl {
 public:
  bool IsGestureEnabled() const override = 0;
  void EnableGesture() override = 0;
  void DisableGesture() override = 0;
  void SetGestureEnabled(GestureType, bool enabled) override {
    if (enabled) {
      EnableGesture();
    } else {
      DisableGesture();
    }
  }
  bool IsGestureEnabled(GestureType) const override { return IsGestureEnabled(); }
};

// One pressure reading, copied on every use.
struct PressureData {
  int FingerID = 0;
  float Pressure = 0.0f;  // 0..1
  float MaxPressure = 0.0f;
  float RawPressure = 0.0f;
  engine::Vector2 ScreenPosition;
  float Timestamp = 0.0f;  // scaled seconds
  bool IsSupported = false;
};

using PressureEvent = engine::Event<PressureData>;

class iPressureInput {
 public:
  virtual ~iPressureInput() = default;
  virtual PressureEvent& OnPressureChanged() = 0;
  virtual PressureEvent& OnPressureExceeded() = 0;
  virtual PressureData GetPressure(int fingerID) const = 0;
  virtual bool IsPressureSupported() const = 0;
  virtual void SetPressureThreshold(float normalizedThreshold) = 0;
  virtual float GetPressureThreshold() const = 0;
  virtual void SetPressureChangeDelta(float delta) = 0;
  virtual float GetPressureChangeDelta() const = 0;
};

// A component's scene-bindable events by name, so scenes built in code and tests bind them
// as an editor would. Entries point into the component; a copy starts empty and the
// component describes its events again on first use.
class InspectorEventTable {
 public:
  InspectorEventTable() = default;
  InspectorEventTable(const InspectorEventTable&) {}
  InspectorEventTable& operator=(const InspectorEventTable&) { return *this; }

  template <class... A>
  void Add(std::string name, engine::Event<A...>& event) {
    entries_.push_back({std::move(name), std::type_index(typeid(engine::Event<A...>)), &event, [&event] { event.Clear(); }});
  }
  // Null, with a warning, for an unknown name or another argument list.
  template <class... A>
  engine::Event<A...>* Find(std::string_view name) const {
    for (const Entry& e : entries_) {
      if (e.name != name) continue;
      if (e.type == std::type_index(typeid(engine::Event<A...>))) return static_cast<engine::Event<A...>*>(e.event);
      Warn(name, "takes other arguments");
      return nullptr;
    }
    Warn(name, "is not an event of this component");
    return nullptr;
  }
  std::vector<std::string> Names() const;
  bool Empty() const { return entries_.empty(); }
  void RemoveAllListeners();
  std::string owner;  // the component's class name, for the warning

 private:
  struct Entry {
    std::string name;
    std::type_index type;
    void* event;
    std::function<void()> clear;
  };
  void Warn(std::string_view name, std::string_view why) const;
  std::vector<Entry> entries_;
};

// Gives a component its table, filled by DescribeInspectorEvents on first use.
class InspectorEventSource {
 public:
  virtual ~InspectorEventSource() = default;
  InspectorEventTable& InspectorEvents();
  // Binds a handler to the named event; an empty subscription when there is none.
  template <class... A, class F>
  engine::Subscription Bind(std::string_view name, F&& handler) {
    engine::Event<A...>* e = InspectorEvents().template Find<A...>(name);
    if (!e) return {};
    return e->Listen(typename engine::Event<A...>::Handler(std::forward<F>(handler)));
  }

 protected:
  virtual void DescribeInspectorEvents(InspectorEventTable& table) = 0;
  void RemoveInspectorListeners() { InspectorEvents().RemoveAllListeners(); }

 private:
  InspectorEventTable table_;
};

// The device's default vibration. Counted here for tests and tools, then handed to the
// haptic kit.
class DeviceVibration {
 public:
  static void Vibrate();
  static int Count();
  static void ResetCount();
};

// A one-shot of `clip` on `source`; nothing when either is missing.
void PlayOneShot(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
                 float volume);
// The object's audio source, or a new one that does not play by itself.
engine::Handle<engine::AudioSource> FindOrAddAudioSource(engine::Component& owner, bool flat2D = false);

// Nearest integer, a value exactly halfway going to the even one (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline int RoundHalfEvenToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// 0 <= result < 360.
float WrapAngle360(float degrees);
// -180..180.
float WrapAngle180(float degrees);
float Clamp01(float v);
// The camera a canvas is seen through: none for an overlay (or a missing canvas).
engine::Camera* CanvasCameraOf(const engine::UiCanvas* canvas);
// A screen point in a node's local space through `camera`; zero without a node.
engine::Vector2 LocalPoint(const engine::Handle<engine::UiRect>& rect, const engine::Handle<engine::Camera>& camera,
                           engine::Vector2 screen);
// The pointer a press follows: the first touch, else the mouse while its primary button
// is held, else `fallback`.
engine::Vector2 ReadPressedPointer(engine::Vector2 fallback);
engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t);

}  // namespace CoreModules::InputManagerSystem::UI
