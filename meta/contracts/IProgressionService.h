#pragma once
// The unlock progression as the gameplay controller and the screens use it: told after
// each won level (after the stored level was raised), it answers how far the player is
// toward the next unlock.

namespace Quorvel::Meta::Unlocks {

class IProgressionService {
 public:
  virtual ~IProgressionService() = default;
  virtual int TowardNextUnlock() const = 0;
  virtual int UnlockEvery() const = 0;
  virtual int LevelsCleared() const = 0;
  virtual void NotifyLevelWon() = 0;
  virtual void Reset() = 0;
};

// Counts won levels and unlocks nothing, until the progression services land.
class NullProgressionService final : public IProgressionService {
 public:
  explicit NullProgressionService(int unlockEvery = 5) : _unlockEvery(unlockEvery < 1 ? 1 : unlockEvery) {}
  int TowardNextUnlock() const override { return _cleared % _unlockEvery; }
  int UnlockEvery() const override { return _unlockEvery; }
  int LevelsCleared() const override { return _cleared; }
  void NotifyLevelWon() override { ++_cleared; }
  void Reset() override { _cleared = 0; }

 private:
  int _unlockEvery;
  int _cleared = 0;
};

}  // namespace Quorvel::Meta::Unlocks
