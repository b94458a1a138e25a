/*
 * Checks how a game route turns into a transition request and how that request plays. BuildRequest
 * goes by the route's table entry first, then the scene's preset, then the built-in values;
 * ApplySpeed scales the durations afterwards. The playing test steps the runtime to bring a
 * transition to its covered step and its end. The table, preset library, mask cache, mounts and
 * screen size are reached through static calls, so tests set or reset those they depend on before
 * reading a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/devices/Screen.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "ui/flow/TapIrisMask.h"
#include "ui/flow/tests/FlowTestSupport.h"

namespace Quorvel::UI {
namespace {

using Testing::Frame;

class TransitionRouteTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::LogCapture log;
  Testing::TransitionRig rig;
};

// With no scene preset passed and no table set by the test, each row pins one route's built-in
// values. A deliberate change to a route's timing has to be made here as well.
TEST_F(TransitionRouteTest, BuiltInRoutesCarryTheirTypesDurationsHoldsAndDrop) {
  struct Case {
    TransitionRoute route;
    Tx::TransitionType type;
    float out, in, minHold;
    bool cue;
  } cases[] = {{TransitionRoute::Play, Tx::TransitionType::CannonZoom, 0.28f, 0.4f, 0.02f, false},
               {TransitionRoute::WinToMenu, Tx::TransitionType::CannonZoom, 0.3f, 0.44f, 0.03f, true},
               {TransitionRoute::NextLevel, Tx::TransitionType::CannonZoom, 0.28f, 0.4f, 0.02f, true},
               {TransitionRoute::Replay, Tx::TransitionType::Wipe, 0.28f, 0.36f, 0.08f, false},
               {TransitionRoute::Home, Tx::TransitionType::Iris, 0.32f, 0.45f, 0.02f, false}};
  for (const Case& c : cases) {
    const Tx::TransitionRequest r = GameTransitions::BuildRequest(c.route, nullptr);
    EXPECT_EQ(r.Type, c.type) << engine::EnumName(c.route).value_or("?");
    EXPECT_FLOAT_EQ(r.DurationOut, c.out);
    EXPECT_FLOAT_EQ(r.DurationIn, c.in);
    EXPECT_FLOAT_EQ(r.MinCoveredHold, c.minHold);
    EXPECT_FLOAT_EQ(r.MaxCoveredHold, 6.0f);
    EXPECT_EQ(r.Queue, Tx::QueuePolicy::Drop);
    EXPECT_EQ(r.StartCue.has_value(), c.cue);
    if (c.cue) {
      EXPECT_EQ(*r.StartCue, "BanThuong");
    }
  }
  // The play route's zoom centres on the tapped button, presets too.
  Tx::TransitionPreset zoom;
  zoom.Type = Tx::TransitionType::CannonZoom;
  // The preset sets nothing but its type, so 0.3 and 0.7 below can only come from the tap passed
  // here.
  const Tx::TransitionRequest p = GameTransitions::BuildRequest(TransitionRoute::Play, &zoom, {0.3f, 0.7f});
  EXPECT_FLOAT_EQ(p.EffectParamsD.x, 0.3f);
  EXPECT_FLOAT_EQ(p.EffectParamsD.y, 0.7f);
  EXPECT_FLOAT_EQ(p.EffectParamsD.w, 1.0f);
}

// The table's preset is a Fade and the scene's an Iris, so the type shows which one won.
// NextLevel's entry beats the scene's preset, Home has no entry and so stays clear of the Fade,
// and Replay's entry is switched off, which overrides both presets.
TEST_F(TransitionRouteTest, TheTableOverridesSwitchesOffAndScalesTheSpeed) {
  auto preset = std::make_shared<Tx::TransitionPreset>();
  preset->Type = Tx::TransitionType::Fade;
  preset->DurationOut = 1.0f;
  preset->DurationIn = 1.0f;
  Tx::TransitionPreset scenePreset;
  scenePreset.Type = Tx::TransitionType::Iris;

  TransitionRouteTable table;
  table._entries.push_back({TransitionRoute::NextLevel, true, preset});
  table._entries.push_back({TransitionRoute::Replay, false, preset});
  TransitionRouteTable::SetInstance(table);
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::NextLevel, &scenePreset).Type, Tx::TransitionType::Fade);
  const Tx::TransitionRequest off = GameTransitions::BuildRequest(TransitionRoute::Replay, &scenePreset);
  // Switched off still yields a request, one with no length and a fully transparent colour, so
  // that the covered step has something to run in.
  EXPECT_FLOAT_EQ(off.DurationOut, 0.0f);
  EXPECT_FLOAT_EQ(off.Color.a, 0.0f);
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::Home, &scenePreset).Type, Tx::TransitionType::Iris);

  struct Speed {
    float scale, expectedOut;
  } speeds[] = {{5.0f, 2.0f}, {0.1f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.5f}};
  // DurationOut is 1, so the result is the scale really used: 5 is held to 2 and 0.1 to 0.25,
  // while 1 and 1.5 are in range and pass unchanged.
  for (const Speed& s : speeds) {
    table.SpeedScale = s.scale;
    TransitionRouteTable::SetInstance(table);
    const Tx::TransitionRequest r = GameTransitions::ApplySpeed(preset->ToRequest());
    EXPECT_FLOAT_EQ(r.DurationOut, s.expectedOut) << s.scale;
  }
}

// Replay is asked for while NextLevel is in progress, so it is dropped: its handle comes back
// already Done and its callback stays silent. A caller therefore can't take Done as proof that its
// covered step ran.
TEST_F(TransitionRouteTest, TheCoveredStepRunsOnceWithTheHandleAndADroppedRouteNeverCovers) {
  int covered = 0;
  auto first = GameTransitions::NextLevel(nullptr, [&](const std::shared_ptr<Tx::TransitionHandle>& h) {
    ++covered;
    // Without this hold the route would uncover by itself after its minimum hold, and the
    // IsPlaying check below could not show that it waits for MarkReady.
    h->HoldCovered();
  });
  int droppedCovered = 0;
  auto dropped = GameTransitions::Replay(nullptr, [&](const auto&) { ++droppedCovered; });
  EXPECT_EQ(dropped->Phase(), Tx::TransitionPhase::Done);
  for (int i = 0; i < 60; ++i) runtime.Step(Frame);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(droppedCovered, 0);
  EXPECT_TRUE(GameTransitions::IsPlaying());  // held until ready
  first->MarkReady();
  for (int i = 0; i < 60; ++i) runtime.Step(Frame);
  EXPECT_FALSE(GameTransitions::IsPlaying());
  EXPECT_EQ(first->Phase(), Tx::TransitionPhase::Done);
  // The sound hook went in with the first play: the kit's audio is now the audio kit's.
  EXPECT_NE(rig.service->Audio(), rig.audio);

  // With every route off, the covered step still runs, through the invisible request.
  TransitionRouteTable table;
  table.AllEnabled = false;
  TransitionRouteTable::SetInstance(table);
  int home = 0;
  // The invisible request has no duration to wait out, so a few steps reach its covered step.
  GameTransitions::HomeToMenu(nullptr, [&](const auto&) { ++home; });
  for (int i = 0; i < 5; ++i) runtime.Step(Frame);
  EXPECT_EQ(home, 1);
}

// The "TransitionRoutes" asset read from a file, its entries naming presets of the library.
TEST_F(TransitionRouteTest, AnAssetEntryNamesItsPresetFromTheLibrary) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  auto library = std::make_shared<Tx::TransitionLibrary>();
  auto slow = std::make_shared<Tx::TransitionPreset>();
  slow->Type = Tx::TransitionType::Fade;
  slow->DurationOut = 1.0f;
  slow->DurationIn = 0.5f;
  auto zoom = std::make_shared<Tx::TransitionPreset>();
  zoom->Type = Tx::TransitionType::CannonZoom;
  library->Entries() = {{"Slow", slow}, {"Zoom", zoom}};
  TransitionRouteTable::SetLibrary(library);
  Tx::TransitionPreset scenePreset;
  scenePreset.Type = Tx::TransitionType::Iris;

  // The files give routes as numbers, 0 Play to 4 Home, so renumbering the enum would change what
  // a file means. An out of 0.35 belongs to a preset that leaves DurationOut alone; on Home it
  // tells the scene's Iris from the built-in one, which has 0.32. The row where two entries name
  // "Nope" still expects a single warning.
  struct Case {
    const char* name;
    const char* asset;
    TransitionRoute route;
    const Tx::TransitionPreset* scene;
    Tx::TransitionType type;
    float out;  // after the speed
    int warnings;
  } cases[] = {
      {"named preset", R"({"_entries":[{"Route":2,"Preset":"Slow"}]})", TransitionRoute::NextLevel, nullptr,
       Tx::TransitionType::Fade, 1.0f, 0},
      {"named over the scene's", R"({"_entries":[{"Route":2,"Preset":"Slow"}]})", TransitionRoute::NextLevel,
       &scenePreset, Tx::TransitionType::Fade, 1.0f, 0},
      {"disabled entry", R"({"_entries":[{"Route":3,"Enabled":false,"Preset":"Slow"}]})", TransitionRoute::Replay,
       &scenePreset, Tx::TransitionType::Fade, 0.0f, 0},
      {"unknown, scene's plays", R"({"_entries":[{"Route":4,"Preset":"Nope"},{"Route":3,"Preset":"Nope"}]})",
       TransitionRoute::Home, &scenePreset, Tx::TransitionType::Iris, 0.35f, 1},
      {"unknown, built-in plays", R"({"_entries":[{"Route":3,"Preset":"Nope"}]})", TransitionRoute::Replay, nullptr,
       Tx::TransitionType::Wipe, 0.28f, 1},
      {"speed scales a named preset", R"({"SpeedScale":2,"_entries":[{"Route":1,"Preset":"Slow"}]})",
       TransitionRoute::WinToMenu, nullptr, Tx::TransitionType::Fade, 2.0f, 0},
      {"named zoom on Play", R"({"_entries":[{"Route":0,"Preset":"Zoom"}]})", TransitionRoute::Play, nullptr,
       Tx::TransitionType::CannonZoom, 0.35f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // new text is complete before anything reads it.
    std::ofstream(folder / "TransitionRoutes.json") << c.asset;
    // The loaded resource and the table's cache must both forget the previous row, or this one
    // could be judged by the file before it.
    engine::Resources::UnloadAll();
    TransitionRouteTable::ResetCache();
    log.Clear();
    const Tx::TransitionRequest r =
        GameTransitions::ApplySpeed(GameTransitions::BuildRequest(c.route, c.scene, {0.25f, 0.75f}));
    GameTransitions::BuildRequest(c.route, c.scene);  // a second read loads nothing again
    EXPECT_EQ(r.Type, c.type);
    EXPECT_FLOAT_EQ(r.DurationOut, c.out);
    int warnings = 0;
    for (const auto& e : log.Entries()) {
      if (e.message.find("unknown preset 'Nope'") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, c.warnings);
    if (c.route == TransitionRoute::Play) {
      EXPECT_FLOAT_EQ(r.EffectParamsD.x, 0.25f);
      EXPECT_FLOAT_EQ(r.EffectParamsD.y, 0.75f);
    }
  }
  // The mount and the library were set through static calls, so they are undone by hand. The
  // checks above are EXPECTs, which don't leave the test early, so a failed row still gets here.
  engine::Resources::Unmount("config");
  TransitionRouteTable::SetLibrary(nullptr);
}

// A preset that needs the tap point (a gradient with no mask of its own) has one only on Play;
// named for another route it warns once and the route plays its built-in request. Numbers out
// of range are held to it with a warning, an entry for no route is dropped with one.
TEST_F(TransitionRouteTest, APresetNeedingATapPointOffPlayWarnsOnceAndPlaysTheBuiltIn) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  TransitionRouteTable::SetLibrary(GameTransitions::PresetLibrary());
  // A null warning means the row must log none. A speed of -1 is held to 0.25, and Replay's 0.28
  // times 0.25 gives 0.07. The entry for route 9 is switched off, yet Replay keeps its 0.28, so a
  // dropped entry touches no other route. TapIris on Play gets a mask even though the calls below
  // leave the tap out.
  struct Case {
    const char* name;
    const char* asset;
    TransitionRoute route;
    Tx::TransitionType type;
    bool masked;
    float out;
    const char* warning;
  } cases[] = {
      {"TapIris on Replay", R"({"_entries":[{"Route":3,"Preset":"TapIris"}]})", TransitionRoute::Replay,
       Tx::TransitionType::Wipe, false, 0.28f,
       "[GameTransitions] TransitionRoutes gives Replay the preset 'TapIris', which needs the tapped point only Play "
       "has; the route plays its own transition"},
      {"TapIris on Home", R"({"_entries":[{"Route":4,"Preset":"TapIris"}]})", TransitionRoute::Home,
       Tx::TransitionType::Iris, false, 0.32f,
       "[GameTransitions] TransitionRoutes gives Home the preset 'TapIris', which needs the tapped point only Play "
       "has; the route plays its own transition"},
      {"TapIris on Play", R"({"_entries":[{"Route":0,"Preset":"TapIris"}]})", TransitionRoute::Play,
       Tx::TransitionType::CustomGradient, true, 0.32f, nullptr},
      {"speed below range", R"({"SpeedScale":-1})", TransitionRoute::Replay, Tx::TransitionType::Wipe, false,
       0.07f, "[Resources] Config 'TransitionRoutes': field 'SpeedScale' -1 is outside 0.25..2; using 0.25"},
      {"no such route", R"({"_entries":[{"Route":9,"Enabled":false}]})", TransitionRoute::Replay,
       Tx::TransitionType::Wipe, false, 0.28f,
       "[GameTransitions] TransitionRoutes has an entry for route 9, which is none of Play..Home; it is left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "TransitionRoutes.json") << c.asset;
    engine::Resources::UnloadAll();
    TransitionRouteTable::ResetCache();
    log.Clear();
    const Tx::TransitionRequest r = GameTransitions::ApplySpeed(GameTransitions::BuildRequest(c.route, nullptr));
    // Built a second time so that a warning repeated for each request would push the count past
    // one.
    GameTransitions::BuildRequest(c.route, nullptr);
    EXPECT_EQ(r.Type, c.type);
    EXPECT_EQ(static_cast<bool>(r.CustomMask), c.masked);
    EXPECT_FLOAT_EQ(r.DurationOut, c.out);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning ? 1u : 0u)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Warning));
    if (c.warning) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    }
  }
  engine::Resources::Unmount("config");
  TransitionRouteTable::SetLibrary(nullptr);
}

// The iris mask's bytes, worked out here from the tap, the screen's aspect and the corners.
int IrisByte(float cx, float cy, float aspect, int k, int j) {
  // The horizontal part is scaled by width over height, so the rings are round on the screen, not
  // in the square texture.
  auto dist = [&](float u, float v) { return std::hypot((u - cx) * aspect, v - cy); };
  // Dividing by the distance to the farthest corner makes the value 1 at the tap and exactly 0 at
  // that corner.
  const float far = std::max({dist(0, 0), dist(1, 0), dist(0, 1), dist(1, 1)});
  // Texels 0 to 127 span the screen edge to edge, hence the 127. For a centre tap, texel 64,64
  // lies 1/127 of the way to a corner; 126/127 times 255 is 252.99, which the cast cuts to 252.
  const float value = std::clamp(1.0f - dist(k / 127.0f, j / 127.0f) / far, 0.0f, 1.0f);
  return static_cast<int>(value * 255.0f);
}

TEST_F(TransitionRouteTest, TheTapIrisIsOneAtTheTapAndIsRebuiltOnlyForANewCell) {
  engine::Screen::SetSize(1080, 1920);  // aspect 0.5625, kept as 0.56
  TapIrisMask::ResetCache();
  struct Case {
    const char* name;
    engine::Vector2 tap;
    float cx, cy;  // the quantised centre
  } cases[] = {{"centre", {0.5f, 0.5f}, 0.5f, 0.5f},
               {"corner", {1.0f, 0.0f}, 1.0f, 0.0f},
               {"outside", {1.3f, -0.25f}, 1.3f, -0.24f}};  // -0.25 lies halfway: the even step
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mask = TapIrisMask::Get(c.tap);
    ASSERT_EQ(mask->Width(), TapIrisMask::Resolution);
    ASSERT_EQ(mask->Height(), TapIrisMask::Resolution);
    EXPECT_EQ(mask->name, "Quorvel_TapIrisMask");
    // Besides the corners and a texel by the middle, two lopsided points are read to catch swapped
    // axes.
    for (auto [k, j] : {std::pair{0, 0}, std::pair{127, 0}, std::pair{0, 127}, std::pair{127, 127}, std::pair{64, 64},
                        std::pair{100, 13}, std::pair{31, 90}}) {
      EXPECT_EQ(mask->GetPixel32(k, j).r, IrisByte(c.cx, c.cy, 0.56f, k, j)) << k << "," << j;
    }
  }
  EXPECT_EQ(TapIrisMask::Get({0.5f, 0.5f})->GetPixel32(127, 0).r, 0);  // the far corners read 0
  // The same cell reuses the mask; a tap 0.03 away builds a new one and drops the old.
  std::weak_ptr<engine::Texture2D> first = TapIrisMask::Get({0.5f, 0.5f});
  // 0.505 and 0.495 are 25.25 and 24.75 steps, and both round to 25, the cell of 0.5.
  EXPECT_EQ(TapIrisMask::Get({0.505f, 0.495f}), first.lock());
  TapIrisMask::Get({0.53f, 0.5f});
  // The test holds only a weak pointer, so expiry shows that the cache let go of the last owner. A
  // caller that needs its mask beyond a Get for another cell has to keep the shared pointer.
  EXPECT_TRUE(first.expired());
  // A new aspect is a new cell too.
  std::weak_ptr<engine::Texture2D> second = TapIrisMask::Get({0.53f, 0.5f});
  engine::Screen::SetSize(1920, 1080);
  // A lock taken in this check lasts only to the end of the statement, so it can't keep the old
  // mask alive for the next line.
  EXPECT_NE(TapIrisMask::Get({0.53f, 0.5f}), second.lock());
  EXPECT_TRUE(second.expired());
}

// The tap's mask is filled in for a gradient on Play that brings none of its own. The checks
// change first the route and then the mask, to show that either one alone prevents it.
TEST_F(TransitionRouteTest, APlayGradientWithoutAMaskClosesAroundTheTap) {
  engine::Screen::SetSize(1080, 1920);
  TapIrisMask::ResetCache();
  Tx::TransitionPreset gradient;
  gradient.Type = Tx::TransitionType::CustomGradient;
  const Tx::TransitionRequest play = GameTransitions::BuildRequest(TransitionRoute::Play, &gradient, {0.2f, 0.3f});
  ASSERT_NE(play.CustomMask, nullptr);
  // Pointers are compared, not pixels: the request carries the very mask the cache returns for
  // this tap.
  EXPECT_EQ(play.CustomMask, TapIrisMask::Get({0.2f, 0.3f}));
  // Other routes, and a preset bringing its own mask, keep their mask.
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::Home, &gradient).CustomMask, nullptr);
  gradient.CustomMask = std::make_shared<engine::Texture2D>(4, 4);
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::Play, &gradient, {0.2f, 0.3f}).CustomMask, gradient.CustomMask);
  // The game's library names it "TapIris".
  const auto library = GameTransitions::PresetLibrary();
  const Tx::TransitionPreset* tapIris = nullptr;
  // A failed lookup must end the test here, since a null preset would make the next line ask for
  // Play's built-in request instead.
  ASSERT_TRUE(library->TryGet("TapIris", tapIris));
  EXPECT_NE(GameTransitions::BuildRequest(TransitionRoute::Play, tapIris, {0.5f, 0.5f}).CustomMask, nullptr);
}

}  // namespace
}  // namespace Quorvel::UI
