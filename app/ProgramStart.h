#pragma once
// What the game program sets up before its runtime's first scene, headless or in a window:
// this machine's device profile, then the install hooks of the performance layer and the
// debris runtime. What they install, and every cache of the game's assets, belongs to the
// runtime, so nothing needs resetting between runs.

namespace Quorvel::App {

class ProgramStart {
 public:
  ProgramStart() = delete;

  // Once, before the first runtime (and before the window writes its graphics device name
  // into the profile).
  static void Prepare();
};

}  // namespace Quorvel::App
