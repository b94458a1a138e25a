/*
 * Answers the engine's requests for sprite atlases by tag, through a provider that can be
 * replaced. Bootstrap picks the low-resolution suffix from device memory, supplies a
 * resource-backed provider if none is set, and subscribes to the request event. Each request then
 * goes to OnAtlasRequested, which tries the suffixed name first when a suffix is active and falls
 * back to the plain tag. Provider, suffix and subscription live in one static State.
 */
#include "kits/presentation/buildconfig/atlas/AtlasLateBinding.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"

namespace CoreModules::AtlasKit {

QV_CONFIG_FIELDS(AtlasKitRuntimeSettings, enableLateBinding, resourcesFolder, lowResSuffix, lowResMemoryThresholdMb);

void SanitizeConfig(AtlasKitRuntimeSettings& s) {
  // A negative threshold becomes 0, which turns the low-resolution variant off, since no reported
  // memory lies below it.
  engine::ClampConfigField("lowResMemoryThresholdMb", s.lowResMemoryThresholdMb, 0, 1048576);
}

namespace {

struct State {
  std::shared_ptr<IAtlasProvider> provider;
  std::string suffix;
  bool registered = false;
  engine::Action<const std::string&, engine::UiAtlasBinding> handler;
};

State& S() {
  static State state;
  return state;
}

void Register() {
  State& s = S();
  // Bootstrap and SetProvider both end here, in either order and repeatedly; the flag keeps the
  // event at one handler, so a request is answered once.
  if (s.registered) return;
  s.registered = true;
  // Kept in the state so that ResetForTests can remove this same handler.
  s.handler = engine::Action<const std::string&, engine::UiAtlasBinding>(
      [](const std::string& tag, engine::UiAtlasBinding bind) { AtlasLateBinding::OnAtlasRequested(tag, bind); });
  engine::UiAtlases::AtlasRequested().Add(s.handler);
}

// Installed from this file so that linking the kit's binding brings its hook.
const bool installed = [] {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "AtlasLateBinding", [] { AtlasLateBinding::Bootstrap(); });
  return true;
}();

}  // namespace

ResourcesAtlasProvider::ResourcesAtlasProvider(const std::string& folder) {
  // Trailing slashes are stripped before one is added: "Atlases///" becomes "Atlases/". An empty
  // folder, or one of slashes alone, becomes "" and names the resource root.
  std::string f = folder;
  while (!f.empty() && f.back() == '/') f.pop_back();
  _folder = f.empty() ? std::string() : f + "/";
}

void ResourcesAtlasProvider::Load(const std::string& tag, std::function<void(std::shared_ptr<engine::UiSpriteAtlas>)> onLoaded) {
  if (!onLoaded) return;
  const std::string name = _folder + tag;
  // A missing atlas reads as none without the engine's malformed-atlas warning.
  if (!engine::Resources::LoadText("ui/" + name)) {
    // The callback still runs, with null, because OnAtlasRequested depends on that answer to start
    // its fallback or log the failure.
    onLoaded(nullptr);
    return;
  }
  onLoaded(engine::UiSpriteAtlas::Load(name));
}

void AtlasLateBinding::Bootstrap() {
  AtlasKitRuntimeSettings settings;
  if (!engine::Resources::TryLoadConfig(AtlasKitRuntimeSettings::ResourcesName, settings)) return;
  Bootstrap(&settings);
}

void AtlasLateBinding::Bootstrap(const AtlasKitRuntimeSettings* settings) {
  if (!settings || !settings->enableLateBinding) return;
  State& s = S();
  const int memory = engine::DeviceInfo::SystemMemorySize();
  // A reading below 1 counts as unknown and keeps full resolution. With a threshold of 3072, 2048
  // selects "_SD" but 3072 itself does not, as the comparison is strict.
  s.suffix = !settings->lowResSuffix.empty() && memory >= 1 && memory < settings->lowResMemoryThresholdMb ? settings->lowResSuffix
                                                                                                            : std::string();
  // A provider installed earlier through SetProvider wins over the settings' folder.
  if (!s.provider) s.provider = std::make_shared<ResourcesAtlasProvider>(settings->resourcesFolder);
  Register();
}

void AtlasLateBinding::SetProvider(std::shared_ptr<IAtlasProvider> provider) {
  if (!provider) throw std::invalid_argument("provider");
  // Replaces any current provider and subscribes even if the settings never enabled the kit. The
  // suffix is left alone, so it stays empty until a Bootstrap sets one.
  S().provider = std::move(provider);
  Register();
}

const std::string& AtlasLateBinding::ActiveSuffix() { return S().suffix; }
bool AtlasLateBinding::Registered() { return S().registered; }

void AtlasLateBinding::ResetForTests() {
  State& s = S();
  // Must come before the state is overwritten, since the handler needed for removal is stored
  // there.
  if (s.registered) engine::UiAtlases::AtlasRequested().Remove(s.handler);
  s = State();
}

void AtlasLateBinding::OnAtlasRequested(const std::string& tag, const engine::UiAtlasBinding& bind) {
  State& s = S();
  if (!s.provider) {
    engine::Log::Warning("[AtlasKit] Atlas '" + tag + "' được yêu cầu nhưng chưa có IAtlasProvider.");
    return;
  }
  // Tag and callback are captured by value, so a provider may answer after this function has
  // returned. On failure the binding is not called; only a warning is logged.
  auto finish = [tag, bind](std::shared_ptr<engine::UiSpriteAtlas> atlas) {
    if (atlas) {
      if (bind) bind(std::move(atlas));
    } else {
      engine::Log::Warning("[AtlasKit] Không nạp được atlas '" + tag + "'. Sprite sẽ hiển thị trống.");
    }
  };
  if (!s.suffix.empty()) {
    auto provider = s.provider;
    // The lambda holds its own provider pointer, so the fallback asks the same provider even if
    // SetProvider swaps it meanwhile. With "_SD", a request for "Shop" asks for "Shop_SD", then
    // "Shop"; a missing variant logs nothing here, only a failure of the plain tag does.
    provider->Load(tag + s.suffix, [provider, tag, bind, finish](std::shared_ptr<engine::UiSpriteAtlas> low) {
      if (low) {
        if (bind) bind(std::move(low));
        return;
      }
      provider->Load(tag, finish);
    });
    return;
  }
  s.provider->Load(tag, finish);
}

}  // namespace CoreModules::AtlasKit
