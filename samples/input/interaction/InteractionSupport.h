#pragma once
// What the drag, kinematics, selectable, flick and swipe samples share: the one error line
// of a missing reference, handler binding by member function, the pointer in screen
// pixels, and the helpers the scene builders use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"

namespace Samples::Interaction {

// Logs "[<tag>] <message>" through the library's error log with the sample as context.
void ReportMissing(const engine::Component& owner, std::string_view tag, std::string_view message);

// Adds (bind) or removes a member function of `self` as a handler of `event`; the same
// object and member compare equal, so unbinding removes exactly what binding added.
template <class T, class... A>
void Bind(engine::Event<A...>& event, T* self, void (T::*handler)(A...), bool bind) {
  const engine::Action<A...> action(self, handler);
  if (bind) {
    event += action;
  } else {
    event -= action;
  }
}

// The primary pointer: mouse button 0 (which also reports the first touch) and its position.
engine::Vector2 PointerPosition();
bool PointerPressed();
bool PointerHeld();
bool PointerReleased();

// The main camera's world point of a screen point at `depth`, or the screen point itself
// (z = depth) without a camera.
engine::Vector3 ScreenToWorld(engine::Vector2 screen, float depth = 10.0f);

// ---- scene building --------------------------------------------------------------------
// The main camera made orthographic at (0, 0, -10) looking along +z: the screen centre sees
// the world origin and 100 pixels are one unit.
void PixelCamera(SampleContext& ctx);
// The world box PixelCamera shows, less a unit at each edge (an object's centre kept in it
// leaves the object whole on the screen, clear of the edge), from z = -1 to 1.
engine::Bounds InView(SampleContext& ctx);
// The screen point of a world point under PixelCamera.
engine::Vector2 ScreenOf(engine::Vector3 world, int width = 1280, int height = 720);
// A short silent clip; the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
// An entry of this family.
SampleEntry MakeEntry(std::string name, std::string description, std::function<void(SampleContext&)> build);

void RegisterDragScenes(SampleCatalog& catalog);
void RegisterKinematicsScenes(SampleCatalog& catalog);
void RegisterSelectableScenes(SampleCatalog& catalog);
void RegisterFlickScenes(SampleCatalog& catalog);
void RegisterSwipeScenes(SampleCatalog& catalog);

}  // namespace Samples::Interaction
