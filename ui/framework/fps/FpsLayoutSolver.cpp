/*
 * Computes the overlay's pixel layout from its settings, an area and a text-measuring callback,
 * keeping no state between calls. Solve is the main path: it scales the lengths, sizes the panel
 * and font by one of two modes, places the panel in the area and splits its inside into text and
 * graph. OffsetForPanel and NearestAnchor go the other way, from a moved panel back to settings,
 * so their axis formulas must stay the inverse of the placing ones.
 */
#include "ui/framework/fps/FpsLayoutSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/math/Maths.h"

namespace Ultil::Fps {

// Flips from a bottom-left origin to a top-left one: on a 1920 high screen, y = 40 with height
// 1800 becomes 1920 - 1840 = 80.
engine::Rect FpsLayoutSolver::SafeAreaToGui(const engine::Rect& s, float screenHeight) {
  return {s.x, screenHeight - (s.y + s.height), s.width, s.height};
}

engine::Rect FpsLayoutSolver::ResolveRuntimeArea(const FpsOverlaySettings& settings) {
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const engine::Rect safe = engine::Screen::SafeArea();
  // A safe area under one pixel on either side counts as not reported, and the full screen is
  // used.
  if (settings.RespectSafeArea() && safe.width >= 1 && safe.height >= 1) return SafeAreaToGui(safe, h);
  return {0, 0, w, h};
}

// A 960 pixel high device with a reference height of 1920 gives 0.5, times the space scale; the
// floor keeps the result above zero.
float FpsLayoutSolver::ResolveScale(const FpsOverlaySettings& settings, float deviceHeightPx, float spaceScale) {
  const float base = deviceHeightPx > 0 && settings.ScaleWithScreen() ? deviceHeightPx / settings.ReferenceHeight() : 1.0f;
  return base * std::max(0.0001f, spaceScale);
}

// Without a usable measurement the text is taken as 4 by 1.2 font sizes, so size 22 gives 88 by
// 26.4.
engine::Vector2 FpsLayoutSolver::SafeMeasure(const FpsMeasure& measure, int fontSize) {
  if (measure) {
    const engine::Vector2 m = measure(fontSize);
    if (m.x > 0 && m.y > 0) return m;
  }
  const float s = static_cast<float>(fontSize);
  return {4.0f * s, 1.2f * s};
}

// Measures once at size 32 and assumes text grows in proportion to the font. A 128 by 38.4 probe
// in a 256 by 50 budget gives k = min(2, 1.30), hence size 41; rounding down keeps the estimate
// within the budget.
int FpsLayoutSolver::FitFontSize(const FpsMeasure& measure, float widthBudget, float heightBudget) {
  engine::Vector2 m = measure ? measure(ProbeFontSize) : engine::Vector2(0, 0);
  if (m.x <= 0 || m.y <= 0) {
    m = {128.0f, 38.4f};
  } else if (m.x <= 0.01f || m.y <= 0.01f) {
    return 1;
  }
  const float k = std::min(widthBudget / m.x, heightBudget / m.y);
  return std::clamp(static_cast<int>(std::floor(ProbeFontSize * k)), 1, 240);
}

namespace {
// Outer cells measure the offset inward from their own edge, the middle cell from the centre. In
// an area of 1000 from 0, a panel of 200 with offset 0.1 lands at 100, 500 or 700 for cells 0, 1
// and 2.
float PlaceAxis(int cell, float areaMin, float areaSize, float size, float offset) {
  float v;
  if (cell == 0) {
    v = areaMin + offset * areaSize;
  } else if (cell == 1) {
    v = areaMin + areaSize / 2 - size / 2 + offset * areaSize;
  } else {
    v = areaMin + areaSize - size - offset * areaSize;
  }
  // The inner max keeps the clamp's bounds in order when the panel is larger than the area; the
  // panel then starts at areaMin.
  return std::clamp(v, areaMin, std::max(areaMin, areaMin + areaSize - size));
}
// Inverse of PlaceAxis as long as its clamp did not act: a panel of 200 at 700 in cell 2 gives
// back 0.1. The caller must rule out a zero areaSize.
float OffsetAxis(int cell, float areaMin, float areaSize, float panelMin, float panelSize) {
  if (cell == 0) return (panelMin - areaMin) / areaSize;
  if (cell == 1) return ((panelMin + panelSize / 2) - (areaMin + areaSize / 2)) / areaSize;
  return ((areaMin + areaSize) - (panelMin + panelSize)) / areaSize;
}
float Fit(float value, float areaSize) {
  return value < FpsLayoutSolver::MinPanelPixels ? FpsLayoutSolver::MinPanelPixels : std::min(value, areaSize);
}
}  // namespace

engine::Rect FpsLayoutSolver::PlacePanel(FpsAnchor anchor, engine::Vector2 offset, const engine::Rect& area, float w,
                                         float h) {
  const float x = PlaceAxis(FpsOverlaySettings::HorizontalCell(anchor), area.x, area.width, w, offset.x);
  const float y = PlaceAxis(FpsOverlaySettings::VerticalCell(anchor), area.y, area.height, h, offset.y);
  return {x, y, w, h};
}

engine::Rect FpsLayoutSolver::PlacePanel(const FpsOverlaySettings& settings, const engine::Rect& area, float w, float h) {
  return PlacePanel(settings.Anchor(), settings.RegionOffset(), area, w, h);
}

engine::Vector2 FpsLayoutSolver::OffsetForPanel(FpsAnchor anchor, const engine::Rect& area, const engine::Rect& panel) {
  if (area.width <= 0 || area.height <= 0) return {0, 0};
  return {OffsetAxis(FpsOverlaySettings::HorizontalCell(anchor), area.x, area.width, panel.x, panel.width),
          OffsetAxis(FpsOverlaySettings::VerticalCell(anchor), area.y, area.height, panel.y, panel.height)};
}

int FpsLayoutSolver::CellOf(float n) { return n < 1.0f / 3.0f ? 0 : (n < 2.0f / 3.0f ? 1 : 2); }

FpsAnchor FpsLayoutSolver::NearestAnchor(const engine::Rect& area, const engine::Rect& panel) {
  if (area.width <= 0 || area.height <= 0) return FpsAnchor::TopLeft;
  const float cx = engine::Clamp01((panel.x + panel.width / 2 - area.x) / area.width);
  const float cy = engine::Clamp01((panel.y + panel.height / 2 - area.y) / area.height);
  return FpsOverlaySettings::FromCells(CellOf(cx), CellOf(cy));
}

FpsPanelRects FpsLayoutSolver::Solve(const FpsOverlaySettings* settings, const engine::Rect& area, float deviceHeightPx,
                                     float spaceScale, const FpsMeasure& measure) {
  if (!settings || area.width <= 0 || area.height <= 0) return {};
  const float scale = ResolveScale(*settings, deviceHeightPx, spaceScale);
  float pad = scale * settings->Padding();
  float corner = scale * settings->CornerRadius();
  const bool graphOn = settings->ShowGraph();
  float width, height, graphH = 0, gap = 0;
  int font;
  if (settings->SizeMode() == FpsSizeMode::FixedRegion) {
    width = Fit(settings->RegionSize().x * area.width, area.width);
    height = Fit(settings->RegionSize().y * area.height, area.height);
    // At most a quarter of the shorter side goes to each padding, so at least half of it is left
    // for content.
    pad = std::min(pad, 0.25f * std::min(width, height));
    const float innerW = std::max(1.0f, width - 2 * pad), innerH = std::max(1.0f, height - 2 * pad);
    // Graph and gap come out of the inner height before the font is fitted: 147.2 pixels leave
    // about 50 for the graph, 8.8 for the gap and 88.3 for text.
    if (graphOn) {
      graphH = 0.34f * innerH;
      gap = 0.06f * innerH;
    }
    font = FitFontSize(measure, innerW, std::max(1.0f, innerH - graphH - gap));
  } else {
    // Here the font comes first and the panel grows around the measured text, with a minimum of 7
    // font sizes of content width when a graph is shown.
    font = std::max(1, engine::RoundToInt(static_cast<float>(settings->FontSize()) * scale));
    const engine::Vector2 text = SafeMeasure(measure, font);
    const float f = static_cast<float>(font);
    if (graphOn) {
      graphH = 1.25f * f;
      gap = 0.3f * f;
      width = std::max(text.x + 2 * pad, 7 * f + 2 * pad);
    } else {
      width = text.x + 2 * pad;
    }
    height = text.y + graphH + gap + 2 * pad;
    width = Fit(width, area.width);
    height = Fit(height, area.height);
  }
  corner = std::min(corner, 0.4f * std::min(width, height));
  FpsPanelRects r;
  r.Panel = PlacePanel(*settings, area, width, height);
  const float innerW = std::max(0.0f, r.Panel.width - 2 * pad), innerH = std::max(0.0f, r.Panel.height - 2 * pad);
  r.Text = {r.Panel.x + pad, r.Panel.y + pad, innerW, innerH};
  // Fit may have cut the panel below what was asked for, so the graph is dropped when it would
  // leave no height for text.
  r.HasGraph = graphOn && innerH > graphH + gap && graphH > 1;
  if (r.HasGraph) {
    r.Text.height = innerH - graphH - gap;
    r.Graph = {r.Text.x, r.Text.y + innerH - graphH, innerW, graphH};
  }
  r.FontSize = font;
  r.CornerRadius = corner;
  return r;
}

}  // namespace Ultil::Fps
