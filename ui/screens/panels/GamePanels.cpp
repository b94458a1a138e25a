/*
 * Builds the in-level display and its popups as node trees in code and hands back handles to their
 * views. Build makes the canvas and passes its safe area to one builder per panel; each builder
 * adds the view component to a panel root, creates the nodes and stores them in the view's fields.
 * The popups end with Finish, while the display switches itself on and hides by alpha. The brace
 * lists that place a node read as lower anchor, upper anchor, pivot, position and size; between
 * spread anchors the size is added to the parent's, so a negative one is a margin.
 */
#include "ui/screens/panels/GamePanels.h"

#include <string>

#include "core/BoosterId.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiText.h"
#include "engine/render/ParticleSystem.h"
#include "meta/boosters/BoosterCopy.h"
#include "ui/screens/effects/UiConfettiFit.h"
#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/screens/panels/BoosterButtonView.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/PanelBuilders.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::UI {

using engine::Object;
using engine::Vector2;

namespace {

using Panels::Button;
using Panels::Finish;
using Panels::H;
using Panels::Icon;
using Panels::Image;
using Panels::Node;
using Panels::PanelRoot;
using Panels::Plain;
using Panels::Place;
using Panels::Text;

constexpr Vector2 C = Panels::Centre;
constexpr engine::Color Bar{0, 0, 0, 0.4f};
// Shared by the level progress bar and the win panel's unlock bar, so a change here shows on both.
constexpr engine::Color BarFill{0.3f, 0.9f, 0.4f, 1};

// The close cross in a box's top right corner.
engine::UiButton& CloseButton(Object& box) {
  // Anchor and pivot are both the top right corner, so the cross keeps its 20 unit inset whatever
  // the size of the box.
  return Button("Close", box, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {110, 110}}, "", 0, "button_close");
}

// A round icon button (replay, share, settings).
engine::UiButton& IconButton(const char* name, Object& parent, const Place& p, const char* icon) {
  engine::UiButton& b = Button(name, parent, p, "", 0);
  // The picture takes 0.6 of the button's size: 72 units on a 120 button, 84 on a 140 one.
  Icon("Icon", b.Owner(), p.size * 0.6f, icon);
  return b;
}

// The stage shows through a box's art; the dim under it keeps the table and the cannon from
// reading as shapes drawn on the panel.
Object& Box(Object& root, Vector2 size) { return Panels::PopupBox(root, size); }

// A particle system drawn in the UI over `rect`'s node; it never takes a tap.
engine::ParticleSystem& UiParticleNode(engine::UiRect& rect, const char* sprite) {
  auto& ps = rect.Owner().AddComponent<engine::ParticleSystem>();
  // The system does not start by itself when its panel is switched on, and it runs on unscaled
  // time, so a paused or slowed game does not freeze it.
  ps.main.playOnAwake = false;
  ps.main.useUnscaledTime = true;
  auto& ui = rect.Owner().AddComponent<engine::UiParticles>();
  ui.sprite = sprite;
  ui.raycastTarget = false;
  return ps;
}

// Confetti over the whole panel, falling from just above its top edge.
engine::ParticleSystem& Confetti(Object& panel) {
  engine::UiRect& rect = Node("Confetti", panel, Panels::Fill);
  engine::ParticleSystem& ps = UiParticleNode(rect, "white");
  ps.main.duration = 4.0f;
  ps.main.startLifetime = engine::ParticleValue::Between(2.6f, 3.6f);
  // Pieces leave with no speed of their own; the gravity set below is what makes them fall.
  ps.main.startSpeed = 0.0f;
  ps.main.startSize = engine::ParticleValue::Between(14.0f, 26.0f);
  engine::Gradient colours({{{1.0f, 0.36f, 0.42f, 1}, 0.0f},
                            {{1.0f, 0.82f, 0.2f, 1}, 0.25f},
                            {{0.3f, 0.85f, 0.45f, 1}, 0.5f},
                            {{0.3f, 0.6f, 1.0f, 1}, 0.75f},
                            {{0.8f, 0.45f, 1.0f, 1}, 1.0f}},
                           {});
  // Fixed mode gives pieces the listed colours themselves; blending between keys would produce
  // muddy in-between tints.
  colours.mode = engine::GradientMode::Fixed;
  ps.main.startColor = engine::ParticleColor::RandomFrom(colours);
  ps.main.gravityModifier = 45.0f;  // about 440 canvas units per second squared
  // The cap leaves room: a burst of 60 plus 22 a second living up to 3.6 seconds comes to about
  // 139 pieces at once. Check this sum again when raising the rate, the burst or the lifetime,
  // since pieces over the cap are not emitted.
  ps.main.maxParticles = 300;
  ps.emission.rateOverTime = 22.0f;
  ps.emission.bursts = {engine::ParticleBurst{0.0f, engine::ParticleValue(60.0f)}};
  ps.shape.shape = engine::ParticleShape::Rectangle;
  ps.shape.scale = {1080.0f, 40.0f, 1.0f};
  rect.Owner().AddComponent<UiConfettiFit>();
  return ps;
}

}  // namespace

// Builds the display in three parts: the play area, the top bar and the bottom band of boosters.
// The view is added first, but its handles are filled along the way, and the root is switched on
// only at the end.
GameplayHud& GamePanels::BuildHud(Object& parent) {
  Object& o = PanelRoot("GameplayHud", parent);
  auto& hud = o.AddComponent<GameplayHud>();
  hud.CanvasGroup = H(o.AddComponent<engine::CanvasGroup>());
  Object& container = Node("Container", o, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}).Owner();
  // A fully transparent plate from 12% to 85% of the container's height. It scales with the
  // screen, while the top bar and the bottom band have fixed heights, so they can overlap it.
  hud.AreaShooter = H(Plain("AreaShooter", container, {{0, 0.12f}, {1, 0.85f}, {0.5f, 0.5f}, {}, {0, 0}},
                            {1, 1, 1, 0}));
  engine::UiRect& top = Node("Top", container, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 260}});
  hud.levelText = H(Text("LevelText", top.Owner(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {460, 90}}, "Level 1", 64));
  // Hung under the level text as its child, so it moves with it. The text ends 120 units below the
  // top and the badge covers 126 to 182, which leaves 18 units before the progress bar at 200. A
  // taller text or badge would run into the bar.
  engine::UiImage& badge =
      Image("Difficult", hud.levelText->Owner(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {260, 56}}, "badgeFrame");
  Text("Caption", badge.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -6}}, "Super Hard", 36);
  // Off from the start, so an ordinary level shows no badge unless something turns it on.
  badge.Owner().SetActive(false);
  engine::UiImage& bar = Plain("ProgressBack", top.Owner(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {600, 28}},
                               {0, 0, 0, 0.35f});
  engine::UiImage& fill = Plain("ProgressFill", bar.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, BarFill);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;  // a bar fills from its left end
  // Starts empty, so the bar does not flash full before the first progress arrives.
  fill.fillAmount = 0.0f;
  hud.progressFill = H(fill);
  engine::UiImage& moves = Image("MovesBlock", top.Owner(), {{0, 1}, {0, 1}, {0, 1}, {24, -24}, {230, 130}}, "pill_dark");
  Icon("Ball", moves.Owner(), {76, 76}, "icon_ball", {-58, 0});
  hud.ballCountText = H(Text("BallCount", moves.Owner(), {{0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-16, -10}}, "99", 72));
  // The lesson lights the counter's plate; left to the search it would find the whole top bar.
  hud.movesCounterFrame = H(*moves.Owner().GetComponent<engine::UiRect>());
  hud.settingsButton = H(IconButton("Settings", top.Owner(), {{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {120, 120}}, "icon_settings"));
  // The cannon stands in the middle of the bottom band, as wide as a third of a tall screen:
  // the boosters stand in a column at each side of it (three at the left, two at the right),
  // clear of its base on every screen and under the band's top on a tablet.
  constexpr float Size = 150.0f, Gap = 16.0f, Inset = 24.0f;
  // The band is exactly three buttons and two gaps high, 3 * 150 + 2 * 16 = 482 units, and stands
  // 24 above the bottom edge.
  engine::UiRect& bottom = Node("Bottom", container, {{0, 0}, {1, 0}, {0.5f, 0}, {0, Inset}, {0, 3 * Size + 2 * Gap}});
  // The index is used directly as the booster id, so this count and the order of the ids decide
  // which button stands where. BoosterNoticeView walks the same five ids.
  for (int i = 0; i < 5; ++i) {
    const auto id = static_cast<Boosters::BoosterId>(i);
    // Read top to bottom: the left column first.
    const bool left = i < 3;
    // Rows are counted from the bottom: ids 0, 1 and 2 get rows 2, 1 and 0 at the left, ids 3 and
    // 4 get rows 1 and 0 at the right. The top right place stays empty.
    const int fromBottom = left ? 2 - i : 4 - i;
    const engine::Vector2 edge(left ? 0.0f : 1.0f, 0.0f);
    // Measured from the band's lower corner on the button's own side to the button's centre. Id 0
    // lands at (99, 75 + 2 * 166) = (99, 407), with its top edge at 482, the top of the band; id 4
    // lands at (-99, 75).
    const engine::Vector2 at((left ? 1.0f : -1.0f) * (Inset + Size * 0.5f), Size * 0.5f + fromBottom * (Size + Gap));
    engine::UiButton& b =
        Button("Booster", bottom.Owner(), {edge, edge, {0.5f, 0.5f}, at, {Size, Size}}, "", 0, "backgroundIdle");
    Object& bo = b.Owner();
    // Off while the view is being wired, so that it does not start with empty handles; it is
    // switched on again once the last one is set.
    bo.SetActive(false);
    auto& view = bo.AddComponent<BoosterButtonView>();
    view.booster = id;
    view.button = H(b);
    // The catalogue names the picture when the button starts (and hides the glyph then).
    view.iconImage = H(Icon("Icon", bo, {112, 112}, ""));
    view.glyphLabel = engine::HandleOf(
        Text("Glyph", bo, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110, 110}}, Boosters::BoosterCopy::Glyph(id).c_str(), 64)
            .Owner());
    engine::UiImage& fillImage = Plain("ActiveFill", bo, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, {1, 1, 1, 0.35f});
    fillImage.type = engine::ImageType::Filled;
    view.activeFill = H(fillImage);
    engine::UiImage& chargeBadge =
        Image("ChargeBadge", bo, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {56, 56}}, "dot", {0.95f, 0.2f, 0.3f, 1});
    view.chargeBadge = engine::HandleOf(chargeBadge.Owner());
    view.chargeText = H(Text("Charges", chargeBadge.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, "99", 30));
    // Same place and size as the charge badge, because the two take turns: the view shows the plus
    // when no charges are left.
    engine::UiImage& plus =
        Image("PlusBadge", bo, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {56, 56}}, "dot", {0.2f, 0.8f, 0.3f, 1});
    view.plusBadge = engine::HandleOf(plus.Owner());
    // The "+" says the booster can be bought; the small coin or video at its foot says how.
    Panels::EdgeText(Text("Plus", plus.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {0, 0}}, "+", 48), 2.0f);
    view.plusIcon = engine::HandleOf(Icon("Coin", plus.Owner(), {30, 30}, "coin", {-26, -24}).Owner());
    view.videoIcon = engine::HandleOf(Icon("Video", plus.Owner(), {30, 30}, "icon_video", {-26, -24}).Owner());
    view.remainingText = H(Text("Remaining", bo, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {150, 40}}, "0:00", 28));
    // Covers the whole button and is created last, so it lies over the icon, the badges and the
    // timer.
    engine::UiImage& lock = Image("Locked", bo, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, "backgroundIdle", {0.3f, 0.3f, 0.35f, 0.92f});
    view.lockedOverlay = engine::HandleOf(lock.Owner());
    Icon("Lock", lock.Owner(), {70, 70}, "icon_lock", {0, 22});
    view.lockLevelText = H(Text("LockLevel", lock.Owner(), {{0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {}, {-12, -8}}, "Lv 99", 34));
    bo.SetActive(true);
  }
  hud.animatedTopElements = {H(top)};
  hud.animatedBottomElements = {H(bottom)};
  // The display stays active while hidden: it listens for the level that shows it.
  hud.CanvasGroup->alpha = 0.0f;
  // Alpha alone would leave the invisible buttons catching taps, so the group also stops blocking
  // and answering them.
  hud.CanvasGroup->blocksRaycasts = false;
  hud.CanvasGroup->interactable = false;
  o.SetActive(true);
  return hud;
}

WinPanel& GamePanels::BuildWinPanel(Object& parent) {
  Object& o = PanelRoot("WinPanel", parent);
  auto& p = o.AddComponent<WinPanel>();
  p.confetti = H(Confetti(o));
  Object& box = Box(o, {900, 1400});
  // Rows are placed from the box's centre, so in a box 1400 high y runs from 700 down to -700. The
  // level text covers 650 to 550, and the row of buttons at the foot is centred on -490.
  p.levelText = H(Text("LevelText", box, {C, C, C, {0, 600}, {600, 100}}, "LEVEL 999", 72));
  p.headlineText = H(Text("Headline", box, {C, C, C, {0, 480}, {700, 130}}, "COMPLETE!", 96));
  p.heroImage = H(Image("Hero", box, {C, C, C, {0, 220}, {360, 360}}, "heroComplete"));
  p.heroImage->preserveAspect = true;
  // The view gets both picture names so that it can swap the hero; until then the image shows the
  // ordinary one.
  p.heroPerfectSprite = "heroPerfect";
  p.heroCompleteSprite = "heroComplete";
  p.coinIconDoubledSprite = "coinDouble";
  Object& row = Node("CoinGroup", box, {C, C, C, {0, -20}, {420, 110}}).Owner();
  p.coinGroup = engine::HandleOf(row);
  // Icon and text are both pinned to the row's left edge: the icon covers 0 to 90 and the text 110
  // to 410 of the 420 units.
  p.coinIconRect = H(*Image("CoinIcon", row, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {90, 90}}, "coin")
                          .Owner()
                          .GetComponent<engine::UiRect>());
  p.coinText = H(Text("CoinText", row, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {110, 0}, {300, 100}}, "+9999", 64));
  engine::UiImage& bar = Plain("UnlockBack", box, {C, C, C, {0, -130}, {600, 30}}, Bar);
  engine::UiImage& fill = Plain("UnlockFill", bar.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, BarFill);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;  // a bar fills from its left end
  p.unlockProgressFill = H(fill);
  p.unlockProgressText = H(Text("UnlockText", box, {C, C, C, {0, -180}, {300, 60}}, "99/99", 40));
  engine::UiButton& twice = Button("Double", box, {C, C, C, {0, -300}, {520, 140}}, "", 0, "button_orange");
  Icon("Video", twice.Owner(), {80, 80}, "icon_video", {-170, 0});
  // The label starts a quarter of the way in, at -130 from the button's centre, which is just
  // where the video icon ends.
  Text("Label", twice.Owner(), {{0.25f, 0}, {1, 1}, C, {}, {-20, -12}}, "x2 COINS", 56);
  p.doubleRewardButton = H(twice);
  // The three buttons fit the 900 wide box with equal spaces: Next reaches 210 to each side, and
  // Replay and Share cover 260 to 400, leaving 50 units between them and 50 to the box's edge.
  p.nextButton = H(Button("Next", box, {C, C, C, {0, -490}, {420, 150}}, "NEXT", 64, "button_green"));
  p.replayButton = H(IconButton("Replay", box, {C, C, C, {-330, -490}, {140, 140}}, "icon_replay"));
  p.shareButton = H(IconButton("Share", box, {C, C, C, {330, -490}, {140, 140}}, "icon_share"));
  return Finish(o, p);
}

RevivePopupView& GamePanels::BuildRevivePopup(Object& parent) {
  Object& o = PanelRoot("RevivePopup", parent);
  auto& p = o.AddComponent<RevivePopupView>();
  Object& box = Box(o, {900, 1100});
  Object& frame = Image("MovesFrame", box, {C, C, C, {0, 330}, {400, 200}}, "pill_dark").Owner();
  Icon("Ball", frame, {110, 110}, "icon_ball", {-120, 0});
  p.ballsText = H(Text("Balls", frame, {{0.3f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}}, "+99", 110));
  p.captionText = H(Text("Caption", box, {C, C, C, {0, 150}, {820, 80}}, "Add 99 balls to continue", 48));
  p.coinButton = H(Button("CoinButton", box, {C, C, C, {0, -40}, {600, 170}}, "", 0, "button_green"));
  // The price is a text of its own instead of the button's caption, so the view holds it directly
  // and can rewrite both lines.
  p.coinCostText = H(Text("Price", p.coinButton->Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, -16}},
                          "Play on\n9999", 44));
  // This text draws inline pictures from the coin atlas, while the ad button's label below uses
  // the video atlas.
  p.coinCostText->spriteAtlas = Panels::TextCoinAtlas;
  Panels::EdgeText(*p.coinCostText);
  p.adButton = H(Button("AdButton", box, {C, C, C, {0, -250}, {600, 150}}, "Free", 48, "button_orange"));
  // Button returns the button and not its label, so the label has to be searched for. Inactive
  // objects are included, as the panel may still be switched off while it is built.
  if (auto* label = p.adButton->Owner().GetComponentInChildren<engine::UiText>(true)) label->spriteAtlas = Panels::TextVideoAtlas;
  p.declineButton = H(Button("Decline", box, {C, C, C, {0, -440}, {320, 100}}, "No thanks", 40, "button_grey"));
  return Finish(o, p);
}

UnlockPanel& GamePanels::BuildUnlockPanel(Object& parent) {
  Object& o = PanelRoot("UnlockPanel", parent);
  auto& p = o.AddComponent<UnlockPanel>();
  Object& box = Box(o, {900, 1200});
  p.headlineText = H(Text("Headline", box, {C, C, C, {0, 480}, {800, 110}}, "NEW BOOSTER!", 72));
  // Shares its centre with the icon and is 560 across against 420, so sparkles show up to 70 units
  // beyond each side of the picture. It is created first and so lies behind it.
  engine::UiRect& glow = Node("Sparkles", box, {C, C, C, {0, 150}, {560, 560}});
  engine::ParticleSystem& sparkles = UiParticleNode(glow, "sparkle");
  sparkles.main.startLifetime = engine::ParticleValue::Between(0.7f, 1.3f);
  sparkles.main.startSpeed = engine::ParticleValue::Between(20.0f, 60.0f);
  sparkles.main.startSize = engine::ParticleValue::Between(18.0f, 36.0f);
  sparkles.main.startColor = engine::Color{1.0f, 0.93f, 0.6f, 1.0f};
  // With lifetimes up to 1.3 seconds, 16 a second keeps at most about 21 sparkles alive.
  sparkles.emission.rateOverTime = 16.0f;
  auto& emitter = glow.Owner().AddComponent<UiSparkleEmitter>();
  emitter.area = UiSparkleEmitter::Area::Ellipse;
  p.sparkles = H(sparkles);
  p.iconImage = H(Image("Icon", box, {C, C, C, {0, 150}, {420, 420}}, "starOn"));
  p.iconImage->preserveAspect = true;
  p.itemNameText = H(Text("Name", box, {C, C, C, {0, -170}, {800, 100}}, "Heavy Ball", 64));
  p.dismissButton = H(Button("Dismiss", box, {C, C, C, {0, -380}, {480, 140}}, "", 0, "button_green"));
  engine::UiText& hint = Text("Hint", p.dismissButton->Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}},
                              "Tap to continue", 44);
  p.continueHintText = H(hint);
  // The hint has a group of its own, so it can be faded without touching the button it sits on.
  p.continueHintGroup = H(hint.Owner().AddComponent<engine::CanvasGroup>());
  return Finish(o, p);
}

ReplaySharePopupView& GamePanels::BuildSharePreview(Object& parent) {
  Object& o = PanelRoot("ReplaySharePopup", parent);
  auto& p = o.AddComponent<ReplaySharePopupView>();
  Object& box = Box(o, {900, 1200});
  p.closeButton = H(CloseButton(box));
  p.headlineText = H(Text("Headline", box, {C, C, C, {0, 440}, {720, 100}}, "Level 999 smashed!", 60));
  engine::UiRect& frame = Node("ThumbnailFrame", box, {C, C, C, {0, 60}, {640, 480}});
  p.thumbnailFrame = H(frame);
  // The photo and the placeholder fill the same frame, and the placeholder is created later, so it
  // covers the photo until it is switched off.
  p.thumbnailImage = H(Node("Photo", frame.Owner(), {C, C, C, {}, {640, 480}}).Owner().AddComponent<engine::UiRawImage>());
  p.thumbnailPlaceholder = engine::HandleOf(
      Plain("Placeholder", frame.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, {0.3f, 0.3f, 0.35f, 1}).Owner());
  p.urlText = H(Text("Url", box, {C, C, C, {0, -250}, {800, 60}}, "quorvel.example/play", 36));
  p.shareButton = H(Button("Share", box, {C, C, C, {0, -430}, {440, 150}}, "SHARE", 64, "button_green"));
  return Finish(o, p);
}

ShareWaitingPopupView& GamePanels::BuildShareWaiting(Object& parent) {
  Object& o = PanelRoot("ShareWaitingPopup", parent);
  auto& p = o.AddComponent<ShareWaitingPopupView>();
  Object& box = Box(o, {700, 600});
  // The dot, the radial fill and the middle icon are children of the ring and share its centre, so
  // moving the ring moves them together. The dot starts in the middle; placing it on its orbit is
  // left to the view.
  engine::UiRect& ring = Node("Ring", box, {C, C, C, {0, 80}, {220, 220}});
  p.ring = H(ring);
  p.orbitDot = H(*Image("OrbitDot", ring.Owner(), {C, C, C, {}, {40, 40}}, "dot")
                      .Owner()
                      .GetComponent<engine::UiRect>());
  engine::UiImage& radial = Image("RadialFill", ring.Owner(), {C, C, C, {}, {200, 200}}, "ring");
  radial.type = engine::ImageType::Filled;
  // The fill amount becomes an angle here: 0.25 shows a quarter of the ring.
  radial.fillMethod = engine::FillMethod::Radial360;
  p.radialFill = H(radial);
  p.centerIcon = H(*Image("CenterIcon", ring.Owner(), {C, C, C, {}, {90, 90}}, "icon_video")
                        .Owner()
                        .GetComponent<engine::UiRect>());
  p.captionText = H(Text("Caption", box, {C, C, C, {0, -170}, {620, 80}}, "Preparing video...", 48));
  return Finish(o, p);
}

// The canvas has to come first, since its safe area is the parent of each panel. The display is
// built before the popups, so they lie over it as later siblings; keep that order when adding a
// panel.
GamePanelsParts GamePanels::Build() {
  GamePanelsParts parts;
  const Panels::PanelCanvas root = Panels::OverlayCanvas("GamePanelsCanvas", SortingOrder);
  Object& safe = *root.safeArea;
  parts.canvas = root.canvas;
  parts.safeArea = root.safeArea;
  parts.hud = H(BuildHud(safe));
  parts.revive = H(BuildRevivePopup(safe));
  parts.win = H(BuildWinPanel(safe));
  parts.unlock = H(BuildUnlockPanel(safe));
  parts.sharePreview = H(BuildSharePreview(safe));
  parts.shareWaiting = H(BuildShareWaiting(safe));
  return parts;
}

}  // namespace Quorvel::UI
