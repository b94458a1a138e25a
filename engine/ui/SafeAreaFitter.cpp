/*
 * Converts the screen's safe area into anchor fractions on the node's UiRect, and remembers the
 * inputs so that repeated calls return early.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/devices/Screen.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

void SafeAreaFitter::OnEnable() {
  // The negative size matches no real safe area, so the first Refit after enabling applies the
  // anchors again.
  applied_ = Rect(0, 0, -1, -1);
  UiLayout::Current().AddFitter(*this);
}

void SafeAreaFitter::OnDisable() {
  if (UiLayout* layout = UiLayout::CurrentOrNull()) layout->RemoveFitter(*this);
}

void SafeAreaFitter::Refit() {
  const Rect safe = Screen::SafeArea();
  const int w = Screen::Width(), h = Screen::Height();
  if (safe == applied_ && w == width_ && h == height_) return;
  UiRect* node = GetComponent<UiRect>();
  // Returning before the inputs are recorded makes later calls retry until a UiRect exists.
  if (!node) return;
  applied_ = safe;
  width_ = w;
  height_ = h;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  node->SetAnchors(Vector2(safe.xMin() / fw, safe.yMin() / fh), Vector2(safe.xMax() / fw, safe.yMax() / fh));
  node->SetSizeDelta(Vector2::zero());
  node->SetAnchoredPosition(Vector2::zero());
}

}  // namespace engine
