/*
 * Finds the transition shaders, builds one material per shader on first use and keeps it in a
 * static slot that all effects share. A read passes from the slot to shader resolution, then to
 * registration, and only then to creation, because the shader has to be registered with its
 * properties before a material is made from it. The device tier is cached in the same lazy way,
 * and both caches last until they are explicitly cleared or replaced.
 */
#include "kits/presentation/transitions/effects/TransitionMaterials.h"

#include "engine/devices/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/resources/Resources.h"

namespace CoreModules::TransitionSystem::Effects {

namespace {

struct Slot {
  std::shared_ptr<engine::Material> material;
};

// The name check comes first, so a name that is not valid is never turned into a resource path.
bool AssetExists(const std::string& name) {
  return engine::ShaderAssets::IsValidName(name) && engine::Resources::LoadText("shaders/" + name + ".glsl").has_value();
}

// Makes sure the engine knows the shader's declared properties before a material is made.
void EnsureRegistered(const std::string& name) {
  // A shader that is already registered is left as it is. If there is no asset either, this
  // returns silently and the material is still requested by name.
  if (engine::Shader::Find(name)) return;
  if (auto asset = engine::ShaderAssets::Find(name)) {
    engine::Shader::Register(std::make_shared<engine::Shader>(name, asset->renderQueue, asset->properties, asset->tags));
  }
}

std::shared_ptr<engine::Material> Make(const std::string& shaderName) {
  auto m = engine::Material::Create(shaderName);
  m->name = shaderName;
  return m;
}

// Returns a reference to the slot's own pointer, not a copy, so a reference held across Reset
// reads null afterwards. The fallback material is kept in the slot too: the error is logged once,
// and the real shader is not looked for again until a Reset.
const std::shared_ptr<engine::Material>& Get(Slot& slot, const char* name) {
  if (!slot.material) {
    if (auto resolved = TransitionMaterials::ResolveShader(name)) {
      EnsureRegistered(*resolved);
      slot.material = Make(*resolved);
    } else {
      engine::Log::Error(std::string("[TransitionSystem] Shader not found: '") + name +
                         "'. Ensure the TransitionSystem shaders are included in the build (they live under Shaders/).");
      EnsureRegistered("UI/Default");
      slot.material = Make("UI/Default");
    }
  }
  return slot.material;
}

Slot& MaskWipeSlot() { static Slot s; return s; }
Slot& PixelateSlot() { static Slot s; return s; }
Slot& DissolveSlot() { static Slot s; return s; }
Slot& BlindsSlot() { static Slot s; return s; }
Slot& BubblesSlot() { static Slot s; return s; }
Slot& CannonSlot() { static Slot s; return s; }
Slot& BlurSlot() { static Slot s; return s; }

std::optional<DeviceTierLevel>& CachedTier() {
  static std::optional<DeviceTierLevel> tier;
  return tier;
}

}  // namespace

std::optional<std::string> TransitionMaterials::ResolveShader(const std::string& name) {
  if (engine::Shader::Find(name) && AssetExists(name)) return name;
  if (AssetExists(name)) return name;
  const auto slash = name.find_last_of('/');
  // Only the last segment is kept, so "Hidden/CoreModules/Transition/MaskWipe" becomes
  // "Transitions/MaskWipe", looked up as "shaders/Transitions/MaskWipe.glsl". A name without a
  // slash is appended whole.
  const std::string own = std::string(TransitionShaderNames::KitFolder) + (slash == std::string::npos ? name : name.substr(slash + 1));
  if (AssetExists(own)) return own;
  return std::nullopt;
}

const std::shared_ptr<engine::Material>& TransitionMaterials::MaskWipe() { return Get(MaskWipeSlot(), TransitionShaderNames::MaskWipe); }
const std::shared_ptr<engine::Material>& TransitionMaterials::Pixelate() { return Get(PixelateSlot(), TransitionShaderNames::Pixelate); }
const std::shared_ptr<engine::Material>& TransitionMaterials::Dissolve() { return Get(DissolveSlot(), TransitionShaderNames::Dissolve); }
const std::shared_ptr<engine::Material>& TransitionMaterials::Blinds() { return Get(BlindsSlot(), TransitionShaderNames::Blinds); }
const std::shared_ptr<engine::Material>& TransitionMaterials::Bubbles() { return Get(BubblesSlot(), TransitionShaderNames::Bubbles); }
const std::shared_ptr<engine::Material>& TransitionMaterials::CannonZoom() { return Get(CannonSlot(), TransitionShaderNames::CannonZoom); }

std::shared_ptr<engine::Material> TransitionMaterials::ScreenBlur() {
  Slot& slot = BlurSlot();
  if (!slot.material) {
    auto resolved = ResolveShader(TransitionShaderNames::ScreenBlur);
    if (!resolved) return nullptr;
    EnsureRegistered(*resolved);
    slot.material = Make(*resolved);
  }
  return slot.material;
}

void TransitionMaterials::Reset() {
  // Every slot has to be listed here, or its material would survive a reset. Reset between
  // transitions: an effect looks its material up again in Apply and would get a new one without
  // the values set by Prepare.
  for (Slot* s : {&MaskWipeSlot(), &PixelateSlot(), &DissolveSlot(), &BlindsSlot(), &BubblesSlot(), &CannonSlot(), &BlurSlot()})
    s->material = nullptr;
}

// Accepts a null material and then does nothing.
void TransitionProps::SetKeyword(engine::Material* material, const char* keyword, bool enabled) {
  if (material) material->SetKeyword(keyword, enabled);
}

void TransitionProps::SetOffscreenBlend(engine::Material& material) {
  material.SetFloat(SrcBlend, 1.0f);
  material.SetFloat(DstBlend, 0.0f);
}

void TransitionProps::SetCanvasBlend(engine::Material& material) {
  material.SetFloat(SrcBlend, 5.0f);
  material.SetFloat(DstBlend, 10.0f);
}

// The order of the tests matters. Memory below 1 counts as unknown and gives Mid before the
// processors are looked at. After that, fewer than five processors means Low however much memory
// there is: 8192 with 4 is Low, 3072 with 8 is Mid, and 4096 with 8 is High.
DeviceTierLevel DeviceTier::Classify() {
  const int memory = engine::DeviceInfo::SystemMemorySize();
  const int processors = engine::DeviceInfo::ProcessorCount();
  if (memory < 1) return DeviceTierLevel::Mid;
  if (memory < 2048 || processors < 5) return DeviceTierLevel::Low;
  if (memory >= 4096) return DeviceTierLevel::High;
  return DeviceTierLevel::Mid;
}

DeviceTierLevel DeviceTier::Current() {
  auto& tier = CachedTier();
  // Classified once; later reads return the stored tier until Override changes it.
  if (!tier) tier = Classify();
  return *tier;
}

void DeviceTier::Override(std::optional<DeviceTierLevel> tier) { CachedTier() = tier; }

}  // namespace CoreModules::TransitionSystem::Effects
