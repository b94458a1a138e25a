// The game. Until the window lands it runs only headless (see Headless.h).

#include <iostream>
#include <string>
#include <vector>

#include "app/Headless.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Quorvel::App::Headless::Main(args, std::cout, std::cerr);
}
