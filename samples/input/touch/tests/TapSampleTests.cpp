// The tap-family samples: the four tap buttons, the tap card, the double-tap zoom, gems and
// like button, the long-tap menus and the hover tooltips.
#include <algorithm>

#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "samples/input/touch/DoubleTapSamples.h"
#include "samples/input/touch/HoverSamples.h"
#include "samples/input/touch/LongTapSamples.h"
#include "samples/input/touch/TapSamples.h"
#include "samples/input/touch/tests/TouchSampleTest.h"

namespace touchtest {
namespace {

using namespace CoreModules::InputManagerSystem::Examples;

// One point on each button of the row, named after the ClickButton, DoubleButton, ConfirmButton
// and SecretButton that the tests tap there.
constexpr Vector2 kClick{200.0f, 400.0f}, kDouble{480.0f, 400.0f}, kConfirm{760.0f, 400.0f}, kSecret{1040.0f, 400.0f};

// Quick taps at one point, two frames apart, then the handler's wait for more.
SampleScript Taps(Vector2 at, int count) {
  SampleScript s;
  for (int i = 0; i < count; ++i) s.Tap(at);
  // The handler cannot tell a single tap from the first of several until its wait has run out.
  // Without this pause a test would read the button before the tap count is settled.
  return s.Wait(0.5f);
}

class TapButtonTest : public TouchSampleTest {
 protected:
  TapButtonTest() { Open("TapButtons"); }
  TapButton& Button(const std::string& name) { return *Named(name).GetComponent<TapButton>(); }
  // The probe records an event name with the button's name as its text, so this counts one
  // button's events only. The count covers the whole run so far, which is why a test that repeats
  // taps compares it with an earlier value.
  int Noted(const char* event, const std::string& button) {
    int n = 0;
    for (const auto& e : Probes().All(event))
      if (e.text == button) ++n;
    return n;
  }
};

TEST_F(TapButtonTest, AConfirmationButtonAsksThenClicksOnTheSecondTap) {
  PlaysItsScript();
  EXPECT_EQ(Noted("Clicked", "ConfirmButton"), 1);
  // The script has already confirmed once, so the count stands at 1. This tap only asks again, and
  // the count must not move.
  Play(Taps(kConfirm, 1));
  EXPECT_TRUE(Button("ConfirmButton").IsWaitingConfirmation());
  EXPECT_EQ(Probes().Text("ConfirmButtonLabel").value_or(""), "Tap again to confirm");
  EXPECT_EQ(Named("ConfirmButton").GetComponent<engine::UiImage>()->color, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(Noted("Clicked", "ConfirmButton"), 1);
  // Left waiting, the button returns to its label after the timeout.
  Seconds(2.0f);
  EXPECT_TRUE(Button("ConfirmButton").IsWaitingConfirmation());
  Seconds(1.0f);
  EXPECT_FALSE(Button("ConfirmButton").IsWaitingConfirmation());
  EXPECT_EQ(Probes().Text("ConfirmButtonLabel").value_or(""), "ConfirmButton");
  EXPECT_EQ(Noted("Clicked", "ConfirmButton"), 1);
}

TEST_F(TapButtonTest, TheConfirmationPromptFitsOnItsButton) {
  Play(Taps(kConfirm, 1));
  engine::UiText& label = *Named("ConfirmButtonLabel").GetComponent<engine::UiText>();
  ASSERT_EQ(label.text, "Tap again to confirm");
  // The label has just changed its text, so its layout is rebuilt first. Otherwise the bounds
  // might still describe the earlier text.
  label.ForceMeshUpdate();
  const engine::Bounds glyphs = label.TextBounds();
  const engine::Rect box = label.Owner().GetComponent<engine::UiRect>()->rect();
  // Only the width is checked, with one unit of slack on each side for glyph edges.
  EXPECT_GE(glyphs.min().x, box.x - 1.0f);
  EXPECT_LE(glyphs.max().x, box.x + box.width + 1.0f);
}

TEST_F(TapButtonTest, EachButtonReactsToItsOwnTapCountOnly) {
  // A tap count that does not match does nothing: two taps on the click button are not a click. On
  // the secret button a fourth tap neither cancels the triple tap nor adds another.
  struct Case {
    Vector2 at;
    int taps;
    const char* button;
    const char* event;
    int expected;
  } cases[] = {
      {kClick, 1, "ClickButton", "Clicked", 1},        {kClick, 2, "ClickButton", "Clicked", 0},
      {kDouble, 1, "DoubleButton", "DoubleTapped", 0}, {kDouble, 2, "DoubleButton", "DoubleTapped", 1},
      {kSecret, 2, "SecretButton", "TripleTapped", 0}, {kSecret, 3, "SecretButton", "TripleTapped", 1},
      {kSecret, 4, "SecretButton", "TripleTapped", 1},
  };
  for (const Case& c : cases) {
    const int before = Noted(c.event, c.button);
    Play(Taps(c.at, c.taps));
    // The second case taps the same button as the first and expects no click. A cooldown still
    // running would also give none, so the pause makes sure that the tap count is what refuses it.
    Seconds(1.2f);  // past the click button's cooldown
    EXPECT_EQ(Noted(c.event, c.button) - before, c.expected) << c.button << " x" << c.taps;
  }
}

TEST_F(TapButtonTest, TheCooldownRefusesTapsWithErrorFeedbackAndCountsDown) {
  Play(Taps(kClick, 1));
  EXPECT_EQ(Button("ClickButton").CurrentState(), TapButton::ButtonState::Cooldown);
  EXPECT_EQ(Probes().Text("ClickButtonCooldown").value_or(""), "1");
  // The tap is sent without the usual wait, so the first refusal, made on the press, can be seen
  // alone. The handler's later report of the same tap brings the second error sound.
  Play(SampleScript().Tap(kClick));  // pressed during the cooldown: refused at once
  EXPECT_EQ(Probes().SoundCount("Error"), 1);
  EXPECT_EQ(Probes().Count("TapButton.Refused"), 1);
  Seconds(0.5f);  // and again when the handler reports the tap
  EXPECT_EQ(Probes().SoundCount("Error"), 2);
  // The one click is from the tap that started the cooldown, and the refused tap adds nothing.
  EXPECT_EQ(Noted("Clicked", "ClickButton"), 1);
  Seconds(0.5f);
  EXPECT_EQ(Button("ClickButton").CurrentState(), TapButton::ButtonState::Normal);
  EXPECT_EQ(Run().Runtime().FindByName("ClickButtonCooldown"), nullptr);
}

TEST_F(TapButtonTest, ADisabledButtonRefusesAndASecretOneStillNeedsToBeEnabled) {
  Run().Context().CallOperation("DisableClick");
  EXPECT_EQ(Named("ClickButton").GetComponent<engine::UiImage>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  Play(Taps(kClick, 1));
  // A disabled button refuses one tap twice, just as in the cooldown: once on the press and once
  // when the tap is reported.
  EXPECT_EQ(Probes().SoundCount("Error"), 2);
  EXPECT_EQ(Noted("Clicked", "ClickButton"), 0);
  Button("SecretButton").SetEnabled(false);
  Play(Taps(kSecret, 3));
  EXPECT_EQ(Noted("TripleTapped", "SecretButton"), 0);
  Button("ClickButton").SetEnabled(true);
  // The simulated click takes the same path to the event as a real one, so it counts only because
  // the button was enabled on the line before.
  Button("ClickButton").SimulateClick();
  Seconds(0.5f);
  EXPECT_EQ(Noted("Clicked", "ClickButton"), 1);
}

class TapCardTest : public TouchSampleTest {
 protected:
  TapCardTest() { Open("TapCard"); }
  TapCard& Card() { return Get<TapCard>(); }
};

TEST_F(TapCardTest, ATapFlipsAndADoubleTapSelects) {
  EXPECT_EQ(Named("RarityFrame").GetComponent<engine::UiImage>()->color, (engine::Color{1.0f, 0.0f, 1.0f, 1.0f}));
  // The front face is hidden at the start, which shows that the card begins face down.
  EXPECT_EQ(Run().Runtime().FindByName("FrontFace"), nullptr);
  PlaysItsScript();
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::Selected);
  EXPECT_NE(Run().Runtime().FindByName("SelectionBorder"), nullptr);
  // A half turn may be reported as 180 or -180 degrees, so the sign is dropped.
  EXPECT_NEAR(std::abs(Named("Card").Transform().localEulerAngles().y), 180.0f, 0.5f);
  // Flipping a selected card turns it face down; the border keeps pulsing.
  Play(Taps({640.0f, 360.0f}, 1).Wait(0.5f));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceDown);
  EXPECT_NE(Run().Runtime().FindByName("SelectionBorder"), nullptr);
}

TEST_F(TapCardTest, TheFaceUpCardReadsLeftToRight) {
  PlaysItsScript();
  // This has to hold first. On a card that never turned, the name would read correctly anyway and
  // the check below would prove nothing.
  ASSERT_NEAR(std::abs(Named("Card").Transform().localEulerAngles().y), 180.0f, 0.5f);
  // The card has turned half round; its name must not come out mirrored.
  EXPECT_GT(Named("CardName").Transform().TransformDirection({1.0f, 0.0f, 0.0f}).x, 0.99f);
}

TEST_F(TapCardTest, DoubleTapsAndTripleTapsByState) {
  // A face-down card flips on a double tap unless it may be selected face down.
  Play(Taps({640.0f, 360.0f}, 2).Wait(0.5f));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceUp);
  Card().ResetCard();
  // With this set, a double tap selects the card without turning it over. The state then counts as
  // face up while the back is still the side on show.
  Card()._allowSelectWhenFaceDown = true;
  Play(Taps({640.0f, 360.0f}, 2));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::Selected);
  EXPECT_TRUE(Card().IsFaceUp());
  EXPECT_NE(Run().Runtime().FindByName("BackFace"), nullptr);
  Play(Taps({640.0f, 360.0f}, 2));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceUp);
  // Leaving the selection returns the card to the face-up state and reports it once.
  EXPECT_EQ(Probes().Count("Deselected"), 1);
  // Locked and matched cards refuse taps; a triple tap marks a favourite in any state.
  Card().LockCard();
  // The taps are sent as one and then two, with the handler's wait between them, so they arrive as
  // a single tap and a double tap and not as a triple.
  Play(Taps({640.0f, 360.0f}, 1).Then(Taps({640.0f, 360.0f}, 2)));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::Locked);
  Play(Taps({640.0f, 360.0f}, 3));
  EXPECT_TRUE(Card().Data().IsFavorite);
  EXPECT_NE(Run().Runtime().FindByName("FavoriteIcon"), nullptr);
  Card().MarkAsMatched();
  // Matching fades the card, and the half-transparent value is final only after the animation.
  Seconds(0.6f);
  EXPECT_NEAR(Named("Card").GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 1e-4f);
}

TEST_F(TapCardTest, AFaceUpCardTurnsBackAfterItsDelayUnlessSelected) {
  Card()._autoFlipBackDelay = 2.0f;
  Play(Taps({640.0f, 360.0f}, 1));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceUp);
  // About 2.1 s have passed since the tap, yet the card is still up. The 2 s delay does not run
  // from the tap itself, because the handler's wait and the flip come first. By about 2.9 s the
  // card has turned back.
  Seconds(1.6f);
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceUp);
  Seconds(0.8f);
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::FaceDown);
  Play(Taps({640.0f, 360.0f}, 1).Then(Taps({640.0f, 360.0f}, 2)));
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::Selected);
  // This is longer than the unselected card needed to turn back, so staying selected shows that
  // the selection stops the automatic turn.
  Seconds(3.0f);
  EXPECT_EQ(Card().CurrentState(), TapCard::CardState::Selected);
}

TEST_F(TouchSampleTest, ADoubleTapZoomsTheCardAndEscapeZoomsOut) {
  Open("DoubleTapCardZoom");
  auto& zoom = Get<DoubleTapCardZoom>();
  Play(SampleScript().Tap({200.0f, 200.0f}).WaitFrames(2).Tap({200.0f, 200.0f}).Wait(0.5f));
  EXPECT_TRUE(zoom.IsZoomed());
  EXPECT_NEAR(Named("ZoomCard").Transform().localScale().x, 2.0f, 1e-4f);
  // The card grows about the middle of the screen and not about its own place at (200, 200), so
  // its position has to move as well as its scale.
  const Vector3 centre = Named("ZoomCard").Transform().position();
  EXPECT_NEAR(centre.x, 640.0f, 0.01f);
  EXPECT_NEAR(centre.y, 360.0f, 0.01f);
  EXPECT_NEAR(Named("DetailPanel").GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);
  EXPECT_EQ(Named("DetailImage").GetComponent<engine::UiImage>()->sprite, "starOn");
  // The high sorting order draws the card above the rest of the UI, and the main canvas stops
  // receiving taps while the zoom is open.
  EXPECT_EQ(Named("ZoomCard").GetComponent<engine::UiCanvas>()->sortingOrder, 999);
  EXPECT_FALSE(Run().Context().Canvas().GetComponent<engine::UiCanvasRaycaster>()->Enabled());
  PlaysItsScript();
  EXPECT_EQ(Run().Runtime().FindByName("DetailPanel"), nullptr);
  EXPECT_NEAR(Named("ZoomCard").Transform().position().x, 200.0f, 0.01f);
  // Unblocking switches back the raycaster that blocking switched off, so taps reach the UI again.
  EXPECT_TRUE(Run().Context().Canvas().GetComponent<engine::UiCanvasRaycaster>()->Enabled());
  // The enabled flag alone does not prove that input works, so a second double tap has to zoom
  // again.
  Play(SampleScript().Tap({200.0f, 200.0f}).WaitFrames(2).Tap({200.0f, 200.0f}).Wait(0.5f));
  EXPECT_TRUE(zoom.IsZoomed());
}

TEST_F(TouchSampleTest, TheZoomedCardLeavesItsDescriptionUncovered) {
  Open("DoubleTapCardZoom");
  Play(SampleScript().Tap({200.0f, 200.0f}).WaitFrames(2).Tap({200.0f, 200.0f}).Wait(0.5f));
  // Corners 0 and 2 are opposite each other, so they span the rectangle on screen with the zoom's
  // scale already applied. This holds while the object is not rotated.
  const auto onScreen = [&](const char* name) {
    const auto c = Named(name).GetComponent<engine::UiRect>()->WorldCorners();
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  const engine::Rect card = onScreen("ZoomCard"), text = onScreen("Description");
  // Two rectangles overlap when their ranges cross on both axes. The comparison is strict, so
  // edges that merely touch do not count: for 0 to 10 and 10 to 20, the smaller end and the larger
  // start are both 10.
  const bool overlap = std::min(card.x + card.width, text.x + text.width) > std::max(card.x, text.x) &&
                       std::min(card.y + card.height, text.y + text.height) > std::max(card.y, text.y);
  EXPECT_FALSE(overlap) << "the description lies under the zoomed card";
}

TEST_F(TouchSampleTest, AGemExplodesWithItsNeighboursOnlyOnce) {
  Open("DoubleTapGems");
  // A single tap only charges: the glow dims and comes back.
  Play(SampleScript().Tap({400.0f, 360.0f}).Wait(0.3f));
  // The glow is sampled while it is dimmed, so the tolerance is wide. After another half second it
  // must be back at exactly 1.
  EXPECT_NEAR(Named("Gem0").GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 0.05f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Named("Gem0").GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(Probes().SoundCount("Charge"), 1);
  PlaysItsScript();
  for (const char* gone : {"Gem0", "Gem1", "Gem2"}) EXPECT_EQ(Run().Runtime().FindByName(gone), nullptr) << gone;
  // Three gems vanish but the sound plays once, so the gems that go with the first do not each set
  // off an explosion of their own.
  EXPECT_EQ(Probes().SoundCount("Explosion"), 1);
}

TEST_F(TouchSampleTest, DoubleTapsToggleTheLikeAndItsCount) {
  Open("DoubleTapLike");
  auto& like = Get<DoubleTapLikeButton>();
  // Opening the scene may already have recorded vibrations, so the test measures the increase and
  // not the total.
  const int vibrations = Probes().Vibrations();
  PlaysItsScript();
  EXPECT_TRUE(like.IsLiked());
  EXPECT_EQ(Named("Heart").GetComponent<engine::UiImage>()->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Probes().Vibrations(), vibrations + 1);
  // The heart is back at its normal size by the end of the script, so its pop must not leave any
  // scale behind.
  EXPECT_FLOAT_EQ(Named("Heart").Transform().localScale().x, 1.0f);
  Play(SampleScript().Tap({640.0f, 360.0f}).WaitFrames(2).Tap({640.0f, 360.0f}).Wait(0.5f));
  EXPECT_FALSE(like.IsLiked());
  EXPECT_EQ(Probes().Text("LikeCount").value_or(""), "41");
  // The second argument marks the button as liked, so the next double tap is an unlike and takes
  // one from 0.
  like.SetLikeCount(0, true);
  like.OnDoubleTap();
  EXPECT_EQ(Probes().Text("LikeCount").value_or(""), "-1");  // no lower bound
}

class ContextMenuTest : public TouchSampleTest {
 protected:
  ContextMenuTest() { Open("LongTapContextMenu"); }
  LongTapContextMenu& Menu() { return Get<LongTapContextMenu>(); }
};

TEST_F(ContextMenuTest, AHeldPointerOpensTheRadialMenuAndAnActionRunsAndCloses) {
  // The hold is long enough to count as a long tap, and the wait after it lets the menu finish
  // opening before its layout is read.
  Play(SampleScript().Hold({640.0f, 360.0f}, 0.7f).Wait(0.5f));
  engine::Object* menu = Menu().MenuInstance().Get();
  ASSERT_NE(menu, nullptr);
  // The actions are spread evenly on a circle of radius 100, starting at the right and turning
  // anticlockwise. Three actions stand 120 degrees apart: the second is at (100 cos 120°, 100 sin
  // 120°) = (-50, 86.6), and the third mirrors it below.
  struct Case {
    const char* action;
    Vector2 at;
  } cases[] = {{"Action_Copy", {100.0f, 0.0f}}, {"Action_Share", {-50.0f, 86.6025f}}, {"Action_Delete", {-50.0f, -86.6025f}}};
  for (const Case& c : cases) {
    // The search starts from this menu instance and not from the whole scene, so it finds the
    // buttons the menu has built for itself.
    engine::Transform* action = menu->Transform().Find("ActionContainer")->Find(c.action);
    ASSERT_NE(action, nullptr) << c.action;
    const Vector2 p = action->Owner().GetComponent<engine::UiRect>()->anchoredPosition();
    EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.action;
    EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.action;
  }
  EXPECT_EQ(menu->Transform().Find("ActionContainer")->childCount(), 3);  // the template's placeholder is gone
  EXPECT_NE(Run().Runtime().FindByName("ContextMenuOverlay"), nullptr);
  PlaysItsScript();
  // The handles turn false once their objects are gone. The raw pointer taken above must not be
  // used after this point.
  EXPECT_FALSE(static_cast<bool>(Menu().MenuInstance()));
  EXPECT_FALSE(static_cast<bool>(Menu().OverlayInstance()));
}

TEST_F(ContextMenuTest, EdgeCasesOfTheMenu) {
  // One action stands to the right; an index outside does nothing, not even close.
  Menu()._menuActions.resize(1);
  Menu().ShowMenu();
  Step();
  engine::Object* menu = Menu().MenuInstance().Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(menu->Transform().Find("ActionContainer")->GetChild(0)->Owner().GetComponent<engine::UiRect>()->anchoredPosition().x,
              100.0f, 1e-3f);
  Menu().OnActionClicked(-1);
  // With one action, index 1 is the first one past the end.
  Menu().OnActionClicked(1);
  // A menu that had begun to close would be gone after this long, so finding it afterwards shows
  // that neither call started the closing.
  Seconds(0.5f);
  EXPECT_TRUE(static_cast<bool>(Menu().MenuInstance()));
  // Tapping the overlay closes without an action.
  Play(SampleScript().Tap({100.0f, 100.0f}).Wait(0.5f));
  EXPECT_FALSE(static_cast<bool>(Menu().MenuInstance()));
  EXPECT_EQ(Probes().Count("ContextAction"), 0);
  // A press released early shakes the element.
  Play(SampleScript().Hold({640.0f, 360.0f}, 0.2f).WaitFrames(3));
  EXPECT_NE(Named("ContextTarget").Transform().localEulerAngles().z, 0.0f);
  Seconds(0.5f);
  EXPECT_NEAR(Named("ContextTarget").Transform().localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(TouchSampleTest, TheQuickActionMenuTogglesAndDismissesItself) {
  Open("LongTapQuickAction");
  auto& quick = Get<LongTapQuickAction>();
  PlaysItsScript();
  // Reopened by hand within the delay, it is closed by the first opening's routine.
  quick.ShowActionMenu();
  // The first opening is 2.3 s old when the menu is reopened and 3.5 s old at the last check,
  // while the second is then only 1.2 s old. Closing by hand does not cancel the first opening's
  // timer, which ends between those two times.
  Seconds(2.0f);
  quick.CloseActionMenu();
  Seconds(0.3f);
  quick.ShowActionMenu();
  EXPECT_TRUE(quick.IsMenuOpen());
  Seconds(1.2f);
  EXPECT_FALSE(quick.IsMenuOpen());
  // An action vibrates, runs and closes; a long tap on an open menu closes it.
  quick.ShowActionMenu();
  // The count is taken after the menu has opened, so a vibration from the opening cannot be
  // mistaken for the action's.
  const int vibrations = Probes().Vibrations();
  quick.TriggerAction(1);
  EXPECT_EQ(Probes().Vibrations(), vibrations + 1);
  EXPECT_EQ(Probes().Last("QuickAction")->text, "Forward");
  Seconds(0.3f);
  EXPECT_FALSE(quick.IsMenuOpen());
  // No action has index 5, so the call is ignored. The two openings that follow act as open and
  // then close.
  quick.TriggerAction(5);
  quick.ShowActionMenu();
  quick.ShowActionMenu();
  Seconds(0.3f);
  EXPECT_FALSE(quick.IsMenuOpen());
}

TEST_F(TouchSampleTest, TheItemTooltipShowsTheItemBesideThePointer) {
  Open("HoverItemTooltip");
  auto& item = Get<HoverItemTooltip>();
  PlaysItsScript();
  engine::Object* tooltip = item.TooltipInstance().Get();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(Probes().Text("Line0").value_or(""), "Flaming Sword");
  EXPECT_EQ(Probes().Text("Line2").value_or(""), "<color=red>Damage: 50</color>\nStrength: +10\nAgility: +5");
  // White marks a requirement the player meets. The stats text and this one arrive as ready-made
  // rich text, so the tags and line breaks are part of what is compared.
  EXPECT_EQ(Probes().Text("Line3").value_or(""),
            "Requirements:\n<color=#FFFFFF>Level 30</color>\n<color=#FFFFFF>Strength 25</color>");
  EXPECT_EQ(Probes().Text("Line5").value_or(""), "Sell: 1000 gold");
  // The tooltip stands 20 units to the right of the pointer and 20 above it when there is room.
  EXPECT_NEAR(tooltip->Transform().position().x, 660.0f, 0.01f);
  EXPECT_NEAR(tooltip->Transform().position().y, 380.0f, 0.01f);
  Play(SampleScript().MouseMove({100.0f, 100.0f}).Wait(0.3f));
  EXPECT_FALSE(static_cast<bool>(item.TooltipInstance()));
}

// The text and easing functions are static and need no scene, so this is a plain test without the
// fixture.
TEST(HoverTextTest, StatsRequirementsAndComparisonTexts) {
  HoverItemTooltip::ItemData plain;
  plain.damage = 0;
  plain.strength = plain.agility = 0;
  plain.defense = 3;
  plain.levelRequired = 36;
  plain.strengthRequired = 0;
  // A stat of 0 gets no line, and the text does not end in a line break. With every stat at 0 it
  // is empty.
  EXPECT_EQ(HoverItemTooltip::BuildStatsText(plain), "<color=blue>Defense: 3</color>");
  // Level 36 is beyond the player, so the line turns red. The line break after the level stays
  // even when no strength line follows it.
  EXPECT_EQ(HoverItemTooltip::BuildRequirementsText(plain), "Requirements:\n<color=#FF0000>Level 36</color>\n");
  plain.defense = 0;
  EXPECT_EQ(HoverItemTooltip::BuildStatsText(plain), "");
  struct Case {
    HoverItemTooltip::ItemData::Rarity rarity;
    engine::Color color;
  } colours[] = {{HoverItemTooltip::ItemData::Rarity::Common, {0.5f, 0.5f, 0.5f, 1}},
                 {HoverItemTooltip::ItemData::Rarity::Uncommon, {0, 1, 0, 1}},
                 {HoverItemTooltip::ItemData::Rarity::Rare, {0, 0, 1, 1}},
                 {HoverItemTooltip::ItemData::Rarity::Epic, {0.6f, 0, 1, 1}},
                 {HoverItemTooltip::ItemData::Rarity::Legendary, {1, 0.5f, 0, 1}},
                 {static_cast<HoverItemTooltip::ItemData::Rarity>(9), {1, 1, 1, 1}}};
  // The last entry is a value outside the enumeration, which has to fall back to white.
  for (const Case& c : colours) EXPECT_EQ(HoverItemTooltip::GetRarityColor(c.rarity), c.color) << static_cast<int>(c.rarity);
  // A gain needs an explicit plus sign, while a loss already carries its minus. Equal values show
  // only the sign for no change.
  EXPECT_EQ(ComparisonUI::CompareText("Damage", 0), "Damage: <color=gray>=</color>\n");
  EXPECT_EQ(ComparisonUI::CompareText("Damage", -5), "Damage: <color=red>-5</color>\n");
  EXPECT_EQ(ComparisonUI::CompareText("Damage", 7), "Damage: <color=green>+7</color>\n");
  // Both curves overshoot on the way, but they must meet their end points exactly, or the panel
  // would jump as its animation starts or stops.
  EXPECT_FLOAT_EQ(ComparisonUI::EaseOutBack(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(ComparisonUI::EaseInBack(0.0f), 0.0f);
}

TEST_F(TouchSampleTest, TheTooltipStaysOnScreenNearTheEdges) {
  Open("HoverItemTooltip");
  auto& item = Get<HoverItemTooltip>();
  // The slot is made this large so that the pointer can come close to the screen's edges and still
  // be over it.
  Named("ItemSlot").GetComponent<engine::UiRect>()->SetSizeDelta({1000.0f, 600.0f});  // 1100 × 660 while hovered
  struct Case {
    Vector2 pointer, place;
  } cases[] = {{{1130.0f, 300.0f}, {980.0f, 320.0f}}, {{300.0f, 70.0f}, {320.0f, 240.0f}}};
  for (const Case& c : cases) {
    // Leaving the slot first closes the tooltip of the case before, so each case places a new one.
    Play(SampleScript().MouseMove({10.0f, 10.0f}).Wait(0.2f).MouseMove(c.pointer).Wait(0.3f));
    engine::Object* tooltip = item.TooltipInstance().Get();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_NEAR(tooltip->Transform().position().x, c.place.x, 0.01f) << c.pointer.x;
    EXPECT_NEAR(tooltip->Transform().position().y, c.place.y, 0.01f) << c.pointer.y;
  }
}

class SkillTest : public TouchSampleTest {
 protected:
  SkillTest() { Open("HoverSkillIcon"); }
  HoverSkillIcon& Skill() { return Get<HoverSkillIcon>(); }
  // The level is shown by switching pips on, so only active children count and not how many exist.
  int Pips() {
    int n = 0;
    for (engine::Object* pip : Named("LevelPips").Transform().Children()) n += pip->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(SkillTest, TheKeyCastsIntoACooldownAndTheTooltipDescribesTheSkill) {
  EXPECT_EQ(Probes().Text("KeyText").value_or(""), "Q");
  EXPECT_EQ(Pips(), 1);
  PlaysItsScript();
  EXPECT_EQ(Probes().Text("Line0").value_or(""), "Fireball [Q]");
  EXPECT_EQ(Probes().Text("Line1").value_or(""), "Active - Level 1/5");
  EXPECT_EQ(Probes().Text("Line2").value_or(""), "<color=cyan>Mana: 50</color>  <color=yellow>Cooldown: 8s</color>");
  // The damage is 100 plus 60% of the ability power. The total of 190 means a share of 90, and so
  // an ability power of 150.
  EXPECT_EQ(Probes().Text("Line3").value_or(""), "<color=red>Damage: 190</color> <color=gray>(100 + 60% AP)</color>");
  EXPECT_EQ(Probes().Text("NextLevelText").value_or(""), "<color=yellow>Level 2:</color>\n+20 Damage\n-0.5s Cooldown");
  EXPECT_EQ(Run().Runtime().FindByName("Passive"), nullptr);
  // The key during the cooldown does nothing; the cooldown ends and the icon brightens and returns.
  const float left = Skill().CurrentCooldown();
  Play(SampleScript().Key(engine::Key::Q));
  EXPECT_LT(Skill().CurrentCooldown(), left);
  Seconds(7.0f);
  EXPECT_FALSE(Skill().IsOnCooldown());
  EXPECT_EQ(Run().Runtime().FindByName("CooldownOverlay"), nullptr);
  // When the cooldown ends the icon flashes brighter, and this wait covers the way back to plain
  // white.
  Seconds(0.45f);
  EXPECT_EQ(Named("SkillButton").GetComponent<engine::UiImage>()->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(SkillTest, ManaAndLevelsLimitTheSkill) {
  HoverSkillIcon::SkillData costly = Skill()._skillData;
  // The cost is set above the mana on hand, so the key must not start a cooldown.
  costly.manaCost = 201;
  Skill().SetSkillData(costly);
  Play(SampleScript().Key(engine::Key::Q));
  EXPECT_FALSE(Skill().IsOnCooldown());
  for (int level = 2; level <= 5; ++level) {
    Skill().LevelUpSkill();
    EXPECT_EQ(Pips(), level);
  }
  // The skill is already at its top level of 5, so a further call changes nothing.
  Skill().LevelUpSkill();
  EXPECT_EQ(Pips(), 5);
  // The pointer leaves and comes back so that the tooltip is shown anew for the level just
  // reached.
  Play(SampleScript().MouseMove({100.0f, 100.0f}).MouseMove({640.0f, 200.0f}).Wait(0.4f));
  EXPECT_EQ(Run().Runtime().FindByName("NextLevel"), nullptr);  // at the top level the section stays hidden
  // This is the test's own copy, untouched by the level-ups, and setting it again replaces the
  // skill's level as well as its scaling.
  costly.currentLevel = 1;
  costly.apScaling = 0.25f;  // 37.5 rounds to the even 38
  Skill().SetSkillData(costly);
  // The ability power of 150 times 0.25 is 37.5, rounded to 38 and added to the base of 100.
  EXPECT_EQ(Skill().CalculatedDamage(), 138);
}

}  // namespace
}  // namespace touchtest
