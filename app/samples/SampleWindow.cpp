// The window run: live mouse, touch and keys from the window (a script, when given, is fed
// beside them), real time unless a frame count asks for a repeatable fixed-frame run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/samples/SamplesApp.h"
#include "engine/devices/Screen.h"
#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiCanvas.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"

namespace Quorvel::SamplesApp {

int RunInWindow(const Samples::SampleEntry& entry, const Arguments& a, const Samples::SampleScript* script,
                const Samples::BuiltinScript* builtin, std::ostream& out, std::ostream& err,
                const std::function<void(Samples::SampleContext&)>& afterFrame,
                const std::function<bool(int frame)>& drawFrame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    err << "quorvel_samples: no display to open the sample window on (use --headless)\n";
    return 1;
  }
  const bool fixed = a.frames >= 0;
  engine::StoredPreferences::UseMemoryBackend();
  engine::Random::Default().SetSeed(a.options.seed);
  engine::Runtime::Options ro;
  ro.headless = fixed;  // a counted run repeats exactly: fixed frames on the manual clock
  engine::Runtime runtime(std::move(ro));
  engine::WindowSettings ws;
  ws.title = "Quorvel samples: " + entry.name;
  ws.width = a.options.width;
  ws.height = a.options.height;
  ws.fitToDisplay = !a.screenGiven;
  ws.vsync = !fixed;
  std::unique_ptr<engine::Window> window = engine::Window::Open(ws);
  if (!window) {
    err << "quorvel_samples: no window could be opened (use --headless)\n";
    return 1;
  }
  int code = 0;
  {
    engine::WindowRunOptions run;
    run.frames = a.frames;
    run.screenshotPath = a.screenshot;
    run.timing = fixed ? engine::FrameTiming::Fixed : engine::FrameTiming::RealTime;
    engine::WindowRunner runner(runtime, *window, run);
    engine::Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    Samples::SampleOptions so = a.options;
    so.width = window->DrawableWidth();
    so.height = window->DrawableHeight();
    Samples::SampleContext context(runtime, so);
    if (entry.build) engine::Runtime::Guard(nullptr, [&] { entry.build(context); });
    context.FinishScene();
    if (entry.caption) context.Caption(entry.description);
    std::optional<Samples::ScriptPlayer> player;
    if (script) player.emplace(context, *script);
    bool first = true;  // the scene's first frame runs before any script frame
    while (true) {
      if (player && !first) player->QueueNext();
      first = false;
      if (drawFrame) runner.Renderer().Settings().draw = drawFrame(runner.FramesRun() + 1);
      const bool more = runner.RunFrame();
      if (afterFrame) afterFrame(context);
      if (!more) break;
    }
    // A frame count that ends the run before the script's last frame leaves its checks
    // unasked: they describe the scene after the whole script.
    const bool cut = player && !player->Done();
    Samples::SampleReport report = Samples::MakeReport(entry, context, cut ? nullptr : builtin, runner.FramesRun());
    if (cut && builtin) report.script = builtin->name;
    out << report.Text();
    if (cut) {
      out << entry.name << ": the script was cut after " << player->FramesQueued() << " of its " << script->FrameCount()
          << " frames (--frames " << a.frames << "); its checks were not run\n";
    }
    out << entry.name << ": " << (report.Passed() ? (cut ? "no errors" : "passed") : "FAILED") << " after " << report.frames
        << " frames\n";
    code = report.Passed() ? 0 : 1;
    if (!a.screenshot.empty() && !std::filesystem::exists(a.screenshot)) {
      err << "quorvel_samples: the screenshot " << a.screenshot << " was not written\n";
      code = 1;
    }
    if (!a.report.empty()) {
      std::ofstream file(a.report, std::ios::binary | std::ios::trunc);
      file << ReportJson(report) << "\n";
      if (!file) code = 1;
    }
  }
  engine::Screen::Reset();
  engine::UiCanvas::ResetSortingLayers();
  return code;
}

}  // namespace Quorvel::SamplesApp
