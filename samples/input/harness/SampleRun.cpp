/*
 * Takes one scene from setup to verdict. The constructor prepares process-wide state, builds the
 * scene and steps once; playing a script then alternates queueing a frame with stepping the
 * runtime, and MakeReport reads the outcome from the context's probes. Screen, preferences, random
 * source and scripted input are shared by the process, so two runs alive at once would disturb
 * each other.
 */
#include "samples/input/harness/SampleRun.h"

#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiCanvas.h"

namespace Samples {

bool ScriptPlayer::QueueNext() {
  if (Done()) return false;
  const int index = next_++;
  // Input is queued and operations are called before the caller steps, so both are in place for
  // the same frame.
  script_.Queue(index, engine::Input::Script(), context_.UiScale());
  for (const ScriptAction& a : script_.Frames()[static_cast<std::size_t>(index)]) {
    if (a.kind == ScriptAction::Kind::Call) context_.CallOperation(a.name);
  }
  return true;
}

std::string SampleReport::Text() const {
  std::string out;
  for (const std::string& f : failures) out += scene + " [" + script + "] check failed: " + f + "\n";
  for (const std::string& e : errors) out += scene + " [" + script + "] error: " + e + "\n";
  if (!nonFinite.empty()) out += scene + " [" + script + "] non-finite transform: " + nonFinite + "\n";
  return out;
}

SampleRun::SampleRun(const SampleEntry& entry, SampleOptions options) : entry_(entry), options_(options) {
  // The backend is switched first so that DeleteAll clears the memory store, not the one in use
  // before. Size and seed are set before the build, so a scene that reads them gets repeatable
  // values.
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  engine::Screen::SetSize(options_.width, options_.height);
  engine::Random::Default().SetSeed(options_.seed);
  runtime_ = std::make_unique<engine::Runtime>();
  engine::Input::Script().SetMousePresent(false);
  context_ = std::make_unique<SampleContext>(*runtime_, options_);
  if (entry_.build) engine::Runtime::Guard(nullptr, [&] { entry_.build(*context_); });
  context_->FinishScene();
  if (entry_.caption) context_->Caption(entry_.description);
  // The scene's first frame (start calls) runs before any script frame.
  Step();
}

SampleRun::~SampleRun() {
  // The context was built on *runtime_, so it must go first.
  context_.reset();
  runtime_.reset();
  engine::Screen::Reset();
  engine::UiCanvas::ResetSortingLayers();
}

void SampleRun::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime_->Step();
    ++frames_;
  }
}

void SampleRun::Seconds(float seconds) { Step(SampleScript::FramesFor(seconds)); }

void SampleRun::Play(const SampleScript& script) {
  ScriptPlayer player(*context_, script);
  while (player.QueueNext()) Step();
}

bool SampleRun::PlayBuiltin(std::string_view name) {
  const BuiltinScript* s = entry_.FindScript(name);
  if (!s) return false;
  Play(s->script);
  return true;
}

SampleReport SampleRun::Report(const BuiltinScript* script) { return MakeReport(entry_, *context_, script, frames_); }

SampleReport MakeReport(const SampleEntry& entry, SampleContext& context, const BuiltinScript* script, int frames) {
  SampleReport r;
  r.scene = entry.name;
  r.script = script ? script->name : std::string();
  r.frames = frames;
  if (script && script->check) {
    SampleChecks checks(context, r.failures);
    engine::Runtime::Guard(nullptr, [&] { script->check(checks); });
  }
  // Read after the checks, so an error logged during a check counts too.
  for (const std::string& e : context.Probes().Errors()) {
    if (!entry.Allows(e)) r.errors.push_back(e);
  }
  r.nonFinite = context.Probes().FirstNonFiniteTransform();
  return r;
}

SampleReport RunSmoke(const SampleEntry& entry, int frames, SampleOptions options) {
  SampleRun run(entry, options);
  const BuiltinScript* script = entry.scripts.empty() ? nullptr : &entry.scripts.front();
  if (script) run.Play(script->script);
  // The constructor's frame counts: a 200-frame script leaves 201 run, so 399 more reach 600. A
  // longer script is still played whole.
  if (run.FramesRun() < frames) run.Step(frames - run.FramesRun());
  return run.Report(script);
}

}  // namespace Samples
