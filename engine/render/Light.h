#pragma once
// A light as data; the window's drawing uses lights that are enabled on active objects.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;       // point and spot
  float spotAngle = 30.0f;   // degrees, spot
  bool castsShadows = false;
};

}  // namespace engine
