#pragma once
// The stored blob: an envelope {"alg","sum","data"} around the container's JSON, with an
// optional salted checksum of `data` and optional encipherment. TryDecode never throws
// for bad input: every outcome is a SaveResult. The codec is immutable and can be shared.
//
// Stricter than a plain reader on purpose: with the checksum on, an envelope whose `sum`
// is empty or missing is Tampered; with encipherment on, one whose `alg` is "" or "none"
// is Tampered. Protection cannot be stripped by editing the envelope.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kits/save/MigrationRunner.h"
#include "kits/save/SaveContainer.h"
#include "kits/save/SaveProtection.h"
#include "kits/save/SaveResult.h"
#include "kits/save/iEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

class SaveCodec {
 public:
  // No provider means NullEncryptionProvider; no salt the default salt (an empty salt
  // stays empty); no runner an empty one.
  explicit SaveCodec(std::shared_ptr<iEncryptionProvider> encryption = nullptr,
                     SaveProtection protection = SaveProtection::Checksum,
                     std::optional<std::string> salt = std::nullopt,
                     std::shared_ptr<MigrationRunner> migrations = nullptr);

  // The blob to store. Exceptions of the provider reach the caller.
  std::string Encode(const SaveContainer& container) const;
  void ProtectData(const std::string& containerJson, std::string& alg, std::string& sum, std::string& data) const;
  static std::string BuildEnvelopeJson(std::string_view alg, std::string_view sum, std::string_view data);

  // `container` is set from the container parse on; after a MigrationError it must not
  // be used. `slot` is only copied into the result.
  bool TryDecode(std::string_view blob, std::optional<SaveContainer>& container, SaveResult& result,
                 std::string_view slot) const;

  SaveProtection Protection() const { return _protection; }
  const std::shared_ptr<iEncryptionProvider>& Encryption() const { return _encryption; }
  const std::string& Salt() const { return _salt; }

 private:
  std::shared_ptr<iEncryptionProvider> _encryption;
  SaveProtection _protection;
  std::string _salt;
  std::shared_ptr<MigrationRunner> _migrations;
};

}  // namespace CoreModules::SaveLoadSystem
