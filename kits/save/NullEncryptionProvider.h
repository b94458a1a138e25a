/*
 * Stands in where an encryption provider is expected but the text should stay readable; Encrypt
 * and Decrypt both return a copy of their input.
 */
#pragma once

#include <memory>

#include "kits/save/iEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

// Leaves text as it is; algorithm "none".
class NullEncryptionProvider final : public iEncryptionProvider {
 public:
  static const std::shared_ptr<NullEncryptionProvider>& Instance();

  std::string Encrypt(std::string_view plain) override { return std::string(plain); }
  // Holds a value for any input, even an empty one.
  std::optional<std::string> Decrypt(std::string_view cipher) override { return std::string(cipher); }
  std::string Algorithm() const override { return "none"; }
};

}  // namespace CoreModules::SaveLoadSystem
