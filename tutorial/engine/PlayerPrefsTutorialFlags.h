#pragma once
// Which steps were shown, as integer stored preferences under prefix + step id (1 =
// shown); the prefix "tut." when none is given. Reads are cached; writes go through at once.

#include <string>
#include <unordered_map>
#include <vector>

#include "tutorial/engine/TutorialInterfaces.h"

namespace BaseUI::Tutorial {

class PlayerPrefsTutorialFlags final : public ITutorialFlags {
 public:
  explicit PlayerPrefsTutorialFlags(std::string prefix);

  bool WasShown(const std::string& stepId) override;
  void MarkShown(const std::string& stepId) override;
  void Reset(const std::string& stepId) override;
  void ResetAll(const std::vector<std::string>* stepIds) override;

  const std::string& Prefix() const { return _prefix; }

 private:
  std::string _prefix;
  // Looked up by id only, never walked, so its order does not matter.
  std::unordered_map<std::string, bool> _cache;
};

}  // namespace BaseUI::Tutorial
