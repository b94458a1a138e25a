#pragma once
// Draws the overlay on the immediate-mode debug GUI: a rounded translucent background that
// turns dark red during a hitch flash, the text with a drop shadow, and a 64 x 24 bar graph
// of the history. The graph and the rounded corner are kept as 8-bit RGBA pixel buffers,
// rebuilt only when marked (graph) or when the radius changes (corner).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "ui/framework/fps/FpsLayoutSolver.h"
#include "ui/framework/fps/FpsOverlayPresenter.h"
#include "ui/framework/fps/FpsSampler.h"

namespace Ultil::Fps {

class IFpsOverlayRenderer {
 public:
  virtual ~IFpsOverlayRenderer() = default;
  virtual engine::Vector2 MeasureText(const std::string& text, int fontSize) = 0;
  virtual void InvalidateGraph() = 0;
  virtual void Draw(const FpsPanelRects& rects, const FpsOverlaySettings* settings, const FpsOverlayPresenter* presenter,
                    const IFpsHistory* history, int slideSign) = 0;
};

class ImguiFpsOverlayRenderer final : public IFpsOverlayRenderer {
 public:
  static constexpr int GraphWidth = 64;
  static constexpr int GraphHeight = 24;
  static constexpr int MaxRoundRadius = 24;

  ~ImguiFpsOverlayRenderer() override { Dispose(); }
  engine::Vector2 MeasureText(const std::string& text, int fontSize) override;
  void InvalidateGraph() override { _graphDirty = true; }
  void Draw(const FpsPanelRects& rects, const FpsOverlaySettings* settings, const FpsOverlayPresenter* presenter,
            const IFpsHistory* history, int slideSign) override;
  void Dispose();

  // The graph's pixels, rows counted from the bottom.
  const std::vector<engine::Color32>& GraphPixels() const { return _graphPixels; }
  void RebuildGraph(const IFpsHistory& history, const FpsOverlaySettings& settings);
  // The rounded-corner alpha mask (n = 2R + 2 pixels a side; empty below radius 1).
  static std::vector<std::uint8_t> RoundedAlpha(int radius);
  int RoundRadius() const { return _roundRadius; }

 private:
  void EnsureRound(int radius);

  std::vector<std::uint8_t> _roundTex;
  int _roundRadius = -1;
  std::vector<engine::Color32> _graphPixels;
  bool _graphDirty = true;
};

}  // namespace Ultil::Fps
