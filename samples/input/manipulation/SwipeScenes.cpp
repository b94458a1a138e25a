// Scenes of the swipe samples: the card stack, the list row, the gallery and the side menu.
#include <string>
#include <tuple>

#include "input/controls/UISwipeHandler.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/ManipulationScenes.h"
#include "samples/input/manipulation/SwipeCard.h"
#include "samples/input/manipulation/SwipeDeleteItem.h"
#include "samples/input/manipulation/SwipeGallery.h"
#include "samples/input/manipulation/SwipeMenu.h"
#include "samples/input/harness/SampleParts.h"

namespace ManipulationScenes {

namespace {
using CoreModules::InputManagerSystem::UI::UISwipeHandler;
namespace Examples = CoreModules::InputManagerSystem::Examples;

// Builds four demo scenes in code and registers each with a scripted gesture sequence and a check
// of its outcome. Every builder creates the widgets, keeps the sample's object inactive while its
// component is filled in, and activates it last. Event listeners note decisions, actions and
// states as probe values, which the checks compare along with sound counts and label texts. The
// positions, the scripts' coordinates and the waits depend on one another, so a change to a layout
// or a duration may call for a change to its script.
UISwipeHandler& AddSwipe(engine::Object& o, bool preview) {
  auto& swipe = o.AddComponent<UISwipeHandler>();
  swipe._enableScaleEffect = false;
  swipe._enableVisualPreview = preview;
  return swipe;
}

void BuildCards(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  engine::UiImage& image = ImageBox(ctx, "Card", 490, 160, 300, 400);
  engine::Object& o = image.Owner();
  // Switched off until the end of the builder, so that the component doesn't become active with
  // its image, texts and cards still unset.
  o.SetActive(false);
  // The swipe handler sits on the same object as the card component, with its visual preview on.
  AddSwipe(o, true);
  auto& cards = o.AddComponent<Examples::SwipeCard>();
  cards._cardImage = engine::HandleOf(image);
  // Dark plates under the card's texts, so they read on every card's art.
  for (const auto& [plate, y, h] : {std::tuple{"TitlePlate", 314.0f, 52.0f}, std::tuple{"DescriptionPlate", 34.0f, 92.0f}}) {
    engine::UiImage& back = ImageBox(ctx, plate, 10, y, 280, h, &o.Transform());
    back.color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    // The plate lies on the card, so it must not catch the pointer in place of the card, which
    // takes the swipe.
    back.raycastTarget = false;
  }
  cards._titleText = engine::HandleOf(ctx.Label("CardTitle", 20, 320, 260, 40, {}, &o.Transform()));
  engine::UiText& description = ctx.Label("CardDescription", 20, 40, 260, 80, {}, &o.Transform());
  description.fontSize = 26.0f;  // two lines fill the plate
  cards._descriptionText = engine::HandleOf(description);
  engine::UiImage& like = ImageBox(ctx, "LikeIcon", 200, 340, 80, 40, &o.Transform());
  engine::UiImage& dislike = ImageBox(ctx, "DislikeIcon", 20, 340, 80, 40, &o.Transform());
  // The icons are drawn over the card too and must let drags through to it.
  like.raycastTarget = dislike.raycastTarget = false;
  cards._likeIcon = engine::HandleOf(like);
  cards._dislikeIcon = engine::HandleOf(dislike);
  cards._cards = {{"card_lake", "Lake", "A quiet lake at dawn.", 1},
                  {"card_peak", "Peak", "Snow on the summit.", 2},
                  {"card_dune", "Dune", "Sand as far as one can see.", 3}};
  cards._likeSound = Clip("card_like");
  cards._dislikeSound = Clip("card_dislike");
  cards._throwSound = Clip("card_throw");
  // The decision is noted as its enum number, which the scene's check reads back through Values.
  cards.OnCardDecision += [](Examples::SwipeCard::CardDecision d, Examples::SwipeCard::CardData card) {
    Samples::Note("Decision", static_cast<double>(d), card.Title);
  };
  o.SetActive(true);
}

void BuildRow(Samples::SampleContext& ctx) {
  Samples::UseUiAtlas();
  // The rows of the list round the one that swipes (they only show where it sits).
  for (const auto& [name, y, text] : {std::tuple{"RowAbove", 420.0f, "Shopping list"}, std::tuple{"RowBelow", 220.0f, "Trip plans"}}) {
    engine::UiImage& other = ImageBox(ctx, name, 340, y, 600, 80);
    Samples::Skin(other, Samples::Sprites::Panel);
    ctx.Label(std::string(name) + "Text", 20, 20, 400, 40, text, &other.Transform()).color = engine::Color::white();
  }
  engine::Object& row = ctx.Box("Row", 340, 320, 600, 80, nullptr, false).Owner();
  // The row is activated once the buttons, the content and the component's handles are all in
  // place.
  row.SetActive(false);
  engine::UiImage& archiveBg = ImageBox(ctx, "ArchiveButton", 0, 0, 80, 80, &row.Transform());
  // The two buttons sit at the ends of the 600 px row: archive covers 0 to 80 and delete 520 to
  // 600.
  engine::UiImage& deleteBg = ImageBox(ctx, "DeleteButton", 520, 0, 80, 80, &row.Transform());
  // The buttons' words, on the colours the row gives them.
  for (const auto& [name, word, back] : {std::tuple{"ArchiveButtonLabel", "Archive", &archiveBg}, std::tuple{"DeleteButtonLabel", "Delete", &deleteBg}}) {
    // One line on its 80 px button: the word is sized down to fit rather than broken.
    engine::UiText& label = ctx.Label(name, 4, 20, 72, 40, word, &back->Transform());
    label.alignment = engine::TextAlignment::Center;
    label.wordWrapping = false;
    // The word may shrink from the label's own font size down to 10. With wrapping off, "Archive"
    // stays on one line in its 72 px box.
    label.enableAutoSizing = true;
    label.fontSizeMin = 10.0f;
    label.fontSizeMax = label.fontSize;
  }
  // As wide as the row and created after the buttons, so it covers both of them until a swipe
  // moves it aside.
  engine::UiImage& content = ImageBox(ctx, "Content", 0, 0, 600, 80, &row.Transform());
  Samples::Skin(content, Samples::Sprites::Panel, Samples::RoleColor(Samples::Role::Selectable));
  ctx.Label("RowText", 20, 20, 400, 40, "Meeting notes", &content.Transform()).color = engine::Color::white();
  // The handler goes on the content, the part that is dragged, while the item component goes on
  // the row. That is why the handle is passed on explicitly below.
  auto& swipe = AddSwipe(content.Owner(), true);
  auto& item = row.AddComponent<Examples::SwipeDeleteItem>();
  item._swipeHandler = engine::HandleOf(swipe);
  item._deleteButton = engine::HandleOf(deleteBg.Owner().AddComponent<engine::UiButton>());
  item._archiveButton = engine::HandleOf(archiveBg.Owner().AddComponent<engine::UiButton>());
  item._deleteButtonBackground = engine::HandleOf(deleteBg);
  item._archiveButtonBackground = engine::HandleOf(archiveBg);
  item._revealSound = Clip("row_reveal");
  item._deleteSound = Clip("row_delete");
  item._archiveSound = Clip("row_archive");
  item.OnDeleteAction += [](engine::Handle<Examples::SwipeDeleteItem>, Examples::SwipeDeleteItem::SwipeAction a) {
    Samples::Note("Deleted", static_cast<double>(a));
  };
  item.OnArchiveAction += [](engine::Handle<Examples::SwipeDeleteItem>, Examples::SwipeDeleteItem::SwipeAction a) {
    Samples::Note("Archived", static_cast<double>(a));
  };
  row.SetActive(true);
}

void BuildGallery(Samples::SampleContext& ctx) {
  RegisterSampleArt();
  engine::Object& gallery = ctx.Box("Gallery", 340, 160, 600, 400).Owner();
  gallery.SetActive(false);
  // On the same object as SwipeGallery, whose OnCreate finds it there, so _swipeHandler needs no
  // assignment. The preview is off, and the photo's movement comes from the gallery's own tweens.
  AddSwipe(gallery, false);
  // Anchored at the centre with offset (0, 0), the position to which the gallery's transition
  // brings the photo back. Another offset would be lost after the first change of photo. The 560
  // by 360 photo leaves a 20 px border in the 600 by 400 box.
  engine::UiImage& photo = ImageNode(
      ctx, "GalleryPhoto", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 360}}, &gallery.Transform());
  auto& g = gallery.AddComponent<Examples::SwipeGallery>();
  g._photoImage = engine::HandleOf(photo);
  g._captionText = engine::HandleOf(ctx.Label("Caption", 340, 110, 600, 40));
  g._counterText = engine::HandleOf(ctx.Label("Counter", 600, 580, 80, 40));
  // Holds nothing but dots, because the gallery destroys all children of this container whenever
  // it rebuilds them.
  engine::Object& dots = ctx.Box("PageDots", 580, 60, 120, 30, nullptr, false).Owner();
  dots.AddComponent<Samples::RowLayout>();
  g._pageIndicatorContainer = dots.GetHandle();
  // The gallery makes one instance of this template for each photo. It needs the UiImage, since an
  // instance without one would not be tracked or coloured.
  engine::Object& dot = engine::Object::CreateTemplate("PageDot");
  auto& dotRect = dot.AddComponent<engine::UiRect>();
  dotRect.SetSizeDelta({20, 20});
  dot.AddComponent<engine::UiImage>().raycastTarget = false;
  g._pageIndicatorDotPrefab = dot.GetHandle();
  g._previousButton = engine::HandleOf(Button(ctx, "PreviousButton", 240, 320, 80, 80, nullptr, "<"));
  g._nextButton = engine::HandleOf(Button(ctx, "NextButton", 960, 320, 80, 80, nullptr, ">"));
  // Each entry gives sprite name, caption and author, in the order of PhotoData's fields.
  g._photos = {{"photo_bridge", "The old bridge", "A. Vale"},
               {"photo_market", "Morning market", "B. Lund"},
               {"photo_tower", "Clock tower", "C. Moss"}};
  g._photoChangeSound = Clip("gallery_change");
  g._boundarySound = Clip("gallery_edge");
  g.OnPhotoChanged += [](int index) { Samples::Note("PhotoChanged", index); };
  gallery.SetActive(true);
}

void BuildMenu(Samples::SampleContext& ctx) {
  Samples::UseUiAtlas();
  // The page the menu slides over.
  engine::UiImage& page = ImageBox(ctx, "Page", 400, 120, 600, 480);
  Samples::Skin(page, Samples::Sprites::Frame);
  // The page is a backdrop; the swipe area laid over the whole canvas takes the input.
  page.raycastTarget = false;
  engine::UiText& pageText = ctx.Label("PageText", 40, 360, 520, 80, "Swipe right to open the menu", &page.Transform());
  pageText.fontSize = 30.0f;  // two lines within its box
  pageText.color = Samples::TextOn(engine::Color(0.95f, 0.92f, 0.85f, 1.0f));
  pageText.alignment = engine::TextAlignment::Center;
  engine::Object& area =
      ctx.Box("SwipeArea", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y).Owner();
  // Takes the swipes; the page under it shows through.
  area.GetComponent<engine::Graphic>()->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  area.SetActive(false);
  AddSwipe(area, false);
  // The overlay and the panel lie inside the swipe area, so a drag that starts on them is the
  // area's swipe (and no tap): only a tap on the overlay closes the menu.
  engine::UiImage& overlay = ImageBox(ctx, "Overlay", 0, 0, ctx.CanvasSize().x,
                                      ctx.CanvasSize().y, &area.Transform());
  // SwipeMenu sets this colour again when it starts, from its own _overlayColor with alpha 0.
  overlay.color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  // Stretched over the full height at the left edge and 300 wide, which matches SwipeMenu's
  // default _menuWidth. The closed position of -300 therefore puts it just outside the screen; if
  // one width changes, the other must follow.
  engine::UiImage& panel = ImageNode(ctx, "MenuPanel", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0}}, &area.Transform());
  Samples::Skin(panel, Samples::Sprites::Panel);
  int row = 0;
  for (const char* item : {"Home", "Profile", "Settings", "Help"}) {
    // The entries start 40 below the panel's top and follow at steps of 80, so their offsets are
    // -40, -120, -200 and -280. At 60 high they leave gaps of 20. The width of -40 is relative to
    // the stretched anchors: 300 - 40 gives 260.
    engine::UiImage& entry = ImageNode(ctx, std::string("MenuItem") + item,
                                       {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40.0f - 80.0f * static_cast<float>(row++)}, {-40, 60}},
                                       &panel.Transform());
    Samples::Skin(entry, Samples::Sprites::Button);
    // The entries are for show and let the pointer through to the panel.
    entry.raycastTarget = false;
    ctx.Label(std::string("MenuItem") + item + "Label", 16, 10, 220, 40, item, &entry.Transform()).color = engine::Color::white();
  }
  auto& menu = area.AddComponent<Examples::SwipeMenu>();
  menu._menuPanel = engine::HandleOf(*panel.Owner().GetComponent<engine::UiRect>());
  menu._overlayBackground = engine::HandleOf(overlay);
  menu._openSound = Clip("menu_open");
  menu._closeSound = Clip("menu_close");
  // Notes each state as its enum number: 0 closed, 1 opening, 2 open, 3 closing.
  menu.OnMenuStateChanged +=
      [](Examples::SwipeMenu::MenuState s) { Samples::Note("MenuState", static_cast<double>(s)); };
  area.SetActive(true);
}

// The values noted under `name`, as "1 2 3".
std::string Values(Samples::SampleChecks& c, std::string_view name) {
  std::string out;
  for (const Samples::ProbeEvent& e : c.Probes().All(name)) {
    // The space goes in before every value but the first, so the text has none at its end, and no
    // events give an empty string.
    if (!out.empty()) out += ' ';
    // Probe values are stored as floating point; without the cast, 1 would be written as
    // "1.000000" and the comparisons would fail.
    out += std::to_string(static_cast<int>(e.value));
  }
  return out;
}

}  // namespace

void AddSwipeScenes(Samples::SampleCatalog& catalog) {
  // The first swipe goes right and the second left, so the decisions read "1 2". Two of three
  // cards are then used up, which leaves one, "Dune", on show.
  catalog.Add(Scene("SwipeCard",
                    "Like and dislike cards: a swipe right likes, a swipe left dislikes, and the next card comes.",
                    BuildCards,
                    Samples::SampleScript()
                        .Swipe({600, 360}, {840, 360}, 0.25f)
                        .Wait(0.6f)
                        .Swipe({640, 360}, {400, 360}, 0.25f)
                        .Wait(0.6f),
                    [](Samples::SampleChecks& c) {
                      auto* cards = Find<Examples::SwipeCard>(c);
                      // The checks below use the pointer, so a missing component ends the check
                      // here.
                      if (!c.That(cards != nullptr, "cards present")) return;
                      c.Equal(Values(c, "Decision"), std::string("1 2"), "decisions");
                      c.Equal(cards->GetRemainingCards(), 1, "cards left");
                      c.Equal(TextOf(c, "CardTitle"), std::string("Dune"), "the third card shows");
                    },
                    {"Card"}));
  // The swipe of 120 px to the left reveals the delete button. The row starts at x = 340, so that
  // button covers 860 to 940 across and 320 to 400 in height, and the tap at (900, 360) hits its
  // middle. The last wait gives the row time to disappear before the check looks for it.
  catalog.Add(Scene(
      "SwipeDeleteItem", "A list row: a short swipe reveals delete or archive; the button or a long swipe runs it.",
      BuildRow, Samples::SampleScript().Swipe({800, 360}, {680, 360}, 0.4f).Wait(0.4f).Tap({900, 360}).Wait(0.6f),
      [](Samples::SampleChecks& c) {
        c.Equal(c.Probes().SoundCount("row_reveal"), 1, "reveal sounds");
        c.Equal(c.Probes().Count("Deleted"), 1, "delete actions");
        c.That(Find<Examples::SwipeDeleteItem>(c) == nullptr, "the row is gone");
      },
                    {"RowAbove", "RowBelow"}));
  // Two swipes lead from photo 1 to photo 3, and the third meets the end and plays the edge sound.
  // A transition lasts 0.6 s and ignores swipes meanwhile, hence the waits of 0.7 s; the bump
  // takes 0.2 s, within the last wait of 0.3 s.
  catalog.Add(Scene("SwipeGallery",
                    "A photo gallery: swipes page through photos with a slide, a counter and page dots.", BuildGallery,
                    Samples::SampleScript()
                        .Swipe({800, 360}, {500, 360}, 0.2f)
                        .Wait(0.7f)
                        .Swipe({800, 360}, {500, 360}, 0.2f)
                        .Wait(0.7f)
                        .Swipe({800, 360}, {500, 360}, 0.2f)
                        .Wait(0.3f),
                    [](Samples::SampleChecks& c) {
                      c.Equal(TextOf(c, "Counter"), std::string("3/3"), "counter");
                      c.Equal(c.Probes().SoundCount("gallery_edge"), 1, "the end bumps once");
                      c.Equal(TextOf(c, "Caption"), std::string("Clock tower"), "caption");
                    },
                    {"Gallery", "GalleryPhoto", "NextButton", "PreviousButton"}));
  // The 0.5 s waits outlast the menu's 0.3 s slide, so each one ends in a resting state and the
  // states read "1 2 3 0". A tap during the opening slide would skip the 2. The tap at x = 900
  // falls on the overlay, well to the right of the 300 px panel.
  catalog.Add(
      Scene("SwipeMenu", "A side menu: a swipe right slides it in, a tap on the dimmed overlay closes it.", BuildMenu,
            Samples::SampleScript().Swipe({100, 360}, {400, 360}, 0.2f).Wait(0.5f).Tap({900, 360}).Wait(0.5f),
            [](Samples::SampleChecks& c) { c.Equal(Values(c, "MenuState"), std::string("1 2 3 0"), "states"); },
                    {"Page"}));
}

}  // namespace ManipulationScenes
