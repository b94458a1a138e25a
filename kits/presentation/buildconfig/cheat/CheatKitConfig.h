#pragma once
// How the hidden developer panel is revealed (taps inside a screen zone within a time
// window) and which sections it offers. Compiled only into development builds.

#ifdef QV_DEVELOPMENT

#include <array>
#include <memory>
#include <string>

#include "engine/math/Rect.h"

namespace CoreModules::CheatKit {

enum class CheatRevealZone {
  TopCenter = 0, TopLeft = 1, TopRight = 2, TopStrip = 3, BottomLeft = 10, BottomCenter = 11, BottomRight = 12,
  LeftEdge = 20, RightEdge = 21, Center = 30, FullScreen = 90, Custom = 100
};

struct CheatRevealZones {
  static constexpr float EdgeBand = 0.18f, BottomBand = 0.15f, SideBand = 0.12f;
  static const engine::Rect DefaultRect;
  static const std::array<CheatRevealZone, 11> AllPresets;

  static engine::Rect ToNormalizedRect(CheatRevealZone zone, const engine::Rect& custom);
  static engine::Rect Sanitize(const engine::Rect& rect);
  static bool TryMatchPreset(const engine::Rect& rect, CheatRevealZone& zone, float tolerance = 0.005f);
  static engine::Rect FitToSafeArea(const engine::Rect& norm, const engine::Rect& safeNorm);
  static std::string DisplayName(CheatRevealZone zone);
};

struct CheatKitConfig {
  static constexpr const char* ResourcePath = "CheatKitConfig";
  static constexpr int UnsetZone = -1;

  int revealTaps = 5;
  float revealWindow = 1.5f;
  CheatRevealZone revealZone = static_cast<CheatRevealZone>(UnsetZone);
  engine::Rect revealRegion{0.3f, 0.82f, 0.4f, 0.18f};
  bool fitToSafeArea = false;
  bool revealFeedback = true;
  int feedbackFromTap = 2;
  bool startVisible = false;
  bool includeLevelSelect = true;
  bool includeGameControl = true;
  bool includePerformance = true;

  // The asset from the engine's resources, or the code defaults when it is missing.
  static std::shared_ptr<CheatKitConfig> GetOrDefault();
  void EnsureMigrated();
  engine::Rect ResolveRevealRect();
  // Run when the asset is edited.
  void OnValidate();
};

}  // namespace CoreModules::CheatKit

#endif  // QV_DEVELOPMENT
