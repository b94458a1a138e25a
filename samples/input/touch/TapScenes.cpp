// The tap scenes: tap buttons and a tap card, double-tap zoom, gems and like button,
// long-tap context and quick-action menus, and hover tooltips.

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiOutline.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/touch/DoubleTapSamples.h"
#include "samples/input/touch/HoverSamples.h"
#include "samples/input/touch/LongTapSamples.h"
#include "samples/input/touch/TapSamples.h"
#include "samples/input/touch/TouchScenes.h"
#include "samples/input/touch/TouchSupport.h"

namespace Samples::Touch {

using namespace CoreModules::InputManagerSystem::UI;
using namespace CoreModules::InputManagerSystem::Examples;

namespace {

// An inactive element with an image, for components that read their scene values at creation.
engine::Object& Element(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                        engine::Transform* parent = nullptr) {
  engine::Object& o = CentredImage(ctx, name, centre, size, parent).Owner();
  // The caller adds components and fills their fields first, and must activate the object itself
  // as its last step.
  o.SetActive(false);
  return o;
}

// Returns the button still inactive so that the caller can set further fields. The name serves
// three ends: it is the object's name, the caption, and the text noted with each event.
TapButton& Button(SampleContext& ctx, const std::string& name, engine::Vector2 centre, TapButton::ButtonType type) {
  engine::Object& o = Element(ctx, name, centre, {220.0f, 100.0f});
  // White labels on the blue button; the button's state colours tint the sprite.
  Skin(o, Sprites::Button);
  // Created with empty text, as the caption comes from _buttonLabel below. Its name, such as
  // "ConfirmButtonLabel", is what the confirm-flow script looks up. At 200 x 60 it leaves 10 units
  // free at each side of the 220 x 100 button and 20 above and below.
  engine::UiText& label = CentredText(ctx, name + "Label", {0.0f, 0.0f}, {200.0f, 60.0f}, {}, &o.Transform());
  label.fontSize = 26.0f;
  label.wordWrapping = false;
  label.alignment = engine::TextAlignment::Center;
  // "Tap again to confirm" is wider than the button at 26: it is sized down to fit.
  label.enableAutoSizing = true;
  label.fontSizeMin = 14.0f;
  label.fontSizeMax = label.fontSize;
  // Sits under the button: the button's lower edge is at -50 and this box runs from -60 to -100,
  // so the countdown never covers the caption.
  engine::UiText& cooldown = CentredText(ctx, name + "Cooldown", {0.0f, -80.0f}, {200.0f, 40.0f}, {}, &o.Transform());
  cooldown.fontSize = 24.0f;
  cooldown.alignment = engine::TextAlignment::Center;
  // The tap handler shares the object with the button. _tapHandler itself is not filled in here.
  o.AddComponent<UITapHandler>();
  TapButton& b = o.AddComponent<TapButton>();
  b._buttonType = type;
  b._buttonLabel = name;
  b._backgroundImage = engine::HandleOf(*o.GetComponent<engine::UiImage>());
  b._buttonText = engine::HandleOf(label);
  b._cooldownText = engine::HandleOf(cooldown);
  b._clickSound = Clip("Click");
  b._doubleTapSound = Clip("DoubleTap");
  b._tripleTapSound = Clip("TripleTap");
  b._errorSound = Clip("Error");
  // The listener copies the name. The parameter is a reference, usually to a temporary string that
  // is gone once this function returns, while the events fire much later.
  b.OnButtonClicked += [name](TapButton*) { Note("Clicked", 0.0, name); };
  b.OnButtonDoubleTapped += [name](TapButton*) { Note("DoubleTapped", 0.0, name); };
  b.OnButtonTripleTapped += [name](TapButton*) { Note("TripleTapped", 0.0, name); };
  return b;
}

void BuildTapButtons(SampleContext& ctx) {
  TapButton& click = Button(ctx, "ClickButton", {200.0f, 400.0f}, TapButton::ButtonType::Normal);
  // Has to be set before the loop below activates the button. This is the one button of the four
  // with a cooldown.
  click._enableCooldown = true;
  TapButton& twice = Button(ctx, "DoubleButton", {480.0f, 400.0f}, TapButton::ButtonType::DoubleTap);
  TapButton& confirm = Button(ctx, "ConfirmButton", {760.0f, 400.0f}, TapButton::ButtonType::Confirmation);
  TapButton& secret = Button(ctx, "SecretButton", {1040.0f, 400.0f}, TapButton::ButtonType::Secret);
  // Activation comes last, once each button has its fields. The centres are 280 apart and the
  // buttons 220 wide, which leaves gaps of 60, so a tap at one centre cannot land on its
  // neighbour.
  for (TapButton* b : {&click, &twice, &confirm, &secret}) b->Owner().SetActive(true);
  // The operation may run long after the scene was built, so it holds a handle and checks it
  // instead of keeping the reference, which would dangle if the button had been destroyed.
  ctx.AddOperation("DisableClick", [h = engine::HandleOf(click)] {
    if (TapButton* b = h.Get()) b->SetEnabled(false);
  });
}

// The order in which the children are created is the order in which they are drawn, so moving a
// block here changes what covers what. The images among them give up raycasts, which leaves taps
// to the card's own image, on the object that has the tap handler.
void BuildTapCard(SampleContext& ctx) {
  engine::Object& card = Element(ctx, "Card", {640.0f, 360.0f}, {200.0f, 300.0f});
  // Back to front: the selection border round the card, the rarity frame, the faces, the star.
  engine::UiImage& border = CentredImage(ctx, "SelectionBorder", {0.0f, 0.0f}, {228.0f, 328.0f}, &card.Transform());
  Skin(border, Sprites::Button, RoleColor(Role::Selected));
  border.raycastTarget = false;
  engine::UiImage& frame = CentredImage(ctx, "RarityFrame", {0.0f, 0.0f}, {212.0f, 312.0f}, &card.Transform());
  frame.raycastTarget = false;
  engine::UiImage& front = CentredImage(ctx, "FrontFace", {0.0f, 0.0f}, {200.0f, 300.0f}, &card.Transform());
  Skin(front, Sprites::Panel);
  front.raycastTarget = false;
  // The front shows once the card has turned half round: turned half round itself, it reads
  // the right way then instead of mirrored.
  front.Owner().Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  // A child of the front face, so it is turned, shown and hidden together with that face.
  engine::UiText& cardName = CentredText(ctx, "CardName", {0.0f, 100.0f}, {180.0f, 40.0f}, {}, &front.Transform());
  // Created after the front and of the same size, so it covers the front wherever both are active.
  // It needs no turn of its own, as it faces the viewer while the card is unturned.
  engine::UiImage& back = CentredImage(ctx, "BackFace", {0.0f, 0.0f}, {200.0f, 300.0f}, &card.Transform());
  Skin(back, Sprites::Button);
  back.raycastTarget = false;
  engine::UiImage& star = CentredImage(ctx, "FavoriteIcon", {80.0f, 130.0f}, {30.0f, 30.0f}, &card.Transform());
  Skin(star, Sprites::Star);
  star.raycastTarget = false;
  card.AddComponent<UITapHandler>();
  TapCard& c = card.AddComponent<TapCard>();
  c._frontFace = front.Owner().GetHandle();
  c._backFace = back.Owner().GetHandle();
  c._frontImage = engine::HandleOf(front);
  c._backImage = engine::HandleOf(back);
  c._cardNameText = engine::HandleOf(cardName);
  c._selectionBorder = engine::HandleOf(border);
  c._favoriteIcon = star.Owner().GetHandle();
  c._rarityFrame = engine::HandleOf(frame);
  // Written straight into the field, not through SetCardData, because the card is still inactive
  // and reads its data when it comes alive. Both sprite names stay empty; the faces were given
  // their sprites above.
  c._cardData = {7, "Ember Drake", "Breathes fire.", "", "", TapCard::CardType::Epic, 40, false};
  c._flipSound = Clip("Flip");
  c._selectSound = Clip("Select");
  c._favoriteSound = Clip("Favorite");
  c.OnCardFlipped += [](TapCard*, bool up) { Note("Flipped", up ? 1.0 : 0.0); };
  c.OnCardSelected += [](TapCard*) { Note("Selected"); };
  c.OnCardDeselected += [](TapCard*) { Note("Deselected"); };
  c.OnCardFavorited += [](TapCard* t) { Note("Favorited", t->Data().IsFavorite ? 1.0 : 0.0); };
  // Last on purpose: the handles, data, sounds and listeners are all in place before the component
  // wakes.
  card.SetActive(true);
}

void BuildCardZoom(SampleContext& ctx) {
  // The zoomed card lands in the middle at twice its size (240 x 360): the panel's art sits
  // under it there and the description below it, clear of the card.
  engine::UiRect& panel = CentredNode(ctx, "DetailPanel", {640.0f, 360.0f}, {600.0f, 560.0f});
  panel.Owner().AddComponent<engine::CanvasGroup>();
  Skin(panel.Owner(), Sprites::Panel).raycastTarget = false;
  engine::UiImage& detail = CentredImage(ctx, "DetailImage", {0.0f, 20.0f}, {200.0f, 300.0f}, &panel.Transform());
  // Spans y 110 to 160 on screen (360 - 225, plus or minus 25). The zoomed card ends at 180 and
  // the panel at 80, so the text fits between the two.
  engine::UiText& description = CentredText(ctx, "Description", {0.0f, -225.0f}, {500.0f, 50.0f}, {}, &panel.Transform());
  // The card's face under its art (the zoom gives the card the art's sprite).
  engine::UiImage& face = CentredImage(ctx, "ZoomCardFace", {200.0f, 200.0f}, {120.0f, 180.0f});
  Skin(face, Sprites::ButtonWarm);
  face.raycastTarget = false;
  engine::Object& card = Element(ctx, "ZoomCard", {200.0f, 200.0f}, {120.0f, 180.0f});
  Skin(card, Sprites::ButtonWarm);
  card.AddComponent<UIDoubleTapHandler>();
  DoubleTapCardZoom& zoom = card.AddComponent<DoubleTapCardZoom>();
  zoom._detailPanel = panel.Owner().GetHandle();
  zoom._detailCardImage = engine::HandleOf(detail);
  zoom._descriptionText = engine::HandleOf(description);
  zoom._zoomInSound = Clip("ZoomIn");
  zoom._zoomOutSound = Clip("ZoomOut");
  card.SetActive(true);
  // Called after activation, unlike the field assignments above, so it acts on a card that is
  // already running.
  zoom.SetCardData("starOn", "A star card.");
  ctx.AddOperation("ZoomOut", [h = engine::HandleOf(zoom)] {
    // A double tap works in both directions, so the IsZoomed check is needed: without it, running
    // this operation on a card at rest would zoom it in.
    if (DoubleTapCardZoom* z = h.Get(); z && z->IsZoomed()) z->OnDoubleTap();
  });
}

void BuildGems(SampleContext& ctx) {
  // Three gems stand 160 apart and the fourth 380 from the third. From the middle gem at 560 the
  // nearest edges of its neighbours are 100 away (160 less the radius of 60), and that of Gem3 is
  // 480 away. The script needs a blast that reaches the first distance and not the second, so keep
  // both in mind when moving a gem.
  const engine::Vector2 at[] = {{400.0f, 360.0f}, {560.0f, 360.0f}, {720.0f, 360.0f}, {1100.0f, 360.0f}};
  const engine::Color colours[] = {
      RoleColor(Role::Target), RoleColor(Role::Player), RoleColor(Role::Highlight), RoleColor(Role::Accent)};
  for (int i = 0; i < 4; ++i) {
    engine::Object& gem = Element(ctx, "Gem" + std::to_string(i), at[i], {120.0f, 120.0f});
    Skin(gem, Sprites::Dot, colours[i]);
    gem.AddComponent<UIDoubleTapHandler>();
    // Radius 60 matches the 120-unit sprite, so the collider's edge is the visible edge of the
    // gem.
    gem.AddComponent<engine::CircleCollider2D>().SetRadius(60.0f);
    DoubleTapGemExplosion& g = gem.AddComponent<DoubleTapGemExplosion>();
    g._chargeSound = Clip("Charge");
    g._explosionSound = Clip("Explosion");
    g._flashSprite = "sparkle";
    gem.SetActive(true);
  }
}

void BuildLike(SampleContext& ctx) {
  engine::UiImage& heart = CentredImage(ctx, "Heart", {640.0f, 420.0f}, {100.0f, 100.0f});
  Skin(heart, HeartSprite);
  // The heart lies inside the area of the like button, so it gives up raycasts and leaves the taps
  // to the button.
  heart.raycastTarget = false;
  // The count shows the scene's starting likes from the first frame.
  engine::UiText& count = ctx.Label("LikeCount", 540.0f, 300.0f, 200.0f, 60.0f, "41");
  count.alignment = engine::TextAlignment::Center;
  // A touch area much larger than the heart: it covers x 490 to 790 and y 210 to 510, so a tap at
  // the scene's centre counts even though the heart is drawn higher up.
  engine::Object& button = Element(ctx, "LikeButton", {640.0f, 360.0f}, {300.0f, 300.0f});
  // Alpha 0 hides the image but keeps it in place to receive taps; removing or disabling it would
  // take the touch area away.
  button.GetComponent<engine::UiImage>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  button.AddComponent<UIDoubleTapHandler>();
  DoubleTapLikeButton& like = button.AddComponent<DoubleTapLikeButton>();
  like._heartIcon = engine::HandleOf(heart);
  like._likeCountText = engine::HandleOf(count);
  // Must agree with the "41" written into the label above, otherwise the number would jump by more
  // than one at the first like. The script expects 42 afterwards.
  like._likeCount = 41;
  button.SetActive(true);
}

// A menu template: a node holding an empty container child.
engine::Object& MenuTemplate(const std::string& name, const std::string& container, engine::Vector2 size) {
  engine::Object& t = engine::Object::CreateTemplate(name);
  t.AddComponent<engine::UiRect>().SetSizeDelta(size);
  // The container has to stay the first child, because BuildQuickAction finds it with GetChild(0)
  // to give it a layout.
  engine::Object& c = engine::Object::Create(container, t.Transform());
  c.AddComponent<engine::UiRect>().SetSizeDelta(size);
  engine::Object::Create("Placeholder", c.Transform()).AddComponent<engine::UiRect>();
  return t;
}

void BuildContextMenu(SampleContext& ctx) {
  engine::Object& menu = MenuTemplate("ContextMenu", "ActionContainer", {300.0f, 300.0f});
  engine::Object& o = Element(ctx, "ContextTarget", {640.0f, 360.0f}, {200.0f, 200.0f});
  Skin(o, Sprites::Button);
  // At 220 units against the target's 200, the ring's box stands out 10 on each side. As a child
  // of the target it is created inactive along with it.
  engine::UiImage& ring = CentredImage(ctx, "ProgressRing", {0.0f, 0.0f}, {220.0f, 220.0f}, &o.Transform());
  // The hold fills the ring round the target (the handler sets its fill and colour).
  Skin(ring, Sprites::Ring);
  ring.type = engine::ImageType::Filled;
  ring.fillMethod = engine::FillMethod::Radial360;
  // Starts empty, so no progress shows before the first hold.
  ring.fillAmount = 0.0f;
  ring.raycastTarget = false;
  UILongTapHandler& handler = o.AddComponent<UILongTapHandler>();
  handler._progressRing = engine::HandleOf(ring);
  LongTapContextMenu& m = o.AddComponent<LongTapContextMenu>();
  m._contextMenuPrefab = menu.GetHandle();
  m._menuCanvas = engine::HandleOf(ctx.Canvas());
  // The order sets the place on the radial menu. Three actions are 120 degrees apart, which puts
  // Share, the second, at 120 degrees, where the script taps.
  for (const char* name : {"Copy", "Share", "Delete"}) {
    LongTapContextMenu::ContextMenuAction a;
    a.actionName = name;
    a.icon = "icon_plus";
    // Capturing the bare pointer is fine here: it points to a string literal, which lives as long
    // as the program. The listener is added before the action is moved into the list.
    a.onAction += [name] { Note("ContextAction", 0.0, name); };
    m._menuActions.push_back(std::move(a));
  }
  o.SetActive(true);
}

void BuildQuickAction(SampleContext& ctx) {
  engine::Object& menu = MenuTemplate("QuickActionMenu", "ButtonContainer", {300.0f, 100.0f});
  // Added to the template rather than to an opened menu, so that menus made from it have the
  // layout from the start.
  menu.Transform().GetChild(0)->Owner().AddComponent<Samples::RowLayout>();  // the buttons side by side
  // The bubble under the message; the message's own image is the hold's progress fill.
  Skin(CentredImage(ctx, "BubbleBackground", {640.0f, 300.0f}, {300.0f, 120.0f}), Sprites::Button);
  engine::Object& o = Element(ctx, "MessageBubble", {640.0f, 300.0f}, {300.0f, 120.0f});
  engine::UiImage& fill = *o.GetComponent<engine::UiImage>();
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  // White is set on the text returned by the call; the text is a child of the message and so is
  // drawn over the fill.
  CentredText(ctx, "MessageText", {0.0f, 0.0f}, {260.0f, 40.0f}, "See you at eight?", &o.Transform()).color =
      engine::Color::white();
  o.AddComponent<UILongTapHandler>();
  LongTapQuickAction& q = o.AddComponent<LongTapQuickAction>();
  q._actionMenuPrefab = menu.GetHandle();
  for (const char* name : {"Reply", "Forward"}) {
    LongTapQuickAction::QuickAction a;
    a.actionName = name;
    a.onAction += [name] { Note("QuickAction", 0.0, name); };
    q._actions.push_back(std::move(a));
  }
  o.SetActive(true);
}

// A tooltip's line: one line of text across the panel, which never takes the hover (a
// tooltip under the pointer must not).
void TooltipLine(engine::Object& l, engine::Vector2 at, float width, float fontSize = 18.0f) {
  engine::UiRect& r = l.AddComponent<engine::UiRect>();
  r.SetAnchoredPosition(at);
  // The height of 36 goes with the step of 40 between rows that both templates use, which leaves 4
  // units between lines. The width comes from the caller, 20 less than the panel's.
  r.SetSizeDelta({width, 36.0f});
  engine::UiText& t = l.AddComponent<engine::UiText>();
  t.fontSize = fontSize;
  t.wordWrapping = false;
  t.alignment = engine::TextAlignment::Left;
  t.raycastTarget = false;
}

// The title takes the item's colour, which may be dark: a light rim keeps it readable on the
// panel. The description is a sentence: it wraps within the panel.
void ReadableLines(const engine::Handle<engine::UiText>& title, const engine::Handle<engine::UiText>& description) {
  // Both handles are checked, so a template without a title or a description just skips that part.
  // They must be filled before this is called, as an empty handle would leave its line unstyled.
  if (engine::UiText* t = title.Get()) {
    auto& rim = t->Owner().AddComponent<engine::UiOutline>();
    rim.effectColor = {0.92f, 0.92f, 1.0f, 0.9f};
  }
  if (engine::UiText* d = description.Get()) d->wordWrapping = true;
}

// The item tooltip template: a TooltipUI over six labels.
engine::Object& ItemTooltipTemplate() {
  engine::Object& t = engine::Object::CreateTemplate("ItemTooltip");
  engine::UiRect& panel = t.AddComponent<engine::UiRect>();
  panel.SetSizeDelta({300.0f, 240.0f});
  // Placed by its top-left corner beside the pointer (the item keeps it on screen by that corner).
  panel.SetPivot({0.0f, 1.0f});
  Skin(t, Sprites::Panel).raycastTarget = false;
  // Twelve lines of text in the panel's height.
  StackedLines& stack = t.AddComponent<StackedLines>();
  stack.padding = 6.0f;
  stack.gap = 1.0f;
  TooltipUI& ui = t.AddComponent<TooltipUI>();
  // Drives both the line's name and its place: row 0 is "Line0" at y 100, row 1 "Line1" at 60, and
  // row 5 "Line5" at -100.
  int row = 0;
  // Goes over pointers to the component's handles, so each assignment in the loop fills a field of
  // the TooltipUI. The order of the list gives the names, and the hover script relies on the
  // subtitle being "Line1".
  for (auto* label : {&ui._titleText, &ui._subtitleText, &ui._statsText, &ui._requirementsText, &ui._descriptionText,
                      &ui._valueText}) {
    engine::Object& l = engine::Object::Create("Line" + std::to_string(row), t.Transform());
    // The row is increased here, after the name above was built from it, so a line's name and
    // position use the same number.
    TooltipLine(l, {0.0f, 100.0f - 40.0f * static_cast<float>(row++)}, 280.0f, 14.0f);
    *label = engine::HandleOf(*l.GetComponent<engine::UiText>());
  }
  ReadableLines(ui._titleText, ui._descriptionText);
  return t;
}

void BuildHoverItem(SampleContext& ctx) {
  engine::Input::Script().SetMousePresent(true);  // hovering needs a mouse
  engine::Object& tooltip = ItemTooltipTemplate();
  // Stands out 8 units on each side of the 120-unit slot. It is created before the slot, so it
  // lies behind it and shows as a rim.
  engine::UiImage& border = CentredImage(ctx, "RarityBorder", {640.0f, 360.0f}, {136.0f, 136.0f});
  Skin(border, Sprites::ButtonIdle);  // tinted in the item's rarity colour
  border.raycastTarget = false;
  engine::Object& o = Element(ctx, "ItemSlot", {640.0f, 360.0f}, {120.0f, 120.0f});
  Skin(o, Sprites::Slot);
  o.AddComponent<UIHoverHandler>();
  HoverItemTooltip& item = o.AddComponent<HoverItemTooltip>();
  item._tooltipPrefab = tooltip.GetHandle();
  item._tooltipCanvas = engine::HandleOf(ctx.Canvas());
  item._rarityBorder = engine::HandleOf(border);
  o.SetActive(true);
}

engine::Object& SkillTooltipTemplate() {
  engine::Object& t = engine::Object::CreateTemplate("SkillTooltip");
  engine::UiRect& panel = t.AddComponent<engine::UiRect>();
  // Tall enough for its twelve lines; the skill lifts it above the button by its centre.
  panel.SetSizeDelta({320.0f, 330.0f});
  Skin(t, Sprites::Panel).raycastTarget = false;
  t.AddComponent<StackedLines>();
  SkillTooltipUI& ui = t.AddComponent<SkillTooltipUI>();
  int row = 0;
  // The title comes first and is therefore "Line0", the name the cast-and-hover script reads. The
  // five rows run from y 120 down to -40.
  for (auto* label : {&ui._titleText, &ui._subtitleText, &ui._costsText, &ui._damageText, &ui._descriptionText}) {
    engine::Object& l = engine::Object::Create("Line" + std::to_string(row), t.Transform());
    TooltipLine(l, {0.0f, 120.0f - 40.0f * static_cast<float>(row++)}, 300.0f);
    *label = engine::HandleOf(*l.GetComponent<engine::UiText>());
  }
  // Continues the rows above: the last of them is at -40, so the sections follow at -80 and -120.
  float sectionY = -80.0f;
  // The binding copies the tuple, but its first two members are pointers, so writing through them
  // still reaches the component. Both tuples need the same type to share this list, which works
  // because the names become const char pointers.
  for (auto [text, section, name] : {std::tuple{&ui._passiveText, &ui._passiveSection, "Passive"},
                                     std::tuple{&ui._nextLevelText, &ui._nextLevelSection, "NextLevel"}}) {
    engine::Object& s = engine::Object::Create(name, t.Transform());
    engine::UiRect& sr = s.AddComponent<engine::UiRect>();
    sr.SetAnchoredPosition({0.0f, sectionY});
    sr.SetSizeDelta({300.0f, 36.0f});
    sectionY -= 40.0f;
    // Each section starts hidden. Its text is a child, so switching the section on or off takes
    // the text with it.
    s.SetActive(false);
    engine::Object& l = engine::Object::Create(std::string(name) + "Text", s.Transform());
    TooltipLine(l, {0.0f, 0.0f}, 300.0f);
    *text = engine::HandleOf(*l.GetComponent<engine::UiText>());
    *section = s.GetHandle();
  }
  ReadableLines(ui._titleText, ui._descriptionText);
  return t;
}

void BuildHoverSkill(SampleContext& ctx) {
  // As in the item scene, this comes before anything that can be hovered is created.
  engine::Input::Script().SetMousePresent(true);
  engine::Object& tooltip = SkillTooltipTemplate();
  engine::Object& o = Element(ctx, "SkillButton", {640.0f, 200.0f}, {100.0f, 100.0f});
  Skin(o, Sprites::Button);
  engine::UiImage& overlay = CentredImage(ctx, "CooldownOverlay", {0.0f, 0.0f}, {100.0f, 100.0f}, &o.Transform());
  overlay.color = {0.0f, 0.0f, 0.0f, 0.55f};
  overlay.type = engine::ImageType::Filled;
  overlay.raycastTarget = false;
  // Overlay and countdown both start hidden, since the skill is ready when the scene opens. The
  // overlay is translucent black, so the icon stays visible beneath it, and it takes no raycasts,
  // so hovering continues during a cooldown.
  overlay.Owner().SetActive(false);
  engine::UiText& cooldown = CentredText(ctx, "CooldownText", {0.0f, 0.0f}, {80.0f, 60.0f}, {}, &o.Transform());
  cooldown.Owner().SetActive(false);
  // A 30-unit box centred at (35, -35): it runs from 20 to 50 across and from -50 to -20 down,
  // exactly into the lower right corner of the 100-unit button.
  engine::UiText& key = CentredText(ctx, "KeyText", {35.0f, -35.0f}, {30.0f, 30.0f}, {}, &o.Transform());
  engine::UiRect& pips = CentredNode(ctx, "LevelPips", {0.0f, -70.0f}, {100.0f, 20.0f}, &o.Transform());
  // Places the pips at x -40, -20, 0, 20 and 40. Being 14 wide, they leave gaps of 6 and reach
  // from -47 to 47, inside the 100-unit row.
  for (int i = 0; i < 5; ++i)
  {
    engine::UiImage& pip =
        CentredImage(ctx, "Pip" + std::to_string(i), {-40.0f + 20.0f * static_cast<float>(i), 0.0f}, {14.0f, 14.0f}, &pips.Transform());
    Skin(pip, Sprites::Dot, RoleColor(Role::Selected));
    pip.raycastTarget = false;
  }
  o.AddComponent<UIHoverHandler>();
  HoverSkillIcon& skill = o.AddComponent<HoverSkillIcon>();
  skill._skillIcon = engine::HandleOf(*o.GetComponent<engine::UiImage>());
  skill._cooldownOverlay = engine::HandleOf(overlay);
  skill._cooldownText = engine::HandleOf(cooldown);
  skill._levelIndicator = pips.Owner().GetHandle();
  skill._keyBindingText = engine::HandleOf(key);
  skill._tooltipPrefab = tooltip.GetHandle();
  skill._tooltipCanvas = engine::HandleOf(ctx.Canvas());
  o.SetActive(true);
  ctx.AddOperation("LevelUp", [h = engine::HandleOf(skill)] {
    // Resolved on each run, so the operation does nothing if the icon no longer exists.
    if (HoverSkillIcon* s = h.Get()) s->LevelUpSkill();
  });
}

}  // namespace

// Each scene is registered in a block of its own, so its entry can be called e and moved into the
// catalogue when finished. The scripts use fixed screen positions that repeat the coordinates of
// the build functions: move an element there and its script has to follow.
void RegisterTapScenes(SampleCatalog& catalog) {
  {
    SampleEntry e = Entry("TapButtons", "a click, a double-tap, a confirm and a secret triple-tap button", BuildTapButtons);
    // Two separate taps on the confirm button, 0.5 apart and so well inside the default timeout of
    // 3.0. The first asks and the second confirms, which is why one click is expected from two
    // taps. By the end the caption must be the button's name again.
    e.scripts.push_back({"confirm-flow", SampleScript().Tap({760.0f, 400.0f}).Wait(0.5f).Tap({760.0f, 400.0f}).Wait(0.5f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("Clicked"), 1, "one confirmed click");
                           c.Equal(c.Probes().Text("ConfirmButtonLabel").value_or(""), std::string("ConfirmButton"), "label back");
                         }});
    e.seen = {"ClickButton", "DoubleButton", "ConfirmButton", "SecretButton"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("TapCard", "a card that flips on a tap, selects on a double tap", BuildTapCard);
    // The first tap turns the card, and the wait of 0.8 outlasts the 0.3 flip. The next two taps
    // are two frames apart and form the double tap. The turn has to come first, as the scene
    // leaves _allowSelectWhenFaceDown false. One flip in total shows that the double tap did not
    // turn the card as well.
    e.scripts.push_back({"flip-then-select",
                         SampleScript().Tap({640.0f, 360.0f}).Wait(0.8f).Tap({640.0f, 360.0f}).WaitFrames(2).Tap({640.0f, 360.0f})
                             .Wait(0.8f),
                         [](SampleChecks& c) {
                           auto* card = Find<TapCard>(c);
                           // That returns the condition it checks, so a missing card is recorded
                           // as a failure and the check ends before the null pointer is used.
                           if (!c.That(card != nullptr, "card sample")) return;
                           c.That(card->IsSelected(), "selected after a double tap");
                           c.Equal(c.Probes().Count("Flipped"), 1, "one flip");
                         }});
    e.seen = {"Card"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("DoubleTapCardZoom", "a card zoomed to the screen's centre by a double tap", BuildCardZoom);
    // Double-taps the card where it rests, lets the zoom finish, then leaves with Escape. Counting
    // one sound each way also catches a zoom that ran twice, which the final state alone would not
    // show.
    e.scripts.push_back({"zoom-in-escape",
                         SampleScript().Tap({200.0f, 200.0f}).WaitFrames(2).Tap({200.0f, 200.0f}).Wait(0.5f).Key(engine::Key::Escape)
                             .Wait(0.5f),
                         [](SampleChecks& c) {
                           auto* z = Find<DoubleTapCardZoom>(c);
                           if (!c.That(z != nullptr, "zoom sample")) return;
                           c.That(!z->IsZoomed(), "Escape zooms out");
                           c.Equal(c.Probes().SoundCount("ZoomIn"), 1, "zoom-in sound");
                           c.Equal(c.Probes().SoundCount("ZoomOut"), 1, "zoom-out sound");
                         }});
    e.seen = {"ZoomCard"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("DoubleTapGems", "gems that charge on a tap and explode with their neighbours", BuildGems);
    e.scripts.push_back({"explode-middle", SampleScript().Tap({560.0f, 360.0f}).WaitFrames(2).Tap({560.0f, 360.0f}).Wait(1.0f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("GemExploded"), 1, "one explosion");
                           // The tapped gem is counted under GemExploded, so the two destroyed
                           // ones are Gem0 and Gem2.
                           c.Equal(c.Probes().Count("GemDestroyed"), 2, "both neighbours destroyed");
                           c.That(c.Context().Runtime().FindByName("Gem3") != nullptr, "the far gem stays");
                         }});
    e.seen = {"Gem3"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("DoubleTapLike", "a like toggled by a double tap", BuildLike);
    // If the label is missing, value_or gives an empty string, so the comparison fails with the
    // message "count" instead of reading an absent value.
    e.scripts.push_back({"like", SampleScript().Tap({640.0f, 360.0f}).WaitFrames(2).Tap({640.0f, 360.0f}).Wait(0.5f),
                         [](SampleChecks& c) { c.Equal(c.Probes().Text("LikeCount").value_or(""), std::string("42"), "count"); }});
    e.seen = {"Heart"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("LongTapContextMenu", "a radial menu around a held pointer", BuildContextMenu);
    // After the hold opens the menu, the tap lands at (-50, 86) from the target's centre (640,
    // 360). That is about 100 units out at 120 degrees, on the second of the three actions.
    e.scripts.push_back({"hold-and-choose",
                         SampleScript().Hold({640.0f, 360.0f}, 0.7f).Wait(0.5f).Tap({590.0f, 446.0f}).Wait(0.5f),
                         [](SampleChecks& c) {
                           // Last gives null when no action was recorded, and the next line then
                           // compares an empty string, which fails as it should.
                           const ProbeEvent* e = c.Probes().Last("ContextAction");
                           c.Equal(e ? e->text : std::string(), std::string("Share"), "the action at 120 degrees");
                         }});
    e.seen = {"ContextTarget"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("LongTapQuickAction", "quick actions above a held message", BuildQuickAction);
    // Nothing is tapped after the hold, so a closed menu at the end can only have closed by
    // itself. The wait of 3.6 has to be longer than the time the menu stays open.
    e.scripts.push_back({"hold-and-wait", SampleScript().Hold({640.0f, 300.0f}, 0.7f).Wait(3.6f),
                         [](SampleChecks& c) {
                           auto* q = Find<LongTapQuickAction>(c);
                           if (c.That(q != nullptr, "quick-action sample")) c.That(!q->IsMenuOpen(), "dismissed by itself");
                         }});
    e.seen = {"BubbleBackground"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("HoverItemTooltip", "an item card beside the pointer", BuildHoverItem);
    // The pointer first goes to a spot well outside the slot, which covers x 580 to 700 and y 300
    // to 420, so the second move is a real entry into it.
    e.scripts.push_back({"hover", SampleScript().MouseMove({100.0f, 100.0f}).MouseMove({640.0f, 360.0f}).Wait(0.5f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Text("Line1").value_or(""), std::string("Weapon - Epic"), "subtitle");
                         }});
    e.seen = {"ItemSlot", "ItemTooltip"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = Entry("HoverSkillIcon", "a skill button with cooldown and tooltip", BuildHoverSkill);
    // The key is pressed before the pointer arrives, so the tooltip is opened while the cooldown
    // is running.
    e.scripts.push_back({"cast-and-hover",
                         SampleScript().Key(engine::Key::Q).Wait(1.0f).MouseMove({100.0f, 100.0f}).MouseMove({640.0f, 200.0f})
                             .Wait(0.5f),
                         [](SampleChecks& c) {
                           auto* s = Find<HoverSkillIcon>(c);
                           if (!c.That(s != nullptr, "skill sample")) return;
                           c.That(s->CurrentCooldown() < 7.0f, "the key started the cooldown");
                           c.Equal(c.Probes().Text("Line0").value_or(""), std::string("Fireball [Q]"), "tooltip title");
                         }});
    e.seen = {"SkillButton"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Touch
