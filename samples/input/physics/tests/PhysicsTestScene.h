#pragma once
// One sample scene of this family in a headless harness run, with its components found by
// type or by object name and scripts played frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/physics/PhysicsSamples.h"
#include "samples/input/physics/SceneKit.h"

namespace physicstest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;
using CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes::Screen;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterPhysicsSamples>;

}  // namespace physicstest
