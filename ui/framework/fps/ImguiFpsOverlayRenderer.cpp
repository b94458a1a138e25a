/*
 * Paints the panel in layers: background, shadowed text, then the graph. Draw scales the opacity
 * of each layer by the presenter's reveal value and shifts the three rectangles together. The
 * graph goes through a small pixel grid that RebuildGraph fills from the history, and Draw refills
 * it only after InvalidateGraph or Dispose has marked it, so a frame without new samples reuses
 * the old pixels.
 */
#include "ui/framework/fps/ImguiFpsOverlayRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Gui.h"
#include "engine/math/Maths.h"

namespace Ultil::Fps {

// Width follows the longest line and height the number of lines, so a text with lines of 6 and 5
// characters at size 20 measures 6 * 0.55 * 20 = 66 by 2 * 1.2 * 20 = 48. Characters are counted
// as bytes, and an empty text is still one line high.
engine::Vector2 ImguiFpsOverlayRenderer::MeasureText(const std::string& text, int fontSize) {
  // The GUI's default font is close to monospaced at about 0.55 em per character.
  const float size = static_cast<float>(std::max(1, fontSize));
  std::size_t longest = 0, line = 0, lines = 1;
  for (char c : text) {
    if (c == '\n') {
      longest = std::max(longest, line);
      line = 0;
      ++lines;
    } else {
      ++line;
    }
  }
  longest = std::max(longest, line);
  return {static_cast<float>(longest) * 0.55f * size, static_cast<float>(lines) * 1.2f * size};
}

// Folds each pixel centre onto the nearest corner by its distance to the closest edges, then turns
// the distance from the arc into coverage with a one-pixel soft edge. At radius 1 the mask is 4 x
// 4, and the corner pixel gets 1 - 0.707 + 0.5 = 0.793, stored as 202.
std::vector<std::uint8_t> ImguiFpsOverlayRenderer::RoundedAlpha(int radius) {
  if (radius < 1) return {};
  const int n = 2 * radius + 2;
  std::vector<std::uint8_t> a(static_cast<std::size_t>(n * n));
  const float r = static_cast<float>(radius);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
      const float dx = std::min(px, static_cast<float>(n) - px), dy = std::min(py, static_cast<float>(n) - py);
      const float ex = r - std::min(dx, r), ey = r - std::min(dy, r);
      const float alpha = engine::Clamp01(r - std::sqrt(ex * ex + ey * ey) + 0.5f);
      a[static_cast<std::size_t>(j * n + i)] = static_cast<std::uint8_t>(alpha * 255.0f);
    }
  }
  return a;
}

void ImguiFpsOverlayRenderer::EnsureRound(int radius) {
  if (radius == _roundRadius) return;
  _roundRadius = radius;
  _roundTex = RoundedAlpha(radius);
}

void ImguiFpsOverlayRenderer::RebuildGraph(const IFpsHistory& history, const FpsOverlaySettings& settings) {
  _graphPixels.assign(static_cast<std::size_t>(GraphWidth * GraphHeight), engine::Color32(0, 0, 0, 0));
  const int n = history.SampleCount();
  const int good = std::max(1, settings._goodFps);
  // The warning limit is held at or below the good one, so the colour tests further down stay in
  // descending order.
  const int warn = std::max(1, std::min(settings._warningFps, settings._goodFps));
  // Leaves a fifth of headroom above the good rate, and the loop below raises it further if a
  // sample is higher, so that no bar is cut off.
  float top = std::max(1.0f, 1.2f * static_cast<float>(good));
  if (n >= 1) {
    for (int i = 0; i < n; ++i) top = std::max(top, static_cast<float>(history.GetSampleFromOldest(i)));
    for (int c = 0; c < GraphWidth; ++c) {
      const int from = std::min(n - 1, c * n / GraphWidth);
      // Each column covers at least one sample, so a history shorter than the graph repeats
      // samples across columns. With 120 samples, column 0 reads sample 0 and column 1 reads
      // samples 1 and 2.
      const int to = std::clamp((c + 1) * n / GraphWidth, from + 1, n);
      int value = history.GetSampleFromOldest(from);
      // The lowest sample of the column wins, so a single slow frame stays visible when several
      // share a column.
      for (int i = from; i < to; ++i) value = std::min(value, history.GetSampleFromOldest(i));
      const int height = std::clamp(engine::RoundToInt(static_cast<float>(value) / top * GraphHeight), 1, GraphHeight);
      const engine::Color32 bar = value >= good   ? engine::Color32(40, 220, 90, 210)
                                  : value >= warn ? engine::Color32(255, 205, 30, 210)
                                                  : engine::Color32(255, 70, 60, 230);
      for (int row = 0; row < height; ++row) _graphPixels[static_cast<std::size_t>(row * GraphWidth + c)] = bar;
    }
  }
  // The guide sits on the top row of a bar at exactly the good rate: with good = 55 and top = 66
  // the bar is 20 rows high and the line is row 19.
  const int line = std::clamp(engine::RoundToInt(static_cast<float>(good) / top * GraphHeight) - 1, 0, GraphHeight - 1);
  for (int c = 0; c < GraphWidth; ++c) {
    engine::Color32& p = _graphPixels[static_cast<std::size_t>(line * GraphWidth + c)];
    // Only empty pixels take the guide line, so bars stay in front of it.
    if (p.a == 0) p = engine::Color32(255, 255, 255, 60);
  }
  _graphDirty = false;
}

void ImguiFpsOverlayRenderer::Draw(const FpsPanelRects& rects, const FpsOverlaySettings* settings,
                                   const FpsOverlayPresenter* presenter, const IFpsHistory* history, int slideSign) {
  if (!settings || !presenter || rects.Panel.width <= 0 || rects.Panel.height <= 0) return;
  const float r = engine::Clamp01(presenter->Reveal);
  if (r <= 0.001f) return;
  // The offset shrinks to zero as the panel appears: at reveal 0.25, slide amount 0.5, height 100
  // and sign -1 it is -37.5, which is upwards.
  const float dy = (1 - r) * settings->SlideAmount() * rects.Panel.height * static_cast<float>(slideSign);
  engine::Rect panel = rects.Panel, text = rects.Text, graph = rects.Graph;
  panel.y += dy;
  text.y += dy;
  graph.y += dy;

  EnsureRound(std::clamp(engine::RoundToInt(rects.CornerRadius), 0, MaxRoundRadius));
  const float alpha = settings->BackgroundAlpha() * r;
  if (alpha > 0.002f) {
    const float f = engine::Clamp01(0.75f * presenter->Flash());
    engine::Gui::RectFilled(panel, engine::Color(0.65f * f, 0.05f * f, 0.05f * f, alpha));
  }
  if (!presenter->Text().empty() && text.width > 0 && text.height > 0) {
    const float size = static_cast<float>(std::max(1, rects.FontSize));
    const float shift = std::max(1.0f, 0.06f * size);
    // The shadow offset grows with the font but is at least one pixel, and the shadow is drawn
    // first so that the text covers it.
    engine::Gui::Label({text.x + shift, text.y + shift, text.width, text.height}, presenter->Text(),
                       engine::Color(0, 0, 0, 0.55f * r), size);
    const engine::Color c = presenter->Color();
    engine::Gui::Label(text, presenter->Text(), engine::Color(c.r, c.g, c.b, r), size);
  }
  if (rects.HasGraph && history && graph.width > 1 && graph.height > 1) {
    if (_graphDirty || _graphPixels.empty()) RebuildGraph(*history, *settings);
    // Each non-empty run of a column is drawn as one filled rectangle.
    const float cw = graph.width / GraphWidth, rh = graph.height / GraphHeight;
    for (int c = 0; c < GraphWidth; ++c) {
      for (int row = 0; row < GraphHeight;) {
        const engine::Color32 p = _graphPixels[static_cast<std::size_t>(row * GraphWidth + c)];
        int end = row + 1;
        while (end < GraphHeight && _graphPixels[static_cast<std::size_t>(end * GraphWidth + c)] == p) ++end;
        if (p.a > 0) {
          // Rows count up from the bottom while GUI y grows downwards, so the end of the run gives
          // its top edge. With height 48 a row is 2 high, and a run of rows 0 to 19 starts 8 below
          // the graph's top.
          const float y0 = graph.y + graph.height - static_cast<float>(end) * rh;
          engine::Gui::RectFilled({graph.x + static_cast<float>(c) * cw, y0, cw, static_cast<float>(end - row) * rh},
                                  engine::Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f * r));
        }
        row = end;
      }
    }
  }
}

// Puts the caches back in their initial state, so a later Draw rebuilds them instead of relying on
// cleared buffers.
void ImguiFpsOverlayRenderer::Dispose() {
  _roundTex.clear();
  _graphPixels.clear();
  _graphDirty = true;
  _roundRadius = -1;
}

}  // namespace Ultil::Fps
