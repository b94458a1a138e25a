/*
 * Implements the helpers that the on-screen controls lean on: event tables, vibration, one-shot
 * sounds, angle wrapping and the step from screen points to local points. Drag controls call
 * CachePointerSpace once to store their rect, canvas and camera, and PointerLocal then reuses
 * these for each pointer position. Missing objects lead to a quiet no-op or a neutral value, so
 * callers need few checks of their own.
 */
#include "input/controls/ControlSupport.h"

#include "input/controls/PointerControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/PointerControl.h"
#include "kits/haptics/HapticHelper.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
// One counter for the whole process, so a test that compares Count should call ResetCount first.
int g_vibrations = 0;
// The length of the platform's default vibration as the haptic kit plays it.
constexpr int kDefaultVibrationMs = 50;
}  // namespace

std::vector<std::string> InspectorEventTable::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

void InspectorEventTable::RemoveAllListeners() {
  // The events have different argument lists, so each is emptied through the function stored by
  // Add. The entries stay, and names can still be bound afterwards.
  for (Entry& e : entries_) e.clear();
}

void InspectorEventTable::Warn(std::string_view name, std::string_view why) const {
  std::string line = "[InspectorEvents] '";
  line.append(name).append("' ").append(why);
  if (!owner.empty()) line.append(" (").append(owner).append(")");
  InputManagerSystemLog::Warning(line);
}

InspectorEventTable& InspectorEventSource::InspectorEvents() {
  // An empty table means "not described yet"; a component that adds no events is therefore asked
  // again on each call.
  if (table_.Empty()) DescribeInspectorEvents(table_);
  return table_;
}

void DeviceVibration::Vibrate() {
  ++g_vibrations;
  HapticKit::HapticHelper::Vibrate(kDefaultVibrationMs);
}
int DeviceVibration::Count() { return g_vibrations; }
void DeviceVibration::ResetCount() { g_vibrations = 0; }

void PlayOneShot(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
                 float volume) {
  engine::AudioSource* s = source.Get();
  if (!s || !clip) return;
  s->PlayOneShot(clip, volume);
}

engine::Handle<engine::AudioSource> FindOrAddAudioSource(engine::Component& owner, bool flat2D) {
  engine::AudioSource* s = owner.GetComponent<engine::AudioSource>();
  if (!s) {
    s = &owner.Owner().AddComponent<engine::AudioSource>();
    // These settings reach a newly added source only; an existing one keeps its spatial blend even
    // when flat2D is true.
    s->SetPlayOnAwake(false);
    if (flat2D) s->SetSpatialBlend(0.0f);
  }
  return engine::HandleOf(*s);
}

float WrapAngle360(float degrees) {
  // fmod of an infinity or NaN is NaN, which would then stick in a control's stored angle.
  if (!std::isfinite(degrees)) return 0.0f;
  // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a = 0.0f;  // -tiny + 360 rounds up to 360
  return a;
}

float WrapAngle180(float degrees) {
  float a = WrapAngle360(degrees);
  // 270 becomes -90, while 180 stays; -180 also comes out as 180, so the lower end is never
  // returned.
  if (a > 180.0f) a -= 360.0f;
  return a;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Camera* CanvasCameraOf(const engine::UiCanvas* canvas) {
  // A canvas in another mode can still yield null, when its worldCamera is not set.
  return canvas && canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get()
                                                                                      : nullptr;
}

engine::Vector2 LocalPoint(const engine::Handle<engine::UiRect>& rect, const engine::Handle<engine::Camera>& camera,
                           engine::Vector2 screen) {
  engine::Vector2 local;
  if (const engine::UiRect* r = rect.Get())
    engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*r, screen, camera.Get(), local);
  return local;
}

void PointerDragControl::CachePointerSpace(engine::Component& self) {
  if (auto* r = self.GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
  if (auto* c = engine::UiCanvas::Nearest(self.Owner())) {
    _canvas = engine::HandleOf(*c);
    // The camera is looked up here and then kept, so a later change of the canvas's camera or
    // render mode needs another call.
    if (auto* cam = CanvasCameraOf(c)) _cachedCamera = engine::HandleOf(*cam);
  }
}

engine::Vector2 PointerDragControl::PointerLocal(engine::Vector2 screen) const { return LocalPoint(_rectTransform, _cachedCamera, screen); }

engine::Vector2 ReadPressedPointer(engine::Vector2 fallback) {
  if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
  if (engine::Input::MouseHeld(0)) {
    const engine::Vector3 m = engine::Input::MousePosition();
    return {m.x, m.y};
  }
  return fallback;
}

engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t) { return engine::Lerp(a, b, t); }

}  // namespace CoreModules::InputManagerSystem::UI
