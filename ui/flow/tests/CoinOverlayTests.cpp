/*
 * Checks which slot the coin bar's visibility table gives a surface, and how the overlay
 * controller behaves unwired or when a second one appears. The first test needs only a plain
 * configuration; the second needs a runtime and a log capture, because it reads warnings and steps
 * a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "ui/flow/CoinOverlay.h"

namespace Quorvel::UI {
namespace {

using Coins::CoinBarSlot;

TEST(CoinBarVisibilityTest, EntriesOverrideDefaultsAndInheritGivesNoRequest) {
  CoinBarVisibilityConfig config;
  struct Case {
    CoinBarSurface surface;
    bool request;
    CoinBarSlot slot;
  } defaults[] = {{CoinBarSurface::MainMenu, true, CoinBarSlot::TopLeft},
                  {CoinBarSurface::SettingsGameplay, true, CoinBarSlot::Hidden},
                  {CoinBarSurface::BootLoading, true, CoinBarSlot::Hidden},
                  {CoinBarSurface::Unlock, false, CoinBarSlot::Hidden},
                  {static_cast<CoinBarSurface>(14), false, CoinBarSlot::Hidden}};
  for (const Case& c : defaults) {
    // Starts at a slot that no case expects, so a call that left it untouched would fail. Even an
    // answer of no request must write Hidden.
    CoinBarSlot slot = CoinBarSlot::BottomRight;
    EXPECT_EQ(config.TryGetRequest(c.surface, slot), c.request) << static_cast<int>(c.surface);
    EXPECT_EQ(slot, c.slot);
  }
  config.entries.push_back({CoinBarSurface::Win, CoinBarMode::Show, CoinBarSlot::TopRight});
  // A second entry for the same surface: Get must answer from the first, and Set must change the
  // first in place and leave this one Hidden.
  config.entries.push_back({CoinBarSurface::Win, CoinBarMode::Hidden, CoinBarSlot::Hidden});
  EXPECT_EQ(config.Get(CoinBarSurface::Win).slot, CoinBarSlot::TopRight);
  config.Set(CoinBarSurface::Win, CoinBarMode::Show, CoinBarSlot::BottomLeft);
  EXPECT_EQ(config.entries[0].slot, CoinBarSlot::BottomLeft);
  EXPECT_EQ(config.entries[1].mode, CoinBarMode::Hidden);

  config.ResetToDefaults();
  EXPECT_EQ(config.entries.size(), CoinBarVisibilityConfig::AllSurfaces().size());
  config.entries.pop_back();  // DailyCoinReward
  // True means something was added. The missing entry comes back at the end with its default mode,
  // and a second call finds nothing to do.
  EXPECT_TRUE(config.FillMissing());
  EXPECT_EQ(config.entries.back().surface, CoinBarSurface::DailyCoinReward);
  EXPECT_EQ(config.entries.back().mode, CoinBarMode::Show);
  EXPECT_FALSE(config.FillMissing());
}

TEST(CoinOverlayTest, WithoutWiringFlightsCompleteAtOnceAndASecondControllerGoes) {
  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Object& first = engine::Object::Create("Overlay");
  CoinOverlayController& a = first.AddComponent<CoinOverlayController>();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[CoinOverlay] Missing wiring"));
  int completed = 0;
  a.Fly({}, 0, 10, [&] { ++completed; });
  // No frame has been stepped, so the completion must have run inside Fly itself.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.RequestSlot(CoinBarSlot::TopLeft), nullptr);
  EXPECT_FALSE(a.IsBarVisible());
  a.SetBaseSlot(CoinBarSlot::Hidden);
  EXPECT_EQ(a.baseSlot, CoinBarSlot::Hidden);

  engine::Object& second = engine::Object::Create("Overlay2");
  // The object is expected to be destroyed, so it is watched through a handle, which turns false,
  // and not through the reference.
  const engine::Handle<engine::Object> secondHandle = second.GetHandle();
  second.AddComponent<CoinOverlayController>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CoinOverlay] Duplicate controller in scene; destroying this one."));
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(secondHandle);
  // The survivor must be the first controller, not the latest.
  EXPECT_EQ(CoinOverlayController::Instance(), &a);
}

}  // namespace
}  // namespace Quorvel::UI
