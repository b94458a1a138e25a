#pragma once
// One factor of the game's time scale, advanced on unscaled time.

namespace Quorvel::Feel {

class ITimeChannel {
 public:
  virtual ~ITimeChannel() = default;
  virtual float Scale() const = 0;
  virtual bool Active() const = 0;
  virtual void Advance(float unscaledDeltaTime) = 0;
  virtual void Reset() = 0;
};

}  // namespace Quorvel::Feel
