// The samples run headless as their own program; its output must match the recorded one
// line for line.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/files/tests/TempFolder.h"

namespace {

std::string RunProgram(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  status = pclose(pipe);
  return out;
}

TEST(SaveKitSamples, OutputMatchesTheRecording) {
  engine::testing::TempFolder scratch;
  int status = -1;
  const std::string output = RunProgram(std::string("'") + QV_SAMPLES_PROGRAM + "' '" + scratch.Path().string() + "'", status);
  EXPECT_EQ(status, 0);
  std::ifstream file(QV_SAMPLES_EXPECTED, std::ios::binary);
  ASSERT_TRUE(file) << "missing " << QV_SAMPLES_EXPECTED;
  std::stringstream expected;
  expected << file.rdbuf();
  // Line by line, so a difference names its line.
  std::istringstream got(output), want(expected.str());
  std::string g, w;
  int line = 0;
  while (true) {
    const bool more = static_cast<bool>(std::getline(want, w));
    const bool gotMore = static_cast<bool>(std::getline(got, g));
    ++line;
    if (!more && !gotMore) break;
    ASSERT_EQ(gotMore ? g : "<end>", more ? w : "<end>") << "line " << line;
  }
}

}  // namespace
