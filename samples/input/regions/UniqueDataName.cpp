/*
 * Checks the name parts and the clock value, joins prefix, second-resolution stamp and extension,
 * then tries numbered variants until one is free. Nothing is created or reserved here: two calls
 * within a second give the same name unless the first file exists by then or the caller lists its
 * name in `taken`.
 */
#include "samples/input/regions/UniqueDataName.h"

#include <algorithm>

#include "engine/files/PersistentData.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// Counts the plain name too: that one plus "_2" to "_1000" makes a thousand.
constexpr int kMaxPerSecond = 1000;

// One plain name: no way into another folder.
bool IsPlain(std::string_view part) {
  // The length 3 is needed because the set contains a NUL; without it the view would end there and
  // search for the slashes only.
  return part.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         part.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> UniqueDataName(std::string_view folder, std::string_view prefix, std::int64_t localTicks,
                                          std::string_view extension, const std::vector<std::string>& taken) {
  if (folder.empty() || !IsPlain(folder) || !IsPlain(prefix) || !IsPlain(extension)) {
    engine::Log::Warning(engine::Format("[Samples] A data file name may not leave its folder: '{0}/{1}…{2}'", folder,
                                        prefix, extension));
    return std::nullopt;
  }
  if (localTicks < 0 || localTicks > engine::DateTime::MaxTicks) {
    engine::Log::Warning(engine::Format("[Samples] The clock gave no date ({0}); no file name", localTicks));
    return std::nullopt;
  }
  std::string stamp;
  engine::AppendDateTime(stamp, engine::DateTime::FromTicks(localTicks), "yyyyMMdd_HHmmss");
  const std::string base = std::string(prefix) + stamp;
  const std::string inFolder = std::string(folder) + "/";
  // `taken` is compared without the folder, in the form this function returns.
  auto used = [&](const std::string& name) {
    return engine::PersistentData::Exists(inFolder + name) || std::find(taken.begin(), taken.end(), name) != taken.end();
  };
  std::string name = base + std::string(extension);
  for (int n = 2; used(name); ++n) {
    if (n > kMaxPerSecond) {
      engine::Log::Warning("[Samples] Every file name of this second is used: " + inFolder + base);
      return std::nullopt;
    }
    name = engine::Format("{0}_{1}{2}", base, n, extension);
  }
  return name;
}

}  // namespace CoreModules::InputManagerSystem::Examples
