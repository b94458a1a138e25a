#pragma once
// A data folder for one test or benchmark process: made on construction, removed with all in it
// on destruction, and named to PersistentData through QV_DATA_DIR, so that the process neither
// reads nor leaves files among a user's own (the default data folder, or the one QV_DATA_DIR
// named before). A process it starts (a death test run again, the game started as a child)
// inherits the folder and leaves it to its owner.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

class ScratchData {
 public:
  // Names the owner's folder to the processes it starts.
  static constexpr const char* kVariable = "QV_TEST_SCRATCH";

  ScratchData() {
    if (const char* inherited = std::getenv(kVariable); inherited && *inherited) {
      Use(inherited);
      return;
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "quorvel-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("quorvel tests: cannot make a scratch data folder");
      std::exit(1);
    }
    folder_ = pattern;
    owner_ = ::getpid();
    ::setenv(kVariable, folder_.c_str(), 1);
    Use(folder_);
  }
  ~ScratchData() {
    // A forked child that returns through main must not take its parent's folder away.
    if (folder_.empty() || ::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  // Where one test keeps its own files: inside the process's scratch folder (the system's
  // temporary folder in a process without one), so what a test leaves goes with it. A
  // parameterised test's "Name/3" is folded into one folder, "Name_3".
  static std::filesystem::path TestFolder(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    if (const char* scratch = std::getenv(kVariable); scratch && *scratch) return std::filesystem::path(scratch) / name;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp) / name;
  }

 private:
  // The data folder is a child of the scratch folder, so a folder named beside it (the sample
  // runner's "<data>-samples") stays inside too.
  static void Use(const std::filesystem::path& scratch) {
    ::setenv("QV_DATA_DIR", (scratch / "data").c_str(), 1);
  }

  std::filesystem::path folder_;
  pid_t owner_ = 0;
};

}  // namespace engine::testing
