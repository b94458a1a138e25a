#pragma once
// The configuration asset the touch-physics components share. Member initialisers are the
// defaults; a component holding one copies the fields it reads at creation or when handed
// one.

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Gradient.h"
#include "input/manipulation/physics/InteractionTypes.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class BasePhysicsInteractable;

struct PhysicsInteractionConfig {
  std::string name = "NewPhysicsInteractionConfig";

  PhysicsInteraction::PhysicsType physicsType = PhysicsInteraction::PhysicsType::Physics3D;
  std::uint32_t interactionLayers = kAllLayers;
  float interactionRadius = 1.0f;
  float dragForce = 10.0f;
  float dragDamping = 5.0f;
  float maxDragDistance = 10.0f;
  float dragMassMultiplier = 0.5f;
  bool allowCollisionWhileDragging = true;
  float dragSmoothness = 0.8f;
  float throwStrength = 1.0f;
  float spinStrength = 0.5f;
  float maxThrowVelocity = 20.0f;
  int velocityHistorySize = 5;
  bool useVelocitySmoothing = true;
  float raycastDistance = 50.0f;
  float pickupDistance = 50.0f;
  bool useSphereCast = false;
  float sphereCastRadius = 0.5f;
  PhysicsInteraction::DragPlane dragPlane = PhysicsInteraction::DragPlane::XZ;
  float planeOffset = 0.0f;
  engine::Vector3 customPlaneNormal{0.0f, 1.0f, 0.0f};
  float bounciness = 0.3f;
  float friction = 0.4f;
  float airDrag = 0.5f;
  float angularDrag = 0.05f;
  bool snapToCenter = false;
  float snapSpeed = 5.0f;
  bool requireStoppedObject = false;
  float stoppedVelocityThreshold = 0.5f;
  bool showTrajectory = true;
  IndicatorType trajectoryIndicatorType = IndicatorType::LineRenderer;
  float trajectoryDuration = 2.0f;
  float trajectoryTimeStep = 0.05f;
  int trajectorySegments = 20;
  engine::Gradient trajectoryColorGradient;
  bool cacheCamera = true;
  bool useObjectPooling = true;
  int poolSize = 50;

  // The defaults, named "Default Physics Config", with a yellow-to-red trajectory gradient.
  static std::shared_ptr<PhysicsInteractionConfig> CreateDefault();
  // Clamps the drag force, throw strength and ray distance; normalises a custom plane normal.
  void Validate();
  // Changes nothing: the components copy what they read themselves.
  void ApplyTo(BasePhysicsInteractable* component) const;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
