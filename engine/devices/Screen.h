#pragma once
// The screen the game draws on: size in pixels, the safe area (origin at the bottom
// left, y up), orientation, dots per inch (0 when unknown) and brightness. Headless runs
// start as a 1080 × 1920 portrait phone screen at full brightness; tests and the window set
// the values (the window may ignore the brightness).

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
 public:
  static int Width();
  static int Height();
  // Sizes below 1 are raised to 1. The safe area becomes the whole screen.
  static void SetSize(int width, int height);

  static Rect SafeArea();
  // Clipped to the screen.
  static void SetSafeArea(const Rect& area);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  static float Dpi();
  static void SetDpi(float dpi);  // negative reads as 0

  // 0 (dark) to 1 (full); values outside are clamped, a non-finite one is ignored.
  static float Brightness();
  static void SetBrightness(float brightness);

  static void Reset();
};

}  // namespace engine
