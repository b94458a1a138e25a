#pragma once
// The base of the kit's configuration assets. OnValidate is called after the asset's
// values were set (by the loader, or by code that changed them) and clamps them.

namespace CoreModules::SaveLoadSystem {

class ConfigBase {
 public:
  virtual ~ConfigBase() = default;
  virtual void OnValidate() {}
};

}  // namespace CoreModules::SaveLoadSystem
