#pragma once
// Suppresses taps while something holds the lock (a blocking tutorial step) and, after the
// last holder lets go, until the finger that was down is lifted, so that finger cannot fire.

#include "engine/delegates/Delegate.h"

namespace Quorvel::Flow {

class InputLock {
 public:
  // Without a pointer test, no pointer is ever down.
  explicit InputLock(engine::Func<bool()> pointerHeld = {});

  // Not const: the first check that sees no pointer after a release ends the wait.
  bool IsLocked();
  void Acquire();
  void Release();
  void Reset();

  int Holders() const { return _holders; }
  bool WaitingForRelease() const { return _waitingForRelease; }

 private:
  engine::Func<bool()> _pointerHeld;
  int _holders = 0;
  bool _waitingForRelease = false;
};

}  // namespace Quorvel::Flow
