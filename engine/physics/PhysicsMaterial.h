#pragma once
// Surface properties of a collider. Materials are shared: colliders hold them by
// shared_ptr and contacts read the current values, so editing a material reaches every
// collider using it.

#include <memory>
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsMaterial {
  std::string name;
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  float bounciness = 0.0f;  // 0..1
  CombineMode frictionCombine = CombineMode::Average;
  CombineMode bounceCombine = CombineMode::Average;

  static std::shared_ptr<PhysicsMaterial> Make(std::string name, float dynamicFriction, float staticFriction,
                                               float bounciness, CombineMode frictionCombine = CombineMode::Average,
                                               CombineMode bounceCombine = CombineMode::Average) {
    auto m = std::make_shared<PhysicsMaterial>();
    m->name = std::move(name);
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->bounciness = bounciness;
    m->frictionCombine = frictionCombine;
    m->bounceCombine = bounceCombine;
    return m;
  }
};

// Combines two values by the winning mode of the two sides.
float CombineMaterialValues(float a, CombineMode modeA, float b, CombineMode modeB);

}  // namespace engine
