/*
 * Creates the loading screen's object tree and returns handles to its pieces. The root carries the
 * canvas, scaler, raycaster and Loading component; the cover below it carries the backdrop and
 * parents the bar and the status line. Each piece is built from the settings, then handed to the
 * slider or to Loading by handle.
 */
#include "ui/framework/loading/LoadingOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "ui/framework/loading/Loading.h"

namespace {
engine::UiRect& Node(const char* name, engine::Transform& parent) {
  engine::Object& o = engine::Object::Create(name, parent);
  return o.AddComponent<engine::UiRect>();
}
// Anchors on the parent's opposite corners with zero offsets make the rect follow the parent's
// size. It returns the same rect so that it can wrap a Node call.
engine::UiRect& Stretch(engine::UiRect& r) {
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin({0, 0});
  r.SetOffsetMax({0, 0});
  return r;
}
}  // namespace

LoadingOverlayParts LoadingOverlay::Build(const LoadingOverlaySettings& s) {
  LoadingOverlayParts parts;
  engine::Object& root = engine::Object::Create("LoadingOverlay");
  // Kept inactive until Loading has its handles, so the tree never becomes active half wired.
  root.SetActive(false);
  engine::UiCanvas& canvas = root.AddComponent<engine::UiCanvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = s.sortingOrder;
  auto& scaler = root.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;  // as the panels it covers
  root.AddComponent<engine::UiCanvasRaycaster>();

  engine::UiRect& coverRect = Stretch(Node("Cover", root.Transform()));
  engine::Object& cover = coverRect.Owner();
  // The cover has its own inactive state, so activating the root at the end still leaves backdrop,
  // bar and status hidden.
  cover.SetActive(false);
  cover.AddComponent<engine::CanvasGroup>();
  cover.AddComponent<engine::UiImage>().color = s.backdrop;

  engine::UiRect& bar = Node("Bar", cover.Transform());
  // Both anchors sit on one point, so the size delta is the bar's full size and the position is an
  // offset from the cover's centre.
  bar.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  bar.SetSizeDelta(s.barSize);
  bar.SetAnchoredPosition({0, s.barY});
  bar.Owner().AddComponent<engine::UiImage>().color = s.track;
  engine::UiSlider& slider = bar.Owner().AddComponent<engine::UiSlider>();

  engine::UiRect& fillArea = Stretch(Node("Fill Area", bar.Transform()));
  engine::UiRect& fill = Node("Fill", fillArea.Transform());
  fill.SetSizeDelta({0, 0});
  fill.Owner().AddComponent<engine::UiImage>().color = s.fill;
  slider.fillRect = engine::HandleOf(fill);

  engine::UiRect& handle = Node("Handle", bar.Transform());
  handle.SetAnchors({0, 0.5f}, {0, 0.5f});
  // Sized from the bar's height: 36 gives a square of 57.6 units, 21.6 taller than the track.
  handle.SetSizeDelta({s.barSize.y * 1.6f, s.barSize.y * 1.6f});
  engine::UiImage& handleImage = handle.Owner().AddComponent<engine::UiImage>();
  handleImage.color = s.handle;
  // The name is tested for null before the lookup, so settings may leave it out; the handle is
  // then a plain tinted image.
  if (s.handleSprite && engine::UiAtlases::FindSprite(s.handleSprite)) handleImage.sprite = s.handleSprite;

  engine::UiRect& statusRect = Node("Status", cover.Transform());
  statusRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  statusRect.SetSizeDelta({s.barSize.x, 80});
  // With the default barY of -220 this is -310. Given centred pivots, the half heights 18 and 40
  // leave 32 units between bar and text.
  statusRect.SetAnchoredPosition({0, s.barY - 90});
  engine::UiText& status = statusRect.Owner().AddComponent<engine::UiText>();
  status.fontSize = 44;
  status.alignment = engine::TextAlignment::Center;
  status.text = "Loading";

  // Sits on the root, not the cover, so its own object stays active while the container it shows
  // is hidden.
  Loading& loading = root.AddComponent<Loading>();
  loading.container = cover.GetHandle();
  loading.slider = engine::HandleOf(slider);
  loading.handleRect = engine::HandleOf(handle);
  loading.statusText = engine::HandleOf(status);
  root.SetActive(true);

  parts.loading = engine::HandleOf(loading);
  parts.root = root.GetHandle();
  parts.cover = cover.GetHandle();
  parts.bar = engine::HandleOf(bar);
  parts.fill = engine::HandleOf(fill);
  parts.handle = engine::HandleOf(handle);
  parts.status = engine::HandleOf(status);
  return parts;
}
