#include "gameplay/levels/ResourcesLevelRepository.h"

#include <exception>
#include <optional>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/LevelJson.h"

namespace Quorvel::Level {

ResourcesLevelRepository::ResourcesLevelRepository(std::string folder, int levelCount, int cacheLimit)
    : folder_(std::move(folder)), levelCount_(levelCount), cache_(cacheLimit) {}

std::string ResourcesLevelRepository::PathOf(int levelIndex) const {
  return engine::Format("{0}/Level{1}", folder_, levelIndex);
}

bool ResourcesLevelRepository::TryLoad(int levelIndex, LevelPtr& level) {
  level = nullptr;
  if (cache_.TryGet(levelIndex, level)) return true;

  // The folder comes from configuration; the resources refuse any path that would leave
  // their root (absolute, "..", links out), so a refused path reads as a missing asset.
  const std::string path = PathOf(levelIndex);
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("[Levels] No level asset at Resources/" + path);
    return false;
  }

  std::shared_ptr<LevelData> parsed;
  try {
    parsed = LevelJson::Parse(*text);
  } catch (const std::exception& e) {
    engine::Resources::Unload(path);
    engine::Log::Error(engine::Format("[Levels] Failed to parse Level{0}: {1}", levelIndex, std::string(e.what())));
    return false;
  }
  engine::Resources::Unload(path);

  if (!parsed) {
    engine::Log::Error(engine::Format("[Levels] Level{0} parsed to null.", levelIndex));
    return false;
  }
  if (parsed->levelIndex != levelIndex) {
    engine::Log::Warning(engine::Format("[Levels] Level{0}.json declares levelIndex {1}. Using {2}.", levelIndex,
                                        parsed->levelIndex, levelIndex));
    parsed->levelIndex = levelIndex;
  }

  // A level whose first stage cannot be built would be won at once; refuse it. Other
  // problems (no balls, a row naming a missing table) still load: the level is lost or
  // the row skipped where it is built.
  std::string problems;
  if (!parsed->Validate(problems)) {
    const std::string message = engine::Format("[Levels] Level{0} is invalid: {1}", levelIndex, problems);
    if (parsed->BlocksPlay()) {
      engine::Log::Error(message);
      return false;
    }
    engine::Log::Warning(message);
  }

  level = parsed;
  cache_.Store(levelIndex, parsed);
  return true;
}

}  // namespace Quorvel::Level
