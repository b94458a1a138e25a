#pragma once
// A headless run of one sample scene, as tests and the runner use it: its own runtime
// (fixed 1/60 s frames, 0.02 s physics steps, manual clock), a screen of the given size,
// stored preferences in memory, the process-wide random source seeded, null audio, then
// the scene built through its entry and its first frame run. Scripts are played frame by frame through the
// engine's scripted input source; the report collects the checks, the error lines the
// scene does not allow, and any transform that went non-finite.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleCatalog.h"

namespace Samples {

// Plays a script one frame at a time into the current runtime's input (the window's loop
// and the headless run both use it). Operations of the frame are called before it steps.
class ScriptPlayer {
 public:
  ScriptPlayer(SampleContext& context, const SampleScript& script) : context_(context), script_(script) {}
  // Queues the next frame; false once every frame was queued.
  bool QueueNext();
  bool Done() const { return next_ >= script_.FrameCount(); }
  int FramesQueued() const { return next_; }

 private:
  SampleContext& context_;
  const SampleScript& script_;
  int next_ = 0;
};

struct SampleReport {
  std::string scene;
  std::string script;
  int frames = 0;
  std::vector<std::string> failures;  // checks that did not hold
  std::vector<std::string> errors;    // error lines outside the scene's allow-list
  std::string nonFinite;              // the first object with a NaN or infinite transform
  bool Passed() const { return failures.empty() && errors.empty() && nonFinite.empty(); }
  // One line per problem (empty when passed).
  std::string Text() const;
};

class SampleRun {
 public:
  explicit SampleRun(const SampleEntry& entry, SampleOptions options = {});
  ~SampleRun();
  SampleRun(const SampleRun&) = delete;
  SampleRun& operator=(const SampleRun&) = delete;

  engine::Runtime& Runtime() { return *runtime_; }
  SampleContext& Context() { return *context_; }
  SampleProbes& Probes() { return context_->Probes(); }
  const SampleEntry& Entry() const { return entry_; }
  int FramesRun() const { return frames_; }

  void Step(int frames = 1);
  void Seconds(float seconds);
  // Runs every frame of the script.
  void Play(const SampleScript& script);
  // Runs a built-in script by name; false when the entry has none of that name.
  bool PlayBuiltin(std::string_view name);

  // The checks of `script` (when given), the errors outside the allow-list and the
  // transforms, as of now.
  SampleReport Report(const BuiltinScript* script = nullptr);

 private:
  const SampleEntry& entry_;
  SampleOptions options_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<SampleContext> context_;
  int frames_ = 0;
};

// The report of any run over `context` (the window's too).
SampleReport MakeReport(const SampleEntry& entry, SampleContext& context, const BuiltinScript* script, int frames);

// Builds the scene, plays its first built-in script (when it has one), runs on to `frames`
// in all, and reports.
SampleReport RunSmoke(const SampleEntry& entry, int frames = 600, SampleOptions options = {});

}  // namespace Samples
