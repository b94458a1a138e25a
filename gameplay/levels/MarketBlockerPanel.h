#pragma once
// A nine-slice blocker panel (the layout's depth axis, local z, carries the height).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/levels/IBlockerPanel.h"

namespace Quorvel::Gameplay {

class MarketBlockerPanel : public engine::Component, public IBlockerPanel {
 public:
  std::vector<engine::Handle<engine::Object>> parts = std::vector<engine::Handle<engine::Object>>(9);
  float thickness = 0.77f;
  engine::Handle<engine::BoxCollider> panelCollider;
  float colliderDepth = 0.5f;

  void SetSize(float width, float height) override;

 protected:
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quorvel::Gameplay
