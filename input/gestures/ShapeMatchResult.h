#pragma once
// What a drawn-shape recogniser reports: the shape, its score and where and how big it was
// drawn, in screen pixels.

#include <cstdint>

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

enum class ShapeType : std::int32_t { Unknown = 0, Circle = 1, Line = 2, Square = 3, Rectangle = 4, Triangle = 5, Custom = 6 };

struct ShapeMatchResult {
  InputManagerSystem::ShapeType ShapeType = InputManagerSystem::ShapeType::Unknown;
  float Confidence = 0.0f;
  engine::Vector2 Center;
  engine::Vector2 Size;
  float Rotation = 0.0f;
  std::int32_t PointCount = 0;
  float DrawTime = 0.0f;
};

const char* ShapeTypeName(ShapeType type);

}  // namespace CoreModules::InputManagerSystem
