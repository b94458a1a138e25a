#pragma once
// Re-encodes every slot of a storage from one codec to another, e.g. to a new key.

namespace CoreModules::SaveLoadSystem {

class SaveCodec;
class iSaveStorage;

class KeyRotation {
 public:
  // The number of slots rewritten; slots that do not decode under the old codec, or
  // whose rewrite fails, are left as they were and not counted. 0 for a null argument.
  static int ReEncryptAll(iSaveStorage* storage, const SaveCodec* oldCodec, const SaveCodec* newCodec);
};

}  // namespace CoreModules::SaveLoadSystem
