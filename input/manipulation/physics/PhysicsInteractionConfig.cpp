/*
 * Builds the default settings and brings a few of them into range; the numeric defaults come from
 * the member initialisers.
 */
#include "input/manipulation/physics/PhysicsInteractionConfig.h"

#include <algorithm>

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

std::shared_ptr<PhysicsInteractionConfig> PhysicsInteractionConfig::CreateDefault() {
  auto config = std::make_shared<PhysicsInteractionConfig>();
  config->name = "Default Physics Config";
  // Opacity falls from 1 at the start of the path to 0.5 at its end.
  config->trajectoryColorGradient.SetKeys(
      {engine::GradientColorKey{engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), 0.0f},
       engine::GradientColorKey{engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f}},
      {engine::GradientAlphaKey{1.0f, 0.0f}, engine::GradientAlphaKey{0.5f, 1.0f}});
  return config;
}

void PhysicsInteractionConfig::Validate() {
  // A drag force of 0 becomes 0.1 and one of 250 becomes 100.
  dragForce = std::clamp(dragForce, 0.1f, 100.0f);
  throwStrength = std::clamp(throwStrength, 0.1f, 10.0f);
  raycastDistance = std::clamp(raycastDistance, 0.1f, 1000.0f);
  // A zero normal has no direction to normalise and stays zero; (0, 4, 0) becomes (0, 1, 0).
  if (dragPlane == PhysicsInteraction::DragPlane::Custom && customPlaneNormal.sqrMagnitude() > 0.0f)
    customPlaneNormal = customPlaneNormal.normalized();
}

void PhysicsInteractionConfig::ApplyTo(BasePhysicsInteractable* /*component*/) const {}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
