#pragma once
// Places the overlay panel at one of nine anchors inside the layout area and splits it into
// text and graph rectangles; the inverse turns a placed panel back into an anchor and offset.

#include <functional>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "ui/framework/fps/FpsOverlaySettings.h"

namespace Ultil::Fps {

struct FpsPanelRects {
  engine::Rect Panel, Text, Graph;
  bool HasGraph = false;
  int FontSize = 0;
  float CornerRadius = 0;
};

// Measures the current text at a font size.
using FpsMeasure = std::function<engine::Vector2(int fontSize)>;

class FpsLayoutSolver {
 public:
  static constexpr int ProbeFontSize = 32;
  static constexpr float MinPanelPixels = 16;

  static engine::Rect ResolveRuntimeArea(const FpsOverlaySettings& settings);
  static engine::Rect SafeAreaToGui(const engine::Rect& safeArea, float screenHeight);
  static float ResolveScale(const FpsOverlaySettings& settings, float deviceHeightPx, float spaceScale);
  static int FitFontSize(const FpsMeasure& measure, float widthBudget, float heightBudget);
  static engine::Vector2 SafeMeasure(const FpsMeasure& measure, int fontSize);
  static engine::Rect PlacePanel(const FpsOverlaySettings& settings, const engine::Rect& area, float width, float height);
  static engine::Rect PlacePanel(FpsAnchor anchor, engine::Vector2 normalizedOffset, const engine::Rect& area, float width,
                                 float height);
  static engine::Vector2 OffsetForPanel(FpsAnchor anchor, const engine::Rect& area, const engine::Rect& panel);
  static FpsAnchor NearestAnchor(const engine::Rect& area, const engine::Rect& panel);
  static int CellOf(float normalized);
  static FpsPanelRects Solve(const FpsOverlaySettings* settings, const engine::Rect& area, float deviceHeightPx,
                             float spaceScale, const FpsMeasure& measure);
};

}  // namespace Ultil::Fps
