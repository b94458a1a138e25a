/*
 * Holds shaders in one process-wide map keyed by name, filled with the built-in ones on first
 * access. Find and Register both go through Registry(). Entries are shared pointers, so replacing
 * a name affects later lookups while earlier holders keep the shader they have.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {

namespace {

// The built-ins are added while the static is initialised, before any caller gets the map, so a
// Register under a built-in name is never overwritten by them. std::less<> lets Find search with a
// string_view without building a string.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders = [] {
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> m;
    // Null but typed, so _MainTex is declared as the texture kind.
    const std::shared_ptr<Texture> none;
    // std::move only casts here; s is emptied by the assignment itself, after its name has served
    // as the key.
    auto add = [&](std::shared_ptr<const Shader> s) { m[s->Name()] = std::move(s); };
    add(std::make_shared<Shader>(
        "Default/Lit", Shader::GeometryQueue,
        std::vector<std::pair<std::string, PropertyValue>>{
            {"_Color", Color::white()}, {"_MainTex", none}, {"_EmissionColor", Color::black()}},
        std::vector<std::pair<std::string, std::string>>{{"RenderType", "Opaque"}}));
    add(std::make_shared<Shader>(
        "Default/Unlit", Shader::GeometryQueue,
        std::vector<std::pair<std::string, PropertyValue>>{{"_Color", Color::white()}, {"_MainTex", none}},
        std::vector<std::pair<std::string, std::string>>{{"RenderType", "Opaque"}}));
    for (const char* name : {"Default/Sprite", "Default/UI"}) {
      add(std::make_shared<Shader>(
          name, Shader::TransparentQueue,
          std::vector<std::pair<std::string, PropertyValue>>{{"_Color", Color::white()}, {"_MainTex", none}},
          std::vector<std::pair<std::string, std::string>>{{"RenderType", "Transparent"}}));
    }
    // Its colour property is _TintColor, not _Color as in the other built-ins.
    add(std::make_shared<Shader>(
        "Default/Particle", Shader::TransparentQueue,
        std::vector<std::pair<std::string, PropertyValue>>{{"_TintColor", Color::white()}, {"_MainTex", none}},
        std::vector<std::pair<std::string, std::string>>{{"RenderType", "Transparent"}}));
    return m;
  }();
  return shaders;
}

}  // namespace

Shader::Shader(std::string name, int renderQueue, std::vector<std::pair<std::string, PropertyValue>> properties,
               std::vector<std::pair<std::string, std::string>> tags)
    : name_(std::move(name)), renderQueue_(renderQueue), properties_(std::move(properties)), tags_(std::move(tags)) {}

std::string Shader::Tag(std::string_view tag) const {
  // The first match wins if a tag is listed twice.
  for (const auto& [key, value] : tags_) {
    if (key == tag) return value;
  }
  return {};
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
  // Must come first, as the name is read through the pointer.
  if (!shader) return;
  Registry()[shader->Name()] = std::move(shader);
}

}  // namespace engine
