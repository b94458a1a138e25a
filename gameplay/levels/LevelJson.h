#pragma once
// Reading level files. The reader is strict about types: a value of the wrong JSON type
// (a string where a number belongs, a number where a row belongs) fails the parse with a
// message naming the field, instead of being guessed at. A key that is missing, or null,
// keeps the field's default; unknown keys are ignored.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gameplay/levels/LevelData.h"

namespace Quorvel::Level {

class LevelParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelJson {
 public:
  // The level in `text`; null when the text is the JSON value null. Throws
  // LevelParseError for malformed JSON, a root that is not an object, or a field of the
  // wrong type.
  static std::shared_ptr<LevelData> Parse(std::string_view text);
};

}  // namespace Quorvel::Level
