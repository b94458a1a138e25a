#include <iostream>
#include <string>
#include <vector>

#include "app/samples/SamplesApp.h"
#include "engine/files/PersistentData.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Screenshots, logs and drawings of the samples never land among the game's files.
  engine::PersistentData::SetRoot(Quorvel::SamplesApp::DataFolder());
  return Quorvel::SamplesApp::Run(args, std::cout, std::cerr);
}
