#pragma once
// What this family's samples and scenes share: the sample colours, the missing-reference
// error line, one-shot and looping sounds on a source, particle calls, colour tints of a
// renderer's own material and the scene-building helpers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"

namespace CoreModules::InputManagerSystem::Examples {

inline constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// "[<sample>] <message>" through the library's error log.
void SampleError(std::string_view sample, std::string_view message, const engine::Component* context);

// A component of type T on the same object, as a handle (empty when there is none).
template <class T>
engine::Handle<T> Sibling(const engine::Component& c) {
  T* p = c.Owner().GetComponent<T>();
  return p ? engine::HandleOf(*p) : engine::Handle<T>();
}

// Adds (on) or removes a member handler of `self` on the event.
template <class T, class... A>
void Bind(engine::Event<A...>& event, T* self, void (T::*method)(A...), bool on) {
  const engine::Action<A...> action(self, method);
  if (on) {
    event += action;
  } else {
    event -= action;
  }
}

// A one-shot on the source; nothing when either is missing.
void OneShot(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
             float volume = 1.0f);
// Puts the clip on the source, looping, and plays it; nothing when either is missing.
void PlayLooping(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip);
// Looping off and stop.
void StopSource(const engine::Handle<engine::AudioSource>& source);
bool SourcePlaying(const engine::Handle<engine::AudioSource>& source);

// The gauge colour of the samples: green at 0, red at 1 (t clamped).
engine::Color GaugeColor(float t);
// Sets the renderer's own material colour; nothing without one.
void TintOwnMaterial(engine::Renderer* renderer, const engine::Color& color, std::string_view property = "_Color");
engine::Color OwnMaterialColor(engine::Renderer* renderer, std::string_view property = "_Color");

// A finite value, or the fallback (what reaches physics and transforms is always finite).
float Finite(float value, float fallback = 0.0f);
// a ÷ b, or the fallback when b is zero or the result is not finite.
float SafeRatio(float a, float b, float fallback = 0.0f);

namespace Scenes {
// Notes "<object> text" with the new text whenever a watched UI text changes (checked after
// each frame), so a script's checks can read what a label showed on the way.
class TextWatch : public engine::Component {
 public:
  void Watch(engine::UiText& text);

 protected:
  void OnLateUpdate() override;

 private:
  struct Entry {
    engine::Handle<engine::UiText> text;
    std::string last;
  };
  std::vector<Entry> _entries;
};
// Watches the texts (adds one watcher to the scene on first use).
void WatchTexts(Samples::SampleContext& ctx, std::initializer_list<engine::UiText*> texts);
// Every text the object's label showed, in order.
std::vector<std::string> TextsShown(Samples::SampleProbes& probes, const std::string& object);


// An orthographic main camera high above the origin looking straight down: screen right is
// world +x, screen up is world +z, and the screen centre sees the origin.
void TopDownCamera(Samples::SampleContext& ctx, float halfHeight);

// Keeps a thrown, pulled or pushed object in the part of the world the camera shows (`lo` to
// `hi`): at the box's edge it stops, as at a wall, and comes to rest in view.
void KeepInView(engine::Object& o, const engine::Vector3& lo, const engine::Vector3& hi);
// The screen pixel that sees a world point through the main camera.
engine::Vector2 ScreenOf(const engine::Vector3& world);
// A flat static floor of the given layer whose top is y = 0.
engine::Object& Ground(Samples::SampleContext& ctx, int layer, float size = 100.0f);
// A scene object whose fed gesture components get the scene's touches.
engine::Object& FedObject(Samples::SampleContext& ctx, const std::string& name);
// A UI image box (lower-left corner in canvas pixels).
engine::UiImage& ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h);
// A particle effect that waits to be played.
engine::ParticleSystem& Effect(Samples::SampleContext& ctx, const std::string& name);
// An audio source that plays only when asked.
engine::AudioSource& QuietSource(engine::Object& owner);
// Whether any of the texts starts with the prefix.
bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& prefix);
// A material of its own with the main colour set.
std::shared_ptr<engine::Material> Colored(const engine::Color& color);

void RegisterHoldScenes(Samples::SampleCatalog& catalog);
void RegisterTapScenes(Samples::SampleCatalog& catalog);
void RegisterLongTapScenes(Samples::SampleCatalog& catalog);
void RegisterPinchScenes(Samples::SampleCatalog& catalog);
void RegisterThrowScenes(Samples::SampleCatalog& catalog);
void RegisterPushScenes(Samples::SampleCatalog& catalog);
void RegisterPullScenes(Samples::SampleCatalog& catalog);
}  // namespace Scenes

}  // namespace CoreModules::InputManagerSystem::Examples
