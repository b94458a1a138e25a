#pragma once
// One downscaled picture per slot, stored as the Base64 text of an RGB PNG under
// "thumb.<slot>" in any storage. The picture is scaled on the renderer (a temporary render
// target and a copy into it, then its pixels read back), never enlarged, the longer side
// at most MaxSize. Headless the same path runs on the render targets' own pixels.

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class SaveThumbnails {
 public:
  // No storage: the stored preferences under "sls."; a size below 17 is 16.
  explicit SaveThumbnails(std::shared_ptr<iSaveStorage> storage = nullptr, int maxSize = 256);

  // Nothing for a null texture. False when the picture could not be stored.
  bool Save(const std::string& slot, const std::shared_ptr<engine::Texture>& texture);
  // Null when there is none or it does not decode (logged).
  std::shared_ptr<engine::Texture2D> Load(const std::string& slot);
  bool Has(const std::string& slot) { return _storage->Exists(Key(slot)); }
  void Delete(const std::string& slot) { _storage->Delete(Key(slot)); }

  int MaxSize() const { return _maxSize; }
  static std::string Key(const std::string& slot) { return "thumb." + slot; }
  // A new RGB texture, scaled by MaxSize / the longer side (at most 1), each side rounded
  // half to even and at least 1.
  static std::shared_ptr<engine::Texture2D> Downscale(const std::shared_ptr<engine::Texture>& texture, int maxSize);

 private:
  std::shared_ptr<iSaveStorage> _storage;
  int _maxSize;
};

}  // namespace CoreModules::SaveLoadSystem
