/*
 * Turns the options into the storage, serializer and codec, preferring objects the caller supplied
 * and making defaults for the missing ones.
 */
#include "kits/save/SaveOptions.h"

#include "kits/save/DefaultSaveTypes.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/TypedSerializer.h"

namespace CoreModules::SaveLoadSystem {

std::shared_ptr<iSaveStorage> SaveOptions::BuildStorage() const {
  return Storage ? Storage : std::make_shared<PlayerPrefsStorage>();
}

std::shared_ptr<iSaveSerializer> SaveOptions::BuildSerializer() const {
  // A supplied serializer is returned as it is, so UseCommonTypeHandlers affects only the default
  // one.
  if (Serializer) return Serializer;
  std::shared_ptr<iSaveSerializer> json = std::make_shared<JsonSaveSerializer>(false);
  if (!UseCommonTypeHandlers) return json;
  return std::make_shared<TypedSerializer>(std::move(json), DefaultSaveTypes::CreateRegistry());
}

SaveCodec SaveOptions::BuildCodec() const { return SaveCodec(Encryption, Protection, Salt); }

}  // namespace CoreModules::SaveLoadSystem
