#pragma once
// Small pieces the selection, drag and flick samples share: the modifier rule for a finished
// selection, one-shot sounds, the pointer in screen pixels and the one error line for a
// missing scene reference.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "input/controls/UIDragHandler.h"
#include "input/manipulation/selection/SelectionBoxInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// What a finished box or click does to the selection: left Shift adds, else left Control
// toggles, else the new set replaces the selection. Right-hand keys do not count.
enum class SelectionRule { Replace = 0, Add = 1, Toggle = 2 };
SelectionRule CurrentSelectionRule();

// A clip played once at the main camera's position at volume 1 (at the origin without a
// camera); nothing for a missing clip.
void PlayClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip);
// A clip played once on a source; nothing when either is missing.
void PlayOnSource(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip);

// The engine's mouse position (it follows the first touch on touch screens), in pixels.
engine::Vector2 PointerScreenPosition();

// Logs "[<tag>] <what> reference missing!" through the library's error log when the
// reference is absent (a sample checks each once, at creation); answers whether it is there.
bool CheckReference(bool present, const engine::Component& owner, std::string_view tag, std::string_view what);

// A component the selection box sees while it is enabled: its own object and position.
class BoxSelectableComponent : public engine::Component, public Selection::iSelectable {
 public:
  engine::Transform* SelectableTransform() override { return &Transform(); }
  engine::Object* SelectableGameObject() override { return &Owner(); }
  bool CanBeSelected() const override { return true; }

 protected:
  void OnEnable() override { Selection::SelectionBoxInput::Register(this); }
  void OnDisable() override { Selection::SelectionBoxInput::Unregister(this); }
};

// Subscribes (bind) or unsubscribes a sample's pickup, dragging and drop handlers to the
// drag component's scene events.
template <class T>
void BindDragHandlers(UI::UIDragHandler& drag, T* self, void (T::*begin)(), void (T::*dragging)(engine::Vector2),
                      void (T::*end)(), bool bind) {
  const engine::Action<> b(self, begin);
  const engine::Action<engine::Vector2> d(self, dragging);
  const engine::Action<> e(self, end);
  if (bind) {
    drag.Events.OnDragBegin += b;
    drag.Events.OnDraggingDelta += d;
    drag.Events.OnDragEnd += e;
  } else {
    drag.Events.OnDragBegin -= b;
    drag.Events.OnDraggingDelta -= d;
    drag.Events.OnDragEnd -= e;
  }
}

// The same for the selection box's start, changed and complete events.
template <class T>
void BindSelectionBox(Selection::SelectionBoxInput& box, T* self, void (T::*start)(),
                      void (T::*changed)(const Selection::ObjectList&), void (T::*complete)(const Selection::ObjectList&),
                      bool bind) {
  const engine::Action<> s(self, start);
  const engine::Action<const Selection::ObjectList&> c(self, changed), f(self, complete);
  if (bind) {
    box.OnSelectionStart() += s;
    box.OnSelectionChanged() += c;
    box.OnSelectionComplete() += f;
  } else {
    box.OnSelectionStart() -= s;
    box.OnSelectionChanged() -= c;
    box.OnSelectionComplete() -= f;
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
