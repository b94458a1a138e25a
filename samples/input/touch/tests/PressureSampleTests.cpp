// The pressure samples: the menu's preview, growth, opening and closing; the instrument's
// loudness, pitch, envelope and note names; the brush's stamp sizes, ink, blends and the
// stamp too small to have a radius.
#include <cmath>

#include "samples/input/touch/PressureSamples.h"
#include "samples/input/touch/TouchScenes.h"
#include "samples/input/touch/tests/TouchSampleTest.h"

namespace touchtest {
namespace {

using namespace CoreModules::InputManagerSystem::UI;
using namespace CoreModules::InputManagerSystem::UI::Examples;
using Samples::Touch::DialCircle;
using Samples::Touch::PressHold;

// The menu and instrument tests press here. Later moves reuse the same point, so pressure is the
// only input that changes during a hold.
constexpr Vector2 kPad{320.0f, 360.0f};

// GoogleTest builds a new fixture for each test, so the constructor opens the scene afresh and no
// finger, pressure or menu state passes from one test to the next.
class MenuTest : public TouchSampleTest {
 protected:
  MenuTest() { Open("PressureMenu"); }
  Pressure3DTouchMenu& Menu() { return Get<Pressure3DTouchMenu>(); }
  float PanelScale() { return Named("QuickActionsPanel").Transform().localScale().x; }
  float PanelAlpha() { return Named("QuickActionsPanel").GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(MenuTest, APressPeeksOpensAndALiftCloses) {
  PlaysItsScript();
  EXPECT_EQ(Probes().SoundCount("MenuPreview"), 1);
  // The lookup by name returns null for a hidden object, so a null here means the panel was
  // switched off after its closing animation.
  EXPECT_EQ(Run().Runtime().FindByName("QuickActionsPanel"), nullptr);  // hidden once shrunk
}

// Scale and alpha follow one fraction, t = (pressure - 0.5) / 0.4, held at 0 below the range.
// Scale is 0.9 + 0.1t and alpha is 0.7 + 0.3t. At pressure 0.6, t is 0.25, which gives 0.925 and
// 0.775. At 0.4, t stays at 0 and the panel keeps 0.9 and 0.7.
TEST_F(MenuTest, ThePreviewGrowsWithThePressureBetweenItsThresholds) {
  Play(PressHold(kPad, 0.0f, 0.6f, 0.3f));
  EXPECT_EQ(Menu().GetMenuState(), Pressure3DTouchMenu::MenuState::Preview);
  // The opening animation writes the same scale and alpha, so the values can be compared with the
  // pressure only after it has finished.
  Seconds(0.4f);  // the preview's own animation has ended
  struct Case {
    float pressure, scale, alpha;
  } cases[] = {{0.6f, 0.925f, 0.775f}, {0.7f, 0.95f, 0.85f}, {0.5f, 0.9f, 0.7f}, {0.4f, 0.9f, 0.7f}, {0.85f, 0.9875f, 0.9625f}};
  for (const Case& c : cases) {
    // Finger 0 is still down from the press above. Each move keeps its position and changes only
    // the pressure, and the order of the cases shows that the panel shrinks again when the
    // pressure drops.
    Play(SampleScript().Move(0, kPad, c.pressure));
    EXPECT_NEAR(PanelScale(), c.scale, 1e-4f) << c.pressure;
    EXPECT_NEAR(PanelAlpha(), c.alpha, 1e-4f) << c.pressure;
  }
  // 0.9 is the upper end of the preview range, and reaching it exactly is enough to open the menu.
  Play(SampleScript().Move(0, kPad, 0.9f));
  EXPECT_EQ(Menu().GetMenuState(), Pressure3DTouchMenu::MenuState::FullyOpen);
  EXPECT_TRUE(Named("ActionButton0").GetComponent<engine::UiButton>()->interactable());
  EXPECT_EQ(Probes().Text("Label").value_or(""), "Share");
  Play(SampleScript().Up(0));
  EXPECT_FALSE(Menu().IsMenuOpen());
  // The buttons accept input only while the menu is fully open, so the lift has to switch them off
  // as well as close the panel.
  EXPECT_FALSE(Named("ActionButton0").GetComponent<engine::UiButton>()->interactable());
}

TEST_F(MenuTest, APressPastBothThresholdsInOneFrameStillOpensAndActionsNeedTheMenu) {
  // The pressure arrives at 1.0 on the first frame, so no frame falls inside the preview range.
  // The menu must still end fully open and not stop at the preview.
  Play(SampleScript().Down(0, kPad, 1.0f));
  EXPECT_EQ(Menu().GetMenuState(), Pressure3DTouchMenu::MenuState::FullyOpen);
  // A second finger chooses an entry while the first still presses.
  Seconds(0.3f);
  Play(SampleScript().Down(1, {800.0f, 240.0f}).Up(1));
  EXPECT_EQ(Probes().Count("ActionDelete"), 1);
  EXPECT_FALSE(Menu().IsMenuOpen());
  // The Delete entry has just closed the menu, so these calls meet a closed menu as well as
  // indices at the edges of the list. Neither may run an action.
  Menu().OnQuickActionSelected(-1);
  Menu().OnQuickActionSelected(3);
  EXPECT_EQ(Probes().Count("ActionShare") + Probes().Count("ActionCopy"), 0);
  // More entries than buttons: the extra one gets none.
  Menu().AddQuickAction("Pin", "", [] {});
  EXPECT_FALSE(static_cast<bool>(Menu()._quickActions.back().Button));
  EXPECT_TRUE(static_cast<bool>(Menu()._quickActions[2].Button));
}

class InstrumentTest : public TouchSampleTest {
 protected:
  InstrumentTest() { Open("PressureInstrument"); }
  PressureMusicalInstrument& Instrument() { return Get<PressureMusicalInstrument>(); }
  // Gives the audio source itself, so tests can tell the instrument's own playing flag from
  // whether sound is still coming out. The two differ during the release.
  engine::AudioSource& Voice() { return *Named("Instrument").GetComponent<engine::AudioSource>(); }
};

TEST_F(InstrumentTest, ANoteSoundsWhilePressedAndFadesAfterTheLift) {
  PlaysItsScript();
  // The pitch runs from 0.95 to 1.05 along pressure to the power 1.5. At pressure 0.5 the curve
  // gives 0.354, so the pitch is about 0.985.
  EXPECT_NEAR(Instrument().GetCurrentPitch(), 0.95f + 0.1f * std::pow(0.5f, 1.5f), 1e-4f);
  EXPECT_EQ(Probes().Text("NoteText").value_or(""), "F4");
  // The percentage is the pressure, not the loudness: at pressure 0.5 the volume is about 0.418,
  // yet the text reads 50%.
  EXPECT_EQ(Probes().Text("VolumeText").value_or(""), "mf (50%)");
  EXPECT_TRUE(Voice().IsPlaying());
  Play(SampleScript().Up(0));
  // The note counts as ended at the lift, while the audio source plays on until the fade has
  // finished.
  EXPECT_FALSE(Instrument().IsPlaying());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Instrument().GetCurrentVolume(), 0.0f);
  EXPECT_FALSE(Voice().IsPlaying());
}

// The volume is 0.1 + 0.9 times pressure to the power 1.5. For 0.3 the power is 0.1643, which
// gives 0.2479. The lowest pressure still sounds at 0.1.
TEST_F(InstrumentTest, TheVolumeCurveAndThePitchFollowThePressure) {
  struct Case {
    float pressure, volume;
    const char* marking;
  } cases[] = {{0.0f, 0.1f, "pp"}, {0.1f, 0.1285f, "p"}, {0.3f, 0.2479f, "mp"}, {0.5f, 0.4182f, "mf"},
               {0.7f, 0.6271f, "f"},  {0.9f, 0.8684f, "ff"}, {1.0f, 1.0f, "ff"}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Instrument().VolumeFor(c.pressure), c.volume, 1e-4f) << c.pressure;
    EXPECT_EQ(PressureMusicalInstrument::GetDynamicMarking(c.pressure), c.marking) << c.pressure;
  }
  // At full pressure the vibrato swings the pitch by up to 0.02 around 1.05.
  Play(PressHold(kPad, 0.3f, 1.0f, 0.1f));
  // The starting values lie outside the possible pitches, so the first sample replaces both.
  float low = 10.0f, high = 0.0f;
  for (int i = 0; i < 12; ++i) {
    Step();
    low = std::min(low, Instrument().GetCurrentPitch());
    high = std::max(high, Instrument().GetCurrentPitch());
  }
  EXPECT_GE(low, 1.03f - 1e-4f);
  EXPECT_LE(high, 1.07f + 1e-4f);
  // The two limits above would also accept a constant pitch. Twelve frames are 0.2 s, and a spread
  // above 0.03 out of the possible 0.04 shows that the vibrato really moves.
  EXPECT_GT(high - low, 0.03f);
}

TEST_F(InstrumentTest, TheAttackAndReleaseTakeTheirTimes) {
  Instrument()._minVolume = 1.0f;  // every pressure targets full volume
  Play(PressHold(kPad, 0.3f, 0.3f, 0.0f));
  ASSERT_TRUE(Instrument().IsPlaying());
  // 0.05 s of attack is three frames of 1/60 s.
  Step();
  EXPECT_LT(Instrument().GetCurrentVolume(), 1.0f);
  Step(2);
  EXPECT_FLOAT_EQ(Instrument().GetCurrentVolume(), 1.0f);
  Play(SampleScript().Up(0));
  // The two waits bracket the release: it must still be audible 0.15 s after the lift and be over
  // by 0.25 s.
  Seconds(0.15f);
  EXPECT_GT(Instrument().GetCurrentVolume(), 0.0f);
  EXPECT_TRUE(Voice().IsPlaying());
  Seconds(0.1f);
  EXPECT_FALSE(Voice().IsPlaying());
}

TEST_F(InstrumentTest, NotesAndOctavesStayWithinTheirNames) {
  Instrument().SetNote(7);
  EXPECT_EQ(Instrument().CurrentNoteIndex(), 0);
  // The octave is held to its upper limit of 8, so one step down gives 7 and not 11.
  Instrument().SetOctave(12);
  EXPECT_EQ(Instrument().CurrentOctave(), 8);
  Instrument().OctaveDown();
  EXPECT_EQ(Probes().Text("NoteText").value_or(""), "C7");
  // A note past the seven names plays (its clip) and keeps the text it had.
  Instrument()._noteClips.push_back(Instrument()._noteClips.front());
  // The clip list decides whether a note can play, and the name list only supplies its text. With
  // the added clip, index 7 plays but has no name, so the current note is an empty string.
  Instrument().PlayNote(7);
  EXPECT_TRUE(Instrument().IsPlaying());
  EXPECT_EQ(Instrument().CurrentNoteIndex(), 7);
  EXPECT_EQ(Probes().Text("NoteText").value_or(""), "C7");
  EXPECT_EQ(Instrument().GetCurrentNote(), "");
  Instrument().PlayNote(9);  // no clip: ignored
  EXPECT_EQ(Instrument().CurrentNoteIndex(), 7);
}

TEST_F(InstrumentTest, SustainKeepsTheNoteAfterTheLift) {
  Instrument().ToggleSustain(true);
  Play(PressHold(kPad, 0.3f, 0.5f, 0.2f).Up(0));
  Seconds(0.5f);
  EXPECT_TRUE(Instrument().IsPlaying());
  EXPECT_NEAR(Instrument().GetCurrentVolume(), Instrument().VolumeFor(0.5f), 1e-3f);
  // Sustain ignores the lift but not an explicit stop, so this call is what starts the release.
  Instrument().StopNote();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Instrument().GetCurrentVolume(), 0.0f);
}

class BrushTest : public TouchSampleTest {
 protected:
  BrushTest() { Open("PressureBrush"); }
  PressureBrush& Brush() { return Get<PressureBrush>(); }
  // Pixels that are no longer white.
  int Painted() {
    int n = 0;
    for (int y = 0; y < Brush().TextureHeight(); ++y)
      for (int x = 0; x < Brush().TextureWidth(); ++x)
        if (Brush().Pixel(x, y) != engine::Color::white()) ++n;
    return n;
  }
};

TEST_F(BrushTest, AStrokePaintsIntoTheCanvasTexture) {
  EXPECT_EQ(Brush().TextureWidth(), 400);
  EXPECT_EQ(Brush().TextureHeight(), 300);
  PlaysItsScript();
  EXPECT_GT(Painted(), 400);
  EXPECT_FALSE(Brush().IsPainting());
  // This reads the texture and not the brush's own pixels, so it fails if the stroke is never
  // uploaded.
  const engine::Color32 uploaded = Brush().CanvasTexture()->GetPixel32(100, 150);
  EXPECT_LT(uploaded.r, 255);
}

TEST_F(BrushTest, PressureSetsTheStampSizeOpacityAndInk) {
  Brush()._enableInkFlow = false;
  // The stamp curves the pressure before sizing: 0.5 to the power 1.5 is 0.354, and 5 + 45 × 0.354
  // is 20.9. Half of that, cut to a whole number, is the radius of 10.
  Brush().ApplyBrushStamp({200.0f, 150.0f}, 0.5f);  // q = 0.354: size 20.9, r = 10
  EXPECT_NE(Brush().Pixel(209, 150), engine::Color::white());
  EXPECT_EQ(Brush().Pixel(210, 150), engine::Color::white());  // the rim's falloff is 0
  EXPECT_EQ(Brush().Pixel(211, 150), engine::Color::white());
  EXPECT_NEAR(Brush().Pixel(200, 150).r, 1.0f - std::pow(0.5f, 1.5f), 1e-4f);  // centre at opacity q
  // Here the pressure goes in uncurved: 5 + 45 × 0.5 is 27.5, and a spacing of 0.1 gives 2.75.
  EXPECT_NEAR(Brush().GetBrushSize(0.5f) * Brush()._brushSpacing, 2.75f, 1e-4f);

  Brush().ClearCanvas();
  Brush()._enableInkFlow = true;
  Brush()._inkConsumptionRate = 0.1f;  // the component's own rate (the scene's lasts longer)
  Brush().RefillInk();
  // The use matches size squared times the rate, 50 × 50 × 0.1 = 250. The reservoir holds 100, so
  // the level stops at 0 and does not go negative, and the stamp is still painted in full.
  Brush().ApplyBrushStamp({100.0f, 100.0f}, 1.0f);  // size 50 uses 250 units: all of it
  EXPECT_FLOAT_EQ(Brush().InkLevel(), 0.0f);
  EXPECT_EQ(Brush().Pixel(100, 100), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));  // painted at full opacity
  EXPECT_EQ(Probes().Text("InkText").value_or(""), "Ink: 0/100");
  Brush().ApplyBrushStamp({300.0f, 100.0f}, 1.0f);  // an empty reservoir paints nothing
  EXPECT_EQ(Brush().Pixel(300, 100), engine::Color::white());
  Seconds(1.0f);
  // Ink returns at about 10 units a second. The tolerance of 0.2 leaves room for one frame's
  // refill, about 0.17.
  EXPECT_NEAR(Brush().InkLevel(), 10.0f, 0.2f);
}

TEST_F(BrushTest, BlendModesMixTheStampWithThePaper) {
  // Add leaves sums above 1 unclamped, as 0.2 + 0.5 × 2 = 1.2 shows, and sets alpha to 1 even at
  // strength 0. Overlay takes 2 × paper × brush when red is dark, so 0.8 gives 0.8 and alpha gives
  // 2. Otherwise it takes 1 - 2(1 - paper)(1 - brush), so 0.25 gives 0.25.
  struct Case {
    PressureBrush::BlendMode mode;
    engine::Color paper, brush;
    float strength;
    engine::Color result;
  } cases[] = {
      {PressureBrush::BlendMode::Normal, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.0f, {1, 1, 1, 1}},
      {PressureBrush::BlendMode::Normal, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.25f, {0.75f, 0.75f, 0.75f, 1}},
      {PressureBrush::BlendMode::Multiply, {0.5f, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0f, {0.25f, 0.5f, 0.5f, 1}},
      {PressureBrush::BlendMode::Add, {0.2f, 0.2f, 0.2f, 0.3f}, {0.5f, 0.5f, 0.5f, 1}, 0.0f, {0.2f, 0.2f, 0.2f, 1}},
      {PressureBrush::BlendMode::Add, {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1}, 2.0f, {1.2f, 1.2f, 1.2f, 1}},
      // The red channel decides for all four: a dark red doubles the others, alpha too.
      {PressureBrush::BlendMode::Overlay, {0.25f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0f, {0.25f, 0.8f, 0.8f, 2}},
      {PressureBrush::BlendMode::Overlay, {0.75f, 0.25f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0f, {0.75f, 0.25f, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    Brush()._blendMode = c.mode;
    Brush().ClearCanvas();
    Brush()._brushColor = c.paper;
    // Normal at strength 1 replaces the white with the exact paper colour, alpha included. Laying
    // the paper in the tested mode would already mix it with white.
    Brush()._blendMode = PressureBrush::BlendMode::Normal;
    Brush().BlendPixel(5, 5, c.paper, 1.0f);
    Brush()._blendMode = c.mode;
    Brush().BlendPixel(5, 5, c.brush, c.strength);
    const engine::Color p = Brush().Pixel(5, 5);
    EXPECT_NEAR(p.r, c.result.r, 1e-5f) << static_cast<int>(c.mode) << " " << c.strength;
    EXPECT_NEAR(p.g, c.result.g, 1e-5f);
    EXPECT_NEAR(p.a, c.result.a, 1e-5f);
  }
}

TEST_F(BrushTest, AStampBelowTwoPixelsPaintsOnePixelForEveryShape) {
  Brush()._enableInkFlow = false;
  Brush()._minBrushSize = 1.0f;
  // At full pressure the size is 1.5, and half of it cut to a whole number is a radius of 0. A
  // falloff that divides by the radius would then compute 0/0, which is why the pixel is checked
  // for finite values.
  Brush()._maxBrushSize = 1.5f;
  for (auto type : {PressureBrush::BrushType::Round, PressureBrush::BrushType::Flat, PressureBrush::BrushType::Pen,
                    PressureBrush::BrushType::Airbrush, PressureBrush::BrushType::Texture}) {
    Brush().ClearCanvas();
    Brush().SetBrushType(type);
    Brush().ApplyBrushStamp({50.0f, 60.0f}, 1.0f);
    const engine::Color p = Brush().Pixel(50, 60);
    EXPECT_TRUE(std::isfinite(p.r) && std::isfinite(p.a)) << static_cast<int>(type);
    EXPECT_LT(p.r, 1.0f) << static_cast<int>(type);
    EXPECT_EQ(Painted(), 1) << static_cast<int>(type);
  }
}

TEST_F(BrushTest, PaintingStartsOnlyOnTheFrameTheButtonGoesDown) {
  Play(SampleScript().Down(0, {100.0f, 360.0f}, 0.5f));  // outside the canvas: no press on it
  EXPECT_FALSE(Brush().IsPainting());
  // The finger was already down when it slid onto the canvas. Painting needs a press that begins
  // there, so the new press further down starts a stroke at the same point.
  Play(SampleScript().Move(0, {640.0f, 360.0f}, 0.5f).Move(0, {650.0f, 360.0f}, 0.5f));
  EXPECT_FALSE(Brush().IsPainting());
  EXPECT_EQ(Painted(), 0);
  Play(SampleScript().Up(0).Down(0, {640.0f, 360.0f}, 0.5f));
  EXPECT_TRUE(Brush().IsPainting());
  EXPECT_GT(Painted(), 0);
}

}  // namespace
}  // namespace touchtest
