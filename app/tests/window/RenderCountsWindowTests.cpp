// What a frame costs the driver on the busiest shipped level at a phone's size, counted at
// the GL calls themselves: draws, uniform uploads, binds of what is already bound, and the
// depth samples the shadow pass writes; and a panel that hides the whole scene stops it from
// being drawn at all. With QV_SCREENSHOT_DIR set the frames looked at are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/tests/window/WindowFixture.h"
#include "core/Signals.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/gl/GlCallCounter.h"
#include "engine/ui/Graphic.h"
#include "gameplay/loop/GameplayStates.h"
#include "ui/screens/menu/MenuTabs.h"

namespace {

using engine::gl::GlCallCounts;

constexpr int BusiestLevel = 400;

struct FrameCosts {
  GlCallCounts most;          // the largest of each count over the frames measured
  std::int64_t shadowPixels = 0;
  int sceneDraws = 0;         // draws before the first overlay pass, largest
  int frames = 0;
};

class RenderCountsWindowTest : public ::testing::Test, public app_window_test::WindowFixture {
 protected:
  void TearDown() override { Finish(); }

  void Keep(const char* name) {
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    (void)Shot();
    std::error_code ec;
    std::filesystem::copy_file(dir / ("frame" + std::to_string(captures) + ".png"),
                               std::filesystem::path(folder) / (std::string(name) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }

  // Taps a remaining object whenever the cannon may shoot.
  void Shoot() {
    Quorvel::Flow::GameplayController* c = game->Controller();
    Quorvel::Gameplay::Cannon* gun = c ? c->Cannon() : nullptr;
    engine::Camera* camera = game->Parts().camera.Get();
    if (!gun || !camera || !c->Machine().IsIn<Quorvel::Flow::FiringState>() || !gun->CanShoot() ||
        !c->Budget()->HasShots() || game->BootCovered()) {
      return;
    }
    std::vector<Quorvel::Objects::BaseObject*> targets;
    for (const auto& entry : c->Tracker()->Alive()) {
      if (auto* o = entry.Get(); o && !o->IsBroken() && !o->HasLeftPlay()) targets.push_back(o);
    }
    if (targets.empty()) return;
    const auto aim = targets[static_cast<std::size_t>(random.Range(0, static_cast<int>(targets.size())))]->Position();
    const engine::Vector3 p = camera->WorldToScreenPoint(aim);
    ++finger;
    engine::Input::Script().BeginTouch(finger, engine::Vector2(p.x, p.y));
    engine::Input::Script().EndTouch(finger, engine::Vector2(p.x, p.y));
  }

  // Runs `frames` frames (shooting when `shoot`), counting each on its own.
  FrameCosts Measure(int frames, bool shoot) {
    engine::GlRenderer& renderer = game->Runner().Renderer();
    renderer.Settings().countShadowPixels = true;
    FrameCosts costs;
    engine::gl::GlCallCounter counter;
    int sceneDraws = 0;
    const int mark = renderer.AddOverlayPass([&] { sceneDraws = counter.Counts().drawCalls; }, -1000);
    for (int i = 0; i < frames; ++i) {
      if (shoot) Shoot();
      counter.Reset();
      if (!game->RunFrame()) break;
      const GlCallCounts& n = counter.Counts();
      GlCallCounts& m = costs.most;
      m.drawCalls = std::max(m.drawCalls, n.drawCalls);
      m.instancedDrawCalls = std::max(m.instancedDrawCalls, n.instancedDrawCalls);
      m.uniformUploads = std::max(m.uniformUploads, n.uniformUploads);
      m.programBinds = std::max(m.programBinds, n.programBinds);
      m.redundantProgramBinds = std::max(m.redundantProgramBinds, n.redundantProgramBinds);
      m.textureBinds = std::max(m.textureBinds, n.textureBinds);
      m.redundantTextureBinds = std::max(m.redundantTextureBinds, n.redundantTextureBinds);
      m.vertexArrayBinds = std::max(m.vertexArrayBinds, n.vertexArrayBinds);
      m.redundantVertexArrayBinds = std::max(m.redundantVertexArrayBinds, n.redundantVertexArrayBinds);
      costs.shadowPixels = std::max(costs.shadowPixels, renderer.LastFrame().shadowPixels);
      costs.sceneDraws = std::max(costs.sceneDraws, sceneDraws);
      ++costs.frames;
    }
    renderer.RemoveOverlayPass(mark);
    renderer.Settings().countShadowPixels = false;
    return costs;
  }

  static void Print(const char* what, const FrameCosts& c) {
    const GlCallCounts& m = c.most;
    std::cout << what << " (most in a frame over " << c.frames << "): draws " << m.drawCalls << " (instanced "
              << m.instancedDrawCalls << ", scene " << c.sceneDraws << "), uniform uploads " << m.uniformUploads
              << ", program binds " << m.programBinds << " (redundant " << m.redundantProgramBinds
              << "), texture binds " << m.textureBinds << " (redundant " << m.redundantTextureBinds
              << "), vertex array binds " << m.vertexArrayBinds << " (redundant " << m.redundantVertexArrayBinds
              << "), shadow pixels " << c.shadowPixels << "\n";
  }

  engine::Random random{7};
  int finger = 0;
};

TEST_F(RenderCountsWindowTest, BusiestLevelMidPlayStaysWithinItsDrawBudget) {
  if (!Prepare("render_counts")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(Open(Options(540, 960, "", BusiestLevel)));
  int shots = 0;
  game->Controller()->Bus()->Subscribe<Quorvel::Signals::ShotFiredSignal>(
      engine::Action<Quorvel::Signals::ShotFiredSignal>([&](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
  ASSERT_TRUE(RunIntoLevel(0.5));
  // The booster lesson's prompt would hold the taps.
  if (auto* tutorial = game->Ui().tutorial.canvas.Get()) tutorial->Owner().SetActive(false);
  // Balls in flight, objects hit and tumbling, programs and meshes built.
  for (int i = 0; i < 150; ++i) {
    Shoot();
    ASSERT_TRUE(game->RunFrame());
  }
  ASSERT_GT(shots, 0) << "balls were fired";
  const FrameCosts play = Measure(60, true);
  std::cout << "shots fired " << shots << "\n";
  Print("level 400 mid-play at 540x960", play);
  Keep("level400-midplay");
  ASSERT_EQ(play.frames, 60);
  EXPECT_GT(play.sceneDraws, 0);
  EXPECT_GT(play.most.instancedDrawCalls, 0) << "the meshes of a kind draw at once";
  EXPECT_LE(play.most.drawCalls, 60);
  EXPECT_LE(play.most.uniformUploads, 350);
  EXPECT_EQ(play.most.redundantProgramBinds, 0);
  EXPECT_EQ(play.most.redundantTextureBinds, 0);
  EXPECT_EQ(play.most.redundantVertexArrayBinds, 0);
  EXPECT_GT(play.shadowPixels, 0) << "the objects cast shadows";
  EXPECT_LE(play.shadowPixels, 1'000'000);
}

TEST_F(RenderCountsWindowTest, AnOpaquePanelOverTheWholeScreenStopsTheSceneFromBeingDrawn) {
  if (!Prepare("render_cover")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(Open(Options(540, 960, "", BusiestLevel)));
  ASSERT_TRUE(RunIntoLevel(0.5));
  const Quorvel::App::GameUiParts& ui = game->Ui();
  ui.menus.menu->ShowView();
  ui.menus.tabBar->Present(Quorvel::UI::MenuTabId::Home);
  for (int i = 0; i < 45; ++i) ASSERT_TRUE(game->RunFrame());
  engine::Object* backdrop = nullptr;
  for (engine::Object* child : ui.menus.menu->Owner().Transform().Children()) {
    if (child->Name() == "Backdrop") backdrop = child;
  }
  ASSERT_TRUE(backdrop);
  auto* graphic = backdrop->GetComponent<engine::Graphic>();
  ASSERT_TRUE(graphic);
  // The shipped backdrop is opaque: nothing of the scene is drawn under the menu.
  const float shipped = graphic->DrawnColor().a;
  const FrameCosts menu = Measure(5, false);
  Print("main menu over level 400", menu);
  Keep("main-menu-400");
  EXPECT_EQ(shipped, 1.0f);
  EXPECT_EQ(menu.sceneDraws, 0) << "backdrop alpha " << shipped;
  EXPECT_EQ(menu.most.redundantProgramBinds + menu.most.redundantTextureBinds + menu.most.redundantVertexArrayBinds, 0);

  // The backdrop made opaque hides the whole scene: nothing of it is drawn, the menu is.
  graphic->color.a = 1.0f;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(game->RunFrame());
  const FrameCosts covered = Measure(5, false);
  Print("opaque menu over level 400", covered);
  Keep("opaque-menu-400");
  EXPECT_EQ(covered.sceneDraws, 0);
  EXPECT_GT(covered.most.drawCalls, 0) << "the menu itself is drawn";

  // Let through again, the scene is drawn from the next frame on.
  graphic->color.a = 0.5f;
  const FrameCosts uncovered = Measure(1, false);
  EXPECT_GT(uncovered.sceneDraws, 0);
}

}  // namespace
