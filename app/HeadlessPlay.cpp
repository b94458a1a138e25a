#include "app/HeadlessPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/HeadlessSoak.h"
#include "app/HeadlessStop.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "gameplay/loop/GameplayStates.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::App {

namespace {

// With --levels the engine's line names the mounted asset path; this names the folder given.
void ReportLevelFile(std::ostream& err, const std::filesystem::path& folder, int level) {
  const std::filesystem::path file = folder / ("Level" + std::to_string(level) + ".json");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    err << "quorvel: --levels: " << file.string() << " is not a level that can be played\n";
  } else {
    err << "quorvel: --levels: no Level" << level << ".json in " << folder.string() << '\n';
  }
}

std::uint64_t BotSeed(std::uint64_t seed, int level, int attempt) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(level) * 0xBF58476D1CE4E5B9ull ^
                    static_cast<std::uint64_t>(attempt + 1) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z;
}

}  // namespace

HeadlessPlay::HeadlessPlay(engine::Runtime& runtime, const GameSceneParts& parts, const GameUiParts& ui,
                           const HeadlessOptions& o, std::ostream* signals)
    : _runtime(runtime),
      _parts(parts),
      _ui(ui),
      _o(o),
      _controller(parts.controller.Get()),
      _log(signals, &_clock),
      _random(o.seed),
      _maxFrames(static_cast<long long>(std::ceil(o.maxSeconds / FrameSeconds - 1e-9))),
      _panels(ui, o.revive, [this](engine::Vector2 p) { TapAt(p); }, o.doubleReward),
      _runTaps(o.taps, ui),
      _boosterScript(o.boosters) {
  _log.Attach(*_controller->Bus());
  _log.AttachAds();
  Listen();
}

void HeadlessPlay::Listen() {
  Core::IEventBus& bus = *_controller->Bus();
  bus.Subscribe<Signals::LevelStartedSignal>(engine::Action<Signals::LevelStartedSignal>(
      [this](Signals::LevelStartedSignal s) {
        _watch.started = true;
        _watch.level = s.LevelIndex;
      }));
  // Presented after it started: a presentation under the previous level's cover is not this one.
  bus.Subscribe<Signals::LevelPresentedSignal>(engine::Action<Signals::LevelPresentedSignal>(
      [this](Signals::LevelPresentedSignal) { _watch.presented = _watch.started; }));
  bus.Subscribe<Signals::LevelWonSignal>(engine::Action<Signals::LevelWonSignal>([this](Signals::LevelWonSignal s) {
    _watch.won = true;
    _watch.ballsLeft = s.BallsLeft;
  }));
  bus.Subscribe<Signals::LevelLostSignal>(
      engine::Action<Signals::LevelLostSignal>([this](Signals::LevelLostSignal) { _watch.lost = true; }));
  bus.Subscribe<Signals::ReviveGrantedSignal>(
      engine::Action<Signals::ReviveGrantedSignal>([this](Signals::ReviveGrantedSignal) { _watch.revived = true; }));
}

int HeadlessPlay::LevelCount() const { return std::max(1, _controller->Repository()->LevelCount()); }

void HeadlessPlay::TapAt(engine::Vector2 p) {
  ++_finger;
  engine::Input::Script().BeginTouch(_finger, p);
  engine::Input::Script().EndTouch(_finger, p);
}

void HeadlessPlay::Press(const ScriptedTap& tap, engine::Camera* camera) {
  if (!tap.isWorld) {
    _pointer.Press(tap, tap.screen);
  } else if (camera) {
    const engine::Vector3 p = camera->WorldToScreenPoint(tap.world);
    _pointer.Press(tap, engine::Vector2(p.x, p.y));
  }
}

void HeadlessPlay::Step() {
  _clock = static_cast<double>(++_runFrames) * FrameSeconds;
  _runtime.Step(FrameSeconds);
}

void HeadlessPlay::Frame() {
  _pointer.BeginFrame();
  _runTaps.Advance(_clock + FrameSeconds, [&](const ScriptedTap& tap) { Press(tap, _parts.camera.Get()); });
  _panels.Frame(FrameSeconds);
  Step();
}

// The bot: whenever the cannon can shoot, no ball flies and nothing covers the level (at
// most one tap per 0.5 s) it taps a remaining object picked by the seeded generator, with
// a little jitter.
void HeadlessPlay::BotFrame(double upcoming, double& lastBotTap) {
  engine::Camera* camera = _parts.camera.Get();
  Gameplay::Cannon* gun = _controller->Cannon();
  const bool firing = _controller->Machine().IsIn<Flow::FiringState>();
  if (!camera || !firing || !gun || !gun->CanShoot() || gun->HasBallsInFlight() || !_controller->Budget()->HasShots() ||
      _panels.Busy() || (lastBotTap >= 0.0 && upcoming - lastBotTap < 0.5)) {
    return;
  }
  std::vector<Objects::BaseObject*> targets;
  for (const auto& entry : _controller->Tracker()->Alive()) {
    Objects::BaseObject* object = entry.Get();
    if (object && !object->IsBroken() && !object->HasLeftPlay()) targets.push_back(object);
  }
  if (targets.empty()) return;
  Objects::BaseObject* target = targets[static_cast<std::size_t>(_random.Range(0, static_cast<int>(targets.size())))];
  engine::Vector3 aim = target->Position();
  aim.x += _random.Range(-0.15f, 0.15f);
  aim.y += _random.Range(-0.15f, 0.15f);
  const engine::Vector3 p = camera->WorldToScreenPoint(aim);
  TapAt(engine::Vector2(p.x, p.y));
  lastBotTap = upcoming;
}

// Follows the flow (answering its panels) until the level in play has started and been
// presented; false when it failed to load or was not presented in time.
bool HeadlessPlay::AwaitPresented(long long& frames) {
  frames = 0;
  while (!(_watch.started && _watch.presented) && !_controller->LoadFailed() && frames < _maxFrames &&
         !HeadlessStop::Requested()) {
    Frame();
    ++frames;
  }
  return _watch.started && _watch.presented;
}

// Follows the flow until `done` (at most the time limit).
bool HeadlessPlay::Follow(const std::function<bool()>& done) {
  for (long long frames = 0; !done() && frames < _maxFrames && !HeadlessStop::Requested(); ++frames) Frame();
  return done();
}

void HeadlessPlay::BeginAttempt(int level, int attempt, Attempt& a) {
  _random.SetSeed(BotSeed(_o.seed, level, attempt));
  a = Attempt();
  _boosterScript.Restart();
}

void HeadlessPlay::PlayAttempt(Attempt& a, const std::function<void()>& eachFrame) {
  while (!_watch.won && !_watch.lost && a.frames < _maxFrames && !HeadlessStop::Requested()) {
    const double upcoming = static_cast<double>(a.frames + 1) * FrameSeconds;
    engine::Camera* camera = _parts.camera.Get();
    while (a.nextTap < _o.taps.size() && _o.taps[a.nextTap].from == TapClock::Level &&
           _o.taps[a.nextTap].t <= upcoming + 1e-9) {
      Press(_o.taps[a.nextTap++], camera);
    }
    if (Boosters::IBoosterService* hub = _controller->Boosters()) _boosterScript.Advance(upcoming, *hub);
    if (_o.autoplay) BotFrame(upcoming, a.lastBotTap);
    Frame();
    ++a.frames;
    if (eachFrame) eachFrame();
  }
}

// After a loss: the revive popup's answer, then either the revived level plays on (true)
// or the flow replays it and presents it again (false).
bool HeadlessPlay::FollowLoss() {
  _watch.started = _watch.presented = _watch.revived = false;
  Follow([&] { return _watch.revived || (_watch.started && _watch.presented); });
  if (!_watch.revived) return false;
  _watch.lost = _watch.revived = false;
  _watch.started = _watch.presented = true;
  return true;
}

void HeadlessPlay::SoakLevel(int level, int round, SoakCounts& counts, std::ostream& out) {
  _watch.Reset();
  _controller->LoadLevel(level);
  long long frames = 0;
  if (!AwaitPresented(frames)) {
    if (++counts.failed <= 10) {
      out << "level " << level << (_controller->LoadFailed() ? " failed to load\n" : " did not start\n");
    }
    return;
  }
  Attempt a;
  BeginAttempt(level, round, a);
  PlayAttempt(a, [&] { counts.badBodies += BadBodies(_runtime); });
  if (_watch.won) {
    ++counts.won;
  } else {
    ++counts.lost;
  }
}

// The scene loads the first level itself; the flow brings every later one (a won level goes
// on to the next, a lost one is replayed), but for a level lost twice, which the run leaves
// for the next one.
int HeadlessPlay::PlayLevels(int first, std::ostream& out, std::ostream& err) {
  const int levelCount = LevelCount();
  int requested = first;
  bool anyLost = false;
  bool anyFailed = false;
  bool timedOut = false;
  // A stop ends the run where it stands, reporting what was played whole.
  for (int played = 0; played < _o.count && !timedOut && !anyFailed && !HeadlessStop::Requested(); ++played) {
    const bool last = played + 1 == _o.count;
    for (int attempt = 0; attempt < 2 && !HeadlessStop::Requested(); ++attempt) {
      long long frames = 0;
      if (!AwaitPresented(frames)) {
        if (HeadlessStop::Requested()) break;
        if (_controller->LoadFailed()) {
          out << "level " << requested << " failed to load\n";
          if (_o.levels) ReportLevelFile(err, *_o.levels, requested);
          anyFailed = true;
        } else {
          out << "level " << requested << " timed out seconds=" << F3(frames * FrameSeconds) << '\n';
          timedOut = true;
        }
        break;
      }
      requested = _watch.level;
      // Each attempt draws from its own sequence, so a level plays the same whether it is
      // played alone or after others.
      _watch.won = _watch.lost = false;
      Attempt a;
      BeginAttempt(requested, attempt, a);
      // Read at the verdict: the replay that follows a loss refills the budget.
      int shots = 0;
      int ballsLeft = 0;
      auto verdict = [&] {
        PlayAttempt(a, nullptr);
        shots = _controller->Budget()->Spent();
        ballsLeft = _controller->Budget()->Remaining();
      };
      verdict();
      while (_watch.lost && FollowLoss()) verdict();
      const double seconds = static_cast<double>(a.frames) * FrameSeconds;
      if (!_watch.won && !_watch.lost && HeadlessStop::Requested()) break;
      if (_watch.won) {
        out << "level " << _watch.level << " won shots=" << shots << " balls_left=" << _watch.ballsLeft
            << " seconds=" << F3(seconds) << '\n';
        // The win panel pays the coins; the bot continues from it.
        UI::WinPanel* win = _ui.panels.win.Get();
        const int answered = _panels.Answers();
        _watch.Reset();
        requested = std::min(requested + 1, levelCount);  // what the flow brings next
        if (last) Follow([&] { return _panels.Answers() > answered && !(win && win->IsShow()); });
        break;
      }
      if (!_watch.lost) {
        out << "level " << _watch.level << " timed out seconds=" << F3(seconds) << '\n';
        timedOut = true;
        break;
      }
      if (attempt == 1) {
        out << "level " << _watch.level << " lost shots=" << shots << " balls_left=" << ballsLeft
            << " seconds=" << F3(seconds) << '\n';
        anyLost = true;
        if (!last) {
          // The flow has replayed it; once its cover is gone the run moves on from there.
          Follow([&] { return !_panels.Busy(); });
          _watch.Reset();
          requested = std::min(requested + 1, levelCount);
          _controller->LoadLevel(requested);
        }
      }
    }
  }
  return (timedOut || anyFailed) ? Headless::ExitFailure : anyLost ? Headless::ExitLost : Headless::ExitWon;
}

}  // namespace Quorvel::App
