/*
 * Plays one-off sounds through temporary objects and reads or writes a renderer's "_Color", doing
 * nothing or giving white when the renderer or its material is absent.
 */
#include "samples/input/physics/PhysicsSampleSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

void PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume) {
  if (!clip) return;
  // A source of its own, so the sound outlives whoever asked for it.
  engine::Object& o = engine::Object::Create("One shot audio");
  o.Transform().SetPosition(position);
  auto& source = o.AddComponent<engine::AudioSource>();
  // Autoplay is off so that the sound starts through PlaySound alone, where the probes record it.
  source.SetPlayOnAwake(false);
  Samples::PlaySound(engine::HandleOf(source), clip, volume);
  // The source lives as long as the clip; a length of zero or less gives no delay.
  engine::Object::Destroy(o, clip->Length() > 0.0f ? clip->Length() : 0.0f);
}

void SetMaterialColor(engine::Renderer* renderer, const engine::Color& color) {
  if (!renderer) return;
  if (auto m = renderer->GetMaterial()) m->SetColor("_Color", color);
}

engine::Color MaterialColor(engine::Renderer* renderer) {
  if (!renderer) return engine::Color::white();
  // Reads the shared material, whereas SetMaterialColor writes through GetMaterial.
  auto m = renderer->SharedMaterial();
  return m ? m->GetColor("_Color") : engine::Color::white();
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
