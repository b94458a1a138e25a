// The long-press list scenes and the pressure drawing pad.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "input/controls/UILongTapHandler.h"
#include "input/controls/UIPressureHandler.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/LongTapListSamples.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/physics/PressureDrawing.h"
#include "samples/input/physics/SceneKit.h"
#include "engine/ui/UiText.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

namespace {

using engine::Object;
using InputManagerSystem::Examples::LongTapDeleteItem;
using InputManagerSystem::Examples::LongTapSelectionMode;
using InputManagerSystem::UI::UILongTapHandler;

// A list row of 400 x 80 pixels with its lower-left corner at (440, y), drawn by an image.
engine::UiRect& Row(Samples::SampleContext& ctx, const std::string& name, float y) {
  // The row is clickable itself, and callers add their icons as children. The label name formed
  // below is looked up again in BuildLongTapSelection, so both must use the same suffix.
  engine::UiRect& r = ctx.Box(name, 440, y, 400, 80, nullptr, false);
  Samples::Skin(r.Owner(), Samples::Sprites::Button);
  // Starting at 90 leaves room on the left for the ring or check mark, and ending at 350 stops
  // where the delete row's warning icon begins.
  engine::UiText& label = ctx.Label(name + "Label", 90, 0, 260, 80, name, &r.Transform());
  label.alignment = engine::TextAlignment::Left;
  label.wordWrapping = false;
  label.color = Samples::TextOn(Samples::RoleColor(Samples::Role::Selected));  // reads on the blue row and its highlight
  return r;
}

// The middle of a row from Row, whose x runs from 440 to 840: a row at y 500 has its centre at
// (640, 540). The scripts press here.
engine::Vector2 RowCentre(float y) { return {640.0f, y + 40.0f}; }

// Makes three rows at y 500, 350 and 200. Each one is assembled while inactive and switched on
// once its icons, sounds and data are in place.
void BuildLongTapDelete(Samples::SampleContext& ctx) {
  // One template serves all three items. It does not play by itself, so particles appear when an
  // item asks for them.
  Object& fx = Object::CreateTemplate("DeleteParticles");
  fx.AddComponent<engine::ParticleSystem>().main.playOnAwake = false;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Item" + std::to_string(i + 1);
    engine::UiRect& row = Row(ctx, name, 500.0f - 150.0f * static_cast<float>(i));
    Object& o = row.Owner();
    o.SetActive(false);
    engine::UiRect& warning = ctx.Box(name + "Warning", 350, 20, 40, 40, &row.Transform(), false);
    // The icon lies on top of the row, so it must not catch the press meant for the row beneath.
    Samples::Skin(warning.Owner(), Samples::Sprites::ButtonDanger).raycastTarget = false;
    engine::UiRect& ring = ctx.Box(name + "Ring", 0, 0, 80, 80, &row.Transform(), false);
    auto& ringImage = ring.Owner().AddComponent<engine::UiImage>();
    Samples::Skin(ringImage, Samples::DiscSprite, Samples::RoleColor(Samples::Role::Highlight));
    // The ring covers the left 80 pixels of the row and has to let presses through for the same
    // reason.
    ringImage.raycastTarget = false;
    o.AddComponent<UILongTapHandler>();
    auto& item = o.AddComponent<LongTapDeleteItem>();
    item._warningIcon = warning.Owner().GetHandle();
    item._progressRing = engine::HandleOf(ringImage);
    item._deleteParticles = fx.GetHandle();
    item._deleteSound = Clip("delete");
    item._undoSound = Clip("undo");
    item._itemData.itemName = name;
    o.SetActive(true);
    // An item is destroyed once its undo time has run out, while this operation stays registered.
    // The handle makes a late call do nothing.
    const engine::Handle<LongTapDeleteItem> h = engine::HandleOf(item);
    // The script calls this by its full name, such as "UndoItem2", so a change to the item names
    // must reach the script too.
    ctx.AddOperation("Undo" + name, [h] { if (h) h->UndoDelete(); });
  }
}

// All rows share one selection held by the class itself, not by a row. That is why the operations
// at the end call it without an instance.
void BuildLongTapSelection(Samples::SampleContext& ctx) {
  // Shared state outlives the rows, so without this a second visit to the scene could start with
  // the earlier selection.
  LongTapSelectionMode::ResetShared();  // a fresh list: nothing selected, the mode off
  // One counter is handed to all three rows, as the number concerns the whole list.
  engine::UiText& counter = ctx.Status("SelectionCounter", "0 selected");
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Row" + std::to_string(i + 1);
    engine::UiRect& row = Row(ctx, name, 500.0f - 150.0f * static_cast<float>(i));
    Object& o = row.Owner();
    o.SetActive(false);
    // Covers the full 400 x 80 of the row and is created after the label, which is why the label
    // is moved and recoloured below.
    engine::UiRect& highlight = ctx.Box(name + "Highlight", 0, 0, 400, 80, &row.Transform(), false);
    auto& highlightImage = highlight.Owner().AddComponent<engine::UiImage>();
    Samples::Skin(highlightImage, Samples::Sprites::Button, Samples::RoleColor(Samples::Role::Selected));
    engine::UiRect& check = ctx.Box(name + "Check", 20, 20, 40, 40, &row.Transform(), false);
    Samples::Skin(check.Owner(), Samples::Sprites::ButtonAlt).raycastTarget = false;
    // The row's name reads over its highlight, in white on both its colours.
    Object* label = nullptr;
    for (Object* child : row.Transform().Children())
      if (child->Name() == name + "Label") label = child;
    if (label) {
      // Later siblings are drawn over earlier ones, so the label must come last to stay readable
      // above the highlight.
      label->Transform().SetAsLastSibling();
      label->GetComponent<engine::UiText>()->color = engine::Color::white();
    }
    // The highlight is as large as the row and would otherwise swallow all taps on it.
    highlightImage.raycastTarget = false;
    o.AddComponent<UILongTapHandler>();
    auto& item = o.AddComponent<LongTapSelectionMode>();
    item._itemId = name;
    item._checkmarkIcon = check.Owner().GetHandle();
    item._selectionHighlight = engine::HandleOf(highlightImage);
    item._selectionCounterText = engine::HandleOf(counter);
    o.SetActive(true);
  }
  const engine::Handle<engine::UiText> label = engine::HandleOf(counter);
  // Records the counter's text at the moment of the call, so a check can read it after the
  // selection has changed. The number is unused and stays 0; a missing label gives an empty text.
  ctx.AddOperation("Counted", [label] { Samples::Note("Counted", 0, label ? label->text : std::string()); });
  ctx.AddOperation("ExitSelection", [] { LongTapSelectionMode::ExitSelectionMode(); });
  ctx.AddOperation("SelectAll", [] { LongTapSelectionMode::SelectAllItems(); });
  ctx.AddOperation("DeleteSelected", [] { LongTapSelectionMode::DeleteSelectedItems(); });
}

void BuildPressureDrawing(Samples::SampleContext& ctx) {
  using InputManagerSystem::UI::UIPressureHandler;
  using InputManagerSystem::UI::Examples::PressureDrawing;
  // The strokes lie on the plane z = 0 where one world unit is one design pixel, the canvas's
  // unit, so the paper stays under the pad at every screen size.
  engine::Camera& camera = ctx.Camera();
  // Half the design height makes the view exactly that many units tall. With the camera centred on
  // the design area, world (0, 0) is its lower-left corner.
  camera.orthographic = true;
  camera.orthographicSize = Samples::SampleContext::DesignHeight * 0.5f;
  // The depths set the drawing order: camera at -10, strokes at 0 and paper at 5, so ink lies in
  // front of the paper.
  camera.Transform().SetPositionAndRotation(
      {Samples::SampleContext::DesignWidth * 0.5f, Samples::SampleContext::DesignHeight * 0.5f, -10.0f},
      engine::Quaternion::identity());
  // Spans x 140 to 1140 and y 60 to 660, so its centre is (640, 360). The paper below has the same
  // centre and size; move or resize the two together.
  engine::UiRect& pad = ctx.Box("DrawingPad", 140, 60, 1000, 600, nullptr, false);
  // Clear, so the strokes behind the overlay show; it still takes the presses.
  pad.Owner().AddComponent<engine::UiImage>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  auto& pressure = pad.Owner().AddComponent<UIPressureHandler>();
  pressure._scaleByPressure = false;
  pressure._smoothPressure = false;  // the stroke follows the pen as it is
  // A sheet of paper behind the strokes, so the dark ink shows.
  Object& paper = Samples::Block("Paper", {640.0f, 360.0f, 5.0f}, {1000.0f, 600.0f, 1.0f}, Samples::Role::Ground);
  // An unlit material keeps the paper's tone independent of the scene's lights.
  auto paperMaterial = engine::Material::Create("Default/Unlit");
  paperMaterial->SetColor("_Color", engine::Color(0.95f, 0.94f, 0.9f, 1.0f));
  paper.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(paperMaterial);
  // The strokes get a parent of their own, apart from the object that runs the drawing.
  Object& strokes = ctx.WorldObject("Strokes");
  // The buttons stand at y 670, just above the pad's upper edge at 660, so pressing them does not
  // start a stroke.
  engine::UiButton& undo = WordButton(ctx, "UndoButton", "Undo", 140, 670);
  engine::UiButton& redo = WordButton(ctx, "RedoButton", "Redo", 280, 670);
  engine::UiButton& clear = WordButton(ctx, "ClearButton", "Clear", 420, 670);
  Object& o = ctx.WorldObject("PressureDrawing");
  // Inactive until the pad, buttons, container and labels are all assigned.
  o.SetActive(false);
  auto& drawing = o.AddComponent<PressureDrawing>();
  drawing._pressureHandler = engine::HandleOf(pressure);
  drawing._strokeContainer = strokes.GetHandle();
  drawing._undoButton = engine::HandleOf(undo);
  drawing._redoButton = engine::HandleOf(redo);
  drawing._clearButton = engine::HandleOf(clear);
  engine::UiText& pressureText = ctx.Label("PressureText", 640, 670, 250, 40);
  engine::UiText& brushText = ctx.Label("BrushText", 900, 670, 250, 40);
  pressureText.wordWrapping = brushText.wordWrapping = false;
  drawing._pressureDebugText = engine::HandleOf(pressureText);
  drawing._brushSizeText = engine::HandleOf(brushText);
  o.SetActive(true);
  const engine::Handle<PressureDrawing> d = engine::HandleOf(drawing);
  // Renders the drawing at 320 x 180 and counts pixels whose red value is below 250 of 255. The
  // count is noted for the check to read; if the drawing is gone, nothing is noted.
  ctx.AddOperation("Export", [d] {
    if (!d) return;
    const auto image = d->ExportDrawing(320, 180);
    int inked = 0;
    for (const auto& p : image->GetPixels32())
      if (p.r < 250) ++inked;
    Samples::Note("ExportInk", inked);
  });
}

}  // namespace

// Each block registers one scene with a script and its checks. The check functions capture nothing
// and judge by recorded probes, by the objects still present and by shared selection state, so
// what they need must have been recorded or still exist when the script ends.
void RegisterUiScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("LongTapDelete",
                                       "Hold an item to delete it; a short press shakes it; undo brings it back within 3 s",
                                       BuildLongTapDelete);
    Samples::SampleScript s;
    s.Hold(RowCentre(500), 0.5f).Wait(0.5f);   // too short: shakes
    // Pressing longer than the first try completes the delete. The short wait keeps this item's
    // undo time running while the next one is handled.
    s.Hold(RowCentre(500), 1.7f).Wait(0.2f);   // deleted, undo window open
    s.Hold(RowCentre(350), 1.7f).Wait(0.5f);   // the second item too
    // Item2 is restored about half a second after its hold ended, well within the 3 seconds. The
    // wait of 3.5 then outlasts the time left for Item1, which nobody undoes.
    s.Call("UndoItem2").Wait(3.5f);            // only the first one is gone for good
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("delete"), 2, "deletes");
                           c.Equal(c.Probes().SoundCount("undo"), 1, "undos");
                           // A missing name is the proof of deletion: the lookup must fail for
                           // Item1 and succeed for the other two.
                           c.That(c.Context().Runtime().FindByName("Item1") == nullptr, "the first item is destroyed");
                           c.That(c.Context().Runtime().FindByName("Item2") != nullptr, "the second item is back");
                           c.That(c.Context().Runtime().FindByName("Item3") != nullptr, "the third item was never touched");
                         }});
    // Item1 is left out because it no longer exists when the script is done.
    e.seen = {"Item2", "Item3"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("LongTapSelection",
                                       "Hold a row to start selecting; then taps toggle rows; the counter shows how many",
                                       BuildLongTapSelection);
    Samples::SampleScript s;
    s.Hold(RowCentre(500), 0.9f).Wait(0.3f);   // the mode goes on with the first row selected
    s.Tap(RowCentre(350)).Wait(0.3f);          // a plain tap adds the second
    // The count has to be noted before leaving the mode, because leaving it empties the selection
    // that the counter shows.
    s.Call("Counted").Call("ExitSelection").Wait(0.3f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto* counted = c.Probes().Last("Counted");
                           // The pointer is tested first, as no note exists if the operation never
                           // ran. The text must match the counter's wording exactly.
                           c.That(counted && counted->text == "2 selected", "two rows counted");
                           c.That(!LongTapSelectionMode::IsSelectionModeActive(), "the mode is off again");
                           // Reads the class's shared list directly, so it covers all rows at
                           // once.
                           c.Equal(LongTapSelectionMode::GetSelectedItems().size(), std::size_t{0}, "nothing selected");
                         }});
    e.seen = {"Row1", "Row2", "Row3"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PressureDrawing", "Draw with pressure: harder presses make wider, darker lines",
                                       BuildPressureDrawing);
    Samples::SampleScript s;
    // Positions are design pixels and lie inside the pad; the last number is the pressure, here a
    // light and steady 0.3.
    s.Down(0, {300, 300}, 0.3f).WaitFrames(2);
    s.MoveAlong(0, {300, 300}, {700, 400}, 0.5f).Up(0).WaitFrames(2);
    // A second stroke drawn while pressing ever harder: it widens along its length.
    s.Down(0, {400, 200}, 0.2f);
    // Thirty small moves raise position and pressure together. At i = 15 the pen is at (650, 230)
    // with pressure 0.6, and the last move ends at (900, 260) with full pressure 1.
    for (int i = 1; i <= 30; ++i) {
      const float t = static_cast<float>(i) / 30.0f;
      s.Move(0, {400.0f + 500.0f * t, 200.0f + 60.0f * t}, 0.2f + 0.8f * t);
    }
    s.Up(0).WaitFrames(2);
    // Called after both strokes are finished and two frames have passed, so the export can include
    // them.
    s.Call("Export");
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto* ink = c.Probes().Last("ExportInk");
                           // Any ink at all is enough, since the exact number of pixels depends on
                           // how the strokes are rendered.
                           c.That(ink && ink->value > 0, "the export shows the strokes");
                         }});
    e.seen = {"Paper", "UndoButton", "RedoButton", "ClearButton"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
