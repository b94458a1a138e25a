/*
 * Hands the command-line arguments, without the program name, to RunLevelCheck and returns its
 * result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Quorvel::Tools::RunLevelCheck(args, std::cout, std::cerr);
}
