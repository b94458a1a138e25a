#pragma once
// levelcheck DIR [--assets ROOT]: every Level<N>.json in DIR is loaded through the themed
// level repository with the object database and theme of ROOT (by default the assets
// root in use), validated, and reported with its theme summary and content bounds.

#include <ostream>
#include <string>
#include <vector>

namespace Quorvel::Tools {

// The process exit code: 0 when every level is valid, 1 otherwise (also for bad
// arguments, a missing folder or a folder without level files).
int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Quorvel::Tools
