#pragma once
// The game in a window: `quorvel` without --headless. Opens a portrait window, composes the
// game scene and plays it from the gameplay camera; a click or tap fires. A won level goes
// on to the next through the win panel and a lost one through the revive popup. With --frames N the run
// ends after N fixed frames (a recorded run repeats exactly) and --screenshot FILE saves
// the last of them as a PNG; --taps FILE replays taps as the headless runner does.
// The game boots under the loading cover: it lifts once the first level has started. The UI
// layer (GameUi) runs the screen flow from there.

#include <iosfwd>
#include <memory>
#include <optional>

#include "app/Headless.h"
#include "app/RunTaps.h"
#include "app/scene/GameScene.h"
#include "engine/core/Runtime.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"
#include "app/scene/GameUi.h"

namespace Quorvel::App {

struct GameWindowOptions {
  HeadlessOptions run;  // levels, level, taps, data, frames, screenshot
  int width = 540;      // the window, in screen points
  int height = 960;
  bool vsync = true;
  bool visible = true;
  // The size above is the program's choice, not the player's: shrunk to fit a smaller display.
  bool fitToDisplay = false;
  // The runtime's clock: the system's (the program) or a manual one (tests).
  bool realClock = true;
  // Fixed frames even without --frames (tests that stop when they have seen enough).
  bool fixedTiming = false;
  bool gui = true;
};

class GameWindow {
 public:
  static constexpr int ExitNoDisplay = 2;
  // Another copy of the game holds the data folder.
  static constexpr int ExitDataInUse = 2;
  // The program was started without the game's assets.
  static constexpr int ExitNoAssets = 2;
  // The game ran, but its progress could not be stored at the end.
  static constexpr int ExitSaveFailed = 3;
  // Opens the window and loads the game; null, with one line on `err`, without a display
  // or when the scene cannot be built.
  static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, std::ostream& err);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // One frame: due taps, then the window's frame. False once the run is over.
  bool RunFrame();
  // Frames until the run is over: 0, or 1 when a screenshot was asked for and not written.
  int Run();

  // The program's window run: 0 or 1 as Run, ExitNoDisplay when no window could be opened,
  // ExitDataInUse when another copy holds the data folder, ExitNoAssets without the game's
  // assets, ExitSaveFailed when the progress could not be stored.
  static int Main(const GameWindowOptions& options, std::ostream& out, std::ostream& err);

  engine::Runtime& Runtime() { return *runtime_; }
  engine::Window& Window() { return *window_; }
  engine::WindowRunner& Runner() { return *runner_; }
  const GameSceneParts& Parts() const { return parts_; }
  const GameUiParts& Ui() const { return ui_; }
  Flow::GameplayController* Controller() const { return parts_.controller.Get(); }
  // Seconds since the level in play was presented (counted once the boot cover has lifted, so
  // taps run on a visible level); empty before it has been.
  std::optional<double> LevelSeconds() const;
  // The boot loading cover is up: its task is open or it is still fading out.
  bool BootCovered() const;

 private:
  explicit GameWindow(const GameWindowOptions& options);
  bool Start(std::ostream& err);
  void FeedTaps(double upcoming);

  GameWindowOptions options_;
  std::shared_ptr<Flow::GameplayConfig> config_;
  // Declared in the order they are made; the runner goes first, the runtime last.
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::WindowRunner> runner_;
  GameSceneParts parts_;
  GameUiParts ui_;
  bool mounted_ = false;
  bool started_ = false;    // the level in play has started
  bool presented_ = false;  // ... and been presented
  double levelSeconds_ = 0.0;
  double runSeconds_ = 0.0;  // since the window's first frame
  std::size_t nextTap_ = 0;
  std::unique_ptr<RunTapPlayer> runTaps_;
  ScriptedPointer pointer_;
};

}  // namespace Quorvel::App
