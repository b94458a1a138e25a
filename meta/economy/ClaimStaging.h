#pragma once
// How a gift claim pays its coins in the same commit as its record: the service stages the
// coins right before it saves the record (whose save commits the stored preferences, the
// staged balance with it) and unstages them when that save fails.

#include <functional>

namespace Quorvel::Meta {

struct ClaimStaging {
  std::function<void(int coins)> stage;
  std::function<void()> unstage;

  explicit operator bool() const { return static_cast<bool>(stage); }

  // Stages the coins, runs the record's save and, when it fails, unstages them; answers the
  // save's result.
  template <class Save>
  bool SaveWith(int coins, Save&& save) const {
    if (stage) stage(coins);
    if (save()) return true;
    if (unstage) unstage();
    return false;
  }
};

}  // namespace Quorvel::Meta
