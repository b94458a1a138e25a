#pragma once
// What the game program sets up before its runtime's first scene, headless or in a window:
// this machine's device profile, then the load hooks of the performance layer, the effect
// palettes, the debris runtime and the booster catalog.

namespace Quorvel::App {

class ProgramStart {
 public:
  ProgramStart() = delete;

  // Once, before the first runtime (and before the window writes its graphics device name
  // into the profile).
  static void Prepare();
  // The names of the load hooks Prepare registers.
  static constexpr const char* PaletteCacheHook = "Fx.FxPaletteConfig.ResetCache";
};

}  // namespace Quorvel::App
