#pragma once
// Dresses a level in the theme: every object row the substitution replaces becomes the
// rows of its pieces. A transformed level shares with its source everything it does not
// change (tables, blockers, untouched stages and rows); levels outside the theme's range,
// and levels with nothing to replace, come back as the source itself.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/math/Vector.h"
#include "gameplay/levels/ILevelTransform.h"
#include "gameplay/levels/ObjectSubstitutionResolver.h"

namespace Quorvel::Theming {

class ObjectThemeLevelTransform final : public ILevelTransform {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  // A quarter turn about the object's own y axis.
  static engine::Quaternion QuarterYaw() { return engine::Quaternion::FromXYZW(0.0f, 0.70710677f, 0.0f, 0.70710677f); }

  // A null resolver throws std::invalid_argument("resolver"); without a sink warnings go
  // nowhere.
  explicit ObjectThemeLevelTransform(std::shared_ptr<ObjectSubstitutionResolver> resolver, WarningSink warnings = {});

  Level::LevelPtr Apply(const Level::LevelPtr& source, LevelThemeStats* stats) override;

  const std::shared_ptr<const IObjectThemeRules>& Rules() const { return rules_; }
  const std::shared_ptr<ObjectSubstitutionResolver>& Resolver() const { return resolver_; }

 private:
  std::shared_ptr<Level::ObjectRows> RewriteRows(const Level::ObjectRows* rows, int levelIndex,
                                                 LevelThemeStats* stats);
  void Count(const Level::LevelObjectData* row, const ObjectSubstitution& result, LevelThemeStats* stats);
  void WarnOnce(const Level::LevelObjectData& row);

  std::shared_ptr<ObjectSubstitutionResolver> resolver_;
  std::shared_ptr<const IObjectThemeRules> rules_;
  WarningSink warnings_;
  std::set<Objects::TypeSizeKey> warned_;
};

}  // namespace Quorvel::Theming
