// The UI atlas description (UiSpriteAtlas::Load of "ui/<name>.json" beside its PNG): any
// description ends as an atlas whose sprites lie inside the texture with borders that fit,
// or none (logged), never a crash and never a file outside the assets.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Png.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    const fs::path r = fuzzsupport::ScratchFolder() / "assets";
    fs::create_directories(r / "ui");
    // A small texture for the descriptions to name ("Fuzz.png", 32 x 16).
    const std::vector<engine::Color32> pixels(32 * 16, engine::Color32(200, 120, 40, 255));
    const std::vector<std::uint8_t> png = engine::Png::Encode(32, 16, pixels);
    std::ofstream(r / "ui" / "Fuzz.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    engine::Resources::SetAssetsRoot(r);
    return r;
  }();
  { std::ofstream(root / "ui" / "Fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size)); }
  engine::Resources::UnloadAll();
  const auto atlas = engine::UiSpriteAtlas::Load("Fuzz");
  if (!atlas) return 0;
  const float w = static_cast<float>(atlas->texture->Width()), h = static_cast<float>(atlas->texture->Height());
  for (const auto& s : atlas->sprites) {
    const engine::Rect& r = s->rect;
    if (!(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= w && r.y + r.height <= h)) std::abort();
    if (s->border.x + s->border.z > r.width || s->border.y + s->border.w > r.height) std::abort();
    if (!(s->pixelsPerUnit > 0) || !std::isfinite(s->pixelsPerUnit)) std::abort();
    s->Uv();
  }
  return 0;
}
