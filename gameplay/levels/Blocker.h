#pragma once
// An upright panel on a pole that stands in the stage to stop balls. It slides between two
// points (a triangle wave of its phase, always heading to the far end first) and spins
// about its local z, each at its own rate, as a kinematic body moved each physics step.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BlockerEntrance.h"
#include "gameplay/levels/IBlockerPanel.h"
#include "gameplay/levels/LevelData.h"
#include "gameplay/levels/LiveRef.h"
#include "gameplay/levels/ResizableFrame.h"

namespace Quorvel::Gameplay {

class Blocker : public engine::Component {
 public:
  engine::Handle<engine::Object> rotatingPart;
  engine::Handle<engine::BoxCollider> partCollider;
  engine::Handle<engine::BoxCollider> poleCollider;
  Level::LevelBlockerData data;
  float panelHeight = 0.6f;
  engine::Handle<ResizableFrame> frame;
  engine::Handle<engine::Component> panel;  // must implement IBlockerPanel
  engine::Handle<BlockerEntrance> entrance;

  Blocker() = default;
  Blocker(const Blocker& other);

  void LoadDataFromLevel(const Level::LevelBlockerData* source);
  void SetEntranceOrder(int order);
  const Level::LevelBlockerData& Data() const { return data; }
  float Phase() const { return *_phase; }
  float Angle() const { return *_angle; }
  // The travel's progress from "minPos" (0) to "maxPos" (1) at the current phase.
  float TravelFraction() const;
  engine::RigidBody* Body() const { return _body->Get(); }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ApplyPose(bool sweep);

  engine::Fresh<Contacts::LiveRef<IBlockerPanel>> _panel;
  engine::Fresh<float> _phase{0.0f};
  engine::Fresh<float> _angle{0.0f};
  engine::Fresh<bool> _spins{false};
  engine::Fresh<bool> _oscillates{false};
  engine::Fresh<engine::Handle<engine::RigidBody>> _body;
};

}  // namespace Quorvel::Gameplay
