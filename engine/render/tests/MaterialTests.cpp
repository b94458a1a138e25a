/*
 * Checks how material properties are named, stored, converted and copied, and who owns the result.
 * Names map to integer ids, and override blocks keep values by id. A material starts from its
 * shader's defaults and then keeps its own state, so changing a copy leaves the source alone. A
 * renderer shares the material it is given until GetMaterial is called, which makes a copy for
 * that renderer; its override block is a further layer that does not touch the material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(PropertyIds, SameNameSameIdAcrossCalls) {
  const int color = PropertyToId("_Color");
  EXPECT_EQ(PropertyToId("_Color"), color);
  EXPECT_NE(PropertyToId("_BaseColor"), color);
  // Ids start above zero, so zero and negative numbers can stand for no property.
  EXPECT_GT(color, 0);
  EXPECT_EQ(PropertyName(color), "_Color");
  EXPECT_EQ(PropertyName(-4), "");
}

// Values read back as another kind convert where they can.
struct ConversionCase {
  const char* name;
  // Its alternative decides which setter the test calls; the three fields below are what each
  // getter should then return.
  PropertyValue stored;
  float asFloat;
  int asInt;
  Color asColor;
};

class PropertyConversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(PropertyConversions, ReadBackAcrossKinds) {
  PropertyOverrides set;
  const int id = PropertyToId("_Value");
  const ConversionCase& c = GetParam();
  // The stored value goes in through the setter for its own type, then is read back through all
  // three getters.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The branches must be if constexpr: the lambda is compiled once per alternative, and a
        // plain if would also have to compile SetFloat for a colour or a texture.
        if constexpr (std::is_same_v<T, float>) set.SetFloat(id, v);
        if constexpr (std::is_same_v<T, int>) set.SetInt(id, v);
        if constexpr (std::is_same_v<T, Color>) set.SetColor(id, v);
        if constexpr (std::is_same_v<T, Vector4>) set.SetVector(id, v);
        if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) set.SetTexture(id, v);
      },
      c.stored);
  EXPECT_FLOAT_EQ(set.GetFloat(id), c.asFloat);
  EXPECT_EQ(set.GetInt(id), c.asInt);
  EXPECT_EQ(set.GetColor(id), c.asColor);
}

// Floats lose their fraction toward zero, so 2.75 gives 2 and -1.5 gives -1. 1e20 does not fit an
// int, and a plain cast would be undefined, so it reads as 0. Numbers read as a colour give the
// default colour, and colours or vectors read as numbers give 0. A vector becomes a colour
// component by component without clamping, so 4 stays 4.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyConversions,
    ::testing::Values(ConversionCase{"float", PropertyValue(2.75f), 2.75f, 2, Color()},
                      ConversionCase{"negative_float_truncates", PropertyValue(-1.5f), -1.5f, -1, Color()},
                      ConversionCase{"huge_float_int_is_zero", PropertyValue(1e20f), 1e20f, 0, Color()},
                      ConversionCase{"int", PropertyValue(7), 7.0f, 7, Color()},
                      ConversionCase{"color", PropertyValue(Color(0.1f, 0.2f, 0.3f, 0.4f)), 0.0f, 0, Color(0.1f, 0.2f, 0.3f, 0.4f)},
                      ConversionCase{"vector_as_color", PropertyValue(Vector4(1, 2, 3, 4)), 0.0f, 0, Color(1, 2, 3, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Materials, StartFromTheShaderAndKeepTheirOwnState) {
  auto shader = std::make_shared<Shader>(
      "Test/Blendable", 2000,
      std::vector<std::pair<std::string, PropertyValue>>{{"_Color", Color::white()}, {"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f}},
      std::vector<std::pair<std::string, std::string>>{{"RenderType", "Opaque"}});
  // Create looks shaders up by name, so registration has to come first.
  Shader::Register(shader);
  auto source = Material::Create("Test/Blendable");
  EXPECT_TRUE(source->HasProperty("_SrcBlend"));
  EXPECT_FALSE(source->HasProperty("_Surface"));
  EXPECT_EQ(source->RenderQueue(), 2000);
  EXPECT_EQ(source->GetTag("RenderType"), "Opaque");
  EXPECT_EQ(source->GetTag("Missing", "fallback"), "fallback");

  // A blended variant made from a copy leaves the source untouched.
  auto variant = std::make_shared<Material>(*source);
  variant->name = source->name + " (Dissolve)";
  variant->SetRenderQueue(3000);
  variant->SetFloat("_SrcBlend", 5.0f);
  variant->SetFloat("_DstBlend", 10.0f);
  variant->EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
  // Enabling twice stores the keyword once, and disabling one that was not enabled does nothing.
  variant->EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
  variant->DisableKeyword("_ALPHATEST_ON");
  variant->SetOverrideTag("RenderType", "Transparent");
  variant->SetShaderPassEnabled("ShadowCaster", false);
  variant->SetShaderPassEnabled("DepthOnly", false);
  // Disabling is not counted: after two calls, the single enable further down switches the pass
  // back on.
  variant->SetShaderPassEnabled("DepthOnly", false);

  EXPECT_EQ(variant->RenderQueue(), 3000);
  EXPECT_EQ(variant->EnabledKeywords(), std::vector<std::string>{"_SURFACE_TYPE_TRANSPARENT"});
  EXPECT_EQ(variant->GetTag("RenderType"), "Transparent");
  EXPECT_FALSE(variant->GetShaderPassEnabled("ShadowCaster"));
  EXPECT_TRUE(variant->GetShaderPassEnabled("Forward"));
  variant->SetShaderPassEnabled("DepthOnly", true);
  EXPECT_TRUE(variant->GetShaderPassEnabled("DepthOnly"));

  EXPECT_EQ(source->RenderQueue(), 2000);
  EXPECT_FLOAT_EQ(source->GetFloat("_SrcBlend"), 1.0f);
  EXPECT_FALSE(source->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_EQ(source->GetTag("RenderType"), "Opaque");

  // A negative queue drops the material's own value, and the shader's 2000 shows through again.
  variant->SetRenderQueue(-1);
  EXPECT_EQ(variant->RenderQueue(), 2000);

  // Copies values and enabled keywords over the source's own, so the DstBlend of 10 replaces its
  // 0.
  source->CopyPropertiesFrom(*variant);
  EXPECT_FLOAT_EQ(source->GetFloat("_DstBlend"), 10.0f);
  EXPECT_TRUE(source->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_EQ(source->RenderQueue(), 2000);  // queue, tags and passes are not properties
}

// An unknown shader name is survivable: the caller still gets a material, empty but carrying the
// requested name. A null shader pointer throws.
TEST(Materials, UnknownShaderWarnsAndNullShaderThrows) {
  LogCapture log;
  auto m = Material::Create("Nope/NotThere");
  EXPECT_EQ(m->Shader()->Name(), "Nope/NotThere");
  EXPECT_TRUE(m->IsEmpty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(Shader::Find("Nope/NotThere"), nullptr);
  EXPECT_THROW(Material(std::shared_ptr<const Shader>()), std::invalid_argument);
  ASSERT_NE(Shader::Find("Default/Sprite"), nullptr);
  EXPECT_EQ(Shader::Find("Default/Sprite")->RenderQueue(), Shader::TransparentQueue);
}

// Gives each test a runtime to create objects in and one material for renderers to share.
class RendererMaterials : public ::testing::Test {
 protected:
  Runtime rt;
  std::shared_ptr<Material> shared = Material::Create("Default/Lit");
};

TEST_F(RendererMaterials, InstanceIsMadeOnceAndSharedStaysUntouched) {
  auto& a = Object::Create("a").AddComponent<MeshRenderer>();
  auto& b = Object::Create("b").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The first call copies the shared material and makes the copy this renderer's own. Later calls
  // return that same copy, and SharedMaterial reports it from then on.
  auto instance = a.GetMaterial();
  ASSERT_NE(instance, shared);
  EXPECT_EQ(a.GetMaterial(), instance);
  EXPECT_EQ(instance->name, "Default/Lit (Instance)");
  instance->SetColor("_Color", Color::red());
  EXPECT_EQ(shared->GetColor("_Color"), Color::white());
  // The other renderer still points at the original, so a change made through one instance does
  // not show on it.
  EXPECT_EQ(b.SharedMaterial(), shared);
  EXPECT_EQ(a.SharedMaterial(), instance);

  // A clone shares what its source holds and makes its own copy when asked.
  Object& clone = Object::Instantiate(a.Owner());
  auto* c = clone.GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  // Cloning does not copy the material: both renderers hold the same instance until the clone asks
  // for its own.
  EXPECT_EQ(c->SharedMaterial(), instance);
  auto cloneInstance = c->GetMaterial();
  EXPECT_NE(cloneInstance, instance);
  // A copy of an instance carries the suffix once, not twice.
  EXPECT_EQ(cloneInstance->name, "Default/Lit (Instance)");
  // The clone's copy is taken from the instance, so it starts with the red set there and not the
  // shared white.
  EXPECT_EQ(cloneInstance->GetColor("_Color"), Color::red());

  a.SetSharedMaterial(shared);
  EXPECT_NE(a.GetMaterial(), instance);  // a fresh copy of the newly assigned material
  // With no material assigned there is nothing to copy, and the result is null.
  EXPECT_EQ(MeshRenderer().GetMaterial(), nullptr);
}

// The block passes by value both ways, so neither the caller's block nor the one read back is tied
// to the renderer.
TEST_F(RendererMaterials, OverrideBlockIsCopiedInAndOut) {
  auto& r = Object::Create("r").AddComponent<MeshRenderer>();
  r.SetSharedMaterial(shared);
  EXPECT_FALSE(r.HasPropertyOverrides());
  PropertyOverrides block;
  block.SetColor("_Color", Color(1, 1, 1, 0.25f));
  r.SetPropertyOverrides(block);
  block.Clear();  // the renderer kept its own copy
  PropertyOverrides read;
  r.GetPropertyOverrides(read);
  EXPECT_TRUE(r.HasPropertyOverrides());
  EXPECT_EQ(read.GetColor("_Color"), Color(1, 1, 1, 0.25f));
  EXPECT_EQ(shared->GetColor("_Color"), Color::white());
  r.ClearPropertyOverrides();
  // Reading replaces what the target held: the colour from the earlier read is gone and the block
  // comes back empty.
  r.GetPropertyOverrides(read);
  EXPECT_FALSE(r.HasPropertyOverrides());
  EXPECT_TRUE(read.IsEmpty());
}

TEST_F(RendererMaterials, AnEditedBlockIsChangedInPlaceAndCounts) {
  auto& r = Object::Create("r").AddComponent<MeshRenderer>();
  const int tint = PropertyToId("_Tint"), offset = PropertyToId("_Offset"), fade = PropertyToId("_Fade");
  // A renderer without a block gets one by the edit alone.
  r.EditPropertyOverrides().SetFloat(fade, 0.5f);
  EXPECT_TRUE(r.HasPropertyOverrides());
  PropertyOverrides block;
  block.SetColor(tint, Color(1, 0, 0, 1));
  block.SetVector(offset, Vector4(1, 2, 3, 4));
  // Replaces the whole block, including the fade of 0.5 set above. If it merged instead, fade
  // would hold the first place below.
  r.SetPropertyOverrides(block);
  // As a get, the changes and a set: a held id keeps its place, a new one goes last.
  PropertyOverrides& edited = r.EditPropertyOverrides();
  // Offset is already second and is overwritten there; fade is no longer held, so it is appended
  // third.
  edited.SetVector(offset, Vector4(5, 6, 7, 8));
  edited.SetFloat(fade, 0.25f);
  PropertyOverrides read;
  r.GetPropertyOverrides(read);
  ASSERT_EQ(read.Values().size(), 3u);
  EXPECT_EQ(read.Values()[0].first, tint);
  EXPECT_EQ(read.Values()[1].first, offset);
  EXPECT_EQ(read.Values()[2].first, fade);
  EXPECT_EQ(read.GetColor(tint), Color(1, 0, 0, 1));
  EXPECT_EQ(read.GetVector(offset), Vector4(5, 6, 7, 8));
  EXPECT_FLOAT_EQ(read.GetFloat(fade), 0.25f);
  EXPECT_EQ(block.GetVector(offset), Vector4(1, 2, 3, 4)) << "the block set earlier was copied in";
  r.ClearPropertyOverrides();
  EXPECT_FALSE(r.HasPropertyOverrides());
  (void)r.EditPropertyOverrides();
  // The edit call creates the block even when nothing is written, so this reports that a block
  // exists, not that it holds values.
  EXPECT_TRUE(r.HasPropertyOverrides());
}

}  // namespace
}  // namespace engine
