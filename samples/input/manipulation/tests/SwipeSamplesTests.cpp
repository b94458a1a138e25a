// The swipe samples: the card stack, the list row, the gallery and the side menu. Swipes are
// real drags where the gesture itself matters; the tables raise the swipe component's
// events with the payload they need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "input/controls/UISwipeHandler.h"
#include "samples/input/manipulation/SwipeCard.h"
#include "samples/input/manipulation/SwipeDeleteItem.h"
#include "samples/input/manipulation/SwipeGallery.h"
#include "samples/input/manipulation/SwipeMenu.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

using CoreModules::InputManagerSystem::SwipeData;
using CoreModules::InputManagerSystem::UI::UISwipeHandler;
using namespace CoreModules::InputManagerSystem::Examples;

// Runs the swipe samples in their scenes and checks what they show, raise and ignore over time.
// Left and Right raise the swipe component's events with a Payload, so a table can set distance
// and velocity exactly; played scripts send touches through the input instead. Raising an event
// runs no frame, so Step and Seconds move the animations on. OpenScene comes first, because it
// fills the swipe pointer, and each call starts with fresh probe counts. Noted joins a probe's
// values into one string, in which order and repeats both show.
std::shared_ptr<SwipeData> Payload(float distance, float velocity) {
  auto d = std::make_shared<SwipeData>();
  d->Distance = distance;
  d->Velocity = velocity;
  return d;
}

class SwipeScene : public manipulationtest::SceneTest {
 protected:
  void OpenScene(std::string_view name) {
    Open(name);
    Step();
    swipe = &Get<UISwipeHandler>();
  }
  // The defaults, 200 px at 800 px/s, count as a full swipe for the card, the gallery and the
  // menu.
  void Left(float distance = 200, float velocity = 800) { swipe->OnSwipeLeft().Invoke(Payload(distance, velocity)); }
  void Right(float distance = 200, float velocity = 800) { swipe->OnSwipeRight().Invoke(Payload(distance, velocity)); }
  // Values are cut to whole numbers and joined by spaces in the order of Probes().All, such as "1
  // 2 3 0". With no event the result is empty.
  std::string Noted(std::string_view name) {
    std::string out;
    for (const Samples::ProbeEvent& e : Run().Probes().All(name)) {
      if (!out.empty()) out += ' ';
      out += std::to_string(static_cast<int>(e.value));
    }
    return out;
  }
  UISwipeHandler* swipe = nullptr;
};

// ---- card stack ----

TEST_F(SwipeScene, CardThrowDistanceGrowsWithSpeed) {
  OpenScene("SwipeCard");
  const auto& cards = Get<SwipeCard>();
  // The distance runs from 500 to 2000 px over speeds of 0 to 1000: 500 gives 500 + 1.5 * 500 =
  // 1250. Above that it holds at 2000, and a negative speed counts as 0.
  struct Case {
    float velocity, distance;
  };
  for (const Case& c : std::vector<Case>{{0, 500}, {500, 1250}, {1000, 2000}, {4000, 2000}, {-300, 500}})
    EXPECT_FLOAT_EQ(cards.ThrowDistance(c.velocity), c.distance) << c.velocity;
}

TEST_F(SwipeScene, ALikeThrowsTheCardRightThenTheNextCardComes) {
  OpenScene("SwipeCard");
  auto& cards = Get<SwipeCard>();
  engine::UiRect& card = *cards._cardTransform.Get();
  // One card object is thrown and then reused for the next card, so its resting place is kept to
  // compare with after the throw.
  const engine::Vector2 rest = card.anchoredPosition();
  cards.LikeCard();
  EXPECT_EQ(Noted("Decision"), "1");
  Seconds(0.2f);
  EXPECT_GT(card.anchoredPosition().x, rest.x);
  EXPECT_GT(card.zRotation(), 0.0f);
  EXPECT_LT(card.Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  cards.DislikeCard();  // ignored during the throw
  Right();
  EXPECT_EQ(Noted("Decision"), "1");
  Seconds(0.25f);
  EXPECT_FALSE(cards.IsAnimating());
  EXPECT_EQ(card.anchoredPosition().x, rest.x);
  EXPECT_FLOAT_EQ(card.zRotation(), 0.0f);
  EXPECT_FLOAT_EQ(card.Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(Text("CardTitle"), "Peak");
  EXPECT_EQ(Sounds("card_like"), 1);
}

TEST_F(SwipeScene, DraggingShowsTheIconPastTheThreshold) {
  OpenScene("SwipeCard");
  auto& cards = Get<SwipeCard>();
  engine::UiRect& card = *cards._cardTransform.Get();
  const engine::Vector2 rest = card.anchoredPosition();
  // A real press and a 30 px move put the component in its dragging state. The card is then placed
  // directly, which gives each case an exact offset.
  Play(Samples::SampleScript().Down(0, {640, 360}).Move(0, {670, 360}));
  ASSERT_TRUE(swipe->IsDragging());
  struct Case {
    float dx, like, dislike;
  };
  // Opacity is (offset - 50) / 100, held between 0 and 1: 100 gives 0.5, and 150 and 260 give 1.
  // Offsets to the left do the same for the dislike icon. An icon at zero opacity is switched off
  // as well.
  for (const Case& c : std::vector<Case>{{100, 0.5f, 0}, {150, 1, 0}, {260, 1, 0}, {50, 0, 0}, {-100, 0, 0.5f}}) {
    SCOPED_TRACE(c.dx);
    card.SetAnchoredPosition(rest + engine::Vector2(c.dx, 0));
    Step();  // the finger stands still: the card stays where it was put
    EXPECT_FLOAT_EQ(cards._likeIcon->color.a, c.like);
    EXPECT_FLOAT_EQ(cards._dislikeIcon->color.a, c.dislike);
    EXPECT_EQ(cards._likeIcon->Owner().ActiveSelf(), c.like > 0.01f);
    EXPECT_EQ(cards._dislikeIcon->Owner().ActiveSelf(), c.dislike > 0.01f);
  }
  Play(Samples::SampleScript().Up(0));
}

TEST_F(SwipeScene, AfterTheLastCardSwipesWaitForAReset) {
  OpenScene("SwipeCard");
  auto& cards = Get<SwipeCard>();
  // A throw is over by 0.45 s. With a shorter wait the next swipe could fall into it and be
  // ignored.
  for (int i = 0; i < 3; ++i) {
    Right();
    Seconds(0.5f);
  }
  EXPECT_EQ(cards.GetRemainingCards(), 0);
  // With no card left the sample stays in its animating state, as it is during a throw, and the
  // Left below notes nothing.
  EXPECT_TRUE(cards.IsAnimating());
  EXPECT_FLOAT_EQ(cards._cardTransform->Owner().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
  Left();
  EXPECT_EQ(Noted("Decision"), "1 1 1");
  cards.ResetCardStack();
  EXPECT_EQ(Text("CardTitle"), "Lake");
  EXPECT_FLOAT_EQ(cards._cardTransform->Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  Step();  // the card's return is laid out at the end of a frame; presses see it from the next
  Play(Samples::SampleScript().Swipe({640, 360}, {400, 360}, 0.25f).WaitFrames(1));  // a real swipe left
  // A swipe to the right notes 1 and one to the left notes 2.
  EXPECT_EQ(Noted("Decision"), "1 1 1 2");
}

TEST_F(SwipeScene, AResetDuringAThrowStartsTheStackAfresh) {
  OpenScene("SwipeCard");
  auto& cards = Get<SwipeCard>();
  cards.LikeCard();
  Seconds(0.2f);
  // The throw is 0.2 s in and its change of card is still to come. The reset has to cancel that,
  // or the index would reach 1 during the wait.
  cards.ResetCardStack();
  Seconds(0.5f);  // past the moment the throw would have brought the next card
  EXPECT_EQ(cards.CurrentCardIndex(), 0);
  EXPECT_EQ(Text("CardTitle"), "Lake");
  EXPECT_FALSE(cards.IsAnimating());
}

// ---- list row ----

TEST_F(SwipeScene, RowSwipeRevealsOrRunsByDistanceAndSpeed) {
  // A swipe runs its action when it is long (150 px) or fast (500 px/s over 100 px). 120 px at 300
  // px/s is neither, so it reveals the button and leaves the content 80 px aside; 60 px at that
  // speed doesn't even reveal.
  struct Case {
    const char* what;
    bool left;
    float distance, velocity;
    SwipeDeleteItem::SwipeAction revealed;
    const char* ran;  // the action event noted after the removal, or ""
    float contentX;   // the content's offset once it settled (revealed or back)
  };
  const std::vector<Case> cases = {
      {"short left reveals delete", true, 120, 300, SwipeDeleteItem::SwipeAction::Delete, "", -80},
      {"short right reveals archive", false, 120, 300, SwipeDeleteItem::SwipeAction::Archive, "", 80},
      {"long left deletes", true, 150, 300, SwipeDeleteItem::SwipeAction::None, "Deleted", 0},
      {"fast left deletes", true, 100, 500, SwipeDeleteItem::SwipeAction::None, "Deleted", 0},
      {"fast right archives", false, 100, 500, SwipeDeleteItem::SwipeAction::None, "Archived", 0},
      {"too short goes back", true, 60, 300, SwipeDeleteItem::SwipeAction::None, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens the scene anew, since an action that runs destroys the row.
    OpenScene("SwipeDeleteItem");
    auto& row = Get<SwipeDeleteItem>();
    engine::UiRect& content = *row._contentTransform.Get();
    const float rest = content.anchoredPosition().x;
    if (c.left) {
      Left(c.distance, c.velocity);
    } else {
      Right(c.distance, c.velocity);
    }
    Seconds(0.5f);
    // After an action the row no longer exists, so the continue keeps the checks below from
    // reading row and content through dead references.
    if (*c.ran) {
      EXPECT_EQ(Run().Probes().Count(c.ran), 1);
      EXPECT_EQ(Run().Runtime().FindFirst<SwipeDeleteItem>(true), nullptr);
      continue;
    }
    EXPECT_EQ(row.GetRevealedAction(), c.revealed);
    EXPECT_EQ(row.IsRevealed(), c.revealed != SwipeDeleteItem::SwipeAction::None);
    EXPECT_NEAR(content.anchoredPosition().x - rest, c.contentX, 1e-3f);
    EXPECT_EQ(row._deleteButton->Owner().ActiveSelf(), c.revealed == SwipeDeleteItem::SwipeAction::Delete);
    EXPECT_EQ(row._archiveButton->Owner().ActiveSelf(), c.revealed == SwipeDeleteItem::SwipeAction::Archive);
  }
}

TEST_F(SwipeScene, ARevealedRowClosesByItselfAndItsButtonGoesAfterTheSlide) {
  OpenScene("SwipeDeleteItem");
  auto& row = Get<SwipeDeleteItem>();
  Play(Samples::SampleScript().Swipe({800, 360}, {680, 360}, 0.4f));  // 120 px at 300 px/s
  ASSERT_TRUE(row.IsRevealed());
  // The checks at 2.9 s and 3.1 s lie either side of the 3 s after which the row closes.
  Seconds(2.9f);
  EXPECT_TRUE(row.IsRevealed());
  Seconds(0.2f);
  EXPECT_FALSE(row.IsRevealed());
  // IsRevealed turns false as the closing slide begins, but the button must stay until the slide
  // has covered it: still active about 0.25 s in, gone at 0.45 s.
  Seconds(0.15f);
  EXPECT_TRUE(row._deleteButton->Owner().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(row._deleteButton->Owner().ActiveSelf());
}

TEST_F(SwipeScene, ARowRevealedRightAfterClosingKeepsItsButton) {
  OpenScene("SwipeDeleteItem");
  auto& row = Get<SwipeDeleteItem>();
  Left(120, 300);
  Seconds(0.4f);
  Left(40, 300);  // too short: back to rest, the buttons hide 0.3 s later
  Seconds(0.1f);
  Left(120, 300);  // revealed again before that
  // The earlier close would hide the buttons 0.2 s into this wait. The new reveal has to call that
  // off.
  Seconds(0.5f);
  EXPECT_TRUE(row.IsRevealed());
  EXPECT_TRUE(row._deleteButton->Owner().ActiveSelf());
}

TEST_F(SwipeScene, TheDeleteButtonRemovesTheRowOnce) {
  OpenScene("SwipeDeleteItem");
  auto& row = Get<SwipeDeleteItem>();
  // The handle can still be asked whether the row is alive after the removal, when the reference
  // row must no longer be used.
  const engine::Handle<SwipeDeleteItem> self = engine::HandleOf(row);
  std::vector<engine::Handle<SwipeDeleteItem>> raised;
  row.OnDeleteAction += [&](engine::Handle<SwipeDeleteItem> item, SwipeDeleteItem::SwipeAction a) {
    EXPECT_EQ(a, SwipeDeleteItem::SwipeAction::Delete);
    raised.push_back(item);
  };
  Left(120, 300);
  Seconds(0.4f);
  Play(Samples::SampleScript().Tap({900, 360}));
  EXPECT_TRUE(row.IsAnimating());
  row.DeleteItem();  // pressing again during the removal does nothing
  // Nothing is raised 0.35 s after the tap, and by 0.45 s the event has come exactly once. The
  // Step after that gives the destruction a frame to take effect.
  Seconds(0.35f);
  EXPECT_TRUE(raised.empty());
  Seconds(0.1f);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_TRUE(raised[0] == self);
  Step();
  EXPECT_FALSE(self.IsAlive());
  EXPECT_EQ(Sounds("row_delete"), 1);
}

TEST_F(SwipeScene, DraggingTintsTheBackgroundTowardsTheReveal) {
  OpenScene("SwipeDeleteItem");
  auto& row = Get<SwipeDeleteItem>();
  // The first 20 px start the drag and don't count. The other 133.3 px times 0.3 move the content
  // 40 px, half of the 80 px reveal, hence an opacity of 0.5.
  Play(Samples::SampleScript().Down(0, {800, 360}).Move(0, {780, 360}).Move(0, {780 - 40 / 0.3f, 360}));  // the preview moves 0.3 of it
  ASSERT_TRUE(swipe->IsDragging());
  Step();
  EXPECT_NEAR(row._deleteButtonBackground->color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(row._archiveButtonBackground->color.a, 1.0f);
  Play(Samples::SampleScript().Up(0));
}

// ---- gallery ----

TEST_F(SwipeScene, GalleryLeftSwipeSlidesToTheNextPhoto) {
  OpenScene("SwipeGallery");
  auto& gallery = Get<SwipeGallery>();
  Left();
  EXPECT_EQ(Noted("PhotoChanged"), "0");  // raised at once, before the index changes
  EXPECT_TRUE(gallery.IsTransitioning());
  // The checks lie either side of the 0.3 s slide-out, because the counter and caption change
  // between the two slides. The slide-in takes about as long again and is over by 0.617 s.
  Step(17);  // 0.283 s
  EXPECT_EQ(Text("Counter"), "1/3");
  Step(2);  // 0.317 s: the slide-out has ended
  EXPECT_EQ(Text("Counter"), "2/3");
  EXPECT_EQ(Text("Caption"), "Morning market");
  ASSERT_EQ(gallery.PageDots().size(), 3u);
  EXPECT_FLOAT_EQ(gallery.PageDots()[1]->color.a, 1.0f);
  EXPECT_FLOAT_EQ(gallery.PageDots()[0]->color.a, 0.5f);
  Left();  // ignored during the transition
  Step(18);  // 0.617 s
  EXPECT_FALSE(gallery.IsTransitioning());
  EXPECT_EQ(gallery.GetCurrentPhotoIndex(), 1);
  const engine::UiRect& photo = *gallery._photoImage->Owner().GetComponent<engine::UiRect>();
  EXPECT_FLOAT_EQ(photo.anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(gallery._photoImage->Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(Noted("PhotoChanged"), "0");
  EXPECT_TRUE(gallery._previousButton->interactable());
}

TEST_F(SwipeScene, GalleryWithoutTheSlideChangesAtOnce) {
  OpenScene("SwipeGallery");
  auto& gallery = Get<SwipeGallery>();
  gallery._enableSlideAnimation = false;
  Left();
  // Without the slide the index changes before the event, so the new index 1 is noted; the
  // animated path notes the old 0. A listener can't assume one order for both.
  EXPECT_EQ(Noted("PhotoChanged"), "1");
  EXPECT_EQ(Text("Counter"), "2/3");
  EXPECT_FALSE(gallery.IsTransitioning());
}

TEST_F(SwipeScene, GalleryBumpsAtTheFirstPhoto) {
  OpenScene("SwipeGallery");
  auto& gallery = Get<SwipeGallery>();
  const engine::UiRect& photo = *gallery._photoImage->Owner().GetComponent<engine::UiRect>();
  EXPECT_FALSE(gallery._previousButton->interactable());
  EXPECT_TRUE(gallery._nextButton->interactable());
  Right();
  EXPECT_EQ(Sounds("gallery_edge"), 1);
  // The bump is 20 px out at 0.1 s and back at 0 by 13 frames, 0.217 s. It is no change of photo,
  // so no event is noted.
  Step(6);  // 0.1 s
  EXPECT_NEAR(photo.anchoredPosition().x, -20.0f, 1e-3f);
  Step(7);
  EXPECT_FLOAT_EQ(photo.anchoredPosition().x, 0.0f);
  EXPECT_EQ(gallery.GetCurrentPhotoIndex(), 0);
  EXPECT_TRUE(Noted("PhotoChanged").empty());
}

TEST_F(SwipeScene, RemovingTheShownLastPhotoShowsTheNewLast) {
  OpenScene("SwipeGallery");
  auto& gallery = Get<SwipeGallery>();
  // Without the slide the jump takes effect at once, so photo 2 is the one on show when it is
  // removed.
  gallery._enableSlideAnimation = false;
  gallery.JumpToPhoto(2);
  gallery.RemovePhoto(2);
  EXPECT_EQ(gallery.GetCurrentPhotoIndex(), 1);
  EXPECT_EQ(Text("Counter"), "2/2");
  EXPECT_EQ(gallery.PageDots().size(), 2u);
  // PageDots is already down to two, but the container's children are counted a frame later, once
  // the removed dot has had time to go.
  Step();
  EXPECT_EQ(gallery._pageIndicatorContainer->Transform().childCount(), 2);
  gallery.RemovePhoto(5);  // outside the list
  EXPECT_EQ(gallery.GetPhotoCount(), 2);
}

// ---- menu ----

TEST_F(SwipeScene, MenuOpensOnARightSwipeAndClosesOnALeftOne) {
  OpenScene("SwipeMenu");
  auto& menu = Get<SwipeMenu>();
  Right();
  EXPECT_EQ(menu.GetMenuState(), SwipeMenu::MenuState::Opening);
  Seconds(0.25f);
  // The noted values are states: 1 opening, 2 open, 3 closing, 0 closed. The slide is still
  // running at 0.25 s and done at 0.35 s.
  EXPECT_EQ(Noted("MenuState"), "1");
  Seconds(0.1f);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_FLOAT_EQ(menu._menuPanel->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(menu._overlayBackground->color.a, 0.5f);
  Right();  // already open
  EXPECT_EQ(Noted("MenuState"), "1 2");
  menu._allowSwipeWhenOpen = false;
  Left();
  EXPECT_TRUE(menu.IsOpen());
  menu._allowSwipeWhenOpen = true;
  Left();
  Seconds(0.35f);
  EXPECT_TRUE(menu.IsClosed());
  EXPECT_EQ(Noted("MenuState"), "1 2 3 0");
  EXPECT_FLOAT_EQ(menu._menuPanel->anchoredPosition().x, -300.0f);
  EXPECT_FALSE(menu._overlayBackground->Owner().ActiveSelf());
}

TEST_F(SwipeScene, ClosingWhileOpeningNeverReachesOpen) {
  OpenScene("SwipeMenu");
  auto& menu = Get<SwipeMenu>();
  menu.OpenMenu();
  Seconds(0.1f);
  // Closing 0.1 s into the opening has to stop that slide; left running, it would end by noting a
  // 2.
  menu.CloseMenu();
  Seconds(0.5f);
  EXPECT_EQ(Noted("MenuState"), "1 3 0");
  EXPECT_FLOAT_EQ(menu._menuPanel->anchoredPosition().x, -300.0f);
  EXPECT_FLOAT_EQ(menu._overlayBackground->color.a, 0.0f);
}

TEST_F(SwipeScene, ATapOnTheOverlayClosesTheOpenMenu) {
  OpenScene("SwipeMenu");
  auto& menu = Get<SwipeMenu>();
  Play(Samples::SampleScript().Swipe({100, 360}, {400, 360}, 0.2f).Wait(0.4f));
  ASSERT_TRUE(menu.IsOpen());
  Play(Samples::SampleScript().Tap({900, 360}).Wait(0.4f));
  EXPECT_TRUE(menu.IsClosed());
}

// Swipes over the open menu go through its overlay to the swipe component: a right swipe on
// an open left menu does nothing, a left one closes it only while swipe-to-close is on.
TEST_F(SwipeScene, SwipesOverTheOpenMenuAreSwipesNotTaps) {
  OpenScene("SwipeMenu");
  auto& menu = Get<SwipeMenu>();
  // This name hides the fixture's swipe pointer within the test. The 0.4 s wait outlasts the
  // menu's slide, so the next swipe meets a settled menu.
  const auto swipe = [&](float from, float to) {
    Play(Samples::SampleScript().Swipe({from, 360}, {to, 360}, 0.2f).Wait(0.4f));
  };
  swipe(100, 400);
  ASSERT_TRUE(menu.IsOpen());
  swipe(600, 900);  // over the overlay
  EXPECT_TRUE(menu.IsOpen());
  swipe(150, 450);  // over the panel
  EXPECT_TRUE(menu.IsOpen());
  menu._allowSwipeWhenOpen = false;
  swipe(900, 600);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_EQ(Noted("MenuState"), "1 2");
  menu._allowSwipeWhenOpen = true;
  swipe(900, 600);
  EXPECT_TRUE(menu.IsClosed());
  EXPECT_EQ(Noted("MenuState"), "1 2 3 0");
}

TEST_F(SwipeScene, ARightSideMenuStartsOffTheRightAndOpensOnALeftSwipe) {
  OpenScene("SwipeMenu");
  engine::Object& o = engine::Object::Create("RightMenu");
  // The object stays inactive until the side and the panel are set, so the menu first becomes
  // active with both in place.
  o.SetActive(false);
  auto& rightSwipe = o.AddComponent<UISwipeHandler>();
  engine::Object& panel = engine::Object::Create("RightPanel");
  auto& rect = panel.AddComponent<engine::UiRect>();
  auto& menu = o.AddComponent<SwipeMenu>();
  menu._isLeftSideMenu = false;
  menu._menuPanel = engine::HandleOf(rect);
  o.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 300.0f);
  // Raised on this menu's own component, because the fixture's Left goes to the one that OpenScene
  // found in the scene.
  rightSwipe.OnSwipeLeft().Invoke(Payload(200, 800));
  Seconds(0.35f);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.0f);
}

}  // namespace
