/*
 * Builds a full-screen page with a caption and a close button, and reports once when it closes.
 * Open assembles the object tree and hands the deadline and callback to the overlay component on
 * its root. From there either a click on the button or OnUpdate reaching the deadline leads to
 * Close, which destroys the tree and then runs the callback.
 */
#include "sdk/standins/StandinAdOverlay.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Olvane::Sdk::Standins {

namespace {

engine::UiRect& Node(const char* name, engine::Object& parent, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  auto& r = o.AddComponent<engine::UiRect>();
  // Both anchors and the pivot share one point, so size is the real size and pos the offset from
  // that point. The close button, at {1, 1} with -30 and width 260, spans x 790 to 1050 on a page
  // 1080 wide.
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

engine::UiText& Label(engine::Object& parent, const std::string& text, float size) {
  engine::Object& o = engine::Object::Create("Label", parent.Transform());
  auto& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  auto& t = o.AddComponent<engine::UiText>();
  t.text = text;
  t.fontSize = size;
  t.alignment = engine::TextAlignment::Center;
  // The label covers its whole parent; as a raycast target it would catch the clicks meant for the
  // button under it.
  t.raycastTarget = false;
  return t;
}

}  // namespace

void StandinAdOverlay::Open(std::string title, double seconds, std::function<void()> onClosed) {
  // Without a running engine nothing opens and onClosed is not called.
  if (!engine::Runtime::CurrentOrNull()) return;
  engine::Object& root = engine::Object::Create("StandinAdOverlay");
  root.SetActive(false);
  auto& canvas = root.AddComponent<engine::UiCanvas>();
  canvas.sortingOrder = SortingOrder;
  auto& scaler = root.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;  // its close button stays on a wide window
  root.AddComponent<engine::UiCanvasRaycaster>();

  // Opaque over the whole screen: nothing of the game shows and no pointer passes.
  engine::Object& page = engine::Object::Create("Page", root.Transform());
  auto& pageRect = page.AddComponent<engine::UiRect>();
  pageRect.SetAnchors({0, 0}, {1, 1});
  pageRect.SetSizeDelta({0, 0});
  page.AddComponent<engine::UiImage>().color = engine::Color(0.05f, 0.05f, 0.1f, 1.0f);
  // The caption in a size a player reads from arm's length: a twentieth of the screen.
  Label(Node("Title", page, {0.5f, 0.5f}, {}, {1000, 200}).Owner(), title, 96);

  engine::Object& close = Node("Close", page, {1, 1}, {-30, -30}, {260, 110}).Owner();
  close.AddComponent<engine::UiImage>().color = engine::Color(0.35f, 0.35f, 0.42f, 1.0f);
  auto& button = close.AddComponent<engine::UiButton>();
  Label(close, "Close", 48);

  auto& overlay = root.AddComponent<StandinAdOverlay>();
  // Moved only now, since the caption above still needed the text.
  overlay.title = std::move(title);
  // Unscaled time, so a game paused by its time scale does not hold the ad open. Opened at 12.0
  // for 3 seconds, it closes in the first update at or after 15.0.
  overlay.closesAt = engine::Time::UnscaledNowPrecise() + seconds;
  overlay.onClosed = std::move(onClosed);
  overlay.closeButton = engine::HandleOf(button);
  button.OnClick().Add(engine::Action<>(&overlay, &StandinAdOverlay::Close));
  root.SetActive(true);
}

void StandinAdOverlay::Close() {
  // A click and the deadline may both arrive; the first one wins, so the callback runs once.
  if (closed_) return;
  closed_ = true;
  // Taken into a local so that the call below does not depend on the component being destroyed.
  auto action = std::move(*onClosed);
  *onClosed = nullptr;
  engine::Object::Destroy(Owner());
  if (action) action();
}

void StandinAdOverlay::OnUpdate() {
  if (engine::Time::UnscaledNowPrecise() >= closesAt) Close();
}

void StandinAdOverlay::OnDestroy() {
  // The click binding holds a plain pointer to this overlay and must go with it. The button may
  // have been destroyed earlier, hence the check through its handle.
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Remove(engine::Action<>(this, &StandinAdOverlay::Close));
}

}  // namespace Olvane::Sdk::Standins
