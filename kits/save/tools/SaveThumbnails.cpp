/*
 * Save shrinks the picture, packs it as PNG and then Base64, and writes the text under the slot's
 * key; Load undoes the same steps in reverse and returns a new texture. Both go through the one
 * storage the constructor sets, which falls back to a default and so is not null. A failure at any
 * step ends the call with false or null.
 */
#include "kits/save/tools/SaveThumbnails.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rect.h"
#include "engine/render/gl/Graphics.h"
#include "kits/save/Base64.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/PlayerPrefsStorage.h"

namespace CoreModules::SaveLoadSystem {

SaveThumbnails::SaveThumbnails(std::shared_ptr<iSaveStorage> storage, int maxSize)
    : _storage(storage ? std::move(storage) : std::make_shared<PlayerPrefsStorage>()),
      _maxSize(maxSize < 17 ? 16 : maxSize) {}

std::shared_ptr<engine::Texture2D> SaveThumbnails::Downscale(const std::shared_ptr<engine::Texture>& texture,
                                                             int maxSize) {
  const int longer = std::max(texture->Width(), texture->Height());
  // 2048x1024 at maxSize 256 gives 256 / 2048 = 0.125, so 256x128. The cap of 1.0 leaves 100x50 as
  // it is.
  const double scale = std::min(1.0, static_cast<double>(maxSize) / std::max(1, longer));
  const int w = std::max(1, static_cast<int>(std::nearbyint(texture->Width() * scale)));
  const int h = std::max(1, static_cast<int>(std::nearbyint(texture->Height() * scale)));
  auto target = engine::Graphics::GetTemporary(w, h);
  engine::Graphics::Blit(texture, target);
  auto small = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24);
  engine::Graphics::ReadPixels(*target, *small, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0,
                               0);
  // The target is given back only after ReadPixels has copied its pixels into the new texture.
  engine::Graphics::ReleaseTemporary(target);
  return small;
}

bool SaveThumbnails::Save(const std::string& slot, const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return false;
  const std::vector<std::uint8_t> png = Downscale(texture, _maxSize)->EncodeToPng();
  if (png.empty()) return false;
  return _storage->Write(Key(slot), Base64::Encode(png));
}

std::shared_ptr<engine::Texture2D> SaveThumbnails::Load(const std::string& slot) {
  const std::optional<std::string> text = _storage->Read(Key(slot));
  // A missing or empty text counts as no thumbnail and is not logged.
  if (!text || text->empty()) return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(*text);
  if (!bytes) {
    DebugLogger::Error("Thumbnail load: the stored text of '" + slot + "' is not Base64.");
    return nullptr;
  }
  // 2x2 is only a starting size; LoadImage sets the picture's own.
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!texture->LoadImage(*bytes)) return nullptr;
  return texture;
}

}  // namespace CoreModules::SaveLoadSystem
