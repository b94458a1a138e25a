#pragma once
// What this family's scene builders share: silent named clips for the sound probes, a main
// camera that sees the world in screen pixels, centred UI nodes, and the per-family scene
// registrations.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

// A short silent clip; the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
// An orthographic main camera looking along +z whose screen pixel (x, y) sees the world
// point (x, y) / pixelsPerUnit.
void PixelCamera(Samples::SampleContext& ctx, float pixelsPerUnit);
// A node centred on `centre` (pixels from the parent's lower-left corner).
engine::UiRect& Centred(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre,
                        engine::Vector2 size, engine::Transform* parent = nullptr, bool graphic = true);

// An entry of this family with its name, description and builder.
Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build);

void RegisterBoxSelectionScenes(Samples::SampleCatalog& catalog);
void RegisterSpawnDragScenes(Samples::SampleCatalog& catalog);
void RegisterDragScenes(Samples::SampleCatalog& catalog);
void RegisterFlickScenes(Samples::SampleCatalog& catalog);

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
