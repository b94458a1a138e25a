#include "kits/haptics/HapticDebugConsole.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/format/DateTime.h"
#include "engine/gui/Gui.h"
#include "kits/haptics/HapticManager.h"

namespace HapticKit::DebugTools {
namespace {

using Handler = engine::Action<HapticType, HapticIntensity, const std::string&>;

}  // namespace

void HapticDebugConsole::OnEnable() {
  if (HapticManager* m = HapticManager::Instance()) {
    *_played = m->OnHapticPlayed().Listen(Handler(this, &HapticDebugConsole::HandleHapticPlayed));
  }
}

// No manager is made just to leave it: the token does nothing once the manager is gone.
void HapticDebugConsole::OnDisable() { _played->Reset(); }

void HapticDebugConsole::HandleHapticPlayed(HapticType, HapticIntensity, const std::string& message) {
  const auto now = engine::DateTime::FromTicks(engine::Time::LocalNowTicks());
  // Appended, not "[" + ...: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
  std::string line = "[";
  line += now.ToString("HH:mm:ss.fff");
  line += "] ";
  line += message;
  _logQueue.push_back(std::move(line));
  while (static_cast<int>(_logQueue.size()) > std::max(_maxLogs, 0)) _logQueue.pop_front();
  _scrollPos.y = std::numeric_limits<float>::max();
}

void HapticDebugConsole::InitStyles() {
  _logStyle.fontSize = static_cast<float>(_fontSize);
  _isStylesInitialized = true;
}

void HapticDebugConsole::OnGui() {
  using engine::Gui;
  using engine::Rect;
  if (!_showConsole) return;
  if (!_isStylesInitialized) InitStyles();
  if (Gui::Button(Rect(10.0f, 10.0f, 150.0f, 50.0f), "Toggle Haptic Log")) _showConsole = false;

  const engine::Vector2 display = Gui::DisplaySize();
  const Rect area(10.0f, 70.0f, 0.8f * display.x, 0.4f * display.y);
  Gui::Box(area, {}, _boxStyle.background);
  // A scroll view pinned by the scroll position: the stored value is clamped to the content.
  const float lineHeight = _logStyle.fontSize + 4.0f;
  const float content = lineHeight * static_cast<float>(_logQueue.size());
  const float maxScroll = std::max(0.0f, content - area.height);
  _scrollPos.y = std::clamp(_scrollPos.y, 0.0f, maxScroll);
  float y = area.y - _scrollPos.y;
  for (const std::string& line : _logQueue) {
    if (y >= area.y - 0.5f && y + lineHeight <= area.yMax() + 0.5f) {
      Gui::Label(Rect(area.x + 4.0f, y, area.width - 8.0f, lineHeight), line, _logStyle.color, _logStyle.fontSize);
    }
    y += lineHeight;
  }
}

}  // namespace HapticKit::DebugTools
