#pragma once
// The play of a headless run over the built game: unpaced frames of 1/60 s, the player's
// hands on them (the panels' answers, the script's taps and boosters, the bot) and what the
// run hears of the level in play.

#include <cstddef>
#include <functional>
#include <iosfwd>

#include "app/Headless.h"
#include "app/HeadlessLog.h"
#include "app/PanelBot.h"
#include "app/RunTaps.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "engine/math/Random.h"
#include "meta/boosters/BoosterScript.h"

namespace engine {
class Camera;
class Runtime;
}

namespace Quorvel::App {

struct SoakCounts;

class HeadlessPlay {
 public:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  // `parts`, `ui` and `o` outlive the play, the runtime outlives it; `signals`: the signals
  // file, or null.
  HeadlessPlay(engine::Runtime& runtime, const GameSceneParts& parts, const GameUiParts& ui, const HeadlessOptions& o,
               std::ostream* signals);
  HeadlessPlay(const HeadlessPlay&) = delete;
  HeadlessPlay& operator=(const HeadlessPlay&) = delete;

  // The levels of the level folder (at least one).
  int LevelCount() const;
  // Plays `--count` levels from `first`, one line per level to `out`; the run's exit code.
  int PlayLevels(int first, std::ostream& out, std::ostream& err);
  // The soak's level: loads it and plays one attempt, checking the bodies each frame.
  void SoakLevel(int level, int round, SoakCounts& counts, std::ostream& out);

 private:
  // What the run hears of the level in play.
  struct Watch {
    bool started = false;
    bool presented = false;
    bool revived = false;
    bool won = false;
    bool lost = false;
    int level = 0;
    int ballsLeft = 0;

    void Reset() { *this = Watch(); }
  };
  // One attempt from the level's presentation to the verdict or the time limit. A revive
  // continues it where it stopped.
  struct Attempt {
    long long frames = 0;
    std::size_t nextTap = 0;
    double lastBotTap = -1.0;
  };

  void Listen();
  void TapAt(engine::Vector2 p);
  void Press(const ScriptedTap& tap, engine::Camera* camera);
  void Step();
  void Frame();
  void BotFrame(double upcoming, double& lastBotTap);
  bool AwaitPresented(long long& frames);
  bool Follow(const std::function<bool()>& done);
  void BeginAttempt(int level, int attempt, Attempt& a);
  void PlayAttempt(Attempt& a, const std::function<void()>& eachFrame);
  bool FollowLoss();

  engine::Runtime& _runtime;
  const GameSceneParts& _parts;
  const GameUiParts& _ui;
  const HeadlessOptions& _o;
  Flow::GameplayController* _controller;
  // Frame time of the run, not the engine's clock: inside a physics step that reads the
  // step's own time, which runs ahead of the frame.
  long long _runFrames = 0;
  double _clock = 0.0;
  SignalLog _log;
  Watch _watch;
  engine::Random _random;
  int _finger = 0;
  long long _maxFrames;
  // A scripted entry, a touch or a mouse click, where its point appears.
  ScriptedPointer _pointer;
  // The player's answers to the panels, by their buttons.
  PanelBot _panels;
  // The script's entries for the whole run, timed from the start or the screen showing.
  RunTapPlayer _runTaps;
  Boosters::BoosterScriptPlayer _boosterScript;
};

}  // namespace Quorvel::App
