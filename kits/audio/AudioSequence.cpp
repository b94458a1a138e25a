/*
 * Builds a list of audio steps and runs it as a routine. The builder methods append steps and
 * return the sequence for chaining; Execute starts Run on a component, and Run walks the list
 * until it ends, its loop count is used up or Cancel sets the flag. _run tells a routine whether a
 * newer Execute has replaced it, and _finishedRun tells Execute whether the routine already ended
 * while being started.
 */
#include "kits/audio/AudioSequence.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "kits/audio/AudioKitLog.h"
#include "kits/audio/AudioManager.h"

namespace AudioKit {
namespace {

void LogHandlerError(std::exception_ptr e) { engine::Log::Exception(e); }

}  // namespace

// Execute calls shared_from_this, so a sequence must be owned by a shared_ptr. The private Key
// type lets make_shared reach a public constructor whose argument outside code cannot name.
std::shared_ptr<AudioSequence> AudioSequence::Create() { return std::make_shared<AudioSequence>(Key{}); }

AudioSequence& AudioSequence::Add(SequenceStep step) {
  _steps.push_back(std::move(step));
  return *this;
}

AudioSequence& AudioSequence::Play(AudioEventId eventId) {
  SequenceStep s;
  s.type = StepType::PlaySfx;
  s.eventId = eventId;
  return Add(std::move(s));
}

AudioSequence& AudioSequence::PlayBgm(BgmPlaylistId playlistId) {
  SequenceStep s;
  s.type = StepType::PlayBgm;
  s.playlistId = playlistId;
  return Add(std::move(s));
}

AudioSequence& AudioSequence::StopBgm(float fadeDuration) {
  SequenceStep s;
  s.type = StepType::StopBgm;
  s.floatParam = fadeDuration;
  return Add(std::move(s));
}

AudioSequence& AudioSequence::Wait(float seconds) {
  SequenceStep s;
  s.type = StepType::Wait;
  s.floatParam = seconds;
  return Add(std::move(s));
}

AudioSequence& AudioSequence::Callback(engine::Action<> action) {
  SequenceStep s;
  s.type = StepType::Callback;
  s.callback = std::move(action);
  return Add(std::move(s));
}

// The count is the total number of passes: 3 plays the list three times, -1 repeats until
// cancelled, and 0 still plays it once because the count is checked after a pass.
AudioSequence& AudioSequence::Loop(int count) {
  _loopCount = count;
  _loop = true;
  return *this;
}

AudioSequence& AudioSequence::Execute(engine::Component* runner) {
  _isCancelled = false;
  if (!runner) runner = AudioManager::Instance();
  if (!runner) {
    AudioKitLog::Error(
        "[AudioKit] AudioSequence: không có runner để chạy. Hãy truyền runner hoặc đảm bảo AudioManager tồn tại.");
    return *this;
  }
  _runner = engine::HandleOf(*runner);
  ++_run;
  _runningRoutine = {};
  const engine::RoutineHandle h = runner->StartRoutine(Run(shared_from_this()));
  // A script without waits may finish inside StartRoutine.
  if (!_finishedRun) _runningRoutine = h;
  return *this;
}

void AudioSequence::Cancel() {
  // A callback step may cancel during StartRoutine, before a handle is stored; the flag then makes
  // Run stop at its next check.
  _isCancelled = true;
  if (_runningRoutine) {
    if (engine::Component* r = _runner.Get()) r->StopRoutine(_runningRoutine);
    _runningRoutine = {};
  }
  _onCancelled.InvokeCatching(LogHandlerError);
}

engine::Routine AudioSequence::Run(std::shared_ptr<AudioSequence> self) {
  AudioSequence& s = *self;
  const std::uint64_t run = s._run;
  s._finishedRun = false;
  int passesLeft = s._loopCount;
  std::size_t index = 0;
  bool waited = false;
  // An empty list skips the loop and completes at once, even when looping is on.
  while (index < s._steps.size()) {
    if (s._isCancelled) co_return;
    const SequenceStep step = s._steps[index];  // copied: a callback may append steps
    switch (step.type) {
      case StepType::PlaySfx:
        if (AudioManager* m = AudioManager::Instance()) m->PlayEvent(step.eventId, 1.0f);
        break;
      case StepType::PlayBgm:
        if (AudioManager* m = AudioManager::Instance()) m->PlayBgm(step.playlistId);
        break;
      case StepType::StopBgm:
        if (AudioManager* m = AudioManager::Instance()) {
          if (BgmController* bgm = m->Bgm()) bgm->Stop();
        }
        break;
      case StepType::Wait:
        waited = true;
        co_await engine::WaitSeconds(step.floatParam);
        break;
      case StepType::Callback:
        if (step.callback) step.callback();
        break;
      case StepType::FadeVolume:
        break;
    }
    ++index;
    if (index < s._steps.size() || !s._loop) continue;
    if (passesLeft > 0) --passesLeft;
    if (passesLeft == 0 || s._isCancelled) break;
    // A pass that never waited would otherwise loop forever inside one frame.
    if (!waited) co_await engine::NextFrame();
    waited = false;
    index = 0;
  }
  // A replaced or cancelled run leaves without raising OnCompleted and without touching state that
  // may now belong to a newer run.
  if (s._run != run || s._isCancelled) co_return;
  // Cleared before the event, so a completion handler sees IsRunning as false.
  s._runningRoutine = {};
  s._finishedRun = true;
  s._onCompleted.InvokeCatching(LogHandlerError);
}

}  // namespace AudioKit
