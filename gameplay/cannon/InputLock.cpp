/*
 * Locking combines a count of holders with a wait that begins when the count returns to zero and
 * is ended by polling IsLocked.
 */
#include "gameplay/cannon/InputLock.h"

namespace Quorvel::Flow {

InputLock::InputLock(engine::Func<bool()> pointerHeld)
    : _pointerHeld(pointerHeld ? std::move(pointerHeld) : engine::Func<bool()>([] { return false; })) {}

bool InputLock::IsLocked() {
  if (_holders > 0) return true;
  if (!_waitingForRelease) return false;
  // A pointer test that is no longer alive counts as no pointer, so it cannot prolong the wait.
  if (_pointerHeld.IsAlive() && _pointerHeld()) return true;
  _waitingForRelease = false;
  return false;
}

void InputLock::Acquire() {
  ++_holders;
  _waitingForRelease = false;
}

void InputLock::Release() {
  // A surplus release neither drives the count negative nor starts a wait.
  if (_holders <= 0) return;
  if (--_holders == 0) _waitingForRelease = true;
}

void InputLock::Reset() {
  _holders = 0;
  _waitingForRelease = false;
}

}  // namespace Quorvel::Flow
