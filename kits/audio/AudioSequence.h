#pragma once
// A short script of audio actions (play a sound event, start a playlist, stop the music,
// wait, call back), built fluently and run as a routine on a component, optionally looping:
//
//   AudioSequence::Create()->Play(AudioEventId::Pop).Wait(0.5f).Play(AudioEventId::Win).Execute();
//
// The running routine keeps its sequence alive. A looping script without a Wait step yields
// one frame per pass, so it never holds the frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "kits/audio/AudioEventId.h"
#include "kits/audio/AudioTypes.h"

namespace AudioKit {

class AudioSequence : public std::enable_shared_from_this<AudioSequence> {
 public:
  enum class StepType : std::int32_t { PlaySfx = 0, PlayBgm = 1, StopBgm = 2, Wait = 3, Callback = 4, FadeVolume = 5 };

  struct SequenceStep {
    StepType type = StepType::PlaySfx;
    AudioEventId eventId = AudioEventId::None;
    BgmPlaylistId playlistId = BgmPlaylistId::None;
    float floatParam = 0.0f;
    float floatParam2 = 0.0f;
    engine::Action<> callback;
  };

  static std::shared_ptr<AudioSequence> Create();

  AudioSequence& Play(AudioEventId eventId);
  AudioSequence& PlayBgm(BgmPlaylistId playlistId);
  AudioSequence& StopBgm(float fadeDuration = 0.5f);
  AudioSequence& Wait(float seconds);
  AudioSequence& Callback(engine::Action<> action);
  AudioSequence& Loop(int count = -1);

  bool IsRunning() const { return static_cast<bool>(_runningRoutine) && !_isCancelled; }
  int StepCount() const { return static_cast<int>(_steps.size()); }
  const std::vector<SequenceStep>& Steps() const { return _steps; }

  // Without a runner the audio manager runs it.
  AudioSequence& Execute(engine::Component* runner = nullptr);
  void Cancel();

  engine::Event<>& OnCompleted() { return _onCompleted; }
  engine::Event<>& OnCancelled() { return _onCancelled; }

 private:
  struct Key {};

 public:
  explicit AudioSequence(Key) {}

 private:
  static engine::Routine Run(std::shared_ptr<AudioSequence> self);
  AudioSequence& Add(SequenceStep step);

  std::vector<SequenceStep> _steps;
  bool _loop = false;
  int _loopCount = -1;
  engine::RoutineHandle _runningRoutine;
  bool _isCancelled = false;
  engine::Handle<engine::Component> _runner;
  std::uint64_t _run = 0;  // which Execute the routine belongs to
  bool _finishedRun = false;
  engine::Event<> _onCompleted;
  engine::Event<> _onCancelled;
};

}  // namespace AudioKit
