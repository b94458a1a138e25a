#pragma once
// The shooter area's lower edge, which the gameplay controller moves to follow the
// table's edge after a level is presented (viewport height, 0..1).

namespace Quorvel::UI {

class IShooterAreaLayout {
 public:
  virtual ~IShooterAreaLayout() = default;
  virtual void SetFloor(float viewportY) = 0;
  // Back to the authored height.
  virtual void ResetFloor() = 0;
};

}  // namespace Quorvel::UI
