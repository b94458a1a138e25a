#pragma once
// The effect palettes by object type: the asset "config/FxPalette.json" (colours as
// "#RRGGBB" or "#RRGGBBAA" texts), or, when it is missing, the coded defaults derived from
// the base colours of FxPaletteDefaults. Served through IFxPaletteSource from a table
// indexed by the type's value, built on first use.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "feel/effects/IFxPaletteSource.h"

namespace Quorvel::Fx {

class FxPaletteDefaults {
 public:
  static constexpr float ImpactStrength = 0.55f;
  static constexpr float Variation = 0.15f;
  static const std::pair<Objects::ObjectType, std::string_view> BaseColors[13];
  // Each type with its parsed colour (transparent black when the text does not parse).
  static std::vector<std::pair<Objects::ObjectType, engine::Color>> Entries();
};

class FxPaletteConfig final : public IFxPaletteSource {
 public:
  static constexpr const char* ResourceName = "FxPalette";

  struct Entry {
    Objects::ObjectType type{};
    bool enabled = true;
    bool locked = false;  // kept when base colours are applied again
    engine::Color baseColor = engine::Color::white();
    FxPalette palette{engine::Color::white(), engine::Color::white(), engine::Color::white(), 0.0f, 0.15f};
  };

  const std::vector<Entry>& Entries() const { return _entries; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool value);
  float GlobalStrength() const { return _globalStrength; }
  void SetGlobalStrength(float value);
  bool TintImpacts() const { return _tintImpacts; }
  void SetTintImpacts(bool value) { _tintImpacts = value; }
  float ImpactStrength() const { return _impactStrength; }
  void SetImpactStrength(float value);

  bool TryGetBreakPalette(Objects::ObjectType type, FxPalette& palette) const override;
  bool TryGetImpactPalette(Objects::ObjectType type, FxPalette& palette) const override;

  Entry* Find(Objects::ObjectType type);
  Entry& GetOrAdd(Objects::ObjectType type);
  bool SetFromBase(Objects::ObjectType type, const engine::Color& baseColor, bool respectLock);
  void ApplyDefaults();
  void Invalidate() { _built = false; }

  // The current runtime's source: the asset, else the coded defaults; kept in the runtime
  // until ResetCache, so two runtimes share none. Without a runtime a new, unkept one.
  static std::shared_ptr<const IFxPaletteSource> LoadSource();
  // Forgets the current runtime's source.
  static void ResetCache();
  // Reads the asset's JSON over `config`; false when it is missing or not an object.
  static bool TryLoad(FxPaletteConfig& config);

 private:
  void EnsureLookup() const;

  bool _enabled = true;
  float _globalStrength = 1.0f;
  bool _tintImpacts = true;
  float _impactStrength = 0.55f;
  std::vector<Entry> _entries;
  mutable std::vector<FxPalette> _lookup;
  mutable std::vector<bool> _has;
  mutable bool _built = false;
};

}  // namespace Quorvel::Fx
