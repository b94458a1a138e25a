#pragma once
// A headless run's own folder for one test (its data folder below it), with the fixture
// levels' path and helpers that write and read files in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"

namespace app_test {

inline std::string Levels(const std::string& name) { return std::string(QV_APP_TEST_LEVELS) + "/" + name; }

class RunFolder {
 protected:
  explicit RunFolder(const std::string& prefix) {
    engine::Log::SetEchoToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / (prefix + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  ~RunFolder() {
    std::filesystem::remove_all(dir);
    engine::Log::SetEchoToStderr(true);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Data() const { return (dir / "data").string(); }

  std::filesystem::path dir;
};

}  // namespace app_test
