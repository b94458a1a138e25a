// The game: a window by default, the headless runner with --headless (see Headless.h and
// GameWindow.h).

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "app/Headless.h"
#include "app/ProgramStart.h"

int main(int argc, char** argv) {
  using Quorvel::App::GameWindow;
  using Quorvel::App::Headless;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto given = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  // Warnings and errors on standard error; information lines only when asked for.
  Quorvel::App::ProgramLog log(given("--verbose"), std::cerr);
  Quorvel::App::ProgramStart::Prepare();
  // The program's runs see the machine's own network: offline, rewarded ads fail and say so.
  if (given("--headless") || given("--help")) return Headless::Main(args, std::cout, std::cerr, true);

  // What only the headless runner does.
  for (const char* flag : {"--count", "--autoplay", "--seed", "--max-seconds", "--signals", "--revive"}) {
    if (given(flag)) {
      std::cerr << "quorvel: " << flag << " needs --headless\n" << Headless::Usage();
      return Headless::ExitFailure;
    }
  }
  Quorvel::App::GameWindowOptions options;
  std::string problem;
  if (!Headless::ParseArguments(args, options.run, problem)) {
    std::cerr << "quorvel: " << problem << '\n' << Headless::Usage();
    return Headless::ExitFailure;
  }
  options.run.hostNetwork = true;
  if (options.run.screenshot && options.run.frames <= 0) {
    std::cerr << "quorvel: --screenshot needs --frames N\n" << Headless::Usage();
    return Headless::ExitFailure;
  }
  // The window's own size unless one was asked for (the headless default is a phone's).
  if (given("--screen")) {
    options.width = options.run.screenWidth;
    options.height = options.run.screenHeight;
  } else {
    options.fitToDisplay = true;
  }
  return GameWindow::Main(options, std::cout, std::cerr);
}
