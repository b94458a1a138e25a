#include "sdk/standins/StandinAdOverlay.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"

namespace Olvane::Sdk::Standins {

void StandinAdOverlay::Open(std::string title, double seconds, std::function<void()> onClosed) {
  if (!engine::Runtime::CurrentOrNull()) return;
  auto& overlay = engine::Object::Create("StandinAdOverlay").AddComponent<StandinAdOverlay>();
  overlay.title = std::move(title);
  overlay.closesAt = engine::Time::UnscaledNowPrecise() + seconds;
  overlay.onClosed = std::move(onClosed);
}

void StandinAdOverlay::Close() {
  if (closed_) return;
  closed_ = true;
  auto action = std::move(*onClosed);
  *onClosed = nullptr;
  engine::Object::Destroy(Owner());
  if (action) action();
}

void StandinAdOverlay::OnUpdate() {
  if (engine::Time::UnscaledNowPrecise() >= closesAt) Close();
}

void StandinAdOverlay::OnGui() {
  if (closed_) return;
  const engine::Vector2 size = engine::Gui::DisplaySize();
  engine::Gui::Box(engine::Rect(0, 0, size.x, size.y), {}, engine::Color(0.05f, 0.05f, 0.1f, 0.92f));
  // The caption in a size a player reads from arm's length: a twentieth of the screen.
  const float caption = std::max(24.0f, size.y / 20.0f);
  engine::Gui::Label(engine::Rect(32.0f, size.y * 0.42f, size.x - 64.0f, caption * 1.5f), title, engine::Color::white(), caption);
  const float w = 160.0f, h = 56.0f;
  if (engine::Gui::Button(engine::Rect(size.x - w - 16.0f, 16.0f, w, h), "Close##standin-ad")) Close();
}

}  // namespace Olvane::Sdk::Standins
