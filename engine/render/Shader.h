#pragma once
// A named shader as the game refers to it: its default render queue, the properties it
// declares with their defaults (a new material starts with them), and its tags. The
// window attaches the real programs to the same names. Built in: "Default/Lit",
// "Default/Unlit", "Default/Sprite", "Default/Particle", "Default/UI".

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/PropertySet.h"

namespace engine {

class Shader {
 public:
  static constexpr int GeometryQueue = 2000;
  static constexpr int TransparentQueue = 3000;

  Shader(std::string name, int renderQueue = GeometryQueue,
         std::vector<std::pair<std::string, PropertyValue>> properties = {},
         std::vector<std::pair<std::string, std::string>> tags = {});

  const std::string& Name() const { return name_; }
  int RenderQueue() const { return renderQueue_; }
  const std::vector<std::pair<std::string, PropertyValue>>& Properties() const { return properties_; }
  // "" when the shader has no such tag.
  std::string Tag(std::string_view tag) const;

  // Null for a name nobody registered.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  // Replaces an earlier shader of the same name.
  static void Register(std::shared_ptr<const Shader> shader);

 private:
  std::string name_;
  int renderQueue_;
  std::vector<std::pair<std::string, PropertyValue>> properties_;
  std::vector<std::pair<std::string, std::string>> tags_;
};

}  // namespace engine
