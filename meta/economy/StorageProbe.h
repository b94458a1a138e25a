#pragma once
// A test seam on every stored-preference write and commit the economy makes (the wallet's
// balance, the gift records' save-kit writes). Production never sets it; the crash tests
// set a hook that kills the process at a chosen write to prove that no coin is lost.

#include <functional>

namespace Quorvel::Meta {

class StorageProbe {
 public:
  StorageProbe() = delete;
  // Null clears it.
  static void SetHook(std::function<void()> hook);
  // Called right before each write or commit.
  static void Touch();
};

}  // namespace Quorvel::Meta
