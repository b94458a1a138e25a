/*
 * Tests the profiler, the debug overlay and the addressable loader by stepping the runtime and
 * reading back their public state. The profiler cases start profiling on a registry, step time
 * forward and check snapshots, event counts and budget callbacks. The overlay cases look for exact
 * colours in the ImGui vertices and press buttons through scripted mouse input. The overlay's
 * memory figure follows the registry given to the profiler, so its colour test starts the profiler
 * before showing the window.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "kits/audio/AudioAddressablesLoader.h"
#include "kits/audio/AudioDebugOverlay.h"
#include "kits/audio/AudioRuntimeProfiler.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

// A clip holding `mib` MiB of samples.
ClipRef OfSize(float mib) {
  // The size rests on four bytes per sample: 262144 mono samples make 1 MiB, so 10.0 gives 2621440
  // samples. The rate changes the clip's length, not its size.
  return engine::AudioClip::Create("big", static_cast<int>(mib * 262144.0f), 1, 48000);
}

class AudioProfilerTest : public test::AudioKitTest {
 protected:
  AudioRuntimeProfiler& profiler = *AudioRuntimeProfiler::Instance();
};

// One snapshot is taken at the start and one after each full second, so 3.05 seconds give 1 + 3 =
// 4. The extra 0.05 keeps the third tick clear of rounding in the frame times.
TEST_F(AudioProfilerTest, SnapshotsOncePerSecondFromTheStart) {
  profiler.StartProfiling(registry);
  EXPECT_EQ(profiler.MemoryHistory().size(), 1u);
  rt.StepSeconds(3.05);
  EXPECT_EQ(profiler.MemoryHistory().size(), 4u);
  EXPECT_EQ(profiler.PeakPlaysPerSecond(), 0);
  profiler.StopProfiling();
  rt.StepSeconds(2.0);
  EXPECT_EQ(profiler.MemoryHistory().size(), 4u) << "the data stays, no new snapshots";
}

TEST_F(AudioProfilerTest, EventLogIsBoundedAndCounted) {
  profiler.LogPlayEvent("Ignored", true);
  EXPECT_EQ(profiler.EventLogCount(), 0) << "nothing while not profiling";
  profiler.StartProfiling(registry);
  for (int i = 0; i < 250; ++i) profiler.LogPlayEvent(i % 5 == 0 ? "Pop" : "Win", i % 2 == 0, "test");
  // The log drops its oldest entries, so events 50 to 249 remain. The default read returns the
  // newest 50 of them, oldest first, which puts event 200 in front; 200 % 5 is 0, hence "Pop".
  EXPECT_EQ(profiler.EventLogCount(), 200);
  const auto last = profiler.GetEventLog();
  ASSERT_EQ(last.size(), 50u);
  EXPECT_EQ(last.front().eventId, "Pop");  // event 200
  EXPECT_EQ(profiler.GetEventLog(1000).size(), 200u);
  const auto top = profiler.GetPlayFrequency();
  ASSERT_EQ(top.size(), 2u);
  // Frequencies cover all 250 calls and not just the 200 kept: 50 are "Pop" and 200 are "Win",
  // whatever their success flag. The list is sorted with the most played first.
  EXPECT_EQ(top[0], (std::pair<std::string, int>{"Win", 200}));
  // The rate counts only calls whose flag is true, the 125 even values of i. Once the second has
  // passed it falls back to 0 while the peak keeps 125.
  EXPECT_EQ(profiler.PlaysPerSecond(), 125);
  rt.StepSeconds(1.1);
  EXPECT_EQ(profiler.PeakPlaysPerSecond(), 125);
  EXPECT_EQ(profiler.PlaysPerSecond(), 0);

  // Parsing into ordered_json keeps the keys in written order, so the comparison below also pins
  // the layout of the report.
  const auto report = nlohmann::ordered_json::parse(profiler.ExportReport());
  std::vector<std::string> keys;
  for (auto it = report.begin(); it != report.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"duration", "totalEventsLogged", "peakPlaysPerSecond", "currentMemory",
                                            "topPlayedSounds", "snapshotCount"}));
  EXPECT_EQ(report["topPlayedSounds"][0]["eventId"], "Win");
  EXPECT_EQ(report["totalEventsLogged"], 200);
  profiler.ClearData();
  EXPECT_EQ(profiler.EventLogCount(), 0);
  EXPECT_EQ(profiler.PeakPlaysPerSecond(), 0);
}

// How many times each callback must fire over one run for a given clip total.
struct MemoryCase {
  float mib;
  int warnings;
  int exceeded;
};

// The budget lies between 23 and 26, and a snapshot raises at most one of the two callbacks: 26
// gives three "exceeded" and no warnings.
TEST_F(AudioProfilerTest, MemoryNearOrOverTheBudgetIsReportedEachSecond) {
  for (const MemoryCase c : {MemoryCase{10.0f, 0, 0}, MemoryCase{23.0f, 3, 0}, MemoryCase{26.0f, 0, 3}}) {
    SCOPED_TRACE(c.mib);
    auto reg = std::make_shared<AudioRegistry>();
    AudioEntry e;
    e.eventId = AudioEventId::Pop;
    // The total is split between an entry and a playlist, so a profiler that skipped either would
    // miss the expected sum: 23 is 17.25 + 5.75.
    e.clip = OfSize(c.mib * 0.75f);
    reg->_entries.push_back(e);
    reg->_playlists.push_back({BgmPlaylistId::Shop, "Shop", {OfSize(c.mib * 0.25f)}});
    int warnings = 0, exceeded = 0;
    // Both handlers are attached before profiling starts because the first snapshot already
    // reports. Snapshots at 0, 1 and 2 seconds make the expected three calls.
    profiler.OnMemoryWarning() += [&](float) { ++warnings; };
    profiler.OnMemoryExceeded() += [&](float mb) {
      ++exceeded;
      EXPECT_NEAR(mb, c.mib, 1e-3f);
    };
    profiler.StartProfiling(reg);
    rt.StepSeconds(2.05);
    EXPECT_NEAR(profiler.TotalAudioMemoryMB(), c.mib, 1e-3f);
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(exceeded, c.exceeded);
    profiler.StopProfiling();
    // The handlers capture this iteration's locals by reference and the profiler outlives them, so
    // they must be removed before the next case starts.
    profiler.OnMemoryWarning().Clear();
    profiler.OnMemoryExceeded().Clear();
  }
}

TEST_F(AudioProfilerTest, SnapshotsCountPlayingSources) {
  auto& a = NewSource(engine::Object::Create("a"));
  auto& b = NewSource(engine::Object::Create("b"));
  NewSource(engine::Object::Create("c"));
  a.PlayOneShot(Tone("x", 5.0f));
  b.PlayOneShot(Tone("y", 5.0f));
  profiler.StartProfiling(registry);
  EXPECT_EQ(profiler.MemoryHistory().back().activeSourceCount, 2);
  // Two of three sources are playing: 66.7 percent, rounded to 67.
  EXPECT_EQ(profiler.MemoryHistory().back().poolUtilization, 67);
}

// --- the overlay -----------------------------------------------------------------------------

std::vector<ImU32> VertexColours() {
  // Collects the colour of every vertex in the current GUI draw data. Missing draw data gives an
  // empty list, which the tests read as nothing drawn.
  std::vector<ImU32> colours;
  const ImDrawData* data = engine::GuiSystem::Current().DrawData();
  if (!data) return colours;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) colours.push_back(v.col);
  }
  return colours;
}

bool Drew(const engine::Color& c) {
  // The colour is packed the way ImGui stores it in vertices, so the match is exact; a blended or
  // tinted shade does not count.
  const ImU32 want = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
  const auto colours = VertexColours();
  return std::find(colours.begin(), colours.end(), want) != colours.end();
}

class AudioOverlayTest : public test::AudioKitTest {
 protected:
  AudioDebugOverlay& overlay = *AudioDebugOverlay::Instance();
  const engine::Color green = engine::Color::green();
  const engine::Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
  const engine::Color red = engine::Color::red();
  const engine::Color background{0.1f, 0.1f, 0.15f, 0.9f};
};

TEST_F(AudioOverlayTest, DrawsOnlyWhileVisibleWithTheMemoryColour) {
  rt.Step();
  EXPECT_TRUE(VertexColours().empty()) << "hidden: nothing drawn";
  auto& ambience = NewSource(engine::Object::Create("a"));
  ambience.PlayOneShot(Tone("x", 5.0f));
  for (const auto& [mib, colour] : {std::pair{10.0f, green}, std::pair{22.0f, yellow}, std::pair{30.0f, red}}) {
    SCOPED_TRACE(mib);
    auto reg = std::make_shared<AudioRegistry>();
    AudioEntry e;
    e.eventId = AudioEventId::Pop;
    e.clip = OfSize(mib);
    reg->_entries.push_back(e);
    AudioRuntimeProfiler::Instance()->StartProfiling(reg);
    overlay.Show();
    // These figures are read before the next frame, so they must already be current when Show
    // returns.
    EXPECT_EQ(overlay.ActiveSourceCount(), 1);
    EXPECT_NEAR(overlay.TotalMemoryMB(), mib, 1e-3f);
    rt.Step();
    EXPECT_TRUE(Drew(background));
    EXPECT_TRUE(Drew(colour));
    // The other two colours must be absent, which means no other part of the window may use them
    // either.
    for (const auto& other : {green, yellow, red}) {
      if (!(other == colour)) {
        EXPECT_FALSE(Drew(other));
      }
    }
  }
  overlay.Hide();
  rt.Step();
  EXPECT_TRUE(VertexColours().empty());
}

// Of Pop0 to Pop11 the first two fall out, leaving Pop2 as the oldest, stamped with the time at
// which it was logged.
TEST_F(AudioOverlayTest, RecentEventsKeepTheLastTen) {
  rt.StepSeconds(1.0);
  for (int i = 0; i < 12; ++i) overlay.LogEvent("Pop" + std::to_string(i));
  EXPECT_EQ(overlay.LastPlayedEvent(), "Pop11");
  ASSERT_EQ(overlay.RecentEvents().size(), 10u);
  EXPECT_EQ(overlay.RecentEvents().front(), "[1.0s] Pop2");
}

TEST_F(AudioOverlayTest, ButtonsClearTheLogAndCloseTheWindowAndTheTitleDragsIt) {
  overlay.LogEvent("Pop");
  overlay.Show();
  engine::InputScript& input = engine::Input::Script();
  const float screenHeight = static_cast<float>(engine::GuiSystem::Current().DisplaySize().y);
  const auto click = [&](float x, float y) {
    // Scripted mouse positions count y upwards from the bottom while window rectangles count it
    // downwards from the top, hence the flip. Move, press and release each get their own frame so
    // the GUI sees the pointer in place before the button changes.
    input.MouseMove({x, screenHeight - y});
    rt.Step();
    input.MouseDown(0);
    rt.Step();
    input.MouseUp(0);
    rt.Step();
  };
  const engine::Rect r = overlay.WindowRect();
  click(r.x + 60.0f, r.yMax() - 17.0f);  // Clear Log
  EXPECT_TRUE(overlay.RecentEvents().empty());
  EXPECT_EQ(overlay.LastPlayedEvent(), "—");
  EXPECT_TRUE(overlay.IsVisible());

  // Drags the title from (100, 10) to (150, 40) inside the window, so the window must move by 50
  // and 30.
  input.MouseMove({r.x + 100.0f, screenHeight - (r.y + 10.0f)});
  rt.Step();
  input.MouseDown(0);
  rt.Step();
  input.MouseMove({r.x + 150.0f, screenHeight - (r.y + 40.0f)});
  rt.Step();
  input.MouseUp(0);
  rt.Step();
  EXPECT_FLOAT_EQ(overlay.WindowRect().x, r.x + 50.0f);
  EXPECT_FLOAT_EQ(overlay.WindowRect().y, r.y + 30.0f);

  // The rectangle is read again because the drag moved the window; the old one would misplace the
  // click.
  const engine::Rect moved = overlay.WindowRect();
  click(moved.xMax() - 60.0f, moved.yMax() - 17.0f);  // Close
  EXPECT_FALSE(overlay.IsVisible());
}

// --- the addressable loader ------------------------------------------------------------------

class AudioAddressablesTest : public test::AudioKitTest {};

TEST_F(AudioAddressablesTest, LoadsFinishWithoutAClip) {
  AudioAddressablesLoader* loader = AudioAddressablesLoader::Instance();
  ASSERT_TRUE(loader);
  EXPECT_FALSE(AudioAddressablesLoader::IsAddressablesAvailable());
  int calls = 0;
  // Starting from a real clip proves that the null seen later came from the callback.
  std::shared_ptr<engine::AudioClip> got = Tone("sentinel", 0.1f);
  const auto callback = AudioAddressablesLoader::ClipCallback([&](std::shared_ptr<engine::AudioClip> c) {
    ++calls;
    got = std::move(c);
  });
  loader->LoadClipAsync("sfx/pop", callback);
  EXPECT_EQ(calls, 1) << "in the routine's first step";
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(loader->IsClipLoaded("sfx/pop"));
  // A repeated key and an empty key each call back once more, so the count goes from 1 to 3.
  loader->LoadClipAsync("sfx/pop", callback);
  loader->LoadClipAsync("", callback);
  EXPECT_EQ(calls, 3);
  // Releasing keys that were never loaded must be harmless and leave the count at 0.
  loader->ReleaseClip("never");
  loader->ReleaseClip("");
  EXPECT_EQ(loader->LoadedClipCount(), 0);
}

}  // namespace
}  // namespace AudioKit
