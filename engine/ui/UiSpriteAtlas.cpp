/*
 * Builds sprite atlases from a JSON description and a PNG, and keeps a process-wide list of them
 * for lookup by name. Load reads both assets and hands them to FromDescription, which checks every
 * sprite and rejects the whole atlas if one is bad. Lookups go from FindSprite through GetOrLoad
 * to either the request event or Load. Each registration and each Clear raises a generation
 * number, which lets users of the atlases notice that their results may be stale.
 */
#include "engine/ui/UiSpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr const char* Folder = "ui/";

struct Registry {
  std::vector<std::shared_ptr<UiSpriteAtlas>> atlases;
  std::set<std::string, std::less<>> requested;
  Event<const std::string&, UiAtlasBinding> atlasRequested;
  // Starts at 1, which keeps it apart from the 0 that a text without an atlas compares with.
  std::uint64_t generation = 1;
};

// Built on first use, so code running during static initialisation can already register atlases.
Registry& State() {
  static Registry r;
  return r;
}

// A missing key counts as success and leaves the caller's default in place; a wrong type or a
// number too large for a finite float returns false.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return std::isfinite(out);
}

// As with ReadNumber, a missing key keeps the defaults. On false the output may be partly
// overwritten, so the caller must drop it.
bool ReadVector(const nlohmann::json& j, const char* key, float* out, std::size_t n) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

}  // namespace

// Pixels divided by the texture's size: x 128 and width 64 in a texture 512 wide give 0.25 and
// 0.125. Without a texture the whole 0..1 square is returned.
Rect UiSprite::Uv() const {
  if (!texture) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

std::shared_ptr<const UiSprite> UiSpriteAtlas::Find(std::string_view spriteName) const {
  for (const auto& s : sprites) {
    if (s->name == spriteName) return s;
  }
  return nullptr;
}

std::shared_ptr<UiSpriteAtlas> UiSpriteAtlas::FromDescription(std::string_view name, std::string_view json,
                                                              const std::vector<std::uint8_t>& png,
                                                              std::string& error) {
  nlohmann::json j;
  if (!JsonReader::TryParse(json, j, error, JsonLimits{.maxDepth = 8, .maxBytes = 1024 * 1024})) return nullptr;
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    error = "no sprite list";
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(1, 1);
  static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test must come first, since std::equal reads eight bytes from the start of the PNG
  // data.
  if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()) || !texture->LoadImage(png)) {
    error = "the texture is not a PNG";
    return nullptr;
  }
  auto atlas = std::make_shared<UiSpriteAtlas>();
  atlas->name = std::string(name);
  texture->name = atlas->name;
  atlas->texture = texture;
  float ppu = 100.0f;
  ReadNumber(j, "pixelsPerUnit", ppu);
  const Rect bounds(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  for (const nlohmann::json& s : j["sprites"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      error = "a sprite has no name";
      return nullptr;
    }
    auto sprite = std::make_shared<UiSprite>();
    sprite->name = s["name"].get<std::string>();
    // Each sprite shares ownership of the texture, so a sprite someone still holds stays usable
    // after its atlas is dropped.
    sprite->texture = texture;
    sprite->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
    float r[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0}, p[2] = {0.5f, 0.5f};
    if (!ReadVector(s, "rect", r, 4) || !ReadVector(s, "border", b, 4) || !ReadVector(s, "pivot", p, 2)) {
      error = "the sprite '" + sprite->name + "' has a malformed rect, border or pivot";
      return nullptr;
    }
    sprite->rect = Rect(r[0], r[1], r[2], r[3]);
    // Touching the edge is allowed: in a texture 64 wide, x 48 with width 16 passes and width 17
    // fails.
    if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > bounds.width || r[1] + r[3] > bounds.height) {
      error = "the sprite '" + sprite->name + "' lies outside the texture";
      return nullptr;
    }
    // Borders that overlap would turn the middle inside out: each pair fits the sprite.
    sprite->border = Vector4(std::max(0.0f, b[0]), std::max(0.0f, b[1]), std::max(0.0f, b[2]), std::max(0.0f, b[3]));
    // Borders may meet but not cross: 8 + 8 passes on a sprite 16 wide and leaves a middle of zero
    // width.
    if (sprite->border.x + sprite->border.z > r[2] || sprite->border.y + sprite->border.w > r[3]) {
      error = "the sprite '" + sprite->name + "' has borders wider than itself";
      return nullptr;
    }
    sprite->pivot = Vector2(p[0], p[1]);
    atlas->sprites.push_back(std::move(sprite));
  }
  return atlas;
}

std::shared_ptr<UiSpriteAtlas> UiSpriteAtlas::Load(std::string_view name) {
  // The name becomes part of a resource path below, so it is checked before any path is built.
  if (!ShaderAssets::IsValidName(name)) {
    Log::Warning("[UI] The atlas name '" + std::string(name) + "' is not a plain asset name");
    return nullptr;
  }
  const std::string path = Folder + std::string(name);
  const auto text = Resources::LoadText(path);
  if (!text) {
    Log::Warning("[UI] No sprite atlas '" + std::string(name) + "'");
    return nullptr;
  }
  std::string error;
  std::string textureName;
  {
    // This first parse serves only to learn the texture's name; FromDescription parses the text
    // again under its own limits and does the full checks.
    nlohmann::json j;
    if (JsonReader::TryParse(*text, j, error) && j.is_object() && j.contains("texture") && j["texture"].is_string()) {
      textureName = j["texture"].get<std::string>();
    }
  }
  std::vector<std::uint8_t> png;
  std::filesystem::path file;
  if (ShaderAssets::IsValidName(textureName) && Resources::TryResolve(Folder + textureName, file)) {
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto atlas = png.empty() ? nullptr : FromDescription(name, *text, png, error);
  if (!atlas) {
    // Without PNG bytes FromDescription never ran, so the reason is set here, replacing what the
    // first parse may have left.
    if (png.empty()) error = "its texture '" + textureName + "' cannot be read";
    Log::Warning("[UI] The sprite atlas '" + std::string(name) + "' is malformed (" + error + ")");
  }
  return atlas;
}

void UiAtlases::Register(std::shared_ptr<UiSpriteAtlas> atlas) {
  if (!atlas) return;
  ++State().generation;
  auto& list = State().atlases;
  for (auto& a : list) {
    if (a->name == atlas->name) {
      // Replacing in place keeps the atlas's position, and with it the order in which plain sprite
      // names are searched.
      a = std::move(atlas);
      return;
    }
  }
  list.push_back(std::move(atlas));
}

std::shared_ptr<UiSpriteAtlas> UiAtlases::Find(std::string_view name) {
  for (const auto& a : State().atlases) {
    if (a->name == name) return a;
  }
  return nullptr;
}

std::shared_ptr<UiSpriteAtlas> UiAtlases::GetOrLoad(std::string_view name) {
  if (auto a = Find(name)) return a;
  Registry& r = State();
  const std::string tag(name);
  // The tag is recorded before the handlers run, so a handler asking for the same atlas does not
  // raise the event again. While handlers exist, later calls for an unanswered tag return null.
  if (r.requested.insert(tag).second && !r.atlasRequested.Empty()) {
    r.atlasRequested.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, tag,
                                    UiAtlasBinding([](std::shared_ptr<UiSpriteAtlas> atlas) { Register(std::move(atlas)); }));
    return Find(name);
  }
  if (r.atlasRequested.Empty()) {
    auto loaded = UiSpriteAtlas::Load(name);
    if (loaded) Register(loaded);
    return loaded;
  }
  return nullptr;
}

std::shared_ptr<const UiSprite> UiAtlases::FindSprite(std::string_view name) {
  // Splits at the last slash: "a/b/c" means sprite "c" of atlas "a/b".
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) {
    Registry& r = State();
    const std::string_view tag = name.substr(0, slash);
    std::shared_ptr<UiSpriteAtlas> atlas = Find(tag);
    // A tag already asked for is not tried again here, so a name that stays unresolved costs a
    // lookup and not a load each time.
    if (!atlas && r.requested.find(tag) == r.requested.end()) atlas = GetOrLoad(tag);
    return atlas ? atlas->Find(name.substr(slash + 1)) : nullptr;
  }
  for (const auto& a : State().atlases) {
    if (auto s = a->Find(name)) return s;
  }
  return nullptr;
}

Event<const std::string&, UiAtlasBinding>& UiAtlases::AtlasRequested() { return State().atlasRequested; }

std::uint64_t UiAtlases::Generation() { return State().generation; }

void UiAtlases::Clear() {
  // The generation grows and is not reset, so a number remembered from before cannot match again.
  // Event handlers stay subscribed.
  ++State().generation;
  State().atlases.clear();
  State().requested.clear();
}

}  // namespace engine
