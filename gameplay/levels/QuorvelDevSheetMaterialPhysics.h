#pragma once
// Gives a developer-sheet object the friction, bounce and damping of its material.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"
#include "gameplay/levels/QuorvelDevSheetCatalog.h"

class QuorvelDevSheetMaterialPhysics : public engine::Component {
 public:
  struct Preset {
    float staticFriction;
    float dynamicFriction;
    float bounciness;
    float linearDamping;
    float breakBurstFactor;
    float totalMass;
  };
  static constexpr float AngularDamping = 0.12f;

  MaterialKind materialKind = MaterialKind::Snack;
  bool applySurfacePreset = true;

  // The catalogue entry's material; an unknown code throws std::invalid_argument naming it.
  static MaterialKind Detect(std::string_view assetName);
  static float TotalMass(MaterialKind kind);
  static const Preset& PresetOf(MaterialKind kind);
  // The shared surface of a kind, made on first need.
  static std::shared_ptr<engine::PhysicsMaterial> SurfaceOf(MaterialKind kind);

 protected:
  void OnCreate() override;
};
