#pragma once
// Grey-scale mask textures generated on the processor: one value per pixel in 0..1 that
// orders the pixels in which the mask-wipe curtain covers the screen. Built once per kind,
// direction, quantised aspect and resolution, and kept.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "kits/presentation/transitions/TransitionTypes.h"

namespace CoreModules::TransitionSystem::Effects {

enum class MaskKind {
  Linear = 0, Diagonal = 1, Radial = 2, Diamond = 3, Angular = 4, Rectangle = 5, Grid = 6, DiagonalGrid = 7,
  DoubleWipe = 8, CurtainVertical = 9, CurtainHorizontal = 10, Brush = 11, Splash = 12, Noise = 13
};
std::string ToString(MaskKind kind);

class MaskFactory {
 public:
  static constexpr int DefaultResolution = 256;

  static std::shared_ptr<engine::Texture2D> Get(MaskKind kind, Direction direction, float aspect, int resolution);
  static float ScreenAspect();
  static float QuantizeAspect(float aspect);
  static std::int32_t HashKey(MaskKind kind, Direction direction, float aspect, int resolution);
  static std::shared_ptr<engine::Texture2D> Build(MaskKind kind, Direction direction, float aspect, int resolution);
  static float Sample(MaskKind kind, Direction direction, float u, float v, float aspect);
  static float GridSample(MaskKind kind, Direction direction, float u, float v, float aspect);
  static float BrushSample(Direction direction, float u, float v);
  static float SplashSample(float u, float v, float aspect);
  static float ValueNoise(float x, float y);
  static float Hash(float x, float y);
  static float Frac(float x);
  static std::size_t CacheSize();
  static void ClearCache();
};

}  // namespace CoreModules::TransitionSystem::Effects
