// The game in a window, checked from the PNGs it writes: objects wear their type colours,
// the table shows, faces are shaded and cast shadows, a shot's ball is drawn on its arc;
// taps from SDL fire once; closing the window keeps the progress. They need a display and
// skip themselves without one (run them under xvfb-run -a).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameWindow.h"
#include "app/tests/window/WindowFixture.h"
#include "app/tests/window/WindowImage.h"
#include "app/scene/GameLook.h"
#include "core/Signals.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Graphics.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/Table.h"
#include "gameplay/loop/GameplayStates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/PlayerWallet.h"
#include "ui/screens/panels/WinPanel.h"

// Mesa's driver leaves stale dynamic-TLS records behind, and the leak checker's thread scan
// at exit now and then crashes on one; not tracking dynamic TLS avoids that (our own TLS is
// static). The game run as a child process gets the same option.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

constexpr const char* ChildSanitizerOptions = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0\" ";

using engine::Color;
using engine::Color32;
using engine::Vector3;
using Quorvel::App::GameLook;
using Quorvel::App::GameWindow;
using Quorvel::App::GameWindowOptions;
using Quorvel::App::ScriptedTap;
using Quorvel::Objects::BaseObject;
using app_window_test::Image;


float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

// How far `seen` is from `albedo` under some amount of light: 0 for the same colour at any
// brightness; black or near-black counts as far.
float ShadeDistance(const Color& seen, const Color& albedo) {
  const float aa = albedo.r * albedo.r + albedo.g * albedo.g + albedo.b * albedo.b;
  const float k = (seen.r * albedo.r + seen.g * albedo.g + seen.b * albedo.b) / aa;
  const float length = std::sqrt(seen.r * seen.r + seen.g * seen.g + seen.b * seen.b);
  if (k < 0.2f || length < 0.05f) return 1.0f;
  const float dr = seen.r - k * albedo.r, dg = seen.g - k * albedo.g, db = seen.b - k * albedo.b;
  return std::sqrt(dr * dr + dg * dg + db * db) / length;
}
constexpr float ShadeTolerance = 0.1f;

class GameWindowTest : public ::testing::Test, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    if (!Prepare(std::string("window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    }
  }
  void TearDown() override { Finish(); }

  // The default 540 x 960 window; level 0 or below plays the stored level.
  GameWindowOptions Options(const std::string& levels = "", int level = 1) const {
    GameWindowOptions o = WindowFixture::Options(540, 960, levels, level);
    if (level <= 0) o.run.level.reset();
    return o;
  }
  // A small window on the two-object levels, whose first level two scripted taps win; level 0
  // plays the stored level.
  GameWindowOptions TwoObjectsWonByTaps(int level) const {
    GameWindowOptions o = WindowFixture::Options(270, 480, "two-objects", level);
    if (level <= 0) o.run.level.reset();
    for (float x : {-1.05f, 1.05f}) {
      ScriptedTap tap;
      tap.t = x < 0 ? 0.5f : 2.5f;
      tap.isWorld = true;
      tap.world = Vector3(x, 2.5f, 5.5f);
      o.run.taps.push_back(tap);
    }
    return o;
  }
  void Open(const GameWindowOptions& o) {
    ASSERT_TRUE(WindowFixture::Open(o));
    Quorvel::Core::IEventBus& bus = *game->Controller()->Bus();
    bus.Subscribe<Quorvel::Signals::ShotFiredSignal>(engine::Action<Quorvel::Signals::ShotFiredSignal>(
        [this](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
    bus.Subscribe<Quorvel::Signals::LevelWonSignal>(
        engine::Action<Quorvel::Signals::LevelWonSignal>([this](Quorvel::Signals::LevelWonSignal) { ++wins; }));
  }
  bool ReadyToShoot() const {
    Quorvel::Flow::GameplayController* c = game->Controller();
    Quorvel::Gameplay::Cannon* cannon = c ? c->Cannon() : nullptr;
    // A touch lands on the stage only once the boot cover has lifted off the presented level.
    return c && c->Machine().IsIn<Quorvel::Flow::FiringState>() && cannon && cannon->CanShoot() &&
           game->LevelSeconds().has_value() && !game->BootCovered();
  }
  Color Seen(const Image& image, const Vector3& world) const {
    const engine::Vector2 p = Project(world);
    return image.Around(p.x, p.y);
  }
  // Where an object (with its details) covers the screen.
  struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Contains(const engine::Vector2& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  };
  ScreenBox Covered(BaseObject& object) const {
    ScreenBox box;
    for (const engine::Renderer* r : object.Owner().GetComponentsInChildren<engine::Renderer>(false)) {
      const engine::Bounds b = r->WorldBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                        corner & 4 ? b.max().z : b.min().z);
        const engine::Vector2 at = Project(p);
        box.x0 = std::min(box.x0, at.x);
        box.y0 = std::min(box.y0, at.y);
        box.x1 = std::max(box.x1, at.x);
        box.y1 = std::max(box.y1, at.y);
      }
    }
    return box;
  }
  std::vector<BaseObject*> Objects() const {
    std::vector<BaseObject*> out;
    for (const auto& h : game->Controller()->Tracker()->Alive()) {
      if (BaseObject* o = h.Get(); o && !o->IsBroken()) out.push_back(o);
    }
    return out;
  }

  int shots = 0;
  int wins = 0;
};

// --- the program ----------------------------------------------------------------------------

TEST_F(GameWindowTest, TheProgramWritesItsScreenshotWithinFiftySecondsAndItIsNotEmpty) {
  const auto file = dir / "level1.png";
  const std::string command = std::string(ChildSanitizerOptions) + "timeout 50 " + QV_QUORVEL_EXE + " --level 1 --frames 180 --screenshot '" +
                              file.string() + "' --data '" + (dir / "data").string() + "' > '" +
                              (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream log(dir / "out.txt");
  std::stringstream text;
  text << log.rdbuf();
  ASSERT_EQ(WEXITSTATUS(status), 0) << "124 means it took longer than 50 s\n" << text.str();
  Image image;
  ASSERT_TRUE(image.Load(file));
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  const Color32 sky = Color32(GameLook::Sky);
  std::size_t differ = 0;
  for (const Color32& c : image.pixels) {
    if (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 12) ++differ;
  }
  EXPECT_GT(static_cast<double>(differ) / static_cast<double>(image.pixels.size()), 0.2);
}

// On a laptop's 1366x768 the program's portrait window would stand taller than the screen,
// its HUD and booster buttons past the edges: its own size shrinks to fit; a size asked for
// with --screen is kept.
TEST_F(GameWindowTest, TheProgramsOwnWindowFitsASmallDisplay) {
  for (const bool asked : {false, true}) {
    const auto file = dir / (asked ? "asked.png" : "own.png");
    const std::string command = std::string(ChildSanitizerOptions) + "timeout 50 xvfb-run -a -s '-screen 0 1366x768x24' " +
                                QV_QUORVEL_EXE + (asked ? " --screen 540x960" : "") + " --level 1 --frames 30 --screenshot '" +
                                file.string() + "' --data '" + (dir / "data").string() + "' > '" + (dir / "out.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << command;
    Image image;
    ASSERT_TRUE(image.Load(file));
    EXPECT_EQ(image.width, asked ? 540 : 388);
    EXPECT_EQ(image.height, asked ? 960 : 691);
  }
}

// A recorded run (fixed frames, as --frames gives) runs as fast as it can; its real-time
// waits count its frames, or a script's taps would meet other screens on a faster machine.
// Its wall clock still reads today, for the daily gift.
TEST_F(GameWindowTest, ARecordedRunsRealSecondsAreItsFrames) {
  GameWindowOptions o = WindowFixture::Options(270, 480, "", 1);
  o.realClock = true;
  Open(o);
  engine::IClock& clock = game->Runtime().Clock();
  const double start = clock.RealSeconds();
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(game->RunFrame());
  EXPECT_NEAR(clock.RealSeconds() - start, 120.0 / 60.0, 1e-6);
  const double apart = std::abs(static_cast<double>(clock.UtcTicks() - engine::SystemClock().UtcTicks())) /
                       static_cast<double>(engine::TicksPerSecond);
  EXPECT_LT(apart, 60.0) << "the wall clock is today's";
}

TEST_F(GameWindowTest, WithoutADisplayTheProgramSaysSoAndExitsTwo) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + ChildSanitizerOptions + QV_QUORVEL_EXE +
                              " --data '" + (dir / "data").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream log(dir / "out.txt");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "quorvel: no display to open the game window on");
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "preferences.json")) << "nothing is stored without a window";
}

TEST_F(GameWindowTest, AGameWhoseProgressCannotBeStoredSaysSoAndFails) {
  // The save's temporary file is a folder: every save of the run fails.
  std::filesystem::create_directories(dir / "data" / "preferences.json.tmp" / "x");
  const std::string command = std::string(ChildSanitizerOptions) + "timeout 50 " + QV_QUORVEL_EXE + " --level 1 --frames 60 --data '" +
                              (dir / "data").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream log(dir / "out.txt");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 3) << text.str();
  EXPECT_NE(text.str().find("quorvel: the progress could not be saved in "), std::string::npos) << text.str();
}

// --- what the frame shows -------------------------------------------------------------------

class GameWindowLevelTest : public GameWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameWindowLevelTest, EveryObjectShowsItsTypeColourAndTheTableTopIsMostlyTableColour) {
  const std::string folder = GetParam();
  GameWindowOptions o = Options(folder);
  // Past the boot cover and the level's intro card, which pass over the stage.
  o.run.frames = 300;
  o.run.screenshot = dir / "frame.png";
  Open(o);
  ASSERT_EQ(game->Run(), 0);
  Image image;
  ASSERT_TRUE(image.Load(dir / "frame.png"));
  const std::vector<BaseObject*> objects = Objects();
  ASSERT_FALSE(objects.empty());
  for (BaseObject* object : objects) {
    const Color seen = Seen(image, object->Position());
    EXPECT_LT(ShadeDistance(seen, GameLook::ColorFor(object->Type())), ShadeTolerance)
        << "type " << static_cast<int>(object->Type()) << " seen as " << seen.r << " " << seen.g << " " << seen.b;
  }
  std::vector<ScreenBox> covered;
  for (BaseObject* object : objects) covered.push_back(Covered(*object));
  for (Quorvel::Gameplay::Table* table : game->Controller()->Stage().Tables) {
    // A grid over the drawn top (the slab with its rims), where no object stands before it.
    const engine::Bounds top = table->GetFramingBounds();
    int tableColoured = 0, samples = 0;
    for (int i = 0; i < 24; ++i) {
      for (int j = 0; j < 8; ++j) {
        const Vector3 p(top.min().x + top.size().x * (i + 0.5f) / 24.0f, top.max().y,
                        top.min().z + top.size().z * (j + 0.5f) / 8.0f);
        const engine::Vector2 at = Project(p);
        if (!image.Inside(static_cast<int>(at.x), static_cast<int>(at.y))) continue;
        if (std::any_of(covered.begin(), covered.end(), [&](const ScreenBox& b) { return b.Contains(at); })) continue;
        ++samples;
        tableColoured += ShadeDistance(image.Around(at.x, at.y), GameLook::TableTop) < ShadeTolerance ? 1 : 0;
      }
    }
    ASSERT_GT(samples, 40);
    EXPECT_GT(static_cast<double>(tableColoured) / samples, 0.8) << tableColoured << " of " << samples;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameWindowLevelTest, ::testing::Values("", "window-stage"),
                         [](const auto& info) { return info.index == 0 ? std::string("Shipped") : std::string("AllTypes"); });

TEST_F(GameWindowTest, FacesAreShadedAndObjectsCastShadowsOnTheTable) {
  Open(Options("window-stage"));
  ASSERT_TRUE(RunUntil([&] { return game->LevelSeconds().value_or(0.0) > 1.0; }, 600));
  const Image image = Shot();
  // The box at the left end of the front table (the light travels to the left).
  const Vector3 towardsLight = -game->Parts().sun->Transform().forward();
  ASSERT_GT(towardsLight.x, 0.2f) << "the scene's sun comes from the right";
  BaseObject* box = nullptr;
  for (BaseObject* o : Objects()) {
    if (o->Type() == Quorvel::Objects::ObjectType::BoxSquare && (!box || o->Position().x < box->Position().x)) box = o;
  }
  ASSERT_TRUE(box);
  const Vector3 c = box->Position();
  const Color top = Seen(image, c + Vector3(0.0f, 0.5f, 0.0f));
  const Color front = Seen(image, c + Vector3(0.0f, 0.0f, -0.5f));
  const float lit = Brightness(top), side = Brightness(front);
  EXPECT_GE(std::fabs(lit - side) / std::max(lit, side), 0.15f) << "top " << lit << ", front " << side;
  // Beside the box, on the side away from the light, against the open table in front.
  const float surface = c.y - 0.5f;
  const Color shaded = Seen(image, Vector3(c.x - 0.7f, surface, c.z));
  const Color open = Seen(image, Vector3(c.x - 0.7f, surface, c.z - 1.1f));
  EXPECT_LT(ShadeDistance(shaded, GameLook::TableTop), ShadeTolerance) << "the shadow falls on the table";
  EXPECT_LT(Brightness(shaded), 0.85f * Brightness(open)) << "shadow " << Brightness(shaded) << ", open " << Brightness(open);
}

TEST_F(GameWindowTest, AShotsBallIsDrawnAlongItsArc) {
  GameWindowOptions o = Options("window-stage");
  ScriptedTap tap;
  tap.t = 0.5f;
  tap.isWorld = true;
  tap.world = Vector3(0.55f, 2.5f, 5.5f);
  o.run.taps = {tap};
  Open(o);
  ASSERT_TRUE(RunUntil([&] { return shots == 1; }, 600));
  Quorvel::Gameplay::Cannon& cannon = *game->Parts().cannon.Get();
  ASSERT_EQ(cannon.LiveBallCount(), 1);
  const auto ball = cannon.LiveBalls()[0];
  std::vector<Vector3> arc{ball->Owner().Transform().position()};
  for (int i = 0; i < 8; ++i) {
    game->RunFrame();
    arc.push_back(ball->Owner().Transform().position());
  }
  const Image image = Shot();
  const Vector3 drawnAt = ball->Owner().Transform().position();
  for (int i = 0; i < 40 && ball.IsAlive() && ball->Owner().ActiveSelf(); ++i) {
    game->RunFrame();
    arc.push_back(ball->Owner().Transform().position());
  }
  // The ball-coloured pixels: one blob, where the ball was drawn, on the arc it flew.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Color32 p = image.At(x, y);
      if (ShadeDistance(Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f), GameLook::Ball) < ShadeTolerance) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  ASSERT_GT(n, 20) << "the ball shows";
  const engine::Vector2 blob(static_cast<float>(sx / n), static_cast<float>(sy / n));
  const engine::Vector2 expected = Project(drawnAt);
  EXPECT_LT(Length(blob.x - expected.x, blob.y - expected.y), 6.0f) << blob.x << "," << blob.y << " vs " << expected.x << "," << expected.y;
  float nearest = 1e9f;
  for (std::size_t i = 0; i + 1 < arc.size(); ++i) {
    const engine::Vector2 a = Project(arc[i]), b = Project(arc[i + 1]);
    const engine::Vector2 ab(b.x - a.x, b.y - a.y);
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp(((blob.x - a.x) * ab.x + (blob.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, Length(a.x + ab.x * t - blob.x, a.y + ab.y * t - blob.y));
  }
  EXPECT_LT(nearest, 6.0f) << "the blob lies on the shot's arc";
  EXPECT_GT(arc.size(), 12u);
}

// --- input and progress ---------------------------------------------------------------------

using app_window_test::PushFinger;

void PushMouseTwin(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_F(GameWindowTest, ATouchWithItsMouseTwinFiresExactlyOneShot) {
  GameWindowOptions o = Options("window-stage");
  o.width = 270;
  o.height = 480;
  Open(o);
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 600));
  const engine::Vector2 at = Project(Vector3(0.55f, 2.5f, 5.5f));
  const float fx = at.x / static_cast<float>(engine::Screen::Width());
  const float fy = 1.0f - at.y / static_cast<float>(engine::Screen::Height());  // SDL counts from the top
  PushFinger(SDL_FINGERDOWN, fx, fy);
  PushMouseTwin(SDL_MOUSEBUTTONDOWN, static_cast<int>(fx * o.width), static_cast<int>(fy * o.height));
  game->RunFrame();
  PushFinger(SDL_FINGERUP, fx, fy);
  PushMouseTwin(SDL_MOUSEBUTTONUP, static_cast<int>(fx * o.width), static_cast<int>(fy * o.height));
  for (int i = 0; i < 60; ++i) game->RunFrame();
  EXPECT_EQ(shots, 1);
}

TEST_F(GameWindowTest, ATouchOnTheWinPanelsNextButtonBringsTheNextLevel) {
  Open(TwoObjectsWonByTaps(1));
  Quorvel::UI::WinPanel* win = game->Ui().panels.win.Get();
  ASSERT_NE(win, nullptr);
  // Shown, and its coins paid into the wallet once the show completed.
  Quorvel::Meta::PlayerWallet& wallet = *Quorvel::Meta::PlayerWallet::Current();
  ASSERT_TRUE(RunUntil([&] { return wins == 1 && win->IsShow() && wallet.Coins() == 15; }, 60 * 20));
  EXPECT_EQ(game->Controller()->LevelIndex(), 1);
  const auto corners = win->nextButton->Owner().GetComponent<engine::UiRect>()->WorldCorners();
  Touch(engine::Vector2(0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)));
  ASSERT_TRUE(RunUntil([&] { return game->Controller()->LevelIndex() == 2 && game->LevelSeconds().has_value(); }, 60 * 10));
  EXPECT_FALSE(win->IsShow());
  EXPECT_EQ(wallet.Coins(), 15) << "paid once";
}

TEST_F(GameWindowTest, ClosingTheWindowKeepsAWonLevelAfterARestart) {
  const GameWindowOptions o = TwoObjectsWonByTaps(0);  // the stored level: 1 at first
  Open(o);
  ASSERT_TRUE(RunUntil([&] { return game->LevelSeconds().has_value(); }, 600));
  EXPECT_EQ(game->Controller()->LevelIndex(), 1);
  ASSERT_TRUE(RunUntil([&] { return wins == 1; }, 60 * 40));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(game->RunFrame());
  EXPECT_TRUE(game->Runtime().QuitRequested());
  const auto file = dir / "data" / "preferences.json";
  ASSERT_TRUE(std::filesystem::exists(file)) << "closing saved the stored preferences";

  // A restart: the stored preferences read afresh from the data folder.
  game.reset();
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  Open(o);
  ASSERT_TRUE(RunUntil([&] { return game->LevelSeconds().has_value(); }, 600));
  EXPECT_EQ(game->Controller()->LevelIndex(), 2);
  EXPECT_EQ(Quorvel::Meta::GameProgress::CurrentLevel(), 2);
}

}  // namespace
