#pragma once
// Shows how many blows an object has survived.

namespace Quorvel::Objects {

class IDamageStateVisual {
 public:
  virtual ~IDamageStateVisual() = default;
  virtual void ShowDamage(int blowsSurvived) = 0;
  virtual void ResetVisual() = 0;
};

}  // namespace Quorvel::Objects
