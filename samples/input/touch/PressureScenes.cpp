// The pressure scenes: a quick-action menu, an instrument and a brush, each over a pad that
// carries the UI pressure handler.

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/touch/PressureSamples.h"
#include "samples/input/touch/TouchScenes.h"
#include "samples/input/touch/TouchSupport.h"

namespace Samples::Touch {

using namespace CoreModules::InputManagerSystem::UI;
using namespace CoreModules::InputManagerSystem::UI::Examples;

namespace {

// Serves as both the pad's centre and the point the menu and instrument scripts press, so moving
// it keeps the two together.
constexpr engine::Vector2 kPad{320.0f, 360.0f};

// The pressed element. Unsmoothed, so a script's pressure is the reading of that frame.
UIPressureHandler& Pad(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
  engine::UiImage& image = CentredImage(ctx, name, centre, size);
  Skin(image, Sprites::ButtonAlt);
  UIPressureHandler& h = image.Owner().AddComponent<UIPressureHandler>();
  h._smoothPressure = false;
  // Off so that the pad keeps the size it was built with while the pressure changes.
  h._scaleByPressure = false;
  return h;
}

// Builds the pad, a full-screen backdrop and a panel with two overlapping layers, one for the peek
// and one for the action buttons, then hands the menu handles to all of them.
void BuildMenu(SampleContext& ctx) {
  UIPressureHandler& pad = Pad(ctx, "PressurePad", kPad, {200.0f, 200.0f});
  engine::UiImage& blur = CentredImage(ctx, "BackgroundBlur", {640.0f, 360.0f}, {1280.0f, 720.0f});
  // Starts fully transparent, so the backdrop hides nothing until its alpha is raised.
  blur.color = {0.0f, 0.0f, 0.0f, 0.0f};
  // The backdrop covers the whole 1280 by 720 area, pad included. As a raycast target it could
  // take the presses meant for the pad.
  blur.raycastTarget = false;
  engine::UiRect& panel = CentredNode(ctx, "QuickActionsPanel", {800.0f, 360.0f}, {300.0f, 400.0f});
  engine::CanvasGroup& group = panel.Owner().AddComponent<engine::CanvasGroup>();
  // Children are placed relative to the panel, so {0, 0} with the panel's own size covers it
  // exactly. FullContent below uses the same rectangle, which is why only one layer should show at
  // a time.
  engine::UiRect& preview = CentredNode(ctx, "PreviewContent", {0.0f, 0.0f}, {300.0f, 400.0f}, &panel.Transform());
  Skin(CentredImage(ctx, "PreviewCard", {0.0f, 0.0f}, {300.0f, 400.0f}, &preview.Transform()).Owner(), Sprites::Panel)
      .raycastTarget = false;
  CentredText(ctx, "PreviewLabel", {0.0f, 0.0f}, {280.0f, 60.0f}, "Peek", &preview.Transform());
  engine::UiRect& full = CentredNode(ctx, "FullContent", {0.0f, 0.0f}, {300.0f, 400.0f}, &panel.Transform());
  // Centres fall at y = 120, 0 and -120. With a height of 100 that leaves gaps of 20 and fits the
  // panel's 400. The count matches the three labels added to the menu further down.
  for (int i = 0; i < 3; ++i) {
    engine::UiImage& b = CentredImage(ctx, "ActionButton" + std::to_string(i), {0.0f, 120.0f - 120.0f * static_cast<float>(i)},
                                      {260.0f, 100.0f}, &full.Transform());
    Skin(b, Sprites::Button);
    b.Owner().AddComponent<engine::UiButton>();
    // The label spans x from -60 to 120 and the icon from -120 to -60, so they meet without
    // overlapping inside the button's 260.
    CentredText(ctx, "Label", {30.0f, 0.0f}, {180.0f, 60.0f}, {}, &b.Transform());
    // The icon lies over the button, so it must not take the button's raycasts.
    CentredImage(ctx, "Icon", {-90.0f, 0.0f}, {60.0f, 60.0f}, &b.Transform()).raycastTarget = false;
  }

  engine::Object& o = ctx.WorldObject("PressureMenu");
  Pressure3DTouchMenu& menu = o.AddComponent<Pressure3DTouchMenu>();
  menu._pressureHandler = engine::HandleOf(pad);
  menu._quickActionsPanel = panel.Owner().GetHandle();
  menu._panelCanvasGroup = engine::HandleOf(group);
  menu._backgroundBlur = engine::HandleOf(blur);
  menu._previewContent = preview.Owner().GetHandle();
  menu._fullContent = full.Owner().GetHandle();
  menu._previewSound = Clip("MenuPreview");
  menu._openSound = Clip("MenuOpen");
  menu._closeSound = Clip("MenuClose");
  for (const char* label : {"Share", "Copy", "Delete"}) {
    Pressure3DTouchMenu::QuickAction a;
    a.Label = label;
    a.Icon = "icon_plus";
    const std::string name = std::string("Action") + label;
    // The name is captured by value because the handler outlives this pass of the loop.
    a.OnAction += [name] { Note(name); };
    // Moved because the entry is finished with; the next pass starts from a fresh one.
    menu._quickActions.push_back(std::move(a));
  }
}

// Builds a pad for pressure and a row of seven keys for choosing the note, plus a bar, two texts
// and a line that show the result.
void BuildInstrument(SampleContext& ctx) {
  UIPressureHandler& pad = Pad(ctx, "InstrumentPad", kPad, {300.0f, 300.0f});
  engine::UiImage& bar = CentredImage(ctx, "PressureBar", {640.0f, 60.0f}, {600.0f, 30.0f});
  bar.color = RoleColor(Role::Accent);
  // The filled type lets the bar show a fraction of its width.
  bar.type = engine::ImageType::Filled;
  engine::UiText& note = ctx.Label("NoteText", 700.0f, 600.0f, 300.0f, 60.0f);
  engine::UiText& volume = ctx.Label("VolumeText", 700.0f, 520.0f, 400.0f, 60.0f);
  engine::Object& wave = ctx.WorldObject("Waveform");
  engine::LineRenderer& line = wave.AddComponent<engine::LineRenderer>();
  line.style.startWidth = line.style.endWidth = 0.05f;
  line.style.startColor = line.style.endColor = RoleColor(Role::Highlight);

  engine::Object& o = ctx.WorldObject("Instrument");
  PressureMusicalInstrument& sample = o.AddComponent<PressureMusicalInstrument>();
  sample._pressureHandler = engine::HandleOf(pad);
  // The order is the note index: it has to follow NOTE_NAMES, and the key buttons below are added
  // in the same order.
  for (const char* n : {"NoteC", "NoteD", "NoteE", "NoteF", "NoteG", "NoteA", "NoteB"}) sample._noteClips.push_back(Clip(n));
  sample._pressureBar = engine::HandleOf(bar);
  sample._noteText = engine::HandleOf(note);
  sample._volumeText = engine::HandleOf(volume);
  sample._waveformDisplay = engine::HandleOf(line);
  // A step of 80 against a width of 70 leaves 10 between keys. Key 3 is placed at x = 880, the x
  // at which the script taps to choose F.
  for (int i = 0; i < 7; ++i) {
    engine::UiRect& key = ctx.Box("Key" + std::to_string(i), 640.0f + 80.0f * static_cast<float>(i), 200.0f, 70.0f, 200.0f);
    Skin(key.Owner(), Sprites::ButtonIdle);
    sample._keyButtons.push_back(engine::HandleOf(key.Owner().AddComponent<engine::UiButton>()));
  }
}

// The canvas node carries both the image and the pressure handler, so here the painted surface is
// itself the pressed element and no separate pad is built.
void BuildBrush(SampleContext& ctx) {
  engine::UiRect& canvasNode = CentredNode(ctx, "PaintCanvas", {640.0f, 360.0f}, {400.0f, 300.0f});
  engine::UiRawImage& raw = canvasNode.Owner().AddComponent<engine::UiRawImage>();
  UIPressureHandler& handler = canvasNode.Owner().AddComponent<UIPressureHandler>();
  handler._smoothPressure = false;
  handler._scaleByPressure = false;
  // Tinting by pressure would change how the canvas looks without any paint being applied.
  handler._colorByPressure = false;
  engine::UiText& ink = ctx.Status("InkText");
  engine::UiImage& inkBar = CentredImage(ctx, "InkBar", {640.0f, 60.0f}, {400.0f, 20.0f});
  inkBar.color = RoleColor(Role::Accent);
  inkBar.type = engine::ImageType::Filled;

  engine::Object& o = ctx.WorldObject("Brush");
  PressureBrush& brush = o.AddComponent<PressureBrush>();
  // A reservoir that lasts a stroke across the canvas: at the default rate one stamp of a
  // firm press drains it, and the rest of the line fades to nothing.
  brush._inkConsumptionRate = 0.002f;
  brush._pressureHandler = engine::HandleOf(handler);
  brush._canvasImage = engine::HandleOf(raw);
  brush._inkLevelText = engine::HandleOf(ink);
  brush._inkLevelBar = engine::HandleOf(inkBar);
  // The operations keep a handle, not a reference, so running one after the brush is gone finds
  // null and does nothing.
  auto h = engine::HandleOf(brush);
  ctx.AddOperation("Clear", [h] {
    if (PressureBrush* b = h.Get()) b->ClearCanvas();
  });
  ctx.AddOperation("Refill", [h] {
    if (PressureBrush* b = h.Get()) b->RefillInk();
  });
}

}  // namespace

// Presses at one point and ramps the pressure evenly. The loop starts at 1, so the first move is
// already a step above the Down and the last lands on the target pressure. With no frames the loop
// is skipped, which also avoids dividing by zero. The finger is still down at the end; a caller
// that wants a lift must add Up(0).
SampleScript PressHold(engine::Vector2 at, float from, float to, float seconds) {
  SampleScript s;
  s.Down(0, at, from);
  const int frames = SampleScript::FramesFor(seconds);
  for (int i = 1; i <= frames; ++i) s.Move(0, at, from + (to - from) * static_cast<float>(i) / static_cast<float>(frames));
  return s;
}

void RegisterPressureScenes(SampleCatalog& catalog) {
  {
    SampleEntry e{"PressureMenu", "touch", "a quick-action menu opened by pressing harder", BuildMenu, {}, {}, {}};
    // The ramp from 0 to 1 passes the default thresholds 0.5 and 0.9. The waits of 0.3 and 0.4
    // seconds are longer than the default open time of 0.25 and close time of 0.2.
    e.scripts.push_back({"peek-open-lift", PressHold(kPad, 0.0f, 1.0f, 1.0f).Wait(0.3f).Up(0).Wait(0.4f),
                         [](SampleChecks& c) {
                           auto* m = Find<Pressure3DTouchMenu>(c);
                           // A failed lookup ends the checks here, since the next ones dereference
                           // the pointer.
                           if (!c.That(m != nullptr, "menu sample")) return;
                           c.That(!m->IsMenuOpen(), "lifting closes the menu");
                           // Exactly one, so holding the pressure above the threshold must not
                           // play the sound again.
                           c.Equal(c.Probes().SoundCount("MenuOpen"), 1, "open sound");
                           c.Equal(c.Probes().SoundCount("MenuClose"), 1, "close sound");
                         }});
    e.seen = {"PressurePad"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e{"PressureInstrument", "touch", "a note whose loudness and pitch follow the pressure", BuildInstrument, {}, {}, {}};
    // Taps key 3 first, then presses the pad. There is no Up after the press, so the note is still
    // held when the checks run.
    e.scripts.push_back({"play-a-note", SampleScript().Tap({880.0f, 300.0f}).Wait(0.1f).Then(PressHold(kPad, 0.0f, 0.5f, 0.5f))
                                            .Wait(0.3f),
                         [](SampleChecks& c) {
                           auto* s = Find<PressureMusicalInstrument>(c);
                           if (!c.That(s != nullptr, "instrument sample")) return;
                           c.That(s->IsPlaying(), "the note plays while pressed");
                           // Key 3 is F, and the octave is left at its default of 4.
                           c.Equal(s->GetCurrentNote(), std::string("F4"), "note chosen by its key");
                           // 0.1 + 0.5^1.5 * 0.9 is about 0.418.
                           c.Near(s->GetCurrentVolume(), 0.418, 0.002, "volume at pressure 0.5");
                         }});
    e.seen = {"InstrumentPad", "Key0", "Key6", "PressureBar"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e{"PressureBrush", "touch", "painting into a texture with pressure-sized stamps", BuildBrush, {}, {}, {}};
    SampleScript stroke;
    // The canvas covers x from 440 to 840 and y from 210 to 510, so this point lies 100 across and
    // 150 up. Thirty moves of 6 bring the stroke to 280 across, with the pressure going from 0.5
    // to 0.95.
    stroke.Down(0, {540.0f, 360.0f}, 0.5f);
    // Pressing harder along the way: the brush stamps as the pressure changes, wider each time.
    for (int i = 1; i <= 30; ++i)
      stroke.Move(0, {540.0f + 6.0f * static_cast<float>(i), 360.0f}, 0.5f + 0.015f * static_cast<float>(i));
    stroke.Up(0);
    e.scripts.push_back({"one-stroke", stroke.Wait(0.5f), [](SampleChecks& c) {
                           auto* b = Find<PressureBrush>(c);
                           if (!c.That(b != nullptr, "brush sample")) return;
                           c.That(b->Pixel(100, 150).r < 0.99f, "the stroke's start is painted");
                           // Samples 10 pixels short of the stroke's end, where the pressure is
                           // near its highest. A brush that ran out of ink along the way would
                           // fail here.
                           c.That(b->Pixel(270, 150).r < 0.5f, "the line runs dark to the stroke's end");
                           // 130 pixels from the line, further than the largest default brush size
                           // of 50 can reach.
                           c.That(b->Pixel(100, 20).r > 0.999f, "paper away from the stroke stays white");
                         }});
    e.seen = {"PaintCanvas", "InkBar"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Touch
