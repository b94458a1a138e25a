#include <iostream>
#include <string>
#include <vector>

#include "app/samples/SamplesApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Quorvel::SamplesApp::Run(args, std::cout, std::cerr);
}
