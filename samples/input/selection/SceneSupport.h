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

// An orthographic main camera looking along +z whose screen pixel (x, y) sees the world
// point (x, y) / pixelsPerUnit.
void PixelCamera(Samples::SampleContext& ctx, float pixelsPerUnit);
// A node centred on `centre` (pixels from the parent's lower-left corner).
engine::UiRect& Centred(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre,
                        engine::Vector2 size, engine::Transform* parent = nullptr, bool graphic = true);


void RegisterBoxSelectionScenes(Samples::SampleCatalog& catalog);
void RegisterSpawnDragScenes(Samples::SampleCatalog& catalog);
void RegisterDragScenes(Samples::SampleCatalog& catalog);
void RegisterFlickScenes(Samples::SampleCatalog& catalog);

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
