/*
 * Keeps a material's own state on top of a shared, read-only shader. Property values are copied in
 * from the shader's declarations, while tags and the queue are looked up in the shader only when
 * the material has no override. The shader pointer is never null after construction, which lets
 * the lookups use it unchecked.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"

namespace engine {

Material::Material(std::shared_ptr<const engine::Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) throw std::invalid_argument("shader");
  name = shader_->Name();
  for (const auto& [property, value] : shader_->Properties()) Put(PropertyToId(property), value);
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  auto shader = Shader::Find(shaderName);
  if (!shader) {
    Log::Warning("[Render] Shader '" + std::string(shaderName) + "' is not registered; the material declares nothing.");
    // Made afresh on each miss, so the constructor still gets a non-null shader.
    shader = std::make_shared<engine::Shader>(std::string(shaderName));
  }
  return std::make_shared<Material>(std::move(shader));
}

void Material::SetShader(std::shared_ptr<const engine::Shader> shader) {
  if (!shader) throw std::invalid_argument("shader");
  shader_ = std::move(shader);
  for (const auto& [property, value] : shader_->Properties()) {
    const int id = PropertyToId(property);
    // Values left by the previous shader stay even if the new one does not declare them.
    if (!HasProperty(id)) Put(id, value);
  }
}

void Material::EnableKeyword(std::string_view keyword) {
  // Without duplicates, the list keeps the first enabling order.
  if (keyword.empty() || IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  for (auto& [key, v] : tags_) {
    if (key == tag) {
      v = value;
      return;
    }
  }
  tags_.emplace_back(tag, value);
}

std::string Material::GetTag(std::string_view tag, std::string_view fallback) const {
  for (const auto& [key, v] : tags_) {
    // An override set to empty text still wins; an empty tag from the shader counts as missing and
    // gives the fallback.
    if (key == tag) return v;
  }
  std::string fromShader = shader_->Tag(tag);
  return fromShader.empty() ? std::string(fallback) : fromShader;
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
  // The list holds disabled names only, and changes only when the state does, so a name is in it
  // once at most.
  const bool off = !GetShaderPassEnabled(pass);
  if (enabled && off) std::erase_if(disabledPasses_, [&](const std::string& p) { return p == pass; });
  if (!enabled && !off) disabledPasses_.emplace_back(pass);
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
  return std::find(disabledPasses_.begin(), disabledPasses_.end(), pass) == disabledPasses_.end();
}

void Material::CopyPropertiesFrom(const Material& other) {
  // Putting values into the set being walked is avoided. Otherwise values are merged, with ones
  // only this material has kept, but keywords are replaced as a whole.
  if (&other == this) return;
  for (const auto& [id, value] : other.Values()) Put(id, value);
  keywords_ = other.keywords_;
}

}  // namespace engine
