#pragma once
// Serves break and impact palettes by object type.

#include "core/ObjectType.h"
#include "feel/effects/FxPalette.h"

namespace Quorvel::Fx {

class IFxPaletteSource {
 public:
  virtual ~IFxPaletteSource() = default;
  // Each answers whether the palette handed back is active.
  virtual bool TryGetBreakPalette(Objects::ObjectType type, FxPalette& palette) const = 0;
  virtual bool TryGetImpactPalette(Objects::ObjectType type, FxPalette& palette) const = 0;
};

}  // namespace Quorvel::Fx
