#pragma once
// What the touch-physics samples share: one-shot clips at a world point (recorded by the
// sample probes), material colours of a renderer, and event subscription that names the
// handler once for both directions.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

// Plays `clip` once at `position` on a short-lived source of its own; nothing without a clip.
void PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume = 1.0f);

// The renderer's own material colour ("_Color"); nothing without a renderer.
void SetMaterialColor(engine::Renderer* renderer, const engine::Color& color);
engine::Color MaterialColor(engine::Renderer* renderer);

// Adds (bind) or removes `handler` on `event`.
template <class... A, class H>
void Bind(engine::Event<A...>& event, const H& handler, bool bind) {
  if (bind) event += handler;
  else event -= handler;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
