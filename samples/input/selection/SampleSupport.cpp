/*
 * Supports the selection samples with small stateless helpers. They read modifier keys and the
 * pointer straight from the engine's input at the moment of the call, and pass sounds and error
 * lines on to the shared probe and log.
 */
#include "samples/input/selection/SampleSupport.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

SelectionRule CurrentSelectionRule() {
  // Shift is tested first, so holding both keys gives Add.
  if (engine::Input::KeyHeld(engine::Key::LeftShift)) return SelectionRule::Add;
  if (engine::Input::KeyHeld(engine::Key::LeftControl)) return SelectionRule::Toggle;
  return SelectionRule::Replace;
}

void PlayClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  engine::Vector3 at;
  if (const engine::Camera* camera = engine::Camera::Main()) at = camera->Transform().position();
  // A short-lived object of its own, so the sound outlives whoever asked for it.
  engine::Object& o = engine::Object::Create("One shot audio");
  o.Transform().SetPosition(at);
  auto& source = o.AddComponent<engine::AudioSource>();
  // Awake playback is off, leaving PlaySound below as what starts the clip.
  source.SetPlayOnAwake(false);
  Samples::PlaySound(engine::HandleOf(source), clip, 1.0f);
  // The delay equals the clip's length: a 1.5 second clip keeps its object for 1.5 seconds. A
  // length of zero or less becomes 0.
  engine::Object::Destroy(o, clip->Length() > 0.0f ? clip->Length() : 0.0f);
}

void PlayOnSource(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip) {
  Samples::PlaySound(source, clip, 1.0f);
}

engine::Vector2 PointerScreenPosition() {
  const engine::Vector3 m = engine::Input::MousePosition();
  return {m.x, m.y};
}

bool CheckReference(bool present, const engine::Component& owner, std::string_view tag, std::string_view what) {
  if (present) return true;
  std::string line;
  // The fixed text takes 22 characters, so 24 spare ones let the appends run without growing the
  // string.
  line.reserve(tag.size() + what.size() + 24);
  line.append("[").append(tag).append("] ").append(what).append(" reference missing!");
  InputManagerSystemLog::Error(line, &owner);
  return false;
}

}  // namespace CoreModules::InputManagerSystem::Examples
