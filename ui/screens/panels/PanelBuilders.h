#pragma once
// The pieces every panel composed in code is made of: a placed UI node, a text, a tinted
// image, a button with an optional caption, a hidden full-screen panel root, and the finish
// that turns a built panel into a hidden Fade view.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOutline.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "ui/framework/views/BaseView.h"

namespace Quorvel::UI::Panels {

inline constexpr engine::Vector2 Centre{0.5f, 0.5f};

// The one-sprite atlases the texts' "<sprite=0>" draws from (registered beside the UI atlas).
inline constexpr const char* TextCoinAtlas = "TextCoin";
inline constexpr const char* TextVideoAtlas = "TextVideo";

struct Place {
  engine::Vector2 min{0.5f, 0.5f};
  engine::Vector2 max{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 pos;
  engine::Vector2 size{100.0f, 100.0f};
};

// Stretched over the whole parent.
inline constexpr Place Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};

inline engine::UiRect& Node(const char* name, engine::Object& parent, const Place& p) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  auto& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors(p.min, p.max);
  r.SetPivot(p.pivot);
  r.SetAnchoredPosition(p.pos);
  r.SetSizeDelta(p.size);
  return r;
}

inline engine::UiText& Text(const char* name, engine::Object& parent, const Place& p, const char* text, float size) {
  auto& t = Node(name, parent, p).Owner().AddComponent<engine::UiText>();
  t.text = text;
  t.fontSize = size;
  t.alignment = engine::TextAlignment::Center;
  t.wordWrapping = false;
  t.raycastTarget = false;
  return t;
}

// Marks an image the builder means as a plain tinted rectangle (a backdrop, a dimmer, a bar),
// so the check that every picture names a sprite passes it by.
class PlainFill : public engine::Component {};

// A picture: the named sprite, nine-sliced when the sprite has a border.
inline engine::UiImage& Image(const char* name, engine::Object& parent, const Place& p, const char* sprite,
                              engine::Color tint = engine::Color::white()) {
  auto& i = Node(name, parent, p).Owner().AddComponent<engine::UiImage>();
  i.sprite = sprite;
  i.color = tint;
  const auto found = engine::UiAtlases::FindSprite(sprite);
  if (found && found->HasBorder()) i.type = engine::ImageType::Sliced;
  return i;
}

// A plain tinted rectangle, marked as meant.
inline engine::UiImage& Plain(const char* name, engine::Object& parent, const Place& p, engine::Color color) {
  auto& i = Node(name, parent, p).Owner().AddComponent<engine::UiImage>();
  i.color = color;
  i.Owner().AddComponent<PlainFill>();
  return i;
}

// A dark edge around a text's glyphs, so a coloured text (a price in red when the player is
// short of coins) reads on any face.
inline engine::UiOutline& EdgeText(engine::UiText& text, float width = 3.0f) {
  auto& edge = text.Owner().AddComponent<engine::UiOutline>();
  edge.effectColor = engine::Color(0.06f, 0.03f, 0.08f, 0.95f);
  edge.effectDistance = engine::Vector2(width, -width);
  text.bold = true;
  return edge;
}

// A picture centred on its parent that never takes a tap (a button's icon).
inline engine::UiImage& Icon(const char* name, engine::Object& parent, engine::Vector2 size, const char* sprite,
                             engine::Vector2 pos = {}) {
  engine::UiImage& i = Image(name, parent, {Centre, Centre, Centre, pos, size}, sprite);
  i.preserveAspect = true;
  i.raycastTarget = false;
  return i;
}

inline engine::UiButton& Button(const char* name, engine::Object& parent, const Place& p, const char* label,
                                float size, const char* sprite = "button_blue") {
  engine::UiImage& face = Image(name, parent, p, sprite);
  auto& b = face.Owner().AddComponent<engine::UiButton>();
  if (label && *label) Text("Label", face.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-16, -12}}, label, size);
  return b;
}

// A panel's box over a dim that darkens the screen under it; the dim goes first, under
// everything the panel already holds. The dim takes every pointer beside the box, so nothing
// under a panel (the cannon, the display's buttons, the menu) hears a tap meant for it. `y`
// moves the box off the centre.
inline engine::Object& PopupBox(engine::Object& root, engine::Vector2 size, float y = 0.0f) {
  Plain("Dim", root, Fill, {0.0f, 0.0f, 0.0f, 0.62f}).Transform().SetAsFirstSibling();
  return Image("Box", root, {Centre, Centre, Centre, {0, y}, size}, "panel_dark").Owner();
}

// A hidden full-screen panel root, built inactive.
inline engine::Object& PanelRoot(const char* name, engine::Object& parent) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  o.SetActive(false);
  auto& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  return o;
}

// A Fade view at alpha 0, created (activated once) and left inactive until shown.
template <class T>
T& Finish(engine::Object& root, T& view) {
  view.Type = ViewType::Fade;
  if (!view.CanvasGroup) view.CanvasGroup = engine::HandleOf(root.AddComponent<engine::CanvasGroup>());
  view.CanvasGroup->alpha = 0.0f;
  root.SetActive(true);
  root.SetActive(false);  // built, hidden until its owner shows it
  return view;
}

template <class T>
engine::Handle<T> H(T& c) {
  return engine::HandleOf(c);
}

// The portrait reference every panel is composed on. Canvases fit it inside the screen: by
// width on a phone, by height on a window wider than the reference, so no panel falls off it.
inline constexpr engine::Vector2 ReferenceSize{1080.0f, 1920.0f};

struct PanelCanvas {
  engine::Handle<engine::UiCanvas> canvas;
  engine::Handle<engine::Object> safeArea;
};

// A root overlay canvas scaled from the reference with a safe-area node under it.
inline PanelCanvas OverlayCanvas(const char* name, int sortingOrder) {
  engine::Object& root = engine::Object::Create(name);
  auto& canvas = root.AddComponent<engine::UiCanvas>();
  canvas.sortingOrder = sortingOrder;
  auto& scaler = root.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = ReferenceSize;
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;
  engine::Object& safe = Node("SafeArea", root, Fill).Owner();
  safe.AddComponent<engine::SafeAreaFitter>();
  return {engine::HandleOf(canvas), engine::HandleOf(safe)};
}

}  // namespace Quorvel::UI::Panels
