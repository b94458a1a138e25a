#pragma once
// Sprite atlases handed to the engine when it asks for them by tag: loaded from the
// engine's resources, with a low-resolution variant first on devices with little memory.
// Installs itself before the first scene only when "AtlasKitRuntimeSettings" switches it on.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/UiSpriteAtlas.h"

namespace CoreModules::AtlasKit {

// These thresholds are the atlas kit's own (see the README).
struct AtlasKitRuntimeSettings {
  static constexpr const char* ResourcesName = "AtlasKitRuntimeSettings";
  bool enableLateBinding = false;
  std::string resourcesFolder = "Atlases";
  std::string lowResSuffix = "_SD";
  int lowResMemoryThresholdMb = 3072;
};

class IAtlasProvider {
 public:
  virtual ~IAtlasProvider() = default;
  virtual void Load(const std::string& atlasTag, std::function<void(std::shared_ptr<engine::UiSpriteAtlas>)> onLoaded) = 0;
};

class ResourcesAtlasProvider final : public IAtlasProvider {
 public:
  explicit ResourcesAtlasProvider(const std::string& folder);
  void Load(const std::string& atlasTag, std::function<void(std::shared_ptr<engine::UiSpriteAtlas>)> onLoaded) override;
  const std::string& Folder() const { return _folder; }

 private:
  std::string _folder;
};

class AtlasLateBinding {
 public:
  // The load hook: reads the settings asset and installs when it is on.
  static void Bootstrap();
  // The same from given settings (none: the kit stays off).
  static void Bootstrap(const AtlasKitRuntimeSettings* settings);
  // A missing provider throws std::invalid_argument("provider").
  static void SetProvider(std::shared_ptr<IAtlasProvider> provider);
  static const std::string& ActiveSuffix();
  static bool Registered();
  static void ResetForTests();
  // The answer to one request (public for the engine's event and for tests).
  static void OnAtlasRequested(const std::string& tag, const engine::UiAtlasBinding& bind);
};

}  // namespace CoreModules::AtlasKit
