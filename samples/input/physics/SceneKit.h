#pragma once
// What this family's scene builders share: a camera looking straight down on the x-z plane
// (60 pixels a unit, the screen centre over the origin), the screen point over a world
// point, a floor, boxes and balls with bodies fed by fingers, silent named clips, and
// the per-family scene registrations.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiButton.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleContext.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

inline constexpr float PixelsPerUnit = 60.0f;

std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
// The main camera 20 units above the origin looking down: screen x is world x, screen y
// world z. Also makes the scene's input manager, which the bodies' routers follow.
void TopDownCamera(Samples::SampleContext& ctx);
// The screen point (1280 x 720) over the world point (x, z).
engine::Vector2 Screen(float x, float z);
// A static floor whose top is the plane y = 0.
engine::Object& Floor(Samples::SampleContext& ctx, int layer = 0);
// An inactive object with a box (or sphere) collider, a body, a drawn mesh and a finger
// router; the caller adds its components and activates it.
engine::Object& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size);
engine::Object& Ball(const std::string& name, engine::Vector3 position, float radius);
// A line's look: `width` world units, in the role's colour.
void StyleLine(engine::LineStyle& style, float width, Samples::Role role);
// A particle effect object (never emitting on its own).
engine::Object& Effect(const std::string& name);
// A 120 x 40 button with its lower-left corner at (x, y) of the canvas, `word` on it.
engine::UiButton& WordButton(Samples::SampleContext& ctx, const std::string& name, const std::string& word, float x, float y);

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build);

void RegisterBuildingScenes(Samples::SampleCatalog& catalog);
void RegisterInventoryScenes(Samples::SampleCatalog& catalog);
void RegisterThrowingScenes(Samples::SampleCatalog& catalog);
void RegisterSlingshotScenes(Samples::SampleCatalog& catalog);
void RegisterUiScenes(Samples::SampleCatalog& catalog);

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
