#pragma once
// A body the build-time settle pass lets fall straight down before play.

namespace Quorvel::Objects {

class IPreSettleBody {
 public:
  virtual ~IPreSettleBody() = default;
  // False when the body cannot take part (none, kinematic, broken, riding, already in).
  virtual bool BeginPreSettle() = 0;
  virtual float VerticalSpeed() const = 0;
  virtual float Height() const = 0;
  virtual void EndPreSettle() = 0;
};

}  // namespace Quorvel::Objects
