#pragma once
// Shader assets: GLSL 3.30 programs of ours under assets/shaders/, one file per shader,
// named after the shader ("Sprites/Default" is shaders/Sprites/Default.glsl). A file
// holds both stages, the vertex one inside `#ifdef VERTEX_SHADER` and the fragment one
// inside `#ifdef FRAGMENT_SHADER`, after a header of `//!` lines:
//
//   //! queue 3000                         default render queue
//   //! tag RenderType Transparent         a shader tag
//   //! property _Color color 1 1 1 1      a declared property and its default
//   //!          (kinds: float, int, color, vector, texture — a texture defaults to white)
//   //! blend SrcAlpha OneMinusSrcAlpha    blend factors unless a material sets
//   //!                                    _SrcBlend / _DstBlend
//   //! zwrite off | on                    depth writes (on by default)
//   //! ztest always | less | lequal       depth test (lequal by default)
//   //! passes 2                           how many passes; PASS is the index drawn
//   //! use Other/Name                     this shader is another one (header lines after
//   //!                                    it still apply)
//   //! include Other/Name                 pastes shaders/Other/Name.glslinc here
//
// Parsing needs no graphics device: the headless game registers the same descriptors.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/PropertySet.h"

namespace engine {

enum class DepthTest { LessEqual = 0, Less = 1, Always = 2 };

struct ShaderAsset {
  std::string name;
  int renderQueue = 2000;
  std::vector<std::pair<std::string, PropertyValue>> properties;
  std::vector<std::pair<std::string, std::string>> tags;
  bool blend = false;
  int srcBlend = 1;  // BlendFactor numbers
  int dstBlend = 0;
  bool zWrite = true;
  engine::DepthTest depthTest = engine::DepthTest::LessEqual;
  int passCount = 1;
  std::string source;  // both stages, header lines blanked so line numbers stay

  // The declared default of a property; null when it declares none.
  const PropertyValue* Default(std::string_view property) const;
};

class ShaderAssets {
 public:
  // The asset of a shader name, read once and kept. Null (logged once per name) when the
  // name is not a plain relative name, the file is missing or its header is malformed.
  static std::shared_ptr<const ShaderAsset> Find(std::string_view name);
  // Reads a shader from its text; `error` says why on failure. Includes and `use` lines
  // are read through Find / the assets folder.
  static std::optional<ShaderAsset> Parse(std::string_view name, std::string_view text, std::string& error);
  // Every shader under shaders/ (sorted by name) becomes a registered engine::Shader with
  // its queue, properties and tags, unless a shader of that name is already registered.
  // Answers how many were added.
  static int RegisterAll();
  // The names of every shader file under shaders/, sorted.
  static std::vector<std::string> Names();
  static void ClearCache();

  // Names: segments of letters, digits, '_', '-', '.' and spaces, separated by '/',
  // never "." or "..".
  static bool IsValidName(std::string_view name);
  // Keywords become #defines, so only identifiers pass.
  static bool IsValidKeyword(std::string_view keyword);
};

}  // namespace engine
