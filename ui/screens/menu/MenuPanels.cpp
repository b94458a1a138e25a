/*
 * Builds the object trees of the menu screens and wires them to their views. A builder makes a
 * root, adds the view component to it, creates the children and stores handles to them in the
 * view's fields; activation comes after that, through Finish or, for the tab bar, by hand. Build
 * makes the canvas and passes its safe area to BuildInto, which runs the builders in drawing
 * order. Place literals give the two anchors, the pivot, the position and the size, where a size
 * between stretched anchors is a difference from the anchored span.
 */
#include "ui/screens/menu/MenuPanels.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "ui/framework/views/HeroRevealViewMotion.h"
#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/menu/RatePopupView.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "ui/screens/panels/PanelBuilders.h"

namespace Quorvel::UI {

using engine::Object;
using engine::Vector2;
using Panels::Button;
using Panels::Fill;
using Panels::Finish;
using Panels::H;
using Panels::Icon;
using Panels::Image;
using Panels::Node;
using Panels::PanelRoot;
using Panels::Plain;
using Panels::Place;
using Panels::Text;

namespace {

constexpr Vector2 C = Panels::Centre;

// Sparkles over a UI-drawn particle system, on real time, silent until asked.
engine::Handle<UiSparkleEmitter> Sparkles(Object& parent, const Place& p) {
  // The emission rate is zero, so playing the system yields nothing by itself; particles have to
  // be emitted on request. Lifetimes run on unscaled time, so a paused game doesn't freeze them.
  Object& o = Node("Sparkles", parent, p).Owner();
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.startLifetime = engine::ParticleValue::Between(0.5f, 0.9f);
  ps.main.startSize = engine::ParticleValue::Between(10.0f, 22.0f);
  ps.main.startColor = engine::Color{1, 0.95f, 0.6f, 1};
  ps.main.useUnscaledTime = true;
  ps.emission.rateOverTime = 0.0f;
  auto& drawn = o.AddComponent<engine::UiParticles>();
  // The sparkle rect is larger than the picture it decorates (240 against 200 units on the shop
  // card), so as a pointer target it would take presses meant for what lies under it.
  drawn.raycastTarget = false;
  return H(o.AddComponent<UiSparkleEmitter>());
}

// The close cross in the box's top right corner.
engine::Handle<engine::UiButton> CloseButton(Object& box, const Place& p = {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {110, 110}}) {
  return H(Button("Close", box, p, "", 0, "button_close"));
}

// A sprite library from its asset; none when the asset is missing (the view warns then).
template <class Library>
std::shared_ptr<const Library> LoadLibrary(const char* asset) {
  // Filled while still mutable, then handed out as const. On a failed load the local copy is
  // dropped, so a partly filled library never reaches a view. Each call makes its own copy.
  auto library = std::make_shared<Library>();
  if (!engine::Resources::TryLoadConfig(asset, *library)) return nullptr;
  return library;
}

// A popup's box over a dim of the whole screen that takes every pointer beside the box, so
// none reaches the stage behind the popup. `y` lowers a tall box so it stays clear of the
// menu's title.
Object& Box(Object& root, Vector2 size, float y = 0.0f) { return Panels::PopupBox(root, size, y); }

// The menu's title ends 420 units below the top; a box of this height must sit this much
// lower than the centre to leave it clear on the shortest screen (1920 units).
constexpr float BelowTitle = -80.0f;

}  // namespace

MainMenuPanel& MenuPanels::BuildMainMenu(Object& parent) {
  Object& o = PanelRoot("MainMenu", parent);
  auto& m = o.AddComponent<MainMenuPanel>();
  m._sprites = LoadLibrary<MenuSpriteLibrary>("MenuSpriteLibrary");
  // Opaque: the menu covers the whole screen, so the renderer skips the level behind it; it
  // takes every pointer its buttons leave, so none reaches the stage.
  Plain("Backdrop", o, Fill, {0.08f, 0.07f, 0.14f, 1.0f});
  // Hangs 220 below the top edge and is 200 tall, so it ends at 420, the figure BelowTitle is
  // worked out from. Moving or resizing the title means working that offset out again.
  Text("Title", o, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -220}, {900, 200}}, "QUORVEL", 150);
  engine::UiButton& gear = Button("Settings", o, {{1, 1}, {1, 1}, {1, 1}, {-30, -30}, {140, 140}}, "", 0);
  Icon("Icon", gear.Owner(), {90, 90}, "icon_settings");
  m.settingsButton = H(gear);
  engine::UiButton& play = Button("Play", o, {{0.5f, 0.32f}, {0.5f, 0.32f}, C, {}, {640, 230}}, "", 0, "playNormal");
  m.playButton = H(play);
  // The dereference relies on Button having put a UiImage on the button's own object; without one
  // this would read through null.
  m.playButtonImage = H(*play.Owner().GetComponent<engine::UiImage>());
  Icon("Arrow", play.Owner(), {110, 110}, "icon_play", {-240, 0});
  // The level stands right of the play triangle.
  m.playLabel = H(Text("Label", play.Owner(), {{0.2f, 0}, {1, 1}, C, {}, {-40, -30}}, "Level 9999", 84));
  m.playLabel->enableAutoSizing = true;  // long level numbers shrink to fit
  m.playLabel->fontSizeMin = 48;
  m.playLabel->fontSizeMax = 92;
  // Shares the play button's anchor, 32% up the screen, so both move together on taller screens.
  // The button reaches 115 units above that point and the badge spans 130 to 220, which leaves a
  // gap of 15.
  engine::UiImage& badge = Image("Badge", o, {{0.5f, 0.32f}, {0.5f, 0.32f}, C, {0, 175}, {320, 90}}, "badgeFrame");
  badge.raycastTarget = false;
  m.difficultyBadge = H(badge);
  m.difficultyBadgeLabel = H(Image("Word", badge.Owner(), {C, C, C, {}, {240, 60}}, "badgeHard"));
  m.difficultyBadgeLabel->preserveAspect = true;
  m.difficultyBadgeLabel->raycastTarget = false;
  // Starts hidden, so the word sprite given above doesn't show as a difficulty before one has been
  // applied.
  badge.Owner().SetActive(false);
  return Finish(o, m);
}

MetaTabBarView& MenuPanels::BuildTabBar(Object& parent) {
  Object& o = Object::Create("MetaTabBar", parent.Transform());
  // Inactive while it is wired: OnCreate of the bar and of its tabs reads the handles filled in
  // below, and running it earlier would find no tabs or buttons to subscribe to.
  o.SetActive(false);
  auto& rect = o.AddComponent<engine::UiRect>();
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({1000, 300});
  auto& bar = o.AddComponent<MenuTabBar>();
  const struct {
    MenuTabId id;
    const char* name;
    const char* caption;
    const char* icon;
    float x;
  } tabs[] = {{MenuTabId::Home, "Home", "Home", "icon_home", -250}, {MenuTabId::Shop, "Shop", "Shop", "icon_shop", 250}};
  for (const auto& t : tabs) {
    // Each tab is 500 wide and centred at -250 or 250, so the two fill the 1000-unit bar edge to
    // edge: -500 to 0 and 0 to 500. A third entry needs new widths and offsets.
    engine::UiRect& r = Node(t.name, o, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {t.x, 0}, {500, 222}});
    Object& tabObject = r.Owner();
    auto& tab = tabObject.AddComponent<MenuTabButton>();
    tab.id = t.id;
    tab.button = H(tabObject.AddComponent<engine::UiButton>());
    // The face takes the tab's click (and keeps it from the stage behind the bar).
    tab.background = H(Image("Background", tabObject, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 222}}, "backgroundIdle"));
    tab.backgroundSelected = "backgroundSelected";
    tab.backgroundIdle = "backgroundIdle";
    engine::UiImage& icon = Image("Icon", tabObject, {{0.5f, 0}, {0.5f, 0}, C, {0, 120}, {110, 110}}, t.icon);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // The tab animates this rect alone. Label and badge are siblings of the icon, not children, so
    // they don't grow or rise with it.
    tab.iconRect = H(*icon.Owner().GetComponent<engine::UiRect>());
    tab.label = H(Text("Label", tabObject, {{0.5f, 0}, {0.5f, 0}, C, {0, 60}, {300, 60}}, t.caption, 44));
    // The icon's upper right corner is at (55, 175), so a dot centred at (70, 170) overlaps that
    // corner. The handle kept is the object's, since SetBadge works by switching it on and off.
    engine::UiImage& badge = Image("Badge", tabObject, {{0.5f, 0}, {0.5f, 0}, C, {70, 170}, {44, 44}}, "dot", {0.95f, 0.2f, 0.3f, 1});
    badge.raycastTarget = false;
    tab.badge = engine::HandleOf(badge.Owner());
    badge.Owner().SetActive(false);
    bar.tabs.push_back(H(tab));
  }
  // No slide rect is set here, so the view falls back on the rect of its own object and moves the
  // whole bar. The canvas group sits on the same object and therefore gates both tabs at once.
  auto& meta = o.AddComponent<MetaTabBarView>();
  meta.bar = H(bar);
  meta.canvasGroup = H(o.AddComponent<engine::CanvasGroup>());
  // This short activation lets OnCreate run with the handles in place: tabs note their rest poses,
  // the bar subscribes to them and the view notes its rest position before the first slide moves
  // it.
  o.SetActive(true);
  o.SetActive(false);  // dismissed until the screen flow presents it
  return meta;
}

CoinShopPage& MenuPanels::BuildCoinShop(Object& parent) {
  Object& o = PanelRoot("CoinShop", parent);
  auto& page = o.AddComponent<CoinShopPage>();
  page.config = CoinShopConfig::Load();
  Plain("Backdrop", o, Fill, {0.1f, 0.08f, 0.18f, 1.0f});  // a page: nothing of the menu shows through
  // Right of the coin bar, which stands at the top left over the shop.
  Text("Title", o, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {110, -40}, {460, 130}}, "Coin Shop", 80);
  page.closeButton = CloseButton(o, {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {120, 120}});
  // The viewport leaves room for the title above and the tab bar below.
  engine::UiRect& viewport = Node("Viewport", o, {{0, 0}, {1, 1}, C, {0, 60}, {-60, -520}});
  // The viewport is 520 shorter than the page and raised by 60, so its edges lie 200 below the top
  // and 320 above the bottom. The title ends at 170 and the tab bar is 300 tall, so scrolled
  // content clipped by this mask meets neither.
  viewport.Owner().AddComponent<engine::UiRectMask>();
  auto& scroll = viewport.Owner().AddComponent<engine::UiScrollRect>();
  scroll.horizontal = false;
  // Anchored and pivoted at the viewport's top edge, so a change of height grows the content
  // downwards and the first section keeps its place.
  engine::UiRect& content = Node("Content", viewport.Owner(), {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 500}});
  scroll.content = H(content);
  scroll.viewport = H(viewport);
  page.scroll = H(scroll);
  engine::UiRect& section = Node("FreeCoins", content.Owner(), {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 440}});
  page.sections.push_back(H(section));
  Text("Heading", section.Owner(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {600, 70}}, "Free coins", 52);
  // Measured from the section's top, the heading ends at 80 and the card runs from 90 to 420,
  // inside the section's 440. A taller card needs a taller section.
  engine::UiImage& cardFace =
      Image("Card", section.Owner(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {900, 330}}, "backgroundIdle");
  Object& card = cardFace.Owner();
  auto& view = card.AddComponent<CoinShopPackView>();
  engine::UiImage& icon = Image("Icon", card, {{0, 0.5f}, {0, 0.5f}, C, {150, 0}, {200, 200}}, "coinPile");
  icon.preserveAspect = true;
  view.iconImage = H(icon);
  // Created after the icon and centred on it, so the sparkles are drawn over the picture.
  view.iconSparkles = Sparkles(card, {{0, 0.5f}, {0, 0.5f}, C, {150, 0}, {240, 240}});
  view.amountText = H(Text("Amount", card, {{0, 0.5f}, {0, 0.5f}, C, {400, 60}, {260, 100}}, "99999", 80));
  engine::UiButton& free = Button("Free", card, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, -60}, {340, 130}}, "", 0, "button_green");
  view.freeButton = H(free);
  // The caption's area starts at 30% of the 340-unit button plus an inset of 8, which is 110 from
  // the left. The video icon spans 25 to 85, so the two don't meet.
  view.freeText = H(Text("Caption", free.Owner(), {{0.3f, 0}, {1, 1}, C, {}, {-16, -12}}, "1:02:05", 52));
  view.freeVideoIcon =
      engine::HandleOf(Image("Video", free.Owner(), {{0, 0.5f}, {0, 0.5f}, C, {55, 0}, {60, 60}}, "icon_video").Owner());
  page.packs.push_back(H(view));
  return Finish(o, page);
}

DailyCoinPopupView& MenuPanels::BuildDailyCoins(Object& parent) {
  Object& o = PanelRoot("DailyCoinPopup", parent);
  auto& p = o.AddComponent<DailyCoinPopupView>();
  // On a 1920-unit screen the box top lies 960 - 575 + 80 = 465 units down, 45 under the end of
  // the title. Centred, it would lie at 385 and cover the title's lower edge.
  Object& box = Box(o, {900, 1150}, BelowTitle);
  p.closeButton = CloseButton(box);
  p.titleText = H(Text("Title", box, {C, C, C, {0, 450}, {720, 120}}, "Welcome Gift!", 84));
  engine::UiImage& coin = Image("Coin", box, {C, C, C, {0, 150}, {320, 320}}, "coin");
  p.coinIcon = H(*coin.Owner().GetComponent<engine::UiRect>());
  p.sparkles = Sparkles(box, {C, C, C, {0, 150}, {420, 420}});
  // The reveal sits on the box but works on the coin's rect, the same one the popup holds as
  // coinIcon, so both refer to a single object.
  auto& reveal = box.AddComponent<HeroRevealViewMotion>();
  reveal.hero = p.coinIcon;
  p.reveal = H(reveal);
  p.amountText = H(Text("Amount", box, {C, C, C, {0, -100}, {600, 120}}, "+99999", 96));
  p.detailText = H(Text("Detail", box, {C, C, C, {0, -220}, {840, 70}}, "Here's a little something to start smashing!", 36));
  p.okButton = H(Button("Ok", box, {C, C, C, {0, -420}, {420, 150}}, "OK", 64, "button_green"));
  return Finish(o, p);
}

BuyBoosterPopupView& MenuPanels::BuildBuyBooster(Object& parent) {
  Object& o = PanelRoot("BuyBoosterPopup", parent);
  auto& p = o.AddComponent<BuyBoosterPopupView>();
  Object& box = Box(o, {900, 1200});
  p.closeButton = CloseButton(box);
  p.titleText = H(Text("Title", box, {C, C, C, {0, 480}, {700, 110}}, "Infinite Ammo", 76));
  p.iconImage = H(Image("Icon", box, {C, C, C, {0, 230}, {300, 300}}, "booster_InfiniteAmmo"));
  // Takes the same 300-unit square as the icon and is drawn after it, so with both showing the
  // glyph lies over the picture.
  p.glyphText = H(Text("Glyph", box, {C, C, C, {0, 230}, {300, 300}}, "?", 200));
  p.amountText = H(Text("Amount", box, {C, C, C, {0, 40}, {300, 90}}, "x99", 72));
  p.descriptionText =
      H(Text("Description", box, {C, C, C, {0, -90}, {840, 110}}, "Keep firing — shots stop costing balls!", 38));
  // The two offers are 380 wide and centred at -210 and 210, so they span -400 to -20 and 20 to
  // 400: a gap of 40 between them and a margin of 50 to the box's sides.
  engine::UiButton& coin = Button("CoinButton", box, {C, C, C, {-210, -370}, {380, 160}}, "", 0, "button_green");
  p.coinButton = H(coin);
  Icon("Coin", coin.Owner(), {90, 90}, "coin", {-120, 0});
  p.coinCostText = H(Text("Price", coin.Owner(), {{0.3f, 0}, {1, 1}, C, {}, {-30, -20}}, "99999", 64));
  Panels::EdgeText(*p.coinCostText);
  engine::UiButton& ad = Button("AdButton", box, {C, C, C, {210, -370}, {380, 160}}, "", 0, "button_orange");
  p.adButton = H(ad);
  p.adLabelText = H(Text("Label", ad.Owner(), {{0, 0}, {1, 1}, C, {}, {-20, -20}}, "Free", 56));
  // Rich text together with the atlas lets the label carry a video sprite inline with its words;
  // this button has no separate icon object, unlike the coin button.
  p.adLabelText->richText = true;
  p.adLabelText->spriteAtlas = Panels::TextVideoAtlas;
  return Finish(o, p);
}

namespace {

// The three switches, the version and the close button both settings popups share.
template <class Popup>
Object& SettingsBox(Object& root, Popup& p, float height, float y) {
  // The popup types need no common base, only the field names used here. Renaming one of those
  // fields in a single popup stops this template compiling for it.
  p._sprites = LoadLibrary<SettingsSpriteLibrary>("SettingsSpriteLibrary");
  Object& box = Box(root, {900, height}, y);
  // Title and switches are placed from the top edge, so they keep their distance to it at either
  // height: for 1000 the switches are centred at 500 - 330 = 170, for 1150 at 575 - 330 = 245.
  const float top = height / 2;
  Text("Title", box, {C, C, C, {0, top - 110}, {600, 110}}, "Settings", 80);
  p.closeButton = CloseButton(box);
  const char* names[] = {"Sound", "Music", "Vibration"};
  const char* switches[] = {"switchSoundOn", "switchMusicOn", "switchVibrationOn"};
  // Runs parallel to the two arrays above: an index must mean the same switch in all three, or a
  // button ends up in another switch's field.
  engine::Handle<engine::UiButton>* buttons[] = {&p.soundButton, &p.musicButton, &p.vibrationButton};
  for (int i = 0; i < 3; ++i) {
    engine::UiButton& b = Button(names[i], box, {C, C, C, {(i - 1) * 260.0f, top - 330}, {200, 200}}, "", 0, switches[i]);
    *buttons[i] = H(b);
    // Anchored at the button's bottom edge with its pivot on top, so it starts 8 units below the
    // button while still moving with it as a child.
    Text("Caption", b.Owner(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {240, 56}}, names[i], 36);
  }
  p._txtVer = H(Text("Version", box, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {400, 50}}, "v99.99.99", 34));
  return box;
}

}  // namespace

SettingsGameplayPopupView& MenuPanels::BuildSettingsInGame(Object& parent) {
  Object& o = PanelRoot("SettingsGameplayPopup", parent);
  auto& p = o.AddComponent<SettingsGameplayPopupView>();
  // The shared part comes first and returns its box, so this popup's own button becomes a child of
  // the same box and is drawn over its face.
  Object& box = SettingsBox(o, p, 1000, 0.0f);
  engine::UiButton& home = Button("Home", box, {C, C, C, {0, -200}, {420, 150}}, "", 0, "button_green");
  Icon("Icon", home.Owner(), {90, 90}, "icon_home", {-130, 0});
  p.homeButton = H(home);
  p.homeImage = H(*home.Owner().GetComponent<engine::UiImage>());
  Text("Caption", home.Owner(), {{0.3f, 0}, {1, 1}, C, {}, {-20, -20}}, "Home", 60);
  return Finish(o, p);
}

SettingsMenuPopupView& MenuPanels::BuildSettingsMenu(Object& parent) {
  Object& o = PanelRoot("SettingsMenuPopup", parent);
  auto& p = o.AddComponent<SettingsMenuPopupView>();
  Object& box = SettingsBox(o, p, 1150, BelowTitle);
  const struct {
    const char* name;
    const char* caption;
    float x, y;
    engine::Handle<engine::UiButton>* slot;
  } links[] = {{"Language", "Language", -205, -140, &p.languageButton},
               {"Privacy", "Privacy", 205, -140, &p.privacyButton},
               {"Terms", "Terms", -205, -300, &p.termsButton},
               {"Support", "Support", 205, -300, &p.supportButton}};
  // Each row carries the address of the field it fills, which keeps caption and handle together.
  // The links form a grid with gaps of 30: columns span -395 to -15 and 15 to 395, and rows 130
  // tall stand 160 apart.
  for (const auto& l : links) *l.slot = H(Button(l.name, box, {C, C, C, {l.x, l.y}, {380, 130}}, l.caption, 50));
  return Finish(o, p);
}

RatePopupView& MenuPanels::BuildRate(Object& parent) {
  Object& o = PanelRoot("RatePopup", parent);
  auto& p = o.AddComponent<RatePopupView>();
  Object& box = Box(o, {900, 900});
  p.closeButton = CloseButton(box);
  Text("Title", box, {C, C, C, {0, 300}, {700, 110}}, "Enjoying it?", 76);
  Text("Prompt", box, {C, C, C, {0, 190}, {760, 70}}, "Tap a star to rate the game", 42);
  for (int i = 0; i < 5; ++i) {
    // Centres run from -320 to 320 in steps of 160, so index 0 is the leftmost star and neighbours
    // are 20 units apart. The stars share one object name, so the index is what tells them apart.
    engine::UiButton& star = Button("Star", box, {C, C, C, {(i - 2) * 160.0f, 20}, {140, 140}}, "", 0, "starOff");
    star.colors.disabledColor = engine::Color::white();  // picked stars stay gold while the answer settles
    p.starButtons[static_cast<std::size_t>(i)] = H(star);
    p.starImages[static_cast<std::size_t>(i)] = H(*star.Owner().GetComponent<engine::UiImage>());
  }
  p.starOn = "starOn";
  p.starOff = "starOff";
  p.rateButton = H(Button("Rate", box, {C, C, C, {0, -250}, {480, 150}}, "Rate us", 60, "button_green"));
  return Finish(o, p);
}

MenuPanelsParts MenuPanels::BuildInto(Object& safe) {
  MenuPanelsParts parts;
  parts.safeArea = engine::HandleOf(safe);
  // Later siblings are drawn over earlier ones, so the order of these calls is the stacking order:
  // the popups come after the tab bar and cover it. A new page belongs before the bar, a new popup
  // after it.
  parts.menu = H(BuildMainMenu(safe));
  parts.coinShop = H(BuildCoinShop(safe));
  parts.tabBar = H(BuildTabBar(safe));  // over the menu and the shop
  parts.buyBooster = H(BuildBuyBooster(safe));
  parts.dailyCoins = H(BuildDailyCoins(safe));
  parts.settingsInGame = H(BuildSettingsInGame(safe));
  parts.settingsMenu = H(BuildSettingsMenu(safe));
  parts.rate = H(BuildRate(safe));
  return parts;
}

MenuPanelsParts MenuPanels::Build() {
  const Panels::PanelCanvas root = Panels::OverlayCanvas("MenuPanelsCanvas", SortingOrder);
  MenuPanelsParts parts = BuildInto(*root.safeArea);
  // BuildInto knows only the safe area, so the canvas handle is added here.
  parts.canvas = root.canvas;
  return parts;
}

}  // namespace Quorvel::UI
