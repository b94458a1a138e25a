/*
 * Feeds hand-made device profiles to the tier probe and checks the tier, the rounded refresh rate
 * and the one-line description, then repeats the check on the real host. Detect takes a fallback
 * tier; the single checks outside the table pass one that differs from the wanted answer, so a
 * pass cannot come from the fallback.
 */
#include <gtest/gtest.h>

#include "feel/performance/DeviceTierProbe.h"

namespace {

using engine::DeviceProfile;
using engine::Platform;
using Quorvel::Performance::DeviceTierProbe;
using Quorvel::Performance::PerformanceTier;

DeviceProfile Phone(int memory, int cores, int graphics) {
  DeviceProfile p;
  p.platform = Platform::Android;
  p.isMobile = true;
  p.systemMemoryMB = memory;
  p.processorCount = cores;
  p.graphicsMemoryMB = graphics;
  return p;
}

// One weak figure holds the tier down: 6000 MB and 8 cores reach Ultra with 1024 MB of graphics
// memory but only High with 512, and 2048 MB of system memory means Low even with 8 cores.
TEST(DeviceTierProbeTest, TheDeviceTierTable) {
  struct Case {
    int memory, cores, graphics;
    PerformanceTier want;
  } cases[] = {
      {6000, 8, 1024, PerformanceTier::Ultra}, {6000, 8, 512, PerformanceTier::High},
      {4096, 6, 512, PerformanceTier::High},   {4096, 4, 512, PerformanceTier::Medium},
      {3000, 8, 512, PerformanceTier::Medium}, {2048, 8, 2048, PerformanceTier::Low},
      {0, 8, 512, PerformanceTier::Medium},    {4096, 0, 512, PerformanceTier::Medium},  // unknown: the fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.memory << " MB, " << c.cores << " cores, " << c.graphics << " MB");
    EXPECT_EQ(DeviceTierProbe::Detect(Phone(c.memory, c.cores, c.graphics), PerformanceTier::Medium), c.want);
  }
  DeviceProfile ios = Phone(2048, 2, 0);
  ios.platform = Platform::Ios;
  EXPECT_EQ(DeviceTierProbe::Detect(ios, PerformanceTier::High), PerformanceTier::Low);
  // Phone leaves isMobile true, so the platform alone sets this profile apart from a phone.
  DeviceProfile desktop = Phone(512, 1, 0);
  desktop.platform = Platform::Linux;
  EXPECT_EQ(DeviceTierProbe::Detect(desktop, PerformanceTier::Low), PerformanceTier::Ultra)
      << "outside the phones the probe always answers Ultra";
}

// 60000/1001 is about 59.94 and gives 60, while 61.5 goes to the even 62. A zero rate, a zero
// denominator and the extremes 19 and 1000 all give 60.
TEST(DeviceTierProbeTest, RefreshRatesAreRoundedAndSane) {
  struct Case {
    unsigned num, den;
    int want;
  } cases[] = {{60000, 1001, 60}, {0, 1, 60}, {50, 1, 50}, {120, 1, 120}, {121, 2, 60},  // 60.5: halves to even
               {123, 2, 62},      {1000, 1, 60}, {19, 1, 60}, {60, 0, 60}};
  for (const Case& c : cases) {
    DeviceProfile p;
    p.refreshRateNumerator = c.num;
    p.refreshRateDenominator = c.den;
    EXPECT_EQ(DeviceTierProbe::RefreshRateHz(p), c.want) << c.num << "/" << c.den;
  }
}

TEST(DeviceTierProbeTest, DescribesTheDevice) {
  DeviceProfile p = Phone(4096, 8, 512);
  p.deviceModel = "Pixel";
  p.graphicsDeviceName = "Adreno";
  EXPECT_EQ(DeviceTierProbe::Describe(p), "Pixel | 8 nhân | 4096 MB RAM | Adreno (512 MB) | 60 Hz");
}

// The host's figures differ between machines, so the text is searched for them instead of compared
// whole.
TEST(DeviceTierProbeTest, ReadsThisMachine) {
  const DeviceProfile host = engine::DeviceInfo::HostProfile();
  EXPECT_GT(host.systemMemoryMB, 0);
  EXPECT_GT(host.processorCount, 0);
  EXPECT_EQ(DeviceTierProbe::Detect(host, PerformanceTier::Low), PerformanceTier::Ultra);
  const std::string text = DeviceTierProbe::Describe(host);
  EXPECT_NE(text.find(std::to_string(host.processorCount) + " nhân"), std::string::npos) << text;
  EXPECT_NE(text.find(std::to_string(host.systemMemoryMB) + " MB RAM"), std::string::npos) << text;
}

}  // namespace
