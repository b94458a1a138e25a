/*
 * Turns a SaveContainer into the stored text and back. Encode serialises the container, enciphers
 * it if asked, takes the checksum of the result and wraps everything in the envelope. TryDecode
 * undoes this in reverse order: envelope, checksum, decryption, container, magic, then migration
 * of an old payload. Reader and writer therefore need the same salt and a matching provider.
 */
#include "kits/save/SaveCodec.h"

#include <stdexcept>

#include "kits/save/DebugLogger.h"
#include "kits/save/HashUtility.h"
#include "kits/save/NullEncryptionProvider.h"
#include "kits/save/SaveJsonScan.h"
#include "kits/save/SaveJsonText.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem {

using jsontext::Json;

SaveCodec::SaveCodec(std::shared_ptr<iEncryptionProvider> encryption, SaveProtection protection,
                     std::optional<std::string> salt, std::shared_ptr<MigrationRunner> migrations)
    : _encryption(encryption ? std::move(encryption) : NullEncryptionProvider::Instance()),
      _protection(protection),
      _salt(salt ? std::move(*salt) : SaveConstants::DefaultHashSalt()),
      _migrations(migrations ? std::move(migrations) : std::make_shared<MigrationRunner>()) {}

std::string SaveCodec::Encode(const SaveContainer& container) const {
  std::string alg, sum, data;
  ProtectData(container.ToJson(), alg, sum, data);
  return BuildEnvelopeJson(alg, sum, data);
}

void SaveCodec::ProtectData(const std::string& containerJson, std::string& alg, std::string& sum,
                            std::string& data) const {
  if (HasFlag(_protection, SaveProtection::Encryption)) {
    alg = _encryption->Algorithm();
    // Such a blob would read back as Tampered ("Blob is not enciphered.") on every load.
    if (alg.empty() || alg == "none") {
      throw std::logic_error("Encryption is on but the provider does not encipher (algorithm \"" + alg +
                             "\"); nothing was stored.");
    }
    data = _encryption->Encrypt(containerJson);
  } else {
    data = containerJson;
    alg = "none";
  }
  // The sum covers `data` as stored, after encipherment, so reading can check it before any
  // decryption. With the flag off an empty sum is written, which a codec with the flag on refuses.
  sum = HasFlag(_protection, SaveProtection::Checksum) ? HashUtility::Checksum(data, _salt) : std::string();
}

std::string SaveCodec::BuildEnvelopeJson(std::string_view alg, std::string_view sum, std::string_view data) {
  // The direct writer handles valid UTF-8 only; one bad text sends all three through the tree.
  if (jsonwriter::IsValidUtf8(alg) && jsonwriter::IsValidUtf8(sum) && jsonwriter::IsValidUtf8(data)) {
    std::string out;
    // Names, quotes and punctuation take 29 bytes, within the 32; the extra eighth is room for
    // escapes, as plain `data` is JSON full of quotes. Too low a guess costs only a reallocation.
    out.reserve(data.size() + data.size() / 8 + alg.size() + sum.size() + 32);
    out += "{\"alg\":";
    jsonwriter::AppendString(out, alg);
    out += ",\"sum\":";
    jsonwriter::AppendString(out, sum);
    out += ",\"data\":";
    jsonwriter::AppendString(out, data);
    out.push_back('}');
    return out;
  }
  Json j = Json::object();
  j["alg"] = alg;
  j["sum"] = sum;
  j["data"] = data;
  return jsontext::Dump(j);
}

bool SaveCodec::TryDecode(std::string_view blob, std::optional<SaveContainer>& container, SaveResult& result,
                          std::string_view slot) const {
  // Cleared first, so that a failure before the container is parsed leaves no earlier value
  // behind.
  container.reset();
  auto fail = [&](SaveStatus status, std::string message) {
    result = SaveResult::Fail(status, slot, std::move(message));
    return false;
  };
  // Empty text means that nothing was saved, which is not reported as a damaged blob.
  if (blob.empty()) {
    result = SaveResult::NotFound(slot);
    return false;
  }

  std::string alg, sum, data, error;
  switch (jsonscan::ReadFlatObject(blob, jsontext::MaxEnvelopeBytes,
                                   {{"alg", &alg}, {"sum", &sum}, {"data", &data}}, error)) {
    case jsonscan::Outcome::Read: break;
    case jsonscan::Outcome::WrongType: return fail(SaveStatus::SerializeError, "Envelope " + error + ".");
    // The texts are emptied so that nothing left by the first scan can pass for a member the
    // second reader does not find.
    case jsonscan::Outcome::Refused: {
      // The engine's limited reader decides, with its own message.
      alg.clear();
      sum.clear();
      data.clear();
      Json envelope;
      if (!jsontext::Parse(blob, envelope, error, jsontext::MaxEnvelopeBytes)) {
        return fail(SaveStatus::SerializeError, error);
      }
      if (!envelope.is_object()) return fail(SaveStatus::SerializeError, "Envelope null.");
      if (!jsontext::TakeString(envelope, "alg", alg, error) || !jsontext::TakeString(envelope, "sum", sum, error) ||
          !jsontext::TakeString(envelope, "data", data, error)) {
        return fail(SaveStatus::SerializeError, "Envelope " + error + ".");
      }
    }
  }

  // This codec's flag decides, not the envelope: with the flag off, a sum that is present is
  // ignored.
  if (HasFlag(_protection, SaveProtection::Checksum)) {
    if (sum.empty()) return fail(SaveStatus::Tampered, "Checksum missing.");
    if (!HashUtility::Verify(data, sum, _salt)) return fail(SaveStatus::Tampered, "Checksum mismatch.");
  }

  std::string containerText;
  // Here the envelope decides: any other `alg` goes to the provider even with the Encryption flag
  // off, so enciphered blobs stay readable after the flag is dropped.
  if (alg.empty() || alg == "none") {
    if (HasFlag(_protection, SaveProtection::Encryption)) return fail(SaveStatus::Tampered, "Blob is not enciphered.");
    containerText = std::move(data);
  } else {
    std::optional<std::string> plain;
    try {
      plain = _encryption->Decrypt(data);
    } catch (const std::exception& e) {
      // A provider of someone else's may throw; the read still ends in a result.
      DebugLogger::Error(std::string("Decrypt threw: ") + e.what());
      plain.reset();
    }
    // A provider that returns nothing and one that throws a std::exception both end here. A wrong
    // key the provider does not notice usually fails further down instead, as a SerializeError.
    if (!plain) return fail(SaveStatus::DecryptError, "Decrypt failed (sai khóa?).");
    containerText = std::move(*plain);
  }

  SaveContainer parsed;
  switch (SaveContainer::Parse(containerText, parsed, error)) {
    case SaveContainer::ParseOutcome::Malformed: return fail(SaveStatus::SerializeError, error);
    case SaveContainer::ParseOutcome::NotAnObject:
      return fail(SaveStatus::SerializeError, "Không phải blob SaveLoadSystem.");
    case SaveContainer::ParseOutcome::Parsed: break;
  }
  // A JSON object without `magic` parses with an empty one and is turned away here, with the same
  // message as text that is no object.
  if (!parsed.IsValidMagic()) return fail(SaveStatus::SerializeError, "Không phải blob SaveLoadSystem.");
  container = std::move(parsed);

  // With the current version at 1, a container of version 0 is migrated, while 1 or higher passes
  // unchanged. Without any migration steps an old container is handed out with its old version.
  if (container->version < SaveConstants::CurrentSchemaVersion && _migrations->HasAny()) {
    bool ok = false;
    std::string upgraded;
    try {
      upgraded = _migrations->Run(container->payload, container->version, SaveConstants::CurrentSchemaVersion, ok);
    } catch (const std::exception& e) {
      DebugLogger::Error(std::string("Migration step threw: ") + e.what());
      ok = false;
    }
    if (!ok) return fail(SaveStatus::MigrationError, "Migration thất bại.");
    // Payload and version change together and only after success. The stored blob is not rewritten
    // here, so the migration runs again on each load until the slot is saved anew.
    container->payload = std::move(upgraded);
    container->version = SaveConstants::CurrentSchemaVersion;
  }

  result = SaveResult::Success(slot);
  return true;
}

}  // namespace CoreModules::SaveLoadSystem
