// The feel layer in the window, checked from the frames it writes: a break throws its
// splash particles around the projected break point, and the camera shake moves a static
// table edge and lets it come back. They need a display and skip themselves without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/scene/GameEffects.h"
#include "app/scene/GameLook.h"
#include "app/tests/window/WindowFixture.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/input/Input.h"
#include "feel/director/ShakeDirector.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/Table.h"

namespace {

using app_window_test::Image;
using engine::Color;
using engine::Vector3;
using Quorvel::App::GameEffects;
using Quorvel::App::GameLook;

class FeelWindowTest : public ::testing::Test, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    if (!Prepare(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    }
  }
  void TearDown() override { Finish(); }

  // The shipped first level, the first object the target of one tap at 0.3 s.
  void OpenFirstLevel() {
    Quorvel::App::GameWindowOptions o = Options(540, 960, "", 1);
    ASSERT_TRUE(Open(o));
    ASSERT_TRUE(RunIntoLevel(0.2));
    // The cannon's entrance after the presentation holds its shots.
    for (int i = 0; i < 300 && !CannonReady(); ++i) ASSERT_TRUE(game->RunFrame());
    ASSERT_TRUE(CannonReady());
    Quorvel::Core::IEventBus& bus = *game->Controller()->Bus();
    bus.Subscribe<Quorvel::Signals::ObjectBrokenSignal>(engine::Action<Quorvel::Signals::ObjectBrokenSignal>(
        [this](Quorvel::Signals::ObjectBrokenSignal s) {
          if (!broken) broken = s;
        }));
  }
  bool CannonReady() const {
    Quorvel::Gameplay::Cannon* cannon = game->Controller()->Cannon();
    return cannon && cannon->CanShoot();
  }
  void TapFirstObject() {
    const auto& alive = game->Controller()->Tracker()->Alive();
    ASSERT_FALSE(alive.empty());
    target = alive.front().Get();
    ASSERT_NE(target, nullptr);
    const Vector3 p = game->Parts().camera->WorldToScreenPoint(target->Position());
    engine::Input::Script().BeginTouch(9000, engine::Vector2(p.x, p.y));
    engine::Input::Script().EndTouch(9000, engine::Vector2(p.x, p.y));
  }

  std::optional<Quorvel::Signals::ObjectBrokenSignal> broken;
  Quorvel::Objects::BaseObject* target = nullptr;
};

// Pixels within `radius` of a point whose colour is the particles' own (drawn unlit).
int ParticlePixels(const Image& image, const engine::Vector2& at, float radius, const Color& color) {
  int n = 0;
  const engine::Color32 c(color);
  for (int y = static_cast<int>(at.y - radius); y <= static_cast<int>(at.y + radius); ++y) {
    for (int x = static_cast<int>(at.x - radius); x <= static_cast<int>(at.x + radius); ++x) {
      if (!image.Inside(x, y) || std::hypot(x - at.x, y - at.y) > radius) continue;
      const engine::Color32 p = image.At(x, y);
      if (std::abs(p.r - c.r) <= 10 && std::abs(p.g - c.g) <= 10 && std::abs(p.b - c.b) <= 10) ++n;
    }
  }
  return n;
}

TEST_F(FeelWindowTest, TheFramesAfterABreakShowItsParticlesAroundTheBreakPoint) {
  OpenFirstLevel();
  TapFirstObject();
  const Color splash = GameEffects::SplashColorFor(target->Type());
  const engine::Vector2 before = Project(target->Position());
  const int beforeCount = ParticlePixels(Shot(), before, 100.0f, splash);
  for (int i = 0; i < 300 && !broken; ++i) ASSERT_TRUE(game->RunFrame());
  ASSERT_TRUE(broken) << "the tapped object broke";
  int best = 0;
  for (int frame = 0; frame < 24; ++frame) {
    const Image image = Shot();
    best = std::max(best, ParticlePixels(image, Project(broken->Position), 100.0f, splash));
  }
  EXPECT_GT(best, 50) << "particle-coloured pixels near the break point";
  EXPECT_GT(best, beforeCount + 40) << "more than the unbroken object showed in that colour (" << beforeCount << ")";
}

// The row, counted from the bottom, where the table top ends going down the column.
std::optional<int> TopEdgeRow(const Image& image, int column, int fromRow) {
  for (int y = fromRow; y > 0; --y) {
    if (!image.Inside(column, y)) return std::nullopt;
    const engine::Color32 p = image.At(column, y);
    const Color seen(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f);
    const float dr = seen.r - GameLook::TableTop.r, dg = seen.g - GameLook::TableTop.g, db = seen.b - GameLook::TableTop.b;
    // The lit top is near-white; the apron below it is blue.
    if (std::sqrt(dr * dr + dg * dg + db * db) > 0.25f && seen.b > seen.r + 0.1f) return y;
  }
  return std::nullopt;
}

TEST_F(FeelWindowTest, TheShakeMovesAStaticTableEdgeAndLetsItComeBack) {
  OpenFirstLevel();
  ASSERT_TRUE(RunIntoLevel(0.5));
  ASSERT_FALSE(game->Controller()->Stage().Tables.empty());
  const engine::Bounds top = game->Controller()->Stage().Tables.front()->GetFramingBounds();
  // A column near the table's left end, away from the objects and the ball's path.
  const Vector3 probe(top.min().x + 0.1f * top.size().x, top.max().y, top.center.z);
  const engine::Vector2 at = Project(probe);
  const int column = static_cast<int>(at.x);
  const int fromRow = static_cast<int>(at.y);
  const std::optional<int> rest = TopEdgeRow(Shot(), column, fromRow);
  ASSERT_TRUE(rest) << "the table's front edge is found below (" << column << ", " << fromRow << ")";

  // Which break of a level shakes depends on its objects (single breaks are calm by design),
  // so the strongest moment is asked of the shake director the feel layer registered.
  Quorvel::Feel::ShakeDirector* shakes = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(shakes));
  shakes->Request(Quorvel::Feel::ShakeMoment::TableCleared, 1.0f);
  int moved = 0;
  for (int frame = 0; frame < 20; ++frame) {
    if (const std::optional<int> row = TopEdgeRow(Shot(), column, fromRow + 20)) moved = std::max(moved, std::abs(*row - *rest));
  }
  EXPECT_GE(moved, 2) << "the edge moves while the camera shakes";
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(game->RunFrame());  // the shake decays within a second or so
  const std::optional<int> after = TopEdgeRow(Shot(), column, fromRow + 20);
  ASSERT_TRUE(after);
  EXPECT_LE(std::abs(*after - *rest), 1) << "and comes back";
}

}  // namespace
