#pragma once
// A material: a shader plus property values, keywords, a render queue, override tags and
// per-pass switches. Materials are shared assets held by std::shared_ptr; copying one
// (the copy constructor) gives an independent material with the same state.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/PropertySet.h"
#include "engine/render/Shader.h"

namespace engine {

class Material : public PropertySet {
 public:
  // Starts with the shader's declared properties. Throws std::invalid_argument for null.
  explicit Material(std::shared_ptr<const engine::Shader> shader);
  // A registered shader by name; an unknown name logs a warning and gives a shader of that
  // name that declares nothing.
  static std::shared_ptr<Material> Create(std::string_view shaderName);

  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;

  const std::shared_ptr<const engine::Shader>& Shader() const { return shader_; }
  // Keeps the values already set; adds the new shader's declared ones that are missing.
  void SetShader(std::shared_ptr<const engine::Shader> shader);

  // The shader's queue until set; -1 goes back to the shader's.
  int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }
  void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  void SetKeyword(std::string_view keyword, bool enabled) { enabled ? EnableKeyword(keyword) : DisableKeyword(keyword); }
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& EnabledKeywords() const { return keywords_; }  // in enabling order

  // An override tag wins over the shader's tag; `fallback` when neither has it.
  void SetOverrideTag(std::string_view tag, std::string_view value);
  std::string GetTag(std::string_view tag, std::string_view fallback = "") const;

  // Every pass is enabled until switched off (names compared exactly).
  void SetShaderPassEnabled(std::string_view pass, bool enabled);
  bool GetShaderPassEnabled(std::string_view pass) const;

  // Values and keywords of the other material; shader, queue, tags and passes stay.
  void CopyPropertiesFrom(const Material& other);

 private:
  std::shared_ptr<const engine::Shader> shader_;
  int renderQueue_ = -1;
  std::vector<std::string> keywords_;
  std::vector<std::pair<std::string, std::string>> tags_;
  std::vector<std::string> disabledPasses_;
};

}  // namespace engine
