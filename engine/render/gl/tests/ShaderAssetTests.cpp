/*
 * Covers the path from shader text to material. Parse is fed literal headers to check accepted
 * values and exact error messages, the name and keyword checks get good and bad samples, and Find
 * and RegisterAll run against the shader files in the assets folder. The cache and the Shader
 * registry are shared by the whole process, so tests that depend on a fresh read clear the cache
 * first.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/ShaderAsset.h"

namespace engine {
namespace {

TEST(ShaderAssetTest, TheHeaderGivesQueuePropertiesTagsBlendAndDepth) {
  std::string error;
  auto asset = ShaderAssets::Parse("Test/Header", R"(//! queue 3100
//! tag RenderType Transparent
//! property _Color color 1 0.5 0 1
//! property _Count float 12
//! property _Steps int 3
//! property _Params vector 1 2 3 4
//! property _MainTex texture
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite off
//! ztest always
//! passes 2
void main() {}
)",
                                   error);
  // An ASSERT is needed because the lines below dereference the optional; the parse error is
  // printed if it is empty.
  ASSERT_TRUE(asset) << error;
  EXPECT_EQ(asset->renderQueue, 3100);
  ASSERT_EQ(asset->tags.size(), 1u);
  EXPECT_EQ(asset->tags[0].second, "Transparent");
  ASSERT_EQ(asset->properties.size(), 5u);
  EXPECT_EQ(std::get<Color>(*asset->Default("_Color")), Color(1, 0.5f, 0, 1));
  // std::get throws if the value holds another type, so these lines also check that the kind word
  // chose the right alternative: "12" must arrive as a float here.
  EXPECT_EQ(std::get<float>(*asset->Default("_Count")), 12.0f);
  EXPECT_EQ(std::get<int>(*asset->Default("_Steps")), 3);
  EXPECT_EQ(std::get<Vector4>(*asset->Default("_Params")), Vector4(1, 2, 3, 4));
  EXPECT_EQ(asset->Default("_Missing"), nullptr);
  EXPECT_TRUE(asset->blend);
  EXPECT_EQ(asset->srcBlend, 5);
  EXPECT_EQ(asset->dstBlend, 10);
  EXPECT_FALSE(asset->zWrite);
  EXPECT_EQ(asset->depthTest, DepthTest::Always);
  EXPECT_EQ(asset->passCount, 2);
  // Header lines are blanked, so compiler messages keep the file's line numbers.
  EXPECT_EQ(asset->source.find("//!"), std::string::npos);
  // Eleven header lines and one code line give 12 newlines, and the empty piece after the last
  // newline adds the 13th.
  EXPECT_EQ(std::count(asset->source.begin(), asset->source.end(), '\n'), 13);
}

TEST(ShaderAssetTest, MalformedHeadersAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages are compared whole. The second case puts a blank line first to show that the reported
  // number counts plain lines as well as directives.
  const Case cases[] = {
      {"//! queue high\n", "line 1: queue needs one number"},
      {"\n//! property _Color color 1 1\n", "line 2: property needs a name, a kind and its default"},
      {"//! property _X matrix 1\n", "line 1: property needs a name, a kind and its default"},
      {"//! blend SrcAlpha Sideways\n", "line 1: blend needs two factor names or off"},
      {"//! passes 0\n", "line 1: passes needs a number from 1 to 16"},
      {"//! include ../../etc/passwd\n", "line 1: include needs a shader name"},
      {"//! colour red\n", "line 1: unknown directive 'colour'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ShaderAssets::Parse("Test/Bad", c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ShaderAssetTest, NamesAndKeywordsMustBePlain) {
  for (const char* ok : {"Sprites/Default", "Hidden/CoreModules/Transition/MaskWipe", "UI/Default"}) {
    EXPECT_TRUE(ShaderAssets::IsValidName(ok)) << ok;
  }
  // Each sample breaks one rule: empty, leading slash, parent segment, double slash, backslash,
  // parent alone, trailing slash.
  for (const char* bad : {"", "/etc/passwd", "a/../b", "a//b", "a\\b", "..", "a/"}) {
    EXPECT_FALSE(ShaderAssets::IsValidName(bad)) << bad;
  }
  EXPECT_TRUE(ShaderAssets::IsValidKeyword("TRANSITION_FADE"));
  EXPECT_TRUE(ShaderAssets::IsValidKeyword("_CZ_BLUR"));
  // A keyword becomes a #define: anything but an identifier could inject source.
  for (const char* bad : {"", "1ST", "A B", "X\n#version 450", "A;"}) {
    EXPECT_FALSE(ShaderAssets::IsValidKeyword(bad)) << bad;
  }
}

TEST(ShaderAssetTest, TheShippedShadersAreFoundByTheirNames) {
  // Forces a fresh read from disk, whatever earlier tests left in the cache.
  ShaderAssets::ClearCache();
  for (const char* name : {"Default/Lit", "Default/Unlit", "Default/Particle", "Default/Sprite", "Default/UI",
                           "Sprites/Default", "UI/Default", "Hidden/CoreModules/Transition/MaskWipe",
                           "Hidden/CoreModules/Transition/Pixelate", "Hidden/CoreModules/Transition/Dissolve",
                           "Hidden/CoreModules/Transition/Blinds", "Hidden/CoreModules/Transition/ScreenBlur"}) {
    auto asset = ShaderAssets::Find(name);
    ASSERT_TRUE(asset) << name;
    // Both stage markers must be present even in shaders that take their source through `use`,
    // since that copies the other shader's body.
    EXPECT_NE(asset->source.find("VERTEX_SHADER"), std::string::npos) << name;
    EXPECT_NE(asset->source.find("FRAGMENT_SHADER"), std::string::npos) << name;
  }
  // "use" takes the other shader and applies the lines after it.
  auto ui = ShaderAssets::Find("UI/Default");
  EXPECT_EQ(ui->renderQueue, 3000);
  EXPECT_EQ(ui->depthTest, DepthTest::Always);
  // The draw state of this shader is its own: the `ztest` of UI/Default has not leaked into it
  // through the cache.
  EXPECT_EQ(ShaderAssets::Find("Sprites/Default")->depthTest, DepthTest::LessEqual);
  // "include" pastes the shared curtain code.
  EXPECT_NE(ShaderAssets::Find("Hidden/CoreModules/Transition/Blinds")->source.find("vec4 Curtain("), std::string::npos);
}

TEST(ShaderAssetTest, AMissingShaderIsLoggedOnceAndReadsAbsent) {
  // A null left in the cache by an earlier lookup would be returned silently, and the expected log
  // entry would never appear.
  ShaderAssets::ClearCache();
  LogCapture capture;
  EXPECT_EQ(ShaderAssets::Find("Nope/Missing"), nullptr);
  // The second lookup is answered by the cached null, which is why a single error is captured.
  EXPECT_EQ(ShaderAssets::Find("Nope/Missing"), nullptr);
  EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{"[Shaders] No shader asset 'Nope/Missing'"});
}

TEST(ShaderAssetTest, RegisteringGivesMaterialsTheDeclaredDefaults) {
  // Must come before Material::Create, so that the shader and its declared defaults are known by
  // then.
  ShaderAssets::RegisterAll();
  ASSERT_TRUE(Shader::Find("Hidden/CoreModules/Transition/MaskWipe"));
  auto material = Material::Create("Hidden/CoreModules/Transition/MaskWipe");
  // The material sets nothing itself, so both factors come from the property defaults in the
  // shader's header.
  EXPECT_EQ(material->GetFloat("_SrcBlend"), 5.0f);
  EXPECT_EQ(material->GetFloat("_DstBlend"), 10.0f);
  EXPECT_EQ(material->RenderQueue(), 3000);
  // Shaders built into the engine keep their own descriptors.
  EXPECT_TRUE(Material::Create("Default/Lit")->HasProperty("_EmissionColor"));
}

}  // namespace
}  // namespace engine
