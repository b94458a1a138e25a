#pragma once
// Sizes a blocker's panel.

namespace Quorvel::Gameplay {

class IBlockerPanel {
 public:
  virtual ~IBlockerPanel() = default;
  virtual void SetSize(float width, float height) = 0;
};

}  // namespace Quorvel::Gameplay
