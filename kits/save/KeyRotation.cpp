/*
 * Moves slots one at a time: read, decode with the old codec, encode with the new one, write back
 * under the same key. A storage that can postpone flushing is flushed after the loop, on the
 * normal and the throwing path alike.
 */
#include "kits/save/KeyRotation.h"

#include <optional>

#include "kits/save/SaveCodec.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

int KeyRotation::ReEncryptAll(iSaveStorage* storage, const SaveCodec* oldCodec, const SaveCodec* newCodec) {
  if (!storage || !oldCodec || !newCodec) return 0;
  auto* flushable = dynamic_cast<iFlushable*>(storage);
  // The caller's own deferral setting is remembered and put back, so a storage that was already
  // deferring stays so.
  const bool previous = flushable ? flushable->DeferFlush() : false;
  if (flushable) flushable->SetDeferFlush(true);
  int count = 0;
  auto restore = [&] {
    if (!flushable) return;
    flushable->SetDeferFlush(previous);
    flushable->Flush();
  };
  try {
    for (const std::string& key : storage->ListKeys()) {
      const std::optional<std::string> blob = storage->Read(key);
      if (!blob) continue;
      std::optional<SaveContainer> container;
      SaveResult result;
      if (!oldCodec->TryDecode(*blob, container, result, key) || !container) continue;
      if (storage->Write(key, newCodec->Encode(*container))) ++count;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return count;
}

}  // namespace CoreModules::SaveLoadSystem
