// The drag scenes: placing buildings on a grid, an inventory, a card hand and a jigsaw.
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/selection/DragInventoryAndCards.h"
#include "samples/input/selection/DraggableBuildingPlacer.h"
#include "samples/input/selection/DraggablePuzzlePiece.h"
#include "samples/input/selection/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// --- building placement ----------------------------------------------------------------------

constexpr float kGridPixels = 32.0f;  // pixels per grid cell on the screen
// A layer index, not a mask: the rock takes it as it is, while each placer gets it as a bit, 1u <<
// 8 = 256, for its physics query. Both uses must name the same layer, or houses could be set down
// on the rock.
constexpr int kObstacleLayer = 8;

// Both house buttons share one grid, one preview template and one house template, so cells taken
// through the first button block the second.
void BuildPlacement(Samples::SampleContext& ctx) {
  PixelCamera(ctx, kGridPixels);
  auto& grid = Object::Create("Grid").AddComponent<GridManager>();
  // The build field: a board with a line between every two cells (cells centre on whole units).
  constexpr int kShownCells = 18;
  // With 18 cells centred on 0 to 17, the field runs from -0.5 to 17.5. Its middle is therefore 18
  // * 0.5 - 0.5 = 8.5, not 9.
  const float span = static_cast<float>(kShownCells), mid = span * 0.5f - 0.5f;
  Samples::Block("Board", {mid, mid, 1.0f}, {span, span, 0.2f}, Samples::Role::Ground);
  // The bound is inclusive because 18 cells need 19 lines: the first lies at -0.5, the last at
  // 17.5, so both outer edges are drawn too.
  for (int i = 0; i <= kShownCells; ++i) {
    const float at = static_cast<float>(i) - 0.5f;
    Samples::Block("GridLineX" + std::to_string(i), {at, mid, 0.8f}, {0.06f, span, 0.1f}, Samples::Role::Wall);
    Samples::Block("GridLineY" + std::to_string(i), {mid, at, 0.8f}, {span, 0.06f, 0.1f}, Samples::Role::Wall);
  }
  // The grid is never told about the rock, so its cell still counts as free there. What refuses a
  // house here is the collider on the obstacle layer, found by the placer's CheckObstacles.
  Object& rock = ctx.WorldObject("Rock", {15.0f, 15.0f, 0.0f});
  rock.SetLayer(kObstacleLayer);
  rock.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
  auto& rockSprite = rock.AddComponent<engine::SpriteRenderer>();
  rockSprite.sprite = Samples::AtlasSprite(Samples::Sprites::ButtonIdle, 96.0f);
  rockSprite.color = Samples::RoleColor(Samples::Role::Wall);
  // A house takes two cells a side.
  Object& preview = Object::CreateTemplate("BuildingPreview");
  preview.AddComponent<engine::SpriteRenderer>().sprite = Samples::AtlasSprite(Samples::Sprites::ButtonIdle, 48.0f);
  Object& house = Object::CreateTemplate("House");
  house.AddComponent<engine::SpriteRenderer>().sprite = Samples::AtlasSprite(Samples::Sprites::ButtonWarm, 48.0f);
  // The buttons start at x = 1000 and 1130 and are 100 pixels wide and high, which puts their
  // centres at (1050, 90) and (1180, 90), the points where the smoke script grabs them.
  for (int i = 0; i < 2; ++i) {
    engine::UiRect& r = ctx.Box("HouseButton" + std::to_string(i), 1000.0f + 130.0f * static_cast<float>(i), 40, 100, 100, nullptr, false);
    Object& o = r.Owner();
    // The button is switched off until its fields are filled. The placer's OnCreate checks the
    // grid and building handles, and these are assigned after AddComponent.
    o.SetActive(false);
    Samples::Skin(o, Samples::Sprites::ButtonWarm);
    Centred(ctx, "HouseIcon", {50, 50}, {48, 48}, &r.Transform(), false).Owner().AddComponent<engine::UiImage>().sprite =
        "UiAtlas/icon_home";
    // The drag handler has to be on the object before the placer starts, since the placer looks it
    // up on its own owner in OnCreate and binds its pickup, drag and drop methods to it.
    auto& drag = o.AddComponent<UI::UIDragHandler>();
    drag._scaleWhileDragging = false;
    auto& placer = o.AddComponent<DraggableBuildingPlacer>();
    // The footprint is not set here, so the default gridSize of the building data applies; the
    // smoke check expects it to cover two cells a side.
    placer._buildingData.buildingPrefab = house.GetHandle();
    placer._gridManager = engine::HandleOf(grid);
    placer._previewPrefab = preview.GetHandle();
    placer._obstacleLayer = 1u << kObstacleLayer;
    // The clip names matter: the smoke checks count sounds by them, such as "buildComplete" and
    // "error", so a renamed clip needs its check renamed as well.
    placer._pickupSound = Samples::SilentClip("pickup");
    placer._placeSound = Samples::SilentClip("place");
    placer._errorSound = Samples::SilentClip("error");
    placer._buildCompleteSound = Samples::SilentClip("buildComplete");
    o.SetActive(true);
  }
}

// --- inventory -----------------------------------------------------------------------------

DraggableInventoryItem& MakeItem(Samples::SampleContext& ctx, InventorySlot& slot, const std::string& name, int quantity,
                                 engine::Handle<Object> icon) {
  // The item is a child of its slot, and (50, 50) is the middle of the 100 by 100 slot. An 80 by
  // 80 item thus leaves a 10 pixel rim of the slot showing.
  engine::UiRect& r = Centred(ctx, name, {50, 50}, {80, 80}, &slot.Transform(), false);
  Object& o = r.Owner();
  o.SetActive(false);
  Samples::Skin(o, Samples::Sprites::ButtonDanger);
  o.AddComponent<UI::UIDragHandler>()._scaleWhileDragging = false;
  // The count sits inside the item's lower right corner, on one line.
  auto& quantityText = ctx.Label("Quantity", 30, 4, 46, 26, "", &r.Transform());
  quantityText.fontSize = 22.0f;
  quantityText.wordWrapping = false;
  quantityText.alignment = engine::TextAlignment::BottomRight;
  auto& item = o.AddComponent<DraggableInventoryItem>();
  // One string names both the object and the item. Stacking goes by exact item name, so the
  // spelling passed in decides which items can merge. Type, rarity, the limit of 99 and the
  // stackable flag keep their defaults.
  item._itemData.itemName = name;
  item._itemData.quantity = quantity;
  
  // The items share one icon template, so what is set on it in BuildInventory holds for each of
  // them.
  item._dragIconPrefab = icon;
  item._quantityText = engine::HandleOf(quantityText);
  item._pickupSound = Samples::SilentClip("pickup");
  item._dropSound = Samples::SilentClip("drop");
  item._swapSound = Samples::SilentClip("swap");
  item._errorSound = Samples::SilentClip("error");
  o.SetActive(true);
  // Parenting under the slot does not fill the slot's _currentItem. The item has to be handed over
  // as well, or IsEmpty and GetItem would treat the slot as free.
  slot.SetItem(&item);
  return item;
}

// Three of the four slots are filled so that each kind of drop can be tried: Slot0 onto Slot1
// stacks, a drop on Slot3 moves, and Slot2 differs in name and so cannot stack with the others.
void BuildInventory(Samples::SampleContext& ctx) {
  Object& icon = Object::CreateTemplate("DragIcon");
  icon.AddComponent<engine::UiRect>().SetSizeDelta({60, 60});
  Samples::Skin(icon, Samples::Sprites::ButtonDanger, engine::Color(1, 1, 1, 0.8f));
  // The count belongs to the icon template and has the icon's own 60 by 60 size, so that bottom
  // right alignment puts the number in the icon's corner.
  Object& iconText = Object::Create("Count", icon.Transform());
  iconText.AddComponent<engine::UiRect>().SetSizeDelta({60, 60});
  auto& countText = iconText.AddComponent<engine::UiText>();
  countText.fontSize = 22.0f;
  countText.wordWrapping = false;
  countText.alignment = engine::TextAlignment::BottomRight;
  Samples::Skin(ctx.Box("Backpack", 80, 330, 620, 140).Owner(), Samples::Sprites::Panel);
  InventorySlot* slots[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::UiRect& r = ctx.Box("Slot" + std::to_string(i), 100.0f + 150.0f * static_cast<float>(i), 350, 100, 100);
    Samples::Skin(r.Owner(), Samples::Sprites::Slot);
    slots[i] = &r.Owner().AddComponent<InventorySlot>();
  }
  // This panel has no InventorySlot. It gives a place where a release is over the UI yet over no
  // slot, unlike open screen, where an item is thrown away.
  Samples::Skin(ctx.Box("OtherPanel", 900, 500, 200, 100).Owner(), Samples::Sprites::Panel);
  // 60 and 50 are chosen to overflow a stack: the second slot has room for 99 - 50 = 49, so 60 -
  // 49 = 11 potions stay behind after the merge.
  MakeItem(ctx, *slots[0], "Health Potion", 60, icon.GetHandle());
  MakeItem(ctx, *slots[1], "Health Potion", 50, icon.GetHandle());
  // The lower case name is deliberate data: names are compared exactly, so this potion does not
  // stack with "Health Potion" although its slot has plenty of room.
  MakeItem(ctx, *slots[2], "health potion", 5, icon.GetHandle());
  Object::Create("InventoryManager").AddComponent<InventoryManager>();
}

// --- cards ---------------------------------------------------------------------------------

void BuildCards(Samples::SampleContext& ctx) {
  // The zone spans x 340 to 940 and y 380 to 640, so the script's release point (640, 500) lies
  // inside it.
  engine::UiRect& zone = ctx.Box("Battlefield", 340, 380, 600, 260);
  Samples::Skin(zone.Owner(), Samples::Sprites::Panel);
  engine::UiRect& hand = ctx.Box("Hand", 340, 20, 600, 200, nullptr, false);
  // One arrow serves both cards. It is a world object, not a child of the hand, and each card
  // merely holds a handle to it.
  Object& arrowObject = ctx.WorldObject("PlayArrow");
  auto& arrow = arrowObject.AddComponent<engine::LineRenderer>();
  struct Setup {
    const char* name;
    int cost;
    float x;
  };
  // The costs lie on either side of the fixed 10 mana that GetCurrentMana returns: 3 can be paid,
  // 11 cannot. If that figure changes, these costs and the smoke checks must follow.
  for (const Setup& s : {Setup{"Fireball", 3, 100}, Setup{"Meteor", 11, 300}}) {
    engine::UiRect& r = Centred(ctx, s.name, {s.x, 100}, {120, 170}, &hand.Transform(), false);
    Object& o = r.Owner();
    o.SetActive(false);
    // The 5 picks the button's look and nothing else; whether a card can be played is decided by
    // its manaCost.
    Samples::Skin(o, s.cost > 5 ? Samples::Sprites::ButtonDanger : Samples::Sprites::ButtonWarm);
    engine::UiText& title = ctx.Label(std::string(s.name) + "Name", 0, 60, 120, 50, s.name, &r.Transform());
    title.fontSize = 20.0f;
    title.alignment = engine::TextAlignment::Center;
    title.wordWrapping = false;
    engine::UiText& cost = ctx.Label(std::string(s.name) + "Cost", 0, 120, 120, 40, std::to_string(s.cost), &r.Transform());
    cost.fontSize = 26.0f;
    cost.alignment = engine::TextAlignment::Center;
    // The group and the drag handler go on before the card component, which keeps handles to both.
    o.AddComponent<engine::CanvasGroup>();
    o.AddComponent<UI::UIDragHandler>();
    // The glow is stretched over the whole card and made 12 pixels larger in each direction, so it
    // shows as a rim of 6 pixels on every side: 132 by 182 around a 120 by 170 card.
    engine::UiRect& glowRect = ctx.Node("Glow", Samples::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {12, 12}}, &r.Transform(), false);
    auto& glowImage = glowRect.Owner().AddComponent<engine::UiImage>();
    glowImage.color = engine::Color(Samples::RoleColor(Samples::Role::Highlight).r, Samples::RoleColor(Samples::Role::Highlight).g,
                                    Samples::RoleColor(Samples::Role::Highlight).b, 0.35f);
    // The glow covers the card, so it must not catch the pointer, or it would be hit in place of
    // the card that is to be dragged.
    glowImage.raycastTarget = false;
    Object& glow = glowRect.Owner();
    auto& card = o.AddComponent<DraggablePlayCard>();
    // Each card gets its own data object. Attack and health are left at their defaults, so the two
    // cards differ in name and cost.
    auto data = std::make_shared<DraggablePlayCard::CardData>();
    data->cardName = s.name;
    data->manaCost = s.cost;
    card._cardData = data;
    card._glowEffect = glow.GetHandle();
    card._battlefieldZone = engine::HandleOf(zone);
    card._handContainer = engine::HandleOf(hand);
    card._playArrow = engine::HandleOf(arrow);
    card._pickupSound = Samples::SilentClip("cardPickup");
    card._playSound = Samples::SilentClip("cardPlay");
    card._errorSound = Samples::SilentClip("cardError");
    o.SetActive(true);
  }
}

// --- jigsaw ----------------------------------------------------------------------------------

const engine::Color kBoardColor{0.45f, 0.3f, 0.15f, 1.0f};

// Each piece comes with a ghost, an edge ring and a glow ring. The required angles 0, 90 and 270
// are picked so that a single turn suits the second piece but not the third.
void BuildPuzzle(Samples::SampleContext& ctx) {
  engine::UiRect& boardRect = Centred(ctx, "PuzzleBoard", {840, 360}, {600, 600});
  // Here Centred is called without the final false, and the Graphic it supplies is used straight
  // away. The calls below that pass false add their own image instead.
  boardRect.Owner().GetComponent<engine::Graphic>()->color = kBoardColor;
  auto& board = boardRect.Owner().AddComponent<PuzzleBoard>();
  // The 600 pixel board divides into 10 cells a side at this size. CellPixel repeats the 60 and
  // the board's centre, so a change here must be made there too.
  board._cellSize = 60.0f;
  struct Setup {
    int id;
    Vector2 cell;
    float angle;
    Vector2 tray;
  };
  const Setup setups[] = {{1, {2, 3}, 0.0f, {150, 560}}, {2, {5, 5}, 90.0f, {150, 360}}, {3, {7, 2}, 270.0f, {150, 160}}};
  // The 3 matches the number of setups above, so adding a piece means raising it as well.
  board.Initialize(3);
  for (const Setup& s : setups) {
    // The ghost has no parent, so it does not travel with the dragged piece. It starts at (0, 0)
    // without a sprite, and the piece receives a handle to it.
    auto& ghost = Centred(ctx, "Ghost" + std::to_string(s.id), {0, 0}, {60, 60}, nullptr, false).Owner().AddComponent<engine::UiImage>();
    engine::UiRect& r = Centred(ctx, "Piece" + std::to_string(s.id), s.tray, {60, 60}, nullptr, false);
    Object& o = r.Owner();
    o.SetActive(false);
    // The piece's own sprite colours it; the ghost takes the same sprite, faint.
    static const char* kPieces[] = {Samples::Sprites::Button, Samples::Sprites::ButtonAlt, Samples::Sprites::ButtonWarm};
    // Ids start at 1, hence the - 1: piece 1 takes entry 0. The modulo keeps the index in range if
    // more than three pieces are set up.
    Samples::Skin(o, kPieces[(s.id - 1) % 3]);
    o.AddComponent<UI::UIDragHandler>()._scaleWhileDragging = false;
    // Both rings are centred on the 60 pixel piece at (30, 30). The edge reaches 2 pixels past
    // each side and the glow below 8, so they show as two separate rims.
    auto& edge = Centred(ctx, "Edge", {30, 30}, {64, 64}, &r.Transform(), false).Owner().AddComponent<engine::UiImage>();
    Samples::Skin(edge, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Selected));
    edge.raycastTarget = false;
    auto& glowImage = Centred(ctx, "Glow", {30, 30}, {76, 76}, &r.Transform(), false).Owner().AddComponent<engine::UiImage>();
    Samples::Skin(glowImage, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Highlight));
    glowImage.raycastTarget = false;
    Object& glow = glowImage.Owner();
    auto& piece = o.AddComponent<DraggablePuzzlePiece>();
    piece._pieceID = s.id;
    piece._correctGridPosition = s.cell;
    piece._correctRotation = s.angle;
    piece._puzzleBoard = engine::HandleOf(board);
    piece._ghostImage = engine::HandleOf(ghost);
    piece._correctGlow = glow.GetHandle();
    piece._edgeHighlight = engine::HandleOf(edge);
    piece._pickupSound = Samples::SilentClip("piecePickup");
    // The snap sound carries the name "pieceMiss" because the script counts it for a drop that
    // does not lock; a correct drop is counted by "pieceLocked".
    piece._snapSound = Samples::SilentClip("pieceMiss");
    piece._correctPlacementSound = Samples::SilentClip("pieceLocked");
    piece._rotateSound = Samples::SilentClip("pieceTurn");
    o.SetActive(true);
  }
}

// Where a piece's cell lies on the screen (the board centred at (840, 360), 60 px cells).
Vector2 CellPixel(Vector2 cell) { return {840.0f + 60.0f * (cell.x - 5.0f), 360.0f + 60.0f * (cell.y - 5.0f)}; }

}  // namespace

// Each block pairs a scene builder with a smoke script and its checks, then moves the entry into
// the catalog, after which e must not be used. The screen points in the scripts are derived from
// the layouts above, so moving a box means moving its point.
void RegisterDragScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "DragPlacement", "Drag a house onto the grid; taken cells and rocks refuse the second", BuildPlacement);
    Samples::SampleScript s;
    // At 32 pixels a cell, the release at (128, 128) is cell (4, 4). The wait of 0.7 seconds
    // outlasts the half second build animation, whose end sound and final scale are checked.
    s.Drag({1050, 90}, {4 * kGridPixels, 4 * kGridPixels}, 0.4f).Wait(0.7f);
    // This drop lands on cell (5, 5), which the first house already covers, so it is refused for
    // overlap.
    s.Drag({1180, 90}, {5 * kGridPixels, 5 * kGridPixels}, 0.4f).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           auto* grid = c.Context().Runtime().FindFirst<GridManager>();
                           c.That(grid && grid->IsOccupied({4, 4}) && grid->IsOccupied({5, 5}) && !grid->IsOccupied({6, 6}),
                                  "the house covers cells (4, 4) to (5, 5)");
                           c.Equal(c.Probes().SoundCount("buildComplete"), 1, "build complete sounds");
                           c.Equal(c.Probes().SoundCount("error"), 1, "the overlapping drop was refused");
                           const auto scale = c.Probes().Scale("House");
                           c.That(scale && scale->x == 1.0f, "the house grew to full size");
                           // A successful placement destroys the button itself, while a refused
                           // one sends it back; that is how the two drops are told apart here.
                           c.That(c.Context().Runtime().FindByName("HouseButton0") == nullptr, "the used button is gone");
                           c.That(c.Context().Runtime().FindByName("HouseButton1") != nullptr, "the refused button stays");
                         }});
    e.seen = {"Board", "House", "Rock", "HouseButton1"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "DragInventory", "Drag potions between slots: stack, move, swap, or throw one away", BuildInventory);
    Samples::SampleScript s;
    // Slot centres are 150 pixels apart, from (150, 400). The first drag merges 60 into 50,
    // leaving 11 in Slot0; the second takes those 11 on to Slot3 at (600, 400).
    s.Drag({150, 400}, {300, 400}, 0.3f).Wait(0.5f);
    s.Drag({150, 400}, {600, 400}, 0.3f).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           auto& rt = c.Context().Runtime();
                           // An empty slot gives null, as does a name that is not found, so the
                           // checks test the pointer before they read a quantity.
                           const auto slotItem = [&rt](const char* slot) -> DraggableInventoryItem* {
                             engine::Object* o = rt.FindByName(slot);
                             auto* s = o ? o->GetComponent<InventorySlot>() : nullptr;
                             return s ? s->GetItem() : nullptr;
                           };
                           auto* stacked = slotItem("Slot1");
                           c.That(stacked && stacked->GetItemData().quantity == 99, "the stack filled to 99");
                           auto* moved = slotItem("Slot3");
                           c.That(moved && moved->GetItemData().quantity == 11, "the rest moved to the empty slot");
                           c.That(slotItem("Slot0") == nullptr, "the first slot is empty");
                         }});
    e.seen = {"Backpack", "Slot0", "Slot3", "OtherPanel"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "DragCards", "Play a card onto the battlefield; one too dear bounces back", BuildCards);
    Samples::SampleScript s;
    // The hand starts at (340, 20) and the card sits at (100, 100) within it, hence the grab at
    // (440, 120). The Meteor, at 300 in the hand, is grabbed at (640, 120).
    s.Drag({440, 120}, {640, 500}, 0.3f).Wait(0.8f);
    s.Drag({640, 120}, {640, 500}, 0.3f).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.That(c.Context().Runtime().FindByName("Fireball") == nullptr, "the fireball was played");
                           c.Equal(c.Probes().SoundCount("cardPlay"), 1, "play sounds");
                           // Refused at pickup and again at the drop, as designed.
                           c.Equal(c.Probes().SoundCount("cardError"), 2, "the meteor bounced");
                           c.That(c.Context().Runtime().FindByName("Meteor") != nullptr, "the meteor stays in the hand");
                         }});
    e.seen = {"Battlefield", "Meteor"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "DragPuzzle", "Drag jigsaw pieces to their ghosts; R turns the loose ones", BuildPuzzle);
    Samples::SampleScript s;
    // Cell (2, 3) works out as 840 + 60 * (2 - 5) = 660 and 360 + 60 * (3 - 5) = 240. The piece
    // needs no turn, so it can lock before the key is pressed.
    s.Drag({150, 560}, CellPixel({2, 3}), 0.4f).Wait(0.5f);
    // One press turns the pieces that are still loose. The second then stands at its 90 degrees
    // and locks; the third needs 270 and misses.
    s.Key(engine::Key::R).Wait(0.3f);
    s.Drag({150, 360}, CellPixel({5, 5}), 0.4f).Wait(0.5f);
    s.Drag({150, 160}, CellPixel({7, 2}), 0.4f).Wait(0.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           auto* board = c.Context().Runtime().FindFirst<PuzzleBoard>();
                           c.That(board && board->PlacedPiecesCount() == 2, "two pieces locked; the third is turned wrong");
                           c.Equal(c.Probes().SoundCount("pieceLocked"), 2, "lock sounds");
                           c.Equal(c.Probes().SoundCount("pieceMiss"), 1, "miss sounds");
                         }});
    e.seen = {"PuzzleBoard", "Piece1", "Piece2", "Piece3"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
