#pragma once
// A hit-stop: the scale holds at 0, then recovers along 1 − u² (u falling from 1 to 0) over
// the recovery time. Requests merge: the longer hold wins, and a request during recovery
// freezes again and restarts the recovery after it.

#include "feel/director/ITimeChannel.h"

namespace Quorvel::Feel {

class HitStopChannel final : public ITimeChannel {
 public:
  // Recovery at least 0.001 s.
  explicit HitStopChannel(float recoverySeconds);

  void Request(float duration);
  float Scale() const override { return _scale; }
  bool Active() const override { return _holdLeft > 0.0f || _recoverLeft > 0.0f; }
  bool Holding() const { return _holdLeft > 0.0f; }
  void Advance(float unscaledDeltaTime) override;
  void Reset() override;

 private:
  float _recoveryTotal;
  float _holdLeft = 0.0f;
  float _recoverLeft = 0.0f;
  float _scale = 1.0f;
};

}  // namespace Quorvel::Feel
