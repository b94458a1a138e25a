#pragma once
// What the headless program's tests share: a temporary folder of their own with a data
// folder in it, the runner called in-process with its output captured, and the fixture
// level folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Headless.h"
#include "engine/files/testing/ScratchData.h"
#include "engine/log/Log.h"

namespace Quorvel::App::test {

inline std::string Levels(const std::string& name) { return std::string(QV_APP_TEST_LEVELS) + "/" + name; }

// Two taps that clear the "two-objects" level.
inline const char* const TwoTaps = R"([{"t": 0.5, "world": {"x": -1.05, "y": 2.5, "z": 5.5}},
                                 {"t": 2.5, "world": {"x": 1.05, "y": 2.5, "z": 5.5}}])";

class HeadlessFixture : public ::testing::Test {
 protected:
  HeadlessFixture() {
    engine::Log::SetEchoToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = engine::testing::ScratchData::TestFolder("quorvel_app_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  ~HeadlessFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEchoToStderr(true);
  }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Headless::Main(args, out, err);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string Read(const std::filesystem::path& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Data() const { return (dir / "data").string(); }

  std::filesystem::path dir;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace Quorvel::App::test
