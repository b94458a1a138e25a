/*
 * Supplies the camera and node helpers that the scene builders share, and registers the four scene
 * families in one catalog after emptying the unit registry.
 */
#include "samples/input/selection/SelectionSamples.h"

#include "engine/core/Transform.h"
#include "samples/input/selection/OptimizedRTSSelection.h"
#include "samples/input/selection/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

void PixelCamera(Samples::SampleContext& ctx, float pixelsPerUnit) {
  engine::Camera& camera = ctx.Camera();
  camera.orthographic = true;
  // Orthographic size is half the visible height in world units: 1080 pixels at 100 per unit give
  // 5.4.
  camera.orthographicSize = static_cast<float>(ctx.Height()) * 0.5f / pixelsPerUnit;
  // Placing the camera half a screen right and up puts the world origin at pixel (0, 0).
  camera.Transform().SetPositionAndRotation(
      {static_cast<float>(ctx.Width()) * 0.5f / pixelsPerUnit, static_cast<float>(ctx.Height()) * 0.5f / pixelsPerUnit, -10.0f},
      engine::Quaternion::identity());
}

engine::UiRect& Centred(Samples::SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                        engine::Transform* parent, bool graphic) {
  // The zero pairs anchor the node to the parent's lower-left corner; the 0.5 pair makes the given
  // point its middle.
  return ctx.Node(name, Samples::Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, centre, size}, parent, graphic);
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes

void RegisterSelectionSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples;
  // The unit registry lives as long as the program: every scene starts without old units.
  OptimizedRTSSelection::ResetRegistry();
  Scenes::RegisterBoxSelectionScenes(catalog);
  Scenes::RegisterSpawnDragScenes(catalog);
  Scenes::RegisterDragScenes(catalog);
  Scenes::RegisterFlickScenes(catalog);
}
