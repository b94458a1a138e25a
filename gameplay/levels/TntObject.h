#pragma once
// A breakable object that blasts the objects around it when it breaks, whatever broke it.
// A TNT detonates at most once per life; a TNT in the blast detonates in turn, its blast
// running to the end before the outer one goes on.

#include <vector>

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

class TntObject : public BaseObject {
 public:
  float blastRadius = 2.5f;
  float blastImpulse = 12.0f;  // at the centre, falling to 0 at the radius

  bool IsDetonating() const { return *_detonating; }
  void OnRented() override;

 protected:
  void OnBeforeBreak(BreakCause cause) override;

 private:
  void Blast(std::vector<BaseObject*>& results);

  engine::Fresh<bool> _detonating{false};
};

}  // namespace Quorvel::Objects
